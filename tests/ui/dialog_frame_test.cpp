/*
 * Drives dialogs built from templates through opening, closing, parking and reuse, stepping the
 * scene's clock by hand. DialogFrame registers a small template and builds dialogs from it; the
 * fixtures derived from it add press cases, a running mini-game or the alert box. Since show and
 * hide act partly at once and partly over later frames, a check made before scene.Seconds sees the
 * immediate effect, and one made after it sees the finished animation. SceneTool supplies the
 * shared dialogs of each layer, and the static queries on BaseDialog answer across dialogs. The
 * last test does the same for a full screen.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UiScene.h"
#include "engine/schedule/TimerDelay.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/dialogs/InfoDialog.h"
#include "ui/dialogs/PicDialog.h"
#include "ui/frame/BaseDialog.h"
#include "ui/frame/SceneTool.h"

namespace {

// A dialog whose template puts its content box away from the centre, 400 × 300.
nlohmann::json PlacedDialogTemplate() {
  // The box starts at (120, 300), a place no test asks for, so a dialog that left its box where
  // the template put it would fail the position checks.
  return nlohmann::json::parse(R"({
    "name": "PlacedDialog", "anchors": "stretch", "size": [0, 0],
    "components": [{"type": "BaseDialog"}],
    "children": [{
      "name": "Panel", "anchors": "stretch", "size": [0, 0],
      "components": [{"type": "Image", "sprite": "ui/dlg_dim"}],
      "children": [{"name": "box", "pos": [120, 300], "size": [400, 300],
                    "components": [{"type": "Image", "sprite": "ui/dlg_panel_alert"}]}]
    }]
  })");
}

class DialogFrame : public ::testing::Test {
 protected:
  // Registers the template under the path that MakeDialog instantiates, so a derived fixture has
  // to run this before it makes a dialog.
  void SetUp() override {
    TemplateLibrary::Instance().Add("test/dialog#PlacedDialog", PlacedDialogTemplate());
  }

  // Builds a new dialog on every call, unlike SceneTool::GetDialog, which hands back a cached one.
  // Without a layer it goes to the scene's normal dialog layer.
  BaseDialog* MakeDialog(Node* layer = nullptr) {
    Node* view = scene.Instantiate("test/dialog#PlacedDialog", layer ? layer : scene.dialogLayer);
    return view->GetComponent<BaseDialog>();
  }

  UiScene scene;
};

TEST_F(DialogFrame, PlainShowCentresTheContentBoxAndAPositionPlacesIt) {
  BaseDialog* dialog = MakeDialog();
  ASSERT_NE(dialog, nullptr);
  ASSERT_NE(dialog->animCtn, nullptr);
  // The size comes from the box in the template, and it is known before the first show.
  EXPECT_EQ(dialog->animSize, (Vector2{400, 300}));

  dialog->show();
  EXPECT_EQ(dialog->animCtn->AnchoredPosition(), (Vector2{0, 0}));
  EXPECT_EQ(dialog->animCtn->LocalScale(), (Vector3{0, 0, 1}));  // pops open from nothing
  scene.Seconds(0.4f);
  EXPECT_EQ(dialog->animCtn->LocalScale(), (Vector3{1, 1, 1}));

  dialog->hide();
  // Long enough for the close animation to finish, so the next show starts from a parked dialog.
  scene.Seconds(0.2f);
  // With the animation off the box has full scale at once, with no frame run in between. The
  // position moves the box inside the dialog; the dialog's own node goes back to originalPos.
  dialog->show(ParamVo(), false, {-75, 0});
  EXPECT_EQ(dialog->animCtn->AnchoredPosition(), (Vector2{-75, 0}));
  EXPECT_EQ(dialog->animCtn->LocalScale(), (Vector3{1, 1, 1}));
  EXPECT_EQ(dialog->GetNode()->AnchoredPosition(), dialog->originalPos);
}

TEST_F(DialogFrame, OpenCallbackWaitsForTheAnimationUnlessThereIsNone) {
  BaseDialog* dialog = MakeDialog();
  int opened = 0;
  dialog->OnAnimComplete([&] { ++opened; })->show();
  // No frame has run since show, so a count of 1 here would mean the callback did not wait for the
  // animation.
  EXPECT_EQ(opened, 0);
  scene.Seconds(0.4f);
  EXPECT_EQ(opened, 1);

  dialog->hide(false);
  scene.Seconds(0.2f);
  dialog->show(false);  // the callback stays set for later openings
  // Checked without stepping a frame: with no animation to wait for, show itself runs the
  // callback.
  EXPECT_EQ(opened, 2);
}

TEST_F(DialogFrame, CloseCallbacksRunWhenHidingStarts) {
  BaseDialog* dialog = MakeDialog();
  std::vector<std::string> calls;
  auto vo = std::make_shared<ParamVo>();
  // This callback travels with the opening's parameters, while the one given to OnCloseComplete
  // below belongs to the dialog.
  vo->closeBackAction = [&] {
    calls.push_back("closeBack");
    // Still in place: the close animation has not run yet.
    EXPECT_NE(dialog->GetNode()->AnchoredPosition().x, BaseDialog::kParkedPos);
  };
  dialog->OnCloseComplete([&] { calls.push_back("closeComplete"); });
  dialog->show(vo);
  scene.Seconds(0.4f);

  dialog->hide();
  // No frame runs between hide and this check, so both callbacks are called inside hide, the one
  // from the parameters first. isShow turns false just as early, although the dialog is still on
  // screen.
  EXPECT_EQ(calls, (std::vector<std::string>{"closeBack", "closeComplete"}));
  EXPECT_FALSE(dialog->isShow());
  scene.Seconds(0.2f);
  EXPECT_EQ(dialog->GetNode()->AnchoredPosition(), (Vector2{10000, 10000}));
  EXPECT_EQ(dialog->canvasGroup->alpha, 0);
  EXPECT_TRUE(dialog->GetNode()->ActiveSelf());  // parked, never deactivated

  calls.clear();
  // Turning this off silences both callbacks, though the same parameters are shown again and the
  // dialog keeps its own callback.
  dialog->isCallClose = false;
  dialog->show(vo);
  dialog->hide();
  EXPECT_TRUE(calls.empty());
}

TEST_F(DialogFrame, OpeningAgainDuringTheCloseAnimationStaysOpen) {
  BaseDialog* dialog = MakeDialog();
  dialog->show();
  scene.Seconds(0.4f);
  dialog->hide();
  // One frame leaves the close animation part-way, with its end still to come.
  scene.Frames(1);
  dialog->show();
  // Long enough for the rest of the closing and the whole opening. A close animation left running
  // would reach its end in this time and park the dialog with alpha 0.
  scene.Seconds(0.5f);
  EXPECT_TRUE(dialog->isShow());
  EXPECT_EQ(dialog->GetNode()->AnchoredPosition(), dialog->originalPos);
  EXPECT_EQ(dialog->canvasGroup->alpha, 1);
  EXPECT_EQ(dialog->animCtn->LocalScale(), (Vector3{1, 1, 1}));
}

// Where a press starts and ends decides whether the backdrop closes the dialog.
struct PressCase {
  const char* name;
  Vector2 from;  // canvas units from the screen centre
  Vector2 to;
  // Copied to the dialog's isHitHide; when false, even a press that stays outside must leave the
  // dialog open.
  bool hitHide;
  bool closes;
};

// Joins the dialog fixture with a PressCase parameter, so every case gets a scene and a dialog of
// its own.
class HitToHide : public DialogFrame, public ::testing::WithParamInterface<PressCase> {};

TEST_P(HitToHide, PressMustStartAndEndOutsideTheBox) {
  const PressCase& c = GetParam();
  BaseDialog* dialog = MakeDialog();
  dialog->isHitHide = c.hitHide;
  // Opened without animation, the box has its full 400 × 300 size from the first frame. During an
  // opening it would be smaller, and a press near its edge would land outside.
  dialog->show(false);
  scene.Frames(2);
  scene.Drag(scene.ScreenAt(c.from), scene.ScreenAt(c.to), 4);
  scene.Seconds(0.2f);
  EXPECT_EQ(!dialog->isShow(), c.closes) << c.name;
}

// The box is 400 wide and centred, so its right edge is at x = 200. A press at 200 still counts as
// inside and keeps the dialog open; one at 202 is outside and closes it. The points at y = 500 are
// well past the top edge at 150.
INSTANTIATE_TEST_SUITE_P(
    Presses, HitToHide,
    ::testing::Values(PressCase{"outside to outside", {0, 500}, {10, 520}, true, true},
                      PressCase{"outside to inside", {0, 500}, {0, 0}, true, false},
                      PressCase{"inside to outside", {0, 0}, {0, 500}, true, false},
                      PressCase{"inside to inside", {-50, 20}, {60, -30}, true, false},
                      PressCase{"on the box's edge", {200, 0}, {200, 0}, true, false},
                      PressCase{"just past the edge", {202, 0}, {202, 0}, true, true},
                      PressCase{"outside, hit-to-hide off", {0, 500}, {10, 520}, false, false}),
    [](const ::testing::TestParamInfo<PressCase>& p) {
      // GoogleTest accepts only letters, digits and underscores in a case name, so "on the box's
      // edge" becomes "on_the_box_s_edge". The names must still differ after this replacement.
      std::string n = p.param.name;
      for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

// A mini-game inside a dialog: a per-frame step, a one-second clock and a mole that pops.
class MoleGame : public Behaviour {
 public:
  int steps = 0;
  int seconds = 0;
  // Shared by the delay and the tween, so 2 means that both finished and 1 that just one did.
  int popped = 0;
  // Called by the fixture after the dialog is open, so the one-second clock and the two 1.5 s
  // waits all start at the same moment.
  void Begin() {
    StartTimer(1, [this] { ++seconds; });
    StartCoroutine(TimerDelay::DelayToInvoke([this] { ++popped; }, 1.5f));
    // The tween scales the node but is owned by this component, as the timer and the coroutine
    // are; the tests expect all three to stop together.
    Tweens::Scale(GetNode(), 2, 1.5f).OwnedBy(this).OnComplete([this] { ++popped; });
  }

 protected:
  void Update(float) override { ++steps; }
  bool WantsUpdate() const override { return true; }
};

// Opens a dialog with a game already one second into its run. The game sits under animCtn, so
// whatever parking does to the dialog's subtree reaches it too.
class ParkedDialog : public DialogFrame {
 protected:
  void SetUp() override {
    // Has to come first: it registers the template that MakeDialog needs.
    DialogFrame::SetUp();
    dialog = MakeDialog();
    game = dialog->animCtn->CreateChild("game")->AddComponent<MoleGame>();
    dialog->show(ParamVo(), false);
    scene.Frames(1);
    game->Begin();
    scene.Seconds(1.0f);  // one tick; the mole is due at 1.5 s
  }
  BaseDialog* dialog = nullptr;
  MoleGame* game = nullptr;
};

TEST_F(ParkedDialog, AParkedDialogStandsStillAndGoesOnWhereItStoodWhenShownAgain) {
  ASSERT_EQ(game->seconds, 1);
  dialog->hide();
  scene.Seconds(0.2f);  // the close animation plays, then the dialog is parked
  // Read after the close animation, because the game may still step while that plays; from here on
  // the count must not move.
  const int steps = game->steps;
  // Five seconds would bring five more ticks and carry both 1.5 s waits past their end if anything
  // still ran.
  scene.Seconds(5);
  EXPECT_EQ(game->steps, steps);
  EXPECT_EQ(game->seconds, 1);
  EXPECT_EQ(game->popped, 0);
  dialog->show();
  // The game had run 1.0 s before hide and at most 0.2 s during the closing, so it now stands
  // between 1.6 s and 1.8 s. That is past the pops at 1.5 s but short of the second tick at 2 s,
  // which is why seconds stays 1.
  scene.Seconds(0.6f);
  EXPECT_GT(game->steps, steps);
  EXPECT_EQ(game->popped, 2);  // the delay and the tween resumed, both due now
  EXPECT_EQ(game->seconds, 1);
}

TEST_F(ParkedDialog, ADialogThatAsksKeepsRunningWhileParked) {
  dialog->runWhenHidden = true;
  dialog->hide(false);
  // The clock goes from 1 s to 3 s without a break: ticks at 2 s and 3 s, and both pops at 1.5 s.
  scene.Seconds(2);
  EXPECT_EQ(game->popped, 2);
  EXPECT_EQ(game->seconds, 3);
}

TEST_F(ParkedDialog, ClosingOnAGameInProgressCanCancelItOutright) {
  dialog->hide();           // the close animation starts...
  dialog->cancelRunning();  // ...and the dialog drops the game, parked at once
  EXPECT_EQ(dialog->GetNode()->AnchoredPosition(),
            (Vector2{BaseDialog::kParkedPos, BaseDialog::kParkedPos}));
  dialog->show();
  // A game that was merely paused would pop within half a second of this showing. Nothing after
  // three seconds means it was dropped.
  scene.Seconds(3);
  EXPECT_EQ(game->popped, 0);
  EXPECT_EQ(game->seconds, 1);
  EXPECT_EQ(dialog->animCtn->LocalScale(), (Vector3{1, 1, 1}));  // the opening still plays
}

TEST_F(DialogFrame, IsViewAllShowFollowsEveryDialog) {
  BaseDialog* fixed = MakeDialog();
  // Fetching a dialog creates it hidden, so the query below is still false with two dialogs in the
  // scene.
  BaseDialog* onDemand = SceneTool::GetDialog("prefab/scene/game/dialog#InfoDialog");
  ASSERT_NE(onDemand, nullptr);
  EXPECT_FALSE(BaseDialog::isViewAllShow());

  fixed->show();
  EXPECT_TRUE(BaseDialog::isViewAllShow());
  onDemand->show();
  // The other dialog is still open, so closing this one must not clear the answer for all.
  fixed->hide();
  EXPECT_TRUE(BaseDialog::isViewAllShow());
  onDemand->hide();
  EXPECT_FALSE(BaseDialog::isViewAllShow());
}

TEST_F(DialogFrame, IsViewNameShowFollowsTheNamedOpening) {
  BaseDialog* dialog = MakeDialog();
  EXPECT_FALSE(BaseDialog::isViewNameShow("ChengjiuDialog"));
  // The name comes from the parameters of this opening, not from the node, which is called
  // PlacedDialog.
  dialog->show(ParamVo("ChengjiuDialog"));
  EXPECT_TRUE(BaseDialog::isViewNameShow("ChengjiuDialog"));
  dialog->hide();
  EXPECT_FALSE(BaseDialog::isViewNameShow("ChengjiuDialog"));
  EXPECT_FALSE(BaseDialog::isViewNameShow("ShopDialog"));
}

TEST_F(DialogFrame, OnDemandDialogsAreCachedPerLayerAndBroughtToTheFront) {
  const std::string path = "prefab/scene/game/dialog#InfoDialog";
  BaseDialog* normal = SceneTool::GetDialog(path);
  // The same path on the top layer gives a second instance, so the layer is part of what the cache
  // looks up.
  BaseDialog* top = SceneTool::GetTopDialog(path);
  ASSERT_NE(normal, nullptr);
  ASSERT_NE(top, nullptr);
  EXPECT_NE(normal, top);
  EXPECT_EQ(normal->GetNode()->Parent(), scene.dialogLayer);
  EXPECT_EQ(top->GetNode()->Parent(), scene.topLayer);
  EXPECT_NE(dynamic_cast<InfoDialog*>(normal), nullptr);

  BaseDialog* other = MakeDialog();  // now drawn above the cached one
  EXPECT_EQ(other->GetNode()->SiblingIndex(), 1);
  EXPECT_EQ(SceneTool::GetDialog(path), normal);
  // The cached dialog was at index 0 and the new one at 1. Asking for the cached one moves it to
  // the end of the layer, so it is drawn last and lies on top.
  EXPECT_EQ(normal->GetNode()->SiblingIndex(), 1);
}

TEST_F(DialogFrame, AnUnknownDialogGivesNothing) {
  // Strict mode is switched off so that an unknown template comes back as null, which is the
  // result under test.
  TemplateLibrary::Instance().SetStrict(false);
  EXPECT_EQ(SceneTool::GetDialog("prefab/scene/game/dialog#NoSuchDialog"), nullptr);
  // Asked twice, since a failed lookup must not leave something in the cache that a later call
  // would return.
  EXPECT_EQ(SceneTool::GetDialog("prefab/scene/game/dialog#NoSuchDialog"), nullptr);
  scene.Frames(1);
  EXPECT_EQ(scene.dialogLayer->ChildCount(), 0);
}

TEST_F(DialogFrame, InfoAndPictureDialogsFillFromTheirText) {
  auto* info =
      dynamic_cast<InfoDialog*>(SceneTool::GetDialog("prefab/scene/game/dialog#InfoDialog"));
  ASSERT_NE(info, nullptr);
  auto vo = std::make_shared<ParamVo>();
  // The text is split at "##" into title, atlas, sprite and content, in that order, so "ui" and
  // "gold" together name the icon.
  vo->paramStr = "背景皮肤##ui##gold##宠物收益+5%";
  info->show(vo);
  EXPECT_EQ(info->txt_title->GetText(), "背景皮肤");
  EXPECT_EQ(info->img_icon->SpriteAtlas(), "ui");
  EXPECT_EQ(info->img_icon->SpriteName(), "gold");
  EXPECT_EQ(info->txt_cont->GetText(), "宠物收益+5%");

  auto* pic = dynamic_cast<PicDialog*>(SceneTool::GetDialog("prefab/scene/game/dialog#PicDialog"));
  ASSERT_NE(pic, nullptr);
  auto picVo = std::make_shared<ParamVo>();
  // Here the text is one sprite path, divided at its first slash: atlas "img", sprite
  // "small/dy_3".
  picVo->paramStr = "img/small/dy_3";
  pic->show(picVo);
  EXPECT_EQ(pic->img_icon->SpriteAtlas(), "img");
  EXPECT_EQ(pic->img_icon->SpriteName(), "small/dy_3");
  EXPECT_TRUE(scene.Sprites().Misses().empty());
}

class AlertBox : public DialogFrame {
 protected:
  AlertDialog* Alert() { return SceneTool::GetAlertDialog(); }
  // Looks at the whole chain of parents. A hidden dialog is parked and stays active, so this tells
  // which buttons were chosen, not whether the box is open.
  bool Shown(Button* b) { return b->GetNode()->ActiveInHierarchy(); }
  std::string CaptionOf(Button* b) { return AlertDialog::Caption(b)->GetText(); }
};

TEST_F(AlertBox, ACustomButtonCaptionShowsOneButton) {
  int refreshed = 0;
  // A non-empty second text selects btn_gk as the single button and becomes its caption.
  SceneTool::alert("没有可刷新的技能", "刷新", [&] { ++refreshed; });
  AlertDialog* box = Alert();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetNode()->Parent(), scene.promptLayer);  // above both dialog layers
  EXPECT_EQ(box->txt_info->GetText(), "没有可刷新的技能");
  EXPECT_TRUE(Shown(box->btn_gk));
  EXPECT_FALSE(Shown(box->btn_ok));
  EXPECT_FALSE(Shown(box->btn_cancel));
  EXPECT_EQ(CaptionOf(box->btn_gk), "刷新");

  // Lets the opening finish, so the button is at its full size and final place when tapped.
  scene.Seconds(0.4f);
  scene.Tap(box->btn_gk->GetNode());
  EXPECT_EQ(refreshed, 1);
  EXPECT_FALSE(box->isShow());
}

TEST_F(AlertBox, EmptyTextsShowOneOkButton) {
  int confirmed = 0;
  // With the second text empty the box falls back to btn_ok and its default caption.
  SceneTool::alert("提示内容", "", [&] { ++confirmed; });
  AlertDialog* box = Alert();
  EXPECT_TRUE(Shown(box->btn_ok));
  EXPECT_FALSE(Shown(box->btn_gk));
  EXPECT_FALSE(Shown(box->btn_cancel));
  EXPECT_EQ(CaptionOf(box->btn_ok), "确定");

  // A tap outside closes it without the action.
  scene.Seconds(0.4f);
  scene.Tap(scene.ScreenAt({0, 560}));
  scene.Seconds(0.2f);
  EXPECT_FALSE(box->isShow());
  EXPECT_EQ(confirmed, 0);

  // The box is made once and reused; a caption from btnStr replaces "确定".
  SceneTool::alert("再来一次", "", nullptr, 1, "好的");
  EXPECT_EQ(Alert(), box);
  EXPECT_EQ(CaptionOf(box->btn_ok), "好的");
  scene.Seconds(0.4f);
  // This alert has no action, and the button must still close the box.
  scene.Tap(box->btn_ok->GetNode());
  EXPECT_FALSE(box->isShow());
}

TEST_F(AlertBox, TwoButtonsShowCancelWithItsOwnAction) {
  int cancelled = 0;
  SceneTool::alert("确定放生吗?", "", nullptr, 2);
  AlertDialog* box = Alert();
  // The call to alert above passes no cancel action, so it is put into the box's own parameters,
  // and the box is shown again with them.
  box->paramVo->action2 = [&] { ++cancelled; };
  box->show(box->paramVo);
  EXPECT_TRUE(Shown(box->btn_cancel));
  scene.Seconds(0.4f);
  scene.Tap(box->btn_cancel->GetNode());
  EXPECT_EQ(cancelled, 1);
  EXPECT_FALSE(box->isShow());
}

}  // namespace

namespace {

TEST_F(DialogFrame, AnInactiveDialogIsCreatedWhenFirstShown) {
  // The raw pointer is kept to reach the node later; ownership passes to the layer two steps
  // below, when the pointer is wrapped again.
  Node* view = TemplateLibrary::Instance().Build("test/dialog#PlacedDialog").release();
  // Must happen before the node joins the tree, so that its components are not created on entry.
  view->SetActive(false);
  scene.dialogLayer->AddChild(std::unique_ptr<Node>(view));
  auto* dialog = view->GetComponent<BaseDialog>();
  EXPECT_EQ(dialog->animCtn, nullptr);  // not created yet
  dialog->show(true, {}, {300, 200});
  // No frame has run: show itself activates the node and has the dialog created before it places
  // the box.
  ASSERT_NE(dialog->animCtn, nullptr);
  EXPECT_TRUE(view->ActiveSelf());
  EXPECT_EQ(dialog->animCtn->AnchoredPosition(), (Vector2{0, 0}));
  EXPECT_EQ(dialog->animCtn->Size(), (Vector2{300, 200}));  // the size given wins
  EXPECT_TRUE(BaseDialog::isViewAllShow());
}

// A full screen with its panel: shown from its creation, parked off-screen when hidden.
TEST(SceneFrame, HidingParksThePanelAndTheRootShowingBringsThemBack) {
  UiScene scene;
  TemplateLibrary::Instance().Add("test#Screen", nlohmann::json::parse(R"({
    "name": "LoginView", "kind": "world", "components": [{"type": "BaseScene"}],
    "children": [{"name": "Canvas", "kind": "interface", "components": [{"type": "Canvas"}],
                  "children": [{"name": "Panel", "pos": [0, 40], "size": [750, 1334]}]}]
  })"));
  Node* view = scene.Instantiate("test#Screen", scene.Tree().Root());
  auto* screen = view->GetComponent<BaseScene>();
  ASSERT_TRUE(screen->isAwake);
  EXPECT_TRUE(screen->isShow()) << "a screen is shown from its creation";
  screen->hide();
  EXPECT_FALSE(screen->isShow());
  // A screen has no close animation to wait for; the panel and the root are both moved inside
  // hide.
  EXPECT_EQ(view->Find("Canvas/Panel")->AnchoredPosition(), (Vector2{10000, 10000}));
  EXPECT_EQ(view->WorldPosition(), (Vector3{10000, 10000, 0}));
  screen->show();
  EXPECT_TRUE(screen->isShow());
  // The panel returns to its place from the template, (0, 40), not to the origin, so that place
  // has to survive the hiding.
  EXPECT_EQ(view->Find("Canvas/Panel")->AnchoredPosition(), (Vector2{0, 40}));
  EXPECT_EQ(view->WorldPosition(), (Vector3{0, 0, 0}));
}

}  // namespace
