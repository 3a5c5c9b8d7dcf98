/*
 * Tells the component registry which template keys, callable methods and copy steps belong to the
 * engine's components. A key bound with Field goes straight to a member; one bound with Property
 * passes through a function that checks the JSON value, then calls a setter or reports to the
 * BindContext. The Copy step after a property gives a clone the same state from the live
 * component, without going back to JSON. The helpers at the top hold the parsing and copying that
 * several components share. RegisterEngineComponents has to run before templates that use these
 * names are bound.
 */
#include <string>

#include "engine/art/SpriteLibrary.h"
#include "engine/input/HitArea.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Skeleton.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace {
using nlohmann::json;

// "atlas/name" or {"atlas": …, "name": …}; checks the sprite library when there is one.
bool SpriteKey(const json& j, BindContext& c, std::string& atlas, std::string& name) {
  // The text is split at the first slash, so "ui/icons/coin" means the atlas "ui" and the name
  // "icons/coin".
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    size_t slash = s.find('/');
    if (slash == std::string::npos) {
      c.Error("a sprite is \"atlas/name\", not \"" + s + "\"");
      // The outputs are untouched on a false return, and the callers then leave the current sprite
      // as it is.
      return false;
    }
    atlas = s.substr(0, slash);
    name = s.substr(slash + 1);
  } else if (j.is_object() && j.contains("atlas") && j.contains("name")) {
    atlas = j["atlas"].get<std::string>();
    name = j["name"].get<std::string>();
  } else {
    c.Error("a sprite is \"atlas/name\"");
    return false;
  }
  // A missing sprite is reported but still returns true, so the component keeps the names it was
  // given. Without a library there is nothing to check against, and the key is accepted as it
  // stands.
  if (SpriteLibrary* lib = SpriteLibrary::Instance(); lib && !lib->Has(atlas, name))
    c.Error("missing sprite \"" + atlas + "/" + name + "\"");
  return true;
}

// Turns a template word into an enum value by an exact, case-sensitive match. On failure `out`
// keeps its value, so a misspelt word leaves the component's default in place.
template <class E>
bool Pick(const json& j, BindContext& c, std::initializer_list<std::pair<const char*, E>> names,
          E& out) {
  if (j.is_string())
    for (auto& [n, e] : names)
      if (j.get<std::string>() == n) {
        out = e;
        return true;
      }
  // Reached for an unknown word and for JSON that isn't text alike. The message names the accepted
  // words, such as "simple, sliced, filled".
  std::string list;
  for (auto& [n, e] : names) list += std::string(list.empty() ? "" : ", ") + n;
  c.Error("expected one of " + list);
  return false;
}

// "alpha" sets the colour's alpha: the colour field carries it into a clone.
template <class G>
void ColourAndAlpha(ComponentRegistry::Builder<G>& b) {
  // G needs a public `color` member and a SetAlpha method. SpriteRenderer's SetAlpha changes only
  // the alpha channel and clamps it, so 1.5 acts like 1.
  b.Field("color", &G::color)
      .Property("alpha",
                [](G& g, const json& j, BindContext& c) {
                  if (j.is_number())
                    g.SetAlpha(j.get<float>());
                  else
                    c.Error("expected a number 0–1");
                })
      .NotCopied();
}

// A clone shows the same picture: the looked-up sprite, or only its names without a library.
template <class P>
void CopySprite(const P& from, P& to) {
  // The first branch hands over the sprite itself, which spares a second lookup and also works for
  // a sprite that was set without names. The second repeats the lookup by name, which finds the
  // picture if a library has appeared since. The last clears the target, so it can't keep an
  // earlier picture.
  if (const Sprite* s = from.GetSprite())
    to.SetSprite(*s, from.SpriteAtlas(), from.SpriteName());
  else if (!from.SpriteAtlas().empty())
    to.SetSprite(from.SpriteAtlas(), from.SpriteName());
  else
    to.ClearSprite();
}
}  // namespace

void RegisterEngineComponents() {
  // Later calls return at once, so the names aren't registered a second time.
  static bool done = false;
  if (done) return;
  done = true;
  using R = ComponentRegistry;

  // Field needs no function of its own: the value goes directly into the member, and a clone
  // receives it the same way.
  R::Register<Canvas>("Canvas")
      .Field("sortingOrder", &Canvas::sortingOrder)
      .Field("overrideSorting", &Canvas::overrideSorting);

  {
    // The builder gets a name here because ColourAndAlpha takes it by reference; the chain then
    // goes on from the same builder. The braces let the next components reuse the name.
    auto b = R::Register<Image>("Image");
    ColourAndAlpha(b);
    b.Field("raycastTarget", &Image::raycastTarget)
        .Property("sprite",
                  [](Image& img, const json& j, BindContext& c) {
                    // An explicit null removes the picture, while a malformed key reports an error
                    // and changes nothing.
                    if (j.is_null()) {
                      img.ClearSprite();
                      return;
                    }
                    std::string atlas, name;
                    if (SpriteKey(j, c, atlas, name)) img.SetSprite(atlas, name);
                  })
        .Copy(CopySprite<Image>)
        .Property("imageType",
                  [](Image& img, const json& j, BindContext& c) {
                    // The literals deduce to const char*, the type Pick's list expects, and the
                    // enum type is taken from the pairs and the target member. Pick writes the
                    // member directly, so the copy step is a plain assignment.
                    Pick(j, c,
                         {std::pair{"simple", Image::Type::Simple},
                          std::pair{"sliced", Image::Type::Sliced},
                          std::pair{"filled", Image::Type::Filled}},
                         img.type);
                  })
        .Copy([](const Image& from, Image& to) { to.type = from.type; })
        .Property("fillMethod",
                  [](Image& img, const json& j, BindContext& c) {
                    // The template word is "radial", while the enum value is called Radial360.
                    Pick(j, c,
                         {std::pair{"horizontal", Image::FillMethod::Horizontal},
                          std::pair{"vertical", Image::FillMethod::Vertical},
                          std::pair{"radial", Image::FillMethod::Radial360}},
                         img.fillMethod);
                  })
        .Copy([](const Image& from, Image& to) { to.fillMethod = from.fillMethod; })
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Property("fillAmount",
                  [](Image& img, const json& j, BindContext& c) {
                    // The amount goes through SetFillAmount here and in the copy step, so both
                    // follow the setter's rules instead of writing a member.
                    if (j.is_number())
                      img.SetFillAmount(j.get<float>());
                    else
                      c.Error("expected a number 0–1");
                  })
        .Copy([](const Image& from, Image& to) { to.SetFillAmount(from.FillAmount()); })
        .Field("preserveAspect", &Image::preserveAspect)
        .Property("border",
                  [](Image& img, const json& j, BindContext& c) {
                    // The length is checked before any element is read, so a list of three leaves
                    // the old border whole instead of half replaced.
                    if (!j.is_array() || j.size() != 4) {
                      c.Error("expected [left, bottom, right, top]");
                      return;
                    }
                    // The order is left, bottom, right, top: [8, 4, 6, 2] puts 8 in border[0] for
                    // the left and 2 in border[3] for the top.
                    for (int i = 0; i < 4; ++i) img.border[i] = j[i].get<float>();
                  })
        .Copy([](const Image& from, Image& to) {
          std::copy(std::begin(from.border), std::end(from.border), std::begin(to.border));
        })
        .Property("nativeSize",
                  [](Image& img, const json& j, BindContext&) {
                    // This key works as a command, not as stored state: true calls SetNativeSize
                    // once, and anything else is ignored without an error.
                    if (j.is_boolean() && j.get<bool>()) img.SetNativeSize();
                  })
        .NotCopied();  // it sizes the node, which the clone copies itself
  }

  {
    auto b = R::Register<Text>("Text");
    ColourAndAlpha(b);
    b.Property("text",
               [](Text& t, const json& j, BindContext& c) {
                 // Numbers are accepted so that a template can write 12 without quotes. dump gives
                 // the JSON spelling, so 1.50 is shown as "1.5".
                 if (j.is_string())
                   t.SetText(j.get<std::string>());
                 else if (j.is_number())
                   t.SetText(j.dump());
                 else
                   c.Error("expected a text");
               })
        .Copy([](const Text& from, Text& to) { to.SetText(from.GetText()); })
        .Field("fontSize", &Text::fontSize)
        .Property("alignment",
                  [](Text& t, const json& j, BindContext& c) {
                    // The words for the middle row carry no prefix: "left" is MiddleLeft and
                    // "center" is MiddleCenter, whereas the other rows begin with "upper-" or
                    // "lower-".
                    Pick(j, c,
                         {std::pair{"upper-left", TextAnchor::UpperLeft},
                          std::pair{"upper-center", TextAnchor::UpperCenter},
                          std::pair{"upper-right", TextAnchor::UpperRight},
                          std::pair{"left", TextAnchor::MiddleLeft},
                          std::pair{"center", TextAnchor::MiddleCenter},
                          std::pair{"right", TextAnchor::MiddleRight},
                          std::pair{"lower-left", TextAnchor::LowerLeft},
                          std::pair{"lower-center", TextAnchor::LowerCenter},
                          std::pair{"lower-right", TextAnchor::LowerRight}},
                         t.alignment);
                  })
        .Copy([](const Text& from, Text& to) { to.alignment = from.alignment; })
        .Field("richText", &Text::richText)
        .Field("wrap", &Text::wrap)
        .Field("clipOverflow", &Text::clipOverflow)
        .Field("bold", &Text::bold)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("outlineColor", &Text::outlineColor)
        .Field("outlineWidth", &Text::outlineWidth)
        .Field("raycastTarget", &Text::raycastTarget);
  }

  // Method makes Click callable by name, so a template can wire another component's signal to it.
  R::Register<Button>("Button")
      .Field("onClick", &Button::onClick)
      .Field("interactable", &Button::interactable)
      .Field("pressScale", &Button::pressScale)
      .Field("pressedScale", &Button::pressedScale)
      .Field("clickSound", &Button::clickSound)
      .Method("Click", &Button::Click);

  R::Register<ToggleGroup>("ToggleGroup").Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
  R::Register<Toggle>("Toggle")
      .Field("onValueChanged", &Toggle::onValueChanged)
      .Field("graphic", &Toggle::graphic)
      .Optional()
      .Field("group", &Toggle::group)
      .Optional()
      .Field("interactable", &Toggle::interactable)
      .Property("isOn",
                [](Toggle& t, const json& j, BindContext& c) {
                  // Binding and cloning use SetIsOnWithoutNotify, while a call by name goes to
                  // SetIsOn. Keep the two apart, so that building a view doesn't take the same
                  // path as a user's change.
                  if (j.is_boolean())
                    t.SetIsOnWithoutNotify(j.get<bool>());
                  else
                    c.Error("expected true or false");
                })
      .Copy([](const Toggle& from, Toggle& to) { to.SetIsOnWithoutNotify(from.IsOn()); })
      .Method("SetIsOn", &Toggle::SetIsOn);

  // Here alpha is a field of its own, not part of a colour, so it is bound directly and copied
  // like the others.
  R::Register<CanvasGroup>("CanvasGroup")
      .Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
  R::Register<RectMask>("RectMask");
  // Templates may write "Mask" as a second name for RectMask.
  R::Alias("Mask", "RectMask");

  R::Register<ContentSizeFitter>("ContentSizeFitter")
      .Field("fitWidth", &ContentSizeFitter::fitWidth)
      .Field("fitHeight", &ContentSizeFitter::fitHeight);

  // The scroll methods are registered next to the fields so that buttons in a template can call
  // them by name.
  R::Register<ScrollRect>("ScrollRect")
      .Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Field("inertia", &ScrollRect::inertia)
      .Field("decelerationRate", &ScrollRect::decelerationRate)
      .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
      .Field("onValueChanged", &ScrollRect::onValueChanged)
      .Method("ScrollToTop", &ScrollRect::ScrollToTop)
      .Method("ScrollToBottom", &ScrollRect::ScrollToBottom);
  // Lists only what ListView adds; keys such as "content" and "inertia" come in through
  // Base<ScrollRect>().
  R::Register<ListView>("ListView")
      .Base<ScrollRect>()
      .Field("cellTemplate", &ListView::cellTemplate)
      .Field("cellSize", &ListView::cellSize)
      .Field("spacing", &ListView::spacing)
      .Field("padding", &ListView::padding)
      .Field("columns", &ListView::columns)
      .Method("Refresh", &ListView::Refresh)
      .Method("ScrollToIndex", &ListView::ScrollToIndex);

  {
    auto b = R::Register<SpriteRenderer>("SpriteRenderer");
    ColourAndAlpha(b);
    b.Property("sprite",
               [](SpriteRenderer& s, const json& j, BindContext& c) {
                 // ClearSprite also empties the names, so a clone made afterwards takes the last
                 // branch of CopySprite and shows nothing.
                 if (j.is_null()) {
                   s.ClearSprite();
                   return;
                 }
                 std::string atlas, name;
                 // SetSprite keeps both names even when no library is there, which is what lets
                 // CopySprite pass them on.
                 if (SpriteKey(j, c, atlas, name)) s.SetSprite(atlas, name);
               })
        .Copy(CopySprite<SpriteRenderer>)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder)
        .Field("pivot", &SpriteRenderer::pivot)
        .Field("size", &SpriteRenderer::size)
        .Field("pixelsPerUnit", &SpriteRenderer::pixelsPerUnit);
  }

  R::Register<Skeleton>("Skeleton")
      .Field("atlas", &Skeleton::atlas)
      .Property("slots",
                [](Skeleton& s, const json& j, BindContext& c) {
                  // The parser returns its message through a string, which is passed on to the
                  // context here; "animations" below works the same way. The copy step takes the
                  // parsed definitions, so a clone doesn't parse again.
                  std::string error;
                  if (!s.ParseSlots(j, &error)) c.Error(error);
                })
      .Copy([](const Skeleton& from, Skeleton& to) { to.slotDefs = from.slotDefs; })
      .Property("animations",
                [](Skeleton& s, const json& j, BindContext& c) {
                  std::string error;
                  if (!s.ParseAnimations(j, &error)) c.Error(error);
                })
      .Copy([](const Skeleton& from, Skeleton& to) { to.animations = from.animations; })
      .Property("color",
                [](Skeleton& s, const json& j, BindContext& c) {
                  // Parsed into a local first, so a bad value leaves the skeleton's present colour
                  // alone. The colour is reached through SetColor and GetColor, so ColourAndAlpha,
                  // which needs a public member, isn't used, and there is no "alpha" key here.
                  Color colour;
                  if (ParseColorJson(j, colour))
                    s.SetColor(colour);
                  else
                    c.Error("expected a colour like \"#rrggbb\"");
                })
      .Copy([](const Skeleton& from, Skeleton& to) { to.SetColor(from.GetColor()); });

  R::Register<PhysicsBody>("PhysicsBody")
      .Field("bodyType", &PhysicsBody::bodyType)
      .Field("simulated", &PhysicsBody::simulated)
      .Field("gravityScale", &PhysicsBody::gravityScale)
      .Field("fixedRotation", &PhysicsBody::fixedRotation)
      .Field("linearDamping", &PhysicsBody::linearDamping)
      .Field("angularDamping", &PhysicsBody::angularDamping);
  // The members shared by the collider shapes are listed once here; the box and the circle take
  // them over through Base<Collider>() and add just their own dimensions.
  R::Register<Collider>("Collider")
      .Field("isTrigger", &Collider::isTrigger)
      .Field("offset", &Collider::offset)
      .Field("density", &Collider::density)
      .Field("friction", &Collider::friction)
      .Field("bounciness", &Collider::bounciness);
  R::Register<BoxCollider>("BoxCollider").Base<Collider>().Field("size", &BoxCollider::size);
  R::Register<CircleCollider>("CircleCollider")
      .Base<Collider>()
      .Field("radius", &CircleCollider::radius);

  // These are plain members, so Field covers both the binding and the copy.
  R::Register<HitArea>("HitArea")
      .Field("size", &HitArea::size)
      .Field("offset", &HitArea::offset)
      .Field("radius", &HitArea::radius)
      .Field("sortingOrder", &HitArea::sortingOrder);
}
