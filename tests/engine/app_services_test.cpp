// The engine's services belong to the App that made them: the acceleration source, the
// current scene tree and event system, the view templates and the physics. Apps made and
// freed in any order never leave a pointer to a freed one behind.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/app/App.h"
#include "engine/input/Acceleration.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/play/PlayDriver.h"
#include "engine/templates/TemplateLibrary.h"

namespace {

AppConfig Fast() {
  AppConfig config;
  config.fast = true;
  config.useDeviceSensor = false;
  return config;
}

TEST(AppServices, TheCurrentServicesAreTheNewestLiveAppsWhateverOrderAppsGo) {
  EXPECT_EQ(App::Current(), nullptr);
  EXPECT_EQ(Accelerometer::Current(), (Vector3{0, 0, 0}));  // no app: no reading
  auto first = std::make_unique<App>(Fast());
  auto second = std::make_unique<App>(Fast());
  EXPECT_EQ(App::Current(), second.get());
  EXPECT_EQ(SceneTree::Current(), &second->Tree());
  EXPECT_EQ(EventSystem::Current(), &second->Events());
  EXPECT_EQ(&TemplateLibrary::Instance(), &second->Templates());

  first->SetScriptedAcceleration({0.5f, 0, 0});
  second->SetScriptedAcceleration({0, 0.5f, 0});
  EXPECT_EQ(Accelerometer::Current(), (Vector3{0, 0.5f, 0}));

  // The older app goes first: the newer one stays current.
  first.reset();
  EXPECT_EQ(App::Current(), second.get());
  EXPECT_EQ(SceneTree::Current(), &second->Tree());
  EXPECT_EQ(EventSystem::Current(), &second->Events());

  // A third app, then the second goes: the third is current, never the freed first.
  auto third = std::make_unique<App>(Fast());
  second.reset();
  EXPECT_EQ(App::Current(), third.get());
  EXPECT_EQ(SceneTree::Current(), &third->Tree());
  EXPECT_EQ(EventSystem::Current(), &third->Events());
  EXPECT_EQ(Accelerometer::Current(), (Vector3{0, 0, -1}));  // its own keyboard tilt: flat
  third.reset();
  EXPECT_EQ(App::Current(), nullptr);
  EXPECT_EQ(SceneTree::Current(), nullptr);
  EXPECT_EQ(EventSystem::Current(), nullptr);
}

// A driver that set the tilt of an app that has since gone leaves nothing for the next app.
TEST(AppServices, AScriptedTiltGoesWithItsApp) {
  {
    auto app = std::make_unique<App>(Fast());
    PlayDriver driver(*app);
    driver.SetAcceleration({0, 0.95f, 0});
    EXPECT_EQ(Accelerometer::Current(), (Vector3{0, 0.95f, 0}));
    app.reset();  // the app goes before its driver
  }
  App next(Fast());
  next.StepFrame();
  EXPECT_EQ(Accelerometer::Current(), (Vector3{0, 0, -1}));
}

TEST(AppServices, EachAppHasItsOwnTemplates) {
  auto first = std::make_unique<App>(Fast());
  first->Templates().Add("test#Only", nlohmann::json::parse(R"({"name": "Only"})"));
  EXPECT_TRUE(TemplateLibrary::Instance().Has("test#Only"));
  first.reset();
  App second(Fast());
  EXPECT_FALSE(TemplateLibrary::Instance().Has("test#Only"));
}

// The app steps the physics it made, and frees it with the scene, bodies and all.
TEST(AppServices, ThePhysicsOfAnAppIsSteppedByItAndGoesWithIt) {
  auto app = std::make_unique<App>(Fast());
  EXPECT_EQ(app->Physics(), nullptr);
  PhysicsSystem& physics = app->EnablePhysics();
  EXPECT_EQ(&app->EnablePhysics(), &physics);  // one per app
  EXPECT_EQ(PhysicsSystem::ForTree(&app->Tree()), &physics);
  Node* ball = app->Tree().Root()->CreateChild("ball", Node::Kind::World);
  ball->AddComponent<PhysicsBody>();
  ball->AddComponent<CircleCollider>()->radius = 0.5f;
  for (int i = 0; i < 15; ++i) app->StepFrame();
  EXPECT_LT(ball->LocalPosition().y, -0.1f);  // it fell under gravity
  const SceneTree* tree = &app->Tree();
  app.reset();
  EXPECT_EQ(PhysicsSystem::ForTree(tree), nullptr);
}

}  // namespace
