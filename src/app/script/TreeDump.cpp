/*
 * Builds the text by a depth-first walk from the driver's root, each parent's line coming before
 * those of its children.
 */
#include "app/script/TreeDump.h"

#include <cmath>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/play/PlayDriver.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

namespace {
std::string Round(float v) { return std::to_string(static_cast<long>(std::lround(v))); }
}  // namespace

std::string DescribeNodeTree(const PlayDriver& driver) {
  std::string out;
  std::function<void(const Node*, int)> walk = [&](const Node* n, int depth) {
    out += std::string(static_cast<size_t>(depth) * 2, ' ') + n->Name();
    if (!n->ActiveSelf()) out += " (inactive)";
    const RectF r = driver.ScreenRectOf(n);
    // Screen y grows upward here, so the top edge is YMax; the size is the difference of the two
    // converted corners.
    const Vector2 topLeft = driver.ScreenToDesign({r.x, r.YMax()});
    const Vector2 bottomRight = driver.ScreenToDesign({r.XMax(), r.y});
    out += " [" + Round(topLeft.x) + " " + Round(topLeft.y) + " " +
           Round(bottomRight.x - topLeft.x) + " " + Round(bottomRight.y - topLeft.y) + "]";
    // Dumping as a JSON string quotes the text and escapes its line breaks, which keeps the node
    // on one line; invalid UTF-8 is replaced instead of throwing.
    if (const Text* t = n->GetComponent<Text>())
      out += " " + nlohmann::json(t->PlainText())
                       .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    out += "\n";
    for (int i = 0; i < n->ChildCount(); ++i) walk(n->Child(i), depth + 1);
  };
  walk(driver.Tree().Root(), 0);
  return out;
}
