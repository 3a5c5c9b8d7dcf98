/*
 * Moves the save in and out of a file as one line of text. Export encodes the stored save, writes
 * it, then decodes its own line to build the preview it prints. Import decodes the line before it
 * opens the storage, so a bad file is refused before the save is reached, and replaces a present
 * save only with `yes`.
 */
#include "app/SaveCommands.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "save/AESTool.h"
#include "save/SaveTransfer.h"

namespace {
int Say(std::FILE* to, const std::string& line, int status) {
  std::fprintf(to, "%s\n", line.c_str());
  return status;
}
}  // namespace

int RunExportSave(const std::string& path) {
  savetransfer::PlatformStorage platform = savetransfer::OpenPlatformStorage();
  std::string error;
  auto line = savetransfer::ExportLine(*platform.storage, AESTool::Key(), &error);
  if (!line) return Say(stderr, "petnest: 导出失败：" + error, 1);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << *line << '\n';
  // Closing flushes the buffer, so a write error that appears only then, such as a full disk,
  // still reaches the test below.
  out.close();
  if (!out) return Say(stderr, "petnest: 导出失败：无法写入 " + path, 1);
  std::string why;
  // The file is already written here, so a failed decode only leaves the preview empty and the
  // status stays 0.
  const auto texts = savetransfer::DecodeLine(*line, &why);
  const std::string preview =
      texts ? savetransfer::PreviewText(savetransfer::Preview(*texts)) : std::string();
  return Say(stdout, "存档已导出到 " + path + "（" + preview + "）", 0);
}

int RunImportSave(const std::string& path, bool yes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Say(stderr, "petnest: 导入失败：无法读取 " + path, 1);
  std::ostringstream text;
  text << in.rdbuf();
  std::string error;
  const auto texts = savetransfer::DecodeLine(text.str(), &error);
  if (!texts) return Say(stderr, "petnest: 导入失败：" + error + "，存档未改动", 1);
  const std::string preview = savetransfer::PreviewText(savetransfer::Preview(*texts));
  savetransfer::PlatformStorage platform = savetransfer::OpenPlatformStorage();
  if (savetransfer::HasSave(*platform.storage) && !yes) {
    return Say(stderr,
               "petnest: 要导入的存档：" + preview + "\n这会替换 " +
                   platform.storage->describe("gamejm.json") +
                   " 里的存档；确认请加上 --yes（当前存档会先另存一份）",
               3);
  }
  // When this stays empty, the final message leaves out the part about the old save.
  std::string kept;
  if (!savetransfer::Import(*platform.storage, AESTool::Key(), *texts, &kept, &error)) {
    return Say(stderr, "petnest: 导入失败：" + error, 1);
  }
  return Say(
      stdout,
      "存档已导入（" + preview + "）" + (kept.empty() ? std::string() : "；原存档另存为 " + kept),
      0);
}
