/*
 * Moves the save out of or into the game as one line of text, through the clipboard and a file in
 * the save folder. Open passes the mode as a string parameter, and initParam branches on it to
 * Export or PrepareImport. An import has two steps: PrepareImport decodes a line into pending_ and
 * shows the confirm button, then onOk writes it.
 */
#include "game/settings/SaveTransferDialog.h"

#include <SDL.h>

#include <memory>

#include "core/state/GameManager.h"
#include "engine/app/App.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "save/LocalManager.h"
#include "ui/frame/SceneTool.h"

namespace {
constexpr const char* kExportMode = "export";

// Null when the current manager is not a LocalManager; each caller checks for that.
LocalManager* Store() {
  return dynamic_cast<LocalManager*>(GameManager::Instance().localManager.get());
}

// The clipboard when the platform has one; "" otherwise.
std::string ClipboardText() {
  // SDL's clipboard needs the video subsystem. The returned text belongs to the caller, so it is
  // copied before SDL_free.
  if (!SDL_WasInit(SDL_INIT_VIDEO) || !SDL_HasClipboardText()) return std::string();
  char* text = SDL_GetClipboardText();
  std::string out = text ? text : "";
  SDL_free(text);
  return out;
}

bool SetClipboard(const std::string& text) {
  return SDL_WasInit(SDL_INIT_VIDEO) && SDL_SetClipboardText(text.c_str()) == 0;
}
}  // namespace

void SaveTransferDialog::Open(bool exportSave) {
  BaseDialog* dialog = SceneTool::GetDialog(kPath);
  if (!dialog) return;
  auto vo = std::make_shared<ParamVo>();
  vo->paramStr = exportSave ? kExportMode : "import";
  dialog->show(vo);
}

// Clears what an earlier showing left, so an old decoded save cannot be confirmed. A missing
// parameter means import.
void SaveTransferDialog::initParam() {
  pending_.reset();
  btn_ok->SetActive(false);
  const bool exporting = paramVo && paramVo->paramStr && *paramVo->paramStr == kExportMode;
  txt_title->SetText(exporting ? "导出存档" : "导入存档");
  if (exporting) {
    Export();
  } else {
    PrepareImport();
  }
}

void SaveTransferDialog::Export() {
  LocalManager* store = Store();
  if (!store) return txt_info->SetText("存档不可用");
  // What the player sees now is what goes out.
  store->writeCurrent();
  std::string error;
  auto line = savetransfer::ExportLine(store->files(), store->saveKey(), &error);
  if (!line) return txt_info->SetText("导出失败：" + error);
  std::string info;
  if (SetClipboard(*line)) info = "存档已复制到剪贴板";
  std::string why;
  // One working destination is enough. If only the file write succeeds, the message starts with
  // "存档"; if both succeed, the file part is joined with "，并"; failure is reported only when both
  // fail.
  if (store->files().write(kFileName, *line + "\n", false, &why)) {
    info += (info.empty() ? "存档" : "，并") + std::string("已保存到 ") +
            store->files().describe(kFileName);
  } else if (info.empty()) {
    return txt_info->SetText("导出失败：" + why);
  }
  txt_info->SetText(info);
}

void SaveTransferDialog::PrepareImport() {
  LocalManager* store = Store();
  if (!store) return txt_info->SetText("存档不可用");
  std::string line = ClipboardText();
  std::string from = "剪贴板";
  std::string error;
  // Clipboard text that does not decode still falls through to the file. Its error stays on show
  // if there is no file, and is replaced if the file fails too.
  auto texts = line.empty() ? std::nullopt : savetransfer::DecodeLine(line, &error);
  if (!texts) {
    // The clipboard holds no save: the file in the save folder.
    if (auto file = store->files().read(kFileName)) {
      from = store->files().describe(kFileName);
      texts = savetransfer::DecodeLine(*file, &error);
    } else if (line.empty()) {
      error = "剪贴板和 " + store->files().describe(kFileName) + " 里都没有存档";
    }
  }
  if (!texts) return txt_info->SetText("无法导入：" + error + "。存档未改动");
  pending_ = std::move(texts);
  std::string preview = savetransfer::PreviewText(savetransfer::Preview(*pending_));
  // The last-played time on a line of its own.
  if (const auto at = preview.find("，上次游戏"); at != std::string::npos)
    preview.replace(at, std::string("，").size(), "\n");
  txt_info->SetText("来自" + from + "：\n" + preview +
                    "\n导入会替换当前存档（当前存档会另存一份）");
  btn_ok->SetActive(true);
}

void SaveTransferDialog::onOk() {
  LocalManager* store = Store();
  if (!isShow() || !pending_ || !store) return;
  std::string kept, error;
  const bool done =
      savetransfer::Import(store->files(), store->saveKey(), *pending_, &kept, &error);
  // Cleared whether or not the import worked, so a second press does nothing and another try has
  // to reopen the dialog.
  pending_.reset();
  btn_ok->SetActive(false);
  if (!done) return txt_info->SetText("导入失败：" + error);
  // The live state is the old save: none of it may be written over the new one.
  store->holdWrites();
  hide();
  SceneTool::alert("存档已导入，重新打开游戏后生效。", "退出游戏", [] {
    if (App* app = App::Current()) app->Quit();
  });
}

void SaveTransferDialog::onClose() { hide(); }
