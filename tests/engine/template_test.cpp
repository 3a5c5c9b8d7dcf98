// View templates: JSON node trees bound to behaviours by name, and their error handling.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/input/EventSystem.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneTree.h"
#include "engine/scene/Skeleton.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace {

using nlohmann::json;

// A dialog-like behaviour: fields set by the template or found by child name, methods the
// template wires buttons to.
class ShopView : public Behaviour {
 public:
  // The registry fills these pointers from the template's paths or by child name; the nodes own
  // the components they point to.
  Text* txt_title = nullptr;
  Button* btn_buy = nullptr;
  std::vector<Image*> icons;
  int price = 0;
  std::string label;
  Node* panel = nullptr;  // bound by name before Awake
  std::vector<int> opened;
  std::vector<bool> toggled;

  // Gets its index from the "args" list in the template, so the recorded value shows what the
  // button passed on.
  void OnOpenGame(int index) { opened.push_back(index); }
  // Gets the toggle's new state, since the template gives no "args" for this call.
  void OnToggle(bool on) { toggled.push_back(on); }
  bool panelFoundInAwake = false;

 protected:
  // Records whether the panel was bound and already had its children, which a later check could
  // not tell from a binding made after Awake.
  void Awake() override { panelFoundInAwake = panel != nullptr && panel->ChildCount() > 0; }
};

// Needs a child that templates may forget; can do without a hint.
class NeedsCloseButton : public Behaviour {
 public:
  // Registered without Optional, so a template that leaves this child out is reported as broken.
  Button* btn_close = nullptr;
  // Registered with Optional, so it may stay null without a complaint, and code using it has to
  // allow for that.
  Node* hint = nullptr;
  bool awoken = false;

 protected:
  void Awake() override { awoken = true; }
};

// Has to run before a template naming these types is instantiated. Each fixture set-up calls it
// again, so registering the same name repeatedly has to be harmless to the tests.
void RegisterTestTypes() {
  // The registered name is what templates write and what the search by child name looks for. The
  // field panel is therefore registered as "Panel", spelled like the child it binds to.
  ComponentRegistry::Register<ShopView>("ShopView")
      .Field("txt_title", &ShopView::txt_title)
      .Field("btn_buy", &ShopView::btn_buy)
      .Field("icons", &ShopView::icons)
      .Field("price", &ShopView::price)
      .Field("label", &ShopView::label)
      .Field("Panel", &ShopView::panel)
      .Method("OnOpenGame", &ShopView::OnOpenGame)
      .Method("OnToggle", &ShopView::OnToggle);
  // Optional applies to the field registered just before it, here hint; btn_close stays required.
  ComponentRegistry::Register<NeedsCloseButton>("NeedsCloseButton")
      .Field("btn_close", &NeedsCloseButton::btn_close)
      .Field("hint", &NeedsCloseButton::hint)
      .Optional();
}

// Paths in the component entry start at the node that carries it. "Panel" is not listed there, so
// that field is bound by name. An empty call target reaches the ShopView on the root, and icon_b
// is inactive to show that hidden children are bound as well.
const json kShop = json::parse(R"({
  "name": "ShopDialog",
  "size": [600, 800],
  "components": [
    {"type": "ShopView", "txt_title": "Panel/txt_title", "btn_buy": "Panel/btn_buy",
     "icons": ["Panel/icon_a", "Panel/icon_b"], "price": 50, "label": "商店",
     "_note": "comments start with an underscore"}
  ],
  "children": [
    {"name": "Panel", "anchors": "stretch", "size": [0, 0], "children": [
      {"name": "txt_title", "pos": [0, 350], "size": [400, 60],
       "components": [{"type": "Text", "text": "<color=#ff0000>每日</color>商店", "fontSize": 36,
                       "alignment": "upper-left", "color": "#112233"}]},
      {"name": "btn_buy", "pos": [0, -300], "size": [220, 84],
       "components": [{"type": "Image", "color": "#00ff00", "alpha": 0.5},
                      {"type": "Button", "onClick": [{"target": "", "method": "OnOpenGame", "args": [2]}]}]},
      {"name": "icon_a", "pos": [-100, 0], "components": [{"type": "Image"}]},
      {"name": "icon_b", "pos": [100, 0], "active": false, "components": [{"type": "Image"}]},
      {"name": "tab", "components": [{"type": "Image"},
        {"type": "Toggle", "onValueChanged": [{"target": "", "method": "OnToggle"}]}]}
    ]}
  ]
})");

// Gives each test a strict library and an interface node with a Canvas to build under. Members are
// destroyed in reverse order, so the event system goes before the tree it refers to, and the tree
// goes before the library.
class TemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestTypes();
    lib.SetSource(nullptr);
    lib.SetStrict(true);
    canvas = tree.Root()->CreateChild("Canvas", Node::Kind::Interface);
    canvas->AddComponent<Canvas>();
  }
  // Strict instantiation of a JSON tree; returns the error text ("" when it worked).
  std::string TryInstantiate(const json& j, const std::string& key = "test#View") {
    // Adding under the key first lets the error message name the template. A successful instance
    // stays under the canvas, where later checks can find it, while an exception of another type
    // passes through and fails the test.
    lib.Add(key, j);
    try {
      lib.Instantiate(key, canvas);
      return "";
    } catch (const TemplateError& e) {
      return e.what();
    }
  }

  TemplateLibrary lib;
  SceneTree tree;
  // Takes the tree in its initialiser, so it has to be declared after it.
  EventSystem events{tree};
  Node* canvas = nullptr;
};

TEST_F(TemplateTest, BuildsTheTreeAndBindsFieldsAndCalls) {
  lib.Add("prefab/test#ShopDialog", kShop);
  Node* root = lib.Instantiate("prefab/test#ShopDialog", canvas);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->Name(), "ShopDialog");
  EXPECT_TRUE(root->IsInterface());
  EXPECT_EQ(root->Parent(), canvas);

  auto* view = root->GetComponent<ShopView>();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->panelFoundInAwake);  // Awake runs once the whole tree exists
  ASSERT_NE(view->txt_title, nullptr);
  // PlainText drops the colour tags, which are still part of the text the template set.
  EXPECT_EQ(view->txt_title->PlainText(), "每日商店");
  EXPECT_EQ(view->txt_title->fontSize, 36);
  EXPECT_EQ(view->txt_title->alignment, TextAnchor::UpperLeft);
  // The last byte pair of #112233 is blue, so a swapped channel order would show here.
  EXPECT_EQ(view->txt_title->color.b, 0x33);
  EXPECT_EQ(view->price, 50);
  EXPECT_EQ(view->label, "商店");
  ASSERT_EQ(view->icons.size(), 2u);
  // The list keeps the template's order, so index 1 is icon_b, the inactive one.
  EXPECT_FALSE(view->icons[1]->GetNode()->ActiveSelf());

  Node* panel = root->Find("Panel");
  EXPECT_EQ(panel->Size(), (Vector2{600, 800}));  // stretched over its parent
  Node* buy = root->Find("Panel/btn_buy");
  EXPECT_EQ(buy->AnchoredPosition(), (Vector2{0, -300}));
  // Alpha is given as a fraction and stored as a byte: 0.5 * 255 = 127.5, rounded up to 128. It
  // replaces the alpha of the colour given beside it.
  EXPECT_EQ(buy->GetComponent<Image>()->color.a, 128);

  // The call has already run when Click returns, so no frame step is needed before the check.
  view->btn_buy->Click();
  EXPECT_EQ(view->opened, (std::vector<int>{2}));
  root->Find("Panel/tab")->GetComponent<Toggle>()->SetIsOn(true);
  EXPECT_EQ(view->toggled, (std::vector<bool>{true}));  // the toggle's own argument
}

// The entry names no paths at all. txt_title lies directly under Panel and btn_buy one level
// deeper, so the search has to go through the whole subtree and not just the direct children.
TEST_F(TemplateTest, ReferencesLeftOutAreFoundByChildName) {
  lib.Add("prefab/test#Named", json::parse(R"({
    "components": [{"type": "ShopView", "price": 3}],
    "children": [{"name": "Panel", "children": [
      {"name": "txt_title", "components": [{"type": "Text", "text": "标题"}]},
      {"name": "deeper", "children": [{"name": "btn_buy", "components": [{"type": "Button"}]}]}]}]})"));
  auto* view = lib.Instantiate("prefab/test#Named", canvas)->GetComponent<ShopView>();
  ASSERT_NE(view->txt_title, nullptr);
  EXPECT_EQ(view->txt_title->GetText(), "标题");
  ASSERT_NE(view->btn_buy, nullptr);
  EXPECT_EQ(view->btn_buy->GetNode()->Name(), "btn_buy");
  EXPECT_TRUE(view->icons.empty());  // lists are never guessed
}

TEST_F(TemplateTest, KeysMapToFilesUnderTheAssetsFolder) {
  // The "#" becomes a folder separator and ".json" is added; a key without "#" only gets the
  // extension.
  EXPECT_EQ(TemplateLibrary::PathFor("prefab/scene/game/dialog#ShopDialog"),
            "prefab/scene/game/dialog/ShopDialog.json");
  EXPECT_EQ(TemplateLibrary::PathFor("prefab/scene/GameView"), "prefab/scene/GameView.json");

  auto dir = std::filesystem::path(PETNEST_BINARY_DIR) / "template_test_assets";
  std::filesystem::create_directories(dir / "prefab/scene/game/dialog");
  // The stream is a temporary, closed at the end of the statement, so the file is complete on disk
  // before the library reads it.
  std::ofstream(dir / "prefab/scene/game/dialog/ShopDialog.json") << kShop.dump();
  // The text stops after a comma, which makes it a file that exists but cannot be parsed, unlike
  // Nothing, which has no file.
  std::ofstream(dir / "prefab/scene/game/dialog/Broken.json") << "{\"name\": \"Broken\", ";
  lib.SetDirectory(dir.string());
  EXPECT_TRUE(lib.Has("prefab/scene/game/dialog#ShopDialog"));
  Node* shop = lib.Instantiate("prefab/scene/game/dialog#ShopDialog", canvas);
  EXPECT_NE(shop->GetComponent<ShopView>(), nullptr);

  std::string error;
  // Load reports a failure through a null result and the error text, even though the library is
  // strict; it is Instantiate that throws.
  EXPECT_EQ(lib.Load("prefab/scene/game/dialog#Broken", &error), nullptr);
  EXPECT_NE(error.find("not valid JSON"), std::string::npos);
  EXPECT_EQ(lib.Load("prefab/scene/game/dialog#Nothing", &error), nullptr);
  // The message gives the file path and not just the key, so a missing template can be traced to
  // where it was looked for.
  EXPECT_NE(error.find("prefab/scene/game/dialog/Nothing.json"), std::string::npos);
  EXPECT_EQ(lib.Load("../../etc/passwd", &error), nullptr);  // never leaves the folder
}

// One broken template with the text its error has to contain. The name also becomes part of the
// test's name, so it has to be unique and made of letters, digits and underscores.
struct BadCase {
  const char* name;
  const char* json;
  const char* expect;  // part of the message
};

class TemplateErrorTest : public TemplateTest, public ::testing::WithParamInterface<BadCase> {};

// The JSON of each case parses, so the failure comes from checking the template and not from
// reading it. The message has to name the template as well as the faulty part.
TEST_P(TemplateErrorTest, OneClearMessageNamingTemplateAndKey) {
  const BadCase& c = GetParam();
  std::string message = TryInstantiate(json::parse(c.json), "prefab/test#Bad");
  ASSERT_FALSE(message.empty()) << c.name;
  EXPECT_NE(message.find("template \"prefab/test#Bad\""), std::string::npos) << message;
  EXPECT_NE(message.find(c.expect), std::string::npos) << c.name << ": " << message;
  // The canvas was empty before, so a child here would be a half-built tree left over from the
  // failed attempt.
  EXPECT_EQ(canvas->ChildCount(), 0) << "strict mode leaves nothing behind";
}

// The cases cover unknown names, broken references and calls, values of the wrong form, missing
// parts and missing nested templates. Messages locate a node by its path, with "(root)" for the
// top node. The function at the end turns a case's name into the test's name.
INSTANTIATE_TEST_SUITE_P(
    Bad, TemplateErrorTest,
    ::testing::Values(
        BadCase{"unknown_component",
                R"({"children": [{"name": "x", "components": [{"type": "Imagee"}]}]})",
                "at \"x\": unknown component \"Imagee\""},
        BadCase{"unknown_behaviour", R"({"components": [{"type": "NoSuchDialog"}]})",
                "unknown component \"NoSuchDialog\""},
        BadCase{"unknown_field", R"({"components": [{"type": "Image", "colour": "#fff"}]})",
                "Image.colour: unknown field"},
        BadCase{"missing_child",
                R"({"components": [{"type": "ShopView", "txt_title": "Panel/nope"}],
                                     "children": [{"name": "Panel"}]})",
                "ShopView.txt_title: no child \"Panel/nope\""},
        BadCase{
            "child_without_that_component",
            R"({"components": [{"type": "ShopView", "btn_buy": "Panel"}], "children": [{"name": "Panel"}]})",
            "has no component of the field's type"},
        BadCase{"unknown_method", R"({"components": [{"type": "ShopView"}, {"type": "Button",
                 "onClick": [{"target": "", "method": "OnBuy"}]}], "children": [{"name": "Panel", "children": [{}]}]})",
                "has a method \"OnBuy\""},
        BadCase{"wrong_argument_count", R"({"components": [{"type": "ShopView"}, {"type": "Button",
                 "onClick": [{"target": "", "method": "OnOpenGame", "args": [1, 2]}]}],
                 "children": [{"name": "Panel", "children": [{}]}]})",
                "takes 1 argument"},
        BadCase{"bad_value", R"({"components": [{"type": "Text", "fontSize": "big"}]})",
                "Text.fontSize: expected a number"},
        BadCase{"bad_colour", R"({"components": [{"type": "Image", "color": "#12"}]})",
                "expected a colour"},
        BadCase{"unknown_node_key", R"({"children": [{"name": "a", "posiiton": [1, 2]}]})",
                "key \"posiiton\" is unknown"},
        BadCase{"missing_named_child", R"({"components": [{"type": "NeedsCloseButton"}]})",
                "at \"(root)\" NeedsCloseButton.btn_close: no child named \"btn_close\""},
        BadCase{
            "named_child_of_the_wrong_kind",
            R"({"components": [{"type": "NeedsCloseButton"}], "children": [{"name": "btn_close"}]})",
            "NeedsCloseButton.btn_close: child \"btn_close\" has no Button"},
        BadCase{"named_child_in_a_nested_part",
                R"({"children": [{"name": "cell", "components": [{"type": "NeedsCloseButton"}]}]})",
                "at \"cell\" NeedsCloseButton.btn_close: no child named"},
        BadCase{"missing_nested_template", R"({"children": [{"template": "prefab/test#Nowhere"}]})",
                "nested \"prefab/test#Nowhere\""}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(TemplateTest, WithoutStrictModeProblemsAreLoggedAndPlaceholdersShown) {
  // SetUp made the library strict, so lenient behaviour has to be asked for here.
  lib.SetStrict(false);
  lib.Add("prefab/test#Half", json::parse(R"({"children": [
      {"name": "ok", "components": [{"type": "Text", "text": "还在"}]},
      {"name": "odd", "components": [{"type": "Wobble"}]}]})"));
  std::vector<std::string> problems;
  Node* half = lib.Instantiate("prefab/test#Half", canvas, &problems);
  // Only the unknown type counts as a problem; its sibling is built as usual, which the next check
  // shows.
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(half->Find("ok")->GetComponent<Text>()->GetText(), "还在");
  Image* marker = half->Find("odd")->GetComponent<Image>();
  ASSERT_NE(marker, nullptr);  // a magenta marker where the unknown component was
  EXPECT_EQ(marker->color.r, 255);
  EXPECT_EQ(marker->color.g, 0);

  // Cleared so that the count below belongs to the second call alone.
  problems.clear();
  Node* missing = lib.Instantiate("prefab/test#Gone", canvas, &problems);
  // Even a template that cannot be found yields a node, so a lenient caller gets something to
  // show. Its child "missing" carries the key as text.
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(problems.size(), 1u);
  EXPECT_NE(missing->GetComponent<Image>(), nullptr);
  EXPECT_EQ(missing->Find("missing")->GetComponent<Text>()->GetText(), "缺少 prefab/test#Gone");
}

// Every test's library is strict without being told: a misnamed part fails the test that
// builds it, wherever the library comes from.
TEST(TemplateDefaults, ALibraryIsStrictUnlessTurnedOff) {
  // SetStrict is deliberately not called on this library, because the default itself is under
  // test.
  TemplateLibrary fresh;
  EXPECT_TRUE(fresh.Strict());
  SceneTree scene;
  fresh.Add("test#NoClose", json::parse(R"({"components": [{"type": "NeedsCloseButton"}]})"));
  // Registered before instantiating, so that the missing button is what remains to complain about
  // and not an unknown component type.
  RegisterTestTypes();
  EXPECT_THROW(fresh.Instantiate("test#NoClose", scene.Root()), TemplateError);
}

TEST_F(TemplateTest, OptionalPartsAndPartsSetToNullBindWithoutComplaint) {
  // The deeper btn_close comes first in the file and has no Button. A search in file order would
  // pick it and fail, so an empty message shows that depth decides before order.
  std::string message = TryInstantiate(json::parse(R"({"components": [{"type": "NeedsCloseButton"}],
        "children": [{"name": "deep", "children": [{"name": "btn_close"}]},
                     {"name": "btn_close", "components": [{"type": "Button"}]}]})"));
  EXPECT_EQ(message, "");  // the nearer of two same-named children is the part
  // TryInstantiate leaves its instance under the canvas, and it is the first one there.
  auto* view = canvas->Child(0)->GetComponent<NeedsCloseButton>();
  ASSERT_NE(view->btn_close, nullptr);
  EXPECT_EQ(view->btn_close->GetNode(), canvas->Child(0)->Find("btn_close"));
  // No child is called "hint", and the empty message above shows that this was not reported.
  EXPECT_EQ(view->hint, nullptr);

  // An explicit null tells the binder that the part is left out on purpose, so even a required
  // field is neither searched for nor reported.
  EXPECT_EQ(TryInstantiate(json::parse(
                R"({"components": [{"type": "NeedsCloseButton", "btn_close": null}]})")),
            "");
}

// Outside strict mode a view with a part missing never wakes with a null part: the player
// sees the marker of a broken template instead.
TEST_F(TemplateTest, WithoutStrictModeAViewMissingAPartBecomesAPlaceholder) {
  lib.SetStrict(false);
  lib.Add("prefab/test#NoClose", json::parse(R"({"components": [{"type": "NeedsCloseButton"}]})"));
  std::vector<std::string> problems;
  Node* view = lib.Instantiate("prefab/test#NoClose", canvas, &problems);
  // One missing part gives one problem, and the text names both the type and the field.
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("NeedsCloseButton.btn_close"), std::string::npos) << problems[0];
  ASSERT_NE(view, nullptr);
  // The whole view is replaced, not just the field: the placeholder has no NeedsCloseButton, so no
  // Awake can run with a null button.
  EXPECT_EQ(view->GetComponent<NeedsCloseButton>(), nullptr);
  EXPECT_EQ(view->Find("missing")->GetComponent<Text>()->GetText(), "缺少 prefab/test#NoClose");
}

TEST_F(TemplateTest, NestedTemplatesAndTheirOverrides) {
  // The nested template sets its own size and child, so the checks below can tell inherited values
  // from overridden ones.
  lib.Add("prefab/cell#Item", json::parse(R"({"size": [120, 120], "components": [{"type": "Image"}],
      "children": [{"name": "txt", "components": [{"type": "Text", "text": "cell"}]}]})"));
  // Each entry overrides the name and position of the cell it includes; the second also adds a
  // child of its own.
  lib.Add("prefab/test#List", json::parse(R"({"children": [
      {"template": "prefab/cell#Item", "name": "first", "pos": [0, 100]},
      {"template": "prefab/cell#Item", "name": "second", "pos": [0, -100],
       "children": [{"name": "badge", "components": [{"type": "Image"}]}]}]})"));
  Node* list = lib.Instantiate("prefab/test#List", canvas);
  EXPECT_EQ(list->Find("first/txt")->GetComponent<Text>()->GetText(), "cell");
  EXPECT_EQ(list->Find("second")->AnchoredPosition(), (Vector2{0, -100}));
  // No size was given in the list entry, so the 120 by 120 of the cell remains.
  EXPECT_EQ(list->Find("second")->SizeDelta(), (Vector2{120, 120}));
  // Children in the entry are added to the nested tree, so the badge hangs on the cell's own root.
  EXPECT_NE(list->Find("second/badge"), nullptr);

  // Expanding a template that contains itself would never end, so it has to be refused with a
  // message.
  lib.Add("prefab/test#Loop", json::parse(R"({"children": [{"template": "prefab/test#Loop"}]})"));
  EXPECT_NE(
      TryInstantiate(*lib.Load("prefab/test#Loop"), "prefab/test#Loop").find("includes itself"),
      std::string::npos);
}

TEST_F(TemplateTest, CloneKeepsFieldsAndWiringInsideTheCopy) {
  lib.Add("prefab/test#ShopDialog", kShop);
  Node* root = lib.Instantiate("prefab/test#ShopDialog", canvas);
  std::unique_ptr<Node> copy = root->Clone();
  // The clone belongs to the unique_ptr until AddChild takes it over; from then on copied is a
  // borrowed pointer.
  Node* copied = canvas->AddChild(std::move(copy));
  auto* original = root->GetComponent<ShopView>();
  auto* view = copied->GetComponent<ShopView>();
  ASSERT_NE(view, nullptr);
  EXPECT_NE(view, original);
  // The text has to be the one inside the copy. A pointer copied as it stands would still lead to
  // the original's text, and changing one dialog would change the other.
  EXPECT_EQ(view->txt_title->GetNode(), copied->Find("Panel/txt_title"));
  EXPECT_EQ(view->price, 50);
  ASSERT_EQ(view->icons.size(), 2u);
  EXPECT_EQ(view->icons[0]->GetNode(), copied->Find("Panel/icon_a"));
  view->btn_buy->Click();
  EXPECT_EQ(view->opened, (std::vector<int>{2}));  // the copy's button calls the copy
  // Without remapping the call target, the copy's button would have opened the game on the
  // original view.
  EXPECT_TRUE(original->opened.empty());
}

// A copy is made from what each type registered: every property a template can set comes
// across, the enabled flag too, for the engine's pictures, texts, toggles, skeletons and
// physics alike.
TEST_F(TemplateTest, ACloneCarriesEveryRegisteredPropertyAcross) {
  // The tree mixes interface and world nodes, so one clone covers components of both kinds. A
  // property missing from a type's registration would come out of the copy with its default value.
  lib.Add("prefab/test#Props", json::parse(R"({"children": [
    {"name": "img", "components": [{"type": "Image", "sprite": "ui/panel", "imageType": "filled",
      "fillMethod": "radial", "fillAmount": 0.25, "border": [1, 2, 3, 4], "alpha": 0.5}]},
    {"name": "txt", "components": [{"type": "Text", "text": "标题", "alignment": "upper-right"}]},
    {"name": "tab", "components": [{"type": "Image"}, {"type": "Toggle", "isOn": true}]},
    {"name": "role", "kind": "world", "components": [{"type": "Skeleton", "color": "#336699",
      "slots": [{"name": "head", "attachment": "head"}],
      "animations": {"idle": {"duration": 1, "tracks": []}}}]},
    {"name": "ball", "kind": "world", "components": [
      {"type": "PhysicsBody", "enabled": false, "gravityScale": 0.5, "bodyType": "kinematic"},
      {"type": "CircleCollider", "radius": 0.3, "isTrigger": true, "bounciness": 0.7}]}]})"));
  Node* root = lib.Instantiate("prefab/test#Props", canvas);
  Node* copy = canvas->AddChild(root->Clone());

  auto* img = copy->Find("img")->GetComponent<Image>();
  // The sprite path is split at the slash, into the atlas "ui" and the picture "panel", and both
  // halves have to reach the copy.
  EXPECT_EQ(img->SpriteAtlas(), "ui");
  EXPECT_EQ(img->SpriteName(), "panel");
  EXPECT_EQ(img->type, Image::Type::Filled);
  // The template's word "radial" stands for the full-circle fill method.
  EXPECT_EQ(img->fillMethod, Image::FillMethod::Radial360);
  EXPECT_FLOAT_EQ(img->FillAmount(), 0.25f);
  // The last of the four border values is checked, which a copy that stopped short would lose.
  EXPECT_FLOAT_EQ(img->border[3], 4);
  EXPECT_EQ(img->color.a, 128);
  auto* txt = copy->Find("txt")->GetComponent<Text>();
  EXPECT_EQ(txt->GetText(), "标题");
  EXPECT_EQ(txt->alignment, TextAnchor::UpperRight);
  EXPECT_TRUE(copy->Find("tab")->GetComponent<Toggle>()->IsOn());
  auto* role = copy->Find("role")->GetComponent<Skeleton>();
  // The blue byte of #336699 is 0x99.
  EXPECT_EQ(role->GetColor().b, 0x99);
  ASSERT_EQ(role->slotDefs.size(), 1u);
  EXPECT_EQ(role->animations.count("idle"), 1u);
  auto* body = copy->Find("ball")->GetComponent<PhysicsBody>();
  ASSERT_NE(body, nullptr);
  // The enabled flag is set in the same entry as the body's own properties and has to survive the
  // copy just like them.
  EXPECT_FALSE(body->Enabled());
  EXPECT_FLOAT_EQ(body->gravityScale, 0.5f);
  EXPECT_EQ(body->bodyType, "kinematic");
  auto* circle = copy->Find("ball")->GetComponent<CircleCollider>();
  EXPECT_FLOAT_EQ(circle->radius, 0.3f);
  EXPECT_TRUE(circle->isTrigger);
  EXPECT_FLOAT_EQ(circle->bounciness, 0.7f);
}

TEST_F(TemplateTest, RegistryCreatesByNameAndKnowsTheEngineComponents) {
  for (const char* name :
       {"Image", "Text", "Button", "Toggle", "ToggleGroup", "CanvasGroup", "RectMask", "ScrollRect",
        "ListView", "ContentSizeFitter", "SpriteRenderer", "HitArea", "Canvas"}) {
    auto c = ComponentRegistry::Create(name);
    ASSERT_NE(c, nullptr) << name;
    // The created component reports the name it was asked for, which ties each registered name to
    // the right class.
    EXPECT_EQ(c->TypeName(), name);
  }
  // An alias creates the same component but reports the main name, so it cannot stand in the list
  // above.
  EXPECT_EQ(ComponentRegistry::Create("Mask")->TypeName(), "RectMask");  // an alias
  // An unknown name gives null and no exception; turning that into an error or a placeholder is
  // left to the template library.
  EXPECT_EQ(ComponentRegistry::Create("Nope"), nullptr);
}

}  // namespace
