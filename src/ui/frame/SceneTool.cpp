#include "ui/frame/SceneTool.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "core/state/GameContext.h"
#include "core/tools/PromptSink.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/templates/TemplateLibrary.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/dialogs/InfoDialog.h"
#include "ui/dialogs/PicPrompt.h"
#include "ui/dialogs/Prompt.h"
#include "ui/frame/BaseDialog.h"

namespace {
// Null both when the view is gone and when it is of another type, so callers need a single check.
template <class T>
T* As(const ComponentRef& ref) {
  return dynamic_cast<T*>(ref.Get());
}

// Prompts go through the views once the main view has set their parent.
class ScenePromptSink final : public PromptSink {
 public:
  void ShowText(const std::string& text) override { SceneTool::ShowPromptView(text); }
};

// The behaviour T on the root of a freshly made view, or null (the view is removed, logged).
template <class T>
T* TakeBehaviour(Node* view, const std::string& key) {
  T* behaviour = view ? view->GetComponent<T>() : nullptr;
  if (!behaviour) {
    spdlog::error("template '{}' has no {} on its root", key, typeid(T).name());
    // Without this the useless view would stay under its parent with nobody holding a reference to
    // it.
    if (view) view->Destroy();
  }
  return behaviour;
}

// The prompt views' one pool: the first view of `pool` not in use, else a new one from
// `key` under the prompt parent (`made` tells which). Null before the parent is set.
template <class P>
P* FromPool(std::vector<ComponentRef>& pool, const char* key, bool& made) {
  Node* parent = SceneTool::Get().promptPar.Get();
  if (!parent) return nullptr;
  for (auto& ref : pool)
    if (auto* p = As<P>(ref); p && !p->isUse) return p;
  Node* view = TemplateLibrary::Instance().Instantiate(key, parent);
  P* created = TakeBehaviour<P>(view, key);
  if (!created) return nullptr;
  pool.push_back(created->Ref());
  made = true;
  return created;
}
// Puts a picture prompt just above the point it is about, so it does not cover the control
// or reward it names, and keeps it (with its rise) inside its parent, the screen.
void PlaceAbove(Node* view, Vector2 point) {
  view->SetWorldPosition({point.x, point.y, 0});
  const Vector2 size = view->Size();
  const Vector2 pivot = view->Pivot();
  Vector3 p = view->LocalPosition();
  p.y += size.y;
  if (const Node* parent = view->Parent()) {
    const RectF screen = parent->LocalRect();
    if (screen.width > size.x && screen.height > size.y + PicPrompt::kRise) {
      p.x = std::clamp(p.x, screen.x + size.x * pivot.x, screen.XMax() - size.x * (1 - pivot.x));
      p.y = std::clamp(p.y, screen.y + size.y * pivot.y,
                       screen.YMax() - size.y * (1 - pivot.y) - PicPrompt::kRise);
    }
  }
  view->SetLocalPosition(p);
}
}  // namespace

SceneTool& SceneTool::Get() { return GameContext::Current().part<SceneTool>(); }

BaseDialog* SceneTool::TurntableItemDialog() { return As<BaseDialog>(Get().turntableItemDialog); }
InfoDialog* SceneTool::GetInfoDialog() { return As<InfoDialog>(Get().infoDialog); }
AlertDialog* SceneTool::GetAlertDialog() { return As<AlertDialog>(Get().alertDialog); }

void SceneTool::InstallPromptSink() {
  // Static because the sink is registered by address and has to outlive this call.
  static ScenePromptSink sink;
  PromptSink::Set(&sink);
}

void SceneTool::prompt(const std::string& str) { PromptSink::Get().ShowText(str); }

void SceneTool::ShowPromptView(const std::string& str) {
  bool made = false;
  SceneTool& tool = Get();
  Prompt* free = FromPool<Prompt>(tool.promptAry, kPromptTemplate, made);
  if (!free) return;
  // The n-th prompt ever made keeps the n-th height slot.
  if (made) free->cengIndex = tool.cengIndex++;
  free->GetNode()->SetAsLastSibling();
  free->show(str);
}

void SceneTool::prompt(Vector2 pos, const std::string& picSpr, const std::string& num) {
  bool made = false;
  PicPrompt* free = FromPool<PicPrompt>(Get().picPromptAry, kPicPromptTemplate, made);
  if (!free) return;
  PlaceAbove(free->GetNode(), pos);
  free->GetNode()->SetAsLastSibling();
  free->show(picSpr, num);
}

void SceneTool::alert(const std::string& str, const std::string& gkStr,
                      std::function<void()> action, int btnNum, const std::string& btnStr) {
  AlertDialog* box = GetAlertDialog();
  if (!box) {
    Node* parent = Get().promptPar.Get();
    if (!parent) {
      spdlog::warn("alert before the main view is ready: {}", str);
      return;
    }
    Node* view = TemplateLibrary::Instance().Instantiate(kAlertTemplate, parent);
    box = TakeBehaviour<AlertDialog>(view, kAlertTemplate);
    if (!box) return;
    Get().alertDialog = box->Ref();
  }
  auto vo = std::make_shared<ParamVo>(std::move(action), nullptr);
  vo->paramStr = str;
  vo->paramInt = btnNum;
  if (!gkStr.empty()) {
    vo->name = gkStr;
    vo->type = "1";
  } else {
    vo->name = btnStr;
    vo->type = "2";
  }
  box->GetNode()->SetAsLastSibling();
  box->show(vo, true);
}

BaseDialog* SceneTool::GetDialog(const std::string& path) {
  SceneTool& tool = Get();
  return GetLayerDialog(path, tool.dialogMap, tool.dialogCtn.Get());
}

BaseDialog* SceneTool::GetTopDialog(const std::string& path) {
  SceneTool& tool = Get();
  return GetLayerDialog(path, tool.topdialogMap, tool.topdialogCtn.Get());
}

BaseDialog* SceneTool::GetLayerDialog(const std::string& path,
                                      std::map<std::string, ComponentRef>& cache, Node* container) {
  // Indexing the map adds an empty entry for an unknown path, which is why the failure exits below
  // erase it again.
  auto* dialog = As<BaseDialog>(cache[path]);
  if (!dialog) {
    if (!container) {
      spdlog::error("dialog '{}' asked for before the main view set the dialog layers", path);
      cache.erase(path);
      return nullptr;
    }
    // The class name is the part after the first "#": "folder#Name" gives "Name". Without a "#"
    // the whole path is compared.
    const size_t hash = path.find('#');
    const std::string name = hash == std::string::npos ? path : path.substr(hash + 1);
    Node* view = TemplateLibrary::Instance().Instantiate(path, container);
    // The dialog class named after the template; any dialog on the root will do otherwise.
    for (int i = 0; view && i < view->ComponentCount() && !dialog; ++i) {
      Component* c = view->ComponentAt(i);
      if (c->TypeName() == name) dialog = dynamic_cast<BaseDialog*>(c);
    }
    // Reached when no component matched by name; on failure this call also logs and removes the
    // new view.
    if (!dialog) dialog = TakeBehaviour<BaseDialog>(view, path);
    if (!dialog) {
      cache.erase(path);
      return nullptr;
    }
    cache[path] = dialog->Ref();
  }
  // Done for cached dialogs too, so asking for a dialog again brings it to the front of its layer.
  dialog->GetNode()->SetAsLastSibling();
  return dialog;
}
