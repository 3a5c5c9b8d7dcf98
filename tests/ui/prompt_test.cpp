/*
 * Shows text prompts and picture prompts through SceneTool and checks their place, timing and
 * reuse. SceneTool keeps a list of each kind; a new prompt takes a view whose isUse is false, and
 * a new view is added when there is none. The tests step the clock past each stage of a prompt's
 * life and watch isUse, scale, alpha and the list sizes.
 */
#include <gtest/gtest.h>

#include "UiScene.h"
#include "core/tools/PromptSink.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/dialogs/PicPrompt.h"
#include "ui/dialogs/Prompt.h"

namespace {

// Fetches a prompt by its position in the list; at() throws for an index that does not exist, so a
// missing prompt fails the test instead of reading past the end.
Prompt* PromptAt(size_t i) { return dynamic_cast<Prompt*>(SceneTool::Get().promptAry.at(i).Get()); }
PicPrompt* PicPromptAt(size_t i) {
  return dynamic_cast<PicPrompt*>(SceneTool::Get().picPromptAry.at(i).Get());
}

TEST(Prompts, QuickPromptsStackAndAFreePromptIsReused) {
  UiScene scene;
  SceneTool::prompt("金币不足");
  // A tenth of a second, far less than a prompt lives, so the next one finds no free view and
  // takes a new slot.
  scene.Frames(3);
  SceneTool::prompt("钻石不足");
  scene.Frames(3);
  SceneTool::prompt("广告正在加载中");
  ASSERT_EQ(SceneTool::Get().promptAry.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    // The slot sets the height: 0, 50 and 100 for the three prompts.
    EXPECT_EQ(PromptAt(i)->GetNode()->LocalPosition().y, 50.f * i);
    EXPECT_TRUE(PromptAt(i)->isUse);
  }
  EXPECT_EQ(PromptAt(2)->txt->GetText(), "广告正在加载中");

  // Each lives 1.3 s plus a 0.1 s fold; after that the first one is free again.
  scene.Seconds(1.5f);
  EXPECT_FALSE(PromptAt(0)->isUse);
  SceneTool::prompt("还需解锁1个小窝");
  // All three are free by now, and the first in the list is taken, which puts the new text back at
  // height 0.
  EXPECT_EQ(SceneTool::Get().promptAry.size(), 3u);
  EXPECT_EQ(PromptAt(0)->txt->GetText(), "还需解锁1个小窝");
  EXPECT_EQ(PromptAt(0)->GetNode()->LocalPosition().y, 0.f);
  EXPECT_EQ(SceneTool::Get().cengIndex, 3);
}

TEST(Prompts, APromptUnfoldsStaysAndFolds) {
  UiScene scene;
  SceneTool::prompt("正在执行中");
  Prompt* p = PromptAt(0);
  EXPECT_EQ(p->GetNode()->LocalScale().y, 0.f);
  scene.Seconds(0.3f);
  EXPECT_EQ(p->GetNode()->LocalScale().y, 1.f);
  // 1.3 s since the start: the prompt has not finished folding and must still count as in use.
  scene.Seconds(1.0f);
  EXPECT_TRUE(p->isUse);
  // 1.6 s in all, past the 1.4 s life, so it is folded flat and free.
  scene.Seconds(0.3f);
  EXPECT_EQ(p->GetNode()->LocalScale().y, 0.f);
  EXPECT_FALSE(p->isUse);
}

TEST(Prompts, RulePromptsReachTheScreenAndEarlyOnesAreDropped) {
  UiScene scene;
  NodeRef parent = SceneTool::Get().promptPar;
  // With no parent to hold them, prompts of both kinds are to be dropped.
  SceneTool::Get().promptPar = {};
  PromptSink::Get().ShowText("太早了");
  SceneTool::prompt(Vector2{0, 0}, "ui/tili", "-3");
  EXPECT_TRUE(SceneTool::Get().promptAry.empty());
  EXPECT_TRUE(SceneTool::Get().picPromptAry.empty());

  SceneTool::Get().promptPar = parent;
  PromptSink::Get().ShowText("金币不足");
  // Exactly one: the early texts were not kept back to appear once a parent is there.
  ASSERT_EQ(SceneTool::Get().promptAry.size(), 1u);
  EXPECT_EQ(PromptAt(0)->txt->GetText(), "金币不足");
}

TEST(PicPrompts, APicturePromptRisesFadesAndFreesItself) {
  UiScene scene;
  SceneTool::prompt(Vector2{1.5f, -2}, "ui/tili", "-3");
  ASSERT_EQ(SceneTool::Get().picPromptAry.size(), 1u);
  PicPrompt* p = PicPromptAt(0);
  Node* view = p->GetNode();
  EXPECT_NEAR(view->WorldPosition().x, 1.5f, 1e-4);
  EXPECT_GT(view->WorldPosition().y, -2.f) << "above its point";
  EXPECT_EQ(p->txt->GetText(), "-3");
  EXPECT_EQ(p->img->SpriteName(), "tili");
  auto* group = view->GetComponent<CanvasGroup>();
  // Taken before any frame runs, as the base for measuring the rise.
  const float y = view->AnchoredPosition().y;
  EXPECT_EQ(group->alpha, 0);

  scene.Seconds(0.2f);
  EXPECT_NEAR(group->alpha, 1, 1e-4);
  EXPECT_TRUE(p->isUse);
  // While one is in use a second prompt takes a new view.
  SceneTool::prompt(Vector2{0, 0}, "ui/gold", "+5");
  EXPECT_EQ(SceneTool::Get().picPromptAry.size(), 2u);

  // 0.7 s since the first prompt: it has risen 30 units, faded out and released its view.
  scene.Seconds(0.5f);
  EXPECT_NEAR(view->AnchoredPosition().y, y + 30, 1e-3);
  EXPECT_NEAR(group->alpha, 0, 1e-4);
  EXPECT_FALSE(p->isUse);
  SceneTool::prompt(Vector2{0, 0}, "ui/zuan", "+1");
  // The third prompt reuses the first view, so the list does not grow.
  EXPECT_EQ(SceneTool::Get().picPromptAry.size(), 2u);
}

// A picture prompt sits just above the point it is about (the travel button, a reward), so
// the player still sees what it names, and it stays on the screen with its rise near an edge.
TEST(PicPrompts, APicturePromptSitsAboveItsPointAndOnTheScreen) {
  UiScene scene;
  const RectF screen = scene.promptLayer->LocalRect();
  for (Vector2 point : {Vector2{0, 0}, Vector2{-200, -500}, Vector2{0, 660}, Vector2{370, 100},
                        Vector2{-375, -667}}) {
    // The points are in the layer's own units, but prompt takes a world position.
    const Vector2 world = scene.promptLayer->LocalToWorld(point);
    SceneTool::prompt(world, "ui/quan", "-3");
    // No frame runs inside the loop, so the earlier prompts are all still in use and the newest
    // view is the last in the list.
    Node* view = PicPromptAt(SceneTool::Get().picPromptAry.size() - 1)->GetNode();
    const Vector3 at = view->LocalPosition();
    const Vector2 size = view->Size();
    // The position marks the pivot, so the edges follow from size and pivot: a view 60 high with
    // pivot 0.5 at y = 100 has its bottom at 70.
    const float bottom = at.y - size.y * view->Pivot().y;
    const float top = bottom + size.y + PicPrompt::kRise;
    const float left = at.x - size.x * view->Pivot().x;
    // Near the top there is no room for the prompt and its rise above the point, so it may be
    // pushed down over it. Such a point is held to the screen limits alone.
    const bool nearTop = point.y + size.y + PicPrompt::kRise > screen.YMax();
    if (!nearTop) {
      EXPECT_GE(bottom, point.y - 1e-3) << point.x << "," << point.y;
    }
    EXPECT_LE(top, screen.YMax() + 1e-3) << point.x << "," << point.y;
    EXPECT_GE(bottom, screen.y - 1e-3) << point.x << "," << point.y;
    EXPECT_GE(left, screen.x - 1e-3) << point.x << "," << point.y;
    EXPECT_LE(left + size.x, screen.XMax() + 1e-3) << point.x << "," << point.y;
  }
}

}  // namespace
