#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/events/EventBus.h"
#include "core/state/GameCollections.h"
#include "core/state/GameWoVo.h"
#include "engine/scene/Behaviour.h"

class Effect;
class SpriteRenderer;
class Text;

// One nest of the board. A pet in an unlocked nest earns on a random 10/20/30 s rhythm into
// the pending maps, shown by the collect bubble; a locked nest shows its price once enough
// species are owned. The board turns taps into buying, placing and collecting.
class Wo : public Behaviour {
 public:
  static constexpr int kIntervals[3] = {10, 20, 30};
  // What a nest bought with no pet to fill it says.
  static constexpr const char* kOpenABox = "点击礼盒获得新宠物，放进新小窝";
  static constexpr const char* kWhereNextPetComesFrom = "暂无可放入的宠物：出游开宝箱可获得宠物盒";

  int id = 1;
  std::shared_ptr<GameWoVo> gameWoVo;
  Node* tran_suo = nullptr;
  Text* txt_gold = nullptr;
  SpriteRenderer* img_gold = nullptr;
  Node* tran_gold = nullptr;
  std::string spriteName;
  Node* tran_arrow = nullptr;
  bool isMove = false;
  Effect* effect_pet = nullptr;
  std::vector<std::string> sprAry;
  int ranTime = 10;
  // The nest picture, the bubble's picture, and the optional hint, badge and price backing.
  SpriteRenderer* img_wo = nullptr;
  SpriteRenderer* img_bubble = nullptr;
  Text* txt_need = nullptr;
  Node* img_rate = nullptr;
  Node* price_bg = nullptr;

  // Index on the board (0–34), set by the board.
  int boardIndex = 0;

  // Shows `record` (null: creates the locked record of this nest and saves it).
  void updateData(std::shared_ptr<GameWoVo> record);
  // Puts the pen pet with this instance id in the nest (0: the nest's pet back to the pen)
  // through the rules; false, with the rules' prompt, when refused.
  bool setPet(int petId);
  // A tap on the locked nest: the species rule, the confirmation, the price.
  void OnJiesuo();
  // Unlocks without paying (the two starter nests).
  void zhijiesuo();
  void setMove(bool shown);
  void showPet();
  void hidePet();
  // The bubble shows exactly when the pet has pending gold.
  void showGold();
  void hideGold();
  bool IsGoldShown() const;
  // Moves the pending earnings into the player's purse; with prompts when asked.
  void GetGold(bool withPrompt);
  Vector3 GetPetPos() const;
  void setEffectPet();
  const std::vector<std::string>& GetPetSprites() const { return sprAry; }

  bool IsUnlocked() const { return gameWoVo && gameWoVo->isJiesuo == "YES"; }
  bool HasPet() const { return gameWoVo && gameWoVo->gamePetVo != nullptr; }
  // The region this nest belongs to opens with woSuoIndex ≥ this (0, 1 or 2).
  int RegionNeeded() const { return boardIndex >= 25 ? 2 : boardIndex >= 13 ? 1 : 0; }
  // One production step (the nest's timer calls it when the interval is over).
  void Produce();
  bool IsProducing() const { return IsRunning(produceTimer_); }

 protected:
  void Awake() override;
  void Start() override;

 private:
  void Unlock(bool bought);
  void BuyConfirmed();
  void SetBubbleSprite(const std::string& name);
  static void CollectWhole(FractionMap& pending, const std::string& key, const char* rewardKind,
                           bool withPrompt, const char* unit, int achievement);
  std::string PendingBubbleSprite() const;
  SpriteRenderer* BubbleImage() const;

  // Production runs on a repeating timer while the nest holds a pet.
  void SyncProduction();
  TaskHandle produceTimer_;
  EventSubscription removeListener_;
};
