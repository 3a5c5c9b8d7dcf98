#pragma once

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Signal.h"

class GameManager;
class Image;
class Button;

// Base of every puzzle level: the behaviour on the root of a "GK<id>" template. It takes the
// player state when created, runs its set-up (initData) on its first frame and reports
// success, and only success, to the dialog that owns it through `solved`, with its level id.
// Wrong answers are shown inside the level; the player may retry without limit.
class GkLevel : public Behaviour {
 public:
  static constexpr float kCrossSeconds = 1.f;

  GameManager* gameManager = nullptr;
  // The level's id, set by the dialog that loads it.
  int levelId = 0;
  // Raised with `levelId` on each success notice; the owning dialog listens.
  Signal<int> solved;

  // Pointer-follow drag: puts `tran` under the pointer (wired to a drag relay's move event).
  virtual void moveDragYun(Node* tran);

  // A key pressed (an SDL keycode) or text typed while the level is on show; true when the
  // level used it. Levels without keyboard play use neither.
  virtual bool onKeyboard(int /*sdlKey*/) { return false; }
  virtual bool onTyped(const std::string& /*text*/) { return false; }

  // Times a level has posted its success notice (levels may post more than once).
  int SuccessCount() const { return successCount_; }
  // What the template lacks for this level's code (counts, labels), found when it loaded; a
  // level with problems is not shown.
  const std::vector<std::string>& TemplateProblems() const { return problems_; }

 protected:
  void Awake() override;
  void Start() override { initData(); }

  // Resets the result marks and binds the buttons; runs on the first frame.
  virtual void initData() {}
  // Checks what the code expects of the template beyond its parts (counts, labels) when it
  // loads; each problem is logged naming the level and kept in TemplateProblems().
  virtual void checkTemplate() {}
  void reportTemplate(const std::string& problem);

  // Each key button's caption must be its label (the key types label j); a mismatch is a
  // template problem, so a misordered keypad fails its test rather than the player.
  void checkKeys(const std::vector<Button*>& keys, const std::vector<std::string>& labels);

  // The success notice to the owning dialog.
  void tanGuo();
  // The result image shows `sprite` ("gk/gou" unless a level says otherwise), opaque.
  static void showTick(Image* result, const std::string& sprite = "gk/gou");
  // The result image at opacity 1, then faded to 0 over `seconds`; with a sprite, it is set
  // first.
  static void crossFlash(Image* result, float seconds = kCrossSeconds,
                         const std::string& sprite = "");
  // A local cross: the child mark's canvas group at opacity 1, faded to 0 over `seconds`.
  static void flashMark(Node* mark, float seconds = kCrossSeconds);
  // The child mark's canvas group at opacity 1, for good.
  static void showMark(Node* mark);
  // The result image hidden (opacity 0), as at set-up.
  static void hideResult(Image* result);
  // The child mark ("Image") under a button or picture; null when the template has none.
  static Node* childMark(Node* owner, const char* name = "Image");
  // |x − X.x| < a and |y − X.y| < b on anchored positions.
  static bool within(const Node* a, const Node* b, float dx, float dy);
  // The pointer's position in the world (where a tap or drag is now).
  Vector2 pointerWorld() const;

 private:
  int successCount_ = 0;
  std::vector<std::string> problems_;
};
