/*
 * Keeps a TypeInfo for each registered class, found by name or C++ type, and turns template JSON
 * into field values, method arguments and wired signal calls. Components are created and copied
 * through the factories and field lists held here. To wire a signal, BindOne finds the target's
 * method by name, converts the arguments with JsonToValue and adds the finished call. Functions
 * given a BindContext report problems to it; as Error may throw or return, they must leave a
 * usable state either way.
 */
#include "engine/scene/ComponentRegistry.h"

#include <cstdio>
#include <map>
#include <unordered_map>

#include "engine/templates/TemplateLibrary.h"
#include "engine/text/TextStyle.h"

namespace {
// The storage vector owns the entries and both maps point into it. Each entry is allocated on its
// own, so the pointers stay valid when the vector grows.
struct Registry {
  std::vector<std::unique_ptr<TypeInfo>> storage;
  // The transparent comparison lets Find look up a string_view without building a string.
  std::map<std::string, TypeInfo*, std::less<>> byName;
  std::unordered_map<std::type_index, TypeInfo*> byType;
};

Registry& Reg() {
  static Registry r;
  return r;
}

// The engine's own components are always known (a copy of an Image needs its type's fields
// whether or not start-up has registered anything yet).
Registry& Known() {
  // Runs before every lookup, including the one Base makes in the middle of a registration, so
  // RegisterEngineComponents has to cope with repeated and nested calls.
  RegisterEngineComponents();
  return Reg();
}
}  // namespace

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
  // A type's own fields are searched before those of its base, so one registered again under the
  // same name hides the inherited one.
  for (const TypeInfo* t = this; t; t = t->base)
    for (auto& f : t->fields)
      if (f.name == field) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view method) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (auto& m : t->methods)
      if (m.name == method) return &m;
  return nullptr;
}

bool TypeInfo::IsA(const TypeInfo* other) const {
  // Entries are compared by address, starting with the type itself, so a type counts as its own
  // kind and a null `other` gives false.
  for (const TypeInfo* t = this; t; t = t->base)
    if (t == other) return true;
  return false;
}

TypeInfo* ComponentRegistry::Add(std::string name, std::type_index type,
                                 std::function<std::unique_ptr<Component>()> factory) {
  // Takes Reg rather than Known: registering the engine's types comes through here too and would
  // otherwise call itself.
  Registry& r = Reg();
  auto info = std::make_unique<TypeInfo>();
  info->name = name;
  info->type = type;
  info->factory = std::move(factory);
  TypeInfo* raw = info.get();
  if (auto it = r.byName.find(name); it != r.byName.end()) {
    // Re-registration replaces the entry in place, so pointers held elsewhere stay valid.
    *it->second = std::move(*info);
    // The new info was emptied by the move, so byType must get the entry that stays.
    raw = it->second;
  } else {
    r.storage.push_back(std::move(info));
    r.byName.emplace(name, raw);
  }
  // When one class is registered under two names, TypeOf answers with the later registration.
  r.byType[type] = raw;
  return raw;
}

bool ComponentRegistry::Alias(const std::string& alias, const std::string& name) {
  // Does not trigger the engine's registration, so `name` must already be known. Both names then
  // share one TypeInfo.
  Registry& r = Reg();
  auto it = r.byName.find(name);
  if (it == r.byName.end()) return false;
  r.byName[alias] = it->second;
  return true;
}

const TypeInfo* ComponentRegistry::Find(std::string_view name) {
  auto& m = Known().byName;
  auto it = m.find(name);
  return it == m.end() ? nullptr : it->second;
}

const TypeInfo* ComponentRegistry::Find(std::type_index type) {
  auto& m = Known().byType;
  auto it = m.find(type);
  return it == m.end() ? nullptr : it->second;
}

const TypeInfo* ComponentRegistry::TypeOf(const Component& component) {
  // typeid gives the object's actual class, so an unregistered subclass is not found as its
  // registered base.
  return Find(std::type_index(typeid(component)));
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
  const TypeInfo* t = Find(name);
  if (!t || !t->factory) return nullptr;
  return t->factory();
}

std::vector<std::string> ComponentRegistry::Names() {
  std::vector<std::string> out;
  for (auto& entry : Known().byName) out.push_back(entry.first);
  return out;
}

// ---- JSON helpers

void FieldCodec<Vector2>::Set(Vector2& f, const nlohmann::json& j, BindContext& c) {
  if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
    f = {j[0].get<float>(), j[1].get<float>()};
  } else if (j.is_object() && j.contains("x") && j.contains("y")) {
    f = {j["x"].get<float>(), j["y"].get<float>()};
  } else {
    c.Error("expected [x, y]");
  }
}

void FieldCodec<Vector3>::Set(Vector3& f, const nlohmann::json& j, BindContext& c) {
  if (j.is_array() && (j.size() == 2 || j.size() == 3)) {
    // All numbers are checked before the field is written, so a bad entry leaves it unchanged. Two
    // numbers are enough: [3, 4] gives (3, 4, 0).
    for (auto& v : j)
      if (!v.is_number()) {
        c.Error("expected [x, y, z]");
        return;
      }
    f = {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : 0.f};
  } else {
    c.Error("expected [x, y, z]");
  }
}

bool ParseColorJson(const nlohmann::json& j, Color& out) {
  if (j.is_string()) return ParseColor(j.get<std::string>(), &out);
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    // Alpha starts at 255, so a list of three numbers is an opaque colour.
    int v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_number()) return false;
      double d = j[i].get<double>();
      // Checked before rounding, so the casts to uint8_t cannot wrap.
      if (d < 0 || d > 255) return false;
      // Rounds to the nearest whole number: 127.5 becomes 128, and 255 stays 255 because 255.5 is
      // cut down.
      v[i] = static_cast<int>(d + 0.5);
    }
    out = {static_cast<uint8_t>(v[0]), static_cast<uint8_t>(v[1]), static_cast<uint8_t>(v[2]),
           static_cast<uint8_t>(v[3])};
    return true;
  }
  return false;
}

Value JsonToValue(const nlohmann::json& j, ValueKind kind, BindContext& context) {
  switch (kind) {
    case ValueKind::Bool:
      if (j.is_boolean()) return j.get<bool>();
      if (j.is_number()) return j.get<double>() != 0;
      break;
    case ValueKind::Int:
      // The fraction is cut towards zero, 2.9 to 2 and -2.9 to -2. Going through double also means
      // integers beyond 2^53 may lose their last digits.
      if (j.is_number()) return static_cast<int64_t>(j.get<double>());
      if (j.is_boolean()) return static_cast<int64_t>(j.get<bool>());
      break;
    case ValueKind::Float:
      if (j.is_number()) return j.get<double>();
      break;
    case ValueKind::String:
      if (j.is_string()) return j.get<std::string>();
      // A number is accepted as its JSON text, so 12 becomes "12".
      if (j.is_number()) return j.dump();
      break;
    case ValueKind::Vec2: {
      Vector2 v;
      // A malformed vector is reported by the codec itself, and the default vector is returned if
      // Error does not throw.
      FieldCodec<Vector2>::Set(v, j, context);
      return v;
    }
    case ValueKind::Vec3: {
      Vector3 v;
      FieldCodec<Vector3>::Set(v, j, context);
      return v;
    }
    case ValueKind::NodePtr:
    case ValueKind::ComponentPtr:
      // A component parameter also gets a node value; no component is looked up at this point.
      if (j.is_null()) return static_cast<Node*>(nullptr);
      if (j.is_string()) return context.Resolve(j.get<std::string>());
      break;
    case ValueKind::Phase:
      for (ContactPhase p : {ContactPhase::Enter, ContactPhase::Stay, ContactPhase::Exit})
        if (j.is_string() && j.get<std::string>() == ContactPhaseName(p)) return p;
      break;
    case ValueKind::Pointer:  // only ever handed over by a relay
      break;
    case ValueKind::None:
      return Value();
  }
  // Kinds that found no fitting JSON break out to here, and an empty value stands in for the
  // argument if Error returns.
  context.Error("argument " + j.dump() + " does not fit the method's parameter");
  return Value();
}

namespace {
void BindOne(SignalBase& signal, const nlohmann::json& j, BindContext& context) {
  if (!j.is_object() || !j.contains("method") || !j["method"].is_string()) {
    context.Error("a wired call needs {\"target\": path, \"method\": name}");
    return;
  }
  // A missing "target" becomes an empty path, which Resolve takes as the template root.
  std::string targetPath = j.value("target", std::string());
  std::string method = j["method"].get<std::string>();
  std::string wanted = j.value("component", std::string());
  Node* target = context.Resolve(targetPath);
  // Resolve has already reported the missing node.
  if (!target) return;
  Component* found = nullptr;
  const MethodInfo* info = nullptr;
  // The first component in node order with the method wins. "component" narrows the choice when
  // two of them share a method name.
  for (int i = 0; i < target->ComponentCount() && !found; ++i) {
    Component* c = target->ComponentAt(i);
    const TypeInfo* type = ComponentRegistry::TypeOf(*c);
    // The name must equal the component's own type name; an alias or the name of a base type does
    // not match.
    if (!type || (!wanted.empty() && type->name != wanted)) continue;
    if (const MethodInfo* m = type->FindMethod(method)) {
      found = c;
      info = m;
    }
  }
  if (!found) {
    context.Error("no component on \"" + targetPath + "\" has a method \"" + method + "\"");
    return;
  }
  PersistentCall call;
  call.target = found->Ref();
  call.method = info->name;
  call.invoke = info->invoke;
  if (j.contains("args")) {
    const auto& args = j["args"];
    // The count must match exactly: a method with two parameters rejects one argument as well as
    // three.
    if (!args.is_array() || args.size() != info->params.size()) {
      context.Error("method \"" + method + "\" takes " + std::to_string(info->params.size()) +
                    " argument(s)");
      return;
    }
    // Set for an empty list too, so "args": [] still marks the call as having fixed arguments.
    call.fixedArgs = true;
    // An argument that does not convert is stored as an empty value unless Error throws, which
    // keeps the later ones in position.
    for (size_t i = 0; i < args.size(); ++i)
      call.args.push_back(JsonToValue(args[i], info->params[i], context));
  }
  // Added last, so a wrong target, method or argument count leaves the signal as it was.
  signal.AddPersistent(std::move(call));
}
}  // namespace

void BindSignal(SignalBase& signal, const nlohmann::json& j, BindContext& context) {
  // Entries are wired one by one and added to what the signal already has. If Error returns, a bad
  // entry does not stop those after it, and an empty list wires nothing.
  if (j.is_array()) {
    for (auto& item : j) BindOne(signal, item, context);
  } else {
    BindOne(signal, j, context);
  }
}
