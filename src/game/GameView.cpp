/*
 * Runs the main scene: it answers game events, keeps the resource display and timed boosts
 * current, opens dialogs, and switches between the board, move mode and role mode. Awake prepares
 * the nodes and Start does the layout and the listeners, but the timers, the board and per-frame
 * work wait for initData. Lasting state sits in the GameManager, where changes are marked by save
 * record, and the text methods only show it. Move mode and role mode share the bottom bar, so
 * leaving one checks the other before bringing it back. Many deferred callbacks hold a
 * ComponentRef and do nothing when the view is gone.
 */
#include "game/GameView.h"

#include <cmath>
#include <iterator>
#include <numbers>

#include "core/config/ChengjiuVo.h"
#include "core/config/ConfigManager.h"
#include "core/config/RoleskinVo.h"
#include "core/events/GameEvent.h"
#include "core/random/RandomSource.h"
#include "core/state/GameContext.h"
#include "core/state/GameManager.h"
#include "core/time/TimeTool.h"
#include "core/tools/DataTool.h"
#include "core/tools/GameTool.h"
#include "engine/app/App.h"
#include "engine/audio/AudioBackend.h"
#include "engine/scene/SceneTree.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/GuideStep.h"
#include "game/achievements/ChengjiuDialog.h"
#include "game/board/BoardIdle.h"
#include "game/board/Chongwuwo.h"
#include "game/board/ProductionSave.h"
#include "game/board/Wo.h"
#include "game/daily/OnlineDay.h"
#include "game/events/ShowInfoParamVo.h"
#include "game/events/ShowMoveEventVo.h"
#include "game/events/ShowPetInfoEventVo.h"
#include "game/settings/SetDialog.h"
#include "game/settings/StatusDialog.h"
#include "game/travel/TravelEventUI.h"
#include "game/wheel/TurntableDialog.h"
#include "services/host/MiniGameHost.h"
#include "ui/building/Bgui.h"
#include "ui/character/BoneAnim.h"
#include "ui/frame/BaseDialog.h"
#include "ui/frame/DialogHost.h"
#include "ui/frame/GuideHandView.h"
#include "ui/frame/SceneTool.h"
#include "ui/widgets/CoinParticle.h"
#include "ui/widgets/Effect.h"
#include "ui/widgets/Pingpong.h"

namespace {
constexpr float kBarsIn = 297;   // side bars at rest (anchored x, mirrored on the right)
constexpr float kBarsOut = 427;  // side bars slid away (move and role mode)
constexpr float kSlideSeconds = 0.2f;
// In anchored units per second: a frame of 0.02 s moves the balloon by 1 unit.
constexpr float kBalloonSpeed = 50;

// What the main view of one game keeps beyond its own life: whether it was initialised, and
// where its loaded objects come from.
struct MainViewPart {
  bool initGame = false;
  GameView::GameObjSource source = [](const std::string& name) -> std::unique_ptr<Node> {
    TemplateLibrary& templates = TemplateLibrary::Instance();
    // The plain folder wins over the role folder: "RoleAnim" is tried as prefab/RoleAnim first,
    // then as prefab/role/RoleAnim.
    for (const std::string& key : {"prefab/" + name, "prefab/role/" + name})
      if (templates.Has(key)) return templates.Build(key);
    // Null is an ordinary answer for an unknown name; initWo and showRole test for it before
    // adding a child.
    return nullptr;
  };
};

// Looked up through the current context on each call instead of being held in a static, so the
// flag and the source belong to the game in play.
MainViewPart& Part() { return GameContext::Current().part<MainViewPart>(); }
GameView::GameObjSource& ObjSource() { return Part().source; }

// The running app's audio (none in tests that build the view without one).
AudioBackend* Audio() {
  App* app = App::Current();
  return app ? app->Audio() : nullptr;
}

GameManager& Gm() { return GameManager::Instance(); }
int64_t Now() { return TimeTool::GetTimeStamp(); }
}  // namespace

// Returns a reference because initData sets the flag through it.
bool& GameView::initGame() { return Part().initGame; }
// Replaces the source for the whole game context, not for one view. It must hold a callable:
// calling an empty std::function throws.
void GameView::SetGameObjSource(GameObjSource source) { ObjSource() = std::move(source); }
std::unique_ptr<Node> GameView::MakeGameObj(const std::string& name) { return ObjSource()(name); }

void GameView::PlayEffect(const std::string& key) {
  // Silent without an app or audio backend, and while yinxiao is 0.
  if (AudioBackend* audio = Audio(); audio && Gm().yinxiao != 0) audio->PlaySound(key);
}

void GameView::playSound(const std::string& key) { PlayEffect(key); }

// ---- Creation and start

void GameView::Awake() {
  BaseScene::Awake();
  // Shared objects go to the shared tools; the app's dialog layers stay where they are.
  if (!SceneTool::Get().promptPar) SceneTool::Get().promptPar = topCanvas->Ref();
  // The tutorial hand is shared through DataTool, so code that has no view at hand can still place
  // or hide it. OnDestroy takes it back.
  DataTool::hands().shou = shou;
  DataTool::hands().shouImg = shouImg;
  // Both start hidden: enterMoveMode brings up the cancel button, and stepBalloon the balloon's
  // area.
  btn_cancel->SetActive(false);
  rect_flylibao->SetActive(false);
  // The coins fly to the gold icon of the resource display.
  auto* burst = goldParticleObj->GetComponent<CoinParticle>();
  // A target already set in the template is kept. Otherwise the icon is looked for beside the gold
  // text, under their common parent.
  if (burst && !burst->targetPos && txt_gold->GetNode()->Parent())
    burst->targetPos = txt_gold->GetNode()->Parent()->Find("icon");
  // The node itself stays hidden; the gold_fly handler passes it to CoinParticle::create for each
  // burst.
  goldParticleObj->SetActive(false);
}

// Neither the clock nor the board starts here, both wait for initData. Layout comes first, so the
// handlers registered after it meet nodes already at their resting places.
void GameView::Start() {
  resetView();
  initListener();
  SetDialog::StartAudio();
  if (GameManager::isDebug)
    StatusDialog::Attach(*topCanvas, [] { Gm().markChanged(SaveRecord::Base); });
}

void GameView::OnDestroy() {
  // Cleared only if the shared hand is still this view's own. A newer view may have put its hand
  // there in Awake, and an unconditional reset would take that one away.
  if (DataTool::hands().shou == shou) DataTool::hands().shou = nullptr;
  if (DataTool::hands().shouImg == shouImg) DataTool::hands().shouImg = nullptr;
  BaseScene::OnDestroy();
}

void GameView::resetView() {
  // Half the visible height in world units, so -h is the bottom edge of the screen.
  const float h = Tree() ? Tree()->GetCamera().OrthographicSize() : 6.67f;
  bg->SetLocalPosition({0, -h, 0});
  // The backdrop covers the whole screen, however tall it is.
  if (auto* picture = bg->GetComponent<SpriteRenderer>(); picture && Tree()) {
    const Camera& camera = Tree()->GetCamera();
    // The visible width follows from the screen's proportions: with h 6.67 on a 750 x 1334 screen
    // it is 13.34 * 750 / 1334 = 7.5, and the picture becomes 7.7 x 13.54 with the 0.2 margin.
    const float width = 2 * h * camera.ScreenWidth() / static_cast<float>(camera.ScreenHeight());
    picture->size = {width + 0.2f, 2 * h + 0.2f};
  }
  bgui->GetNode()->SetLocalPosition({0, -h, 0});
  // hideRole works out this same place again to bring the board back, so a change here belongs
  // there too.
  petCtn->SetLocalPosition({0, 1.9f - h, 0});
  if (GameTool::isLongSceen())
    topctn->SetAnchoredPosition({topctn->AnchoredPosition().x, -static_cast<float>(GameTool::top)});
  // The parked places of role mode: the figure at x 6, its panel at x 134. showRole slides both to
  // 0, and hideRole puts them back at these same numbers.
  roleCtn->SetWorldPosition({6, 0, 0});
  roleUI->SetAnchoredPosition({134, 0});
  cebianlan->SetActive(false);
  // On "Douyin" the side-bar entry shows when the host offers its side-bar scene.
  if (GameManager::platformType == GameTool::Douyin) {
    MiniGameHost::SceneCallbacks answer;
    // The host may answer after the view has gone, so the callback keeps a weak reference and
    // tests it instead of capturing `this`.
    ComponentRef self = Ref();
    answer.success = [self](bool isExist) {
      auto* view = static_cast<GameView*>(self.Get());
      if (view && isExist) view->cebianlan->SetActive(true);
    };
    MiniGameHost::Instance().checkScene("sidebar", std::move(answer));
  }
}

// The entries live in listeners_, a member of the view, which is why the handlers given to it can
// capture plain `this`.
void GameView::listen(const char* name, std::function<void(const BaseEventVo*)> handler) {
  listeners_.emplace_back(name, std::move(handler));
}

namespace {
// How long the side bars take to come back after a move (with a margin).
constexpr float kSideBarSettle = 0.4f;
}  // namespace

void GameView::initListener() {
  listen(GameEvent::yindao, [this](const BaseEventVo* vo) {
    // Only the notice that carries 2 leads on to step 3. The wait of 0.4 s leaves twice the 0.2 s
    // that the bars need for their slide.
    if (!vo || vo->valint != 2) return;
    // The side bars slide back in as the move ends: point once they stand.
    StartCoroutine(
        TimerDelay::DelayToInvoke([this] { showGuideStepAt(3, tran_chengjiu); }, kSideBarSettle));
  });
  listen(GameEvent::cancel_move, [this](const BaseEventVo*) {
    leaveMoveMode();
    // -1 tells the board that no nest is selected. The selection itself is left alone here, unlike
    // in onCancelMove, which also clears it.
    if (chongwuwo) chongwuwo->hideMove(chongwuwo->selectedWo ? chongwuwo->selectedWo->id : -1);
  });
  listen(GameEvent::show_petinfo, [this](const BaseEventVo* vo) {
    // The cast gives null for a missing event or one of another type; prepare then returns false
    // and the dialog does not open.
    auto* info = dynamic_cast<const ShowPetInfoEventVo*>(vo);
    DialogHost::Opening how;
    how.top = true;
    if (info)
      how.vo = info->wo ? std::make_shared<ShowInfoParamVo>(info->wo)
                        : std::make_shared<ShowInfoParamVo>(info->gamePetVo);
    // `info` points into the event being handled, so prepare has to run before Open returns. Keep
    // nothing from it in the close callback.
    how.prepare = [this, info](BaseDialog& dialog) {
      dialog.OnCloseComplete([this] {
        if (chongwuwo) chongwuwo->SetSelectWo(nullptr);
      });
      return info != nullptr;
    };
    // A dialog that did not open never runs its close callback, so the nest's selection has to be
    // dropped here.
    if (!DialogHost::Open("PetInfoDialog", how) && chongwuwo) chongwuwo->SetSelectWo(nullptr);
  });
  listen(GameEvent::change_pet, [this](const BaseEventVo*) { leaveMoveMode(); });
  listen(GameEvent::show_move, [this](const BaseEventVo* vo) {
    auto* move = dynamic_cast<const ShowMoveEventVo*>(vo);
    if (!move || !chongwuwo) return;
    std::vector<std::string> frames;
    // The pet comes either from a nest, which is selected and supplies its own frames, or from
    // elsewhere: then -1 stands for no nest, the frames travel in the event, and any old selection
    // is cleared.
    if (move->wo) {
      chongwuwo->SetSelectWo(move->wo);
      chongwuwo->showMove(move->wo->id, true);
      frames = move->wo->GetPetSprites();
    } else {
      chongwuwo->showMove(-1, false);
      frames = move->ary;
      chongwuwo->SetSelectWo(nullptr);
    }
    enterMoveMode(frames);
  });
  listen(GameEvent::chengjiu_complete, [this](const BaseEventVo*) {
    // No bounce while the achievements are already open, nor before the tutorial has passed step
    // 1. Opening the dialog stops the bounce.
    if (!BaseDialog::isViewNameShow(ChengjiuDialog::NAME) && Gm().ydIndex > 1)
      if (Pingpong* pp = bounceOf(tran_chengjiu)) pp->play();
  });
  // One handler serves all three events, since any of them may change the ticket count that the
  // tutorial waits for.
  for (const char* name : {GameEvent::update_base, GameEvent::update_buy, GameEvent::gold_reduce})
    listen(name, [this](const BaseEventVo*) {
      updateBase();
      pointAtTravelOnceTicketsSuffice();
    });
  listen(GameEvent::update_secondgold, [this](const BaseEventVo*) { updateSecondGold(); });
  listen(GameEvent::show_bottom, [this](const BaseEventVo*) { bottomCtn->SetActive(true); });
  listen(GameEvent::gold_fly, [this](const BaseEventVo* vo) {
    if (!vo) return;
    CoinParticle* burst = CoinParticle::create(goldParticleObj);
    ComponentRef self = Ref();
    // Shared by both ways out: run at once when there is no burst or Play refuses, otherwise when
    // the coins finish. Either way the gold shown is brought up to date.
    auto done = [self] {
      if (auto* view = static_cast<GameView*>(self.Get())) {
        view->playSound("audio/gold");
        view->updateBase();
      }
    };
    if (!burst || !burst->Play({vo->valVec3.x, vo->valVec3.y, 0})) {
      done();
      return;
    }
    burst->OnComplete(done);
  });
  listen(GameEvent::open_tili, [this](const BaseEventVo*) { onOpen("TiliDialog"); });
  listen(GameEvent::change_skin, [this](const BaseEventVo*) { bgui->updateData(); });
  listen(GameEvent::change_roleskin, [this](const BaseEventVo* vo) {
    if (!vo) return;
    // An id without a row in the configuration changes nothing.
    if (auto row = Gm().configManager->GetRoleskinVo(vo->valint)) changeRoleSkin(*row);
  });
  listen(GameEvent::back_home, [this](const BaseEventVo*) { hideRole(); });
  // "open_smallgame" and "open_naodong" are answered by the mini-game layer's own openers.
  listen(GameEvent::open_event, [this](const BaseEventVo*) { onOpen("TrEventDialog"); });
  listen(GameEvent::open_petlan, [](const BaseEventVo* vo) {
    DataTool::hideYindao();
    // The pen opened for one nest: the same dialog as the bottom button's, in its layer.
    const Opener& pen = openers().at("PetLanDialog");
    DialogHost::Opening how;
    how.top = pen.top;
    how.anim = pen.anim;
    const int wo = vo ? vo->valint : -1;
    // Takes the place of the table's own prepare step, which would set the index to -1 and lose
    // the nest. An event without data still gives -1.
    how.prepare = [wo](BaseDialog&) {
      Chongwuwo::Input().penWoIndex = wo;
      return true;
    };
    DialogHost::Open("PetLanDialog", how);
  });
  listen(GameEvent::jiesuo_wo, [this](const BaseEventVo*) {
    updateBase();
    // One more nest may pass the threshold for a side button. With false, the offline earnings
    // button stays as it is.
    updateSideButtons(false);
  });
}

// ---- Activation

void GameView::startClock() {
  // Repeating timers: a long frame gives one tick, and the count starts again from 0.
  second1_ = StartTimer(1, [this] { dingshiqi(false); });
  // Automatic collection runs while zidongTime is set; dingshiqi zeroes it at expiry, and that
  // stops the collecting here.
  second2_ = StartTimer(2, [this] {
    if (Gm().zidongTime != 0 && chongwuwo) chongwuwo->GetGold();
  });
  // Once a minute the time record is stamped and marked for saving.
  heart_ = StartTimer(60, [] {
    GameManager& gm = Gm();
    gm.stampHeart();
    gm.markChanged(SaveRecord::Time);
  });
}

void GameView::initData() {
  // Update does nothing until this flag is set, so the balloon and the production save start from
  // here.
  initGame() = true;
  startClock();
  GameManager& gm = Gm();
  // The background music, unless the player switched it off.
  if (AudioBackend* audio = Audio(); audio && gm.yinyue != 0) audio->PlayMusic("audio/bg", true);
  // True makes it write the resting labels as well, which the later ticks leave alone.
  dingshiqi(true);
  updateBase();
  initSkin();
  const auto rows = gm.configManager->getChengjiuVoAry();
  const size_t held = gm.gameChengjiuVoAry.size();
  // Adds one record for each configuration row beyond those held: with 10 rows and 7 records, rows
  // 7, 8 and 9 are added. A null row still takes its place, so list positions keep matching.
  for (size_t i = held; i < rows.size(); ++i) {
    auto record = std::make_shared<GameChengjiuVo>();
    // A clone, so the record does not share the object returned by the configuration.
    record->chengjiuVo = rows[i] ? rows[i]->clone() : nullptr;
    gm.gameChengjiuVoAry.push_back(record);
  }
  // New records are saved at once, so the save holds what the player sees.
  if (gm.gameChengjiuVoAry.size() > held) {
    gm.markChanged(SaveRecord::Chengjiu);
  }
  updateSecondGold();
  const int64_t today = TimeTool::GetTimeDate();
  // On the first start of a new day the nine counters return to 0. Storing today's date keeps a
  // second start on the same day from clearing them again.
  if (gm.petUpTime < today) {
    gm.petUpAry.assign(9, 0);
    gm.petUpTime = today;
    gm.markChanged(SaveRecord::Base);
  }
  StartCoroutine(TimerDelay::DelayToInvoke(
      [this] {
        // Must come before the test below: this call, with true, decides whether the offline
        // earnings button is active.
        updateSideButtons(true);
        // Offline earnings waiting at start are offered once, as the game opens; the side
        // button stays for later.
        if (tran_lixian->ActiveSelf()) onOpen("LixianDialog");
      },
      0.1f));
  initWo();
}

void GameView::initWo() {
  if (woMade_) return;
  // Set before the board is built, so a failed build is not tried again on a later call.
  woMade_ = true;
  std::unique_ptr<Node> board = ObjSource()("Chongwuwo");
  if (!board) return;
  Node* node = petCtn->AddChild(std::move(board));
  // petCtn owns the node; this is only a pointer to its component. It stays null when there is no
  // board, so other methods test it before use.
  chongwuwo = node->GetComponent<Chongwuwo>();
  if (!chongwuwo) return;
  chongwuwo->updateWo();
  // The board relinks nest pets missing from the pet list: the income shown counts them now.
  updateSecondGold();
  GameManager& gm = Gm();
  // Unset and any value other than "YES" both count as a first run.
  if (gm.initCar && *gm.initCar == "YES") {
    StartCoroutine(TimerDelay::DelayToInvoke([this] { showStepAtFirstBox(); }, 1.0f));
    return;
  }
  // First run: the starter gifts and nests once the car dialog has closed (at once, on the
  // next frame, when the game has no such dialog).
  ComponentRef self = Ref();
  auto starters = [self] {
    auto* view = static_cast<GameView*>(self.Get());
    if (!view) return;
    GameManager& state = Gm();
    // Tested again at the moment of running, so that the starter gifts are handed out once even if
    // this callback is reached after the mark was set.
    if (state.initCar && *state.initCar == "YES") return;
    state.initCar = "YES";
    state.markChanged(SaveRecord::Base);
    // The mark is set before the gifts are made. The side buttons are refreshed last, when the new
    // nests count.
    state.InitCar();
    if (view->chongwuwo) view->chongwuwo->zhijiesuo();
    view->updateSideButtons(false);
    view->StartCoroutine(TimerDelay::DelayToInvoke(
        [self] {
          if (auto* v = static_cast<GameView*>(self.Get())) v->showStepAtFirstBox();
        },
        6.0f));
  };
  const std::string path = std::string(SceneTool::kDialogFolder) + "#InitCarDialog";
  // Asking Has first sends a game without this dialog to the timer below instead of trying to
  // build it.
  BaseDialog* dialog = TemplateLibrary::Instance().Has(path) ? SceneTool::GetDialog(path) : nullptr;
  if (dialog) {
    // The callback is attached before the dialog is shown, so a quick close cannot slip past it.
    dialog->OnCloseComplete(starters);
    dialog->show();
  } else {
    StartCoroutine(TimerDelay::DelayToInvoke(starters, 0.1f));
  }
}

void GameView::showStepAtFirstBox() {
  if (!chongwuwo) return;
  const Vector3 p = chongwuwo->GetBoxPos();
  // A zero vector is read as no box to point at, and step 1 is not shown.
  if (p.x == 0 && p.y == 0 && p.z == 0) return;
  DataTool::showYindao(1, p.x, p.y, p.z);
}

void GameView::pointAtTravelOnceTicketsSuffice() {
  // However the tickets for the first trip came, the travel button is next; while the
  // achievements are open their close does it.
  const GameManager& gm = Gm();
  // Two tickets are not enough, three are. With ydIndex 3 and travelNum 3 the hand moves to step
  // 4, but not while the achievements are showing.
  if (gm.ydIndex == 3 && gm.travelNum > 2 && !BaseDialog::isViewNameShow(ChengjiuDialog::NAME))
    showGuideStepAt(4, bottomCtn->FindDescendant("btn_0"));
}

void GameView::updateTravelHint() {
  Pingpong* dot = bounceOf(bottomCtn->FindDescendant("btn_0"));
  if (!dot || !chongwuwo) return;
  // Once the tutorial has shown the way out, a board with nothing left to do marks the
  // travel button until a trip or a shift is made.
  const GameManager& gm = Gm();
  // Steps before 4 never count as stuck, so the hint does not compete with the early tutorial.
  const bool stuck = gm.ydIndex >= 4 && boardLeavesNothingToDo(gm, *chongwuwo);
  const auto* travel = eventUI->GetComponent<TravelEventUI>();
  const int trips = travel ? travel->tripsMade : 0;
  // -1 means not stuck. On getting stuck the current trip count is remembered: with 5 trips made
  // the dot plays while the count stays 5 and stops at 6. It can play again only after the board
  // has been free and the mark has gone back to -1.
  if (!stuck)
    tripsWhenStuck_ = -1;
  else if (tripsWhenStuck_ < 0)
    tripsWhenStuck_ = trips;
  if (stuck && trips == tripsWhenStuck_)
    dot->play();
  else
    dot->stop();
}

void GameView::initSkin() {
  GameManager& gm = Gm();
  // A result above 0 is taken as a change worth saving. The background is refreshed afterwards,
  // with the default skins already worn.
  if (Bgui::wearDefaultSkins(gm) > 0) {
    gm.markChanged(SaveRecord::Skin);
  }
  bgui->updatebg();
}

// ---- Clock

void GameView::Update(float dt) {
  // Frames before initData are ignored, so the balloon's waiting time does not run yet.
  if (!initGame()) return;
  stepBalloon(dt);
  ProductionSave::Update(dt);
}

void GameView::dingshiqi(bool init) {
  GameManager& gm = Gm();
  const int64_t now = Now();
  // Three cases: still running shows the time left, just expired restores the label and clears the
  // time, and idle writes the label only at start. With an end time of 100, now 97 shows 3 left,
  // and now 100 already counts as expired.
  if (gm.zidongTime != 0 && now < gm.zidongTime) {
    txt_zidong->SetText(TimeTool::showTimeStr(gm.zidongTime - now, true));
  } else if (gm.zidongTime != 0) {
    txt_zidong->SetText("自动收集");
    gm.zidongTime = 0;
    gm.markChanged(SaveRecord::Base);
  } else if (init) {
    txt_zidong->SetText("自动收集");
  }
  if (gm.foodTime != 0 && now < gm.foodTime) {
    txt_food->SetText(TimeTool::showTimeStr(gm.foodTime - now, true));
  } else if (gm.foodTime != 0) {
    txt_food->SetText("宠物粮食");
    // All three food values are cleared before updateSecondGold, so the income is worked out
    // without the boost.
    gm.foodTime = 0;
    gm.foodbs = 0;
    gm.foodIndex = 0;
    gm.markChanged(SaveRecord::Base);
    updateSecondGold();
  } else if (init) {
    txt_food->SetText("宠物粮食");
  }
  // Ticked before hasZaixian is asked, so the dot reflects this second.
  OnlineDay::Tick();
  if (Pingpong* pp = bounceOf(tran_zaixian)) {
    if (gm.hasZaixian())
      pp->play();
    else
      pp->stop();
  }

  enum class Cars { None, Travelling, Arrived } result = Cars::None;
  int64_t nearest = 0;
  for (auto& gift : gm.gameGiftVoAry) {
    if (!gift || gift->state != 1) continue;
    // A gift in state 1 is on its way and turns to 2 once its time is reached. Gifts in other
    // states are passed over by this loop.
    if (now >= gift->time) gift->state = 2;
    if (gift->state == 2) {
      result = Cars::Arrived;
      // The scan ends at the first arrival; other gifts that are due turn to 2 in later ticks.
      break;
    }
    // Keeps the earliest arrival for the countdown: times 500 and 420 give 420. The test for None
    // lets the first gift replace the starting 0, which no real time would undercut.
    if (result == Cars::None || gift->time < nearest) nearest = gift->time;
    result = Cars::Travelling;
  }
  // The car's dot stays while an arrived gift waits in it to be delivered, not only in the
  // tick it arrives.
  bool waiting = result == Cars::Arrived;
  // Arrived gifts are skipped by the loop above in later ticks, so they need this separate look
  // through the list.
  for (const auto& gift : gm.gameGiftVoAry) waiting = waiting || (gift && gift->state == 2);
  if (waiting)
    car_pp->play();
  else
    car_pp->stop();
  tran_car->SetActive(result == Cars::Travelling);
  if (result == Cars::Travelling) txt_cartime->SetText(TimeTool::showTimeStr(nearest - now, true));
  updateTravelHint();

  bool removed = false;
  // Walks backwards so that erasing does not skip entries. With A, B, C, erasing B returns C, and
  // the step back then lands on A.
  for (auto it = gm.gameGkVoAry.end(); it != gm.gameGkVoAry.begin();) {
    --it;
    // Entries in state 2 are kept however old they are, and null entries are left in place.
    if (*it && (*it)->state != 2 && (*it)->time < now) {
      it = gm.gameGkVoAry.erase(it);
      removed = true;
    }
  }
  if (removed) {
    gm.markChanged(SaveRecord::Gk);
  }
}

// ---- Display

void GameView::updateBase() {
  const GameManager& gm = Gm();
  txt_gold->SetText(GameTool::getBigStrCHN(gm.gold));
  txt_quan->SetText(std::to_string(gm.travelNum));
  txt_zuan->SetText(std::to_string(gm.zuan));
}

void GameView::updateSecondGold() {
  const GameManager& gm = Gm();
  const int64_t g1 = gm.getPetMinutesGold(true);
  const int64_t g0 = gm.getPetMinutesGold(false);
  // Nothing earned leaves the line empty instead of showing a zero rate.
  if (g0 <= 0) {
    txt_sp->SetText("");
    return;
  }
  std::string text = GameTool::getBigStrCHN(g1) + "/分";
  // Only the excess over the second figure goes in green: 150 against 100 shows 150, then 50 in
  // colour. The tag works only while richText stays on for this label.
  if (g1 - g0 > 0) text += "  <color=#238E23>" + GameTool::getBigStrCHN(g1 - g0) + "/分</color>";
  txt_sp->SetText(text);
}

// Accepts a null button and gives null when the button has no "pingpong" child or that child has
// no such component, so callers test just the result.
Pingpong* GameView::bounceOf(Node* button) const {
  Node* pp = button ? button->FindDescendant("pingpong") : nullptr;
  return pp ? pp->GetComponent<Pingpong>() : nullptr;
}

bool GameView::wheelBounces() const {
  const GameManager& gm = Gm();
  if (gm.turntableNum <= 0) return true;
  // Otherwise one of the four luck prizes must be reached and still have 0 in its slot. A slot
  // beyond the end of the list does not count, and the size test keeps the index in range.
  for (int i = 0; i < 4; ++i)
    if (gm.turntableLuck >= TurntableDialog::luckAry[i] &&
        i < static_cast<int>(gm.turnTableLuckJL.size()) && gm.turnTableLuckJL[i] == 0)
      return true;
  return false;
}

// `touchLixian` is true only at start, when the offline earnings button is decided. With false
// that button keeps its state and the resource texts are refreshed instead.
void GameView::updateSideButtons(bool touchLixian) {
  GameManager& gm = Gm();
  if (!touchLixian) updateBase();
  const int n = gm.GetWoNum();
  // Two thresholds by number of nests: 3 opens the first group of buttons, 4 opens food and the
  // wheel and unlocks the shop.
  const bool more2 = n > 2;
  for (Node* button : {tran_zaixian, zidong, tran_day7})
    if (button) button->SetActive(more2);
  if (touchLixian) tran_lixian->SetActive(more2 && gm.lixianGold > 0);
  if (more2) {
    if (Pingpong* pp = bounceOf(tran_day7)) {
      // Bounces while today's reward is untaken and linquDay is at most 6. The close callback of
      // "EverydayDialog" tests the exact opposite to stop it, so change both together.
      if (gm.linquTime < TimeTool::GetTimeDate() && gm.linquDay <= 6)
        pp->play();
      else
        pp->stop();
    }
  }
  const bool more3 = n >= 4;
  // The shop opens at four nests: until then its button wears a lock.
  Node* shop = bottomCtn->FindDescendant("btn_5");
  if (Node* lock = shop ? shop->FindDescendant("img_lock") : nullptr) lock->SetActive(!more3);
  tran_food->SetActive(more3);
  tran_zhuanpan->SetActive(more3);
  if (more3) {
    if (Pingpong* pp = bounceOf(tran_zhuanpan)) {
      if (wheelBounces())
        pp->play();
      else
        pp->stop();
    }
  }
}

// ---- Move mode

void GameView::slideBars(float x) {
  // One value serves both sides: 297 puts the left bar at -297 and the right one at 297.
  Tweens::AnchorPosX(leftctn, -x, kSlideSeconds);
  Tweens::AnchorPosX(rightctn, x, kSlideSeconds);
}

void GameView::enterMoveMode(const std::vector<std::string>& frames) {
  moveMode_ = true;
  piao_pet->setSprites(frames);
  piao_pet->play(true, false);
  Node* pet = piao_pet->GetNode();
  // An earlier bobbing tween would go on pulling the pet towards its old height, so it ends before
  // the pet is placed anew.
  Tweens::Kill(pet);
  const Vector3 at = chongwuwo ? chongwuwo->GetPetPos() : Vector3();
  pet->SetWorldPosition(at);
  // Bobs 0.2 units up and back without end; only a Kill, as in leaveMoveMode, stops it.
  Tweens::MoveY(pet, at.y + 0.2f, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
  btn_cancel->SetActive(true);
  bottomCtn->SetActive(false);
  slideBars(kBarsOut);
}

void GameView::leaveMoveMode() {
  // Cleared whether or not move mode was on, so this can also be called outside it. While the role
  // is shown, the bottom bar and the side bars stay away, and hideRole brings them back.
  moveMode_ = false;
  btn_cancel->SetActive(false);
  if (!roleShown) bottomCtn->SetActive(true);
  Tweens::Kill(piao_pet->GetNode());
  piao_pet->stop();
  if (!roleShown) slideBars(kBarsIn);
}

void GameView::onCancelMove() {
  leaveMoveMode();
  if (chongwuwo) {
    // Needs the selected nest's id, so it comes before the selection is cleared on the next line.
    chongwuwo->hideMove(chongwuwo->selectedWo ? chongwuwo->selectedWo->id : -1);
    chongwuwo->SetSelectWo(nullptr);
  }
  DataTool::hideYindao();
  GameManager& gm = Gm();
  // Every nest is full and three pets of a kind wait in the pen: the merge button.
  if (!gm.HasWoSpace() && gm.HasSanLanPet() && gm.ydIndex != 9)
    showGuideStepAt(9, bottomCtn->FindDescendant("btn_1"));
}

// ---- Flying gift balloon

void GameView::chooseBalloonTarget() {
  const double a = Random::Get().Uniform(0, 2 * std::numbers::pi);
  const float s = Tree() ? Tree()->GetCamera().CanvasSize().y : 1334.f;
  // The target lies one canvas height from the centre at a random angle, with each axis sent to
  // the opposite side of the balloon. From (300, 200) with height 1334 and an angle of 60 degrees,
  // it is about (-667, -1155).
  flyEnd.x = std::fabs(static_cast<float>(std::cos(a)) * s);
  if (flyStart.x > 0) flyEnd.x = -flyEnd.x;
  // On a 750 x 1334 canvas a target always falls outside the frame: inside would need |cos| below
  // 0.281 and |sin| below 0.5 at once. The balloon therefore meets an edge before its target.
  flyEnd.y = std::fabs(static_cast<float>(std::sin(a)) * s);
  if (flyStart.y > 0) flyEnd.y = -flyEnd.y;
  flyEnd.z = 0;
}

void GameView::stepBalloon(float dt) {
  Node* balloon = effect_flylibao->GetNode();
  // isFlylibao is 0 while waiting, 1 in flight and 2 while the gift dialog has it. Only the first
  // two do anything here.
  if (isFlylibao == 0) {
    if (Gm().GetWoNum() <= 3) return;
    // Waiting time adds up only with at least four nests. It restarts from 0 at each take-off.
    threeCount += dt;
    if (threeCount < threeTime) return;
    threeCount = 0;
    isFlylibao = 1;
    flyStart = {300, 200, 0};
    balloon->SetAnchoredPosition(flyStart.XY());
    rect_flylibao->SetActive(true);
    effect_flylibao->play(true, false);
    chooseBalloonTarget();
    return;
  }
  if (isFlylibao != 1) return;
  const Vector2 to = flyEnd.XY() - flyStart.XY();
  const float step = kBalloonSpeed * dt;
  const float distance = to.Magnitude();
  // The last step lands exactly on the target instead of passing it. This also covers a distance
  // of 0, which would otherwise be a divisor.
  const Vector2 next = distance <= step ? flyEnd.XY() : flyStart.XY() + to * (step / distance);
  balloon->SetAnchoredPosition(next);
  // Despite its name, flyStart is the current position: it moves along each frame, and the next
  // target is chosen from it.
  flyStart = Vector3(balloon->AnchoredPosition());
  // The balloon turns at the edges of the screen canvas (the design frame, whatever the
  // screen's pixel count), so it stays in sight.
  const Vector2 canvas = Tree() ? Tree()->GetCamera().CanvasSize() : Vector2(750, 1334);
  // The origin is the middle of the canvas, so 750 x 1334 has edges at 375 and 667 either way. The
  // new target points back across the centre on both axes.
  if (flyStart.x >= canvas.x / 2 || flyStart.x <= -canvas.x / 2 || flyStart.y >= canvas.y / 2 ||
      flyStart.y <= -canvas.y / 2)
    chooseBalloonTarget();
}

// ---- Buttons

void GameView::onClickBottomBtn(int button) {
  // Indexed by button number. The null at 0 keeps the numbers aligned and is never opened, since
  // button 0 leads to role mode; numbers outside 0 to 5 do nothing.
  static constexpr const char* kBottomDialogs[] = {nullptr,     "SanheyiDialog", "PetLanDialog",
                                                   "CarDialog", "SkinDialog",    "ShopDialog"};
  if (button == 0) {
    showRole();
    DataTool::hideYindao();
  } else if (button > 0 && button < static_cast<int>(std::size(kBottomDialogs))) {
    onOpen(kBottomDialogs[button]);
  }
}

void GameView::onClickRoleUI(int slot) {
  DialogHost::Opening how;
  how.anim = false;
  how.pos = {-75, 0};
  // Slots count from 0 but the dialog's parameter from 1: slot 0 passes 1.
  how.vo = std::make_shared<ParamVo>(slot + 1);
  DialogHost::Open("RoleUIDialog", how);
}

void GameView::onOpen(const std::string& name) {
  DialogHost::Opening how;
  const auto& table = openers();
  // A name without an entry opens with the default settings and no prepare step.
  if (auto it = table.find(name); it != table.end()) {
    how.top = it->second.top;
    how.anim = it->second.anim;
    if (it->second.prepare) {
      ComponentRef self = Ref();
      // Adapts the table's function, which expects a view, to the host's, which passes only the
      // dialog. If the view is gone the answer is false and the dialog stays shut.
      how.prepare = [self, prepare = it->second.prepare](BaseDialog& dialog) {
        auto* view = static_cast<GameView*>(self.Get());
        return view && prepare(*view, dialog);
      };
    }
  }
  DialogHost::Open(name, how);
}

// The main view's part of its buttons' dialogs; a dialog without an entry simply opens.
const std::map<std::string, GameView::Opener>& GameView::openers() {
  // A close callback reaches the view through a weak reference: it may be gone by then.
  auto viewOf = [](const ComponentRef& self) { return static_cast<GameView*>(self.Get()); };
  // Built once and shared by every view, so an entry must take its view as a parameter and never
  // capture one.
  static const std::map<std::string, Opener> table = {
      {"PetLanDialog",
       {true, false,
        [](GameView&, BaseDialog&) {
          // -1 means opened in general and not for a nest, overwriting an index left by an earlier
          // open_petlan.
          Chongwuwo::Input().penWoIndex = -1;
          return true;
        }}},
      {"TurntableDialog",
       {false, true,
        [viewOf](GameView& view, BaseDialog& dialog) {
          dialog.OnCloseComplete([viewOf, self = view.Ref()] {
            GameView* v = viewOf(self);
            if (Pingpong* pp = v ? v->bounceOf(v->tran_zhuanpan) : nullptr) {
              // Stopped first and then restarted only if there is still a reason, as a spin or a
              // claimed prize may have removed it.
              pp->stop();
              if (v->wheelBounces()) pp->play();
            }
          });
          return true;
        }}},
      {"EverydayDialog",
       {false, true,
        [viewOf](GameView& view, BaseDialog& dialog) {
          dialog.OnCloseComplete([viewOf, self = view.Ref()] {
            GameView* v = viewOf(self);
            const GameManager& gm = Gm();
            if (v && (gm.linquTime >= TimeTool::GetTimeDate() || gm.linquDay > 6))
              if (Pingpong* pp = v->bounceOf(v->tran_day7)) pp->stop();
          });
          return true;
        }}},
      {"LixianDialog",
       {false, true,
        [viewOf](GameView& view, BaseDialog& dialog) {
          auto param = std::make_shared<ParamVo>();
          // Given to the dialog as an action, so the button disappears when the dialog runs it and
          // not merely on opening.
          param->action1 = [viewOf, self = view.Ref()] {
            if (GameView* v = viewOf(self)) v->tran_lixian->SetActive(false);
          };
          dialog.setParam(param);
          return true;
        }}},
      {"ChengjiuDialog",
       {false, true,
        [viewOf](GameView& view, BaseDialog& dialog) {
          if (Pingpong* pp = view.bounceOf(view.tran_chengjiu)) pp->stop();
          dialog.OnCloseComplete([viewOf, self = view.Ref()] {
            GameView* v = viewOf(self);
            const GameManager& gm = Gm();
            // Only a player still at step 3 is guided on: with at least three tickets to the
            // travel button, otherwise back to the achievements.
            if (!v || gm.ydIndex != 3) return;
            // Closed before its tickets were claimed: the hand goes back to the button.
            if (gm.travelNum > 2)
              showGuideStepAt(4, v->bottomCtn->FindDescendant("btn_0"));
            else
              repointGuideStepAt(3, v->tran_chengjiu);
          });
          return true;
        }}},
      {"FlylibaoDialog",
       {false, true,
        [viewOf](GameView& view, BaseDialog& dialog) {
          // Only the balloon in flight opens it, once.
          if (view.isFlylibao != 1) return false;
          // Freezes the flight, because stepBalloon moves only in state 1, and makes a second tap
          // fail the test above.
          view.isFlylibao = 2;
          dialog.OnCloseComplete([viewOf, self = view.Ref()] {
            GameView* v = viewOf(self);
            if (!v) return;
            v->isFlylibao = 0;
            // The next wait starts counting from 0, as threeCount was reset at take-off.
            v->threeTime = kNextBalloonWait;
            v->effect_flylibao->stop();
            v->rect_flylibao->SetActive(false);
          });
          return true;
        }}},
  };
  return table;
}

// ---- Role mode

void GameView::showRole() {
  if (roleShown) return;
  // Set before anything moves, because the slide's callbacks read it to learn whether role mode is
  // still wanted.
  roleShown = true;
  bgui->updateData();
  // The board is moved far aside, not deactivated, so it stays active while the role is on screen.
  petCtn->SetLocalPosition({10000, petCtn->LocalPosition().y, 0});
  // Built on the first visit and kept. If the build fails the pointer stays null, the skin and
  // animation steps are skipped, and the next visit tries again.
  if (!roleAnim) {
    if (std::unique_ptr<Node> role = ObjSource()("RoleAnim")) {
      Node* node = roleCtn->AddChild(std::move(role));
      node->SetLocalPosition({0, -2.35f, 0});
      roleAnim = node->GetComponent<BoneAnim>();
    }
  }
  roleCtn->SetActive(true);
  roleUI->SetActive(true);  // out of play (and of hit tests) in board mode
  ComponentRef self = Ref();
  // Two slides in a row: the figure comes in, then its panel, and only then does the travel panel
  // start. hideRole may come in between, so both callbacks check the view and roleShown again.
  Tweens::MoveX(roleCtn, 0, kSlideSeconds).OwnedBy(this).OnComplete([self] {
    auto* view = static_cast<GameView*>(self.Get());
    if (!view || !view->roleShown) return;
    view->roleCtn->SetWorldPosition({0, 0, 0});
    if (Node* ui = view->roleUI->Find("ui"))
      if (auto* group = ui->GetComponent<CanvasGroup>()) group->alpha = 1;
    Tweens::AnchorPosX(view->roleUI, 0, kSlideSeconds).OwnedBy(view).OnComplete([self] {
      auto* v = static_cast<GameView*>(self.Get());
      if (!v || !v->roleShown) return;
      v->eventUI->SetActive(true);
      if (auto* travel = v->eventUI->GetComponent<TravelEventUI>()) travel->initParam();
      auto* travel = v->eventUI->GetComponent<TravelEventUI>();
      if (!travel) return;
      // A player who left the panel with the step undone is pointed at it again.
      const int step = Gm().ydIndex;
      // The step is read once above: moving from 4 to 5 here must not also trigger the next test
      // in the same pass.
      if (step == 4) showGuideStepAt(5, travel->btn_quan);
      if (step == 5 && !travel->yunxing) repointGuideStepAt(5, travel->btn_quan);
      if (step == 6) repointGuideStepAt(6, v->eventUI->FindDescendant("btn_event"));
    });
  });
  bottomCtn->SetActive(false);
  slideBars(kBarsOut);
  // Forgets the upper body of the last visit, so the loop below starts from what is worn now.
  curbody1.clear();
  GameManager& gm = Gm();
  // Order matters: the upper body, type 2, is set before the lower body, type 3, whose choice
  // depends on it. Each type falls back to its default row, and without one that part is left
  // alone.
  for (int type = 1; type <= 4; ++type) {
    std::shared_ptr<RoleskinVo> row;
    if (auto worn = gm.GetGameRoleChuanskinVo(type)) row = worn->roleskinVo;
    if (!row) row = gm.configManager->GetDefaultRoleskinVo(type);
    if (row) changeRoleSkin(*row);
  }
  if (roleAnim) roleAnim->Play("animation", 0, true);
}

void GameView::hideRole() {
  if (!roleShown) return;
  roleShown = false;
  bgui->updatebg();
  const float h = Tree() ? Tree()->GetCamera().OrthographicSize() : 6.67f;
  petCtn->SetLocalPosition({0, 1.9f - h, 0});
  // Killed before parking, otherwise a slide still running would carry the figure back to the
  // centre. The panel below gets the same treatment.
  Tweens::Kill(roleCtn);
  roleCtn->SetActive(false);
  roleCtn->SetWorldPosition({6, 0, 0});
  if (!moveMode_) bottomCtn->SetActive(true);
  Tweens::Kill(roleUI);
  if (Node* ui = roleUI->Find("ui"))
    if (auto* group = ui->GetComponent<CanvasGroup>()) group->alpha = 0;
  roleUI->SetAnchoredPosition({134, 0});
  roleUI->SetActive(false);
  // Active means the entry slide got far enough to start the panel. It has to be tested before the
  // node is deactivated below.
  if (auto* travel = eventUI->GetComponent<TravelEventUI>(); travel && eventUI->ActiveSelf())
    travel->disableParam();
  eventUI->SetActive(false);
  slideBars(kBarsIn);
  if (roleAnim) roleAnim->Stop(0);
  // The travel panel's steps point at its buttons, gone now: the hand goes with them (they
  // point again when the panel comes back).
  if (Gm().ydIndex == 5 || Gm().ydIndex == 6) DataTool::hideYindao();
}

void GameView::onBackHome() {
  // The travel panel's way home also moves the tutorial on.
  if (auto* travel = eventUI->GetComponent<TravelEventUI>(); travel && roleShown)
    travel->onBackHome();
  else
    hideRole();
}

namespace {
// Text before the first underscore: "1003_2" gives "1003". A name without one is returned whole,
// since substr accepts npos as its length.
std::string Prefix(const std::string& img) { return img.substr(0, img.find('_')); }
// True for uppers with prefix 1003 or 1004, which go with the base lower body whatever lower is
// worn.
bool KeepsLowerBody(const std::string& img) {
  const std::string p = Prefix(img);
  return p == "1003" || p == "1004";
}
}  // namespace

void GameView::changeRoleSkin(const RoleskinVo& r) {
  if (!roleAnim) return;
  GameManager& gm = Gm();
  switch (r.type) {
    case 1:
      // The second argument stays the same for every skin of a part; only the third, the picture
      // to show, follows the row.
      roleAnim->SetSlotAttachment("role", "head/1001_1", "head/" + r.img);
      break;
    case 2: {
      roleAnim->SetSlotAttachment("role", "body_1/1006_4", "body_1/" + r.img);
      // Remembered for type 3, which needs the upper's name even when no worn record exists, as
      // with a default skin.
      curbody1 = r.img;
      if (KeepsLowerBody(r.img)) {
        roleAnim->SetSlotAttachment("role", "body_2/1001_1", "body_2/1001_1");
      } else if (auto lower = gm.GetGameRoleChuanskinVo(3); lower && lower->roleskinVo) {
        // Puts the worn lower body back, in case the previous upper had replaced it with the base
        // one.
        roleAnim->SetSlotAttachment("role", "body_2/1001_1", "body_2/" + lower->roleskinVo->img);
      }
      break;
    }
    case 3: {
      std::string upper = curbody1;
      // The worn record wins over the remembered name, which serves when nothing is recorded as
      // worn.
      if (auto worn = gm.GetGameRoleChuanskinVo(2); worn && worn->roleskinVo)
        upper = worn->roleskinVo->img;
      // The same rule as in the upper body case, so either order of changing the two parts ends
      // with the same look.
      if (!upper.empty() && KeepsLowerBody(upper))
        roleAnim->SetSlotAttachment("role", "body_2/1001_1", "body_2/1001_1");
      else
        roleAnim->SetSlotAttachment("role", "body_2/1001_1", "body_2/" + r.img);
      break;
    }
    // Any type other than 1, 2 or 3 is treated as footwear; showRole passes 4 for it.
    default:
      roleAnim->SetSlotAttachment("role", "foot/1001_1", "foot/" + r.img);
      break;
  }
}
