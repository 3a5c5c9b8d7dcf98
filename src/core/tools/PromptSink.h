#pragma once

#include <string>

// Where short text prompts ("金币不足", "获得钻石x5") go. The interface layer installs one that
// shows them on screen; until then they go nowhere.
class PromptSink {
 public:
  virtual ~PromptSink() = default;
  virtual void ShowText(const std::string& text) = 0;

  static PromptSink& Get();
  // Installs a sink (not owned); nullptr restores the silent default.
  static void Set(PromptSink* sink);
};
