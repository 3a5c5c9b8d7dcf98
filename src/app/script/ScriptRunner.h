#pragma once

#include <string>

#include "app/script/PromptWatch.h"
#include "app/script/Script.h"
#include "engine/play/PlayDriver.h"

class App;
class ScriptClock;
class ScriptedVideoPresenter;

// Plays a script's steps on a running game through the engine's PlayDriver, the same
// presses, holds and drags the tests use. A step on a node waits until the node can take the
// press (PlayDriver::WaitPressable) and fails when the press did not reach it. Stops at the
// first step that fails.
class ScriptRunner {
 public:
  // `clock` is the game clock the `clock` steps move (installed in TimeTool).
  ScriptRunner(App& app, ScriptClock& clock) : app_(app), clock_(clock), driver_(app) {}

  // How long a step waits for its node or its video (game seconds; 5 unless set).
  void SetStepTimeout(double seconds) { driver_.SetStepTimeout(seconds); }
  // The videos `video` steps decide; without one a `video` step fails.
  void SetVideos(ScriptedVideoPresenter* videos) { videos_ = videos; }

  // True when every step ran and every check held (or `quit` came first). Otherwise false
  // with one line in `error`: "FILE:LINE: STEP: why".
  bool Run(const Script& script, std::string* error);

 private:
  // Carries out one step; false with the reason in `why`.
  bool RunStep(const ScriptStep& step, std::string* why);
  bool DecideVideo(const std::string& outcome, std::string* why);
  bool ExpectPrompt(const std::string& text, std::string* why);
  // Waits for the tutorial hand (the step timeout), then follows it over one second, a whole
  // bob: every frame it must lie on the screen and on the node at `path`, and it must move
  // by at least a few units.
  bool ExpectHand(const std::string& path, std::string* why);
  // Waits for the tutorial hand and presses where its finger points.
  bool TapHand(std::string* why);

  App& app_;
  ScriptClock& clock_;
  PlayDriver driver_;
  PromptWatch prompts_;
  ScriptedVideoPresenter* videos_ = nullptr;
};
