#pragma once

#include <string>

#include "engine/ui/Text.h"
#include "ui/dialogs/Prompt.h"
#include "ui/frame/SceneTool.h"

// A text prompt showing `text` on screen now.
inline bool PromptOnScreen(const std::string& text) {
  for (auto& ref : SceneTool::Get().promptAry) {
    auto* prompt = dynamic_cast<Prompt*>(ref.Get());
    if (prompt && prompt->isUse && prompt->txt && prompt->txt->GetText() == text) return true;
  }
  return false;
}
