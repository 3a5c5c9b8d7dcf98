/*
 * Plays a parsed script against the running app, one step after another. Run passes each step to
 * RunStep, whose switch turns it into calls on the PlayDriver or into one of the longer checks for
 * videos, prompts and the tutorial hand. The steps read their numbers by position without checking
 * counts again, so they must come from ParseScript. A step that fails leaves its reason in `why`;
 * Run puts the script's name, line and label before it and stops there.
 */
#include "app/script/ScriptRunner.h"

#include <cmath>
#include <memory>

#include "app/script/GuideHandCheck.h"
#include "app/script/OutputFile.h"
#include "app/script/ScriptClock.h"
#include "app/script/StateDump.h"
#include "app/script/TreeDump.h"
#include "core/events/EventBus.h"
#include "engine/app/App.h"
#include "engine/play/Actionability.h"
#include "engine/play/PlayDriver.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "services/ads/ScriptedVideoPresenter.h"

namespace {
using Kind = ScriptStep::Kind;

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Moves over S seconds (whole frames, at least one); the default when S is not given.
int MoveFrames(const PlayDriver& driver, const std::vector<double>& n, size_t at) {
  constexpr int kDefaultMoves = 8;
  // `at` is the place where S would be. For drag, DX and DY fill 0 and 1, so `at` is 2, and a list
  // of two numbers means S was left out.
  if (n.size() <= at) return kDefaultMoves;
  const int frames = driver.FramesFor(n[at]);
  return frames < 1 ? 1 : frames;
}

// A node showing exactly `text` on screen.
bool ShownOnScreen(const PlayDriver& driver, const Node* n, const std::string& text) {
  // An inactive node ends the search of its whole branch.
  if (!n->ActiveInHierarchy()) return false;
  if (n->GetComponent<Text>() && driver.ReadTextOf(n) == text && driver.IsVisibleNode(n)) {
    const RectF r = driver.ScreenRectOf(n);
    if (r.width > 0.5f && r.height > 0.5f) return true;  // not folded away to nothing
  }
  for (int i = 0; i < n->ChildCount(); ++i)
    if (ShownOnScreen(driver, n->Child(i), text)) return true;
  return false;
}
}  // namespace

bool ScriptRunner::Run(const Script& script, std::string* error) {
  for (const ScriptStep& step : script.steps) {
    std::string why;
    const bool ok = RunStep(step, &why);
    // The quit request is looked at after each step, so a game that closes itself fails the script
    // even when the step succeeded. If the step failed too, its own reason is kept.
    if (!ok || app_.QuitRequested()) {
      if (ok) why = "the game was asked to quit before the script ended";
      *error = script.name + ":" + std::to_string(step.line) + ": " + step.Label() + ": " + why;
      return false;
    }
    // Steps after `quit` are not played. A script without one succeeds at its end.
    if (step.kind == Kind::Quit) return true;
  }
  return true;
}

bool ScriptRunner::DecideVideo(const std::string& outcome, std::string* why) {
  if (!videos_) {
    *why = "videos are not scripted in this run";
    return false;
  }
  // The request may come some frames after the tap that caused it, so this plays on until a video
  // is waiting or the time is up.
  if (!driver_.StepUntil([this] { return videos_->Waiting(); }, driver_.StepTimeout())) {
    *why = "no video was asked for (with --debug videos are skipped)";
    return false;
  }
  // The parser lets through only finish, cancel and fail, so the last branch means fail.
  videos_->Decide(outcome == "finish"   ? VideoOutcome::Watched
                  : outcome == "cancel" ? VideoOutcome::ClosedEarly
                                        : VideoOutcome::Failed);
  driver_.StepFrames(1);
  return true;
}

// Plays no frames. The watch remembers a prompt after it has left the screen, so a matching text
// is not enough and the node tree is searched for it as well.
bool ScriptRunner::ExpectPrompt(const std::string& text, std::string* why) {
  if (!prompts_.AnyShown()) {
    *why = "no prompt was shown";
    return false;
  }
  if (prompts_.Newest() != text) {
    *why = "wanted " + Quoted(text) + ", the newest prompt is " + Quoted(prompts_.Newest());
    return false;
  }
  if (ShownOnScreen(driver_, app_.Tree().Root(), text)) return true;
  *why = "the newest prompt, " + Quoted(text) + ", is no longer on screen";
  return false;
}

bool ScriptRunner::ExpectHand(const std::string& path, std::string* why) {
  const bool ready = driver_.StepUntil([&] { return ShownGuideHand() && driver_.Find(path); },
                                       driver_.StepTimeout());
  // If the target exists when the time is up, the hand is reported as what was lacking.
  if (!ready) {
    *why = driver_.Find(path) ? "no tutorial hand is shown" : "no node at " + Quoted(path);
    return false;
  }
  // A whole bob: the hand moves by itself, and must stay on its target all the way, and
  // move enough for a player to notice.
  constexpr double kBobSeconds = 1;
  constexpr float kLeastTravel = 5;  // design units
  const int frames = driver_.FramesFor(kBobSeconds);
  RectF first;
  float travel = 0;
  // Checks both ends of the second: with 60 frames, `i` runs from 0 to 60, which makes 61 checks
  // and 60 steps.
  for (int i = 0; i <= frames; ++i) {
    // Both nodes are looked up anew each time, because a frame of the game may remove or replace
    // them.
    const Node* hand = ShownGuideHand();
    const Node* target = driver_.Find(path);
    if (!hand || !target) {
      *why = !hand ? "the tutorial hand went away" : "no node at " + Quoted(path);
      return false;
    }
    *why = WhyHandMisses(driver_, hand, target);
    if (!why->empty()) return false;
    const RectF now = driver_.DesignRectOf(hand);
    if (i == 0) first = now;
    // Keeps the largest distance from the first position on either axis, not the length of the
    // path. A hand seen at y 400, 404 and 394 has travelled 6, which is enough.
    travel = std::fmax(travel, std::fmax(std::fabs(now.x - first.x), std::fabs(now.y - first.y)));
    if (i < frames) driver_.StepFrames(1);
  }
  if (travel >= kLeastTravel) return true;
  *why = "the hand stands still: it moved " + std::to_string(std::lround(travel)) + " units in " +
         std::to_string(std::lround(kBobSeconds)) + " s";
  return false;
}

bool ScriptRunner::TapHand(std::string* why) {
  if (!driver_.StepUntil([] { return ShownGuideHand() != nullptr; }, driver_.StepTimeout())) {
    *why = "no tutorial hand is shown";
    return false;
  }
  const Vector2 tip = FingertipOf(driver_, ShownGuideHand());
  // Looks for a target first, so that a finger over nothing fails the step instead of passing as a
  // tap without effect. The message gives the point in design units, as `tapat` takes it.
  if (!driver_.TopTargetAt(tip).node) {
    const Vector2 at = driver_.ScreenToDesign(tip);
    *why = "the hand's finger, at " + std::to_string(std::lround(at.x)) + " " +
           std::to_string(std::lround(at.y)) + ", points at nothing that takes a press";
    return false;
  }
  driver_.TapAt(tip);
  return true;
}

bool ScriptRunner::RunStep(const ScriptStep& step, std::string* why) {
  PlayDriver& driver = driver_;
  const std::vector<double>& n = step.numbers;
  auto num = [&](size_t i) { return static_cast<float>(n[i]); };
  // Reads a pair starting at `i`, so at(2) is X2 Y2 of a drag.
  auto at = [&](size_t i) { return driver.DesignToScreen({num(i), num(i + 1)}); };
  switch (step.kind) {
    case Kind::Wait:
      // Whole frames; "wait 0" plays none.
      driver.StepFrames(driver.FramesFor(n[0]));
      return true;
    case Kind::Until:
      // S is the longest wait; the step ends as soon as the node is visible.
      if (driver.StepUntil([&] { return driver.IsVisible(step.text); }, n[0])) return true;
      *why = (driver.Find(step.text) ? "not visible" : "no node") + std::string(" after ") +
             step.words[2] + " s";
      return false;
    case Kind::Tap:
      return driver.TapWhenReady(step.text, why);
    case Kind::Hold:
      return driver.HoldWhenReady(step.text, n[0], why);
    // DX DY is a distance, so it is converted as a delta and not as a point, which would bring in
    // the screen's origin.
    case Kind::Drag:
      return driver.DragWhenReady(step.text, driver.DesignDeltaToScreen({num(0), num(1)}),
                                  MoveFrames(driver, n, 2), why);
    case Kind::DownPath:
      return driver.PressWhenReady(step.text, why);
    case Kind::TapAt:
      driver.TapAt(at(0));
      return true;
    case Kind::HoldAt:
      driver.HoldAt(at(0), n[2]);
      return true;
    case Kind::DragAt:
      driver.DragBetween(at(0), at(2), MoveFrames(driver, n, 4));
      return true;
    case Kind::Down:
      driver.PressAt(at(0));
      return true;
    case Kind::Move:
      driver.MoveTo(at(0));
      return true;
    case Kind::Up:
      // Plain `up` releases at the pointer's present position, so it can follow `down PATH`
      // without knowing any coordinates.
      driver.ReleaseAt(n.empty() ? driver.PointerPosition() : at(0));
      return true;
    case Kind::RightDown:
      driver.RightPressAt(at(0));
      return true;
    case Kind::RightUp:
      driver.RightReleaseAt(at(0));
      return true;
    case Kind::RightDrag:
      driver.RightDragBetween(at(0), at(2), MoveFrames(driver, n, 4));
      return true;
    case Kind::Touch:
      // The parser allows just these three words, so exactly one line acts. `payload` is the
      // finger, 1 to 9.
      if (step.text == "down") driver.PressAt(at(0), step.payload);
      if (step.text == "move") driver.MoveTo(at(0), step.payload);
      if (step.text == "up") driver.ReleaseAt(at(0), step.payload);
      return true;
    case Kind::Wheel:
      driver.Wheel(at(0), num(2));
      return true;
    case Kind::Clock:
      // Plays no frame of its own, unlike `tilt` and `event`.
      clock_.Move(n[0]);
      return true;
    case Kind::Tilt:
      driver.SetAcceleration({num(0), num(1), num(2)});
      driver.StepFrames(1);
      return true;
    case Kind::Key:
      driver.KeyHold(step.key, n.empty() ? 1 : driver.FramesFor(n[0]));
      return true;
    case Kind::KeyDown:
      driver.KeyDown(step.key);
      return true;
    case Kind::KeyUp:
      driver.KeyUp(step.key);
      return true;
    case Kind::Type:
      driver.TypeText(step.text);
      return true;
    case Kind::Event:
      // Without a number the payload is null, so `event NAME` differs from `event NAME 0`. The
      // frame afterwards lets the game run once before the next step.
      EventBus::Instance().post(
          step.text, step.hasInt ? std::make_shared<BaseEventVo>(step.payload) : nullptr);
      driver.StepFrames(1);
      return true;
    case Kind::Video:
      return DecideVideo(step.text, why);
    case Kind::Pause:
      driver.Background();
      return true;
    case Kind::Resume:
      driver.Foreground();
      return true;
    case Kind::ExpectText: {
      // Looks for the node first, so that a wrong path is not reported as a wrong text. There is
      // no waiting here; a text that appears later needs an `until` or `wait` before it.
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
    case Kind::ExpectPrompt:
      return ExpectPrompt(step.text, why);
    case Kind::ExpectTappable: {
      // Only checks and presses nothing. An empty reason means the node can be tapped now, so
      // `why` is also the result.
      const Node* node = driver.Find(step.text);
      *why = node ? actionability::WhyNotNow(driver, node) : "no node at " + Quoted(step.text);
      return why->empty();
    }
    case Kind::ExpectHand:
      return ExpectHand(step.text, why);
    case Kind::TapHand:
      return TapHand(why);
    case Kind::Screenshot:
      // The picture is written by the driver and not through WriteOutputFile, so the save file has
      // to be refused here.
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
    // Nothing to play; Run ends the script when it sees this kind.
    case Kind::Quit:
      return true;
  }
  return true;
}
