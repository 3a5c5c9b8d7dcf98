/*
 * Turns the two saved switches into what is shown and what is heard; each toggle changes
 * GameManager first, then the pictures and AudioMgr follow from it.
 */
#include "game/settings/SetDialog.h"

#include "core/state/GameManager.h"
#include "engine/scene/Node.h"
#include "game/settings/AudioMgr.h"
#include "game/settings/ConsentGate.h"
#include "game/settings/SaveTransferDialog.h"

void SetDialog::loopAudio() {
  if (GameManager::Instance().yinyue == 1)
    AudioMgr::instance().playMusic(true);
  else
    AudioMgr::instance().stopMusic();
}

// loopAudio is passed as the load's action because playMusic needs a loaded clip; if the load
// fails, no music starts.
void SetDialog::StartAudio() {
  AudioMgr& audio = AudioMgr::instance();
  audio.isPlaySound = GameManager::Instance().yinxiao == 1;
  audio.loadMusic("audio/bg", &SetDialog::loopAudio);
}

void SetDialog::initParam() { ShowSwitches(); }

// Exactly one picture of each pair is active, and a value other than 1 counts as off.
void SetDialog::ShowSwitches() {
  const GameManager& gm = GameManager::Instance();
  imgyy2->SetActive(gm.yinyue == 1);
  imgyy1->SetActive(gm.yinyue != 1);
  imgyx2->SetActive(gm.yinxiao == 1);
  imgyx1->SetActive(gm.yinxiao != 1);
}

void SetDialog::onYinyueToggle() {
  GameManager& gm = GameManager::Instance();
  gm.yinyue = gm.yinyue == 1 ? 0 : 1;
  ShowSwitches();
  gm.markChanged(SaveRecord::Base);
  loopAudio();
}

void SetDialog::onYinxiaoToggle() {
  GameManager& gm = GameManager::Instance();
  gm.yinxiao = gm.yinxiao == 1 ? 0 : 1;
  ShowSwitches();
  // playSound checks AudioMgr's own flag, not the saved switch, so the flag is copied here.
  AudioMgr::instance().isPlaySound = gm.yinxiao == 1;
  gm.markChanged(SaveRecord::Base);
}

void SetDialog::onPrivacy() { ConsentGate::Ask(); }

void SetDialog::onExportSave() { SaveTransferDialog::Open(true); }

void SetDialog::onImportSave() { SaveTransferDialog::Open(false); }
