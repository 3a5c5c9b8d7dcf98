// Every view template under assets/prefab/, opened in the running game, is checked for what a
// player would see as broken: a text whose lines do not fit its rectangle, a picture cut off
// by its own mask or the screen's edge, two buttons on top of each other, something to press
// that lies off the 750 × 1334 screen. Levels open in the puzzle dialog as the game opens
// them; the other templates are built as they stand.
//
// A view that does one of these on purpose says so in its template, on the node (it covers
// the node and everything below it): "_layout": "overlap" (its buttons may cover others),
// "offscreen" (it may lie past the screen's edge), "clip" (its pictures may be cut), or
// "overflow" (its text may run past its rectangle); a list of them for several.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "core/config/ConfigManager.h"
#include "core/events/GameEvent.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/testing/DemoView.h"
#include "engine/text/TextEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/board/Chongwuwo.h"
#include "game/board/Wo.h"
#include "minigames/puzzles/frame/NaodongDialog.h"
#include "support/SideButtons.h"
#include "ui/frame/BaseDialog.h"
#include "ui/frame/SceneTool.h"

namespace startup_test {
namespace {

constexpr float kScreenW = 750, kScreenH = 1334;
constexpr float kSlack = 1.5f;  // pixels of rounding a rectangle may be off by

using Flags = std::set<std::string>;

std::vector<std::string> TemplateKeys() {
  namespace fs = std::filesystem;
  std::vector<std::string> keys;
  for (const auto& entry : fs::recursive_directory_iterator(kAssets + "/prefab")) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    keys.push_back(fs::relative(entry.path(), kAssets).replace_extension().generic_string());
  }
  std::sort(keys.begin(), keys.end());
  return keys;
}

Flags ReadFlags(const nlohmann::json& node) {
  Flags out;
  auto it = node.find("_layout");
  if (it == node.end()) return out;
  if (it->is_string()) out.insert(it->get<std::string>());
  if (it->is_array())
    for (const auto& v : *it)
      if (v.is_string()) out.insert(v.get<std::string>());
  return out;
}

// The flags of every built node, from its template node and every one above it. A node made
// from another template ("template": key) takes that template's children. Every node a
// template made gets an entry.
void CollectFlags(const nlohmann::json& tree, const Node* node, Flags inherited,
                  std::map<const Node*, Flags>& out) {
  Flags own = ReadFlags(tree);
  inherited.insert(own.begin(), own.end());
  out[node] = inherited;
  const nlohmann::json* children = tree.contains("children") ? &tree["children"] : nullptr;
  if (tree.contains("template") && tree["template"].is_string()) {
    const nlohmann::json* inner = TemplateLibrary::Instance().Load(tree["template"]);
    if (inner) {
      Flags innerFlags = ReadFlags(*inner);
      inherited.insert(innerFlags.begin(), innerFlags.end());
      out[node] = inherited;
      if (!children && inner->contains("children")) children = &(*inner)["children"];
    }
  }
  if (!children || !children->is_array()) return;
  // Children by name; copies a view makes of one at start-up ("hole" → "hole_0", "hole_1",
  // …) are that child too.
  for (const auto& child : *children) {
    const std::string name = child.value("name", std::string("Node"));
    for (int i = 0; i < node->ChildCount(); ++i) {
      const std::string& built = node->Child(i)->Name();
      const bool copy = built.size() > name.size() + 1 && built.rfind(name + "_", 0) == 0 &&
                        built.find_first_not_of("0123456789", name.size() + 1) == std::string::npos;
      if (built == name || copy) CollectFlags(child, node->Child(i), inherited, out);
    }
  }
}

bool Inside(const RectF& inner, const RectF& outer) {
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
         inner.XMax() <= outer.XMax() + kSlack && inner.YMax() <= outer.YMax() + kSlack;
}

std::string Describe(const RectF& r) {
  std::ostringstream s;
  s << "[" << r.x << ", " << r.y << " " << r.width << "x" << r.height << "]";
  return s.str();
}

class LayoutCheck {
 public:
  LayoutCheck(TestDriver& driver, std::string name) : driver_(driver), name_(std::move(name)) {}

  // Reads the flags of the view built from `key` at `root`.
  void Mark(const std::string& key, const Node* root) {
    if (const nlohmann::json* tree = TemplateLibrary::Instance().Load(key))
      CollectFlags(*tree, root, Flags(), flags_);
  }

  void Check(const Node* root) {
    // What the templates made (and the views' copies of it); nodes a view's code adds on its
    // own are its code's to lay out.
    std::vector<const Node*> nodes;
    Collect(root, nodes);
    std::erase_if(nodes, [this](const Node* n) { return !flags_.count(n); });
    checked_ += nodes.size();
    std::vector<const Node*> buttons;
    for (const Node* n : nodes) {
      CheckText(n);
      CheckSprite(n);
      if (IsPressable(n)) {
        CheckOnScreen(n);
        if (n->ActiveInHierarchy()) buttons.push_back(n);
      }
    }
    for (size_t i = 0; i < buttons.size(); ++i)
      for (size_t j = i + 1; j < buttons.size(); ++j) CheckApart(buttons[i], buttons[j]);
  }

  const std::vector<std::string>& Problems() const { return problems_; }
  size_t Checked() const { return checked_; }

 private:
  bool Has(const Node* n, const char* flag) const {
    for (const Node* k = n; k; k = k->Parent()) {
      auto it = flags_.find(k);
      if (it != flags_.end()) return it->second.count(flag) > 0;
    }
    return false;
  }

  static void Collect(const Node* n, std::vector<const Node*>& out) {
    if (!n->IsInterface()) return;
    out.push_back(n);
    for (int i = 0; i < n->ChildCount(); ++i) Collect(n->Child(i), out);
  }

  // A press target: a button or toggle that can be pressed.
  static bool IsPressable(const Node* n) {
    if (auto* b = n->GetComponent<Button>()) return b->interactable;
    if (auto* t = n->GetComponent<Toggle>()) return t->interactable;
    return false;
  }

  // Lies completely off the screen: a parked or hidden part, not one cut by the edge.
  static bool OffScreen(const RectF& r) {
    return r.XMax() <= 0 || r.x >= kScreenW || r.YMax() <= 0 || r.y >= kScreenH;
  }

  void Report(const Node* n, const std::string& what) {
    problems_.push_back(name_ + ": " + n->Path() + ": " + what);
  }

  void CheckText(const Node* n) {
    const Text* text = n->GetComponent<Text>();
    if (!text || text->PlainText().empty() || n->GetComponent<ContentSizeFitter>()) return;
    if (Has(n, "overflow")) return;
    const Vector2 box = n->Size();
    const Vector2 need = text->MeasureAt(text->wrap ? box.x : 0);
    // A line is taller than its letters (the font's leading above and below them): a box as
    // tall as the letters is enough, so the leading of the lines may stick out.
    int lines = 1;
    if (TextEngine* engine = TextEngine::Instance())
      lines = std::max(
          1, engine->Measure(text->GetText(), text->Style(text->wrap ? box.x : 0)).lineCount);
    const float leading = std::max(0.f, need.y / static_cast<float>(lines) - text->fontSize);
    const float outline = 2.f * static_cast<float>(std::max(0, text->outlineWidth));
    if (need.x > box.x + outline + kSlack || need.y > box.y + leading + outline + kSlack) {
      std::ostringstream s;
      s << "text \"" << text->PlainText() << "\" needs " << need.x << "x" << need.y
        << ", its rectangle is " << box.x << "x" << box.y;
      Report(n, s.str());
    }
  }

  void CheckSprite(const Node* n) {
    const Image* image = n->GetComponent<Image>();
    if (!image || !image->HasSprite() || Has(n, "clip")) return;
    const RectF r = driver_.ScreenRectOf(n);
    if (r.width <= 0 || r.height <= 0 || OffScreen(r)) return;
    const RectF screen{0, 0, kScreenW, kScreenH};
    if (!Inside(r, screen) && !Has(n, "offscreen"))
      Report(n, "picture " + image->SpriteName() + " " + Describe(r) + " is cut by the screen");
    for (const Node* k = n->Parent(); k; k = k->Parent()) {
      if (k->GetComponent<ScrollRect>()) break;  // a scrolling list clips its rows by design
      const RectMask* mask = k->GetComponent<RectMask>();
      if (!mask || !mask->Enabled()) continue;
      const RectF m = driver_.ScreenRectOf(k);
      if (!Inside(r, m))
        Report(n, "picture " + image->SpriteName() + " " + Describe(r) + " is cut by the mask of " +
                      k->Name() + " " + Describe(m));
    }
  }

  void CheckOnScreen(const Node* n) {
    if (Has(n, "offscreen")) return;
    const RectF r = driver_.ScreenRectOf(n);
    if (OffScreen(r) && !n->ActiveInHierarchy()) return;
    if (!Inside(r, RectF{0, 0, kScreenW, kScreenH}))
      Report(n, "pressable " + Describe(r) + " lies outside the screen");
  }

  void CheckApart(const Node* a, const Node* b) {
    if (a->IsChildOf(b) || b->IsChildOf(a) || Has(a, "overlap") || Has(b, "overlap")) return;
    const RectF ra = driver_.ScreenRectOf(a), rb = driver_.ScreenRectOf(b);
    const float w = std::min(ra.XMax(), rb.XMax()) - std::max(ra.x, rb.x);
    const float h = std::min(ra.YMax(), rb.YMax()) - std::max(ra.y, rb.y);
    if (w > 2 * kSlack && h > 2 * kSlack)
      Report(a, "button overlaps " + b->Path() + " (" + std::to_string(static_cast<int>(w)) + "x" +
                    std::to_string(static_cast<int>(h)) + ")");
  }

  TestDriver& driver_;
  std::string name_;
  std::map<const Node*, Flags> flags_;
  std::vector<std::string> problems_;
  size_t checked_ = 0;
};

std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += "\n  " + l;
  return out;
}

TEST_F(StartupTest, EveryTemplateFitsTheScreen) {
  ASSERT_TRUE(Launch()) << startError;
  ASSERT_TRUE(StepUntilMainView());
  DemoView::Register();
  Node* layer = game->GetApp().Tree().Root()->Find("DialogCanvas/topCanvas");
  ASSERT_NE(layer, nullptr);

  std::vector<std::string> problems;
  int levels = 0;
  size_t checked = 0;
  for (const std::string& key : TemplateKeys()) {
    const std::string file = key.substr(key.rfind('/') + 1);
    LayoutCheck check(*driver, key);
    const int id = file.rfind("GK", 0) == 0 ? std::atoi(file.c_str() + 2) : 0;
    if (id > 0) {
      // The level in its dialog, as a travel event opens it.
      gm().addGameGKVo(gm().configManager->GetGkVo(id), GameGkVo::kOffered);
      EventBus::Instance().post(GameEvent::open_naodong, std::make_shared<BaseEventVo>(id));
      driver->StepSeconds(0.5);
      auto* dialog = dynamic_cast<NaodongDialog*>(SceneTool::GetDialog(NaodongDialog::kPath));
      ASSERT_TRUE(dialog && dialog->isShow() && dialog->gkGameObj) << key << " did not open";
      check.Mark(NaodongDialog::kPath, dialog->GetNode());
      check.Mark(key, dialog->gkGameObj);
      check.Check(dialog->GetNode());
      dialog->hide();
      driver->StepSeconds(0.3);
      ++levels;
    } else {
      Node* view = TemplateLibrary::Instance().Instantiate(key, layer);
      ASSERT_NE(view, nullptr) << key;
      check.Mark(key, view);
      check.Check(view);
      view->Detach().reset();
    }
    problems.insert(problems.end(), check.Problems().begin(), check.Problems().end());
    checked += check.Checked();
  }
  EXPECT_EQ(levels, 77);
  EXPECT_GT(checked, 2500u) << "the check saw few of the templates' nodes";
  EXPECT_TRUE(problems.empty()) << problems.size() << " layout faults:" << Join(problems);
}

// Where a text's letters are: its rectangle narrowed to what the text needs, placed by its
// alignment (a short label in a wide box covers only its middle).
RectF InkRect(TestDriver& driver, const Node* n) {
  const RectF box = driver.ScreenRectOf(n);
  const Text* text = n->GetComponent<Text>();
  if (!text) return box;
  if (text->PlainText().empty()) return {};
  const Vector2 local = n->Size();
  const Vector2 need = text->MeasureAt(text->wrap ? local.x : 0);
  const float sx = local.x > 0 ? box.width / local.x : 1,
              sy = local.y > 0 ? box.height / local.y : 1;
  const float w = std::min(box.width, need.x * sx), h = std::min(box.height, need.y * sy);
  const int a = static_cast<int>(text->alignment);
  const float x = a % 3 == 0 ? box.x : a % 3 == 1 ? box.x + (box.width - w) / 2 : box.XMax() - w;
  const float y = a / 3 == 0 ? box.YMax() - h : a / 3 == 1 ? box.y + (box.height - h) / 2 : box.y;
  return {x, y, w, h};
}

// The screen rectangle of what `parts` draw: their sprites' bounds and their texts' letters.
RectF DrawnRect(TestDriver& driver, const std::vector<const Node*>& parts) {
  const Camera& camera = driver.Tree().GetCamera();
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  auto add = [&](const RectF& r) {
    x0 = std::min(x0, r.x);
    y0 = std::min(y0, r.y);
    x1 = std::max(x1, r.XMax());
    y1 = std::max(y1, r.YMax());
  };
  for (const Node* n : parts) {
    if (!n) continue;
    if (const auto* sprite = n->GetComponent<SpriteRenderer>()) {
      const RectF b = sprite->LocalBounds();
      for (Vector2 c : {Vector2{b.x, b.y}, Vector2{b.XMax(), b.YMax()}}) {
        const Vector2 at = camera.WorldToScreen(n->LocalToWorld(c));
        add({at.x, at.y, 0, 0});
      }
    } else if (n->IsInterface()) {
      if (const RectF r = InkRect(driver, n); r.width > 0) add(r);
    }
  }
  return x1 < x0 ? RectF{} : RectF{x0, y0, x1 - x0, y1 - y0};
}

// The main view with all three regions open and every side button shown (with its label):
// with the strip dragged fully to either end, no side button covers a nest's collect bubble or
// its price.
TEST_F(StartupTest, SideButtonsLeaveEveryNestFreeAtBothEndsOfTheStrip) {
  ASSERT_TRUE(Launch()) << startError;
  ASSERT_TRUE(StepUntilMainView());
  Chongwuwo* board = Chongwuwo::Current();
  ASSERT_NE(board, nullptr);
  // A first run opens the car dialog: closed, as the player would, to reach the board.
  for (BaseDialog* d = BaseDialog::topmost(); d; d = BaseDialog::topmost()) d->hide();
  driver->StepSeconds(0.5);
  gm().woSuoIndex = 2;
  board->updateWo();
  const std::vector<Node*> buttons = ShowEverySideButton(*driver);
  ASSERT_FALSE(buttons.empty());
  float low = 0, high = 0;
  Chongwuwo::StripRange(3, &low, &high);
  const RectF screen{0, 0, kScreenW, kScreenH};
  std::vector<std::string> problems;
  for (const float end : {0.f, high, low}) {
    // Where the game opens it, then dragged across the board until it stops.
    const float way = end > 0 ? 1.f : -1.f;
    for (int i = 0; end != 0 && i < 6; ++i)
      driver->DragBetween(driver->DesignToScreen({375 - way * 200, 620}),
                          driver->DesignToScreen({375 + way * 200, 620}), 12);
    driver->StepSeconds(0.5);
    ASSERT_NEAR(board->StripX(), end, 1e-3);
    const std::string at = end == 0  ? "strip where it starts"
                           : end > 0 ? "strip at its right end"
                                     : "strip at its left end";
    for (size_t i = 0; i < board->woAry.size(); ++i) {
      Wo* wo = board->woAry[i];
      wo->tran_gold->SetActive(true);
      wo->tran_suo->SetActive(true);
      const Node* suo = wo->tran_suo;
      const std::pair<const char*, RectF> parts[] = {
          {"bubble", DrawnRect(*driver, {wo->tran_gold->Find("Image")})},
          {"price", DrawnRect(*driver, {suo->Find("price_bg"), suo->Find("img_gold"),
                                        suo->Find("txt_price")})}};
      for (const auto& [what, r] : parts) {
        if (r.width <= 0 || !r.Overlaps(screen)) continue;
        for (const Node* b : buttons) {
          const RectF br = InkRect(*driver, b);
          const float w = std::min(r.XMax(), br.XMax()) - std::max(r.x, br.x);
          const float h = std::min(r.YMax(), br.YMax()) - std::max(r.y, br.y);
          if (w > kSlack && h > kSlack)
            problems.push_back(at + ": " + b->Path() + " covers the " + what + " of nest " +
                               std::to_string(i) + " " + Describe(r));
        }
      }
    }
  }
  EXPECT_TRUE(problems.empty()) << problems.size() << " covered:" << Join(problems);
}

// The check itself: each fault it looks for, in a view made for it, is named with its node,
// and the flag in the template lets it pass.
TEST_F(StartupTest, LayoutCheckNamesEachFaultAndHonoursTheFlags) {
  ASSERT_TRUE(Launch()) << startError;
  ASSERT_TRUE(StepUntilMainView());
  Node* layer = game->GetApp().Tree().Root()->Find("DialogCanvas/topCanvas");
  ASSERT_NE(layer, nullptr);
  auto button = [](const std::string& name, float x, float y, const char* flag = nullptr) {
    nlohmann::json n = {
        {"name", name},
        {"pos", {x, y}},
        {"size", {120, 80}},
        {"components", {{{"type", "Image"}, {"sprite", "ui/white"}}, {{"type", "Button"}}}}};
    if (flag) n["_layout"] = flag;
    return n;
  };
  auto text = [](const char* flag = nullptr) {
    nlohmann::json n = {
        {"name", "label"},
        {"pos", {0, -300}},
        {"size", {100, 40}},
        {"components", {{{"type", "Text"}, {"text", "要建造一个普通窝吗？"}, {"fontSize", 30}}}}};
    if (flag) n["_layout"] = flag;
    return n;
  };
  struct Case {
    std::vector<nlohmann::json> children;
    std::vector<std::string> faults;  // the end of each fault's node path and its kind
  };
  const std::vector<Case> cases = {
      {{button("a", 0, 0), button("b", 60, 0)}, {"view/a: button overlaps"}},
      {{button("a", 0, 0), button("b", 60, 0, "overlap")}, {}},
      {{button("far", 340, 0)}, {"view/far: picture", "view/far: pressable"}},
      {{button("far", 340, 0, "offscreen")}, {}},
      {{text()}, {"view/label: text"}},
      {{text("overflow")}, {}},
      {{{{"name", "mask"},
         {"size", {100, 100}},
         {"components", {{{"type", "RectMask"}}}},
         {"children",
          {{{"name", "pic"},
            {"pos", {40, 0}},
            {"size", {80, 80}},
            {"components", {{{"type", "Image"}, {"sprite", "ui/white"}}}}}}}}},
       {"view/mask/pic: picture white"}},
  };
  for (const Case& c : cases) {
    nlohmann::json tree = {{"name", "view"}, {"size", {750, 1334}}, {"children", c.children}};
    TemplateLibrary::Instance().Add("check/view", tree);
    Node* view = TemplateLibrary::Instance().Instantiate("check/view", layer);
    ASSERT_NE(view, nullptr);
    LayoutCheck check(*driver, "check");
    check.Mark("check/view", view);
    check.Check(view);
    std::vector<std::string> got = check.Problems();
    SCOPED_TRACE(tree.dump());
    ASSERT_EQ(got.size(), c.faults.size()) << Join(got);
    for (size_t i = 0; i < got.size(); ++i)
      EXPECT_NE(got[i].find("/" + c.faults[i]), std::string::npos) << got[i];
    view->Detach().reset();
  }
}

}  // namespace
}  // namespace startup_test
