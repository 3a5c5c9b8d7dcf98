#pragma once

#include <string>

#include "engine/scene/Behaviour.h"

class Text;
class Image;
class CanvasGroup;

// A picture with a short text ("-3") that fades in where something happened, rises 30 units
// and fades out.
class PicPrompt : public Behaviour {
 public:
  static constexpr float kFadeInSeconds = 0.1f;
  static constexpr float kHoldSeconds = 0.2f;
  static constexpr float kRiseSeconds = 0.3f;
  static constexpr float kRise = 30;

  Text* txt = nullptr;
  Image* img = nullptr;
  bool isUse = false;

  // `picSpr` is "atlas/picture".
  void show(const std::string& picSpr, const std::string& num);

 protected:
  void Awake() override;

 private:
  CanvasGroup* group_ = nullptr;
};
