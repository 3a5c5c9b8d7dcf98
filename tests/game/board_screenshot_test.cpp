// Pictures of the board as a player sees it, written to build/screenshots/ and checked for
// what they must show: nests, prices, the bubble, the opened region, the placing arrows.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "GameScene.h"
#include "core/events/GameEvent.h"
#include "engine/render/PixelImageOps.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/board/Box.h"
#include "game/events/ShowMoveEventVo.h"
#include "support/SideButtons.h"
#include "ui/widgets/Effect.h"

using namespace game_test;

namespace {

struct Shot {
  PixelImage image;
  // Pixels within `half` screen pixels of `at` (screen coordinates, y up) close to `colour`.
  int Near(Vector2 at, int half, Color colour, int tolerance = 40) const {
    int count = 0;
    for (int dy = -half; dy <= half; ++dy) {
      for (int dx = -half; dx <= half; ++dx) {
        const int x = static_cast<int>(at.x) + dx;
        const int row = image.height - 1 - (static_cast<int>(at.y) + dy);
        if (x < 0 || row < 0 || x >= image.width || row >= image.height) continue;
        const uint8_t* p = image.rgba.get() + (row * image.width + x) * 4;
        if (std::abs(p[0] - colour.r) <= tolerance && std::abs(p[1] - colour.g) <= tolerance &&
            std::abs(p[2] - colour.b) <= tolerance)
          ++count;
      }
    }
    return count;
  }
};

Shot Take(GameScene& scene, const std::string& name) {
  const auto dir = std::filesystem::path(PETNEST_BINARY_DIR) / "screenshots";
  std::filesystem::create_directories(dir);
  const std::string path = (dir / name).string();
  EXPECT_TRUE(scene.Driver().Screenshot(path)) << path;
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return Shot{DecodeImage(bytes.data(), bytes.size())};
}

constexpr Color kWhite{255, 255, 255, 255};
constexpr Color kLawn{180, 228, 155, 255};
constexpr Color kCover{60, 60, 75, 255};
constexpr Color kArrow{126, 217, 87, 255};
constexpr Color kPricePill{58, 42, 30, 255};

}  // namespace

TEST(BoardPictures, FreshBoard) {
  GameScene scene(true);
  scene.Open();
  scene.Seconds(7);  // the car has brought the starter gifts
  Shot shot = Take(scene, "board_fresh.png");
  ASSERT_GT(shot.image.width, 0);
  // Nest 3 is priced (100 gold): its dark price pill sits under the nest.
  const Vector3 nest = scene.Nest(2).GetNode()->WorldPosition();
  EXPECT_GT(shot.Near(scene.Screen(nest + Vector3(0.2f, -0.42f, 0)), 6, kPricePill), 20);
  EXPECT_FALSE(scene.Board().boxAry[0]->empty());
}

TEST(BoardPictures, MidGameWithTenPetsAndABubble) {
  GameScene scene(true);
  scene.Veteran();
  scene.Open();
  for (int i = 0; i < 10; ++i) scene.PlacePet(i, i + 1);
  scene.Nest(3).Produce();
  scene.gm().gold = 123456;
  EventBus::Instance().post(GameEvent::update_base);
  EventBus::Instance().post(GameEvent::update_secondgold);
  scene.Seconds(0.5);
  Shot shot = Take(scene, "board_midgame.png");
  const Vector3 bubble = scene.Nest(3).tran_gold->WorldPosition();
  EXPECT_TRUE(scene.Nest(3).IsGoldShown());
  EXPECT_GT(shot.Near(scene.Screen(bubble), 30, kWhite, 20), 300);  // the white bubble
  EXPECT_EQ(scene.View().txt_gold->GetText(), "12.34万");
  EXPECT_FALSE(scene.View().txt_sp->GetText().empty());
}

TEST(BoardPictures, RegionThreeOpen) {
  GameScene scene(true);
  scene.Veteran();
  scene.gm().woSuoIndex = 2;
  for (int species = 1; species <= 20; ++species) scene.gm().petIdMap[std::to_string(species)] = 1;
  scene.Open();
  for (int i = 0; i < 25; ++i) scene.Unlock(i);
  scene.PlacePet(26, 21);
  scene.Board().MoveStrip(-20);
  scene.Seconds(0.5);
  Shot shot = Take(scene, "board_region3.png");
  // No cover over region 3: between its nests the lawn shows.
  const Vector3 between = scene.Nest(29).GetNode()->WorldPosition() + Vector3(0.9f, 1.0f, 0);
  EXPECT_GT(shot.Near(scene.Screen(between), 8, kLawn, 45), 100);
  EXPECT_EQ(shot.Near(scene.Screen(between), 8, kCover, 20), 0);
}

TEST(BoardPictures, MoveMode) {
  GameScene scene(true);
  scene.Veteran();
  scene.Open();
  scene.PlacePet(0, 1);
  scene.Unlock(1);
  scene.Unlock(2);
  scene.Driver().PressAt(scene.NestScreen(0));
  scene.Seconds(0.6);
  scene.Driver().ReleaseAt(scene.NestScreen(0));
  scene.Seconds(0.3);
  ASSERT_TRUE(scene.View().IsMoveMode());
  Shot shot = Take(scene, "board_move_mode.png");
  // Green arrows over the nests that can take the pet; the bottom bar gave way to "cancel".
  const Vector3 arrow = scene.Nest(1).tran_arrow->WorldPosition();
  EXPECT_GT(shot.Near(scene.Screen(arrow), 20, kArrow, 40), 50);
  EXPECT_FALSE(scene.View().bottomCtn->ActiveSelf());
  EXPECT_TRUE(scene.View().btn_cancel->ActiveSelf());
}

// The car drives in along the lane with the first starter gift, facing where it goes.
TEST(BoardPictures, TheCarDrivesIn) {
  GameScene scene(true);
  scene.Open();
  scene.Seconds(0.9);
  Node* car = scene.Board().effect_car->GetNode();
  ASSERT_TRUE(car->ActiveInHierarchy());
  const float x = car->LocalPosition().x;
  EXPECT_LT(x, 5.0f);
  EXPECT_GT(x, 0.0f);
  Shot shot = Take(scene, "board_car.png");
  // The truck's orange load and red body are on the road where the car is.
  const Vector3 at = car->WorldPosition() + Vector3(0, 0.35f, 0);
  EXPECT_GT(shot.Near(scene.Screen(at), 50, Color{245, 150, 40, 255}, 50), 100);
}

// On a long phone screen the resource display moves below the notch and the board keeps to
// the bottom: the top row's bubbles stay clear of the resource display.
TEST(BoardPictures, LongScreen) {
  GameScene scene(true, nullptr, 1080, 2340);
  scene.Veteran();
  scene.Open();
  for (int i : {10, 11, 12}) scene.PlacePet(i, i + 1);
  for (int i : {10, 11, 12}) scene.Nest(i).Produce();
  scene.Seconds(0.3);
  Shot shot = Take(scene, "board_long_screen.png");
  EXPECT_EQ(shot.image.width, 1080);
  EXPECT_EQ(scene.View().topctn->AnchoredPosition().y, -static_cast<float>(GameTool::top));
  const Camera& camera = scene.Tree().GetCamera();
  const Vector2 bubble = camera.WorldToScreen(scene.Nest(11).tran_gold->WorldPosition().XY());
  const Vector2 bar = scene.Driver().ScreenPositionOf(scene.View().txt_gold->GetNode());
  EXPECT_LT(bubble.y + 60, bar.y - 40);  // screen y grows upward
}

// Where a sprite's picture lands on the screen (screen pixels, y up).
RectF ScreenRectOfSprite(GameScene& scene, const SpriteRenderer& sprite) {
  const RectF b = sprite.LocalBounds();
  const Vector2 a = scene.Screen(Vector3(sprite.GetNode()->LocalToWorld({b.x, b.y})));
  const Vector2 c = scene.Screen(Vector3(sprite.GetNode()->LocalToWorld({b.XMax(), b.YMax()})));
  return {std::min(a.x, c.x), std::min(a.y, c.y), std::fabs(c.x - a.x), std::fabs(c.y - a.y)};
}

// In the second region the rows stand one above the other: a nest for sale keeps its price
// tag readable above an occupied nest whose bubble waits to be collected.
TEST(BoardPictures, APriceTagAboveABubbleStaysReadable) {
  GameScene scene(true);
  scene.Veteran();
  scene.gm().woSuoIndex = 1;
  for (int species = 1; species <= 16; ++species) scene.gm().petIdMap[std::to_string(species)] = 1;
  scene.Open();
  for (int i = 0; i < 13; ++i) scene.Unlock(i);
  for (int i = 13; i < 16; ++i) {
    scene.PlacePet(i, i + 1);
    scene.Nest(i).Produce();
  }
  scene.Board().MoveStrip(20);
  scene.Seconds(0.5);
  Shot shot = Take(scene, "board_price_over_bubble.png");
  for (int below = 13; below < 16; ++below) {
    const int above = below + 3;  // the nest of the next row, straight above
    SCOPED_TRACE(above);
    ASSERT_TRUE(scene.Nest(below).IsGoldShown());
    ASSERT_FALSE(scene.Nest(above).IsUnlocked());
    auto* bubble = scene.Nest(below).tran_gold->GetComponentInChildren<SpriteRenderer>();
    auto* tag = scene.Nest(above).price_bg->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(bubble && tag);
    const RectF b = ScreenRectOfSprite(scene, *bubble);
    const RectF t = ScreenRectOfSprite(scene, *tag);
    EXPECT_TRUE(b.YMax() <= t.y + 1 || b.XMax() <= t.x || t.XMax() <= b.x)
        << "the bubble [" << b.x << " " << b.y << " " << b.width << "x" << b.height
        << "] covers the price tag [" << t.x << " " << t.y << " " << t.width << "x" << t.height
        << "]";
    // The tag's dark pill and its white letters are on the picture.
    const Vector2 middle{t.x + t.width / 2, t.y + t.height / 2};
    EXPECT_GT(shot.Near(middle, 14, kPricePill, 30), 60);
    EXPECT_GT(shot.Near(middle, 14, kWhite, 30), 10);
  }
}

// The side buttons (every one of them shown, with their labels) leave every nest's collect
// bubble free to tap and to see: where the strip starts, and with all regions open and the
// strip dragged to its left end (the widest region under the right column).
TEST(BoardPictures, SideButtonsLeaveTheBubblesFree) {
  GameScene scene(true);
  scene.Veteran();
  scene.gm().woSuoIndex = 2;
  scene.Open();
  for (int i = 0; i < Chongwuwo::kNestCount; ++i) {
    scene.NestDirectly(i, i % 10 + 1);
    scene.Nest(i).Produce();
  }
  const std::vector<Node*> buttons = ShowEverySideButton(scene.Driver());
  ASSERT_FALSE(buttons.empty());
  for (const char* picture : {"board_side_buttons.png", "board_side_buttons_left_end.png"}) {
    SCOPED_TRACE(picture);
    if (picture != std::string("board_side_buttons.png")) {
      const Vector2 from = scene.Driver().DesignToScreen({575, 620});
      for (int i = 0; i < 6; ++i) scene.Driver().DragBetween(from, from - Vector2{400, 0}, 12);
    }
    scene.Seconds(0.5);
    Take(scene, picture);
    int seen = 0;
    for (int i = 0; i < Chongwuwo::kNestCount; ++i) {
      ASSERT_TRUE(scene.Nest(i).IsGoldShown()) << i;
      const Vector2 at = scene.Screen(scene.Nest(i).tran_gold->WorldPosition());
      const RectF bubble{at.x - 35, at.y - 35, 70, 70};
      if (bubble.XMax() <= 0 || bubble.x >= 750) continue;
      ++seen;
      for (Node* b : buttons) {
        const RectF r = scene.Driver().ScreenRectOf(b);
        const bool apart = r.XMax() <= bubble.x || bubble.XMax() <= r.x || r.YMax() <= bubble.y ||
                           bubble.YMax() <= r.y;
        EXPECT_TRUE(apart) << b->Path() << " covers the bubble of nest " << i;
      }
    }
    EXPECT_GE(seen, 10);
  }
  EXPECT_NEAR(scene.Board().StripX(), -7.5f, 1e-3);
}
