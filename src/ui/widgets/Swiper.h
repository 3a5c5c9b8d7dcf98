#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "engine/input/PointerEvent.h"
#include "engine/scene/Behaviour.h"

// A page swiper that recycles three page views for any number of pages. `index` is the
// current page + 1. A quick swipe (under 150 ms, more than 80 pixels sideways) turns the page.
class Swiper : public Behaviour,
               public IBeginDragHandler,
               public IEndDragHandler,
               public IDragHandler {
 public:
  static constexpr double kSwipeMaxMillis = 150;
  static constexpr float kSwipeMinPixels = 80;
  static constexpr float kSlideSeconds = 0.2f;

  Vector2 defaultItemSize{750, 800};
  Node* itemTemplate = nullptr;  // page view template (cloned three times)
  std::function<void(int page, Node* view)> updateFunc;
  std::function<int()> itemCountFunc;
  std::function<void()> nextFunc;
  std::function<void()> preFunc;
  Vector3 startPos;
  double beganTime = 0;  // milliseconds of game time
  std::array<Node*, 3> itemAry{};
  bool initialized = false;
  int index = 1;
  bool isMove = false;

  void SetUpdateFunc(std::function<void(int, Node*)> fn) { updateFunc = std::move(fn); }
  void SetItemCountFunc(std::function<int()> fn) { itemCountFunc = std::move(fn); }
  void SetNextFunc(std::function<void()> fn) { nextFunc = std::move(fn); }
  void SetPreFunc(std::function<void()> fn) { preFunc = std::move(fn); }

  void UpdateData();
  void ScrollTo(int page);
  bool Next();
  bool Pre();
  // The swipe: record where and when it began; judge it when it ends.
  void dragBegin(Vector3 pointer);
  void dragEnd(Vector3 pointer);

  int PageCount() const { return itemCountFunc ? itemCountFunc() : 0; }
  int CurrentPage() const { return index - 1; }

  // A swipe is measured from where and when the finger went down.
  void OnBeginDrag(PointerEvent& e) override {
    startPos = Vector3(e.pressPosition);
    beganTime = e.pressTime * 1000.0;
  }
  void OnDrag(PointerEvent&) override {}
  void OnEndDrag(PointerEvent& e) override { dragEnd(Vector3(e.position)); }

 private:
  void EnsureViews();
  Node* View(int i) const { return itemAry[((i % 3) + 3) % 3]; }
  double NowMillis() const;
};
