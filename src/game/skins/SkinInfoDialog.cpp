/*
 * Shows the title, picture and box-chance bonus of a skin or a fish. The data arrives as a type
 * text and a string joined with '_', which initParam splits and reads by position.
 */
#include "game/skins/SkinInfoDialog.h"

#include <charconv>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
// Gives at least one part even for empty text, so parts[0] exists; "3_5" becomes "3" and "5".
std::vector<std::string> Split(const std::string& text, char at) {
  std::vector<std::string> parts;
  size_t from = 0;
  for (;;) {
    const size_t to = text.find(at, from);
    parts.push_back(text.substr(from, to == std::string::npos ? std::string::npos : to - from));
    if (to == std::string::npos) return parts;
    from = to + 1;
  }
}
}  // namespace

std::string SkinInfoDialog::KindTitle(int kind) {
  static const char* const kTitles[] = {"背景皮肤", "挂件皮肤", "房子皮肤", "草坪皮肤",
                                        "地毯皮肤", "书架皮肤", "摆件皮肤", "篱笆皮肤"};
  return kind >= 1 && kind <= 8 ? kTitles[kind - 1] : "";
}

void SkinInfoDialog::initParam() {
  if (!paramVo || !paramVo->paramStr) return;
  const std::vector<std::string> parts = Split(*paramVo->paramStr, '_');
  const std::string& picture = parts[0];
  const std::string buff = parts.size() > 1 ? parts[1] : "0";
  const bool fish = paramVo->type == kFish;
  int kind = 0;
  // Text that is not a number leaves kind at 0, for which KindTitle returns an empty string, and
  // the title is then left unchanged.
  std::from_chars(paramVo->type.data(), paramVo->type.data() + paramVo->type.size(), kind);
  if (fish && parts.size() > 2)
    txt_title->SetText(parts[2]);
  else if (!KindTitle(kind).empty())
    txt_title->SetText(KindTitle(kind));
  img_icon->SetSprite("ui", (fish ? "fi_" : "bd_") + picture);
  // A skin's or fish's buff is its share of the high-quality box chance.
  txt_cont->SetText("高品质盒子概率+" + buff + "%");
}
