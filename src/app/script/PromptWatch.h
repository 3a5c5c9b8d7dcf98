#pragma once

#include <string>

#include "core/tools/PromptSink.h"

// Remembers the newest text prompt the game shows (a script's `expect-prompt`), passing every
// prompt on to the sink that was installed before it. It puts that sink back when it goes.
class PromptWatch final : public PromptSink {
 public:
  PromptWatch();
  ~PromptWatch() override;
  PromptWatch(const PromptWatch&) = delete;
  PromptWatch& operator=(const PromptWatch&) = delete;

  void ShowText(const std::string& text) override;

  bool AnyShown() const { return shown_; }
  const std::string& Newest() const { return newest_; }

 private:
  PromptSink* next_;
  bool shown_ = false;
  std::string newest_;
};
