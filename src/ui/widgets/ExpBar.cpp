/*
 * Shows a value as a bar by resizing a clip node around a bar picture that keeps its full width,
 * with a label beside it. Awake builds the clip from the node's size less the insets; from then on
 * setValue is the one place that resizes the clip and rewrites the label. The maximum and the text
 * modes are plain stored state that the next setValue reads.
 */
#include "ui/widgets/ExpBar.h"

#include "core/tools/GameTool.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void ExpBar::Awake() {
  Node* barNode = img->GetNode();
  bg = mask->GetComponent<Image>();
  if (bg && !bgSpr.empty()) bg->SetSprite(bgSpr);
  if (!imgSpr.empty()) img->SetSprite(imgSpr);
  rectSize = GetNode()->Size();

  // The bar sits in a clip that starts at the bar's left edge; narrowing the clip hides the
  // bar from the right while the bar itself stays put.
  const Vector2 barSize{rectSize.x - 2.f * imgx, rectSize.y - 2.f * imgy};
  barWidth_ = barSize.x;
  clip_ = mask->CreateChild("clip", Node::Kind::Interface);
  clip_->SetPivot({0, 0.5f});
  clip_->SetAnchoredPosition({-barSize.x / 2, 0});
  clip_->SetSize(barSize);
  clip_->AddComponent<RectMask>();
  barNode->SetParent(clip_);
  // Anchored at the clip's left edge, half a width in: the bar's centre is the mask's centre.
  barNode->SetAnchors({0, 0.5f}, {0, 0.5f});
  barNode->SetPivot({0.5f, 0.5f});
  barNode->SetSize(barSize);
  barNode->SetAnchoredPosition({barSize.x / 2, 0});
  // Applies a value set before the clip existed, when setValue could update the label but not the
  // bar.
  setValue(cur);
}

// Redraws nothing, so call it before setValue when both change.
void ExpBar::setMax(int64_t v) { max = v; }

void ExpBar::setValue(int64_t v) {
  cur = v;
  if (clip_) {
    // Worked in double, so a large cur does not overflow the product. Width 200, cur 30 and max
    // 120 give 50; a max of zero or less gives an empty bar.
    double shown = max > 0 ? static_cast<double>(barWidth_) * static_cast<double>(cur) /
                                 static_cast<double>(max)
                           : 0.0;
    if (shown < 0) shown = 0;
    if (shown > barWidth_) shown = barWidth_;
    clip_->SetSize({static_cast<float>(shown), clip_->Size().y});
  }
  txt_p->SetText(ValueText());
}

float ExpBar::VisibleWidth() const { return clip_ ? clip_->Size().x : 0; }

std::string ExpBar::Number(int64_t v) const {
  if (isBigCHN) return GameTool::getBigStrCHN(v);
  if (isBigEN) return GameTool::getBigStrEN(v);
  return std::to_string(v);
}

std::string ExpBar::ValueText() const {
  // Integer division drops the fraction: 1 of 3 reads 33%. Unlike the bar the text is not clamped,
  // so 150 of 100 reads 150% over a full bar.
  if (isPrecent) return std::to_string(max == 0 ? 0 : cur * 100 / max) + "%";
  if (isSingle) return Number(cur);
  return Number(cur) + "/" + Number(max);
}

void ExpBar::setColor(Color background, Color bar) {
  if (bg) bg->SetColor(background);
  img->SetColor(bar);
}

void ExpBar::setSprite(const std::string& background, const std::string& bar) {
  bgSpr = background;
  imgSpr = bar;
  if (bg) {
    bg->SetSprite(background);
    bg->SetColor(Color{});
  }
  img->SetSprite(bar);
  img->SetColor(Color{});
}

void ExpBar::hideP() { txt_p->GetNode()->SetActive(false); }

void RingProgress::Awake() { image_ = GetNode()->GetComponent<Image>(); }

void RingProgress::setProgress(float f) {
  if (image_) image_->SetFillAmount(f);
}
