/*
 * Works out which items of a long list lie inside the viewport and keeps one node for each of
 * them. Refresh reads the count, resizes the content, clamps the offset and refills. Later moves
 * arrive through OnContentMoved and only fill cells that come into view. PlaceCells moves nodes
 * between cells_ and pool_, and placing_ stops it from running inside itself.
 */
#include "engine/ui/ListView.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

void ListView::Awake() {
  if (cellTemplate) cellTemplate->SetActive(false);
}

// Each axis falls back to the template on its own. The floor of 1 keeps the line step above zero
// as long as spacing is not negative, since VisibleRange divides by it.
Vector2 ListView::CellSize() const {
  Vector2 s = cellSize;
  if ((s.x <= 0 || s.y <= 0) && cellTemplate) {
    Vector2 t = cellTemplate->Size();
    if (s.x <= 0) s.x = t.x;
    if (s.y <= 0) s.y = t.y;
  }
  return {std::max(1.f, s.x), std::max(1.f, s.y)};
}

void ListView::LayoutContent() {
  if (!content) return;
  Node* view = Viewport();
  Vector2 cs = CellSize();
  int cols = std::max(1, columns);
  // Rounds up so that a part-filled line counts: 10 items in 3 columns give 12 / 3 = 4 lines, and
  // 0 items give 0.
  int lines = (count_ + cols - 1) / cols;
  Vector2 viewSize = view->Size();
  // The content hangs from the viewport's top-left corner.
  content->SetAnchors({0, 1}, {0, 1});
  content->SetPivot({0, 1});
  // Vertical wins when both flags or neither are set; the other methods repeat this test and must
  // agree with it.
  if (vertical || !horizontal) {
    // Gaps lie only between lines: padding 10, 4 lines of 50 and spacing 5 give 10 + 200 + 15 =
    // 225.
    float h = padding.y + lines * cs.y + std::max(0, lines - 1) * spacing.y;
    content->SetSize({viewSize.x, h});
    content->SetAnchoredPosition({0, content->AnchoredPosition().y});
  } else {
    float w = padding.x + lines * cs.x + std::max(0, lines - 1) * spacing.x;
    content->SetSize({w, viewSize.y});
    content->SetAnchoredPosition({content->AnchoredPosition().x, 0});
  }
}

std::pair<int, int> ListView::VisibleRange() const {
  if (count_ <= 0 || !content) return {-1, -1};
  Vector2 cs = CellSize();
  Vector2 off = ScrollOffset();
  Vector2 view = Viewport()->Size();
  int cols = std::max(1, columns);
  bool vert = vertical || !horizontal;
  float step = vert ? cs.y + spacing.y : cs.x + spacing.x;
  float start = vert ? off.y - padding.y : off.x - padding.x;
  float length = vert ? view.y : view.x;
  int lines = (count_ + cols - 1) / cols;
  int first = std::clamp(static_cast<int>(std::floor(start / step)), 0, lines - 1);
  int last = std::clamp(static_cast<int>(std::floor((start + length) / step)), 0, lines - 1);
  // A line whose start is exactly at the far edge is not in view.
  if (last > first && last * step >= start + length) --last;
  // The last line may be short, hence the cap: 10 items in 3 columns end at 9, not 11.
  return {first * cols, std::min(count_ - 1, (last + 1) * cols - 1)};
}

void ListView::PositionCell(Node* cell, int index) const {
  Vector2 cs = CellSize();
  int cols = std::max(1, columns);
  int line = index / cols, slot = index % cols;
  bool vert = vertical || !horizontal;
  float x = vert ? padding.x + slot * (cs.x + spacing.x) : padding.x + line * (cs.x + spacing.x);
  float y = vert ? padding.y + line * (cs.y + spacing.y) : padding.y + slot * (cs.y + spacing.y);
  cell->SetAnchors({0, 1}, {0, 1});
  cell->SetSize(cs);
  Vector2 pivot = cell->Pivot();
  // x and y run right and down from the top-left corner, while anchored positions grow upwards and
  // refer to the pivot. A 100 by 50 cell at x 110, y 110 with a centred pivot goes to (160, -135).
  cell->SetAnchoredPosition({x + cs.x * pivot.x, -(y + cs.y * (1 - pivot.y))});
}

Node* ListView::CellFor(int index) const {
  auto it = cells_.find(index);
  return it == cells_.end() ? nullptr : it->second;
}

void ListView::PlaceCells(bool refill) {
  if (!content || placing_) return;
  placing_ = true;
  auto [first, last] = VisibleRange();
  // Cells that left view go back to the pool.
  for (auto it = cells_.begin(); it != cells_.end();) {
    // An empty range is (-1, -1), which matches no index, so every cell is recycled and the loop
    // below does not run.
    if (it->first >= first && it->first <= last) {
      ++it;
      continue;
    }
    Node* cell = it->second;
    int index = it->first;
    it = cells_.erase(it);
    if (recycleFunc_) recycleFunc_(cell, index);
    cell->SetActive(false);
    pool_.push_back(cell);
  }
  for (int i = first; i >= 0 && i <= last; ++i) {
    auto found = cells_.find(i);
    Node* cell = found == cells_.end() ? nullptr : found->second;
    bool fresh = !cell;
    if (!cell) {
      if (!pool_.empty()) {
        cell = pool_.back();
        pool_.pop_back();
      } else if (cellTemplate) {
        auto copy = cellTemplate->Clone();
        copy->SetName(cellTemplate->Name());
        cell = content->AddChild(std::move(copy));
        ++created_;
      } else {
        break;
      }
      cells_[i] = cell;
    }
    PositionCell(cell, i);
    cell->SetActive(true);
    // A cell that stays in view is recycled before its refill, so the recycle callback also runs
    // between two updates of the same index.
    if (!fresh && refill && recycleFunc_) recycleFunc_(cell, i);
    if ((fresh || refill) && updateFunc_) updateFunc_(cell, i);
  }
  placing_ = false;
}

void ListView::Refresh() {
  count_ = countFunc_ ? std::max(0, countFunc_()) : 0;
  LayoutContent();
  placing_ = true;                  // one fill below, not another one from the move
  SetScrollOffset(ScrollOffset());  // clamp to the new size
  placing_ = false;
  PlaceCells(true);
}

void ListView::ScrollToIndex(int index) {
  if (count_ <= 0) return;
  index = std::clamp(index, 0, count_ - 1);
  Vector2 cs = CellSize();
  int line = index / std::max(1, columns);
  bool vert = vertical || !horizontal;
  StopMovement();
  if (vert)
    SetScrollOffset({0, line * (cs.y + spacing.y)});
  else
    SetScrollOffset({line * (cs.x + spacing.x), 0});
  // SetScrollOffset places cells only if the offset changed, so this covers a list already at the
  // target.
  PlaceCells(false);
}

void ListView::OnContentMoved() { PlaceCells(false); }
