#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

class Node;
class ResourceStore;

// A view template could not be used (strict mode). what() names the template and the key.
class TemplateError : public std::runtime_error {
 public:
  TemplateError(std::string key, std::vector<std::string> problems);
  const std::string& Key() const { return key_; }
  const std::vector<std::string>& Problems() const { return problems_; }

 private:
  std::string key_;
  std::vector<std::string> problems_;
};

// View templates: JSON node trees in assets/prefab/**.json, loaded by key and instantiated
// with their behaviours bound.
//
// Keys and files: '#' in a key stands for a folder separator and ".json" is added, so
// "prefab/scene/game/dialog#ShopDialog" is prefab/scene/game/dialog/ShopDialog.json and
// "prefab/scene/GameView" is prefab/scene/GameView.json (relative to the assets folder or
// whatever source is set).
//
// A node:
//   {
//     "name": "Panel",                 default: the template's name (root) or "Node"
//     "kind": "interface" | "world",   default: the parent's kind; roots are interface
//     "active": true,
//     "pos": [x, y],                   anchored position (interface) / local position (world)
//     "z": 0, "rotation": 0, "scale": 1 or [sx, sy],
//     "size": [w, h], "pivot": [0.5, 0.5],
//     "anchorMin": [x, y], "anchorMax": [x, y],  or "anchors": "center" | "top" | "bottom" |
//         "left" | "right" | "top-left" | "top-right" | "bottom-left" | "bottom-right" |
//         "stretch" | "top-stretch" | "bottom-stretch" | "left-stretch" | "right-stretch" |
//         "middle-stretch" | "center-stretch"
//     "components": [ {"type": "Image", "sprite": "ui/panel"}, {"type": "ShopDialog", …} ],
//     "children": [ … ],
//     "template": "prefab/cell#MaoRender"   this node is that template (keys here override)
//   }
// Keys starting with "_" are comments. Every other key of a component is a field its type
// registered (ComponentRegistry); fields apply in the order the type registered them. Node and
// component references are paths relative to the template's root ("" is the root, "./x" is relative
// to the component's own node); a reference field left out is taken from the first node below the
// component's node named like the field (an error naming the field when there is none, or
// when that node lacks the field's component, unless the field is optional). A signal field
// takes wired calls:
// [{"target": "", "method": "OnOpenGame", "args": [1]}].
//
// Bad input (unknown key, component, behaviour, field or child; missing sprite; a template
// that is missing or not valid JSON) gives one message naming the template and the key. In
// strict mode (tests) Instantiate throws TemplateError; otherwise each problem is logged,
// unknown components leave a magenta marker, and a template that cannot be read becomes a
// visible placeholder node, so the game keeps running.
class TemplateLibrary {
 public:
  using TextSource = std::function<std::optional<std::string>(const std::string& path)>;

  TemplateLibrary();
  // The running app's library (App::Templates); each app has its own, so no source it was
  // given outlives it.
  static TemplateLibrary& Instance();

  void SetSource(TextSource source);
  // Reads templates from a folder (the assets folder).
  void SetDirectory(const std::string& dir);
  // Reads templates through a resource store (bundles first, then the assets folder).
  void SetResourceStore(const ResourceStore* store);
  // Strict unless turned off: every test's library throws on a problem; the shipped game
  // logs and shows markers instead.
  void SetStrict(bool strict) { strict_ = strict; }
  bool Strict() const { return strict_; }

  static std::string PathFor(const std::string& key);
  bool Has(const std::string& key);
  // The parsed template, or null with `error` set.
  const nlohmann::json* Load(const std::string& key, std::string* error = nullptr);
  // Registers a template from JSON (tests, generated views); replaces a cached one.
  void Add(const std::string& key, nlohmann::json tree);
  void ClearCache() { cache_.clear(); }

  // Builds the template and attaches it to `parent` (null: the current tree's root);
  // behaviours awake then. Problems are also collected into `problems` when given; in strict
  // mode they throw before anything is attached. Null only without a parent and a scene
  // tree.
  Node* Instantiate(const std::string& key, Node* parent,
                    std::vector<std::string>* problems = nullptr);
  // Builds a detached copy (behaviours awake when it is attached).
  std::unique_ptr<Node> Build(const std::string& key, std::vector<std::string>* problems = nullptr);

 private:
  struct BuildState;
  std::unique_ptr<Node> BuildTree(const std::string& key, BuildState& state);
  // The tree with its fields bound, problems added to `problems`; a placeholder instead when
  // a part a view needs is missing.
  std::unique_ptr<Node> BuildBound(const std::string& key, std::vector<std::string>& problems);
  std::unique_ptr<Node> Placeholder(const std::string& key, const std::string& why) const;
  void Finish(const std::string& key, const std::vector<std::string>& problems,
              std::vector<std::string>* out) const;

  TextSource source_;
  bool strict_ = true;  // tests get it by default; the game turns it off (GameApp)
  std::map<std::string, nlohmann::json> cache_;
};

// Registers the engine's own components (Image, Text, Button, …) with ComponentRegistry;
// safe to call more than once.
void RegisterEngineComponents();
