/*
 * Gives puzzle levels their shared tools: template checks, the success notice, result marks and
 * pointer-follow dragging. Awake checks the template before Start runs initData, so problems are
 * known before set-up. The mark helpers stop running tweens on a node before setting its opacity.
 * Dragging turns screen positions into world positions through the tree's camera.
 */
#include "minigames/puzzles/frame/GkLevel.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "core/state/GameManager.h"
#include "engine/input/EventSystem.h"
#include "engine/scene/SceneTree.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/relays/DragCompArea.h"

void GkLevel::Awake() {
  gameManager = &GameManager::Instance();
  checkTemplate();
}

void GkLevel::reportTemplate(const std::string& problem) {
  spdlog::error("level {} ({}): {}", TypeName(), GetNode()->Path(), problem);
  problems_.push_back(problem);
}

void GkLevel::tanGuo() {
  // Counted before the signal is raised, so a listener that reads SuccessCount() sees this success
  // included.
  ++successCount_;
  solved.Invoke(levelId);
}

void GkLevel::showTick(Image* result, const std::string& sprite) {
  // A fade left over from crossFlash would go on lowering the opacity set below.
  Tweens::Kill(result->GetNode());
  result->GetNode()->SetActive(true);
  result->SetSprite(sprite);
  result->SetAlpha(1);
}

void GkLevel::crossFlash(Image* result, float seconds, const std::string& sprite) {
  Tweens::Kill(result->GetNode());
  result->GetNode()->SetActive(true);
  // An empty name keeps the picture the image already has.
  if (!sprite.empty()) result->SetSprite(sprite);
  result->SetAlpha(1);
  Tweens::Fade(result, 0, seconds);
}

void GkLevel::flashMark(Node* mark, float seconds) {
  auto* group = mark->GetComponent<CanvasGroup>();
  // A mark without a canvas group is left as it is, not even activated.
  if (!group) return;
  Tweens::Kill(mark);
  mark->SetActive(true);
  group->SetAlpha(1);
  Tweens::Fade(group, 0, seconds);
}

void GkLevel::showMark(Node* mark) {
  auto* group = mark->GetComponent<CanvasGroup>();
  if (!group) return;
  Tweens::Kill(mark);
  mark->SetActive(true);
  group->SetAlpha(1);
}

void GkLevel::hideResult(Image* result) {
  Tweens::Kill(result->GetNode());
  // Only the opacity changes; whether the node is active stays as it was.
  result->SetAlpha(0);
}

Node* GkLevel::childMark(Node* owner, const char* name) { return owner->Find(name); }

bool GkLevel::within(const Node* a, const Node* b, float dx, float dy) {
  if (!a || !b) return false;
  const Vector2 pa = a->AnchoredPosition();
  const Vector2 pb = b->AnchoredPosition();
  // Both limits are strict: with dx 20, a difference of 19.9 passes and 20 fails.
  return std::fabs(pa.x - pb.x) < dx && std::fabs(pa.y - pb.y) < dy;
}

Vector2 GkLevel::pointerWorld() const {
  Vector2 screen;
  if (EventSystem* events = EventSystem::Current()) screen = events->PointerPosition();
  // Without an event system the default screen point is converted; without a tree the point is
  // returned unconverted.
  return Tree() ? Tree()->GetCamera().ScreenToWorld(screen) : screen;
}

void GkLevel::moveDragYun(Node* tran) {
  if (!tran || !Tree()) return;
  Vector2 world = pointerWorld();
  // A relay on the object has its own pointer position, which takes precedence over the event
  // system's.
  if (auto* relay = tran->GetComponent<DragCompArea>())
    world = Tree()->GetCamera().ScreenToWorld({relay->pointerPosition.x, relay->pointerPosition.y});
  // The object keeps its depth; only x and y follow the pointer.
  tran->SetWorldPosition({world.x, world.y, tran->WorldPosition().z});
}

void GkLevel::checkKeys(const std::vector<Button*>& keys, const std::vector<std::string>& labels) {
  if (keys.size() != labels.size()) {
    reportTemplate("has " + std::to_string(keys.size()) + " keys for " +
                   std::to_string(labels.size()) + " labels");
    // Lists of different length can't be paired, and the loop below would index past the shorter
    // labels.
    return;
  }
  for (size_t j = 0; j < keys.size(); ++j) {
    if (!keys[j]) {
      reportTemplate("key " + std::to_string(j) + " is empty");
      // The remaining keys are still checked, so one load reports every bad key.
      continue;
    }
    Text* caption = keys[j]->GetNode()->GetComponentInChildren<Text>(true);
    if (!caption || caption->PlainText() != labels[j])
      reportTemplate("key " + std::to_string(j) + " is not captioned \"" + labels[j] + "\"");
  }
}
