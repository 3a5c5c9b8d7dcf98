/*
 * Unpacks one "##"-separated string into the title, icon and description of a dialog.
 */
#include "ui/dialogs/InfoDialog.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

std::vector<std::string> InfoDialog::SplitParts(const std::string& text) {
  std::vector<std::string> parts;
  size_t from = 0;
  while (true) {
    // The piece after the last mark is added even when empty: "a##" gives "a" and "", and text
    // without a mark comes back whole.
    size_t at = text.find("##", from);
    if (at == std::string::npos) {
      parts.push_back(text.substr(from));
      return parts;
    }
    parts.push_back(text.substr(from, at - from));
    from = at + 2;
  }
}

void InfoDialog::initParam() {
  if (!paramVo || !paramVo->paramStr) return;
  std::vector<std::string> parts = SplitParts(*paramVo->paramStr);
  parts.resize(4);  // a short text leaves the missing parts empty
  txt_title->SetText(parts[0]);
  // The sprite needs both atlas and picture; with either one empty the icon keeps its present
  // sprite.
  if (!parts[1].empty() && !parts[2].empty()) img_icon->SetSprite(parts[1], parts[2]);
  txt_cont->SetText(parts[3]);
}
