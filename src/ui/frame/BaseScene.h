#pragma once

#include <memory>

#include "engine/scene/Behaviour.h"
#include "ui/frame/ParamVo.h"

class GameManager;
class SaveStore;
class ConfigManager;

// Base of the two full screens (loading screen, main view). Whether a screen is shown is kept
// in one place, isShow(): a screen is shown from its creation until it hides. Hiding moves the
// screen's panel "Canvas/Panel" and its root out of sight; showing puts both back.
class BaseScene : public Behaviour {
 public:
  static constexpr float kParkedPos = 10000;

  GameManager* gameManager = nullptr;
  SaveStore* localManager = nullptr;
  ConfigManager* configManager = nullptr;
  Vector2 originalPos;   // anchored position of "Canvas/Panel"
  Vector3 originalPos3;  // world position of the root
  std::shared_ptr<ParamVo> paramVo;
  bool isAwake = false;
  Node* panel = nullptr;  // "Canvas/Panel", the part that hiding moves away

  void show();
  void hide(bool isDestroy = false);
  // Shown now (from creation or show until hide).
  bool isShow() const { return shown_; }
  void setParam(std::shared_ptr<ParamVo> vo) { paramVo = std::move(vo); }
  std::shared_ptr<ParamVo> getParam() const { return paramVo; }

 protected:
  void Awake() override;
  virtual void initParam() {}
  virtual void disableParam() {}

 private:
  bool shown_ = true;
};
