#pragma once

// The puzzle dialog in a game-like scene (see ui/UiScene.h), with the real tables, templates
// and the "gk" pictures, a recording save store and a manual clock. Levels open the way the
// game opens them ("open_naodong"), and are played through the test driver.

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/config/GkVo.h"
#include "core/events/EventBus.h"
#include "core/events/GameEvent.h"
#include "core/state/GameManager.h"
#include "core/time/Clock.h"
#include "core/time/TimeTool.h"
#include "core/tools/GameConst.h"
#include "engine/resources/FileSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "minigames/PromptOnScreen.h"
#include "minigames/puzzles/PuzzleRegistry.h"
#include "minigames/puzzles/contact/Niu.h"
#include "minigames/puzzles/frame/GkLevel.h"
#include "minigames/puzzles/frame/NaodongDialog.h"
#include "minigames/puzzles/frame/PuzzleEntry.h"
#include "support/RecordingSaveStore.h"
#include "ui/UiScene.h"
#include "ui/dialogs/Prompt.h"
#include "ui/dialogs/TurntableItemDialog.h"

class PuzzleScene {
 public:
  explicit PuzzleScene(bool offscreen = false) : scene(offscreen) {
    EventBus::Instance().clear();
    TimeTool::SetClock(&clock);
    GameManager& gm = GameManager::Instance();
    auto recording = std::make_unique<RecordingSaveStore>();
    store = recording.get();
    gm.localManager = std::move(recording);
    gm.configManager->setAssetsDir(PETNEST_ASSETS_DIR);
    std::string error;
    EXPECT_TRUE(gm.configManager->initData(&error)) << error;
    DirectorySource assets(PETNEST_ASSETS_DIR);
    EXPECT_TRUE(scene.Sprites().LoadAtlas("gk", assets, &error)) << error;
    // The puzzle achievement, to see its progress.
    auto achievement = std::make_shared<GameChengjiuVo>();
    achievement->chengjiuVo = gm.configManager->getChengjiuVo(GameConst::cj_6);
    if (achievement->chengjiuVo) gm.gameChengjiuVoAry.push_back(achievement);
    scene.Driver().GetApp().EnablePhysics();  // the app's world, as the game has it
    RegisterPuzzleComponents();
    scene.canvas->AddComponent<PuzzleEntry>();  // as the app does
  }

  ~PuzzleScene() {
    listening_.Close();
    EventBus::Instance().clear();
    TimeTool::SetClock(nullptr);
  }

  GameManager& gm() { return GameManager::Instance(); }
  TestDriver& Driver() { return scene.Driver(); }

  // What a travel-event entry does: offers the level, then posts "open_naodong".
  NaodongDialog* OpenLevel(int id, bool offer = true) {
    if (offer) gm().addGameGKVo(gm().configManager->GetGkVo(id), GameGkVo::kOffered);
    EventBus::Instance().post(GameEvent::open_naodong, std::make_shared<BaseEventVo>(id));
    scene.Seconds(0.4f);  // the opening animation
    Level();
    return Dialog();
  }

  NaodongDialog* Dialog() {
    auto* dialog = dynamic_cast<NaodongDialog*>(SceneTool::GetDialog(NaodongDialog::kPath));
    return dialog && dialog->isShow() ? dialog : nullptr;
  }
  // The level on show; its success notices are counted in `notices` from the first look.
  Node* Level() {
    NaodongDialog* dialog = Dialog();
    Node* level = dialog ? dialog->gkGameObj : nullptr;
    auto* code = level ? level->GetComponent<GkLevel>() : nullptr;
    // Held weakly: a level destroyed and another made at its address is a new one.
    if (code && counted_.Get() != code) {
      counted_ = code->Ref();
      code->solved.AddListener(listening_, [this] { ++notices; });
    }
    return level;
  }
  Node* Part(const std::string& path) {
    Node* level = Level();
    Node* part = level ? level->Find(path) : nullptr;
    EXPECT_NE(part, nullptr) << "no part \"" << path << "\" in " << (level ? level->Name() : "-");
    return part;
  }
  bool Visible(const std::string& path) {
    Node* part = Part(path);
    return part && Driver().IsVisible(part->Path());
  }

  // Plays one step: "tap:PATH", "tap*N:PATH", "poke:PATH" (a tap on a picture that takes no
  // taps itself, landing on whatever is under it), "hold:PATH:SECONDS", "drag:PATH:DX,DY[:FRAMES]",
  // "wait:SECONDS", "until:SECONDS" (until the success notice), "frames:N", "catch:N" (the
  // cow level: N falling cows tapped, or −N rising ones), "accel:X,Y,Z" (the
  // scripted acceleration from now on), and the desktop stand-ins for the phone's sensor:
  // "key:NAME:SECONDS" (an arrow key or space held), "tilt:DX,DY:FRAMES" (a right-button drag from
  // the screen's centre, held) and "untilt" (its release), "rshake" (a quick right-button
  // back-and-forth). Paths are below the level's root; moves are in screen pixels, y up.
  void Play(const std::string& step) {
    std::vector<std::string> f;
    std::stringstream in(step);
    for (std::string part; std::getline(in, part, ':');) f.push_back(part);
    const std::string verb = f.empty() ? "" : f[0];
    if (verb == "untilt" || verb == "rshake") f.push_back("");
    ASSERT_GE(f.size(), 2u) << step;
    if (verb == "wait") {
      scene.Seconds(std::stof(f[1]));
    } else if (verb == "until") {  // the success notice, waiting at most SECONDS
      Level();
      const int before = notices;
      Driver().StepUntil([&] { return notices > before; }, std::stof(f[1]));
    } else if (verb == "catch") {  // taps N falling cows (−N: rising ones) as they pass
      CatchCows(std::stoi(f[1]));
    } else if (verb == "frames") {
      scene.Frames(std::stoi(f[1]));
    } else if (verb == "accel") {
      const std::vector<float> g = Numbers(f[1]);
      ASSERT_EQ(g.size(), 3u) << step;
      Driver().SetAcceleration({g[0], g[1], g[2]});
    } else if (verb == "key") {
      const int key = KeyCode(f[1]);
      Post(InputEvent::Key(InputEvent::Type::KeyDown, key));
      scene.Seconds(f.size() > 2 ? std::stof(f[2]) : 0.1f);
      Post(InputEvent::Key(InputEvent::Type::KeyUp, key));
      scene.Frames(1);
    } else if (verb == "tilt") {
      const std::vector<float> by = Numbers(f[1]);
      ASSERT_EQ(by.size(), 2u) << step;
      Tilt(by[0], by[1], f.size() > 2 ? std::stoi(f[2]) : 8);
    } else if (verb == "rshake") {
      Tilt(90, 0, 2);
      Tilt(-90, 0, 2, false);
      Untilt();
      scene.Frames(3);
    } else if (verb.rfind("tap", 0) == 0) {
      const int times = verb.size() > 4 ? std::stoi(verb.substr(4)) : 1;
      for (int i = 0; i < times; ++i) TapPart(f[1]);
    } else if (verb == "poke") {
      if (Node* part = Part(f[1])) scene.Tap(part);
    } else if (verb == "hold") {
      Node* part = Part(f[1]);
      if (!part) return;
      const Vector2 at = scene.ScreenOf(part);
      Driver().PressAt(at);
      scene.Seconds(std::stof(f[2]));
      Driver().ReleaseAt(at);
    } else if (verb == "drag") {
      Node* part = Part(f[1]);
      ASSERT_GE(f.size(), 3u) << step;
      if (!part) return;
      const auto comma = f[2].find(',');
      const Vector2 by{std::stof(f[2].substr(0, comma)), std::stof(f[2].substr(comma + 1))};
      const int frames = f.size() > 3 ? std::stoi(f[3]) : 8;
      const Vector2 from = scene.ScreenOf(part);
      Driver().DragBetween(from, {from.x + by.x, from.y + by.y}, frames);
    } else if (verb == "untilt") {
      Untilt();
    } else {
      FAIL() << "unknown step " << step;
    }
  }
  static std::vector<float> Numbers(const std::string& list) {
    std::vector<float> out;
    std::stringstream in(list);
    for (std::string n; std::getline(in, n, ',');) out.push_back(std::stof(n));
    return out;
  }
  static int KeyCode(const std::string& name) {
    if (name == "up") return SDLK_UP;
    if (name == "down") return SDLK_DOWN;
    if (name == "left") return SDLK_LEFT;
    if (name == "right") return SDLK_RIGHT;
    return SDLK_SPACE;
  }
  void Post(const InputEvent& e) { Driver().GetApp().Post(e); }
  // The right mouse button pressed at the screen's centre (unless already held) and the
  // mouse moved by (dx, dy) over `frames` frames; it stays pressed.
  void Tilt(float dx, float dy, int frames, bool press = true) {
    if (press) {
      tiltAt_ = {375, 667};
      InputEvent down = InputEvent::Of(InputEvent::Type::TiltDown);
      down.position = tiltAt_;
      Post(down);
      scene.Frames(1);
    }
    const Vector2 from = tiltAt_;
    for (int i = 1; i <= frames; ++i) {
      tiltAt_ = {from.x + dx * i / frames, from.y + dy * i / frames};
      Post(InputEvent::Pointer(InputEvent::Type::PointerMove, tiltAt_));
      scene.Frames(1);
    }
  }
  void Untilt() {
    InputEvent up = InputEvent::Of(InputEvent::Type::TiltUp);
    up.position = tiltAt_;
    Post(up);
    scene.Frames(1);
  }
  void CatchCows(int n) {
    const int way = n > 0 ? 1 : -1;
    int caught = 0;
    for (int frame = 0; frame < 30 * 20 && caught < std::abs(n); ++frame) {
      scene.Frames(1);
      Node* level = Level();
      if (!level) return;
      for (Niu* cow : level->GetComponentsInChildren<Niu>()) {
        const Vector2 at = scene.ScreenOf(cow->GetNode());
        const Vector3 world = cow->GetNode()->WorldPosition();
        if (!cow->shiyong || cow->fang != way || at.y < 200 || at.y > 1100 ||
            !RectMask::PassesMasks(cow->GetNode(), {world.x, world.y}))
          continue;  // not where a player sees it yet
        scene.Tap(at);
        ++caught;
        break;
      }
    }
    EXPECT_EQ(caught, std::abs(n)) << "not enough cows came";
  }
  void PlayAll(const std::vector<std::string>& steps) {
    for (const auto& s : steps) Play(s);
  }
  void TapPart(const std::string& path) {
    Node* part = Part(path);
    if (!part) return;
    EXPECT_TRUE(Driver().IsHittable(part->Path())) << path << " is covered or hidden";
    scene.Tap(part);
  }

  // The reward popup, when it is on screen.
  TurntableItemDialog* RewardPopup() {
    auto* popup = dynamic_cast<TurntableItemDialog*>(SceneTool::TurntableItemDialog());
    return popup && popup->isShow() ? popup : nullptr;
  }
  // Claims the reward on screen with the popup's claim button; false when there is none.
  bool ClaimReward() {
    TurntableItemDialog* popup = RewardPopup();
    if (!popup) return false;
    scene.Seconds(1.0f);  // the cells pop in
    Node* claim = popup->GetNode()->FindDescendant("btn_linqu");
    if (!claim) return false;
    scene.Tap(claim);
    scene.Seconds(0.3f);
    return true;
  }

  // A text prompt showing `text` now.
  bool PromptShown(const std::string& text) { return PromptOnScreen(text); }

  std::shared_ptr<GameGkVo> Entry(int id) {
    for (const auto& entry : gm().gameGkVoAry)
      if (entry->gkVo && entry->gkVo->id == id) return entry;
    return nullptr;
  }
  int64_t AchievementProgress() {
    return gm().gameChengjiuVoAry.empty() ? -1 : gm().gameChengjiuVoAry.front()->num;
  }

  ManualClock clock{1'700'000'000.0};
  UiScene scene;
  RecordingSaveStore* store = nullptr;
  int notices = 0;

 private:
  ConnectionScope listening_;
  ComponentRef counted_;
  Vector2 tiltAt_;
};
