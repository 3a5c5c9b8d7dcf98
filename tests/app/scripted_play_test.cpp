// Scripted play: the script reader, the clock steps, repeatable runs and the state dump,
// the last two through the real binary.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "GameProcess.h"
#include "StartupFixture.h"
#include "app/script/Script.h"
#include "app/script/ScriptClock.h"
#include "app/script/ScriptRunner.h"
#include "app/script/StateDump.h"
#include "core/events/GameEvent.h"
#include "core/tools/PromptSink.h"
#include "engine/input/Acceleration.h"
#include "engine/input/PointerEvent.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "save/DiskSaveStorage.h"
#include "save/SaveJson.h"

using namespace startup_test;

namespace {
using Kind = ScriptStep::Kind;

// Returns a value, so it can only use EXPECT: a refused text is reported with the parser's
// message, and the script comes back in whatever state the parser left it. The calling test goes
// on, which is why most callers assert the number of steps before indexing them.
Script Parse(const std::string& text) {
  Script script;
  std::string error;
  EXPECT_TRUE(ParseScript("s.txt", text, &script, &error)) << error;
  return script;
}
}  // namespace

// --- Reading scripts ---

TEST(ScriptParseTest, ReadsEveryStepWithItsWords) {
  const Script s = Parse(
      "# a comment line\n"
      "\n"
      "wait 1.5\n"
      "until GameView 20   # trailing comment\n"
      "tap Panel/btn_ok\n"
      "hold btn 0.6\n"
      "drag pet -120 40\n"
      "tapat 375 667\n"
      "dragat 10 20 30 40\n"
      "clock +3600\n"
      "clock -60\n"
      "tilt 0 -1 0\n"
      "key Return\n"
      "type \"你好 world\"\n"
      "event open_naodong 1006\n"
      "event refresh\n"
      "expect-text txt_gold \"1.23万\"\n"
      "expect-text txt_name \"\"\n"
      "expect-visible GameView\n"
      "expect-hidden LoginView\n"
      "screenshot \"a shot.png\"\n"
      "state s.json\n"
      "tree t.txt\n"
      "quit\n");
  // The text has 24 lines, but the comment and the blank line make no step, which leaves 22. This
  // is an ASSERT because the lines below index into the list.
  ASSERT_EQ(s.steps.size(), 22u);
  const ScriptStep& wait = s.steps[0];
  EXPECT_EQ(wait.kind, Kind::Wait);
  EXPECT_EQ(wait.line, 3);
  EXPECT_DOUBLE_EQ(wait.numbers.at(0), 1.5);
  EXPECT_EQ(s.steps[1].text, "GameView");
  // The path word stays out of `numbers`, so the distances begin at index 0 whether or not a step
  // names a node.
  EXPECT_EQ(s.steps[4].numbers, (std::vector<double>{-120, 40}));
  // The sign is part of the value: +3600 reads as 3600 and -60 as -60.
  EXPECT_DOUBLE_EQ(s.steps[7].numbers.at(0), 3600);
  EXPECT_DOUBLE_EQ(s.steps[8].numbers.at(0), -60);
  EXPECT_EQ(s.steps[10].key, SDLK_RETURN);
  EXPECT_EQ(s.steps[11].text, "你好 world");
  // `hasInt` tells an event with a number from one without; a payload of 0 alone could not.
  EXPECT_TRUE(s.steps[12].hasInt);
  EXPECT_EQ(s.steps[12].payload, 1006);
  EXPECT_FALSE(s.steps[13].hasInt);
  EXPECT_EQ(s.steps[14].text, "txt_gold");
  EXPECT_EQ(s.steps[14].text2, "1.23万");
  // An empty pair of quotes is a word of its own. If it were dropped, the step would be short of a
  // word and could never ask for an empty text.
  EXPECT_EQ(s.steps[15].text2, "");
  EXPECT_EQ(s.steps[18].text, "a shot.png");
  EXPECT_EQ(s.steps.back().kind, Kind::Quit);
  EXPECT_TRUE(s.HasStep(Kind::Screenshot));
}

TEST(ScriptParseTest, RefusesABadLineNamingFileLineAndStep) {
  // The messages have the form file, line, step with its first argument, then the reason. Later
  // arguments are left out, so `until GameView 1e308` is reported as `until GameView`. A quoting
  // error is found before there are words to name, so it carries only the file and line.
  const std::pair<const char*, const char*> cases[] = {
      {"jump 3", "s.txt:2: jump: unknown step"},
      {"wait", "s.txt:2: wait: missing words, expected wait S"},
      {"wait 1 2", "s.txt:2: wait 1: too many words"},
      {"wait soon", "s.txt:2: wait soon: expected seconds"},
      {"wait nan", "s.txt:2: wait nan: expected seconds"},
      {"wait inf", "s.txt:2: wait inf: expected seconds"},
      {"wait -1", "s.txt:2: wait -1: expected seconds"},
      {"wait 1e8", "s.txt:2: wait 1e8: expected seconds"},
      {"until GameView 1e308", "s.txt:2: until GameView: expected seconds"},
      {"clock 60", "s.txt:2: clock 60: expected +S or -S"},
      {"clock +-60", "s.txt:2: clock +-60: expected +S or -S"},
      {"clock +nan", "s.txt:2: clock +nan: expected +S or -S"},
      {"tapat 10", "s.txt:2: tapat 10: missing words"},
      {"tapat 10 1e9", "s.txt:2: tapat 10: expected a number"},
      {"tilt 0 0 x", "s.txt:2: tilt 0: expected a number"},
      {"key NoSuchKey", "s.txt:2: key NoSuchKey: unknown key"},
      {"event open_smallgame 3.5", "s.txt:2: event open_smallgame: expected a whole number"},
      {"event open_smallgame 99999999999", "s.txt:2: event open_smallgame: expected a whole"},
      {"tap \"\"", "s.txt:2: tap : a path cannot be empty"},
      {"expect-text \"txt gold", "s.txt:2: a quote is not closed"},
      {"state \"a\"b", "s.txt:2: a space must follow a closing quote"},
      {"quit now", "s.txt:2: quit now: too many words"},
      {"down", "s.txt:2: down: missing words, expected down PATH or down X Y"},
      {"down 1 2 3", "s.txt:2: down 1: too many words"},
      {"up 10", "s.txt:2: up 10: missing words, expected up or up X Y"},
      {"holdat 10 20", "s.txt:2: holdat 10: missing words"},
      {"holdat 10 20 -1", "s.txt:2: holdat 10: expected seconds"},
      {"drag pet 10 20 1e9", "s.txt:2: drag pet: expected seconds"},
      {"dragat 1 2 3 4 x", "s.txt:2: dragat 1: expected seconds"},
      {"rdrag 1 2 3", "s.txt:2: rdrag 1: missing words"},
      {"key Up nan", "s.txt:2: key Up: expected seconds"},
      {"keydown", "s.txt:2: keydown: missing words"},
      {"keyup Nope", "s.txt:2: keyup Nope: unknown key"},
      {"touch 0 down 1 2", "s.txt:2: touch 0: expected a finger from 1 to 9"},
      {"touch 1 press 1 2", "s.txt:2: touch 1: expected one of down, move, up, got \"press\""},
      {"touch 1 down 1", "s.txt:2: touch 1: missing words"},
      {"video watch", "s.txt:2: video watch: expected one of finish, cancel, fail"},
      {"video", "s.txt:2: video: missing words"},
      {"wheel 1 2", "s.txt:2: wheel 1: missing words"},
      {"pause now", "s.txt:2: pause now: too many words"},
      {"expect-prompt", "s.txt:2: expect-prompt: missing words"},
      {"expect-tappable \"\"", "s.txt:2: expect-tappable : a path cannot be empty"},
      {"start-clock 1750000000", "s.txt:2: start-clock 1750000000: must come before the first"},
  };
  for (auto [line, message] : cases) {
    Script script;
    std::string error;
    // The bad line sits between two good ones, so the expected line number is 2 in every case and
    // a reader that always said 1 would fail.
    EXPECT_FALSE(ParseScript("s.txt", std::string("wait 1\n") + line + "\nquit\n", &script, &error))
        << line;
    // `rfind(message, 0)` looks only at position 0, so this is a starts-with test. The table may
    // therefore cut a message short, as it does where it stops at "missing words".
    EXPECT_EQ(error.rfind(message, 0), 0u) << line << " -> " << error;
  }
}

// The input steps: their forms, their optional durations, and what each reads.
TEST(ScriptParseTest, ReadsEveryInputStep) {
  // One script line and the fields it must fill. `text` defaults to empty for steps that take no
  // path or word.
  struct Case {
    const char* line;
    Kind kind;
    std::vector<double> numbers;
    std::string text = "";
  };
  // An optional duration that is left out is not filled with a default: `drag pet 10 -5` gives two
  // numbers and `drag pet 10 -5 1.5` gives three. The words after `down` choose the kind, a path
  // giving DownPath and two numbers giving Down. For `touch`, the finger is not among the numbers.
  const Case cases[] = {
      {"down btn_go", Kind::DownPath, {}, "btn_go"},
      {"down 10 20", Kind::Down, {10, 20}},
      {"move 11 21", Kind::Move, {11, 21}},
      {"up", Kind::Up, {}},
      {"up 12 22", Kind::Up, {12, 22}},
      {"holdat 105 904 0.8", Kind::HoldAt, {105, 904, 0.8}},
      {"drag pet 10 -5", Kind::Drag, {10, -5}, "pet"},
      {"drag pet 10 -5 1.5", Kind::Drag, {10, -5, 1.5}, "pet"},
      {"dragat 1 2 3 4 0.2", Kind::DragAt, {1, 2, 3, 4, 0.2}},
      {"rdrag 375 667 375 907 5", Kind::RightDrag, {375, 667, 375, 907, 5}},
      {"rdown 1 2", Kind::RightDown, {1, 2}},
      {"rup 3 4", Kind::RightUp, {3, 4}},
      {"touch 2 move 300 700", Kind::Touch, {300, 700}, "move"},
      {"wheel 375 600 -3", Kind::Wheel, {375, 600, -3}},
      {"key Up 2", Kind::Key, {2}, "Up"},
      {"key Return", Kind::Key, {}, "Return"},
      {"keydown Left", Kind::KeyDown, {}, "Left"},
      {"keyup Left", Kind::KeyUp, {}, "Left"},
      {"video cancel", Kind::Video, {}, "cancel"},
      {"pause", Kind::Pause, {}},
      {"resume", Kind::Resume, {}},
      {"expect-prompt 金币不足", Kind::ExpectPrompt, {}, "金币不足"},
      {"expect-tappable btn_close", Kind::ExpectTappable, {}, "btn_close"},
      {"expect-text txt \"第一行\\n第二行\"", Kind::ExpectText, {}, "txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const Script s = Parse(c.line);
    ASSERT_EQ(s.steps.size(), 1u);
    EXPECT_EQ(s.steps[0].kind, c.kind);
    EXPECT_EQ(s.steps[0].numbers, c.numbers);
    EXPECT_EQ(s.steps[0].text, c.text);
  }
  // The finger number goes to `payload`, the same field an event's number uses.
  EXPECT_EQ(Parse("touch 2 up 1 1").steps[0].payload, 2);
  // Escapes work in unquoted words too. The table above compares only `text`, so the second word
  // of `expect-text` is checked here.
  EXPECT_EQ(Parse("expect-text t 第一行\\n第二行").steps[0].text2, "第一行\n第二行");
  // Without the C++ escaping the script holds a, two backslashes, n, b. The pair becomes one
  // backslash first, so the n after it is a plain letter and no line break appears.
  EXPECT_EQ(Parse("type \"a\\\\nb\"").steps[0].text, "a\\nb") << "an escaped backslash";
}

// A recorded session starts with its clock and seed; they set up the run, they play nothing.
TEST(ScriptParseTest, ARecordingsClockAndSeedComeFirst) {
  const Script s = Parse("# recorded\nstart-clock 1798877458\nseed 713365876\nwait 1\n");
  // Both values land in fields of the script itself, so of the three lines after the comment only
  // `wait` becomes a step.
  EXPECT_EQ(s.startClock, 1798877458.0);
  EXPECT_EQ(s.seed, 713365876u);
  ASSERT_EQ(s.steps.size(), 1u);
  // A negative time, an extra word, a seed that is no number and a second seed are each refused.
  for (const char* bad :
       {"start-clock -1\n", "start-clock 1 2\n", "seed x\n", "seed 1\nseed 2\n"}) {
    Script script;
    std::string error;
    EXPECT_FALSE(ParseScript("s.txt", bad, &script, &error)) << bad;
  }
}

TEST(ScriptParseTest, QuotesHoldSpacesAndEscapes) {
  // A # inside quotes is text and outside them starts a comment. Tabs and runs of spaces part
  // words, and a trailing carriage return belongs to no word.
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"type \"a b\"", {"type", "a b"}},
      {"type \"say \\\"hi\\\"\"", {"type", "say \"hi\""}},
      {"type \"a#b\" # comment", {"type", "a#b"}},
      {"a\tb  c\r", {"a", "b", "c"}},
      {"  # only a comment", {}},
  };
  for (const auto& [line, words] : cases) {
    std::vector<std::string> got;
    std::string error;
    // A line with only a comment is a success with no words, not an error.
    EXPECT_TRUE(SplitScriptLine(line, &got, &error)) << line;
    EXPECT_EQ(got, words) << line;
  }
}

TEST(ScriptParseTest, ReadsFilesSavedByWindowsEditors) {
  // The three leading bytes are the UTF-8 byte order mark; left in place they would become part of
  // the first word and make it an unknown step. In the C++ literal, `\xBF` ends only because w is
  // not a hex digit, so a first step starting with a letter from a to f would need the literal
  // split.
  const Script s = Parse("\xEF\xBB\xBFwait 1\r\nexpect-text txt \"a b\"\r\nquit\r\n");
  ASSERT_EQ(s.steps.size(), 3u);
  EXPECT_EQ(s.steps[0].kind, Kind::Wait);
  EXPECT_EQ(s.steps[1].text2, "a b");
  EXPECT_EQ(s.steps[2].line, 3);
}

// --- Clock steps, in the game ---

struct ClockCase {
  // Script text played while the game is in the background; empty plays no step at all.
  const char* step;
  double moved;  // how far the clock the game reads moves
  int64_t away;  // offline seconds the catch-up then counts
};

// Runs the game inside the test process with a clock the script can move. Tests call Launch first,
// since Play and Away need the running game. GetParam works only in the TEST_P here; fixtures
// derived from this one for plain TEST_F tests have no parameter to read.
class ScriptClockTest : public StartupTest, public ::testing::WithParamInterface<ClockCase> {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    // Installed before a test calls Launch, so the start-up already reads this clock.
    TimeTool::SetClock(&scriptClock);
  }
  void TearDown() override {
    // The runner was built on the game's App, so it goes while the App is still there. The clock
    // then stops asking for game time, because the function a test gave it holds a reference to
    // the App that the base class is about to take down.
    runner.reset();
    scriptClock.FreezeGameTime();
    StartupTest::TearDown();
  }
  // Plays `text` with the script runner; the failure line when it fails.
  std::string Play(const std::string& text) {
    Script script;
    std::string error;
    // A parse error and a failed step come back the same way, and success is the empty string, so
    // tests compare the result with "" or with the full message.
    if (!ParseScript("s.txt", text, &script, &error)) return error;
    // Made on first use and kept, so later calls in one test go on with the same runner.
    if (!runner) runner = std::make_unique<ScriptRunner>(game->GetApp(), scriptClock);
    return runner->Run(script, &error) ? std::string() : error;
  }
  // Sends the app to the background or back as the platform would. The frame after the post lets
  // the app handle the event, so on return the offline catch-up has run before the test reads the
  // result.
  void Away(bool away) {
    game->GetApp().Post(
        InputEvent::Of(away ? InputEvent::Type::Background : InputEvent::Type::Foreground));
    driver->StepFrames(1);
  }

  // Unix seconds at which the clock starts. It is declared before `runner`, so it is destroyed
  // after the runner that uses it.
  ScriptClock scriptClock{1'750'000'000.0};
  std::unique_ptr<ScriptRunner> runner;
};

// The offline catch-up on return reads the clock: a clock moved forward while away counts
// as time away; moved back it counts as none. Game time, frames and the rest of the state
// do not move with it.
TEST_P(ScriptClockTest, ClockStepsMoveOnlyTheClockTheRulesRead) {
  const ClockCase c = GetParam();
  ASSERT_TRUE(Launch()) << startError;
  App& app = game->GetApp();
  // Game time is the frame count over 30, so 90 frames are 3 seconds and no wall time comes in.
  // This can only be set once Launch has made the App.
  scriptClock.SetGameTime([&app] { return app.Tree().FrameCount() / 30.0; });
  ASSERT_TRUE(StepUntilMainView());
  const int stamina = gm().tlNum;
  const int64_t gold = gm().gold;

  Away(true);
  // Read after Away(true), because that call plays a frame of its own which would otherwise show
  // up in the differences below.
  const int64_t frames = app.Tree().FrameCount();
  const double gameTime = app.Tree().Time();
  const double before = TimeTool::GetClock().Now();
  ASSERT_EQ(Play(c.step), "");
  EXPECT_EQ(app.Tree().FrameCount(), frames) << "a clock step plays no frame";
  EXPECT_DOUBLE_EQ(app.Tree().Time(), gameTime);
  // No frame has passed since `before` was read, so the whole difference comes from the step:
  // 3600, -3600 or 0.
  EXPECT_DOUBLE_EQ(TimeTool::GetClock().Now() - before, c.moved);
  Away(false);

  // The second of tolerance covers the frames played while leaving and returning, each a thirtieth
  // of a second. With the clock an hour back the expected count is 0, not -3600.
  EXPECT_NEAR(static_cast<double>(gm().lixianTime), static_cast<double>(c.away), 1.0);
  EXPECT_EQ(gm().tlNum, stamina);
  EXPECT_EQ(gm().gold, gold);
}

INSTANTIATE_TEST_SUITE_P(Moves, ScriptClockTest,
                         ::testing::Values(ClockCase{"", 0, 0},
                                           ClockCase{"clock +3600\n", 3600, 3600},
                                           ClockCase{"clock -3600\n", -3600, 0}));

// --- Pointer, event and tilt steps, in the game ---

// Records the presses that reach it, in design space.
class PressProbe : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
 public:
  // Totals since the probe was made; they are not reset between scripts, so a test adds up all its
  // presses.
  int downs = 0;
  int ups = 0;
  Vector2 down, up;  // screen positions
  // Length of the latest press in the tree's time, which advances with frames and not with the
  // wall clock.
  double heldFor = 0;
  void OnPointerDown(PointerEvent& e) override {
    ++downs;
    // Overwritten by each press, so after several presses only the latest is kept.
    down = e.position;
  }
  void OnPointerUp(PointerEvent& e) override {
    ++ups;
    up = e.position;
    // The event carries the time its press began, so the probe needs no record of its own and the
    // figure belongs to the press being released.
    heldFor = GetNode()->Tree()->Time() - e.pressTime;
  }
};

// Adds a target that reports what reached it, placed so that the steps' coordinates can be checked
// by arithmetic.
class ScriptStepsTest : public ScriptClockTest {
 protected:
  // A 100 × 100 target whose centre is at design (375, 300), above the game's screens.
  PressProbe* AddProbe(const std::string& name) {
    Node* layer = driver->Find("DialogCanvas");
    Node* node = layer->CreateChild(name, Node::Kind::Interface);
    node->SetSizeDelta({100, 100});
    // The offset runs from the centre of the 750 × 1334 design with y up. Design y 300 counts from
    // the top, so it lies 667 − 300 = 367 above the centre, and x 0 is design x 375.
    node->SetAnchoredPosition({0, 1334 / 2.f - 300});
    node->AddComponent<Image>();
    return node->AddComponent<PressProbe>();
  }
};

TEST_F(ScriptStepsTest, PointerStepsPressWhereTheyName) {
  ASSERT_TRUE(Launch()) << startError;
  ASSERT_TRUE(StepUntilMainView());
  PressProbe* probe = AddProbe("probe");
  driver->StepFrames(1);

  ASSERT_EQ(Play("tapat 375 300\n"), "");
  EXPECT_EQ(probe->downs, 1);
  EXPECT_NEAR(probe->down.x, 375, 0.5);
  // Design y 300 from the top is 1334 − 300 = 1034 from the bottom.
  EXPECT_NEAR(probe->down.y, 1334 - 300, 0.5);  // screen y is up

  ASSERT_EQ(Play("tap probe\nhold probe 0.5\n"), "");
  // One press from `tapat`, then one each from `tap` and `hold`.
  EXPECT_EQ(probe->downs, 3);
  EXPECT_EQ(probe->ups, 3);
  // Time is a sum of frame lengths, which can end a hair under 0.5 in floating point.
  EXPECT_GE(probe->heldFor, 0.5 - 1e-6);

  // Distances in design units, y down: released 100 right and 50 below the press.
  ASSERT_EQ(Play("drag probe 100 50\n"), "");
  EXPECT_NEAR(probe->up.x - probe->down.x, 100, 0.5);
  EXPECT_NEAR(probe->up.y - probe->down.y, -50, 0.5);
  ASSERT_EQ(Play("dragat 375 300 275 400\n"), "");
  // From (375, 300) to (275, 400) is 100 left and 100 down, and down is negative on the screen.
  EXPECT_NEAR(probe->up.x - probe->down.x, -100, 0.5);
  EXPECT_NEAR(probe->up.y - probe->down.y, -100, 0.5);

  // Another finger, a press held across steps, a hold at a position.
  ASSERT_EQ(Play("touch 2 down 375 300\ntouch 2 up 375 300\ndown probe\nup\nholdat 375 300 0.5\n"),
            "");
  // The two drags brought the count from 3 to 5; the second finger, the split press and the timed
  // hold bring it to 8.
  EXPECT_EQ(probe->downs, 8);
  EXPECT_EQ(probe->ups, 8);
  EXPECT_GE(probe->heldFor, 0.5 - 1e-6);

  // A press that would land on something else waits for it to go, then fails naming what is
  // on top; nothing was pressed.
  AddProbe("cover");
  driver->StepFrames(1);
  const int downs = probe->downs;
  const int64_t frames = game->GetApp().Tree().FrameCount();
  EXPECT_EQ(Play("wait 0\ntap probe\n"), "s.txt:2: tap probe: covered by cover");
  EXPECT_EQ(probe->downs, downs);
  // At 30 frames a second the 5 seconds of waiting are at least 150 frames.
  EXPECT_GE(game->GetApp().Tree().FrameCount() - frames, 5 * 30) << "the step timeout, 5 s";
}

// The tree file lists every node with its switched-off flag, its rectangle in design space
// (as tapat reads positions) and its own text.
TEST_F(ScriptStepsTest, TreeFileShowsNamesFlagsRectanglesAndTexts) {
  ASSERT_TRUE(Launch()) << startError;
  ASSERT_TRUE(StepUntilMainView());
  AddProbe("probe");
  AddProbe("switched_off")->GetNode()->SetActive(false);
  driver->StepFrames(1);
  ASSERT_EQ(Play("tree " + saves.file("tree.txt") + "\n"), "");
  const std::string tree = ReadFileText(saves.file("tree.txt"));
  // The rectangle is left, top, width and height: a 100 × 100 target centred on (375, 300) starts
  // at 325, 250. The newline and four spaces in the search also fix the indentation.
  EXPECT_NE(tree.find("\n    probe [325 250 100 100]\n"), std::string::npos) << tree;
  EXPECT_NE(tree.find("\n    switched_off (inactive) [325 250 100 100]\n"), std::string::npos)
      << tree;
  const size_t gold = tree.find(" txt_gold [");
  ASSERT_NE(gold, std::string::npos) << tree;
  const std::string line = tree.substr(gold, tree.find('\n', gold) - gold);
  // The five characters are the closing bracket, a space and the quoted 0, so the text must come
  // straight after the rectangle and end the line.
  EXPECT_EQ(line.substr(line.size() - 5), "] \"0\"") << line;
}

TEST_F(ScriptStepsTest, EventAndTiltStepsReachTheGame) {
  ASSERT_TRUE(Launch()) << startError;
  ASSERT_TRUE(StepUntilMainView());
  std::vector<std::pair<bool, int>> posts;
  // The handler writes to `posts` by reference. The subscription is declared after the list, so it
  // ends first.
  EventSubscription listen(GameEvent::open_smallgame, [&](const BaseEventVo* msg) {
    posts.emplace_back(msg != nullptr, msg ? msg->valint : 0);
  });
  ASSERT_EQ(Play("event open_smallgame 3\nevent open_smallgame\ntilt 0.5 -1 0.25\n"), "");
  // An event without a number arrives with a null message, not with one holding 0. The bool keeps
  // the two apart.
  EXPECT_EQ(posts, (std::vector<std::pair<bool, int>>{{true, 3}, {false, 0}}));
  const Vector3 g = Accelerometer::Current();
  EXPECT_FLOAT_EQ(g.x, 0.5f);
  EXPECT_FLOAT_EQ(g.y, -1.f);
  EXPECT_FLOAT_EQ(g.z, 0.25f);
}

// Going to the background and back with the steps runs the offline catch-up on return, for
// the time the clock moved while away.
TEST_F(ScriptStepsTest, PauseAndResumeRunTheCatchUp) {
  ASSERT_TRUE(Launch()) << startError;
  ASSERT_TRUE(StepUntilMainView());
  ASSERT_EQ(Play("pause\nclock +3600\nresume\n"), "");
  EXPECT_NEAR(static_cast<double>(gm().lixianTime), 3600, 1.0);
}

// expect-prompt reads the newest prompt, while it is on screen.
TEST_F(ScriptStepsTest, ExpectPromptReadsTheNewestPromptOnScreen) {
  ASSERT_TRUE(Launch()) << startError;
  ASSERT_TRUE(StepUntilMainView());
  // Makes the runner before the first prompt is shown; the Play calls below go on using it.
  ASSERT_EQ(Play("wait 0\n"), "");
  EXPECT_EQ(Play("expect-prompt 金币不足\n"),
            "s.txt:1: expect-prompt 金币不足: no prompt was shown");
  PromptSink::Get().ShowText("金币不足");
  // Gives the first prompt a frame of its own before the second replaces it as the newest.
  driver->StepFrames(1);
  PromptSink::Get().ShowText("钻石不足");
  ASSERT_EQ(Play("wait 0.3\nexpect-prompt 钻石不足\n"), "");
  // The match is against the newest prompt only. An older one does not pass, even though it was
  // shown just before.
  EXPECT_EQ(
      Play("expect-prompt 金币不足\n"),
      "s.txt:1: expect-prompt 金币不足: wanted \"金币不足\", the newest prompt is \"钻石不足\"");
  // The text is right this time, so the failure has to come from the prompt having left the screen
  // during the 3 seconds. The message differs from the one for a wrong text.
  EXPECT_EQ(
      Play("wait 3\nexpect-prompt 钻石不足\n"),
      "s.txt:2: expect-prompt 钻石不足: the newest prompt, \"钻石不足\", is no longer on screen");
}

// --- The real binary ---

class ScriptedRunTest : public StartupTest {
 protected:
  // Plays `text` from `dir` (files it names land there) on the data folder `saves`.
  GameRun Play(const TempDir& dir, const std::string& text, std::vector<std::string> args = {}) {
    // The script, its output and the `data` folder all live in `dir`, which is also the working
    // directory, so relative names resolve there. A test using separate folders therefore starts
    // each run without another run's save.
    WriteFileText(dir.file("play.txt"), text);
    std::vector<std::string> all = {"--script", "play.txt", "--data-dir", dir.file("data")};
    all.insert(all.end(), args.begin(), args.end());
    return RunGame(all, dir.path());
  }
};

// Compares raw bytes and not parsed values, so key order, number formatting and the picture's
// encoding must repeat as well.
TEST_F(ScriptedRunTest, SameClockAndSeedGiveByteIdenticalDumpsAndPictures) {
  const std::string script =
      "until GameView 20\nwait 1\ntap btn_go\nwait 2\nclock +120\nwait 1\nstate "
      "s.json\nscreenshot p.png\n";
  const std::vector<std::string> fixed = {"--clock", "1750000000", "--seed", "42"};
  TempDir a, b, c;
  const GameRun ra = Play(a, script, fixed);
  const GameRun rb = Play(b, script, fixed);
  ASSERT_EQ(ra.exitCode, 0) << ra.err;
  ASSERT_EQ(rb.exitCode, 0) << rb.err;
  const std::string dump = ReadFileText(a.file("s.json"));
  // Without this, two empty dumps would count as identical.
  ASSERT_FALSE(dump.empty());
  EXPECT_EQ(dump, ReadFileText(b.file("s.json")));
  EXPECT_EQ(ReadFileText(a.file("p.png")), ReadFileText(b.file("p.png")));
  // The picture is the main view as it stands: the dark gold bar at the top, the sky above
  // the board, the board's green lawn between two rows of nests.
  SDL_Surface* loaded = IMG_Load(a.file("p.png").c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  // RGBA32 puts the bytes in memory in the order red, green, blue, alpha on any machine, which the
  // sampling below counts on.
  SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->w, 750);
  EXPECT_EQ(shot->h, 1334);
  // Rows are `pitch` bytes apart, which may be more than the width times 4. It reads the surface
  // directly without checking bounds, so it is for points inside 750 × 1334 and only until the
  // surface is freed.
  auto at = [shot](int x, int y) {
    const auto* p = static_cast<const uint8_t*>(shot->pixels) + y * shot->pitch + x * 4;
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  // The checks compare channels and don't ask for exact colours, so small changes to the art pass.
  // The bar, for example, only has to stay under 300 of a possible 765.
  const auto bar = at(200, 75), sky = at(100, 120), panel = at(375, 430);
  EXPECT_LT(bar[0] + bar[1] + bar[2], 300) << "gold bar";
  EXPECT_GT(sky[2], sky[0] + 20) << "sky";
  EXPECT_GT(panel[1], panel[0]) << "nest panel";
  EXPECT_GT(panel[1], panel[2]) << "nest panel";
  SDL_FreeSurface(shot);
  // The start time is what the game read: the heartbeat of the start-up.
  EXPECT_EQ(nlohmann::json::parse(dump)["time"]["heartTime"], 1750000000);

  // Same script and seed with a later clock, to show that the heartbeat follows the argument. In
  // both runs it is the start time itself, although the script moves the clock by 120 and waits.
  const GameRun rc = Play(c, script, {"--clock", "1760000000", "--seed", "42"});
  ASSERT_EQ(rc.exitCode, 0) << rc.err;
  EXPECT_EQ(nlohmann::json::parse(ReadFileText(c.file("s.json")))["time"]["heartTime"], 1760000000);
}

// A save made by an earlier run, then the state dump of a run on it: every record the save
// holds is in the dump under the same key with the same content, decrypted; the dump has the
// time record too and never the save key.
TEST_F(ScriptedRunTest, StateHoldsTheRecordsTheSaveHolds) {
  TempDir dir;
  // Points the game in this process at the folder that Play later hands to the binary, so both
  // work on one save.
  UseSettings({{"data_dir", dir.file("data")}});
  Settings::Instance().Set("data_dir", dir.file("data"));
  ASSERT_TRUE(Launch()) << startError;
  ASSERT_TRUE(StepUntilMainView());
  gm().gold = 98765;
  gm().oneMap["pet_1"] = "YES";
  ASSERT_TRUE(gm().CreateGamePetVo(3, true));
  gm().localManager->saveOneData(gm().oneMap);
  gm().localManager->saveBaseData();
  gm().localManager->saveData();
  // The first game must be finished before the binary opens the same folder.
  Quit();
  ASSERT_TRUE(std::filesystem::exists(dir.file("data/gamejm.json")));

  const GameRun run = Play(dir, "until GameView 20\nstate step.json\nquit\n",
                           {"--clock", "1750000100", "--state", "exit.json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string text = ReadFileText(dir.file("step.json"));
  const nlohmann::json dump = nlohmann::json::parse(text);
  // At exit the heartbeat is stamped and written; the rest is as the step saw it.
  nlohmann::json atExit = nlohmann::json::parse(ReadFileText(dir.file("exit.json")));
  EXPECT_GE(atExit["time"]["heartTime"], dump["time"]["heartTime"]);
  // Kept before the record is overwritten, because it is compared with the time record on disk
  // further down.
  const nlohmann::json exitTime = atExit["time"];
  // With the time record made equal, one comparison of the whole object covers everything else.
  atExit["time"] = dump["time"];
  EXPECT_EQ(atExit, dump);

  LocalManager saved(std::make_unique<DiskSaveStorage>(dir.file("data")));
  saved.ReadData();
  // An empty map would let the loop below pass without checking anything.
  ASSERT_GT(saved.saveDataMap().size(), 0u);
  for (const std::string& key : saved.saveDataMap().keys()) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(dump.contains(key));
    // The map holds each record as JSON text. Parsing both sides compares content, whatever the
    // spacing or key order.
    EXPECT_EQ(dump[key], nlohmann::json::parse(*saved.saveDataMap().find(key)));
  }
  EXPECT_EQ(dump["base_key"]["gold"], 98765);
  EXPECT_EQ(dump["pet_key"].size(), 1u);
  EXPECT_EQ(dump["one_key"]["pet_1"], "YES");
  // One entry for each of the save's records, plus the time record.
  EXPECT_EQ(dump.size(), static_cast<size_t>(LocalManager::kKeyCount) + 1);
  saved.ReadTimeData();
  ASSERT_TRUE(saved.saveTimeVo());
  // Writing the record out and parsing it again gives its numbers the same form as those in the
  // dump file, so the two can be compared directly.
  EXPECT_EQ(exitTime, nlohmann::json::parse(savejson::Dump(savejson::ToJson(*saved.saveTimeVo()))));
  EXPECT_EQ(text.find(Settings::Instance().Get("save_key")), std::string::npos);
}

TEST_F(ScriptedRunTest, AStateFileThatCannotBeWrittenIsAnError) {
  TempDir dir;
  const GameRun step = Play(dir, "wait 0.1\nstate missing/s.json\n");
  // The step does not create the missing folder; it fails, and a failed step ends the run with
  // status 1.
  EXPECT_EQ(step.exitCode, 1);
  EXPECT_NE(step.err.find("play.txt:2: state missing/s.json: cannot write missing/s.json"),
            std::string::npos)
      << step.err;
  // Here the script itself succeeds and the write fails at exit, so the message has no script line
  // but the status is still 1.
  const GameRun atExit = Play(dir, "wait 0.1\n", {"--state", "missing/s.json"});
  EXPECT_EQ(atExit.exitCode, 1);
  EXPECT_NE(atExit.err.find("cannot write missing/s.json"), std::string::npos) << atExit.err;
  // Never over the save itself.
  const GameRun save = Play(dir, "wait 0.1\nstate data/gamejm.json\n");
  // Play keeps its data folder at `data` inside `dir`, so the relative name in the script is the
  // save in use.
  EXPECT_EQ(save.exitCode, 1);
  EXPECT_NE(save.err.find("will not write over the save file"), std::string::npos) << save.err;
}

// A quit signal during a long scripted wait ends the run at once, the save written; the
// script did not run to its end, so the status says so.
TEST_F(ScriptedRunTest, AQuitSignalStopsALongWait) {
  TempDir dir;
  // `before.json` marks that the main view is up and the long wait comes next. The wait is 365
  // days of 86400 seconds, below the 1e8 that the parser refuses.
  WriteFileText(dir.file("play.txt"), "until GameView 20\nstate before.json\nwait 31536000\n");
  // Started without waiting for its end, unlike RunGame, so that a signal can be sent while it
  // plays.
  const pid_t pid = StartGame({"--script", "play.txt", "--data-dir", dir.file("data")}, dir.path());
  ASSERT_GT(pid, 0);
  // Looks every 50 ms, 600 times at most, so a game that never gets there fails after about 30
  // seconds.
  for (int i = 0; i < 600 && !std::filesystem::exists(dir.file("before.json")); ++i) usleep(50'000);
  ASSERT_TRUE(std::filesystem::exists(dir.file("before.json")));
  kill(pid, SIGTERM);
  const GameRun run = WaitGame(pid, dir.path(), 60);
  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_NE(run.err.find("play.txt:3: wait 31536000: the game was asked to quit"),
            std::string::npos)
      << run.err;
  // The time record must be on disk even though the run was cut short.
  EXPECT_TRUE(std::filesystem::exists(dir.file("data/timejm.json")));
}
