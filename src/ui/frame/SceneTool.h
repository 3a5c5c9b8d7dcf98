#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/NodeRef.h"
#include "engine/scene/Vector.h"

class Node;
class BaseDialog;
class InfoDialog;
class AlertDialog;
class Prompt;
class PicPrompt;

// The windows of one game: dialogs created on demand from their templates (two layers, each
// with its own cache), short text prompts that stack, picture prompts and the alert box. Each
// game context keeps one (Get()); the static calls work on the current game's. The main view
// hands over the parents when it is created; until then prompts are dropped. Views are held by
// weak references: a view that is gone is simply made again.
class SceneTool {
 public:
  static constexpr const char* kPromptTemplate = "prefab/scene/base/Prompt";
  static constexpr const char* kPicPromptTemplate = "prefab/scene/base/PicPrompt";
  static constexpr const char* kAlertTemplate = "prefab/scene/base/AlertDialog";
  static constexpr const char* kDialogFolder = "prefab/scene/game/dialog";

  // The current game's windows.
  static SceneTool& Get();

  ComponentRef turntableItemDialog;        // the reward popup (a BaseDialog)
  ComponentRef infoDialog;                 // an InfoDialog
  ComponentRef alertDialog;                // an AlertDialog, made on first use
  std::vector<ComponentRef> promptAry;     // Prompt views
  std::vector<ComponentRef> picPromptAry;  // PicPrompt views
  int cengIndex = 0;
  NodeRef promptPar;
  NodeRef dialogCtn;
  NodeRef topdialogCtn;
  std::map<std::string, ComponentRef> dialogMap;
  std::map<std::string, ComponentRef> topdialogMap;

  // The views above, typed (null when not set or gone).
  static BaseDialog* TurntableItemDialog();
  static InfoDialog* GetInfoDialog();
  static AlertDialog* GetAlertDialog();

  // A text prompt. It goes through the installed prompt sink like the rules' prompts, so
  // whatever watches prompts (scripted play's expect-prompt) sees every one.
  static void prompt(const std::string& str);
  // Draws one text prompt view; the scene's prompt sink calls it.
  static void ShowPromptView(const std::string& str);
  // A picture prompt at world position `pos` with picture `picSpr` ("atlas/picture") and a
  // short text such as "-3".
  static void prompt(Vector2 pos, const std::string& picSpr, const std::string& num);
  // The alert box. With `gkStr` it shows one button captioned gkStr; otherwise an OK button
  // captioned `btnStr` (or "确定" when empty).
  static void alert(const std::string& str, const std::string& gkStr = "",
                    std::function<void()> action = nullptr, int btnNum = 1,
                    const std::string& btnStr = "");
  // The dialog for "folder#Name", created on first use, in the normal or the top layer, and
  // moved above the others of its layer. Null (logged) when the template has no dialog.
  static BaseDialog* GetDialog(const std::string& path);
  static BaseDialog* GetTopDialog(const std::string& path);

  // Shows prompts of the game rules through these views (installed by RegisterUiComponents).
  static void InstallPromptSink();

 private:
  static BaseDialog* GetLayerDialog(const std::string& path,
                                    std::map<std::string, ComponentRef>& cache, Node* container);
};
