#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/events/EventBus.h"
#include "engine/scene/Vector.h"
#include "ui/frame/BaseScene.h"

class BaseDialog;
class Bgui;
class BoneAnim;
class Chongwuwo;
class Effect;
class GuideHandView;
class Pingpong;
class Text;
class UIEffect;
struct RoleskinVo;

// The main screen: the resource display, the side and bottom buttons that open the feature
// dialogs, the nest board, and the game's clock (the one-second tick, the two-second
// auto-collect, the minute heartbeat and the flying gift balloon). It switches between the
// board, move mode (a pet carried over the board) and role mode (the player character).
class GameView : public BaseScene {
 public:
  // Set once the main view of the current game has been initialised.
  static bool& initGame();
  // Seconds before the first gift balloon flies (later ones wait kNextBalloonWait).
  static constexpr float kFirstBalloonWait = 180;
  static constexpr float kNextBalloonWait = 300;

  // How the main view finds the loaded objects "Chongwuwo" and "RoleAnim" (the app points
  // this at its resource registry); by default the packaged templates.
  using GameObjSource = std::function<std::unique_ptr<Node>(const std::string& name)>;
  static void SetGameObjSource(GameObjSource source);
  // Plays a sound effect when the player has sound on.
  static void PlayEffect(const std::string& key);
  // A loaded object from that source (null when there is none).
  static std::unique_ptr<Node> MakeGameObj(const std::string& name);

  // View parts.
  Node* topCanvas = nullptr;
  Node* goldParticleObj = nullptr;
  Node* bg = nullptr;
  Bgui* bgui = nullptr;
  Node* petCtn = nullptr;
  Node* topctn = nullptr;
  Node* leftctn = nullptr;
  Node* rightctn = nullptr;
  Node* bottomCtn = nullptr;
  Text* txt_gold = nullptr;
  Text* txt_zuan = nullptr;
  Text* txt_quan = nullptr;
  Text* txt_sp = nullptr;
  Text* txt_food = nullptr;
  Text* txt_zidong = nullptr;
  Text* txt_cartime = nullptr;
  Node* tran_zhuanpan = nullptr;
  Node* tran_food = nullptr;
  Node* tran_lixian = nullptr;
  Node* tran_zaixian = nullptr;
  Node* tran_chengjiu = nullptr;
  Node* tran_day7 = nullptr;
  Node* zidong = nullptr;
  Node* cebianlan = nullptr;
  Node* tran_car = nullptr;
  Pingpong* car_pp = nullptr;
  Node* roleCtn = nullptr;
  Node* roleUI = nullptr;
  Node* eventUI = nullptr;
  UIEffect* effect_flylibao = nullptr;
  Node* rect_flylibao = nullptr;
  Effect* piao_pet = nullptr;
  Node* btn_cancel = nullptr;
  GuideHandView* shou = nullptr;
  GuideHandView* shouImg = nullptr;

  // Own state.
  float threeCount = 0;
  float threeTime = kFirstBalloonWait;
  int isFlylibao = 0;
  Vector3 flyStart;
  Vector3 flyEnd;
  Chongwuwo* chongwuwo = nullptr;
  BoneAnim* roleAnim = nullptr;
  std::string curbody1;
  bool roleShown = false;

  void resetView();
  void initListener();
  void initData();
  void dingshiqi(bool init);
  void initWo();
  void updateBase();
  void updateSecondGold();
  void initSkin();
  void showRole();
  void hideRole();
  void changeRoleSkin(const RoleskinVo& roleskinVo);
  // Side buttons: first form after activation, second after a nest is unlocked.
  void updateSideButtons(bool touchLixian);

  // Buttons wired in the template.
  void onClickBottomBtn(int button);
  void onClickRoleUI(int slot);
  // Opens the dialog `name` ("FoodDialog" …) through the dialog host, with what the main
  // view adds for its own buttons (their bounce, a tutorial step once the dialog closes).
  // Every side button calls this with its dialog's name.
  void onOpen(const std::string& name);
  void onCancelMove();
  void onBackHome();

  bool IsMoveMode() const { return moveMode_; }
  bool IsRoleMode() const { return roleShown; }

 protected:
  void Awake() override;
  void Start() override;
  void Update(float dt) override;
  bool WantsUpdate() const override { return true; }
  void OnDestroy() override;
  void initParam() override { initData(); }

 private:
  // Trips made when the board last came to leave nothing to do; −1 while it has something.
  int tripsWhenStuck_ = -1;
  void startClock();
  void enterMoveMode(const std::vector<std::string>& frames);
  void leaveMoveMode();
  void slideBars(float x);
  void stepBalloon(float dt);
  void chooseBalloonTarget();
  void pointAtTravelOnceTicketsSuffice();
  void updateTravelHint();
  void showStepAtFirstBox();
  void playSound(const std::string& key);
  void listen(const char* name, std::function<void(const BaseEventVo*)> handler);
  // What the main view adds when it opens a dialog by name: its layer, whether it pops
  // open, and the view's part before it shows (false keeps it closed).
  struct Opener {
    bool top = false;
    bool anim = true;
    std::function<bool(GameView&, BaseDialog&)> prepare;
  };
  static const std::map<std::string, Opener>& openers();
  // Shows tutorial `step` with the screen hand pointing at `target` (nothing without one).
  Pingpong* bounceOf(Node* button) const;
  bool wheelBounces() const;

  std::vector<EventSubscription> listeners_;
  TaskHandle second1_;
  TaskHandle second2_;
  TaskHandle heart_;
  bool moveMode_ = false;
  bool woMade_ = false;
};
