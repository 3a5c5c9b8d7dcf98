/*
 * Plays a short picture-and-text notice as one tween sequence on its own node, with isUse true
 * from show until the sequence completes.
 */
#include "ui/dialogs/PicPrompt.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void PicPrompt::Awake() {
  group_ = GetNode()->GetComponent<CanvasGroup>();
  if (!group_) group_ = GetNode()->AddComponent<CanvasGroup>();
  group_->blocksRaycasts = false;
}

void PicPrompt::show(const std::string& picSpr, const std::string& num) {
  isUse = true;
  txt->SetText(num);
  group_->SetAlpha(0);
  if (!picSpr.empty()) img->SetSprite(picSpr);
  Node* view = GetNode();
  Tweens::Kill(view);
  // The rise starts from where the node stands now, so it has to be placed before show: from y 100
  // it climbs to 130.
  const float y = view->AnchoredPosition().y;
  Tween rise = Tweens::Sequence(view);
  rise.Append(Tweens::Fade(group_, 1, kFadeInSeconds))
      .AppendInterval(kHoldSeconds)
      .Append(Tweens::AnchorPosY(view, y + kRise, kRiseSeconds))
      .Join(Tweens::Fade(group_, 0, kRiseSeconds))
      .OwnedBy(this)
      .OnComplete([this] { isUse = false; });
}
