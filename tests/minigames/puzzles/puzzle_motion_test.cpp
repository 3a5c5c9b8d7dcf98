// The motion levels on a build without a sensor, played with the desktop's stand-ins: the
// arrow keys and space, and dragging with the right mouse button (a drag tilts, a quick
// back-and-forth shakes). Each level shows the hint that says so, is solved, and pays once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PuzzleScene.h"
#include "engine/input/Acceleration.h"
#include "engine/ui/Text.h"
#include "minigames/puzzles/motion/MotionInput.h"
#include "services/host/MiniGameHost.h"

namespace {

// One row of the table below: the level number that OpenLevel takes, and the steps that PlayAll
// runs in the order listed.
struct DesktopCase {
  int id;
  std::vector<std::string> solution;
};

// GoogleTest finds this by argument lookup and prints a failing case as GK1025, where it would
// otherwise dump the struct's raw bytes.
void PrintTo(const DesktopCase& c, std::ostream* os) { *os << "GK" << c.id; }

class DesktopMotion : public ::testing::TestWithParam<DesktopCase> {
 protected:
  PuzzleScene puzzle;
};

TEST_P(DesktopMotion, KeyboardAndMouseSolveTheLevel) {
  const DesktopCase& c = GetParam();
  ASSERT_FALSE(Accelerometer::FromDeviceSensor()) << "this machine has a sensor";
  ASSERT_NE(puzzle.OpenLevel(c.id), nullptr);
  const int64_t zuan = puzzle.gm().zuan;
  Node* hint = puzzle.Part("txt_motion_hint");
  EXPECT_EQ(puzzle.Driver().ReadText(hint->Path()), MotionInput::kHint);
  EXPECT_LE(hint->GetComponent<Text>()->PreferredSize().y, hint->Size().y) << "the hint is cut";
  puzzle.scene.Seconds(1.f);
  EXPECT_EQ(puzzle.notices, 0) << "solved before any input";
  puzzle.PlayAll(c.solution);
  EXPECT_EQ(puzzle.notices, 1);
  puzzle.scene.Seconds(0.6f);
  ASSERT_TRUE(puzzle.ClaimReward());
  EXPECT_EQ(puzzle.gm().zuan, zuan + NaodongDialog::kRewardZuan);
}

// The ids must stay distinct, because the name generator at the end builds each test's name from
// the id alone.
INSTANTIATE_TEST_SUITE_P(
    MotionLevels, DesktopMotion,
    ::testing::Values(DesktopCase{1025, {"key:space"}}, DesktopCase{1033, {"rshake", "wait:1.2"}},
                      DesktopCase{1044, {"key:space", "tap:scene/img_hz"}},
                      DesktopCase{1046, {"rshake"}},
                      DesktopCase{1050, {"rshake", "tap:scene/btn_fz"}},
                      DesktopCase{1065, {"key:space", "wait:1.5"}},
                      DesktopCase{1077, {"rshake", "tap:btn_ok"}}, DesktopCase{1041, {"key:up:2"}},
                      DesktopCase{1051, {"tilt:0,200:5", "wait:0.3", "untilt"}},
                      DesktopCase{1061, {"tilt:0,240:5", "until:4", "untilt"}}),
    [](const ::testing::TestParamInfo<DesktopCase>& param) {
      return "GK" + std::to_string(param.param.id);
    });

class MotionMechanics : public ::testing::Test {
 protected:
  PuzzleScene puzzle;
};

// The slow inputs come first and must leave the notice count at 0. Three shakes in a row then
// follow, and the count must stop at 1.
TEST_F(MotionMechanics, AShakeLevelActsOnceAndSlowTiltsAreNoShake) {
  ASSERT_NE(puzzle.OpenLevel(1046), nullptr);
  // Tilting slowly changes the reading a little each frame, and so does a slow
  // back-and-forth: no shake.
  puzzle.PlayAll({"tilt:150,150:20", "tilt:-150,0:20", "untilt", "key:left:0.5"});
  EXPECT_EQ(puzzle.notices, 0);
  puzzle.PlayAll({"key:space", "wait:0.5", "key:space", "rshake"});
  EXPECT_EQ(puzzle.notices, 1);
  EXPECT_TRUE(puzzle.Visible("scene/img_gui2"));
}

TEST_F(MotionMechanics, HoneyPausesWhileThePhoneIsNotUpsideDown) {
  ASSERT_NE(puzzle.OpenLevel(1041), nullptr);
  // Only frames with a reading of 1 on y count: 30 + 20 = 50. The 30 frames at 0.5 between them
  // neither add to the count nor reset it, which is why a single further frame is enough.
  puzzle.PlayAll(
      {"accel:0,1,0", "frames:30", "accel:0,0.5,0", "frames:30", "accel:0,1,0", "frames:20"});
  EXPECT_EQ(puzzle.notices, 0) << "50 frames upside down";
  puzzle.Play("frames:1");
  EXPECT_EQ(puzzle.notices, 1) << "the 51st";
}

TEST_F(MotionMechanics, TheArrowSamplesFiveTimesASecond) {
  ASSERT_NE(puzzle.OpenLevel(1051), nullptr);
  // With a sample each 0.2 s, the one upward frame at about 0.25 s falls between the samples at
  // 0.2 and 0.4 s, so the arrow must not have turned.
  puzzle.PlayAll(
      {"accel:0,-1,0", "wait:0.25", "accel:0,1,0", "frames:1", "accel:0,-1,0", "wait:0.5"});
  EXPECT_EQ(puzzle.notices, 0) << "a brief upward reading between samples is missed";
  EXPECT_NEAR(puzzle.Part("scene/tran_num")->LocalRotation(), 0, 0.01);
}

// Lying flat (|x| and |y| about 0.1 or less) the reading has no direction: the arrow rests
// pointing up rather than turning to wherever atan2 of nothing lands.
TEST_F(MotionMechanics, TheArrowRestsUpWhileLyingFlat) {
  struct Case {
    const char* reading;
    float rotation;
  };
  ASSERT_NE(puzzle.OpenLevel(1051), nullptr);
  for (Case c : {Case{"1,0,0", 90}, Case{"0,0,0", 0}, Case{"-1,0,0", 270}, Case{"0.08,-0.06,-1", 0},
                 Case{"0.3,0,0", 90}}) {
    puzzle.PlayAll({std::string("accel:") + c.reading, "wait:0.25"});
    EXPECT_NEAR(puzzle.Part("scene/tran_num")->LocalRotation(), c.rotation, 0.01) << c.reading;
  }
  EXPECT_EQ(puzzle.notices, 0);
}

// A host accelerometer the test moves by hand.
class HandHeldHost : public HostAccelerometerSource {
 public:
  void Start(Listener l) override { listener = std::move(l); }
  void Stop() override {
    listener = nullptr;
    stopped = true;
  }
  // Empty until Start and again after Stop. The test checks it to see that the level subscribed,
  // then calls it to deliver a reading.
  Listener listener;
  bool stopped = false;
};

// The build's platform for one test, and the host as it was after it.
struct OnPlatform {
  explicit OnPlatform(const std::string& type) : before(GameManager::platformType) {
    GameManager::platformType = type;
  }
  // Being a destructor, this also runs when an ASSERT leaves the test early, so later tests don't
  // inherit the changed platform or the host's source.
  ~OnPlatform() {
    GameManager::platformType = before;
    MiniGameHost::Instance().Reset();
  }
  std::string before;
};

TEST_F(MotionMechanics, OnAMiniGameHostTheHostsReadingsCount) {
  // The platform and the source must both be in place before OpenLevel, since the level subscribes
  // while it opens: the listener is checked straight after.
  OnPlatform wx("WXMini");
  auto host = std::make_shared<HandHeldHost>();
  MiniGameHost::Instance().SetAccelerationSource(host);
  ASSERT_NE(puzzle.OpenLevel(1046), nullptr);
  ASSERT_TRUE(host->listener) << "the level listens to the host";
  // The same reading is sent by two routes. Through the engine it must do nothing; through the
  // host's listener, below, it solves the level.
  puzzle.PlayAll({"accel:1,1,0.5", "frames:2"});
  EXPECT_EQ(puzzle.notices, 0) << "the host's readings, not the engine's";
  host->listener(Vec3{1, 1, 0.5f});
  puzzle.Play("frames:1");
  EXPECT_EQ(puzzle.notices, 1);
  // The test keeps its own shared pointer to the host, so the stopped flag can still be read once
  // the level has closed.
  puzzle.Driver().Tap(puzzle.Dialog()->btn_close->GetNode()->Path());
  puzzle.scene.Seconds(0.3f);
  EXPECT_TRUE(host->stopped) << "the level stops the host's accelerometer when it goes";
}

}  // namespace
