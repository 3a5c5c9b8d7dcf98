#include "save/SaveTransfer.h"

#include <openssl/evp.h>

#include <algorithm>
#include <ctime>
#include <nlohmann/json.hpp>

#include "core/state/GameManager.h"
#include "core/time/TimeTool.h"
#include "save/AESTool.h"
#include "save/DiskSaveStorage.h"
#include "save/LastingStorage.h"
#include "save/LocalManager.h"
#include "save/SaveJson.h"

namespace savetransfer {
namespace {

constexpr const char* kGame = "petnest";

std::string Sha256Hex(const std::string& text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  EVP_Digest(text.data(), text.size(), digest, &size, EVP_sha256(), nullptr);
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < size; ++i) {
    out += hex[digest[i] >> 4];
    out += hex[digest[i] & 15];
  }
  return out;
}

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return std::string();
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

std::string FirstLine(const std::string& text) {
  std::string line = text.substr(0, text.find('\n'));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

// The main save text reads whole: a JSON object whose every key reads cleanly.
bool MainReadsWhole(const std::string& main, std::string* why) {
  LocalManager reader(nullptr);
  const LocalManager::ReadResult r = reader.readData(main);
  if (r.usable && r.problems.empty()) return true;
  *why = r.problems.empty() ? std::string("not a save") : r.problems.front();
  return false;
}

bool TimeReadsWhole(const std::string& time) {
  if (time.empty()) return true;
  savejson::Problems problems;
  std::optional<SaveTimeVo> vo;
  return savejson::ReadRecordText(time, vo, "time", problems) && problems.empty();
}

// The decrypted first line of `name`; "" for a missing or blank file; nullopt when it cannot
// be decrypted.
std::optional<std::string> Decrypted(SaveStorage& storage, const std::string& name,
                                     const std::string& key) {
  if (!storage.exists(name)) return std::string();
  auto raw = storage.read(name);
  if (!raw) return std::nullopt;
  const std::string line = FirstLine(*raw);
  if (line.find_first_not_of(" \t") == std::string::npos) return std::string();
  return AESTool::RST_AesDecrypt_Base64(line, key);
}

}  // namespace

std::string EncodeLine(const SaveTexts& texts) {
  nlohmann::ordered_json doc;
  doc["game"] = kGame;
  doc["main"] = texts.main;
  doc["time"] = texts.time;
  const std::string head = std::string(kTag) + ":" + AESTool::Base64Encode(doc.dump());
  return head + ":" + Sha256Hex(head);
}

std::optional<SaveTexts> DecodeLine(const std::string& input, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return std::nullopt;
  };
  const std::string line = Trim(input);
  if (line.empty()) return fail("没有存档文本");
  const std::string tag = std::string(kTag) + ":";
  if (line.rfind(tag, 0) != 0) return fail("这不是宠物小窝的存档");
  const auto sep = line.rfind(':');
  if (sep < tag.size()) return fail("存档文本不完整");
  const std::string head = line.substr(0, sep);
  const std::string sum = line.substr(sep + 1);
  if (sum.size() != 64) return fail("存档文本不完整");
  if (Sha256Hex(head) != sum) return fail("存档文本已损坏（校验不符）");
  auto json = AESTool::Base64Decode(head.substr(tag.size()));
  if (!json) return fail("存档文本已损坏");
  const auto doc = nlohmann::json::parse(*json, nullptr, false);
  if (!doc.is_object() || doc.value("game", "") != kGame || !doc.contains("main") ||
      !doc["main"].is_string() || !doc.contains("time") || !doc["time"].is_string()) {
    return fail("这不是宠物小窝的存档");
  }
  SaveTexts texts{doc["main"].get<std::string>(), doc["time"].get<std::string>()};
  std::string why;
  if (!MainReadsWhole(texts.main, &why)) return fail("存档内容无法读取（" + why + "）");
  if (!TimeReadsWhole(texts.time)) return fail("存档的时间记录无法读取");
  return texts;
}

SavePreview Preview(const SaveTexts& texts) {
  SavePreview p;
  LocalManager reader(nullptr);
  reader.readData(texts.main);
  if (const auto& base = reader.savebaseVo()) {
    p.gold = base->gold;
    p.zuan = base->zuan;
  }
  p.nests = static_cast<int>(
      std::count_if(reader.saveGameWoVoAry().begin(), reader.saveGameWoVoAry().end(),
                    [](const SaveGameWoVo& w) { return w.isJiesuo == "YES"; }));
  p.pets = static_cast<int>(reader.saveGamePetVoAry().size());
  savejson::Problems problems;
  std::optional<SaveTimeVo> time;
  if (!texts.time.empty() && savejson::ReadRecordText(texts.time, time, "time", problems) && time) {
    p.lastPlayed = time->heartTime;
  }
  return p;
}

std::string PreviewText(const SavePreview& p) {
  std::string when = "未知";
  if (p.lastPlayed > 0) {
    const std::time_t t = static_cast<std::time_t>(p.lastPlayed);
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    when = text;
  }
  return "金币 " + std::to_string(p.gold) + "，钻石 " + std::to_string(p.zuan) + "，小窝 " +
         std::to_string(p.nests) + "，宠物 " + std::to_string(p.pets) + "，上次游戏 " + when;
}

std::optional<std::string> ExportLine(SaveStorage& storage, const std::string& key,
                                      std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return std::nullopt;
  };
  if (key.empty()) return fail("没有设置存档密钥，无法读取存档");
  auto main = Decrypted(storage, LocalManager::kMainFile, key);
  if (!main) return fail("存档无法读取：" + storage.describe(LocalManager::kMainFile));
  if (main->empty()) return fail("还没有存档可以导出");
  auto time = Decrypted(storage, LocalManager::kTimeFile, key);
  if (!time) return fail("时间存档无法读取：" + storage.describe(LocalManager::kTimeFile));
  std::string why;
  if (!MainReadsWhole(*main, &why)) return fail("存档不完整，无法导出（" + why + "）");
  if (!TimeReadsWhole(*time)) return fail("时间存档不完整，无法导出");
  return EncodeLine({*main, *time});
}

PlatformStorage OpenPlatformStorage() {
  PlatformStorage out;
  const std::string folder = DefaultDataFolder();
  if (GameManager::platformType == "Douyin") {
    out.host = std::make_unique<FolderHostFileSystem>(folder + "/host");
    out.storage = MakeLasting(std::make_unique<HostSaveStorage>(*out.host));
  } else {
    out.storage = MakeLasting(std::make_unique<DiskSaveStorage>(folder));
  }
  return out;
}

bool HasSave(SaveStorage& storage) {
  if (!storage.exists(LocalManager::kMainFile)) return false;
  auto raw = storage.read(LocalManager::kMainFile);
  return !raw || FirstLine(*raw).find_first_not_of(" \t") != std::string::npos;
}

bool Import(SaveStorage& storage, const std::string& key, const SaveTexts& texts,
            std::string* keptAs, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (keptAs) keptAs->clear();
  if (key.empty()) return fail("没有设置存档密钥，无法写入存档");
  auto mainLine = AESTool::RST_AesEncrypt_Base64(texts.main, key);
  if (!mainLine) return fail("存档无法加密");
  std::string timeLine;
  if (!texts.time.empty()) {
    auto line = AESTool::RST_AesEncrypt_Base64(texts.time, key);
    if (!line) return fail("时间存档无法加密");
    timeLine = *line;
  }
  // The saves being replaced are kept under names of their own first; the backup would be
  // rotated away by the next ordinary write.
  const std::string stamp = ".import-" + std::to_string(TimeTool::GetTimeStamp());
  std::string kept;
  for (const char* name : {LocalManager::kMainFile, LocalManager::kTimeFile}) {
    if (!storage.exists(name)) continue;
    std::string aside = name + stamp;
    for (int n = 1; storage.exists(aside); ++n) aside = name + stamp + "-" + std::to_string(n);
    std::string why;
    if (!storage.setAside(name, aside, false, &why)) {
      return fail("无法保留当前存档，未导入（" + why + "）");
    }
    if (!kept.empty()) kept += ", ";
    kept += storage.describe(aside);
  }
  if (keptAs) *keptAs = kept;
  std::string why;
  if (!storage.write(LocalManager::kMainFile, *mainLine, true, &why)) {
    return fail("存档写入失败，未导入（" + why + "）");
  }
  if (!storage.write(LocalManager::kTimeFile, timeLine, true, &why)) {
    return fail("时间存档写入失败（" + why + "）");
  }
  return true;
}

}  // namespace savetransfer
