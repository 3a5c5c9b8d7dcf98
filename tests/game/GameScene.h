#pragma once

// The main view and its board on a phone-sized screen, run headless (or off-screen for
// screenshots) by the engine's test driver: the real templates, tables and art, a save store
// in memory whose main-save writes are counted, a clock in the test's hand, and input as a
// player's finger gives it.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/events/EventBus.h"
#include "core/random/RandomSource.h"
#include "core/state/GameManager.h"
#include "core/time/Clock.h"
#include "core/time/TimeTool.h"
#include "core/tools/GameTool.h"
#include "engine/art/SpriteLibrary.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/resources/FileSource.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/SceneTree.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/testing/TestDriver.h"
#include "engine/text/TextEngine.h"
#include "engine/ui/Text.h"
#include "game/GameRegistry.h"
#include "game/GameView.h"
#include "game/board/Chongwuwo.h"
#include "game/board/ProductionSave.h"
#include "game/board/Wo.h"
#include "save/LocalManager.h"
#include "save/MemoryStorage.h"
#include "support/FreshGame.h"
#include "ui/UiRegistry.h"
#include "ui/dialogs/Prompt.h"
#include "ui/frame/BaseDialog.h"
#include "ui/frame/BaseScene.h"
#include "ui/frame/SceneTool.h"
#include "ui/widgets/CoinParticle.h"

namespace game_test {

// Save files in memory that count the writes of the main save.
class CountingStorage final : public SaveStorage {
 public:
  bool exists(const std::string& name) override { return files.exists(name); }
  std::optional<std::string> read(const std::string& name) override { return files.read(name); }
  bool write(const std::string& name, const std::string& text, bool keepBackup,
             std::string* error) override {
    if (name == LocalManager::kMainFile) ++mainWrites;
    const bool ok = files.write(name, text, keepBackup, error);
    if (keepWrites) afterEachWrite.push_back(files.files);
    return ok;
  }
  bool setAside(const std::string& name, const std::string& aside, bool removeOriginal,
                std::string* error) override {
    return files.setAside(name, aside, removeOriginal, error);
  }
  bool remove(const std::string& name) override { return files.remove(name); }
  std::vector<std::string> list(const std::string& prefix) override { return files.list(prefix); }
  std::string describe(const std::string& name) const override { return files.describe(name); }

  MemoryStorage files;
  int mainWrites = 0;
  // While `keepWrites`: the files as each write left them, where a kill could land.
  bool keepWrites = false;
  std::vector<std::map<std::string, std::string>> afterEachWrite;
};

// Everything posted under one event name, in order.
class EventLog {
 public:
  explicit EventLog(const std::string& name)
      : sub_(name, [this](const BaseEventVo* vo) { payloads.push_back(vo ? vo->valint : 0); }) {}
  int Count() const { return static_cast<int>(payloads.size()); }
  std::vector<int> payloads;

 private:
  EventSubscription sub_;
};

class GameScene : private FreshGame {
 public:
  static constexpr float kDt = 1.f / 30.f;

  // With `saved`, the game starts from those save files (a restart).
  explicit GameScene(bool offscreen = false,
                     const std::map<std::string, std::string>* saved = nullptr, int width = 750,
                     int height = 1334)
      : driver_(TestDriver::Options{width, height, offscreen, 30}) {
    // As the start-up does: the camera and the view scale follow the screen.
    Tree().GetCamera().Fit(width, height);
    GameTool::setScreenSize(width, height);
    TimeTool::SetClock(&clock);
    Random::Set(&random);
    RegisterEngineComponents();
    RegisterUiComponents();
    RegisterGameComponents();

    GameManager& gm = GameManager::Instance();
    gm.configManager->setAssetsDir(PETNEST_ASSETS_DIR);
    std::string error;
    EXPECT_TRUE(gm.configManager->initData(&error)) << error;
    auto storage = std::make_unique<CountingStorage>();
    storage_ = storage.get();
    auto store = std::make_unique<LocalManager>(std::move(storage));
    store->setKey("petnest-test-key-0123456789abcdef");
    local_ = store.get();
    gm.localManager = std::move(store);
    if (saved) {
      storage_->files.files = *saved;
      local_->loadAtStartup();
    }

    Renderer* renderer = driver_.GetApp().GetRenderer();
    if (!renderer) {
      fallback_ = std::make_unique<HeadlessRenderer>(width, height);
      renderer = fallback_.get();
    }
    if (renderer->NeedsPixels()) {
      text_ = std::make_unique<TextEngine>(*renderer);
      TextEngine::SetInstance(text_.get());
    }
    library_ = std::make_unique<SpriteLibrary>(*renderer, text_.get());
    SpriteLibrary::SetInstance(library_.get());
    DirectorySource assets(PETNEST_ASSETS_DIR);
    for (const char* atlas : {"ui", "effect", "img", "build", "role", "roleui", "pet", "wo"}) {
      std::string why;
      EXPECT_TRUE(library_->LoadAtlas(atlas, assets, &why)) << atlas << ": " << why;
    }
    TemplateLibrary& templates = TemplateLibrary::Instance();
    templates.SetDirectory(PETNEST_ASSETS_DIR);
    templates.ClearCache();
    templates.SetStrict(true);

    // As the app does: what is due is written once a frame.
    driver_.GetApp().AddFrameHook([] { GameManager::Instance().localManager->flush(); });
    Node* layers = Tree().Root()->CreateChild("DialogCanvas", Node::Kind::Interface);
    layers->AddComponent<Canvas>()->sortingOrder = 100;
    SceneTool::Get().dialogCtn = Layer(layers, "dialogCtn")->Ref();
    SceneTool::Get().topdialogCtn = Layer(layers, "topdialogCtn")->Ref();
    SceneTool::Get().promptPar = Layer(layers, "topCanvas")->Ref();
  }

  ~GameScene() {
    if (view_) view_->GetNode()->Destroy();
    Tree().FlushDestroyed();
    SpriteLibrary::SetInstance(nullptr);
    if (text_) TextEngine::SetInstance(nullptr);
    TemplateLibrary::Instance().SetStrict(false);
    GameTool::setScreenSize(750, 1334);
    Random::Set(nullptr);
    TimeTool::SetClock(nullptr);
  }

  static constexpr const char* kInitCarOk = "InitCarDialog/Panel/box/btn_go";

  // The main view as start-up shows it: created, shown, then its first frame. On a first run
  // the car dialog that opens is closed as a player would, unless `keepCarDialog`.
  GameView& Open(bool keepCarDialog = false) {
    Node* node = TemplateLibrary::Instance().Instantiate("prefab/scene/GameView", Tree().Root());
    view_ = node->GetComponent<GameView>();
    EXPECT_NE(view_, nullptr);
    view_->show();
    driver_.StepFrames(2);
    if (!keepCarDialog && driver_.IsVisible(kInitCarOk)) {
      driver_.StepSeconds(0.4);  // its opening animation
      EXPECT_TRUE(driver_.Tap(kInitCarOk));
      driver_.StepSeconds(0.2);
    }
    return *view_;
  }

  GameManager& gm() { return GameManager::Instance(); }
  GameView& View() { return *view_; }
  Chongwuwo& Board() { return *view_->chongwuwo; }
  Wo& Nest(int index) { return *Board().woAry[index]; }
  TestDriver& Driver() { return driver_; }
  SceneTree& Tree() { return driver_.Tree(); }
  LocalManager& Store() { return *local_; }
  int MainWrites() const { return storage_->mainWrites; }
  const std::map<std::string, std::string>& SaveFiles() const { return storage_->files.files; }
  CountingStorage& Storage() { return *storage_; }
  // A restart at this scene's clock: the game starts from `saved`.
  void StartFrom(const std::map<std::string, std::string>& saved) {
    storage_->files.files = saved;
    local_->loadAtStartup();
  }

  void Frames(int n) { driver_.StepFrames(n); }
  void Seconds(double s) { driver_.StepSeconds(s); }

  // Screen position of a world point.
  Vector2 Screen(Vector3 world) { return Tree().GetCamera().WorldToScreen(world.XY()); }
  Vector2 NestScreen(int index) { return Screen(Nest(index).GetNode()->WorldPosition()); }
  void TapNest(int index) { driver_.TapAt(NestScreen(index)); }
  void TapBubble(int index) { driver_.TapAt(Screen(Nest(index).tran_gold->WorldPosition())); }
  void Tap(const std::string& path) { EXPECT_TRUE(driver_.Tap(path)) << path; }

  // Texts of the prompts on screen now, oldest first.
  std::vector<std::string> Prompts() const {
    std::vector<std::string> out;
    for (auto& ref : SceneTool::Get().promptAry)
      if (auto* p = dynamic_cast<Prompt*>(ref.Get()); p && p->isUse && p->txt)
        out.push_back(p->txt->GetText());
    return out;
  }
  bool Prompted(const std::string& text) const {
    for (auto& p : Prompts())
      if (p == text) return true;
    return false;
  }

  // Pets: a new pet of `species` in the pen; into nest `index` (unlocked first).
  std::shared_ptr<GamePetVo> NewPet(int species) {
    auto pet = gm().CreateGamePetVo(species, false);
    gm().petIdMap[std::to_string(species)] = 1;
    return pet;
  }
  void Unlock(int index) { Nest(index).zhijiesuo(); }
  std::shared_ptr<GamePetVo> PlacePet(int index, int species) {
    auto pet = NewPet(species);
    Unlock(index);
    Nest(index).setPet(pet->id);
    return pet;
  }
  // The same set up directly, past the rules (a second pet of a species in the nests, as old
  // saves may hold).
  std::shared_ptr<GamePetVo> NestDirectly(int index, int species) {
    auto pet = NewPet(species);
    Unlock(index);
    pet->pos = GamePetVo::kNest;
    Nest(index).gameWoVo->gamePetVo = pet;
    Nest(index).setEffectPet();
    return pet;
  }
  // Four nests earning 500 gold a minute together (200 + 200 + 50 + 50), skills cleared.
  void EarnFiveHundredAMinute() {
    for (int nest = 0; nest < 4; ++nest) {
      auto pet = NestDirectly(nest, nest < 2 ? 35 : 23);
      pet->skillMap.clear();
    }
    EXPECT_EQ(gm().getPetMinutesGold(false), 500);
  }
  // A played game: the starter run over (no car dialog, no first gifts).
  void Veteran() { gm().initCar = "YES"; }

  ManualClock clock{1'750'000'000.0};
  ScriptedRandom random;

 private:
  Node* Layer(Node* parent, const std::string& name) {
    Node* layer = parent->CreateChild(name, Node::Kind::Interface);
    layer->SetAnchors({0, 0}, {1, 1});
    layer->SetSizeDelta({0, 0});
    return layer;
  }

  TestDriver driver_;
  std::unique_ptr<Renderer> fallback_;
  std::unique_ptr<TextEngine> text_;
  std::unique_ptr<SpriteLibrary> library_;
  CountingStorage* storage_ = nullptr;
  LocalManager* local_ = nullptr;
  GameView* view_ = nullptr;
};

}  // namespace game_test
