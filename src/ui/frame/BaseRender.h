#pragma once

#include "engine/scene/Behaviour.h"

class GameManager;
class SaveStore;
class ConfigManager;
class BaseDialog;

// Base of list cells inside dialogs. The owning list calls disableParam when it recycles a
// cell.
class BaseRender : public Behaviour {
 public:
  GameManager* gameManager = nullptr;
  SaveStore* localManager = nullptr;
  ConfigManager* configManager = nullptr;
  BaseDialog* baseDialog = nullptr;
  int index = 0;

  BaseDialog* GetParentDialog() const { return baseDialog; }
  void SetParentDialog(BaseDialog* dialog) { baseDialog = dialog; }
  virtual void disableParam() {}

 protected:
  void Awake() override;
};
