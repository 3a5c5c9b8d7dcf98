/*
 * Exercises the bone-animated character in its world form, BoneAnim, and its interface form,
 * BoneAnimUI. Both find a slot by name and swap the picture attached to it. The world form draws
 * through SpriteRenderer at 0.01 units per pixel, the other through Image at one unit per pixel.
 * Tint and pose belong to one character, so the tests compare several instances and check that
 * stopping restores the rest pose.
 */
#include <gtest/gtest.h>

#include "UiScene.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "ui/character/BoneAnim.h"

namespace {

// Each slot is named after the picture it starts with. The name stays the same when the picture is
// swapped, so head/1001_1 is still the key after it shows head/1005_1.
const char* kSlots[] = {"head/1001_1", "body_1/1006_4", "body_2/1001_1", "foot/1001_1"};

class Character : public ::testing::Test {
 protected:
  BoneAnim* MakeWorld() {
    return scene.Instantiate("prefab/role#RoleAnim", scene.Tree().Root())->GetComponent<BoneAnim>();
  }
  SpriteRenderer* Picture(BoneAnimBase* anim, const char* slot) {
    // The slot is used unchecked, so the name must exist: FindSlot() returns null for an unknown
    // one.
    return anim->FindSlot(slot)->node->GetComponent<SpriteRenderer>();
  }
  UiScene scene;
};

TEST_F(Character, WearsItsSetupPartsFromTheRoleAtlas) {
  BoneAnim* anim = MakeWorld();
  ASSERT_NE(anim, nullptr);
  for (const char* slot : kSlots) {
    Skeleton::Slot* s = anim->FindSlot(slot);
    ASSERT_NE(s, nullptr) << slot;
    EXPECT_EQ(s->attachment, slot);
    EXPECT_EQ(Picture(anim, slot)->SpriteAtlas(), "role");
  }
  EXPECT_EQ(anim->FindSlot("hat/1001_1"), nullptr);
  EXPECT_TRUE(scene.Sprites().Misses().empty());
}

TEST_F(Character, SlotAttachmentsSwapPictures) {
  BoneAnim* anim = MakeWorld();
  EXPECT_TRUE(anim->SetSlotAttachment("role", "head/1001_1", "head/1005_1"));
  EXPECT_EQ(anim->FindSlot("head/1001_1")->attachment, "head/1005_1");
  EXPECT_EQ(Picture(anim, "head/1001_1")->SpriteName(), "head/1005_1");
  // World attachments are 0.01 world units per atlas pixel.
  const Sprite* sprite = Picture(anim, "head/1001_1")->GetSprite();
  ASSERT_NE(sprite, nullptr);
  RectF bounds = Picture(anim, "head/1001_1")->LocalBounds();
  EXPECT_NEAR(bounds.width, sprite->width * 0.01f, 1e-4);

  // An unknown slot changes nothing.
  EXPECT_FALSE(anim->SetSlotAttachment("role", "tail/1001_1", "head/1005_1"));
}

TEST_F(Character, ColourOnOneCharacterLeavesAnotherUnchanged) {
  BoneAnim* first = MakeWorld();
  BoneAnim* second = MakeWorld();
  first->SetColor(0.5f, 0.5f, 0.5f, 1);
  for (const char* slot : kSlots) {
    // Half of 255 is 127.5, which is stored rounded up as 128.
    EXPECT_EQ(Picture(first, slot)->color.r, 128) << slot;
    EXPECT_EQ(Picture(second, slot)->color.r, 255) << slot;
  }
  // A copy of a tinted character starts with its tint, then goes its own way.
  std::unique_ptr<Node> copy = first->GetNode()->Clone();
  // The tree takes ownership of the copy. Setting the copy to white must leave the first at 128,
  // which proves the two share no colour.
  auto* third = scene.Tree().Root()->AddChild(std::move(copy))->GetComponent<BoneAnim>();
  third->SetColor(1, 1, 1, 1);
  EXPECT_EQ(Picture(third, "head/1001_1")->color.r, 255);
  EXPECT_EQ(Picture(first, "head/1001_1")->color.r, 128);
}

TEST_F(Character, TheIdleAnimationMovesThePartsAndStopRestoresThem) {
  BoneAnim* anim = MakeWorld();
  Node* head = anim->FindSlot("head/1001_1")->node;
  const Vector3 rest = head->LocalPosition();
  anim->Play("animation", 0, true);
  ASSERT_NE(anim->GetAnimationState()->GetCurrent(0), nullptr);
  EXPECT_EQ(anim->GetAnimationState()->GetCurrent(0)->animation, "animation");
  // The lowest point is tracked over 60 frames, because a looping animation may be back near its
  // rest height at whichever frame is checked last.
  float lowest = rest.y;
  for (int i = 0; i < 60; ++i) {
    scene.Frames(1);
    lowest = std::min(lowest, head->LocalPosition().y);
  }
  EXPECT_LT(lowest, rest.y - 0.02f);
  EXPECT_TRUE(anim->GetAnimationState()->GetCurrent(0)->loop);

  anim->Stop(0);
  // No frame is stepped after Stop(), so clearing the track and restoring the pose both have to
  // happen inside the call.
  EXPECT_EQ(anim->GetAnimationState()->GetCurrent(0), nullptr);
  EXPECT_EQ(head->LocalPosition(), rest);
  EXPECT_EQ(head->LocalRotation(), 0);
}

TEST_F(Character, TheInterfaceCharacterUsesImagesAtOneUnitPerPixel) {
  Node* view = scene.Instantiate("prefab/role#RoleAnimUI", scene.dialogLayer);
  auto* anim = view->GetComponent<BoneAnimUI>();
  ASSERT_NE(anim, nullptr);
  EXPECT_TRUE(anim->SetSlotAttachment("role", "body_1/1006_4", "body_1/1003_1"));
  Node* body = anim->FindSlot("body_1/1006_4")->node;
  auto* image = body->GetComponent<Image>();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->SpriteName(), "body_1/1003_1");
  // The node takes the size of the new picture, so a swap to a part of other dimensions is not
  // stretched into the old box.
  EXPECT_EQ(body->Size(), (Vector2{image->GetSprite()->width, image->GetSprite()->height}));
  anim->SetColor(0.5f, 0.5f, 0.5f, 1);
  EXPECT_EQ(image->color.g, 128);
}

}  // namespace
