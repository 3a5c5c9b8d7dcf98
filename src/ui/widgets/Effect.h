#pragma once

#include "ui/widgets/FrameEffect.h"

class SpriteRenderer;
class Image;

// A frame animation drawn in the world (child "res" carries a sprite renderer). Stopping it
// hides the whole object.
class Effect : public FrameEffect {
 public:
  void stop() override;

 protected:
  void Awake() override;
  void ShowPicture(const std::string& sprite) override;
  void SetPictureAlpha(float alpha) override;
  Component* PictureFadable() override;

 private:
  SpriteRenderer* renderer_ = nullptr;
};

// A frame animation drawn in the interface (child "res" carries an image). Stopping it hides
// only the picture.
class UIEffect : public FrameEffect {
 public:
  void stop() override;
  void setNativeSize();

 protected:
  void Awake() override;
  void ShowPicture(const std::string& sprite) override;
  void SetPictureAlpha(float alpha) override;
  Component* PictureFadable() override;

 private:
  Image* image_ = nullptr;
};
