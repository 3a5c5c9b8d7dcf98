/*
 * Turns pages by sliding two of three recycled views, then laying all three out again around the
 * new index. Next and Pre move the index at once and start the slide; its completion calls
 * UpdateData, which repositions and refills the views. isMove blocks another turn until that is
 * done.
 */
#include "ui/widgets/Swiper.h"

#include <spdlog/spdlog.h>

#include "engine/scene/SceneTree.h"
#include "engine/tween/Tweens.h"

void Swiper::EnsureViews() {
  if (initialized) return;
  initialized = true;
  for (int i = 0; i < 3; ++i) {
    std::unique_ptr<Node> copy;
    if (itemTemplate) {
      copy = itemTemplate->Clone();
    } else {
      spdlog::error("Swiper on '{}' has no page template", GetNode()->Path());
      copy = std::make_unique<Node>("page", Node::Kind::Interface);
      copy->SetSize(defaultItemSize);
    }
    copy->SetName("page_" + std::to_string(i));
    copy->SetActive(true);
    itemAry[i] = GetNode()->AddChild(std::move(copy));
  }
}

void Swiper::UpdateData() {
  EnsureViews();
  const int i = index;
  const float width = defaultItemSize.x;
  // Views are picked by index modulo 3. At index 1 the order is 0, 1, 2; at index 2 it is 1, 2, 0,
  // so the view that was on the left is reused on the right.
  Node* before = View(i - 1);
  Node* current = View(i);
  Node* after = View(i + 1);
  // A slide still running would go on moving a view after it has been placed.
  for (Node* v : itemAry) Tweens::Kill(v);
  before->SetAnchoredPosition({-width, 0});
  current->SetAnchoredPosition({0, 0});
  after->SetAnchoredPosition({width, 0});
  const int count = PageCount();
  if (!updateFunc) return;
  // The index is one ahead of the page, so the current view gets page i - 1 and its neighbours i -
  // 2 and i, where those exist.
  if (i - 2 >= 0) updateFunc(i - 2, before);
  updateFunc(i - 1, current);
  if (i < count) updateFunc(i, after);
}

void Swiper::ScrollTo(int page) {
  index = page + 1;
  UpdateData();
}

bool Swiper::Next() {
  // With 5 pages the last one has index 5, so there is no next page.
  if (index >= PageCount() || isMove) return false;
  isMove = true;
  const float width = defaultItemSize.x;
  Node* current = View(index);
  Node* next = View(index + 1);
  index += 1;
  Tweens::AnchorPosX(current, -width, kSlideSeconds);
  // One of the two equal-length slides carries the completion, so the refill runs once per turn.
  Tweens::AnchorPosX(next, 0, kSlideSeconds).OwnedBy(this).OnComplete([this] {
    UpdateData();
    if (nextFunc) nextFunc();
    // Cleared last, so a Next or Pre called from nextFunc is refused.
    isMove = false;
  });
  return true;
}

bool Swiper::Pre() {
  if (index < 2 || isMove) return false;
  isMove = true;
  const float width = defaultItemSize.x;
  Node* current = View(index);
  Node* previous = View(index - 1);
  index -= 1;
  Tweens::AnchorPosX(current, width, kSlideSeconds);
  Tweens::AnchorPosX(previous, 0, kSlideSeconds).OwnedBy(this).OnComplete([this] {
    UpdateData();
    if (preFunc) preFunc();
    isMove = false;
  });
  return true;
}

double Swiper::NowMillis() const { return Tree() ? Tree()->Time() * 1000.0 : 0.0; }

void Swiper::dragBegin(Vector3 pointer) {
  beganTime = NowMillis();
  startPos = pointer;
}

void Swiper::dragEnd(Vector3 pointer) {
  // A drag of 150 ms or longer turns no page, however far it went.
  if (NowMillis() - beganTime >= kSwipeMaxMillis) return;
  float dx = pointer.x - startPos.x;
  if (dx < -kSwipeMinPixels) {
    Next();
  } else if (dx > kSwipeMinPixels) {
    Pre();
  }
}
