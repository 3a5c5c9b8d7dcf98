/*
 * Turns a dialog name into a template path and opens that dialog from the cache of its layer. Open
 * goes through Take, which fills the cache as a side effect, then asks the two permission checks
 * and only then shows. A null result means nothing was shown.
 */
#include "ui/frame/DialogHost.h"

#include <map>

#include "engine/scene/Node.h"
#include "engine/templates/TemplateLibrary.h"
#include "ui/frame/BaseDialog.h"
#include "ui/frame/SceneTool.h"

namespace {
std::string PathOf(const std::string& name) {
  return std::string(SceneTool::kDialogFolder) + "#" + name;
}

std::map<std::string, ComponentRef>& CacheOf(bool top) {
  SceneTool& tool = SceneTool::Get();
  return top ? tool.topdialogMap : tool.dialogMap;
}
}  // namespace

BaseDialog* DialogHost::Take(const std::string& name, bool top) {
  const std::string path = PathOf(name);
  BaseDialog* dialog = nullptr;
  if (TemplateLibrary::Instance().Has(path))
    dialog = top ? SceneTool::GetTopDialog(path) : SceneTool::GetDialog(path);
  if (!dialog) SceneTool::prompt("敬请期待");
  return dialog;
}

BaseDialog* DialogHost::Open(const std::string& name, const Opening& how) {
  const std::string path = PathOf(name);
  auto& cache = CacheOf(how.top);
  // Read before Take, which fills the entry; an entry whose view is gone counts as made too.
  const bool made = !cache.contains(path) || !cache[path].Get();
  BaseDialog* dialog = Take(name, how.top);
  if (!dialog) return nullptr;
  // prepare is skipped once mayOpen refuses.
  if (!dialog->mayOpen() || (how.prepare && !how.prepare(*dialog))) {
    // A refused opening leaves nothing behind: a dialog made for it goes again.
    if (made) {
      cache.erase(path);
      dialog->GetNode()->Destroy();
    }
    return nullptr;
  }
  if (how.vo)
    dialog->show(how.vo, how.anim, how.pos);
  else
    dialog->show(how.anim, how.pos);
  return dialog;
}

BaseDialog* DialogHost::Open(const std::string& name) { return Open(name, Opening{}); }
