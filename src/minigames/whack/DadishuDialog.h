#pragma once

#include <vector>

#include "minigames/MiniGameDialog.h"

class Text;
class DadishuRender;

// Whack-a-mole: 50 seconds on twelve holes. Moles (+10, some with a bubble that takes two
// hits) rise from random holes, faster and faster; in the last 30 seconds lamps (−5) and bombs
// (the game ends, saying so over the result) rise too. The score (never below 0 at the end) becomes
// diamonds (score / 35) and the other mini-game rewards.
class DadishuDialog : public MiniGameDialog {
 public:
  static constexpr int kHoles = 12;
  static constexpr int kColumns = 3;
  static constexpr float kSeconds = 50;
  static constexpr float kFirstInterval = 1.8f;
  static constexpr float kShortestInterval = 0.4f;
  static constexpr float kCellWidth = 220;
  static constexpr float kCellHeight = 215;
  // What a bomb's end says, as the result's note above its rewards.
  static constexpr const char* kBombPrompt = "踩到炸弹了";

  Node* tran_grid = nullptr;
  Node* dadishuObj = nullptr;
  Text* txt_score = nullptr;
  Text* txt_maxscore = nullptr;
  Text* txt_time = nullptr;

  std::vector<DadishuRender*> dadishuRenderAry;
  float time = kSeconds;
  float secondCount = 0;
  bool isStart = false;
  float dstime = 0;
  float cxtime = kFirstInterval;
  int score = 0;

  // The start button.
  void onClickStart();
  // A hole's score change, or DadishuRender::kGameOver.
  void onScoreUpdate(int change);

 protected:
  void Awake() override;
  void initParam() override;
  void disableParam() override;
  void StopPlay() override;
  void Update(float dt) override;
  bool WantsUpdate() const override { return true; }

 private:
  void Spawn();
  // The end of the game: the time ran out, or `byBomb` a bomb went off.
  void GameOver(bool byBomb = false);
  void ShowTime();
};
