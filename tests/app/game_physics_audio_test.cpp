// The game app's own physics and audio, as the running game has them: a body dropped onto
// a collider in the game's world reports enter, stay while it rests, and exit; a button the
// player presses sounds its click (recorded by the headless audio backend).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "StartupFixture.h"
#include "core/events/GameEvent.h"
#include "engine/audio/AudioBackend.h"
#include "engine/physics/GravityChange.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsSystem.h"
#include "ui/frame/SceneTool.h"

namespace startup_test {
namespace {

// Writes down every contact phase its node's colliders report.
class ContactLog : public Component, public ContactListener {
 public:
  std::vector<ContactPhase> phases;
  void OnContact(Collider*, Collider*, ContactPhase phase) override { phases.push_back(phase); }
  int Count(ContactPhase phase) const {
    return static_cast<int>(std::count(phases.begin(), phases.end(), phase));
  }
};

class GameWorldTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    ASSERT_TRUE(Launch()) << startError;
    ASSERT_TRUE(StepUntilMainView());
  }
  Node* World(const char* name) {
    return game->GetApp().Tree().Root()->CreateChild(name, Node::Kind::World);
  }
};

TEST_F(GameWorldTest, ABodyDroppedOnAColliderEntersStaysWhileRestingAndExits) {
  ASSERT_NE(game->GetApp().Physics(), nullptr);
  Node* ground = World("ground");
  ground->SetLocalPosition({0, -3, 0});
  ground->AddComponent<BoxCollider>()->size = {6, 0.5f};
  Node* ball = World("ball");
  ball->SetLocalPosition({0, 0, 0});
  ball->AddComponent<PhysicsBody>();
  ball->AddComponent<CircleCollider>()->radius = 0.4f;
  auto* log = ball->AddComponent<ContactLog>();

  driver->StepSeconds(3);  // falls, bounces out, comes to rest
  EXPECT_GE(log->Count(ContactPhase::Enter), 1);
  ASSERT_FALSE(log->phases.empty());
  EXPECT_EQ(log->phases.back(), ContactPhase::Stay);  // resting on the ground
  const int stays = log->Count(ContactPhase::Stay);
  driver->StepSeconds(1);
  EXPECT_GE(log->Count(ContactPhase::Stay), stays + 25);  // every frame while it rests
  EXPECT_NEAR(ball->LocalPosition().y, -3 + 0.25f + 0.4f, 0.05f);

  ball->SetLocalPosition({0, 3, 0});  // lifted off by the game
  driver->StepFrames(1);
  EXPECT_EQ(log->phases.back(), ContactPhase::Exit);
}

TEST_F(GameWorldTest, GravityChangedByALevelIsPutBackWhenTheLevelGoes) {
  PhysicsSystem& physics = *game->GetApp().Physics();
  const PhysicsVec normal = physics.World().Gravity();
  EXPECT_FLOAT_EQ(normal.y, -9.81f);
  {
    GravityChange tilted(physics, {3, -2});
    EXPECT_FLOAT_EQ(physics.World().Gravity().x, 3);
    GravityChange zero(physics, {0, 0});
    EXPECT_FLOAT_EQ(physics.World().Gravity().y, 0);
  }
  EXPECT_FLOAT_EQ(physics.World().Gravity().x, normal.x);
  EXPECT_FLOAT_EQ(physics.World().Gravity().y, normal.y);
}

TEST_F(GameWorldTest, PressingAButtonSoundsItsClickOnlyWithSoundOn) {
  auto* audio = dynamic_cast<NullAudio*>(game->GetApp().Audio());
  ASSERT_NE(audio, nullptr) << "headless runs record their sounds";
  SceneTool::alert("测试");
  driver->StepSeconds(0.4);  // its buttons take presses once it has opened
  ASSERT_TRUE(driver->Tap("btn_ok"));
  EXPECT_EQ(audio->SoundsPlayed(), (std::vector<std::string>{"audio/click"}));

  gm().yinxiao = 0;  // sound off in the settings
  SceneTool::alert("测试");
  driver->StepSeconds(0.4);  // its buttons take presses once it has opened
  ASSERT_TRUE(driver->Tap("btn_ok"));
  EXPECT_EQ(audio->SoundsPlayed().size(), 1u);
}

// The main view plays through the game's own audio: the looping tune once it starts (music
// on), the gold sound when a coin burst lands.
TEST_F(GameWorldTest, TheMainViewPlaysItsMusicAndSoundsThroughTheGamesAudio) {
  auto* audio = dynamic_cast<NullAudio*>(game->GetApp().Audio());
  ASSERT_NE(audio, nullptr);
  EXPECT_EQ(audio->MusicKey(), "audio/bg");
  EXPECT_TRUE(audio->MusicLoops());
  EventBus::Instance().post(GameEvent::gold_fly, std::make_shared<BaseEventVo>(0, 0, 0));
  EXPECT_TRUE(driver->StepUntil(
      [audio] {
        const auto played = audio->SoundsPlayed();
        return std::find(played.begin(), played.end(), "audio/gold") != played.end();
      },
      3));
}

}  // namespace
}  // namespace startup_test
