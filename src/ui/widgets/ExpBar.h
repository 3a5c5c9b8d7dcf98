#pragma once

#include <cstdint>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/scene/Behaviour.h"

class Image;
class Text;
class RectMask;

// A progress bar inside a frame, with a text that reads "cur/max", "cur" alone or a
// percentage, in plain digits or the Chinese or English large-number form. The visible part
// of the bar is cur/max of its width, clipped from the right.
class ExpBar : public Behaviour {
 public:
  std::string bgSpr;   // "atlas/picture" of the frame; empty keeps the template's
  std::string imgSpr;  // "atlas/picture" of the bar
  int imgx = 0;
  int imgy = 0;
  int64_t cur = 0;
  int64_t max = 0;
  Image* bg = nullptr;
  Image* img = nullptr;
  Node* mask = nullptr;
  Vector2 rectSize;
  Text* txt_p = nullptr;
  bool isSingle = false;
  bool isPrecent = false;
  bool isBigCHN = false;
  bool isBigEN = false;

  void setMax(int64_t v);
  void setValue(int64_t v);
  void setColor(Color background, Color bar);
  void setSprite(const std::string& background, const std::string& bar);
  void hideP();
  void setSingleText() { isSingle = true; }
  void setPercent() { isPrecent = true; }
  void setBigCHN() { isBigCHN = true; }
  void setBigEN() { isBigEN = true; }

  // The text for the current value in the current mode.
  std::string ValueText() const;
  // Width of the bar that shows (the clip's width).
  float VisibleWidth() const;

 protected:
  void Awake() override;

 private:
  std::string Number(int64_t v) const;
  Node* clip_ = nullptr;  // clips the bar; its width is the visible part
  float barWidth_ = 0;
};

// A ring (or any radial picture) filled to a fraction.
class RingProgress : public Behaviour {
 public:
  void setProgress(float f);

 protected:
  void Awake() override;

 private:
  Image* image_ = nullptr;
};
