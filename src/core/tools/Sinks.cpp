// The installable outlets of the core: prompts, analytics and log lines. Each starts silent.
#include "core/tools/AnalyticsSink.h"
#include "core/tools/LogSink.h"
#include "core/tools/PromptSink.h"

namespace {
class SilentPrompt final : public PromptSink {
 public:
  void ShowText(const std::string&) override {}
};
class SilentAnalytics final : public AnalyticsSink {
 public:
  void send(const std::string&) override {}
};
class SilentLog final : public LogSink {
 public:
  void Write(const std::string&) override {}
};

// Null means nothing is installed, and Get then falls back to its silent object. The pointers are
// not owned, so an installed sink must outlive its use or be replaced through Set first.
PromptSink* installedPrompt = nullptr;
AnalyticsSink* installedAnalytics = nullptr;
LogSink* installedLog = nullptr;
}  // namespace

PromptSink& PromptSink::Get() {
  // Built on the first call and kept until exit, so callers get a valid reference without checking
  // for null.
  static SilentPrompt silent;
  return installedPrompt ? *installedPrompt : silent;
}
void PromptSink::Set(PromptSink* sink) { installedPrompt = sink; }

AnalyticsSink& AnalyticsSink::Get() {
  static SilentAnalytics silent;
  return installedAnalytics ? *installedAnalytics : silent;
}
// Takes effect from the next Get; a reference fetched earlier still leads to the previous sink.
void AnalyticsSink::Set(AnalyticsSink* sink) { installedAnalytics = sink; }

LogSink& LogSink::Get() {
  static SilentLog silent;
  return installedLog ? *installedLog : silent;
}
void LogSink::Set(LogSink* sink) { installedLog = sink; }
