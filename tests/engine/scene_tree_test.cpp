// The node tree: paths, sibling order, activity, interface rectangles and coordinates,
// reparenting and deep copies.
#include <gtest/gtest.h>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/Image.h"

namespace {

// These tests build small trees under the root of a SceneTree and check lookup, order, activity,
// placement, reparenting, copying and weak references. Nearly everything takes effect at once, so
// the tree is stepped only where a destroyed node has to be freed. The tree owns the nodes made
// under its root, and the tests borrow plain pointers to them.
class TreeTest : public ::testing::Test {
 protected:
  SceneTree tree;
  Node* root = tree.Root();
};

TEST_F(TreeTest, FindsByPathAndKeepsSiblingOrder) {
  Node* panel = root->CreateChild("Panel");
  Node* a = panel->CreateChild("a");
  Node* ok = panel->CreateChild("btn_ok");
  Node* c = panel->CreateChild("c");
  EXPECT_EQ(root->Find("Panel/btn_ok"), ok);
  EXPECT_EQ(panel->Find(""), panel);
  // An empty path is the node itself, and ".." climbs to the parent, here from btn_ok back to the
  // panel.
  EXPECT_EQ(panel->Find("btn_ok/../a"), a);
  EXPECT_EQ(root->Find("Panel/none"), nullptr);
  EXPECT_EQ(root->FindDescendant("c"), c);
  EXPECT_EQ(ok->Path(), "Root/Panel/btn_ok");

  ok->SetAsLastSibling();
  EXPECT_EQ(panel->Child(2), ok);
  ok->SetAsFirstSibling();
  EXPECT_EQ(panel->Child(0), ok);
  EXPECT_EQ(a->SiblingIndex(), 1);
  c->SetSiblingIndex(99);  // clamped
  EXPECT_EQ(c->SiblingIndex(), 2);
}

TEST_F(TreeTest, ActiveInHierarchyFollowsAncestors) {
  Node* a = root->CreateChild("a");
  Node* b = a->CreateChild("b");
  b->SetActive(false);
  a->SetActive(false);
  // Switching the parent back on must not switch on b, which was turned off by itself; the two
  // flags stay separate.
  a->SetActive(true);
  EXPECT_FALSE(b->ActiveInHierarchy());
  b->SetActive(true);
  EXPECT_TRUE(b->ActiveInHierarchy());
  a->SetActive(false);
  EXPECT_TRUE(b->ActiveSelf());
  EXPECT_FALSE(b->ActiveInHierarchy());
}

TEST_F(TreeTest, AnchoredPositionsAreFromTheParentsCentreByDefault) {
  Node* canvas = root->CreateChild("Canvas", Node::Kind::Interface);
  canvas->AddComponent<Canvas>();
  Node* panel = canvas->CreateChild("panel");
  panel->SetSize({400, 300});
  panel->SetAnchoredPosition({50, 20});
  Node* corner = panel->CreateChild("corner");
  corner->SetAnchors({1, 1}, {1, 1});  // top-right of the panel
  corner->SetSize({40, 40});
  corner->SetAnchoredPosition({-20, -20});
  // Canvas units → world: 1/100; panel centre at (0.5, 0.2), corner at (2.2, 1.5) - 0.2.
  EXPECT_NEAR(panel->WorldPosition().x, 0.5f, 1e-5);
  // Half the panel's width is 200 units; less the inset of 20 that leaves 180, or 1.8 world units
  // right of the panel's centre.
  EXPECT_NEAR(corner->WorldPosition().x, 0.5f + 1.8f, 1e-5);
  EXPECT_NEAR(corner->WorldPosition().y, 0.2f + 1.3f, 1e-5);

  Node* fill = panel->CreateChild("fill");
  fill->SetAnchors({0, 0}, {1, 1});
  fill->SetSizeDelta({-20, -20});
  // Under stretched anchors the size is the parent's size plus the delta: 400 - 20 = 380 and 300 -
  // 20 = 280.
  EXPECT_EQ(fill->Size(), (Vector2{380, 280}));
  fill->SetSize({100, 100});
  // Setting a size works the sum backwards: 100 - 400 = -300 and 100 - 300 = -200.
  EXPECT_EQ(fill->SizeDelta(), (Vector2{-300, -200}));

  Node* pivoted = panel->CreateChild("pivoted");
  pivoted->SetPivot({0, 1});
  pivoted->SetSize({100, 50});
  // The local rectangle is measured from the pivot, so a pivot at the top left puts the 50 units
  // of height below zero.
  EXPECT_EQ(pivoted->LocalRect(), (RectF{0, -50, 100, 50}));
  // Setting the local position moves the anchored position the same way.
  corner->SetLocalPosition({0, 0, 0});
  // The local origin is the panel's centre, and the corner's anchor lies at (200, 150) from it,
  // hence the negative offset.
  EXPECT_EQ(corner->AnchoredPosition(), (Vector2{-200, -150}));
}

TEST_F(TreeTest, WorldTransformsComposeAndReparentingCanKeepThem) {
  Node* a = root->CreateChild("a");
  a->SetLocalPosition({2, 0, 0});
  a->SetLocalRotation(90);
  a->SetLocalScale(2);
  Node* b = a->CreateChild("b");
  b->SetLocalPosition({1, 0, 0});
  // Scale comes first, then rotation, then translation: (1, 0) becomes (2, 0), turns to (0, 2) and
  // moves to (2, 2).
  Vector3 w = b->WorldPosition();
  EXPECT_NEAR(w.x, 2, 1e-5);
  EXPECT_NEAR(w.y, 2, 1e-5);
  EXPECT_NEAR(b->WorldRotation(), 90, 1e-4);
  Node* other = root->CreateChild("other");
  b->SetParent(other, true);
  EXPECT_NEAR(b->WorldPosition().x, 2, 1e-4);
  EXPECT_NEAR(b->WorldPosition().y, 2, 1e-4);
  // The new parent is unscaled, so b has to take over the factor 2 it used to inherit.
  EXPECT_NEAR(b->LossyScale().x, 2, 1e-4);
  b->SetParent(a, false);  // local values kept instead
  // Under the untransformed "other" the local position had become (2, 2), and this is what b
  // carries back to a.
  EXPECT_NEAR(b->LocalPosition().x, 2, 1e-4);
  b->SetWorldPosition({0, 0, 0});
  EXPECT_NEAR(b->WorldPosition().x, 0, 1e-5);
  EXPECT_FALSE(a->IsChildOf(b));
  a->SetParent(b);  // a cycle is refused
  EXPECT_EQ(a->Parent(), root);
}

// Its two pointers cover both cases of a copied reference, one leading out of the cloned subtree
// and one staying inside it.
class Holder : public Behaviour {
 public:
  Node* target = nullptr;
  Image* picture = nullptr;
  int count = 0;
  int untracked = 0;  // not registered: not copied
};

TEST_F(TreeTest, CloneCopiesTheSubtreeAndRemapsInnerReferences) {
  // Clone copies the fields registered here, so this has to run before the copy is made.
  ComponentRegistry::Register<Holder>("Holder")
      .Field("target", &Holder::target)
      .Field("picture", &Holder::picture)
      .Field("count", &Holder::count);
  Node* outside = root->CreateChild("outside");
  auto src = Node::MakeInterface("item");
  src->SetSize({80, 60});
  Node* icon = src->CreateChild("icon");
  icon->SetActive(false);
  auto* img = icon->AddComponent<Image>();
  img->color = {1, 2, 3, 4};
  auto* h = src->AddComponent<Holder>();
  h->target = outside;
  h->picture = img;
  h->count = 7;
  h->untracked = 9;

  std::unique_ptr<Node> copy = src->Clone();
  EXPECT_EQ(copy->Size(), (Vector2{80, 60}));
  Node* copiedIcon = copy->Find("icon");
  ASSERT_NE(copiedIcon, nullptr);
  EXPECT_FALSE(copiedIcon->ActiveSelf());
  EXPECT_EQ(copiedIcon->GetComponent<Image>()->color.b, 3);
  auto* ch = copy->GetComponent<Holder>();
  ASSERT_NE(ch, nullptr);
  EXPECT_EQ(ch->picture, copiedIcon->GetComponent<Image>());  // inside: the copy's
  EXPECT_EQ(ch->target, outside);                             // outside: unchanged
  EXPECT_EQ(ch->count, 7);
  EXPECT_EQ(ch->untracked, 0);
}

TEST_F(TreeTest, WeakReferencesClearWhenTheNodeIsFreed) {
  Node* n = root->CreateChild("n");
  NodeRef ref = n->Ref();
  auto* img = n->AddComponent<Image>();
  ComponentRef cref = img->Ref();
  EXPECT_EQ(ref.Get(), n);
  n->Destroy();
  EXPECT_TRUE(ref);  // still there until the frame ends
  tree.Step(1 / 30.f);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(cref);
}

}  // namespace
