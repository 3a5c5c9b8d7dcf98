#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "core/events/EventBus.h"
#include "core/state/PeisongEventVo.h"
#include "engine/input/PointerEvent.h"
#include "engine/scene/Behaviour.h"

class Box;
class Effect;
class Wo;
class GameManager;

// The nest board: a horizontally dragged strip of 35 nests in three regions, three gift boxes
// and the car lane. It turns presses on the strip into the placement rules: tap a locked nest
// to buy it, an empty one to pick a pet from the pen, an occupied one for the pet's info, hold
// one to carry its pet, and tap while carrying to place or swap. A tap on a nest's bubble
// collects its earnings.
class Chongwuwo : public Behaviour, public IScrollHandler {
 public:
  static constexpr int kNestCount = 35;
  static constexpr float kNoDrag = 10000;
  static constexpr float kLongPressSeconds = 0.5f;
  static constexpr float kHitHalf = 0.8f;      // a nest takes presses within ±0.8 units
  static constexpr float kBubbleHalf = 0.45f;  // the bubble within ±0.45 units
  static constexpr float kWheelStep = 1.0f;    // strip units per wheel step
  static constexpr float kKeyStep = 1.5f;      // strip units per arrow key press
  static constexpr float kShowMargin = 0.2f;   // a shown nest stays this far inside the screen
  static constexpr float kShowSeconds = 0.3f;  // the slide that brings a nest into view

  Node* ctn = nullptr;
  std::vector<Box*> boxAry;
  Effect* effect_car = nullptr;
  Node* tran_suo1 = nullptr;
  Node* tran_suo2 = nullptr;
  int jiesuoIndex = 3;
  Vector3 startDragPos{kNoDrag, 0, 0};
  std::vector<Wo*> woAry;
  std::deque<std::shared_ptr<PeisongEventVo>> carsongAry;
  TaskHandle iEnumerator;
  bool isLongTap = false;
  bool isShowMove = false;
  Wo* selectedWo = nullptr;
  Box* selectedBox = nullptr;
  // What the board of one game remembers across presses and dialogs (a part of the game
  // context).
  struct BoardInput {
    bool isDrag = false;
    // The board index of the empty nest the pen was opened from; −1 from the bottom bar.
    int penWoIndex = -1;
    Chongwuwo* current = nullptr;  // the board of the running game
  };
  static BoardInput& Input();

  // The board of the running game (null before one starts).
  static Chongwuwo* Current();

  void updateWo();
  void zhijiesuo();
  Vector3 GetBoxPos() const;
  Vector3 GetPetPos() const;
  void OnWoDown();
  void OnWoDrag();
  void OnWoUp();
  void OnUnlock(int index);
  void showMove(int woId, bool isChange);
  void hideMove(int woId);
  void showGold();
  void hideGold();
  // Auto-collect: every nest, without prompts.
  void GetGold();
  void carsong();
  Wo* GetSelectWo() const { return selectedWo; }
  void SetSelectWo(Wo* wo) { selectedWo = wo; }

  // Moves the strip by `dx` units within the clamps of the open regions.
  void MoveStrip(float dx);
  float StripX() const;
  // Slides the strip, within its clamps, until `wo`'s picture lies wholly on the screen, then
  // calls `then`; at once when it does already. For a hand about to point at the nest.
  void ShowNest(const Wo& wo, std::function<void()> then);
  // The strip x at which `wo`'s picture is wholly on the screen, the nearest to where the strip
  // is now, within the clamps.
  float StripXShowing(const Wo& wo) const;
  // The clamps of the strip for the open regions.
  static void StripRange(int openRegions, float* low, float* high);
  // Desktop: the arrow keys move the strip (the app hands key presses here).
  static void OnKey(int sdlKey);
  void OnScroll(PointerEvent& e) override;

  // A nest's pet is the pet-list record with the same instance id; one missing from the list
  // joins it. Returns how many nests were relinked.
  static int RelinkNestPets(GameManager& gm);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Vector3 PointerWorld() const;
  bool PointerBlocked() const;
  Wo* HitWo(Vector3 world) const;
  Wo* HitBubble(Vector3 world) const;
  static bool InsideCover(const Node* cover, Vector3 world);
  void OnLongPress(Wo* wo);
  void Place(Wo* target);
  void OnMovePet(const std::string& text);
  void StartNextDelivery();

  std::vector<EventSubscription> listeners_;
};
