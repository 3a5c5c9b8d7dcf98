#pragma once

#include <string>

#include "app/script/Script.h"
#include "engine/play/PlayDriver.h"

class App;
class ScriptClock;

// Plays a script's steps on a running game through the engine's PlayDriver, the same
// presses, holds and drags the tests use. Stops at the first step that fails.
class ScriptRunner {
 public:
  // `clock` is the game clock the `clock` steps move (installed in TimeTool).
  ScriptRunner(App& app, ScriptClock& clock) : app_(app), clock_(clock), driver_(app) {}

  // True when every step ran and every check held (or `quit` came first). Otherwise false
  // with one line in `error`: "FILE:LINE: STEP: why".
  bool Run(const Script& script, std::string* error);

 private:
  // Carries out one step; false with the reason in `why`.
  bool RunStep(const ScriptStep& step, std::string* why);

  App& app_;
  ScriptClock& clock_;
  PlayDriver driver_;
};
