/*
 * Runs trips paid with tickets and work paid with stamina, both ending in a chest. A click checks
 * the price, sets yunxing so that no second trip can start, spends, records the owed chest in
 * oneMap and writes the log, which may also add an encounter. A trip's chest opens at once through
 * onOpenBox, while a work chest waits for its button. ChestOpened draws the reward, clears the
 * record and frees the buttons. Because the record outlives the visit, initParam can bring back a
 * chest that was not opened.
 */
#include "game/travel/TravelEventUI.h"

#include <memory>

#include "core/config/Travel_eventVo.h"
#include "core/events/EventBus.h"
#include "core/events/GameEvent.h"
#include "core/random/RandomSource.h"
#include "core/state/GameGkVo.h"
#include "core/state/GameManager.h"
#include "core/tools/AnalyticsSink.h"
#include "core/tools/DataTool.h"
#include "engine/app/App.h"
#include "engine/audio/AudioBackend.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/GuideStep.h"
#include "game/board/Chongwuwo.h"
#include "game/board/Wo.h"
#include "services/web/DadianType.h"
#include "ui/dialogs/TurntableItemDialog.h"
#include "ui/frame/SceneTool.h"
#include "ui/widgets/EffectTool.h"
#include "ui/widgets/Pingpong.h"

namespace {
constexpr const char* kYes = "YES";
constexpr const char* kIndent = "\u3000\u3000";
constexpr const char* kClosedChest = "img/qt/xiang_1";
constexpr const char* kOpenChest = "img/qt/xiang_2";
constexpr float kChestSeconds = 0.2f;
constexpr float kChestFadeSeconds = 1.0f;
const Vector2 kChestOpenPos{0, 500};

GameManager& Gm() { return GameManager::Instance(); }

bool HasFlag(const char* key) { return Gm().oneMap.count(key) != 0; }

void Analytics(const char* type) {
  if (!GameManager::dadianurl.empty()) AnalyticsSink::Get().send(type);
}

std::string Hyphens() { return std::string(TravelEventUI::kHyphens, '-'); }

// One framed encounter line of the log.
std::string EncounterLine(const std::string& text) {
  return "\n" + std::string(kIndent) + text + "\n" + Hyphens();
}
}  // namespace

void TravelEventUI::Awake() {
  // The resting place is read before a tween moves the chest; both ways of showing it start from
  // here.
  xiang_pos = img_xiang->GetNode()->AnchoredPosition();
  img_xiang->GetNode()->SetActive(false);
  btn_xiang->SetActive(false);
}

std::string TravelEventUI::PendingChest() {
  const auto& map = Gm().oneMap;
  auto found = map.find(kPendingChestKey);
  return found == map.end() ? std::string() : found->second;
}

void TravelEventUI::SetPendingChest(const char* kind) {
  GameManager& gm = Gm();
  if (kind)
    gm.oneMap[kPendingChestKey] = kind;
  else
    gm.oneMap.erase(kPendingChestKey);
  gm.markChanged(SaveRecord::One);
}

void TravelEventUI::StartHintWhenPending() {
  if (!Gm().GetGameGkVoAry().empty()) img_ts->play();
}

// The hint plays when the player is idle, short of tickets and has the stamina to work; any other
// state stops it, so callers run this again after changing those values.
void TravelEventUI::ShowWorkHint() {
  const GameManager& gm = Gm();
  if (!yunxing && gm.travelNum < kTicketCost && gm.tlNum >= kStaminaCost)
    tl_pp->play();
  else
    tl_pp->stop();
}

void TravelEventUI::initParam() {
  StartHintWhenPending();
  // Entry 1 is the event chance SkinDialog shows for the suits; showText adds it to the base of
  // 20.
  suitGL = Gm().getSuitBuffAry()[1];
  ShowLog();
  // A chest owed from an earlier visit (or an earlier run) waits, closed, for its control.
  if (!opening_ && !PendingChest().empty()) {
    // Being busy again keeps both buttons from starting a trip that would overwrite the owed
    // chest.
    yunxing = true;
    Walk(true);
    ShowWaitingChest();
  } else if (!opening_) {
    yunxing = false;
  }
  ShowWorkHint();
}

void TravelEventUI::disableParam() {
  img_ts->stop();
  tl_pp->stop();
  if (opening_) {
    // Left during the chest's animation: the chest stays owed and waits for the next visit.
    opening_ = false;
    Tweens::Kill(img_xiang->GetNode());
    HideChest();
  }
  Walk(false);
}

void TravelEventUI::onClickQuan() {
  if (yunxing) {
    SceneTool::prompt("不要走的太匆忙");
    return;
  }
  GameManager& gm = Gm();
  if (gm.travelNum < kTicketCost) {
    SceneTool::prompt(GameManager::kShortTravel);
    return;
  }
  DataTool::hideYindao();
  // The flag is tested before it is set below, so the event goes out on the first trip and not
  // again.
  if (!HasFlag("dadian_travel")) Analytics(DadianType::travel_1);
  yunxing = true;
  ++tripsMade;
  SceneTool::prompt(btn_quan->WorldPosition().XY(), "ui/quan", "-3");
  gm.spendTravel(kTicketCost);
  gm.oneMap["dadian_travel"] = kYes;
  SetPendingChest(kTripChest);  // saved with the spend
  gm.markChanged(SaveRecord::Base);
  EventBus::Instance().post(GameEvent::update_base);
  showText(1);
  gm.markChanged(SaveRecord::Base);
  ShowWorkHint();
  Walk(true);
  // onOpenBox returns at once without a pending chest, so it has to come after SetPendingChest.
  onOpenBox();
}

void TravelEventUI::onClickTl() {
  if (yunxing) {
    SceneTool::prompt("不要走的太匆忙");
    return;
  }
  GameManager& gm = Gm();
  if (gm.tlNum < kStaminaCost) {
    SceneTool::prompt(GameManager::kShortTili);
    EventBus::Instance().post(GameEvent::open_tili);
    return;
  }
  if (!HasFlag("tl_dagong")) Analytics(DadianType::dagong_1);
  yunxing = true;
  ++tripsMade;
  SceneTool::prompt(btn_tl->WorldPosition().XY(), "ui/icon_tl", "-6");
  gm.spendTili(kStaminaCost);
  gm.oneMap["tl_dagong"] = kYes;
  SetPendingChest(kWorkChest);  // saved with the spend
  EventBus::Instance().post(GameEvent::update_base);
  showText(2);
  ShowWorkHint();
  Walk(true);
  ShowWaitingChest();
}

void TravelEventUI::showText(int type) {
  GameManager& gm = Gm();
  if (type == 1) {
    for (const auto& vo : gm.configManager->GetTreventVo2Ary())
      if (vo) travelStr += "\n" + std::string(kIndent) + vo->desc;
    // The text is appended to the earlier log, so this strips the line breaks at the very front,
    // which are there when the log was empty.
    travelStr.erase(0, travelStr.find_first_not_of('\n'));
    travelStr += "\n" + Hyphens();
  } else {
    travelStr = "\n" + std::string(kIndent) + "她在打工中捡到一个宝箱，打开宝箱一看！";
  }

  if (gm.hasGuanKa()) {
    bool added = false;
    const std::string game = "在途中偶遇一位云游道人，想让她玩个游戏。";
    const std::string puzzle = "在途中偶遇一位云游道人，出了一道题考考她，看她是否有缘？";
    if (!HasFlag("event_one")) {
      travelStr += EncounterLine(game);
      gm.addGameTypeVo(GameGkVo::kTap, GameGkVo::kOffered);
      gm.oneMap["event_one"] = kYes;
      added = true;
    } else if (!HasFlag("event_two")) {
      if (auto level = gm.GetRandomGkVo(1001)) {
        travelStr += EncounterLine(puzzle);
        gm.addGameGKVo(level, GameGkVo::kOffered);
        added = true;
      }
      // Set even if no level was found, so the next trip goes on to the random branch.
      gm.oneMap["event_two"] = kYes;
    } else if (Random::Get().Range(0, 100) < suitGL + 20) {
      // With suitGL 5 the draw above must be under 25. This second draw then picks a puzzle below
      // 70 and a mini-game otherwise; a puzzle draw that finds no level adds nothing.
      if (Random::Get().Range(0, 100) < 70) {
        if (auto level = gm.GetRandomGkVo(-1)) {
          travelStr += EncounterLine(puzzle);
          gm.addGameGKVo(level, GameGkVo::kOffered);
          added = true;
        }
      } else {
        travelStr += EncounterLine(game);
        gm.addGameTypeVo(
            static_cast<int>(Random::Get().Range(GameGkVo::kTap, GameGkVo::kFishing + 1)),
            GameGkVo::kOffered);
        added = true;
      }
    }
    if (added) {
      gm.markChanged({SaveRecord::Gk, SaveRecord::One, SaveRecord::Base});
      img_ts->play();
    }
  }
  ShowLog();
}

void TravelEventUI::ShowLog() {
  txt_travel->SetText(travelStr);
  if (auto* fitter = txt_travel->GetNode()->GetComponent<ContentSizeFitter>()) fitter->Refresh();
  scrollView_travel->ScrollToBottom();
}

std::vector<ChildParamVo> TravelEventUI::ChestReward() {
  GameManager& gm = Gm();
  RandomSource& random = Random::Get();
  std::vector<ChildParamVo> list;
  auto append = [&list](std::vector<ChildParamVo> more) {
    list.insert(list.end(), more.begin(), more.end());
  };
  // A draw of 10 takes this branch if GetWoNum is at least 4, else it falls to diamonds. There a
  // second draw under 30 chooses the higher range. The box further down is drawn separately, so it
  // can join either list. The kind of chest plays no part.
  if (random.Range(0, 100) < 20 && gm.GetWoNum() >= 4) {
    list.push_back(DataTool::getRandomFood());
    append(DataTool::getBuildSkinAry(6, 12, 1));
  } else {
    const int64_t zuan = random.Range(0, 100) < 30 ? random.Range(6, 12) : random.Range(2, 6);
    list.push_back(ChildParamVo::Reward("zuan", 0, zuan));
    append(DataTool::getBuildSkinAry(4, 6, 2));
  }
  if (random.Range(0, 100) < 30)
    list.push_back(ChildParamVo::Reward("petbox", gm.GetRandomGiftType(), 1));
  return list;
}

// Undoes what an opening leaves behind: the open sprite, the alpha faded to 0, the changed scale
// and the moved position.
void TravelEventUI::ShowWaitingChest() {
  Node* chest = img_xiang->GetNode();
  Tweens::Kill(chest);
  chest->SetActive(true);
  img_xiang->SetSprite(kClosedChest);
  img_xiang->SetAlpha(1);
  chest->SetLocalScale({1, 1, 1});
  chest->SetAnchoredPosition(xiang_pos);
  btn_xiang->SetActive(true);
  EffectTool::ppScale(chest, 0.05f, 0.5f, true);
}

void TravelEventUI::HideChest() {
  btn_xiang->SetActive(false);
  Tweens::Kill(img_xiang->GetNode());
  img_xiang->GetNode()->SetActive(false);
}

void TravelEventUI::onOpenBox() {
  // A second tap during the animation, or a tap with nothing owed, does nothing; one chest thus
  // gives one reward.
  if (opening_ || PendingChest().empty()) return;
  opening_ = true;
  btn_xiang->SetActive(false);
  Node* chest = img_xiang->GetNode();
  Tweens::Kill(chest);
  chest->SetActive(true);
  img_xiang->SetAlpha(1);
  img_xiang->SetSprite(kClosedChest);
  chest->SetLocalScale({0, 0, 1});
  chest->SetAnchoredPosition(xiang_pos);
  Tweens::Scale(chest, 1, kChestSeconds).OwnedBy(this);
  if (App* app = App::Current(); app && app->Audio() && Gm().yinxiao != 0)
    app->Audio()->PlaySound("audio/xiang");
  // Growing and moving take the same 0.2 seconds. The end of the move starts the pulse, and its
  // callback swaps in the open chest and calls ChestOpened while the one-second fade is still
  // running.
  Tweens::AnchorPos(chest, kChestOpenPos, kChestSeconds).OwnedBy(this).OnComplete([this, chest] {
    EffectTool::ppScale(
        chest, 0.1f, 0.1f, false,
        [this, chest] {
          img_xiang->SetSprite(kOpenChest);
          Tweens::Fade(chest, 0, kChestFadeSeconds).OwnedBy(this);
          ChestOpened();
        },
        this);
  });
}

void TravelEventUI::ChestOpened() {
  // disableParam clears opening_, so a callback that still arrives after leaving pays nothing and
  // the chest stays owed.
  if (!opening_) return;
  opening_ = false;
  yunxing = false;
  btn_xiang->SetActive(false);
  Walk(false);
  ShowWorkHint();
  // From here the reward popup owes the list: it pays on any close, and at exit. The list is
  // saved as owed in the write that clears the chest, so a kill before the popup pays loses
  // nothing: the next start pays it.
  auto vo = std::make_shared<ParamVo>(ChestReward());
  SetPendingChest(nullptr);
  KeepOwedUntilPaid(*vo);
  Gm().markChanged(SaveRecord::Base);
  vo->action2 = [] { Analytics(DadianType::travel_2); };
  // The encounter the trip brought waits in the travel events: the hand goes there.
  vo->closeBackAction = [event = GetNode()->FindDescendant("btn_event")] {
    if (Gm().ydIndex == 5) showGuideStepAt(6, event);
  };
  ShowRewardList(std::move(vo));
}

void TravelEventUI::onOpenEvent() {
  EventBus::Instance().post(GameEvent::open_event);
  img_ts->stop();
  DataTool::hideYindao();
}

void TravelEventUI::onBackHome() {
  EventBus::Instance().post(GameEvent::back_home);
  // Home again, the board is back in place: the hand points at the next nest to buy, brought
  // into view first when the strip has it off the screen.
  if (Gm().ydIndex != 6) return;
  Chongwuwo* board = Chongwuwo::Current();
  const Wo* next = NextNestToBuy();
  if (!board || !next) return;
  board->ShowNest(*next, [next] {
    // The callback may run after a scroll, so the step is checked again before the hand appears.
    if (Gm().ydIndex == 6) showGuideStepAt(7, next->GetNode());
  });
}

// Picks the locked nest with the lowest boardIndex among those whose region is below jiesuoIndex,
// or null if there is none. With jiesuoIndex 2, locked nests at 7 and 5 needing region 1 give 5,
// while one at 3 needing region 2 is passed over.
const Wo* TravelEventUI::NextNestToBuy() {
  Chongwuwo* board = Chongwuwo::Current();
  if (!board) return nullptr;
  const Wo* next = nullptr;
  for (const Wo* wo : board->woAry)
    if (!wo->IsUnlocked() && wo->RegionNeeded() < board->jiesuoIndex &&
        (!next || wo->boardIndex < next->boardIndex))
      next = wo;
  return next;
}

void TravelEventUI::Walk(bool out) {
  // Ending the earlier tween first keeps two from moving the walker at once.
  Tweens::Kill(img_walker);
  img_walker->SetActive(out);
  if (out) EffectTool::ppMoveAnchorPosY(img_walker, 8, 0.25f);
}
