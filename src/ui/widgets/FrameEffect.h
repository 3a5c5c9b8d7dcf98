#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"

// Frame-by-frame picture animation shared by Effect (a world picture) and UIEffect (an
// interface picture). The picture is the child "res". Each picture shows for `sp` frames; a
// cycle ends on the last picture, where `func` runs (after a fade of `tranDelay` seconds when
// set) and, once playing has stopped and isHide is set, the picture hides.
class FrameEffect : public Behaviour {
 public:
  std::vector<std::string> sprs;  // "atlas/picture" of each frame
  Node* res = nullptr;
  int spIndex = 0;
  int sp = 2;
  bool isPlay = false;
  bool isLoop = false;
  bool isHide = true;
  std::function<void()> func;
  int index = 0;
  float tranDelay = 0;
  int loopCount = -1;
  float loopdelay = 0;

  void setSprites(std::vector<std::string> list) { sprs = std::move(list); }
  void setSp(int n) { sp = n > 0 ? n : 1; }
  void setTran(float seconds) { tranDelay = seconds; }
  FrameEffect* play(bool loop = false, bool hide = true, int count = -1, float delay = 0);
  // Shows one picture, still.
  void play(int pictureIndex);
  virtual void stop() = 0;
  FrameEffect* OnComplete(std::function<void()> callback);

 protected:
  void Awake() override;
  void Update(float dt) override;
  bool WantsUpdate() const override { return true; }

  // The picture view's parts, by kind of picture.
  virtual void ShowPicture(const std::string& sprite) = 0;
  virtual void SetPictureAlpha(float alpha) = 0;
  virtual Component* PictureFadable() = 0;
  void SetPictureVisible(bool visible);

 private:
  void EndOfCycle();
  TaskHandle resume_;
};
