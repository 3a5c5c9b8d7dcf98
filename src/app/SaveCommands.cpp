/*
 * Runs the export and import of a save as one-shot commands that print one result and return an
 * exit status. Export makes the line from the platform storage, writes it out and decodes it again
 * for the preview. Import makes all its checks on the text before it opens the storage, and
 * replaces the save only as its last step.
 */
#include "app/SaveCommands.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/script/OutputFile.h"
#include "core/state/GameManager.h"
#include "save/AESTool.h"
#include "save/SaveTransfer.h"

namespace {
// Hands the status back so that a caller can print and return in one statement.
int Say(std::FILE* to, const std::string& line, int status) {
  std::fprintf(to, "%s\n", line.c_str());
  return status;
}

// The file's text, at most one byte beyond the longest line an import takes (a device that
// never ends, like /dev/zero, is not read to its end); nullopt with the reason.
std::optional<std::string> ReadCapped(const std::string& path, std::string* why) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    *why = "这是一个文件夹，不是导出的存档文本";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *why = "无法读取这个文件";
    return std::nullopt;
  }
  // The extra byte keeps an overlong file longer than the limit after the cut, so it cannot pass
  // for a line that just fits.
  std::string text(savetransfer::kMaxLineBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A short file ends the read early; gcount gives the bytes that arrived, and the zero padding
  // behind them is cut off.
  text.resize(static_cast<size_t>(in.gcount()));
  return text;
}
}  // namespace

int RunExportSave(const std::string& path) {
  savetransfer::PlatformStorage platform = savetransfer::OpenPlatformStorage();
  std::string error;
  auto line = savetransfer::ExportLine(*platform.storage, AESTool::Key(), &error);
  if (!line) return Say(stderr, "petnest: 导出失败：" + error, 1);
  if (!WriteOutputFile(path, *line + "\n", &error))
    return Say(stderr, "petnest: 导出失败：" + error, 1);
  std::string why;
  // The file is already written here, so a failed decode only leaves the preview empty and the
  // status stays 0.
  const auto texts = savetransfer::DecodeLine(*line, &why);
  const std::string preview =
      texts ? savetransfer::PreviewText(savetransfer::Preview(*texts)) : std::string();
  return Say(stdout, "存档已导出到 " + path + "（" + preview + "）", 0);
}

int RunImportSave(const std::string& path, bool yes, const std::string& assetsDir) {
  // For failures before Import is called: the message promises that the save is unchanged, which
  // holds only up to that point.
  auto refuse = [&](const std::string& why) {
    return Say(stderr, "petnest: 导入失败：" + path + "：" + why + "，存档未改动", 1);
  };
  std::string error;
  const auto text = ReadCapped(path, &error);
  if (!text) return refuse(error);
  // The pet kinds a save may hold are the ones the game knows.
  ConfigManager& tables = *GameManager::Instance().configManager;
  tables.setAssetsDir(assetsDir);
  // The tables must be loaded before DecodeLine, which checks the pet kinds against them.
  if (!tables.initData(&error)) return refuse("无法读取游戏配置（" + error + "）");
  const auto texts = savetransfer::DecodeLine(*text, &error);
  if (!texts) return refuse(error);
  const std::string preview = savetransfer::PreviewText(savetransfer::Preview(*texts));
  savetransfer::PlatformStorage platform = savetransfer::OpenPlatformStorage();
  // Without a save there is nothing to confirm, so `yes` matters only when one would be replaced.
  if (savetransfer::HasSave(*platform.storage, AESTool::Key()) && !yes) {
    return Say(stderr,
               "petnest: 要导入的存档：" + preview + "\n这会替换 " +
                   platform.storage->describe("gamejm.json") +
                   " 里的存档；确认请加上 --yes（当前存档会先另存一份）",
               3);
  }
  std::string kept;
  if (!savetransfer::Import(*platform.storage, AESTool::Key(), *texts, &kept, &error)) {
    return Say(stderr, "petnest: 导入失败：" + error, 1);
  }
  return Say(
      stdout,
      "存档已导入（" + preview + "）" + (kept.empty() ? std::string() : "；原存档另存为 " + kept),
      0);
}
