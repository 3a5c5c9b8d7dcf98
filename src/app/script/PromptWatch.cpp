/*
 * Chains itself into the global prompt sink, recording each text before forwarding it.
 */
#include "app/script/PromptWatch.h"

PromptWatch::PromptWatch() : next_(&PromptSink::Get()) { PromptSink::Set(this); }

PromptWatch::~PromptWatch() {
  // A sink installed later stays.
  if (&PromptSink::Get() == this) PromptSink::Set(next_);
}

void PromptWatch::ShowText(const std::string& text) {
  shown_ = true;
  newest_ = text;
  next_->ShowText(text);
}
