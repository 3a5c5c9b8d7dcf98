#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/ui/ScrollRect.h"

// A recycled list on a scroll area: it asks for the item count and fills only the cells
// that are in view, reusing the cells that scroll out. Cells are copies of `cellTemplate`
// (a node the list hides), laid out in rows (vertical) or columns (horizontal) of `columns`
// cells each, cellSize apart plus spacing, after the padding. The content is resized to fit
// every item.
class ListView : public ScrollRect {
 public:
  using CountFunc = std::function<int()>;
  using CellFunc = std::function<void(Node* cell, int index)>;

  Node* cellTemplate = nullptr;
  Vector2 cellSize{0, 0};  // 0: the template's size
  Vector2 spacing{0, 0};
  Vector2 padding{0, 0};  // before the first cell: x from the left, y from the top
  int columns = 1;

  void SetItemCountFunc(CountFunc f) { countFunc_ = std::move(f); }
  void SetUpdateFunc(CellFunc f) { updateFunc_ = std::move(f); }
  // Called with a cell when it leaves view (before it is reused).
  void SetRecycleFunc(CellFunc f) { recycleFunc_ = std::move(f); }

  // Asks for the count again, resizes the content and fills every cell in view.
  void Refresh();
  // Scrolls so that the row holding `index` is at the start (top / left), within range.
  void ScrollToIndex(int index);

  int ItemCount() const { return count_; }
  // The cell showing `index` now, or null when it is out of view.
  Node* CellFor(int index) const;
  int ActiveCellCount() const { return static_cast<int>(cells_.size()); }
  int CreatedCellCount() const { return created_; }
  // First and last index in view (-1, -1 when none).
  std::pair<int, int> VisibleRange() const;

 protected:
  void Awake() override;
  void OnContentMoved() override;

 private:
  Vector2 CellSize() const;
  void LayoutContent();
  void PlaceCells(bool refill);
  void PositionCell(Node* cell, int index) const;

  CountFunc countFunc_;
  CellFunc updateFunc_;
  CellFunc recycleFunc_;
  int count_ = 0;
  std::map<int, Node*> cells_;  // index → cell in view
  std::vector<Node*> pool_;     // hidden cells ready for reuse
  int created_ = 0;
  bool placing_ = false;
};
