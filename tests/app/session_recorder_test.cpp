// A recorded session: the game takes one input a frame, moves with no button are left out,
// every step is on disk as soon as it is complete, video outcomes become steps, and what is
// written reads back as a script.
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include "GameProcess.h"
#include "StartupFixture.h"
#include "app/script/Script.h"
#include "app/script/SessionRecorder.h"
#include "core/settings/Settings.h"
#include "engine/testing/TestDriver.h"

using namespace startup_test;

namespace {

// The lines after the recording's header comments.
std::vector<std::string> Steps(const std::string& file) {
  std::vector<std::string> steps;
  std::istringstream in(ReadFileText(file));
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') steps.push_back(line);
  return steps;
}

// A video on screen that the test closes; like the real one it refuses a second at once.
class HeldVideo : public VideoPresenter {
 public:
  void Present(int, std::function<void(VideoOutcome)> done) override {
    if (finished) return done(VideoOutcome::Failed);
    finished = std::move(done);
  }
  void Close(VideoOutcome outcome) {
    auto done = std::move(finished);
    finished = nullptr;
    done(outcome);
  }
  std::function<void(VideoOutcome)> finished;
};

class SessionRecorderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    recorder = SessionRecorder::Open(dir.file("rec.txt"), 1750000000, 7, &error);
    ASSERT_TRUE(recorder) << error;
    videos = recorder->Attach(driver.GetApp(), screen);
    // What reaches the game, frame by frame.
    driver.GetApp().SetKeyHandler([this](const InputEvent& e) {
      if (e.type == InputEvent::Type::KeyDown) keyFrames.push_back(driver.Tree().FrameCount());
    });
  }
  void Post(InputEvent e) { driver.GetApp().Post(e); }
  InputEvent Pointer(InputEvent::Type type, float x, float y) {
    return InputEvent::Pointer(type, driver.DesignToScreen({x, y}));
  }

  TempDir dir;
  TestDriver driver;
  std::shared_ptr<HeldVideo> screen = std::make_shared<HeldVideo>();
  std::unique_ptr<SessionRecorder> recorder;
  std::shared_ptr<VideoPresenter> videos;
  std::vector<int64_t> keyFrames;
};

TEST_F(SessionRecorderTest, OneInputAFrameWrittenAsStepsWithTheWaitsBetween) {
  using T = InputEvent::Type;
  // Everything arrives in one frame, as a fast click and a typed key do.
  Post(Pointer(T::PointerMove, 10, 10));  // no button held: left out
  Post(Pointer(T::PointerDown, 375, 600));
  Post(Pointer(T::PointerMove, 380, 600));
  Post(Pointer(T::PointerMove, 390, 600));  // one pointer's moves in a frame: its last
  Post(Pointer(T::PointerUp, 390, 600));
  Post(InputEvent::Key(T::KeyDown, SDLK_LEFT));
  Post(InputEvent::Text("a \"b\""));
  Post(InputEvent::Key(T::KeyUp, SDLK_LEFT));
  driver.StepFrames(10);
  Post(InputEvent::Key(T::KeyDown, SDLK_RIGHT));
  driver.StepFrames(1);
  EXPECT_EQ(keyFrames, (std::vector<int64_t>{4, 11})) << "the key waited its turn";

  // Each step is on disk already, before the recording ends.
  EXPECT_EQ(
      Steps(dir.file("rec.txt")),
      (std::vector<std::string>{"start-clock 1750000000", "seed 7", "down 375 600", "move 390 600",
                                "up 390 600", "keydown Left", "type \"a \\\"b\\\"\"", "keyup Left",
                                "wait 0.133", "keydown Right"}));
  Script script;
  std::string error;
  ASSERT_TRUE(ParseScript("rec.txt", ReadFileText(dir.file("rec.txt")), &script, &error)) << error;
  EXPECT_EQ(script.startClock, 1750000000.0);
  EXPECT_EQ(script.seed, 7u);
  EXPECT_EQ(script.steps.at(4).text, "a \"b\"");
}

// The presses on the video itself are not the game's; its outcome is the step.
TEST_F(SessionRecorderTest, AVideosOutcomeIsAStepAndItsPressesAreNot) {
  using T = InputEvent::Type;
  ASSERT_TRUE(videos);
  VideoOutcome seen = VideoOutcome::Failed, second = VideoOutcome::Watched;
  videos->Present(5, [&](VideoOutcome o) { seen = o; });
  driver.StepFrames(2);
  Post(Pointer(T::PointerDown, 375, 1000));
  Post(Pointer(T::PointerUp, 375, 1000));
  driver.StepFrames(3);
  // A second video asked for while one shows is refused on the spot, as a replay refuses it.
  videos->Present(5, [&](VideoOutcome o) { second = o; });
  EXPECT_EQ(second, VideoOutcome::Failed);
  screen->Close(VideoOutcome::ClosedEarly);
  EXPECT_EQ(seen, VideoOutcome::ClosedEarly);
  Post(Pointer(T::PointerDown, 10, 10));
  driver.StepFrames(1);
  EXPECT_EQ(Steps(dir.file("rec.txt")),
            (std::vector<std::string>{"start-clock 1750000000", "seed 7", "wait 0.133",
                                      "video cancel", "down 10 10"}));
}

TEST(SessionRecorderOpenTest, RefusesAMissingFolderAndTheSaveFiles) {
  TempDir dir;
  Settings& settings = Settings::Instance();
  const std::string before = settings.Get("data_dir");
  settings.Set("data_dir", dir.path());
  std::string error;
  EXPECT_FALSE(SessionRecorder::Open(dir.file("no/such/rec.txt"), 0, 0, &error));
  EXPECT_NE(error.find("no folder"), std::string::npos) << error;
  EXPECT_FALSE(SessionRecorder::Open(dir.file("gamejm.json"), 0, 0, &error));
  EXPECT_NE(error.find("will not record over the save file"), std::string::npos) << error;
  settings.Set("data_dir", before);
}

}  // namespace
