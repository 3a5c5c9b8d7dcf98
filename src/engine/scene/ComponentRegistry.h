#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/CloneContext.h"
#include "engine/scene/Node.h"
#include "engine/scene/Signal.h"
#include "engine/scene/Value.h"

// Components and behaviours known by class name, so that view templates can create them,
// set their fields and wire their signals to methods, and so that Node::Clone can copy them.
//
//   ComponentRegistry::Register<ShopDialog>("ShopDialog")
//       .Base<BaseDialog>()                      // fields and methods of the base class
//       .Field("btn_buy", &ShopDialog::btn_buy)  // set from the template: a child path
//       .Method("OnBuy", &ShopDialog::OnBuy);    // callable from a template-wired signal
//
// Registration is explicit (static libraries drop unreferenced self-registering objects):
// each layer offers a Register…() function that start-up calls once.
//
// A reference field (a node, or a pointer to a component type) that a template leaves out
// is filled from the first node below the component's node that has the field's name
// ("btn_ok" finds the child "btn_ok" anywhere below; a name with "/" is a path from the
// component's node): this is how views find their parts, and the only way. A missing child,
// or one without the field's component, is a problem of the template naming the field
// (strict mode throws), unless the field was registered .Optional() or the template sets it
// to null.

// What a field setter may ask while a template is applied.
class BindContext {
 public:
  virtual ~BindContext() = default;
  virtual Node* Root() const = 0;
  virtual Node* CurrentNode() const = 0;
  // A node by path relative to the template root ("" is the root); reports when missing.
  virtual Node* Resolve(const std::string& path) = 0;
  // Reports a problem with the template (naming it and the node); strict mode throws.
  virtual void Error(const std::string& message) = 0;
};

struct MethodInfo {
  std::string name;
  std::vector<ValueKind> params;
  std::function<void(Component&, const std::vector<Value>&)> invoke;
};

struct FieldInfo {
  std::string name;
  std::function<void(Component&, const nlohmann::json&, BindContext&)> set;
  // How Node::Clone copies it; empty only for a property marked NotCopied.
  std::function<void(const Component&, Component&, CloneContext&)> copy;
  bool notCopied = false;
  // For references (a node or a component): takes the node found by the field's name when
  // the template leaves the field out; false when that node does not fit. May be empty.
  std::function<bool(Component&, Node*)> bindByName;
  // The component type a reference needs (void for a node), for messages.
  std::type_index refType = typeid(void);
  // A reference the view can do without: no error when no child has its name.
  bool optional = false;
};

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> factory;
  const TypeInfo* base = nullptr;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;

  const FieldInfo* FindField(std::string_view field) const;
  const MethodInfo* FindMethod(std::string_view method) const;
  bool IsA(const TypeInfo* other) const;
};

// Converts a template value for a method parameter.
Value JsonToValue(const nlohmann::json& j, ValueKind kind, BindContext& context);
// "#rrggbb" / "#rrggbbaa" / [r, g, b(, a)] (0–255) into a colour; false when malformed.
bool ParseColorJson(const nlohmann::json& j, Color& out);
// Wires one template entry {"target": path, "method": name, "args": [...]} (or a list of
// them) into a signal.
void BindSignal(SignalBase& signal, const nlohmann::json& j, BindContext& context);

// How a field of type M is set from JSON and copied for a clone. Specialise for new types.
template <class M, class Enable = void>
struct FieldCodec {
  static_assert(sizeof(M) == 0, "no FieldCodec for this field type");
};

// Which field types can be filled from a child of the same name.
template <class M>
struct NameBinding {
  static constexpr bool kSupported = false;
  static bool Bind(M&, Node*) { return false; }
};
template <>
struct NameBinding<Node*> {
  static constexpr bool kSupported = true;
  using Target = void;
  static bool Bind(Node*& f, Node* n) {
    f = n;
    return true;
  }
};
template <class T>
struct NameBinding<T*> {
  static constexpr bool kSupported = std::is_base_of_v<Component, T>;
  using Target = T;
  static bool Bind(T*& f, Node* n) {
    if constexpr (std::is_base_of_v<Component, T>) {
      f = n->GetComponent<T>();
      return f != nullptr;
    } else {
      return false;
    }
  }
};

template <class M>
struct FieldCodec<M, std::enable_if_t<std::is_arithmetic_v<M> || std::is_enum_v<M>>> {
  static void Set(M& f, const nlohmann::json& j, BindContext& c) {
    if constexpr (std::is_same_v<M, bool>) {
      if (j.is_boolean())
        f = j.get<bool>();
      else if (j.is_number())
        f = j.get<double>() != 0;
      else
        c.Error("expected true or false");
    } else {
      if (j.is_number())
        f = static_cast<M>(j.get<double>());
      else if (j.is_boolean())
        f = static_cast<M>(j.get<bool>() ? 1 : 0);
      else
        c.Error("expected a number");
    }
  }
  static void Copy(const M& from, M& to, CloneContext&) { to = from; }
};

template <>
struct FieldCodec<std::string> {
  static void Set(std::string& f, const nlohmann::json& j, BindContext& c) {
    if (j.is_string())
      f = j.get<std::string>();
    else
      c.Error("expected a text");
  }
  static void Copy(const std::string& from, std::string& to, CloneContext&) { to = from; }
};

template <>
struct FieldCodec<Vector2> {
  static void Set(Vector2& f, const nlohmann::json& j, BindContext& c);
  static void Copy(const Vector2& from, Vector2& to, CloneContext&) { to = from; }
};

template <>
struct FieldCodec<Vector3> {
  static void Set(Vector3& f, const nlohmann::json& j, BindContext& c);
  static void Copy(const Vector3& from, Vector3& to, CloneContext&) { to = from; }
};

template <>
struct FieldCodec<Color> {
  static void Set(Color& f, const nlohmann::json& j, BindContext& c) {
    if (!ParseColorJson(j, f)) c.Error("expected a colour like \"#rrggbb\"");
  }
  static void Copy(const Color& from, Color& to, CloneContext&) { to = from; }
};

template <>
struct FieldCodec<Node*> {
  static void Set(Node*& f, const nlohmann::json& j, BindContext& c) {
    if (j.is_null())
      f = nullptr;
    else if (j.is_string())
      f = c.Resolve(j.get<std::string>());
    else
      c.Error("expected a child path");
  }
  static void Copy(Node* const& from, Node*& to, CloneContext& ctx) { to = ctx.Map(from); }
};

template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static void Set(T*& f, const nlohmann::json& j, BindContext& c) {
    if (j.is_null()) {
      f = nullptr;
      return;
    }
    if (!j.is_string()) {
      c.Error("expected a child path");
      return;
    }
    Node* n = c.Resolve(j.get<std::string>());
    if (!n) return;
    f = n->GetComponent<T>();
    if (!f) c.Error("child \"" + j.get<std::string>() + "\" has no component of the field's type");
  }
  static void Copy(T* const& from, T*& to, CloneContext& ctx) { to = ctx.MapComponent(from); }
};

template <class E>
struct FieldCodec<std::vector<E>> {
  static void Set(std::vector<E>& f, const nlohmann::json& j, BindContext& c) {
    if (!j.is_array()) {
      c.Error("expected a list");
      return;
    }
    f.clear();
    for (auto& item : j) {
      E e{};
      FieldCodec<E>::Set(e, item, c);
      f.push_back(std::move(e));
    }
  }
  static void Copy(const std::vector<E>& from, std::vector<E>& to, CloneContext& ctx) {
    to.clear();
    for (auto& e : from) {
      E copy{};
      FieldCodec<E>::Copy(e, copy, ctx);
      to.push_back(std::move(copy));
    }
  }
};

template <class S>
struct FieldCodec<S, std::enable_if_t<std::is_base_of_v<SignalBase, S>>> {
  static void Set(S& f, const nlohmann::json& j, BindContext& c) { BindSignal(f, j, c); }
  static void Copy(const S& from, S& to, CloneContext& ctx) {
    to.ClearPersistent();
    from.CopyPersistentTo(to, ctx);
  }
};

namespace registry_detail {
template <class T, class R, class... P, size_t... I>
void Call(T& self, R (T::*fn)(P...), const std::vector<Value>& args, std::index_sequence<I...>) {
  (void)(self.*fn)(FromValue<P>(I < args.size() ? args[I] : Value())...);
}
}  // namespace registry_detail

class ComponentRegistry {
 public:
  template <class T>
  class Builder {
   public:
    explicit Builder(TypeInfo* info) : info_(info) {}

    // Inherits the fields and methods registered for the base class B (register it first).
    template <class B>
    Builder& Base() {
      static_assert(std::is_base_of_v<B, T>);
      info_->base = ComponentRegistry::Find(std::type_index(typeid(B)));
      return *this;
    }
    // A member of T (or of one of its bases).
    template <class M, class C>
    Builder& Field(std::string name, M C::*member) {
      static_assert(std::is_base_of_v<C, T>);
      FieldInfo f;
      f.name = std::move(name);
      f.set = [member](Component& c, const nlohmann::json& j, BindContext& ctx) {
        FieldCodec<M>::Set(static_cast<T&>(c).*member, j, ctx);
      };
      f.copy = [member](const Component& from, Component& to, CloneContext& ctx) {
        FieldCodec<M>::Copy(static_cast<const T&>(from).*member, static_cast<T&>(to).*member, ctx);
      };
      if constexpr (NameBinding<M>::kSupported) {
        f.bindByName = [member](Component& c, Node* n) {
          return NameBinding<M>::Bind(static_cast<T&>(c).*member, n);
        };
        f.refType = typeid(typename NameBinding<M>::Target);
      }
      info_->fields.push_back(std::move(f));
      return *this;
    }
    // How a clone takes over the state the property registered last sets.
    Builder& Copy(std::function<void(const T& from, T& to)> copy) {
      if (!info_->fields.empty()) {
        info_->fields.back().copy = [copy = std::move(copy)](const Component& from, Component& to,
                                                             CloneContext&) {
          copy(static_cast<const T&>(from), static_cast<T&>(to));
        };
      }
      return *this;
    }
    // The property registered last keeps no state of its own (it acts on the node, or what it
    // sets is another field's), so a clone has nothing to take over.
    Builder& NotCopied() {
      if (!info_->fields.empty()) info_->fields.back().notCopied = true;
      return *this;
    }
    // Marks the reference field registered last as one the view can do without.
    Builder& Optional() {
      if (!info_->fields.empty()) info_->fields.back().optional = true;
      return *this;
    }
    // A template property applied by code. Follow it with Copy (how a clone takes over the
    // state it sets) or NotCopied (it leaves none of its own).
    Builder& Property(std::string name,
                      std::function<void(T&, const nlohmann::json&, BindContext&)> set) {
      FieldInfo f;
      f.name = std::move(name);
      f.set = [set = std::move(set)](Component& c, const nlohmann::json& j, BindContext& ctx) {
        set(static_cast<T&>(c), j, ctx);
      };
      info_->fields.push_back(std::move(f));
      return *this;
    }
    // A method callable by name; a return value is ignored.
    template <class C, class R, class... P>
    Builder& Method(std::string name, R (C::*fn)(P...)) {
      static_assert(std::is_base_of_v<C, T>);
      MethodInfo m;
      m.name = std::move(name);
      m.params = {KindOf<P>()...};
      m.invoke = [fn](Component& c, const std::vector<Value>& args) {
        registry_detail::Call(static_cast<C&>(static_cast<T&>(c)), fn, args,
                              std::index_sequence_for<P...>{});
      };
      info_->methods.push_back(std::move(m));
      return *this;
    }

   private:
    TypeInfo* info_;
  };

  // Registers (or re-registers, replacing) the type T under `name`.
  template <class T>
  static Builder<T> Register(std::string name) {
    static_assert(std::is_base_of_v<Component, T>);
    std::function<std::unique_ptr<Component>()> factory;
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
      factory = [] { return std::make_unique<T>(); };
    return Builder<T>(Add(std::move(name), std::type_index(typeid(T)), std::move(factory)));
  }

  // Another name for a registered type (templates may use either; TypeName gives the first).
  static bool Alias(const std::string& alias, const std::string& name);
  static const TypeInfo* Find(std::string_view name);
  static const TypeInfo* Find(std::type_index type);
  static const TypeInfo* TypeOf(const Component& component);
  // A new instance of the named type, or null when unknown or abstract.
  static std::unique_ptr<Component> Create(std::string_view name);
  static std::vector<std::string> Names();

 private:
  static TypeInfo* Add(std::string name, std::type_index type,
                       std::function<std::unique_ptr<Component>()> factory);
};
