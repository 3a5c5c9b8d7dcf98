#include "ui/dialogs/InfoDialog.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/frame/ViewParts.h"

void InfoDialog::Awake() {
  BaseDialog::Awake();
  txt_title = ViewPart<Text>(*this, "txt_title");
  img_icon = ViewPart<Image>(*this, "img_icon");
  txt_cont = ViewPart<Text>(*this, "txt_cont");
}

std::vector<std::string> InfoDialog::SplitParts(const std::string& text) {
  std::vector<std::string> parts;
  size_t from = 0;
  while (true) {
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
  if (txt_title) txt_title->SetText(parts[0]);
  if (img_icon && !parts[1].empty() && !parts[2].empty()) img_icon->SetSprite(parts[1], parts[2]);
  if (txt_cont) txt_cont->SetText(parts[3]);
}
