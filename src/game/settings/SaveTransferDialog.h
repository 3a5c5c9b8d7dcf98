#pragma once

#include <optional>
#include <string>

#include "save/SaveTransfer.h"
#include "ui/frame/BaseDialog.h"

class Node;
class Text;

// Carrying the save to another device, from the settings. Export ("导出存档"): the save is
// written, then its line goes to the clipboard and to kFileName in the save folder. Import
// ("导入存档"): a line is taken from the clipboard, else from that file, checked, and its
// preview shown; the confirm button replaces the save (the replaced files kept under their own
// names), stops every later write of this run and ends the game, so the next start reads the
// imported save. A refused line changes nothing and says why.
class SaveTransferDialog : public BaseDialog {
 public:
  static constexpr const char* kPath = "prefab/scene/game/dialog#SaveTransferDialog";
  static constexpr const char* kFileName = "petnest-save.txt";

  Text* txt_title = nullptr;
  Text* txt_info = nullptr;
  Node* btn_ok = nullptr;  // confirm the import; shown only with a checked line

  // Opens the dialog for an export or an import.
  static void Open(bool exportSave);

  void onOk();
  void onClose();

 protected:
  void initParam() override;

 private:
  void Export();
  void PrepareImport();

  std::optional<savetransfer::SaveTexts> pending_;
};
