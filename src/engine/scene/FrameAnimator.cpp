/*
 * Steps through a list of pictures by counting Update calls, and puts the current one on the
 * node's Image, or on its SpriteRenderer when it has no Image. SetFrames replaces the list and
 * rewinds without drawing, so new pictures appear with the next Play, ShowFrame or step. Play does
 * nothing on an empty list, so the list has to be filled first.
 */
#include "engine/scene/FrameAnimator.h"

#include <algorithm>

#include "engine/art/SpriteLibrary.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/Image.h"

void FrameAnimator::SetFrames(std::vector<Frame> frames) {
  frames_ = std::move(frames);
  index_ = 0;
  tick_ = 0;
}

void FrameAnimator::SetFrames(const std::string& atlas, const std::vector<std::string>& names) {
  std::vector<Frame> frames;
  SpriteLibrary* lib = SpriteLibrary::Instance();
  for (auto& n : names) frames.push_back({lib ? lib->Find(atlas, n) : Sprite{}, atlas, n});
  SetFrames(std::move(frames));
}

void FrameAnimator::Play(int cycles) {
  if (frames_.empty()) return;
  playing_ = true;
  cyclesLeft_ = cycles;
  index_ = 0;
  tick_ = 0;
  Show(0);
}

void FrameAnimator::Stop() { playing_ = false; }

void FrameAnimator::ShowFrame(int index) {
  playing_ = false;
  if (frames_.empty()) return;
  index_ = std::clamp(index, 0, static_cast<int>(frames_.size()) - 1);
  Show(index_);
}

void FrameAnimator::Show(int index) {
  const Frame& f = frames_[index];
  Node* n = GetNode();
  if (auto* img = n->GetComponent<Image>())
    img->SetSprite(f.sprite, f.atlas, f.name);
  else if (auto* sr = n->GetComponent<SpriteRenderer>())
    sr->SetSprite(f.sprite, f.atlas, f.name);
}

void FrameAnimator::Start() {
  if (playOnStart && !playing_) Play(-1);
}

void FrameAnimator::Update(float) {
  if (!playing_ || frames_.empty()) return;
  // At 2, the first call only counts and the second moves on; 0 or less behaves as 1.
  if (++tick_ < std::max(1, framesPerPicture)) return;
  tick_ = 0;
  int next = index_ + 1;
  if (next >= static_cast<int>(frames_.size())) {
    // Play(2) goes from 2 to 1 at the first wrap and stops at the second, leaving the last picture
    // up; 0 or below never counts down and loops forever.
    if (cyclesLeft_ > 0 && --cyclesLeft_ == 0) {
      // Cleared before the signal, so a listener can call Play again and keep it running.
      playing_ = false;
      onComplete.Invoke();
      return;
    }
    next = 0;
  }
  index_ = next;
  Show(index_);
}

void FrameAnimator::CloneFields(Component& copy, CloneContext& context) const {
  CopyBaseState(copy);
  auto& c = static_cast<FrameAnimator&>(copy);
  c.framesPerPicture = framesPerPicture;
  c.playOnStart = playOnStart;
  c.frames_ = frames_;
  onComplete.CopyPersistentTo(c.onComplete, context);
}
