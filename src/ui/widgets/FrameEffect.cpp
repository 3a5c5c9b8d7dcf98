/*
 * Steps through a list of pictures by counting Update calls, not seconds. play resets the counters
 * and stores the loop settings, Update advances the index, and EndOfCycle decides on the last
 * picture whether to stop, fade, hide or pause. Showing and fading a picture are left to the
 * subclass.
 */
#include "ui/widgets/FrameEffect.h"

#include "engine/tween/Tweens.h"

void FrameEffect::Awake() { SetPictureVisible(false); }

void FrameEffect::SetPictureVisible(bool visible) { res->SetActive(visible); }

FrameEffect* FrameEffect::play(bool loop, bool hide, int count, float delay) {
  GetNode()->SetActive(true);
  SetEnabled(true);
  Tweens::Kill(res);
  // A resume still pending from an earlier run would switch isPlay back on in the middle of this
  // one.
  StopCoroutine(resume_);
  SetPictureAlpha(1);
  isPlay = true;
  index = 0;
  spIndex = 0;
  if (!sprs.empty()) {
    SetPictureVisible(true);
    ShowPicture(sprs[0]);
  }
  isLoop = loop;
  isHide = hide;
  loopCount = count;
  loopdelay = delay;
  return this;
}

void FrameEffect::play(int pictureIndex) {
  isPlay = false;
  StopCoroutine(resume_);
  if (pictureIndex < 0 || pictureIndex >= static_cast<int>(sprs.size())) return;
  index = pictureIndex;
  Tweens::Kill(res);
  SetPictureAlpha(1);
  SetPictureVisible(true);
  ShowPicture(sprs[pictureIndex]);
}

FrameEffect* FrameEffect::OnComplete(std::function<void()> callback) {
  func = std::move(callback);
  return this;
}

void FrameEffect::Update(float) {
  if (!isPlay || sprs.empty()) return;
  // With sp at 2, every second Update shows a picture.
  if (++spIndex < sp) return;
  spIndex = 0;
  ShowPicture(sprs[index]);
  if (index == static_cast<int>(sprs.size()) - 1) EndOfCycle();
  index = (index + 1) % static_cast<int>(sprs.size());
}

void FrameEffect::EndOfCycle() {
  // A count of -1 loops without end; a count of 3 falls to 2, 1, then 0 and stops after the third
  // cycle.
  if (!isLoop || (loopCount != -1 && --loopCount <= 0)) isPlay = false;
  if (tranDelay != 0 && PictureFadable()) {
    Tweens::Fade(PictureFadable(), 0, tranDelay).OwnedBy(this).OnComplete([this] {
      if (func) func();
      if (isHide && !isPlay) SetPictureVisible(false);
    });
  } else {
    if (func) func();
    if (isHide && !isPlay) SetPictureVisible(false);
  }
  if (isPlay && loopdelay != 0) {
    // Update skips its work during the pause. It has already wrapped the index to 0 by the time
    // the resume runs, so the next cycle opens on the first picture.
    isPlay = false;
    resume_ = StartCoroutine(TimerDelay::DelayToInvoke(
        [this] {
          isPlay = true;
          if (!sprs.empty()) {
            SetPictureAlpha(1);
            SetPictureVisible(true);
            ShowPicture(sprs[index]);
          }
        },
        loopdelay));
  }
}
