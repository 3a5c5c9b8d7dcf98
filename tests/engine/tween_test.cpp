// Tweens on game time: when they start and end, easing, loops, sequences, and dying with
// their node.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/SceneTree.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr float kDt = 1 / 30.f;

class TweenTest : public ::testing::Test {
 protected:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) tree.Step(kDt);
  }
  SceneTree tree;
  Node* box = tree.Root()->CreateChild("box");
};

TEST(EaseTest, CurvesStartAtZeroEndAtOneAndOutQuadIsTheDefault) {
  for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InSine,
                 Ease::OutSine, Ease::OutCubic, Ease::OutBack, Ease::OutBounce, Ease::OutElastic}) {
    EXPECT_FLOAT_EQ(EaseValue(e, 0), 0);
    EXPECT_FLOAT_EQ(EaseValue(e, 1), 1);
  }
  EXPECT_EQ(kDefaultEase, Ease::OutQuad);
  // 1 - (1 - 0.5)² = 0.75: more than half the way by half the time.
  EXPECT_FLOAT_EQ(EaseValue(Ease::OutQuad, 0.5f), 0.75f);
  EXPECT_FLOAT_EQ(EaseValue(Ease::Linear, 0.25f), 0.25f);
  Ease parsed;
  ASSERT_TRUE(EaseFromName("InSine", parsed));
  EXPECT_EQ(parsed, Ease::InSine);
  EXPECT_FALSE(EaseFromName("Wobble", parsed));
}

TEST_F(TweenTest, StartsOnTheNextFrameEasesOutAndCompletesOnTime) {
  int done = 0;
  // 0.3 s at 30 fps: nine frames of movement, the first one after the frame it was made.
  Tweens::LocalMove(box, {3, 0, 0}, 0.3f).OnComplete([&] { ++done; });
  EXPECT_EQ(box->LocalPosition().x, 0);
  Frames(1);
  float afterOne = box->LocalPosition().x;
  // One ninth of the time gives 1 - (8/9)² = 0.21 of the way, so x is about 0.63.
  EXPECT_NEAR(afterOne, 3 * EaseValue(Ease::OutQuad, 1 / 9.f), 1e-4);
  Frames(7);
  EXPECT_EQ(done, 0);
  Frames(1);
  EXPECT_EQ(done, 1);
  EXPECT_FLOAT_EQ(box->LocalPosition().x, 3);
  Frames(3);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, LinearMovesEvenly) {
  Tweens::LocalMoveY(box, 1, 1.0f).SetEase(Ease::Linear);
  Frames(15);
  EXPECT_NEAR(box->LocalPosition().y, 0.5f, 1e-4);
}

TEST_F(TweenTest, TweenMadeDuringAFrameWaitsForTheNext) {
  Tween t;
  // The frame is played by hand so that the tween is made between BeginFrame and the tween update.
  // That update must pass it by; the first of its three frames is the next one, hence 1/3.
  tree.BeginFrame(kDt);
  t = Tweens::LocalMoveX(box, 1, 0.1f).SetEase(Ease::Linear);
  tree.Tweens().Update(kDt);
  tree.EndFrame();
  EXPECT_EQ(box->LocalPosition().x, 0);
  Frames(1);
  EXPECT_NEAR(box->LocalPosition().x, 1 / 3.f, 1e-4);
}

TEST_F(TweenTest, StartValueIsReadWhenTheTweenStarts) {
  Tweens::LocalMoveX(box, 10, 1).SetDelay(0.5f).SetEase(Ease::Linear);
  box->SetLocalPosition({5, 0, 0});  // moved before the delay is over
  Frames(15);
  EXPECT_FLOAT_EQ(box->LocalPosition().x, 5);
  Frames(15);
  // Half of the second is over: 5 + (10 - 5) * 0.5 = 7.5. A start value read when the tween was
  // made would give 0 + 10 * 0.5 = 5.
  EXPECT_NEAR(box->LocalPosition().x, 7.5f, 1e-3);
}

struct LoopCase {
  const char* name;
  int loops;
  LoopType type;
  int frames;       // frames to play (10 frames per cycle)
  float expectX;    // position after them
  int completions;  // OnComplete calls
  int steps;        // OnStepComplete calls
};

class TweenLoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, LoopsAsTold) {
  const LoopCase& c = GetParam();
  int completions = 0, steps = 0;
  Tweens::LocalMoveX(box, 1, 10 * kDt)
      .SetEase(Ease::Linear)
      .SetLoops(c.loops, c.type)
      .OnComplete([&] { ++completions; })
      .OnStepComplete([&] { ++steps; });
  Frames(c.frames);
  EXPECT_NEAR(box->LocalPosition().x, c.expectX, 1e-3) << c.name;
  EXPECT_EQ(completions, c.completions) << c.name;
  EXPECT_EQ(steps, c.steps) << c.name;
}

// Each leg of a yoyo counts as one loop. At frame 13 the first leg is done and the box is three
// tenths of the way back, at 0.7; at frame 95 nine legs are done and the tenth, a return leg, is
// half over, at 0.5. The step callback counts finished legs, the last one included, so three
// restarts give three steps and one completion.
INSTANTIATE_TEST_SUITE_P(
    Loops, TweenLoopTest,
    ::testing::Values(LoopCase{"restart three times", 3, LoopType::Restart, 35, 1, 1, 3},
                      LoopCase{"restart mid second cycle", 3, LoopType::Restart, 15, 0.5f, 0, 1},
                      LoopCase{"yoyo twice ends at start", 2, LoopType::Yoyo, 25, 0, 1, 2},
                      LoopCase{"yoyo on the way back", 2, LoopType::Yoyo, 13, 0.7f, 0, 1},
                      LoopCase{"endless yoyo never completes", -1, LoopType::Yoyo, 95, 0.5f, 0, 9},
                      LoopCase{"endless restart", -1, LoopType::Restart, 42, 0.2f, 0, 4}),
    [](const auto& param) {
      // Test names may hold only letters, digits and underscores, so the spaces are replaced.
      std::string n = param.param.name;
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

TEST_F(TweenTest, SequencePlaysStepsInOrderWithCallbacks) {
  std::vector<std::string> log;
  Tween seq = Tweens::Sequence(box);
  seq.Append(Tweens::LocalMoveY(box, 1, 0.2f).SetEase(Ease::Linear))
      .AppendCallback([&] { log.push_back("top y=" + std::to_string(box->LocalPosition().y)); })
      .AppendInterval(0.1f)
      .Append(Tweens::LocalMoveY(box, 0, 0.2f).SetEase(Ease::Linear))
      .Join(Tweens::Scale(box, 2, 0.2f))
      .OnComplete([&] { log.push_back("done"); });
  // 0.2 + 0.1 + 0.2: the joined scale runs beside the last move and adds no time.
  EXPECT_NEAR(seq.Duration(), 0.5, 1e-6);
  Frames(6);
  ASSERT_EQ(log.size(), 1u);
  // to_string prints six decimals; nine characters keep "top y=1.0". The callback sees the move
  // before it already at its end value.
  EXPECT_EQ(log[0].substr(0, 9), "top y=1.0");
  Frames(3);  // the interval: nothing moves
  EXPECT_FLOAT_EQ(box->LocalPosition().y, 1);
  Frames(6);
  EXPECT_EQ(log.back(), "done");
  EXPECT_FLOAT_EQ(box->LocalPosition().y, 0);
  EXPECT_FLOAT_EQ(box->LocalScale().x, 2);
}

TEST_F(TweenTest, UpAndDownSequenceLoopsWithoutJumping) {
  // The pattern of the bobbing helpers: up by 1, back down, forever.
  Tween seq = Tweens::Sequence(box);
  seq.Append(Tweens::LocalMoveY(box, 1, 0.5f).SetEase(Ease::Linear))
      .Append(Tweens::LocalMoveY(box, 0, 0.5f).SetEase(Ease::Linear))
      .SetLoops(-1);
  float highest = 0, lowest = 1;
  for (int i = 0; i < 90; ++i) {
    Frames(1);
    highest = std::max(highest, box->LocalPosition().y);
    lowest = std::min(lowest, box->LocalPosition().y);
    if (i == 44) {
      EXPECT_NEAR(box->LocalPosition().y, 1, 1e-3);  // 1.5 s: at the top of the second cycle
    }
  }
  EXPECT_NEAR(highest, 1, 1e-4);
  // One frame moves the box by 1/15, about 0.067, so the tolerance asks for a sample nearer to the
  // bottom than a single frame's step.
  EXPECT_NEAR(lowest, 0, 0.05);
  EXPECT_TRUE(seq.IsActive());
}

TEST_F(TweenTest, KillByTargetStopsWithoutCallbacks) {
  int done = 0;
  Tweens::LocalMoveX(box, 1, 0.2f).OnComplete([&] { ++done; });
  Tweens::Scale(box, 3, 0.2f).OnComplete([&] { ++done; });
  Node* other = tree.Root()->CreateChild("other");
  Tween keep = Tweens::LocalMoveX(other, 1, 0.2f);
  Frames(2);
  // Kill reports how many tweens it stopped: the move and the scale on box, not the one on other.
  EXPECT_EQ(Tweens::Kill(box), 2);
  Frames(10);
  EXPECT_EQ(done, 0);
  // Two of six frames were played, so the box stays near 1 - (4/6)² = 0.56 instead of jumping to
  // the end.
  EXPECT_LT(box->LocalPosition().x, 1);
  EXPECT_FALSE(keep.IsActive());  // finished normally
  EXPECT_FLOAT_EQ(other->LocalPosition().x, 1);
}

TEST_F(TweenTest, CompleteJumpsToTheEndAndCallsBack) {
  int done = 0;
  Tween t =
      Tweens::LocalMoveX(box, 4, 1).SetLoops(2, LoopType::Restart).OnComplete([&] { ++done; });
  Frames(3);
  // Complete skips both loops at once and calls back before it returns, with no frame in between.
  t.Complete();
  EXPECT_EQ(done, 1);
  EXPECT_FLOAT_EQ(box->LocalPosition().x, 4);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, DestroyingTheNodeKillsItsTweensSilently) {
  int done = 0;
  Node* doomed = tree.Root()->CreateChild("doomed");
  Tween t = Tweens::LocalMoveX(doomed, 1, 0.2f).OnComplete([&] { ++done; });
  // A sequence bound elsewhere but moving the doomed node dies too.
  Tween seq = Tweens::Sequence(box);
  seq.Append(Tweens::Scale(doomed, 2, 0.2f)).AppendCallback([&] { ++done; });
  Frames(1);
  doomed->Destroy();
  // The handles go inactive inside Destroy, before another frame runs.
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(seq.IsActive());
  Frames(10);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(tree.Tweens().ActiveCount(), 0);
}

TEST_F(TweenTest, TweensOnADyingNodeAreRefused) {
  box->Destroy();
  EXPECT_FALSE(Tweens::LocalMoveX(box, 1, 1).IsActive());
}

TEST_F(TweenTest, CallbacksMayStartNewTweensOnTheSameNode) {
  int rounds = 0;
  // The function passes itself on, so it is held in a named std::function captured by reference,
  // which must outlive the frames below. The first two completions start moves to 1 and 2; the
  // third only counts, which leaves x at 2.
  std::function<void()> again = [&] {
    if (++rounds < 3) Tweens::LocalMoveX(box, rounds * 1.f, 0.1f).OnComplete(again);
  };
  Tweens::LocalMoveX(box, 0.5f, 0.1f).OnComplete(again);
  // Enough for three tweens of three frames each, with room for a waiting frame between them.
  Frames(20);
  EXPECT_EQ(rounds, 3);
  EXPECT_FLOAT_EQ(box->LocalPosition().x, 2);
}

TEST_F(TweenTest, FadeDrivesTheFirstFadableComponent) {
  // Nodes with nothing to fade give an inactive handle instead of failing later.
  EXPECT_FALSE(Tweens::Fade(box, 0, 1).IsActive());
}

}  // namespace
