#pragma once

#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/events/EventBus.h"
#include "core/tasks/MainThreadTaskQueue.h"
#include "core/tools/PromptSink.h"
#include "services/host/TextFile.h"
#include "services/web/HttpWorker.h"

// Waits for every request to finish, then runs their answers as the next frame would.
inline void FinishRequests() {
  HttpWorker::Instance().WaitIdle();
  MainThreadTaskQueue::ExecuteTasks();
}

// A fresh folder under the system's temporary folder, removed afterwards.
class TempFolder {
 public:
  TempFolder() {
    char name[] = "/tmp/petnest-services-XXXXXX";
    path_ = mkdtemp(name);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  bool has(const std::string& name) const { return std::filesystem::exists(file(name)); }
  std::string read(const std::string& name) const {
    return TextFile::Read(file(name)).value_or("");
  }

 private:
  std::string path_;
};

// Everything the default logger writes while it lives, at every level.
class LogCapture {
 public:
  LogCapture() : sink_(std::make_shared<spdlog::sinks::ostream_sink_mt>(text_)) {
    spdlog::default_logger()->sinks().push_back(sink_);
    level_ = spdlog::default_logger()->level();
    spdlog::set_level(spdlog::level::trace);
  }
  ~LogCapture() {
    auto& sinks = spdlog::default_logger()->sinks();
    std::erase(sinks, sink_);
    spdlog::set_level(level_);
  }
  std::string text() const { return text_.str(); }

 private:
  std::ostringstream text_;
  std::shared_ptr<spdlog::sinks::ostream_sink_mt> sink_;
  spdlog::level::level_enum level_;
};

// The prompts shown while it lives.
class PromptRecorder final : public PromptSink {
 public:
  PromptRecorder() { PromptSink::Set(this); }
  ~PromptRecorder() override { PromptSink::Set(nullptr); }
  void ShowText(const std::string& text) override { texts.push_back(text); }
  std::vector<std::string> texts;
};

// Bus events of the given names, with the thread each handler ran on.
class ThreadedEventRecorder {
 public:
  struct Seen {
    std::string type;
    std::string valstr;
    int valint = 0;
    std::thread::id thread;
  };
  explicit ThreadedEventRecorder(std::initializer_list<const char*> types) {
    for (const char* type : types) {
      subscriptions_.emplace_back(type, [this, t = std::string(type)](const BaseEventVo* vo) {
        seen.push_back({t, vo ? vo->valstr : "", vo ? vo->valint : 0, std::this_thread::get_id()});
      });
    }
  }
  std::vector<std::string> types() const {
    std::vector<std::string> out;
    for (const auto& s : seen) out.push_back(s.type);
    return out;
  }
  std::vector<Seen> seen;

 private:
  std::vector<EventSubscription> subscriptions_;
};
