#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/tools/ChildParamVo.h"

class GuideHand;
struct SkillVo;  // core/config/SkillVo.h

// Reward grants and random reward lists, achievement progress and the tutorial hand.
class DataTool {
 public:
  // The tutorial hands of one game (not owned), set by the main view when it starts; nullptr
  // until then.
  struct GuideHands {
    GuideHand* shou = nullptr;     // in the game world
    GuideHand* shouImg = nullptr;  // on the screen layer
  };
  // The current game's.
  static GuideHands& hands();

  // Grants every reward of the list times `bs` through GameManager::grantRewards (the whole
  // list, with its prompts, or nothing when a reward is unknown or negative).
  static void chulijiangli(const std::vector<ChildParamVo>& childParamVos, int bs);
  // One "buildskin" record per drawn skin, n fragments for each number n, in first-draw order.
  static std::vector<ChildParamVo> getBuildSkinAry(const std::vector<int>& numAry);
  // The same with `loopnum` draws of minLimit..maxLimit (inclusive) fragments.
  static std::vector<ChildParamVo> getBuildSkinAry(int minLimit, int maxLimit, int loopnum);
  // One portion of food: kind 0 (65 %) or kind 1 (35 %).
  static ChildParamVo getRandomFood();
  // One pet box of a gift type drawn with the player's quality chance.
  static std::vector<ChildParamVo> getPetBox();
  // A skill value for pet quality `type` (1-based pair of `buff`): 70 % low half, 30 % high.
  static int GetRandBuff(int type, const SkillVo& skillVo);
  static int GetRandBuff(int type, const std::shared_ptr<SkillVo>& skillVo);
  static std::string ShowSkillStr(int skilltype, int skillval);
  // Adds `num` to every achievement of `type`; posts "chengjiu_complete" when a goal is reached
  // below the highest level; writes the save.
  static void reachChengjiu(int type, int64_t num);
  // Shows tutorial step `index` once; steps 1, 2 and 8 use the world hand.
  // Steps 1 and 2 are given the spot one unit above the box they are about, step 8 0.7 units
  // above its nest; the hand is drawn below that spot, finger down onto it.
  static void showYindao(int index, float pos_x, float pos_y, float pos_z);
  // Shows the hand of step `index` at the spot again, without moving the tutorial on: for a
  // step the player has left without doing it.
  static void placeYindao(int index, float pos_x, float pos_y, float pos_z);
  // How the hand of step `index` is turned (degrees, counter-clockwise; 0 is finger up).
  static float yindaoRotation(int index);
  static void hideYindao();
};
