/*
 * Turns the input a running app receives into script steps while feeding the app that same input,
 * slowed so a replay can repeat it. Open checks the target and writes the header, Attach hooks
 * Gate into the app, and Gate then passes at most one recordable event per call to the game and
 * writes its step. Write places steps on frames, using lastFrame_ as the shared count from which
 * the waits are worked out. Video outcomes reach the same Write through the Videos wrapper, and
 * Finish, which needs Attach first, closes the script.
 */
#include "app/script/SessionRecorder.h"

#include <SDL_keyboard.h>
#include <spdlog/spdlog.h>

#include <cmath>
#include <filesystem>

#include "app/Version.h"
#include "app/script/OutputFile.h"
#include "app/script/StateDump.h"
#include "engine/app/App.h"
#include "engine/play/PlayDriver.h"

namespace {
using Type = InputEvent::Type;

// A number as a script writes it: at most two decimals, no trailing zeros.
std::string Number(double v) {
  std::string text = std::to_string(std::round(v * 100) / 100);
  // std::to_string gives six decimals, so there is a point and the strip ends there at the latest:
  // 12.500000 becomes 12.5, and 100.000000 becomes 100. and then 100 without its point.
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text == "-0" ? "0" : text;
}

// A word as the script reader splits it back: quoted when it holds a space, a quote, a `#`,
// a backslash or a line break, or is empty.
std::string Word(const std::string& text) {
  if (!text.empty() && text.find_first_of(" \t\r\n\"#\\") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') quoted += '\\';
    if (c == '\n') {
      quoted += "\\n";
      continue;
    }
    quoted += c;
  }
  return quoted + "\"";
}

bool Recordable(Type t) {
  switch (t) {
    case Type::PointerDown:
    case Type::PointerMove:
    case Type::PointerUp:
    case Type::Wheel:
    case Type::KeyDown:
    case Type::KeyUp:
    case Type::TextInput:
    case Type::TiltDown:
    case Type::TiltUp:
    case Type::Background:
    case Type::Foreground:
      return true;
    default:
      return false;  // quit, resize, a lost picture: nothing a replay repeats
  }
}
}  // namespace

// Stands between the desktop provider and the on-screen video: each video's outcome becomes a
// `video` step, and what the player presses on the video itself is not the game's input.
class SessionRecorder::Videos final : public VideoPresenter {
 public:
  Videos(SessionRecorder& recorder, std::shared_ptr<VideoPresenter> screen)
      : recorder_(recorder), screen_(std::move(screen)) {}

  void Present(int seconds, std::function<void(VideoOutcome)> finished) override {
    // Still true while screen_->Present is running, which tells an outcome reported from inside
    // that call from a later one. It is shared because the callback can outlive this function. The
    // callback may also lower the count at once, so the count goes up first.
    auto presenting = std::make_shared<bool>(true);
    ++recorder_.videosShowing_;
    screen_->Present(seconds, [this, presenting, finished](VideoOutcome outcome) {
      --recorder_.videosShowing_;
      // A video refused while it is being shown is refused the same way on replay.
      if (!*presenting) recorder_.OnVideoEnd(outcome);
      finished(outcome);
    });
    *presenting = false;
  }

 private:
  SessionRecorder& recorder_;
  std::shared_ptr<VideoPresenter> screen_;
};

std::unique_ptr<SessionRecorder> SessionRecorder::Open(const std::string& path, double clockStart,
                                                       uint64_t seed, std::string* error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path folder = fs::absolute(path, ec).parent_path();
  if (!fs::is_directory(folder, ec)) {
    *error = "cannot record to " + path + ": no folder " + folder.string();
    return nullptr;
  }
  for (const std::string& file : {path, StateFileOf(path)}) {
    if (IsSaveFile(file)) {
      *error = "will not record over the save file " + file;
      return nullptr;
    }
  }
  std::unique_ptr<SessionRecorder> r(new SessionRecorder(path));
  r->out_.open(path, std::ios::binary | std::ios::trunc);
  if (!r->out_) {
    *error = "cannot record to " + path;
    return nullptr;
  }
  const std::string name = fs::path(path).filename().string();
  r->WriteLine("# A Pet Nest session recorded by petnest " + std::string(kPetNestVersion) +
               ". Replay it on a copy of the data folder it started with:\n#   petnest --script " +
               name + " --data-dir DIR\n# (its end state is in " + name + ".state.json; the " +
               "replay writes " + name + ".replay.json)\nstart-clock " +
               std::to_string(static_cast<int64_t>(clockStart)) + "\nseed " + std::to_string(seed) +
               "\n");
  return r;
}

SessionRecorder::~SessionRecorder() {
  // The gate holds a raw `this`, so it has to be gone before the recorder is; the app must
  // therefore outlive an attached recorder.
  if (app_) app_->SetInputGate(nullptr);
}

std::shared_ptr<VideoPresenter> SessionRecorder::Attach(App& app,
                                                        std::shared_ptr<VideoPresenter> screen) {
  app_ = &app;
  app.SetInputGate([this](std::vector<InputEvent>& batch) { Gate(batch); });
  if (screen) videos_ = std::make_shared<Videos>(*this, std::move(screen));
  return videos_;
}

void SessionRecorder::Gate(std::vector<InputEvent>& batch) {
  std::vector<InputEvent> now;
  // Events that are not recordable skip the queue and reach the game in this call; the others join
  // behind those still held.
  for (const InputEvent& e : batch) (Recordable(e.type) ? held_.push_back(e) : now.push_back(e));
  while (!held_.empty()) {
    InputEvent e = held_.front();
    held_.pop_front();
    if (e.type == Type::PointerMove) {
      // Only neighbouring moves of one pointer merge, so their order against other events stays.
      // With move, move, up of a pressed pointer 1 queued, this call passes the second move and
      // the next call the up.
      while (!held_.empty() && held_.front().type == Type::PointerMove &&
             held_.front().pointerId == e.pointerId) {
        e = held_.front();
        held_.pop_front();
      }
      const bool pressed = down_.count(e.pointerId) || (e.pointerId == 0 && tilting_);
      // A dropped move does not use up the call's one input: the loop goes on to the next held
      // event.
      if (!pressed) continue;
    }
    // Press state follows what is handed to the game, not what has arrived, so a move still in the
    // queue is judged by the presses before it.
    if (e.type == Type::PointerDown) down_.insert(e.pointerId);
    if (e.type == Type::PointerUp) down_.erase(e.pointerId);
    if (e.type == Type::TiltDown || e.type == Type::TiltUp) tilting_ = e.type == Type::TiltDown;
    if (e.type == Type::Background) down_.clear();  // the game lets go of every press
    now.push_back(e);
    const std::string step = StepFor(e);
    // The event is already in `now`; during a video, or for a key without a name, only the step is
    // left out.
    if (videosShowing_ == 0 && !step.empty()) Write(step, app_->Tree().FrameCount());
    break;
  }
  batch = std::move(now);
}

std::string SessionRecorder::At(Vector2 screen) const {
  const Vector2 d = PlayDriver(*app_).ScreenToDesign(screen);
  return Number(d.x) + " " + Number(d.y);
}

std::string SessionRecorder::StepFor(const InputEvent& e) const {
  const bool finger = e.pointerId > 0;
  const std::string touch = "touch " + std::to_string(e.pointerId) + " ";
  switch (e.type) {
    case Type::PointerDown:
      return (finger ? touch + "down " : "down ") + At(e.position);
    case Type::PointerMove:
      return (finger ? touch + "move " : "move ") + At(e.position);
    case Type::PointerUp:
      return (finger ? touch + "up " : "up ") + At(e.position);
    case Type::Wheel:
      return "wheel " + At(e.position) + " " + Number(e.wheel);
    case Type::KeyDown:
    case Type::KeyUp: {
      const std::string name = SDL_GetKeyName(e.key);
      if (name.empty()) return {};
      return (e.type == Type::KeyDown ? "keydown " : "keyup ") + Word(name);
    }
    case Type::TextInput:
      return "type " + Word(e.text);
    case Type::TiltDown:
      return "rdown " + At(e.position);
    case Type::TiltUp:
      return "rup " + At(e.position);
    case Type::Background:
      return "pause";
    case Type::Foreground:
      return "resume";
    default:
      return {};
  }
}

void SessionRecorder::Write(const std::string& step, int64_t frame) {
  // The step plays its own frame; the frames before it since the last step are a wait, in
  // whole milliseconds rounded down (the reader rounds them back up to the same frames).
  const int64_t frames = frame - lastFrame_ - 1;
  std::string text;
  if (frames > 0) {
    const int64_t fps = app_->Config().framesPerSecond;
    // At 60 frames a second, 30 frames give 500 ms and `wait 0.500`. One frame gives 16 ms, and
    // adding 1000 before cutting the first digit keeps the zeros: 1016 becomes 016.
    const int64_t ms = frames * 1000 / fps;
    text = "wait " + std::to_string(ms / 1000) + "." + std::to_string(1000 + ms % 1000).substr(1) +
           "\n";
  }
  // Each step uses up at least one frame. When a second step falls on frame 50 the count moves to
  // 51, and the next wait is one frame shorter.
  lastFrame_ = frame > lastFrame_ ? frame : lastFrame_ + 1;
  WriteLine(text + step + "\n");
}

void SessionRecorder::WriteLine(const std::string& text) {
  out_ << text;
  out_.flush();
}

void SessionRecorder::OnVideoEnd(VideoOutcome outcome) {
  const char* word = outcome == VideoOutcome::Watched       ? "finish"
                     : outcome == VideoOutcome::ClosedEarly ? "cancel"
                                                            : "fail";
  Write(std::string("video ") + word, app_->Tree().FrameCount());
}

bool SessionRecorder::Finish(std::string* error) {
  if (finished_ || !app_) return true;
  finished_ = true;
  const int64_t frame = app_->Tree().FrameCount();
  const std::string name = std::filesystem::path(path_).filename().string();
  // The last frames, then the dump the replay must match.
  Write("state " + Word(name + ".replay.json"), frame + 1);
  // The step was written as if on the following frame, so that its wait covers the frames up to
  // this one; the count now goes back to the frame really reached.
  lastFrame_ = frame;
  if (!WriteStateDump(StateFileOf(path_), error)) return false;
  // A failed stream stays failed, so this one test covers all the writes since Open.
  if (!out_) {
    *error = "could not write the recording " + path_;
    return false;
  }
  spdlog::info("recorded the session to {}", path_);
  return true;
}
