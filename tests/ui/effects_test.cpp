/*
 * Plays frame-by-frame picture effects and coin bursts in a UiScene and checks them at exact
 * frames. FrameEffects registers one interface effect and one world effect, whose pictures change
 * on a child called res; the tests count frames to find when a cycle ends, pauses, fades or hides.
 * CoinBurst prepares an inactive template, from which CoinParticle::create clones bursts or hands
 * back a free one. A burst stays busy from Play until its last coin has landed.
 */
#include <gtest/gtest.h>

#include <set>

#include "UiScene.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "ui/widgets/CoinParticle.h"
#include "ui/widgets/Effect.h"

namespace {

nlohmann::json Json(const char* text) { return nlohmann::json::parse(text); }

class FrameEffects : public ::testing::Test {
 protected:
  void SetUp() override {
    // Four pictures and no "sp", so the default speed applies: two frames per picture, eight per
    // cycle.
    TemplateLibrary::Instance().Add("test#UIEffect", Json(R"({
      "name": "effect", "size": [100, 100],
      "components": [{"type": "UIEffect", "sprs": ["effect/box1_1", "effect/box1_2", "effect/box1_3", "effect/box1_4"]}],
      "children": [{"name": "res", "size": [100, 100], "components": [{"type": "Image"}]}]
    })"));
    // With "sp" 3 each of the two pictures lasts three frames, so one pass takes six.
    TemplateLibrary::Instance().Add("test#Effect", Json(R"({
      "name": "effect", "kind": "world",
      "components": [{"type": "Effect", "sprs": ["effect/shuihua_1", "effect/shuihua_2"], "sp": 3}],
      "children": [{"name": "res", "components": [{"type": "SpriteRenderer"}]}]
    })"));
  }
  UiScene scene;
};

TEST_F(FrameEffects, ThreeLoopsOfFourPicturesThenThePictureHides) {
  auto* effect = scene.Instantiate("test#UIEffect", scene.dialogLayer)->GetComponent<UIEffect>();
  EXPECT_FALSE(effect->res->ActiveSelf());  // hidden until played
  int cycles = 0;
  std::set<std::string> seen;
  // Three cycles of 4 pictures × 2 frames make 24 frames. The callback runs at the end of each
  // cycle, at frames 8, 16 and 24.
  effect->OnComplete([&] { ++cycles; })->play(true, true, 3, 0);
  auto* image = effect->res->GetComponent<Image>();
  // Stops one frame short of the end: two cycles are complete, and the picture must not have
  // blinked off between them.
  for (int frame = 1; frame <= 23; ++frame) {
    scene.Frames(1);
    seen.insert(image->SpriteName());
    ASSERT_TRUE(effect->res->ActiveSelf()) << "frame " << frame;
  }
  EXPECT_EQ(seen.size(), 4u);
  EXPECT_EQ(cycles, 2);
  scene.Frames(1);  // frame 24: the last picture of the third cycle
  EXPECT_EQ(cycles, 3);
  EXPECT_FALSE(effect->isPlay);
  EXPECT_FALSE(effect->res->ActiveSelf());
  scene.Frames(10);
  EXPECT_EQ(cycles, 3);
}

// A paused subtree (a parked dialog) holds its animation's picture and goes on from it.
TEST_F(FrameEffects, APausedAnimationHoldsItsPictureAndResumesWhereItStood) {
  auto* effect = scene.Instantiate("test#UIEffect", scene.dialogLayer)->GetComponent<UIEffect>();
  // One frame per picture, so index moves on with every frame that is not paused.
  effect->setSp(1);
  effect->play(true, true, -1, 0);
  scene.Frames(2);
  const int picture = effect->index;
  effect->GetNode()->SetProcessMode(ProcessMode::Paused);
  // Five is not a multiple of the four pictures. Had the effect kept running, index would stand
  // one further on instead of coming round to the same value.
  scene.Frames(5);
  EXPECT_EQ(effect->index, picture);
  effect->GetNode()->SetProcessMode(ProcessMode::Inherit);
  scene.Frames(1);
  // The remainder takes the last picture, 3, back to 0.
  EXPECT_EQ(effect->index, (picture + 1) % 4);
}

TEST_F(FrameEffects, EndlessLoopsUntilStoppedAndStillPictures) {
  auto* effect = scene.Instantiate("test#UIEffect", scene.dialogLayer)->GetComponent<UIEffect>();
  // A loop count of -1 never runs out; 100 frames are twelve full cycles and a half.
  effect->play(true, true, -1, 0);
  scene.Frames(100);
  EXPECT_TRUE(effect->isPlay);
  EXPECT_TRUE(effect->res->ActiveSelf());
  effect->stop();
  EXPECT_FALSE(effect->res->ActiveSelf());
  EXPECT_TRUE(effect->GetNode()->ActiveSelf());  // only the picture hides

  // A single number shows one still picture, counted from 0, so 2 gives box1_3. Nothing is playing
  // afterwards, however many frames pass.
  effect->play(2);
  scene.Frames(10);
  EXPECT_EQ(effect->res->GetComponent<Image>()->SpriteName(), "box1_3");
  EXPECT_FALSE(effect->isPlay);
}

TEST_F(FrameEffects, LoopDelayPausesBetweenCyclesAndFadeEndsTheLast) {
  auto* effect = scene.Instantiate("test#UIEffect", scene.dialogLayer)->GetComponent<UIEffect>();
  int cycles = 0;
  effect->setTran(0.2f);
  // Two cycles with a 0.5 s pause between them; the pause and the 0.2 s fade both start when the
  // pictures end.
  effect->OnComplete([&] { ++cycles; })->play(true, true, 2, 0.5f);
  scene.Frames(8);  // first cycle ends, the fade starts, the pause begins
  EXPECT_FALSE(effect->isPlay);
  scene.Seconds(0.3f);
  EXPECT_EQ(cycles, 1);  // called after the fade
  // Now 0.6 s since the first cycle ended, so the 0.5 s pause is over.
  scene.Seconds(0.3f);
  EXPECT_TRUE(effect->isPlay);  // resumed after the pause
  scene.Frames(8);
  // The second cycle has ended by now, and this leaves time for its 0.2 s fade, after which the
  // callback runs and the picture hides.
  scene.Seconds(0.3f);
  EXPECT_EQ(cycles, 2);
  EXPECT_FALSE(effect->res->ActiveSelf());
}

TEST_F(FrameEffects, WorldEffectStopHidesTheWholeObject) {
  auto* effect = scene.Instantiate("test#Effect", scene.Tree().Root())->GetComponent<Effect>();
  effect->play(false, false);
  auto* renderer = effect->res->GetComponent<SpriteRenderer>();
  scene.Frames(3);
  EXPECT_EQ(renderer->SpriteName(), "shuihua_1");
  scene.Frames(3);
  EXPECT_EQ(renderer->SpriteName(), "shuihua_2");
  EXPECT_FALSE(effect->isPlay);
  EXPECT_TRUE(effect->res->ActiveSelf());  // isHide off: the last picture stays
  // Unlike UIEffect, whose stop hides just the picture, the world effect deactivates its own node.
  effect->stop();
  EXPECT_FALSE(effect->GetNode()->ActiveSelf());
}

// Holds a target for the coins and a template burst. The template gets its target before it is
// cloned, so the clones fly there too, and is then deactivated so that it does not show.
class CoinBurst : public ::testing::Test {
 protected:
  void SetUp() override {
    target = scene.promptLayer->CreateChild("txt_gold", Node::Kind::Interface);
    target->SetAnchoredPosition({-250, 600});
    particleTemplate = scene.Instantiate("prefab/scene/game/parts#CoinParticle", scene.promptLayer);
    particleTemplate->GetComponent<CoinParticle>()->targetPos = target;
    particleTemplate->SetActive(false);
  }
  UiScene scene;
  Node* target = nullptr;
  Node* particleTemplate = nullptr;
};

TEST_F(CoinBurst, AllCoinsLandAndTheCallbackRunsOnce) {
  CoinParticle* burst = CoinParticle::create(particleTemplate);
  ASSERT_NE(burst, nullptr);
  EXPECT_EQ(burst->coinList.size(), 10u);
  int landed = 0;
  burst->OnComplete([&] { ++landed; })->Play({1, -1, 0});
  EXPECT_TRUE(burst->isPlay());
  EXPECT_EQ(burst->Play({0, 0, 0}), nullptr);  // busy until the last coin lands

  // The coins spring out around the start within the spread.
  scene.Seconds(0.3f);
  for (Node* coin : burst->coinList) {
    EXPECT_TRUE(coin->ActiveSelf());
    // Distance from the starting point in world units; the small addition to the limit below
    // allows for rounding.
    Vector2 d = coin->WorldPosition().XY() - Vector2{1, -1};
    EXPECT_LE(d.Magnitude(), 1.2f + 1e-3f);
  }
  // Another burst meanwhile needs another instance.
  CoinParticle* second = CoinParticle::create(particleTemplate);
  EXPECT_NE(second, burst);

  // Brings the burst to 0.8 s, by which time all ten coins have landed and been hidden.
  scene.Seconds(0.5f);
  EXPECT_EQ(landed, 1);
  EXPECT_EQ(burst->count, 10);
  EXPECT_FALSE(burst->isPlay());
  for (Node* coin : burst->coinList) EXPECT_FALSE(coin->ActiveSelf());
  scene.Seconds(1.0f);
  EXPECT_EQ(landed, 1);

  // Free again: the pool hands it out instead of cloning.
  EXPECT_EQ(CoinParticle::create(particleTemplate), burst);
  EXPECT_EQ(CoinParticle::coinParticleAry().size(), 2u);
}

TEST_F(CoinBurst, CoinsFlyToTheTarget) {
  CoinParticle* burst = CoinParticle::create(particleTemplate);
  burst->Play({0, 0, 0});
  Vector3 goal = target->WorldPosition();
  float closest = 1e9f;
  // Coins are hidden when they land, so their distance has to be sampled on every frame while they
  // are visible. The limit of 30 frames ends the loop even if the burst never finishes.
  for (int i = 0; i < 30 && burst->isPlay(); ++i) {
    scene.Frames(1);
    for (Node* coin : burst->coinList)
      if (coin->ActiveSelf())
        closest = std::min(closest, (coin->WorldPosition().XY() - goal.XY()).Magnitude());
  }
  EXPECT_FALSE(burst->isPlay());
  // A coin's last visible sample can lie a little short of the target, so this asks for near, not
  // exact.
  EXPECT_LT(closest, 0.5f);
}

}  // namespace
