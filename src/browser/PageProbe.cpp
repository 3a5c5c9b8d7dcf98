// What a page test reads of the running game, and the game events it may post, with the debug
// switch only (?debug): where a node is, whether it shows, its text, what the accelerometer
// reads. The test then presses there with the browser's own pointer, as a player would.
#include <emscripten.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "core/events/BaseEventVo.h"
#include "core/events/EventBus.h"
#include "core/state/GameManager.h"
#include "engine/app/App.h"
#include "engine/input/Acceleration.h"
#include "engine/play/PlayDriver.h"

// The node at `path` (as scripts name it) as JSON: found, visible, hittable, text and its
// centre in design space (750 × 1334, origin top left). "{}" without the debug switch.
extern "C" EMSCRIPTEN_KEEPALIVE const char* petnest_probe_node(const char* path) {
  static std::string answer;
  App* app = App::Current();
  if (!GameManager::isDebug || !app) return answer = "{}", answer.c_str();
  PlayDriver driver(*app);
  Node* node = driver.Find(path);
  nlohmann::json out{{"found", node != nullptr}};
  if (node) {
    const Vector2 design = driver.ScreenToDesign(driver.ScreenPositionOf(node));
    out["visible"] = driver.IsVisibleNode(node);
    out["hittable"] = driver.IsHittable(path);
    out["text"] = driver.ReadTextOf(node);
    out["x"] = design.x;
    out["y"] = design.y;
  }
  answer = out.dump();
  return answer.c_str();
}

// Posts the game event `name` (with `value` when `hasValue`), as the scripts' "event" step.
extern "C" EMSCRIPTEN_KEEPALIVE int petnest_probe_event(const char* name, int value, int hasValue) {
  if (!GameManager::isDebug) return 0;
  EventBus::Instance().post(name, hasValue ? std::make_shared<BaseEventVo>(value) : nullptr);
  return 1;
}

// The acceleration the game reads now, in g, and whether it comes from the device's sensor.
extern "C" EMSCRIPTEN_KEEPALIVE const char* petnest_probe_motion() {
  static std::string answer;
  if (!GameManager::isDebug) return answer = "{}", answer.c_str();
  const Vector3 g = Accelerometer::Current();
  answer = nlohmann::json{
      {"device", Accelerometer::FromDeviceSensor()},
      {"x", g.x},
      {"y", g.y},
      {"z",
       g.z}}.dump();
  return answer.c_str();
}
