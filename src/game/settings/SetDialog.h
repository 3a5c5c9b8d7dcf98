#pragma once

#include "ui/frame/BaseDialog.h"

class Node;

// The settings: music and sound-effect switches (saved with the player's record), and the
// privacy consent, which can be answered again here.
class SetDialog : public BaseDialog {
 public:
  Node* imgyy1 = nullptr;  // music off
  Node* imgyy2 = nullptr;  // music on
  Node* imgyx1 = nullptr;  // effects off
  Node* imgyx2 = nullptr;  // effects on

  void onYinyueToggle();
  void onYinxiaoToggle();
  void onPrivacy();
  // Carrying the save to another device (SaveTransferDialog).
  void onExportSave();
  void onImportSave();
  // Music as the setting says: played (looping) when on, stopped when off.
  static void loopAudio();
  // The main view's start: loads the music, then follows the settings.
  static void StartAudio();

 protected:
  void initParam() override;

 private:
  void ShowSwitches();
};
