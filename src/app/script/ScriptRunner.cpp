/*
 * Plays parsed steps in order on a live game. Run hands each step to RunStep, which turns it into
 * driver calls, a clock move, an event or an output file, and adds the file, line and step label
 * to any reason that comes back. Presses on a node are checked beforehand, so a covered or missing
 * button fails the script instead of pressing something else. Many steps rely on frames being
 * played, so their order decides what later checks see.
 */
#include "app/script/ScriptRunner.h"

#include <memory>

#include "app/script/OutputFile.h"
#include "app/script/ScriptClock.h"
#include "app/script/StateDump.h"
#include "app/script/TreeDump.h"
#include "core/events/EventBus.h"
#include "engine/app/App.h"
#include "engine/play/PlayDriver.h"
#include "engine/scene/Node.h"

namespace {
using Kind = ScriptStep::Kind;

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The node a press on `path` would use, or why there is none / why the press would land
// elsewhere.
bool PressTarget(PlayDriver& driver, const std::string& path, std::string* why) {
  Node* node = driver.Find(path);
  if (!node) {
    *why = "no node at " + Quoted(path);
    return false;
  }
  // When the node exists but cannot be hit, a raycast at its screen position finds what lies on
  // top, so the message can name the obstacle.
  if (!driver.IsHittable(path)) {
    const Node* top = driver.GetApp().Events().Raycast(driver.ScreenPositionOf(node)).node;
    *why = "the press would land on " + (top ? Quoted(top->Path()) : std::string("nothing"));
    return false;
  }
  return true;
}
}  // namespace

bool ScriptRunner::Run(const Script& script, std::string* error) {
  for (const ScriptStep& step : script.steps) {
    std::string why;
    const bool ok = RunStep(step, &why);
    // The game asking to quit is a failure even if the step itself worked, and it is tested before
    // the `quit` step below, so only the script's own `quit` on a running game ends early with
    // success.
    if (!ok || app_.QuitRequested()) {
      if (ok) why = "the game was asked to quit before the script ended";
      *error = script.name + ":" + std::to_string(step.line) + ": " + step.Label() + ": " + why;
      return false;
    }
    if (step.kind == Kind::Quit) return true;
  }
  return true;
}

bool ScriptRunner::RunStep(const ScriptStep& step, std::string* why) {
  PlayDriver& driver = driver_;
  // Indexed without checks: ParseScript has already made sure of one number for each numeric word.
  // `drag p 10 -5` arrives with n = {10, -5} and the path in `text`.
  const std::vector<double>& n = step.numbers;
  auto num = [&](size_t i) { return static_cast<float>(n[i]); };
  switch (step.kind) {
    case Kind::Wait:
      // Whole frames; "wait 0" plays none.
      driver.StepFrames(driver.FramesFor(n[0]));
      return true;
    case Kind::Until:
      // Ends as soon as the node is visible. On a timeout Find tells a hidden node from a missing
      // one, and words[2] repeats the seconds as written in the script.
      if (driver.StepUntil([&] { return driver.IsVisible(step.text); }, n[0])) return true;
      *why = (driver.Find(step.text) ? "not visible" : "no node") + std::string(" after ") +
             step.words[2] + " s";
      return false;
    case Kind::Tap:
      if (!PressTarget(driver, step.text, why)) return false;
      driver.Tap(step.text);
      return true;
    case Kind::Hold:
      if (!PressTarget(driver, step.text, why)) return false;
      driver.Hold(step.text, n[0]);
      return true;
    case Kind::Drag:
      if (!PressTarget(driver, step.text, why)) return false;
      // A distance is converted by another call than the points below, since a shift has no
      // origin.
      driver.Drag(step.text, driver.DesignDeltaToScreen({num(0), num(1)}));
      return true;
    case Kind::TapAt:
      driver.TapAt(driver.DesignToScreen({num(0), num(1)}));
      return true;
    case Kind::DragAt:
      driver.DragBetween(driver.DesignToScreen({num(0), num(1)}),
                         driver.DesignToScreen({num(2), num(3)}));
      return true;
    case Kind::Clock:
      // Plays no frame, unlike `tilt` and `event`; the game reacts to the new time only once a
      // later step advances it.
      clock_.Move(n[0]);
      return true;
    case Kind::Tilt:
      driver.SetAcceleration({num(0), num(1), num(2)});
      // One frame, so the game can read the new acceleration before the next step runs.
      driver.StepFrames(1);
      return true;
    case Kind::Key:
      driver.Key(step.key);
      return true;
    case Kind::Type:
      driver.TypeText(step.text);
      return true;
    case Kind::Event:
      // Without an integer a null payload is posted, which keeps `event NAME` distinct from `event
      // NAME 0`. The frame after it lets the effects show up for the next check.
      EventBus::Instance().post(
          step.text, step.hasInt ? std::make_shared<BaseEventVo>(step.payload) : nullptr);
      driver.StepFrames(1);
      return true;
    case Kind::ExpectText: {
      // Tested first so that a missing node is reported as such and not as a text mismatch.
      if (!driver.Find(step.text)) {
        *why = "no node at " + Quoted(step.text);
        return false;
      }
      const std::string found = driver.ReadText(step.text);
      if (found == step.text2) return true;
      *why = "wanted " + Quoted(step.text2) + ", found " + Quoted(found);
      return false;
    }
    case Kind::ExpectVisible:
    case Kind::ExpectHidden: {
      const bool wanted = step.kind == Kind::ExpectVisible;
      if (driver.IsVisible(step.text) == wanted) return true;
      *why = wanted ? (driver.Find(step.text) ? "not visible" : "no node at " + Quoted(step.text))
                    : "visible";
      return false;
    }
    case Kind::Screenshot:
      // Screenshots are written by the driver and bypass WriteOutputFile, so the save-file guard
      // is repeated here.
      if (IsSaveFile(step.text)) {
        *why = "will not write over the save file " + step.text;
        return false;
      }
      if (driver.Screenshot(step.text)) return true;
      *why = "cannot write " + step.text;
      return false;
    case Kind::State:
      return WriteStateDump(step.text, why);
    case Kind::Tree:
      return WriteOutputFile(step.text, DescribeNodeTree(driver), why);
    case Kind::Quit:
      return true;
  }
  return true;
}
