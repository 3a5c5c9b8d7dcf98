#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/scene/Behaviour.h"
#include "ui/frame/ParamVo.h"

class GameManager;
class SaveStore;
class ConfigManager;

// Base of the two full screens (loading screen, main view). Hiding moves the screen's panel
// "Canvas/Panel" and its root out of sight; showing puts both back.
class BaseScene : public Behaviour {
 public:
  static constexpr float kParkedPos = 10000;

  GameManager* gameManager = nullptr;
  SaveStore* localManager = nullptr;
  ConfigManager* configManager = nullptr;
  Vector2 originalPos;   // anchored position of "Canvas/Panel"
  Vector3 originalPos3;  // world position of the root
  bool isShow = true;
  std::shared_ptr<ParamVo> paramVo;
  int index = 0;
  bool isAwake = false;
  Node* panel = nullptr;  // "Canvas/Panel", the part that hiding moves away

  void show();
  void hide(bool isDestroy = false);
  void setParam(std::shared_ptr<ParamVo> vo) { paramVo = std::move(vo); }
  std::shared_ptr<ParamVo> getParam() const { return paramVo; }

  static bool isViewAllShow();
  static bool isViewNameShow(const std::string&) { return false; }

 protected:
  void Awake() override;
  void OnDestroy() override;
  virtual void initParam() {}
  virtual void disableParam() {}
};
