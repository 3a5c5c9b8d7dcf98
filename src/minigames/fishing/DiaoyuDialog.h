#pragma once

#include <array>

#include "engine/scene/Vector.h"
#include "minigames/MiniGameDialog.h"

class Image;
class Text;
class UIEffect;
struct FishVo;

// Fishing: five casts. After a bite a marker slides across a bar with a highlighted zone and
// the reel button stops it; inside the zone a catch is likelier and better fish likelier too.
// A catch joins the fish collection and scores 50 per quality level; the score becomes
// diamonds (score / 25) and the other mini-game rewards. One reel per bite: a tap while the
// marker is not running does nothing.
class DiaoyuDialog : public MiniGameDialog {
 public:
  static constexpr int kCasts = 5;
  static constexpr float kMarkerEdge = 170;  // the marker turns back at ±170
  static constexpr int kBarHalf = 152;       // zone centres stay inside ±152
  static constexpr const char* kCatchPicture = "small/daoyu/diao_1";
  static constexpr const char* kMissPicture = "small/daoyu/diao_2";

  Text* txt_time = nullptr;  // casts left
  UIEffect* shuihua = nullptr;
  Image* yu = nullptr;  // the fish shadow
  Node* tran_caozuo = nullptr;
  Node* tran_jd = nullptr;
  Node* tran_hk = nullptr;
  Node* huakuai = nullptr;  // the marker
  Node* tran_left = nullptr;
  Node* tran_right = nullptr;
  Text* txt_score = nullptr;
  Text* txt_maxscore = nullptr;
  Image* img_succ = nullptr;

  bool isStart = false;
  Vector2 shuihuaPos;
  Vector2 moveDirt{1, 0};
  float moveSp = -1;  // -1 idle until a bite, 0 after a reel
  int num = 0;
  int score = 0;
  std::array<int, 5> fishGLAry{40, 45, 15, 5, 1};
  int type = 0;  // the current bite's kind, 1-4

  // The start button.
  void onClickStart();
  // The reel button.
  void onDiaoyu();
  // The outcome of a reel: 0 a miss, 1-4 the quality of the fish.
  static int DrawOutcome(int biteType, bool inZone, const std::array<int, 5>& weights);
  // The zone width of a bite kind.
  static int ZoneWidth(int biteType);
  // The marker runs and a reel would count now.
  bool CanReel() const { return canReel_; }

 protected:
  void Awake() override;
  void initParam() override;
  void disableParam() override;
  void StopPlay() override;
  void Update(float dt) override;
  bool WantsUpdate() const override { return true; }

 private:
  void Bite();
  void OnArrived();
  void OnResultShown(int outcome);
  void Catch(int quality);
  void AfterCatch(int quality);
  void NextBite(float low, float high);
  void GameOver();
  bool InZone() const;

  bool canReel_ = false;
};
