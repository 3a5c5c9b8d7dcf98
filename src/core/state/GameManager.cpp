/*
 * Sets up the player state and the static settings. Instance() asks the current context on each
 * call, so a reference held across ResetForTests() dangles; the settings belong to no context and
 * therefore need their own reset.
 */
#include "core/state/GameManager.h"

#include "core/settings/Settings.h"
#include "core/state/GameContext.h"

std::string GameManager::dadianurl;
std::string GameManager::down_aburl;
bool GameManager::isDebug = false;
bool GameManager::isWXInit = false;
std::string GameManager::platformType = "Taptap";

GameManager& GameManager::Instance() { return GameContext::Current().state(); }

void GameManager::ResetForTests() {
  GameContext::Current().resetState();
  ResetSettings();
}

// These values must stay equal to the initialisers above.
void GameManager::ResetSettings() {
  dadianurl.clear();
  down_aburl.clear();
  isDebug = false;
  isWXInit = false;
  platformType = "Taptap";
}

void GameManager::applySettings(const Settings& settings) {
  dadianurl = settings.Get("server_url");
  // Request addresses are built as base + "api/…", so the base must end with "/".
  if (!dadianurl.empty() && dadianurl.back() != '/') dadianurl += '/';
  down_aburl = settings.Get("asset_server_url");
  isDebug = settings.GetBool("debug");
  const std::string platform = settings.Get("platform_type");
  platformType = platform.empty() ? "Taptap" : platform;
}

// Starting with a NullSaveStore lets markChanged() call localManager before a real store is
// installed.
GameManager::GameManager()
    : configManager(std::make_unique<ConfigManager>()),
      localManager(std::make_unique<NullSaveStore>()) {}
