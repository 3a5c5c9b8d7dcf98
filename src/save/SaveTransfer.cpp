/*
 * Packs the decrypted main and time saves into one checksummed line of text and puts such a line
 * back into a storage. Going out, ExportLine finds what the game would load, decrypts it and hands
 * it to EncodeLine. Coming in, DecodeLine checks the line and yields SaveTexts, which Preview and
 * PreviewText summarise and Import encrypts with the local key. Import does not check the texts
 * again, so they must come from DecodeLine. Export insists on undamaged saves, while the copies
 * Import sets aside may be damaged ones.
 */
#include "save/SaveTransfer.h"

#include <openssl/evp.h>

#include <algorithm>
#include <ctime>
#include <nlohmann/json.hpp>

#include "core/state/GameManager.h"
#include "core/time/TimeTool.h"
#include "save/AESTool.h"
#include "save/DiskSaveStorage.h"
#include "save/EncryptedSaveFile.h"
#include "save/ImportChecks.h"
#include "save/LastingStorage.h"
#include "save/LocalManager.h"
#include "save/SaveJson.h"
#include "save/WriteOrder.h"

namespace savetransfer {
namespace {

constexpr const char* kGame = "petnest";

// Each digest byte becomes two lowercase digits, high half first: 0xA7 gives "a7". The 32 bytes of
// SHA-256 thus make the 64 characters DecodeLine expects, and a checksum in capitals would not
// match.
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

// The '\r' is dropped so that a file starting with "\r\n" gives an empty line; HasSave skips only
// spaces and tabs and would otherwise take the '\r' for text.
std::string FirstLine(const std::string& text) {
  std::string line = text.substr(0, text.find('\n'));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

// The main save text reads whole (a JSON object whose every key reads cleanly) and holds
// nothing the game itself never stores.
bool MainImportable(const std::string& main, std::string* why) {
  LocalManager reader(nullptr);
  const LocalManager::ReadResult r = reader.readData(main);
  // A usable text that still lists problems is refused too, which is stricter than JudgeMain,
  // where it counts as Partial.
  if (!r.usable || !r.problems.empty()) {
    *why = "存档内容无法读取（" +
           (r.problems.empty() ? std::string("not a save") : r.problems.front()) + "）";
    return false;
  }
  const GameManager& gm = GameManager::Instance();
  *why = ImportRefusal(reader, gm.configManager.get());
  return why->empty();
}

bool TimeReadsWhole(const std::string& time) {
  if (time.empty()) return true;
  savejson::Problems problems;
  std::optional<SaveTimeVo> vo;
  return savejson::ReadRecordText(time, vo, "time", problems) && problems.empty();
}

using Verdict = EncryptedSaveFile::Verdict;

// How the game's start-up would take a main save text.
Verdict JudgeMain(const std::string& plain) {
  LocalManager reader(nullptr);
  const LocalManager::ReadResult r = reader.readData(plain);
  Verdict v;
  v.kind = !r.usable ? Verdict::Unusable : r.problems.empty() ? Verdict::Good : Verdict::Partial;
  v.problems = r.problems;
  return v;
}

Verdict JudgeTime(const std::string& plain) {
  savejson::Problems problems;
  std::optional<SaveTimeVo> vo;
  Verdict v;
  if (!savejson::ReadRecordText(plain, vo, "time", problems))
    v.kind = Verdict::Unusable;
  else if (!problems.empty())
    v.kind = Verdict::Partial;
  v.problems = problems.lines();
  return v;
}

// An import keeps whatever the game would load, damaged parts and all.
template <Verdict (*Judge)(const std::string&)>
Verdict Loadable(const std::string& plain) {
  // Judge is a template argument, so each instance is a plain function that fits the Reader array
  // in Import. Only Partial is raised to Good; Unusable stays, and the problem list is kept.
  Verdict v = Judge(plain);
  if (v.kind == Verdict::Partial) v.kind = Verdict::Good;
  return v;
}

bool Loaded(const EncryptedSaveFile::Found& found) {
  using Source = EncryptedSaveFile::Source;
  return found.source == Source::File || found.source == Source::Backup ||
         found.source == Source::Generation;
}

// What the text of a file that is not an export line is, for the player.
std::string WhatItIs(const std::string& text) {
  if (text.front() == '{' || text.front() == '[') return "这是一段 JSON，不是导出的存档文本";
  const bool base64 =
      text.size() >= 24 && text.size() % 4 == 0 &&
      text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=") ==
          std::string::npos;
  if (base64) return "这像是游戏的存档文件本身，不是 --export-save 导出的存档文本";
  return "这不是宠物小窝的存档文本";
}

}  // namespace

std::string EncodeLine(const SaveTexts& texts) {
  nlohmann::ordered_json doc;
  doc["game"] = kGame;
  doc["main"] = texts.main;
  doc["time"] = texts.time;
  const std::string head = std::string(kTag) + ":" + AESTool::Base64Encode(doc.dump());
  // The checksum covers the tag as well as the Base64, so a change to either shows. Base64 has no
  // ':', which lets DecodeLine split at the last one.
  return head + ":" + Sha256Hex(head);
}

std::optional<SaveTexts> DecodeLine(const std::string& input, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return std::nullopt;
  };
  if (input.size() > kMaxLineBytes) {
    return fail("文件太大（超过 " + std::to_string(kMaxLineBytes >> 20) +
                " MB），不是导出的存档文本");
  }
  if (input.find('\0') != std::string::npos) return fail("这是一个二进制文件，不是导出的存档文本");
  // A byte-order mark (an editor's) is not part of the line; blank lines around it are not
  // either, nor any note after it.
  std::string text = input.rfind("\xEF\xBB\xBF", 0) == 0 ? input.substr(3) : input;
  const std::string tag = std::string(kTag) + ":";
  std::vector<std::string> lines;
  // Capping end at the size lets the last line do without a line break, and stepping past it ends
  // the loop: "a\nb" is cut at 0 and 2, then at is 4, beyond the size of 3.
  for (size_t at = 0; at <= text.size();) {
    const size_t end = std::min(text.find('\n', at), text.size());
    if (std::string one = Trim(text.substr(at, end - at)); !one.empty())
      lines.push_back(std::move(one));
    at = end + 1;
  }
  if (lines.empty()) return fail("文件是空的，没有存档文本");
  const std::string line = lines.front();
  if (line.rfind(tag, 0) != 0) return fail(WhatItIs(line));
  // Later lines are taken for a note and ignored, unless one starts with the tag too: two saves in
  // a file leave no way to tell which is meant.
  for (size_t i = 1; i < lines.size(); ++i) {
    if (lines[i].rfind(tag, 0) == 0) return fail("文件里有不止一行存档文本，只能导入一行");
  }
  const auto sep = line.rfind(':');
  // A line with only the tag's own colon has sep at 14, below the tag length of 15, so there is no
  // checksum to cut off. Past this check, head is long enough for the substr(tag.size()) below.
  if (sep < tag.size()) return fail("存档文本不完整");
  const std::string head = line.substr(0, sep);
  const std::string sum = line.substr(sep + 1);
  if (sum.size() != 64) return fail("存档文本不完整（缺少结尾的校验码）");
  if (Sha256Hex(head) != sum) return fail("存档文本已损坏（校验不符）");
  auto json = AESTool::Base64Decode(head.substr(tag.size()));
  if (!json) return fail("存档文本已损坏");
  const auto doc = nlohmann::json::parse(*json, nullptr, false);
  // parse is told not to throw and returns a discarded value for bad JSON, which is not an object.
  // is_object has to come first because value() throws on anything else.
  if (!doc.is_object() || doc.value("game", "") != kGame || !doc.contains("main") ||
      !doc["main"].is_string() || !doc.contains("time") || !doc["time"].is_string()) {
    return fail("这不是宠物小窝的存档文本");
  }
  SaveTexts texts{doc["main"].get<std::string>(), doc["time"].get<std::string>()};
  std::string why;
  if (!MainImportable(texts.main, &why)) return fail(why);
  if (!TimeReadsWhole(texts.time)) return fail("存档的时间记录无法读取");
  return texts;
}

SavePreview Preview(const SaveTexts& texts) {
  SavePreview p;
  LocalManager reader(nullptr);
  // The read result is ignored because DecodeLine has checked the texts; without a base record,
  // gold and zuan keep their zero defaults.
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
  // Zero, the mark for an unknown time, and negative values keep the "未知" text. Other times are
  // shown in the device's time zone, to the minute.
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
  // The save the game would load: the main save, else its backup, else the newest dated copy.
  EncryptedSaveFile mainFile(LocalManager::kMainFile, &storage, nullptr);
  const EncryptedSaveFile::Found main = mainFile.find(key, JudgeMain);
  if (!Loaded(main)) {
    // Two causes are told apart: a main file that exists but gave no source is reported as
    // unreadable, and any other case as no save yet.
    if (storage.exists(LocalManager::kMainFile) && main.source == EncryptedSaveFile::Source::None)
      return fail("存档无法读取：" + storage.describe(LocalManager::kMainFile));
    return fail("还没有存档可以导出");
  }
  // Partial saves are refused, since DecodeLine would turn down a main text with problems on the
  // other device anyway.
  if (main.kind != Verdict::Good) {
    return fail("存档有损坏的部分（" + storage.describe(main.file) +
                "），先启动一次游戏让它修复，再导出");
  }
  EncryptedSaveFile timeFile(LocalManager::kTimeFile, &storage, nullptr);
  const EncryptedSaveFile::Found time = timeFile.find(key, JudgeTime);
  if (time.source == EncryptedSaveFile::Source::None && storage.exists(LocalManager::kTimeFile))
    return fail("时间存档无法读取：" + storage.describe(LocalManager::kTimeFile));
  if (Loaded(time) && time.kind != Verdict::Good) return fail("时间存档不完整，无法导出");
  // find hands back the encrypted line, so it is decrypted here. A missing time save gives an
  // optional holding "", so !timeText below means a failed decryption, not an absent file.
  const auto mainText = AESTool::RST_AesDecrypt_Base64(main.line, key);
  const auto timeText =
      Loaded(time) ? AESTool::RST_AesDecrypt_Base64(time.line, key) : std::string();
  if (!mainText || !timeText) return fail("存档无法读取：" + storage.describe(main.file));
  return EncodeLine({*mainText, *timeText});
}

PlatformStorage OpenPlatformStorage() {
  PlatformStorage out;
  const std::string folder = DefaultDataFolder();
  if (GameManager::platformType == "Douyin") {
    // The storage is built on *out.host, so the host has to exist first. PlatformStorage declares
    // host before storage, which makes the storage go first on destruction, and moving the
    // unique_ptr leaves the host object where it is.
    out.host = std::make_unique<FolderHostFileSystem>(folder + "/host");
    out.storage = MakeLasting(std::make_unique<HostSaveStorage>(*out.host));
  } else {
    out.storage = MakeLasting(std::make_unique<DiskSaveStorage>(folder));
  }
  return out;
}

bool HasSave(SaveStorage& storage, const std::string& key) {
  EncryptedSaveFile main(LocalManager::kMainFile, &storage, nullptr);
  if (Loaded(main.find(key, JudgeMain))) return true;
  if (!storage.exists(LocalManager::kMainFile)) return false;
  auto raw = storage.read(LocalManager::kMainFile);
  // When nothing could be loaded, a main file still counts if it cannot be read or its first line
  // has more than blanks, so a damaged save is not taken for no save. The time save plays no part.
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
  // Both texts are encrypted before the storage is touched, so a failure here changes no file.
  auto mainLine = AESTool::RST_AesEncrypt_Base64(texts.main, key);
  if (!mainLine) return fail("存档无法加密");
  std::string timeLine;
  if (!texts.time.empty()) {
    auto line = AESTool::RST_AesEncrypt_Base64(texts.time, key);
    if (!line) return fail("时间存档无法加密");
    timeLine = *line;
  }
  EncryptedSaveFile mainFile(LocalManager::kMainFile, &storage, nullptr);
  EncryptedSaveFile timeFile(LocalManager::kTimeFile, &storage, nullptr);
  const EncryptedSaveFile::Reader judges[] = {Loadable<JudgeMain>, Loadable<JudgeTime>};
  EncryptedSaveFile* files[] = {&mainFile, &timeFile};
  // The saves the game would load are kept first, under names of their own: the backup is
  // rotated away by the next ordinary write.
  const int64_t now = TimeTool::GetTimeStamp();
  std::string kept;
  for (int i = 0; i < 2; ++i) {
    files[i]->removeStaleTemporaries();
    const EncryptedSaveFile::Found found = files[i]->find(key, judges[i]);
    if (!Loaded(found)) continue;
    const std::string& name = files[i]->name();
    const std::string aside = NewStampedName(storage, name, ".import-", now);
    std::string why;
    if (!storage.write(aside, found.line, false, &why)) {
      return fail("无法保留当前存档，未导入（" + why + "）");
    }
    // Pruning comes after the write, so the new copy counts towards kKeptImports and a failed
    // write costs no older copy.
    RemoveOldest(storage, StampedCopies(storage, name, ".import-"), kKeptImports);
    if (!kept.empty()) kept += ", ";
    kept += storage.describe(aside);
  }
  // Handed over before the files are replaced, so the caller knows the kept names even when a
  // replacement below fails.
  if (keptAs) *keptAs = kept;
  std::string why;
  // The main save goes first: when it fails, the time save has not been replaced, and when the
  // time save fails, the new main save stays in place.
  if (!mainFile.replace(key, judges[0], *mainLine, nullptr, &why)) {
    return fail("存档写入失败，未导入（" + why + "）");
  }
  // No time record in the line: no time save at all, not the old one's backup.
  const bool timeDone = timeLine.empty()
                            ? timeFile.clear()
                            : timeFile.replace(key, judges[1], timeLine, nullptr, &why);
  if (!timeDone) return fail("时间存档写入失败（" + why + "）");
  return true;
}

}  // namespace savetransfer
