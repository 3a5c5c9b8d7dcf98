#pragma once

#include <cstdint>
#include <deque>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"
#include "services/ads/VideoPresenter.h"

class App;

// Writes a player's windowed run (--record FILE) as a script that replays it exactly with
// --script FILE: the clock and seed it started with, then every press, move, release, key,
// typed text, wheel turn, right-button tilt and trip to the background as steps with the waits
// between them, each video's outcome (`video finish|cancel|fail`), and at the end a `state`
// step. The run's own state at that moment is written beside it (FILE.state.json); the replay
// writes FILE.replay.json, which must be the same byte for byte.
//
// So that a replay can repeat it, the recorded game takes at most one input a frame (a second
// one waits for the next frame; moves of one pointer in one frame count as its last), and
// mouse moves with no button down are left out (they change nothing). Every complete step is
// flushed at once: a run that is killed leaves a script that plays up to its last step.
class SessionRecorder {
 public:
  // Starts FILE. Refuses the save's own files and a folder that does not exist.
  static std::unique_ptr<SessionRecorder> Open(const std::string& path, double clockStart,
                                               uint64_t seed, std::string* error);
  ~SessionRecorder();
  SessionRecorder(const SessionRecorder&) = delete;
  SessionRecorder& operator=(const SessionRecorder&) = delete;

  // Takes the app's input from now on. Returns the presenter to show videos through: it shows
  // them on `screen` and records their outcomes (null without a screen).
  std::shared_ptr<VideoPresenter> Attach(App& app, std::shared_ptr<VideoPresenter> screen);
  // The end of the run: the last wait, the state beside the file, the `state` step. False
  // with the reason when a file could not be written.
  bool Finish(std::string* error);

  // The state file the run writes, and the one its replay writes.
  static std::string StateFileOf(const std::string& path) { return path + ".state.json"; }
  static std::string ReplayFileOf(const std::string& path) { return path + ".replay.json"; }

 private:
  class Videos;
  explicit SessionRecorder(std::string path) : path_(std::move(path)) {}
  void Gate(std::vector<InputEvent>& batch);
  // The step an input is replayed by (empty: none).
  std::string StepFor(const InputEvent& e) const;
  std::string At(Vector2 screen) const;
  // Writes `step` as played on `frame`, after the wait since the last step.
  void Write(const std::string& step, int64_t frame);
  void WriteLine(const std::string& text);
  void OnVideoEnd(VideoOutcome outcome);

  std::string path_;
  std::ofstream out_;
  App* app_ = nullptr;
  std::deque<InputEvent> held_;
  std::set<int> down_;  // pointers pressed, as the game saw them
  bool tilting_ = false;
  int videosShowing_ = 0;
  int64_t lastFrame_ = 0;  // frames the steps written so far account for
  std::shared_ptr<Videos> videos_;
  bool finished_ = false;
};
