/*
 * Gives the shared frame animation its two ways of drawing: the picture calls it makes go to a
 * sprite renderer or an interface image, looked up once on res in Awake. When that component was
 * not found, those calls do nothing.
 */
#include "ui/widgets/Effect.h"

#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace {
// "atlas/picture" → atlas and picture (split at the first "/").
std::pair<std::string, std::string> SplitSprite(const std::string& key) {
  size_t slash = key.find('/');
  // A key with no slash gives an empty atlas and the whole key as name; "a/b/c" gives "a" and
  // "b/c".
  if (slash == std::string::npos) return {std::string(), key};
  return {key.substr(0, slash), key.substr(slash + 1)};
}
}  // namespace

void Effect::Awake() {
  FrameEffect::Awake();
  renderer_ = res->GetComponent<SpriteRenderer>();
}

void Effect::stop() {
  isPlay = false;
  GetNode()->SetActive(false);
}

void Effect::ShowPicture(const std::string& sprite) {
  if (!renderer_) return;
  auto [atlas, name] = SplitSprite(sprite);
  renderer_->SetSprite(atlas, name);
}

void Effect::SetPictureAlpha(float alpha) {
  if (renderer_) renderer_->SetAlpha(alpha);
}

Component* Effect::PictureFadable() { return renderer_; }

void UIEffect::Awake() {
  FrameEffect::Awake();
  image_ = res->GetComponent<Image>();
}

void UIEffect::stop() {
  isPlay = false;
  SetPictureVisible(false);
}

void UIEffect::setNativeSize() {
  if (image_) image_->SetNativeSize();
}

void UIEffect::ShowPicture(const std::string& sprite) {
  // The image takes the whole key, unsplit.
  if (image_) image_->SetSprite(sprite);
}

void UIEffect::SetPictureAlpha(float alpha) {
  if (image_) image_->SetAlpha(alpha);
}

Component* UIEffect::PictureFadable() { return image_; }
