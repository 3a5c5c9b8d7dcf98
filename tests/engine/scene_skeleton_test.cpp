// The light skeleton: slots, attachments and key-framed animations on tracks.
#include <gtest/gtest.h>

#include "engine/scene/SceneTree.h"
#include "engine/scene/Skeleton.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/templates/TemplateLibrary.h"

namespace {

// These tests play key-framed animations on a small node tree and read the result from the
// animated node's transform. The fixture builds a role with a body and a head, puts the Skeleton
// on the role and gives it a one second nod for the slot "head". A test calls the Skeleton, moves
// time on with tree steps, then checks the pose against the rest pose of y = 1 and no rotation.
// The last test gets its skeleton from a template instead.
class SkeletonTest : public ::testing::Test {
 protected:
  SkeletonTest() {
    role = tree.Root()->CreateChild("RoleAnim");
    Node* body = role->CreateChild("body");
    head = body->CreateChild("head");
    head->SetLocalPosition({0, 1, 0});
    skeleton = role->AddComponent<Skeleton>();
    Skeleton::Animation nod;
    nod.duration = 1;
    // Key offsets add to the rest pose: at 0.5 s the offset 0.2 on a rest height of 1 puts the
    // head at 1.2.
    nod.slots["head"] = {{0, {0, 0}, 0, {1, 1}}, {0.5f, {0, 0.2f}, 10, {1, 1}}, {1, {0, 0}, 0, {1, 1}}};
    skeleton->animations["animation"] = nod;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) tree.Step(1 / 30.f);
  }
  SceneTree tree;
  Node* role;
  Node* head;
  Skeleton* skeleton;
};

TEST_F(SkeletonTest, FindsSlotsByNameOrPathAndTakesAttachments) {
  EXPECT_EQ(skeleton->FindSlot("head"), head);
  skeleton->slotPaths["face"] = "body/head";
  EXPECT_EQ(skeleton->FindSlot("face"), head);
  EXPECT_EQ(skeleton->FindSlot("tail"), nullptr);
  Sprite s;
  s.width = 120;
  s.height = 60;
  ASSERT_TRUE(skeleton->SetSlotSprite("head", s, "1001_1"));
  EXPECT_EQ(skeleton->SlotAttachment("head"), "1001_1");
  auto* sr = head->GetComponent<SpriteRenderer>();
  ASSERT_NE(sr, nullptr);
  EXPECT_FLOAT_EQ(sr->LocalBounds().width, 1.2f);  // 0.01 world units per atlas pixel
  EXPECT_FALSE(skeleton->SetSlotAttachment("role", "head", "nothing"));  // no library, no picture
}

TEST_F(SkeletonTest, PlaysLoopsAndStopsBackToTheRestPose) {
  EXPECT_FALSE(skeleton->Play("dance"));
  ASSERT_TRUE(skeleton->Play("animation", 0, true));
  EXPECT_EQ(skeleton->Current(0), "animation");
  Frames(15);  // half way: the top of the nod
  EXPECT_NEAR(head->LocalPosition().y, 1.2f, 1e-3);
  EXPECT_NEAR(head->LocalRotation(), 10, 1e-2);
  // 15 + 30 frames make 1.5 s, which the loop wraps back to the key at 0.5 s.
  Frames(30);  // one and a half cycles: the top again
  EXPECT_NEAR(head->LocalPosition().y, 1.2f, 1e-3);
  EXPECT_TRUE(skeleton->IsPlaying(0));
  skeleton->Stop(0);
  EXPECT_FALSE(skeleton->IsPlaying(0));
  EXPECT_EQ(skeleton->Current(0), "");
  EXPECT_FLOAT_EQ(head->LocalPosition().y, 1);
  EXPECT_FLOAT_EQ(head->LocalRotation(), 0);
}

TEST_F(SkeletonTest, PlayingOnceEnds) {
  skeleton->Play("animation", 1, false);
  // 40 frames are about 1.33 s, past the 1 s duration, so an unlooped track has ended.
  Frames(40);
  EXPECT_FALSE(skeleton->IsPlaying(1));
  EXPECT_NEAR(head->LocalPosition().y, 1, 1e-4);
}

TEST(SkeletonTemplateTest, AnimationsComeFromTheTemplate) {
  SceneTree tree;
  TemplateLibrary lib;
  lib.SetStrict(true);
  lib.Add("prefab/role#RoleAnim", nlohmann::json::parse(R"({"kind": "world",
    "components": [{"type": "Skeleton", "animations": {"animation": {"duration": 2,
      "slots": {"foot": [{"t": 0}, {"t": 1, "x": 0.5}, {"t": 2}]}}}}],
    "children": [{"name": "foot", "pos": [0, -1]}]})"));
  Node* role = lib.Instantiate("prefab/role#RoleAnim", tree.Root());
  auto* sk = role->GetComponent<Skeleton>();
  ASSERT_TRUE(sk->Play("animation"));
  // 30 steps reach t = 1, where the key moves the foot from x = 0 to 0.5.
  for (int i = 0; i < 30; ++i) tree.Step(1 / 30.f);
  EXPECT_NEAR(role->Find("foot")->LocalPosition().x, 0.5f, 1e-3);
}

}  // namespace
