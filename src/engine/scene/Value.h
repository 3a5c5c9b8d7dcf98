/*
 * Carries loosely typed arguments to C++ methods that are called by name. ToValue packs a C++
 * value into one of the variant's alternatives, and FromValue unpacks it as the type a parameter
 * wants, converting where it can. KindOf names that parameter type at compile time, so an argument
 * can be converted ahead of the call. The three branch on the decayed type, so a const
 * std::string& parameter counts as a std::string; a new alternative needs a branch in each of
 * them.
 */
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>

#include "engine/input/PointerInfo.h"
#include "engine/physics/ContactPhase.h"
#include "engine/scene/Vector.h"

class Node;
class Component;

// A loosely typed value: arguments of methods called by name (buttons wired in view
// templates) and the arguments a signal hands to such methods (a relay's pointer data, a
// contact's phase, which a method may also take as its text "enter" / "stay" / "exit").
using Value = std::variant<std::monostate, bool, int64_t, double, std::string, Vector2, Vector3,
                           Node*, Component*, PointerInfo, ContactPhase>;

// What a method parameter expects, so that template arguments can be converted once.
enum class ValueKind {
  None,
  Bool,
  Int,
  Float,
  String,
  Vec2,
  Vec3,
  NodePtr,
  ComponentPtr,
  Pointer,
  Phase
};

namespace value_detail {
// Only declared, because Node and Component are incomplete types here and their members can't be
// used yet.
Node* NodeOf(Component* c);
template <class T>
T* ComponentOf(Node* n);
}  // namespace value_detail

template <class T>
constexpr ValueKind KindOf() {
  using D = std::decay_t<T>;
  // The order of the tests matters: bool is also an integral type, and Node* is also a pointer, so
  // the narrow tests must come before the general ones. A uint8_t or an enum gives Int; a pointer
  // other than Node* counts as a component.
  if constexpr (std::is_same_v<D, bool>)
    return ValueKind::Bool;
  else if constexpr (std::is_same_v<D, ContactPhase>)
    return ValueKind::Phase;
  else if constexpr (std::is_same_v<D, PointerInfo>)
    return ValueKind::Pointer;
  else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>)
    return ValueKind::Int;
  else if constexpr (std::is_floating_point_v<D>)
    return ValueKind::Float;
  else if constexpr (std::is_same_v<D, std::string>)
    return ValueKind::String;
  else if constexpr (std::is_same_v<D, Vector2>)
    return ValueKind::Vec2;
  else if constexpr (std::is_same_v<D, Vector3>)
    return ValueKind::Vec3;
  else if constexpr (std::is_same_v<D, Node*>)
    return ValueKind::NodePtr;
  else if constexpr (std::is_pointer_v<D>)
    return ValueKind::ComponentPtr;
  else
    return ValueKind::None;
}

template <class T>
Value ToValue(const T& v) {
  using D = std::decay_t<T>;
  // Types with an alternative of their own are stored unchanged. Other integers and enums widen to
  // int64_t and float to double, the two number forms that FromValue looks for. A const char*
  // becomes a std::string before the general pointer branch, which would try to cast it to
  // Component*.
  if constexpr (std::is_same_v<D, bool> || std::is_same_v<D, ContactPhase> ||
                std::is_same_v<D, PointerInfo>)
    return Value(v);
  else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>)
    return Value(static_cast<int64_t>(v));
  else if constexpr (std::is_floating_point_v<D>)
    return Value(static_cast<double>(v));
  else if constexpr (std::is_same_v<D, std::string>)
    return Value(v);
  else if constexpr (std::is_same_v<D, const char*>)
    return Value(std::string(v));
  else if constexpr (std::is_same_v<D, Vector2> || std::is_same_v<D, Vector3>)
    return Value(v);
  else if constexpr (std::is_same_v<D, Node*>)
    return Value(v);
  else if constexpr (std::is_pointer_v<D>)
    return Value(static_cast<Component*>(v));
  else
    return Value();
}

// Converts as far as sensible (numbers between each other, nodes and components between
// each other); anything else gives the type's empty value.
template <class T>
std::decay_t<T> FromValue(const Value& v) {
  using D = std::decay_t<T>;
  // get_if gives null when the variant holds something else, so a mismatch falls through to the
  // next test and at last to the empty value, without an exception.
  if constexpr (std::is_same_v<D, bool>) {
    if (auto* b = std::get_if<bool>(&v)) return *b;
    if (auto* i = std::get_if<int64_t>(&v)) return *i != 0;
    if (auto* d = std::get_if<double>(&v)) return *d != 0;
    return false;
  } else if constexpr (std::is_same_v<D, ContactPhase>) {
    if (auto* p = std::get_if<ContactPhase>(&v)) return *p;
    if (auto* i = std::get_if<int64_t>(&v)) return static_cast<ContactPhase>(*i);
    return ContactPhase::Enter;
  } else if constexpr (std::is_same_v<D, PointerInfo>) {
    if (auto* p = std::get_if<PointerInfo>(&v)) return *p;
    return {};
  } else if constexpr (std::is_integral_v<D> || std::is_enum_v<D> || std::is_floating_point_v<D>) {
    // A double loses its fraction on the way to an integer, so 2.9 becomes 2. Text isn't parsed: a
    // string "3" gives 0.
    if (auto* i = std::get_if<int64_t>(&v)) return static_cast<D>(*i);
    if (auto* d = std::get_if<double>(&v)) return static_cast<D>(*d);
    if (auto* b = std::get_if<bool>(&v)) return static_cast<D>(*b ? 1 : 0);
    return D{};
  } else if constexpr (std::is_same_v<D, std::string>) {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    // Lets a method with a string parameter receive a contact's phase as its name.
    if (auto* p = std::get_if<ContactPhase>(&v)) return ContactPhaseName(*p);
    return {};
  } else if constexpr (std::is_same_v<D, Vector2> || std::is_same_v<D, Vector3>) {
    // The two vector types don't convert into each other; a Vector3 read as a Vector2 gives (0,
    // 0).
    if (auto* p = std::get_if<D>(&v)) return *p;
    return {};
  } else if constexpr (std::is_same_v<D, Node*>) {
    if (auto* n = std::get_if<Node*>(&v)) return *n;
    if (auto* c = std::get_if<Component*>(&v)) return value_detail::NodeOf(*c);
    return nullptr;
  } else if constexpr (std::is_pointer_v<D>) {
    using C = std::remove_pointer_t<D>;
    // The cast checks the real type at run time, so a component of an unrelated class arrives as
    // null. A node is instead searched for a component of the wanted class.
    if (auto* c = std::get_if<Component*>(&v)) return dynamic_cast<D>(*c);
    if (auto* n = std::get_if<Node*>(&v)) return value_detail::ComponentOf<C>(*n);
    return nullptr;
  } else {
    // The condition depends on D, so the assertion fires only when this branch is instantiated,
    // not whenever the header is included.
    static_assert(sizeof(D) == 0, "unsupported parameter type for a method called by name");
  }
}
