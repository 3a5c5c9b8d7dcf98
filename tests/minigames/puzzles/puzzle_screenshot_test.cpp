// Pictures of five levels of different kinds, drawn by the software renderer into
// build/screenshots/ to be looked at, each checked for what the player must see.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "PuzzleScene.h"
#include "minigames/puzzles/contact/Niu.h"

namespace {

// A test opens a level, plays it part-way with scripted moves, calls Shoot and then counts
// coloured samples around named parts. Shoot has to come before Pixel, Count and TitleLetters,
// because they read rgba_, which holds only the latest picture. Part positions are looked up at
// counting time, not at shooting time, so letting the scene run on between the two would make the
// counts look in the wrong place.
class PuzzlePicture : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes GoogleTest skip the test body, so nothing is drawn without a
    // renderer.
    ASSERT_NE(puzzle.Driver().GetApp().GetRenderer(), nullptr) << "no software renderer";
  }
  void TearDown() override {
    // TearDown also runs after a failed ASSERT in the body, so the last picture is freed on that
    // path too.
    if (rgba_) SDL_FreeSurface(rgba_);
  }

  // Draws the screen into build/screenshots/<name> and reads it back.
  void Shoot(const std::string& name) {
    const auto dir = std::filesystem::path(PETNEST_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    const std::string file = (dir / name).string();
    ASSERT_TRUE(puzzle.Driver().Screenshot(file)) << file;
    // An EXPECT, so that the picture is still loaded and the colour checks still report what is on
    // screen.
    EXPECT_TRUE(puzzle.scene.Sprites().Misses().empty()) << "a picture is missing";
    SDL_Surface* png = IMG_Load(file.c_str());
    ASSERT_NE(png, nullptr);
    // A test may shoot several times, once for each level it opens; the former picture is released
    // before the pointer is replaced.
    if (rgba_) SDL_FreeSurface(rgba_);
    // In this format red sits in the lowest byte of the 32-bit value, then green, then blue, and
    // the shifts in Pixel rely on that. The conversion makes a new surface, so png has to be freed
    // on its own.
    rgba_ = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(png);
  }
  SDL_Color Pixel(Vector2 at) const {
    // Surface rows run downwards from the top. In a picture 100 pixels high, y = 0 is row 99 and y
    // = 99 is row 0.
    const int row = rgba_->h - 1 - static_cast<int>(at.y);  // screen y counts up
    // The pitch is in bytes and may include padding, so a quarter of it, not the width, is the
    // step from row to row in pixels. The position is not checked against the picture's edges:
    // callers must keep their squares inside it.
    const uint32_t p =
        static_cast<uint32_t*>(rgba_->pixels)[row * (rgba_->pitch / 4) + static_cast<int>(at.x)];
    // A value of 0xFF3C78F0 gives r = 240, g = 120 and b = 60; the alpha byte is dropped and 255
    // put in its place.
    return SDL_Color{static_cast<uint8_t>(p), static_cast<uint8_t>(p >> 8),
                     static_cast<uint8_t>(p >> 16), 255};
  }
  // Pixels (every third, in a square of `half` around the part's centre) that `want` accepts.
  int Count(const std::string& part, const std::function<bool(SDL_Color)>& want, int half = 30) {
    Node* node = puzzle.Part(part);
    // With no such part or no picture the count is 0, so a test that asks for more than some
    // number fails instead of crashing.
    if (!node || !rgba_) return 0;
    const Vector2 c = puzzle.scene.ScreenOf(node);
    int n = 0;
    // The thresholds in the tests are counts of samples, not of pixels. The default half of 30
    // gives 21 steps each way, 441 samples; a half of 20 gives 14 each way, 196 samples, and 60
    // gives 41 each way, 1681.
    for (int dy = -half; dy <= half; dy += 3)
      for (int dx = -half; dx <= half; dx += 3)
        if (want(Pixel({c.x + dx, c.y + dy}))) ++n;
    return n;
  }
  // Red and Orange overlap: (200, 80, 30) is accepted by both. Yellow needs green above 170 and
  // Pink needs blue above 120, so neither can be mistaken for Red.
  static bool Red(SDL_Color c) { return c.r > 180 && c.g < 110 && c.b < 110; }
  static bool Green(SDL_Color c) { return c.g > 150 && c.r < 140 && c.b < 140; }
  static bool Yellow(SDL_Color c) { return c.r > 200 && c.g > 170 && c.b < 90; }
  static bool Pink(SDL_Color c) { return c.r > 200 && c.g < 150 && c.b > 120; }
  // Red stops at 159 here and starts at 171 in Orange, so no colour counts as both.
  static bool Brown(SDL_Color c) {
    return c.r > 90 && c.r < 160 && c.g > 50 && c.g < 110 && c.b < 40;
  }
  static bool Orange(SDL_Color c) { return c.r > 170 && c.g > 60 && c.g < 140 && c.b < 60; }
  // The question on the title ribbon: white letters on orange.
  int TitleLetters() {
    Node* title = puzzle.Dialog()->txt_title->GetNode();
    const Vector2 c = puzzle.scene.ScreenOf(title);
    int n = 0;
    // 281 columns by 21 rows make 5901 samples, of which the tests ask for more than 150 white
    // ones.
    for (int dx = -280; dx <= 280; dx += 2)
      for (int dy = -30; dy <= 30; dy += 3) {
        SDL_Color p = Pixel({c.x + dx, c.y + dy});
        // Blue must be high as well, which keeps the orange of the ribbon out of the count.
        if (p.r > 235 && p.g > 235 && p.b > 235) ++n;
      }
    return n;
  }

  // GoogleTest builds a new fixture object for each test, so no test sees a level left open in
  // another one's scene.
  PuzzleScene puzzle{true};
  SDL_Surface* rgba_ = nullptr;
};

TEST_F(PuzzlePicture, FindTheBiggestAnimalAfterAMiss) {
  ASSERT_NE(puzzle.OpenLevel(1001), nullptr);
  puzzle.Play("tap:scene/btn_mouse");
  Shoot("puzzle_1001_miss.png");
  EXPECT_GT(TitleLetters(), 150) << "the question";
  EXPECT_GT(Count("scene/btn_mouse/Image", Red), 60) << "the cross over the mouse";
  // The limit on red keeps white and other light grounds out, and the floor on blue keeps out
  // browns and dark outlines.
  EXPECT_GT(Count("scene/btn_succ", [](SDL_Color c) { return c.r < 190 && c.b > 120; }), 20)
      << "the little elephant";
}

TEST_F(PuzzlePicture, KeypadWithATypedAnswer) {
  ASSERT_NE(puzzle.OpenLevel(1006), nullptr);
  puzzle.PlayAll({"tap:keys/k3", "tap:keys/k6"});
  Shoot("puzzle_1006_keypad.png");
  EXPECT_GT(TitleLetters(), 150);
  EXPECT_GT(Count("txt_da", Orange, 40), 20) << "the typed 36";
  EXPECT_GT(Count("scene/log", [](SDL_Color c) { return c.r > 150 && c.g > 90 && c.b < 90; }), 200)
      << "the log to saw";
  // Counts can't be negative, so a sum of 0 means neither a red cross nor a green tick is there:
  // typing alone must not judge the answer.
  EXPECT_EQ(Count("img_cuo", Red, 60) + Count("img_cuo", Green, 60), 0) << "no mark yet";
}

TEST_F(PuzzlePicture, IdiomCellsHalfFilled) {
  ASSERT_NE(puzzle.OpenLevel(1066), nullptr);
  // Each typed character goes into the next free cell, so two keys fill c1 and c2 and leave c3
  // empty.
  puzzle.PlayAll({"tap:keys/k0", "tap:keys/k2"});
  Shoot("puzzle_1066_cells.png");
  EXPECT_GT(Count("cells/c1", Orange), 15) << "不 in the first cell";
  EXPECT_GT(Count("cells/c2", Orange), 15) << "寒 in the second";
  EXPECT_EQ(Count("cells/c3", Orange), 0) << "the third is empty";
  EXPECT_GT(Count("keys/k11", [](SDL_Color c) { return c.r < 130 && c.g < 100; }), 10)
      << "the key 栗";
}

TEST_F(PuzzlePicture, CarouselSolvedShowsTheTick) {
  ASSERT_NE(puzzle.OpenLevel(1005), nullptr);
  puzzle.PlayAll({"tap:btn_left", "tap:btn_ok"});
  Shoot("puzzle_1005_tick.png");
  // The text shows that the answer is right; the colour count below it shows that the answer is
  // really drawn.
  EXPECT_EQ(puzzle.Driver().ReadText(puzzle.Part("txt_da")->Path()), "9");
  EXPECT_GT(Count("txt_da", Orange, 50), 30) << "the 9 on its card";
  EXPECT_GT(Count("img_cuo", Green, 60), 150) << "the tick over the picture";
}

TEST_F(PuzzlePicture, OrderedTapsShowTheirNumbers) {
  ASSERT_NE(puzzle.OpenLevel(1015), nullptr);
  puzzle.PlayAll({"tap:scene/n2", "tap:scene/n4"});
  Shoot("puzzle_1015_order.png");
  EXPECT_GT(Count("scene/n2/Image", Red, 20), 30) << "mark 1";
  EXPECT_GT(Count("scene/n4/Image", Red, 20), 30) << "mark 2";
  // Without this check, marks drawn on every number from the start would pass the two checks
  // above.
  EXPECT_EQ(Count("scene/n5/Image", Red, 20), 0) << "an untapped number has no mark";
  EXPECT_EQ(puzzle.Driver().ReadText(puzzle.Part("scene/txt_da")->Path()), "");
}

// The levels of the other families, mid-play.

TEST_F(PuzzlePicture, JigsawWithTwoPiecesHome) {
  ASSERT_NE(puzzle.OpenLevel(1039), nullptr);
  // A drag names the part and then the point it is dropped at; these two points are the pieces'
  // homes on the board.
  puzzle.PlayAll({"drag:scene/piece0:59,-449", "drag:scene/piece4:144,-338"});
  Shoot("puzzle_1039_jigsaw.png");
  EXPECT_GT(TitleLetters(), 150);
  EXPECT_GT(Count("scene/piece0", Yellow, 40), 40) << "the sun home on the board";
  EXPECT_GT(Count("scene/piece4", Red, 40), 10) << "the house home on the board";
  EXPECT_GT(Count("scene/piece5", Pink, 40), 10) << "the tulip still at its start";
  // Yellow elsewhere on the board would add to the first count and not to the second. The faint
  // sun kept in a slot has too much blue to pass as Yellow, which wants less than 90.
  EXPECT_EQ(Count("scene/board", Yellow, 140), Count("scene/piece0", Yellow, 40))
      << "only the sun on the board is yellow";
}

TEST_F(PuzzlePicture, MarblesRollingOutOfTheTiltedBox) {
  ASSERT_NE(puzzle.OpenLevel(1061), nullptr);
  puzzle.PlayAll({"accel:0,1,0", "wait:0.5"});
  Shoot("puzzle_1061_marbles.png");
  Node* ball = puzzle.Part("scene/ball0");
  // Heights count upwards, so a value above -150 means the ball has moved up.
  EXPECT_GT(ball->AnchoredPosition().y, -150) << "risen out of its row";
  EXPECT_GT(Count("scene/ball0", Red, 20), 30) << "the red marble where its node is";
  EXPECT_GT(Count("scene/floor", Brown, 30), 30) << "the box's floor";
  EXPECT_GT(Count(
                "txt_motion_hint", [](SDL_Color c) { return c.r < 160 && c.g < 160; }, 200),
            10)
      << "the desktop hint";
}

TEST_F(PuzzlePicture, CowsFallingAndTheCount) {
  ASSERT_NE(puzzle.OpenLevel(1011), nullptr);
  puzzle.Play("catch:1");
  puzzle.Play("wait:1.5");
  Shoot("puzzle_1011_cows.png");
  // The text reads "catch 4 falling cows", the number asked for after the one catch played above.
  EXPECT_EQ(puzzle.Driver().ReadText(puzzle.Part("scene/txt_num")->Path()), "接住4个掉下来的牛!");
  EXPECT_GT(Count(
                "scene/txt_num", [](SDL_Color c) { return c.b > 60 && c.r < 80; }, 60),
            20)
      << "the count in blue";
  int cows = 0;
  // The level may hold cows that are not in play, so only those with shiyong set are counted, and
  // only if dark patches are drawn where they stand. Part takes names relative to the level, so
  // the level's own path and the slash after it are cut off; that slash is the + 1.
  for (Niu* cow : puzzle.Level()->GetComponentsInChildren<Niu>())
    if (cow->shiyong && Count(
                            cow->GetNode()->Path().substr(puzzle.Level()->Path().size() + 1),
                            [](SDL_Color c) { return c.r < 80 && c.g < 80 && c.b < 80; }, 30) > 5)
      ++cows;
  EXPECT_GE(cows, 2) << "black-and-white cows on their way";
}

TEST_F(PuzzlePicture, RaceWithTheRocketCarAhead) {
  ASSERT_NE(puzzle.OpenLevel(1045), nullptr);
  // The order matters: the rocket is dropped before the start button is tapped, so its car has it
  // for the whole 0.6 seconds of the race.
  puzzle.PlayAll({"drag:scene/rocket:-367,-446", "tap:scene/btn_start", "wait:0.6"});
  Shoot("puzzle_1045_race.png");
  const float x3 = puzzle.Part("scene/img_che3")->AnchoredPosition().x;
  EXPECT_GT(x3, puzzle.Part("scene/img_che1")->AnchoredPosition().x + 100) << "twice as fast";
  EXPECT_GT(Count("scene/img_che3", Red, 50), 30) << "the rocket car";
  EXPECT_FALSE(puzzle.Visible("scene/rocket"));
}

TEST_F(PuzzlePicture, PiecesAfterTheStickBeatTheTiger) {
  ASSERT_NE(puzzle.OpenLevel(1055), nullptr);
  puzzle.PlayAll({"drag:scene/bangzi:0,-250", "wait:0.3"});
  Shoot("puzzle_1055_pieces.png");
  EXPECT_FALSE(puzzle.Visible("scene/hu"));
  EXPECT_GT(Count("scene/ji", Red, 50), 10) << "the rooster's comb";
  EXPECT_GT(Count("scene/bangzi", Orange, 50), 20) << "the stick stands where the tiger was";
  EXPECT_GT(Count("scene/chongzi", Green, 50), 5) << "the green bug";
}

// The pictures that carry a level's answer show what its words say.

// Pixels accepted by `want` in a square of `half` around a screen point.
int CountAt(const std::function<SDL_Color(Vector2)>& pixel, Vector2 at, int half,
            const std::function<bool(SDL_Color)>& want) {
  // The finer step of 2 suits thin things such as clock hands: a half of 4 gives 25 samples and a
  // half of 2 gives 9.
  int n = 0;
  for (int dy = -half; dy <= half; dy += 2)
    for (int dx = -half; dx <= half; dx += 2)
      if (want(pixel({at.x + dx, at.y + dy}))) ++n;
  return n;
}
// Blue has the loosest limit, so a navy such as (40, 50, 110) still counts as dark, while a grey
// of (95, 95, 95) fails on red.
bool Dark(SDL_Color c) { return c.r < 90 && c.g < 100 && c.b < 120; }

TEST_F(PuzzlePicture, ClockReadsAQuarterPastThree) {
  ASSERT_NE(puzzle.OpenLevel(1064), nullptr);
  Shoot("puzzle_1064_clock.png");
  const Vector2 c = puzzle.scene.ScreenOf(puzzle.Part("scene/face"));
  // CountAt stands outside the fixture and can't reach its protected Pixel, so the test hands it
  // over in a lambda.
  auto pixel = [this](Vector2 at) { return Pixel(at); };
  EXPECT_GT(CountAt(pixel, {c.x + 70, c.y}, 4, Dark), 4) << "a hand on the 3";
  // Screen y counts up, so the 6 lies at c.y - 60 and the 12 at c.y + 60.
  EXPECT_EQ(CountAt(pixel, {c.x, c.y - 60}, 4, Dark), 0) << "no hand on the 6";
  EXPECT_EQ(CountAt(pixel, {c.x, c.y + 60}, 4, Dark), 0) << "no hand on the 12";
  // The short hand has just left the 3 for the 4: it dips below the long one.
  EXPECT_GT(CountAt(pixel, {c.x + 50, c.y - 9}, 2, Dark), 0) << "the hour hand past the 3";
}

TEST_F(PuzzlePicture, TurtleOnItsBackAndAPanWithACrackedEgg) {
  ASSERT_NE(puzzle.OpenLevel(1046), nullptr);
  Shoot("puzzle_1046_turtle.png");
  // Green at least as strong as red shuts out yellows and browns, and the cap on blue shuts out
  // white.
  auto turtle = [](SDL_Color c) { return c.g > 100 && c.g >= c.r && c.b < 110; };
  EXPECT_GT(Count("scene/img_gui1", turtle, 100), 100) << "the turtle";
  puzzle.Dialog()->hide();
  // Time for the first dialog to close, so that it is not in the way of the next level's picture.
  puzzle.scene.Seconds(0.4f);
  ASSERT_NE(puzzle.OpenLevel(1042), nullptr);
  Shoot("puzzle_1042_egg.png");
  auto brown = [](SDL_Color c) { return c.r < 130 && c.g < 90 && c.b < 60; };
  EXPECT_GT(Count("scene/img_dan1", brown, 40), 8) << "the crack across the egg";
  EXPECT_GT(Count("scene/img_gz", Dark, 150), 100) << "the pan";
}

TEST_F(PuzzlePicture, JigsawSlotsShowTheOriginal) {
  ASSERT_NE(puzzle.OpenLevel(1039), nullptr);
  Shoot("puzzle_1039_preview.png");
  // The sun's piece starts elsewhere; its slot keeps a faint sun.
  auto paleYellow = [](SDL_Color c) { return c.r > 230 && c.g > 200 && c.b > 120 && c.b < 225; };
  // The blue between 121 and 224 tells the faint sun from both the full yellow of the piece and a
  // white ground.
  EXPECT_GT(Count("scene/slot0", paleYellow, 30), 20) << "the outline of the sun";
}

TEST_F(PuzzlePicture, BowAndArrowAimAtTheTarget) {
  ASSERT_NE(puzzle.OpenLevel(1007), nullptr);
  Shoot("puzzle_1007_bow.png");
  EXPECT_GT(Count("scene/target", Red, 60), 30) << "the target";
  EXPECT_GT(Count("scene/btn_arrow", Red, 60), 10) << "the arrow's feathers";
  // The arrow is turned to point up and to the left, where the target is.
  EXPECT_LT(puzzle.Part("scene/btn_arrow")->LocalRotation(), -20);
}

TEST_F(PuzzlePicture, DirtyCupsAndAThiefAndAStraightFrame) {
  ASSERT_NE(puzzle.OpenLevel(1038), nullptr);
  Shoot("puzzle_1038_cups.png");
  auto stain = [](SDL_Color c) { return c.r < 120 && c.g < 80 && c.b < 50; };
  EXPECT_GT(Count("scene/cup1", stain, 60), 10) << "stains on the cup";
  puzzle.Dialog()->hide();
  puzzle.scene.Seconds(0.4f);
  ASSERT_NE(puzzle.OpenLevel(1065), nullptr);
  Shoot("puzzle_1065_thief.png");
  // Three levels share this test and each Shoot replaces the picture, so a level's counts must
  // stand between its own Shoot and the next.
  EXPECT_GT(Count("scene/img_role", Dark, 80), 60) << "the masked thief";
  EXPECT_GT(Count("scene/img_role", Yellow, 80), 5) << "the bag of loot";
  puzzle.Dialog()->hide();
  puzzle.scene.Seconds(0.4f);
  ASSERT_NE(puzzle.OpenLevel(1057), nullptr);
  Shoot("puzzle_1057_frame.png");
  EXPECT_GT(Count("scene/tran_jia", Yellow, 60), 30) << "the round picture in the frame";
}

// 1048's cloth reads as a cloth: a red-and-white checked rag, not a yellow sponge.
TEST_F(PuzzlePicture, TheWipingClothIsACheckedRag) {
  ASSERT_NE(puzzle.OpenLevel(1048), nullptr);
  Shoot("puzzle_1048_cloth.png");
  // The channels are widened to int before the subtraction, so r - g can go below zero and doesn't
  // wrap round.
  auto check = [](SDL_Color c) { return c.r > 200 && c.g < 170 && c.r - c.g > 60; };
  auto white = [](SDL_Color c) { return c.r > 235 && c.g > 235 && c.b > 225; };
  EXPECT_GT(Count("scene/cloth", check, 30), 25) << "the cloth's red checks";
  EXPECT_GT(Count("scene/cloth", white, 30), 25) << "the cloth's white squares";
  EXPECT_LT(Count("scene/cloth", Yellow, 30), 5) << "a sponge's yellow";
}

// Levels whose pictures were cut off or too small to read: each shows its whole picture
// inside the scene, drawn to be looked at.
TEST_F(PuzzlePicture, PicturesSitWholeInsideTheirScene) {
  struct Case {
    int level;
    std::string part;   // the picture
    std::string scene;  // what it must lie inside
  };
  const std::vector<Case> cases = {
      {1010, "btn_click/leaf24", "btn_click"},
      {1030, "scene/paper6", "scene"},
      {1041, "scene/jar", "scene"},
      {1044, "scene/img_hz", "scene"},
      {1050, "scene/btn_fz/img_fz", "scene"},
      {1077, "scene/img_pic", "scene"},
      {1048, "scene/cloth", "scene"},
      {1018, "scene/btn_gu", "scene"},
      {1032, "scene/img_role", "scene"},
      {1053, "scene/tran_role2", "scene"},
      {1051, "scene/tran_num", "scene"},
      {1011, "scene/ctn", "scene"},
  };
  for (const Case& c : cases) {
    // Puts the level number into the failure messages of this round, as the checks read the same
    // for all the cases.
    SCOPED_TRACE(c.level);
    ASSERT_NE(puzzle.OpenLevel(c.level), nullptr);
    Shoot("puzzle_" + std::to_string(c.level) + "_whole.png");
    // These rectangles come from the layout and not from the drawn pixels; the shot is there to be
    // looked at and for Shoot's check on missing pictures. Touching an edge is allowed.
    const RectF inner = puzzle.Driver().ScreenRectOf(puzzle.Part(c.part));
    const RectF outer = puzzle.Driver().ScreenRectOf(puzzle.Part(c.scene));
    EXPECT_GE(inner.x, outer.x);
    EXPECT_GE(inner.y, outer.y);
    EXPECT_LE(inner.XMax(), outer.XMax());
    EXPECT_LE(inner.YMax(), outer.YMax());
    puzzle.Dialog()->hide();
    puzzle.scene.Seconds(0.4f);
  }
}

}  // namespace
