/*
 * Turns JSON node trees into Node trees in two passes. BuildTree walks a document depth first,
 * creating nodes, components and nested templates, and queues each component with its JSON in
 * BuildState. BuildBound then sets the queued components' fields, when the nodes that references
 * may name exist. Bad input is gathered as text along the way, and Finish throws or logs it once
 * the whole template has been tried. Parsed documents stay in cache_ and the queue points into
 * them, so the cache must not be cleared between the two passes.
 */
#include "engine/templates/TemplateLibrary.h"

#include <spdlog/spdlog.h>

#include <fstream>
#include <sstream>

#include "engine/app/App.h"
#include "engine/art/SpriteLibrary.h"
#include "engine/resources/ResourceStore.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
// Key "a" with the problems "x" and "y" reads: template "a": x; y. The thrown and the logged
// message share this form.
std::string JoinProblems(const std::string& key, const std::vector<std::string>& problems) {
  std::string out = "template \"" + key + "\": ";
  for (size_t i = 0; i < problems.size(); ++i) {
    if (i) out += "; ";
    out += problems[i];
  }
  return out;
}

// Path of `node` below `root`, for messages ("" → the root).
std::string RelativePath(const Node* node, const Node* root) {
  std::string path;
  // The walk climbs from the node, so each parent's name goes in front: "icon", then "frame/icon".
  // The root's own name is left out, which makes the result a path from the root.
  for (const Node* n = node; n && n != root; n = n->Parent())
    path = path.empty() ? n->Name() : n->Name() + "/" + path;
  return path.empty() ? "(root)" : path;
}

struct AnchorPreset {
  const char* name;
  Vector2 min, max;
};
// y grows upwards: "top" has y 1 and "bottom" y 0. Where min and max are equal on an axis the node
// hangs on one point of it; where they differ it stretches between the two.
constexpr AnchorPreset kAnchors[] = {
    {"center", {0.5f, 0.5f}, {0.5f, 0.5f}},
    {"top", {0.5f, 1}, {0.5f, 1}},
    {"bottom", {0.5f, 0}, {0.5f, 0}},
    {"left", {0, 0.5f}, {0, 0.5f}},
    {"right", {1, 0.5f}, {1, 0.5f}},
    {"top-left", {0, 1}, {0, 1}},
    {"top-right", {1, 1}, {1, 1}},
    {"bottom-left", {0, 0}, {0, 0}},
    {"bottom-right", {1, 0}, {1, 0}},
    {"stretch", {0, 0}, {1, 1}},
    {"top-stretch", {0, 1}, {1, 1}},
    {"bottom-stretch", {0, 0}, {1, 0}},
    {"left-stretch", {0, 0}, {0, 1}},
    {"right-stretch", {1, 0}, {1, 1}},
    {"middle-stretch", {0, 0.5f}, {1, 0.5f}},
    {"center-stretch", {0.5f, 0}, {0.5f, 1}},
};

// What a field's setter and BindByName see of the build: the nodes that paths start from, and an
// Error that puts the node's path and the field in front of the message. It refers to the problem
// list of BuildState, so it must not outlive that.
class TemplateBindContext : public BindContext {
 public:
  TemplateBindContext(Node* root, Node* node, std::string where, std::vector<std::string>& problems)
      : root_(root), node_(node), where_(std::move(where)), problems_(problems) {}
  Node* Root() const override { return root_; }
  Node* CurrentNode() const override { return node_; }
  Node* Resolve(const std::string& path) override {
    // "./icon" looks for "icon" from the component's own node. Other paths start at the template's
    // root, so they hold wherever the template is nested.
    Node* n = path.rfind("./", 0) == 0 ? node_->Find(path.substr(2)) : root_->Find(path);
    if (!n) Error("no child \"" + path + "\"");
    return n;
  }
  void Error(const std::string& message) override {
    problems_.push_back("at \"" + RelativePath(node_, root_) + "\" " + where_ + ": " + message);
  }

 private:
  Node* root_;
  Node* node_;
  std::string where_;
  std::vector<std::string>& problems_;
};
}  // namespace

// JoinProblems can read both arguments here because the base class is initialised before the
// members that move them away.
TemplateError::TemplateError(std::string key, std::vector<std::string> problems)
    : std::runtime_error(JoinProblems(key, problems)),
      key_(std::move(key)),
      problems_(std::move(problems)) {}

// Shared by one top-level build and the templates nested in it. The pointers own nothing:
// components and nodes belong to the tree being built, the JSON to cache_.
struct TemplateLibrary::BuildState {
  struct Pending {
    Component* component;
    const nlohmann::json* json;
    // The root of the template whose JSON lists the component. For a component laid over a nested
    // template that is the outer root.
    Node* root;
    Node* node;
    std::string type;
  };
  std::vector<Pending> pending;
  std::vector<std::string> problems;
  std::vector<std::string> stack;  // template keys being built (nesting)
};

TemplateLibrary::TemplateLibrary() { RegisterEngineComponents(); }

TemplateLibrary& TemplateLibrary::Instance() {
  if (App* app = App::Current()) return app->Templates();
  static TemplateLibrary spare;  // no app runs: a library with no source of its own
  return spare;
}

void TemplateLibrary::SetSource(TextSource source) {
  source_ = std::move(source);
  // Documents read from the old source must not answer for the new one. Templates registered with
  // Add are dropped too, so add them after the source is set.
  cache_.clear();
}

void TemplateLibrary::SetDirectory(const std::string& dir) {
  SetSource([dir](const std::string& path) -> std::optional<std::string> {
    // A path turned down here counts as a missing template, and no file is opened for it.
    if (!IsSafeRelativePath(path)) return std::nullopt;
    std::ifstream in(dir + "/" + path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  });
}

void TemplateLibrary::SetResourceStore(const ResourceStore* store) {
  // The source keeps the bare pointer, so the store must live as long as this source is in use.
  // PathFor ends each path with the five characters ".json", so "ui/Shop.json" is asked for as
  // "ui/Shop".
  SetSource([store](const std::string& path) -> std::optional<std::string> {
    // The store adds extensions itself; ask for the path without ".json".
    std::string key = path.size() > 5 ? path.substr(0, path.size() - 5) : path;
    return store->ReadText(key, {".json"});
  });
}

std::string TemplateLibrary::PathFor(const std::string& key) {
  std::string path = key;
  for (char& c : path)
    if (c == '#') c = '/';
  return path + ".json";
}

// Loads and parses the template, so a file that is not a JSON object counts as absent. A success
// leaves the document cached for the build that follows.
bool TemplateLibrary::Has(const std::string& key) { return Load(key) != nullptr; }

void TemplateLibrary::Add(const std::string& key, nlohmann::json tree) {
  cache_[key] = std::move(tree);
}

// The cache is asked first, so an added template hides a file with the same key. Failures are not
// cached, and a later call asks the source again. The pointer stays good while other keys load,
// because std::map does not move its entries, but ends with ClearCache or SetSource.
const nlohmann::json* TemplateLibrary::Load(const std::string& key, std::string* error) {
  if (auto it = cache_.find(key); it != cache_.end()) return &it->second;
  std::string path = PathFor(key);
  std::optional<std::string> text = source_ ? source_(path) : std::nullopt;
  if (!text) {
    if (error) *error = "no template file " + path;
    return nullptr;
  }
  try {
    nlohmann::json j = nlohmann::json::parse(*text);
    if (!j.is_object()) {
      if (error) *error = path + " is not a node object";
      return nullptr;
    }
    return &(cache_[key] = std::move(j));
  } catch (const nlohmann::json::parse_error& e) {
    if (error) *error = path + " is not valid JSON (" + e.what() + ")";
    return nullptr;
  }
}

namespace {
// "prefab/cell#MaoRender" gives "MaoRender"; a key without a separator is used whole.
std::string TemplateName(const std::string& key) {
  size_t cut = key.find_last_of("/#");
  return cut == std::string::npos ? key : key.substr(cut + 1);
}

// `out` is written after the checks, so a failed read leaves it as it was.
bool ReadVec2(const nlohmann::json& j, Vector2& out) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
  out = {j[0].get<float>(), j[1].get<float>()};
  return true;
}

// The nearest node below `from` (fewest steps down, then child order) named `name`.
Node* NearestNamed(Node* from, const std::string& name) {
  // Searching level by level lets a direct child win over a deeper node of the same name in an
  // earlier branch. `from` itself is not a candidate.
  std::vector<Node*> level{from};
  while (!level.empty()) {
    std::vector<Node*> next;
    for (Node* n : level) {
      for (int i = 0; i < n->ChildCount(); ++i) {
        Node* child = n->Child(i);
        if (child->Name() == name) return child;
        next.push_back(child);
      }
    }
    level = std::move(next);
  }
  return nullptr;
}

// A reference the template left out takes the nearest node below that carries the field's
// name (a name with "/" is a path from the component's node).
void BindByName(Component& component, const FieldInfo& field, BindContext& ctx) {
  Node* self = ctx.CurrentNode();
  Node* named = field.name.find('/') != std::string::npos ? self->Find(field.name)
                                                          : NearestNamed(self, field.name);
  if (!named) {
    // A missing optional reference is left alone without a message. That matters because
    // BuildBound takes a message from here as a sign that the view is incomplete.
    if (!field.optional) ctx.Error("no child named \"" + field.name + "\" to bind");
    return;
  }
  // False means that the node was found but lacks the component the field needs, so the message
  // names that type.
  if (field.bindByName(component, named)) return;
  const TypeInfo* wanted = ComponentRegistry::Find(field.refType);
  ctx.Error("child \"" + RelativePath(named, ctx.Root()) + "\" has no " +
            (wanted ? wanted->name : std::string("component of the field's type")));
}

void MarkUnknown(Node& node) {
  // A node that already has something drawable shows up by itself and gets no marker.
  if (node.Roles() & Component::kDrawable) return;
  auto* img = node.AddComponent<Image>();
  img->color = {255, 0, 255, 160};
  img->raycastTarget = false;
}

// Node keys other than components/children/template.
void ApplyNodeKeys(Node& node, const nlohmann::json& j, std::vector<std::string>& problems,
                   const std::string& where) {
  auto bad = [&](const std::string& k, const std::string& what) {
    problems.push_back("at \"" + where + "\": key \"" + k + "\" " + what);
  };
  // nlohmann::json keeps object keys sorted, so they apply in that order and not as written in the
  // file: anchorMax and anchorMin come before anchors, so a preset wins over them, and pos comes
  // before z.
  for (auto& [k, v] : j.items()) {
    // BuildTree deals with the named keys. The kind in particular is fixed when the node is
    // constructed, so it cannot be applied here.
    if (k.empty() || k[0] == '_' || k == "components" || k == "children" || k == "template" ||
        k == "kind")
      continue;
    Vector2 v2;
    if (k == "name") {
      if (v.is_string())
        node.SetName(v.get<std::string>());
      else
        bad(k, "must be a text");
    } else if (k == "active") {
      if (v.is_boolean())
        node.SetActive(v.get<bool>());
      else
        bad(k, "must be true or false");
    } else if (k == "pos") {
      if (!ReadVec2(v, v2))
        bad(k, "must be [x, y]");
      else if (node.IsInterface())
        node.SetAnchoredPosition(v2);
      else
        node.SetLocalPosition({v2.x, v2.y, node.LocalPosition().z});
    } else if (k == "z") {
      if (!v.is_number())
        bad(k, "must be a number");
      else {
        Vector3 p = node.LocalPosition();
        p.z = v.get<float>();
        if (node.IsInterface()) {
          // SetLocalPosition writes x and y as well, so the anchored position is read first and
          // put back afterwards, leaving z as the change.
          Vector2 a = node.AnchoredPosition();
          node.SetLocalPosition(p);
          node.SetAnchoredPosition(a);
        } else {
          node.SetLocalPosition(p);
        }
      }
    } else if (k == "rotation") {
      if (v.is_number())
        node.SetLocalRotation(v.get<float>());
      else
        bad(k, "must be a number (degrees)");
    } else if (k == "scale") {
      if (v.is_number())
        node.SetLocalScale(v.get<float>());
      else if (ReadVec2(v, v2))
        node.SetLocalScale({v2.x, v2.y, 1});
      else
        bad(k, "must be a number or [sx, sy]");
    } else if (k == "size") {
      if (ReadVec2(v, v2))
        node.SetSizeDelta(v2);
      else
        bad(k, "must be [w, h]");
    } else if (k == "pivot") {
      if (ReadVec2(v, v2))
        node.SetPivot(v2);
      else
        bad(k, "must be [x, y]");
    } else if (k == "anchorMin") {
      // SetAnchors takes both corners at once, so the other one is passed back as it stands.
      if (ReadVec2(v, v2))
        node.SetAnchors(v2, node.AnchorMax());
      else
        bad(k, "must be [x, y]");
    } else if (k == "anchorMax") {
      if (ReadVec2(v, v2))
        node.SetAnchors(node.AnchorMin(), v2);
      else
        bad(k, "must be [x, y]");
    } else if (k == "anchors") {
      // A value that is not a text leaves this false and gets the same message as an unknown
      // preset name.
      bool found = false;
      if (v.is_string())
        for (auto& a : kAnchors)
          if (v.get<std::string>() == a.name) {
            node.SetAnchors(a.min, a.max);
            found = true;
          }
      if (!found) bad(k, "is not a known anchor preset");
    } else {
      bad(k, "is unknown");
    }
  }
}
}  // namespace

// First pass. A template that cannot be used gives a placeholder and a recorded problem instead of
// null, so the recursive call can attach the result without a check.
std::unique_ptr<Node> TemplateLibrary::BuildTree(const std::string& key, BuildState& state) {
  // The stack holds the templates still being built, so A including B including A stops here.
  // Using one template twice side by side is fine, since each is popped when it is done.
  for (auto& k : state.stack)
    if (k == key) {
      state.problems.push_back("template \"" + key + "\" includes itself");
      return Placeholder(key, "includes itself");
    }
  std::string error;
  const nlohmann::json* j = Load(key, &error);
  if (!j) {
    state.problems.push_back(state.stack.empty() ? error : "nested \"" + key + "\": " + error);
    return Placeholder(key, error);
  }
  state.stack.push_back(key);
  // The kind comes from the template's own document, so a nested template does not inherit the
  // kind of the node it hangs from.
  bool world = j->value("kind", std::string("interface")) == "world";
  std::unique_ptr<Node> root =
      std::make_unique<Node>(TemplateName(key), world ? Node::Kind::World : Node::Kind::Interface);

  // Depth first: create the node, its components (recorded for pass 2), then its children.
  std::function<void(Node&, const nlohmann::json&, Node*)> fill = [&](Node& node,
                                                                      const nlohmann::json& nj,
                                                                      Node* tplRoot) {
    std::string where = RelativePath(&node, tplRoot);
    if (auto it = nj.find("components"); it != nj.end()) {
      if (!it->is_array()) {
        state.problems.push_back("at \"" + where + "\": \"components\" must be a list");
      } else {
        for (auto& cj : *it) {
          std::string type = cj.is_object() ? cj.value("type", std::string()) : std::string();
          std::unique_ptr<Component> c = type.empty() ? nullptr : ComponentRegistry::Create(type);
          if (!c) {
            // The build goes on after a problem, so one run can report several of them.
            state.problems.push_back("at \"" + where + "\": unknown component \"" +
                                     (type.empty() ? cj.dump() : type) + "\"");
            MarkUnknown(node);
            continue;
          }
          if (cj.contains("enabled") && cj["enabled"].is_boolean())
            c->SetEnabled(cj["enabled"].get<bool>());
          Component* raw = node.AddComponent(std::move(c));
          state.pending.push_back({raw, &cj, tplRoot, &node, type});
        }
      }
    }
    if (auto it = nj.find("children"); it != nj.end()) {
      if (!it->is_array()) {
        state.problems.push_back("at \"" + where + "\": \"children\" must be a list");
      } else {
        for (auto& ch : *it) {
          if (!ch.is_object()) {
            state.problems.push_back("at \"" + where + "\": a child must be an object");
            continue;
          }
          std::unique_ptr<Node> child;
          // Components laid over a nested template are written in the outer document, so their
          // paths start at the outer root. The nested template's own components were queued with
          // their own root by the inner BuildTree call.
          Node* childRoot = tplRoot;
          if (auto t = ch.find("template"); t != ch.end() && t->is_string()) {
            child = BuildTree(t->get<std::string>(), state);
          } else {
            Node::Kind kind = node.GetKind();
            if (ch.contains("kind"))
              kind = ch["kind"] == "world" ? Node::Kind::World : Node::Kind::Interface;
            child = std::make_unique<Node>("Node", kind);
          }
          // The child is attached before its keys apply because RelativePath climbs through
          // parents, and named first so that messages show its name. A nested template has applied
          // its own keys by now, so the ones given here override them.
          Node* raw = node.AddChild(std::move(child));
          if (auto nm = ch.find("name"); nm != ch.end() && nm->is_string())
            raw->SetName(nm->get<std::string>());
          ApplyNodeKeys(*raw, ch, state.problems, RelativePath(raw, tplRoot));
          // For a nested template: extra components and children laid over it.
          fill(*raw, ch, childRoot);
        }
      }
    }
  };
  ApplyNodeKeys(*root, *j, state.problems, "(root)");
  fill(*root, *j, root.get());
  state.stack.pop_back();
  return root;
}

// A magenta box with the key written on it, put where a template cannot be shown. Without a
// SpriteLibrary the image keeps just its colour.
std::unique_ptr<Node> TemplateLibrary::Placeholder(const std::string& key,
                                                   const std::string& why) const {
  auto node = Node::MakeInterface(TemplateName(key));
  node->SetSizeDelta({320, 120});
  auto* img = node->AddComponent<Image>();
  if (SpriteLibrary* lib = SpriteLibrary::Instance())
    img->SetSprite(lib->Placeholder(), "", "placeholder");
  img->color = {255, 0, 255, 255};
  Node* label = node->CreateChild("missing");
  label->SetAnchors({0, 0}, {1, 1});
  label->SetSizeDelta({0, 0});
  auto* t = label->AddComponent<Text>();
  t->fontSize = 22;
  t->color = {255, 255, 255, 255};
  t->SetText("缺少 " + key);
  (void)why;
  return node;
}

void TemplateLibrary::Finish(const std::string& key, const std::vector<std::string>& problems,
                             std::vector<std::string>* out) const {
  // Copied before the throw, so a strict caller that passed a list still receives the problems.
  if (out) out->insert(out->end(), problems.begin(), problems.end());
  if (problems.empty()) return;
  if (strict_) throw TemplateError(key, problems);
  spdlog::error("{}", JoinProblems(key, problems));
}

// Second pass, run over the queue in the order BuildTree filled it. Returning a placeholder lets
// the half-bound tree go, before it was attached to any parent.
std::unique_ptr<Node> TemplateLibrary::BuildBound(const std::string& key,
                                                  std::vector<std::string>& problems) {
  BuildState state;
  std::unique_ptr<Node> root = BuildTree(key, state);
  bool unbound = false;  // a reference the view needs was left null
  for (auto& p : state.pending) {
    const TypeInfo* type = ComponentRegistry::TypeOf(*p.component);
    // Fields apply in the order the type registered them (base class first), so that
    // e.g. "alpha" always lands after "color", whatever the order in the file.
    std::vector<const TypeInfo*> chain;
    // Walking from the derived type to its bases and inserting at the front leaves the base class
    // first.
    for (const TypeInfo* t = type; t; t = t->base) chain.insert(chain.begin(), t);
    for (const TypeInfo* t : chain) {
      for (const FieldInfo& f : t->fields) {
        auto it = p.json->find(f.name);
        TemplateBindContext ctx(p.root, p.node, p.type + "." + f.name, state.problems);
        const size_t before = state.problems.size();
        // A reference that was left out is searched for by name; another field that was left out
        // keeps the value the component already has.
        if (it == p.json->end()) {
          if (f.bindByName) BindByName(*p.component, f, ctx);
        } else {
          try {
            f.set(*p.component, *it, ctx);
          } catch (const nlohmann::json::exception& e) {
            ctx.Error(std::string("bad value (") + e.what() + ")");
          }
        }
        // Errors reach the list through ctx, so a longer list means that this field failed. Fields
        // without bindByName do not count: a bad number is reported, but the tree is still used.
        if (f.bindByName && state.problems.size() > before) unbound = true;
      }
    }
    // The loop above looks up registered names and would pass over a misspelt key, so the keys of
    // the JSON are checked the other way round.
    for (auto& [field, value] : p.json->items()) {
      if (field == "type" || field == "enabled" || (!field.empty() && field[0] == '_')) continue;
      if (type && type->FindField(field)) continue;
      TemplateBindContext ctx(p.root, p.node, p.type + "." + field, state.problems);
      ctx.Error("unknown field");
    }
  }
  problems.insert(problems.end(), state.problems.begin(), state.problems.end());
  // Views rely on their parts: rather than wake one with a part missing, show the marker.
  if (unbound) return Placeholder(key, "a part is missing");
  return root;
}

std::unique_ptr<Node> TemplateLibrary::Build(const std::string& key,
                                             std::vector<std::string>* problems) {
  // A fresh list, so that problems the caller collected from earlier builds do not make Finish
  // throw or log for this one.
  std::vector<std::string> found;
  std::unique_ptr<Node> root = BuildBound(key, found);
  Finish(key, found, problems);
  return root;
}

Node* TemplateLibrary::Instantiate(const std::string& key, Node* parent,
                                   std::vector<std::string>* problems) {
  // The parent is settled before the build, so without one nothing is loaded or created.
  if (!parent) {
    SceneTree* tree = SceneTree::Current();
    if (!tree) {
      spdlog::error("template \"{}\": no parent and no scene tree to attach it to", key);
      return nullptr;
    }
    parent = tree->Root();
  }
  // Problems throw before anything wakes (strict), or are logged and the view attached.
  std::unique_ptr<Node> root = Build(key, problems);
  // The parent takes ownership here; the returned pointer is for use, not for deleting.
  return parent->AddChild(std::move(root));
}
