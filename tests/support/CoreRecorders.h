#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/events/BaseEventVo.h"
#include "core/events/EventBus.h"
#include "core/tools/AnalyticsSink.h"
#include "core/tools/GuideHand.h"
#include "core/tools/LogSink.h"
#include "core/tools/PromptSink.h"

// Records prompt texts.
class RecordingPrompt final : public PromptSink {
 public:
  void ShowText(const std::string& text) override { texts.push_back(text); }
  std::vector<std::string> texts;
};

// Records analytics event names.
class RecordingAnalytics final : public AnalyticsSink {
 public:
  void send(const std::string& eventName) override { events.push_back(eventName); }
  std::vector<std::string> events;
};

// Records log lines.
class RecordingLog final : public LogSink {
 public:
  void Write(const std::string& line) override { lines.push_back(line); }
  std::vector<std::string> lines;
};

// A guide hand that remembers how it was last shown.
class RecordingGuideHand final : public GuideHand {
 public:
  void Show(const GuidePose& pose) override {
    last = pose;
    visible = true;
    ++shows;
  }
  void Stop() override { ++stops; }
  void Hide() override { visible = false; }
  bool IsVisible() const override { return visible; }

  GuidePose last;
  bool visible = false;
  int shows = 0;
  int stops = 0;
};

// Listens to event names and records every post with a copy of its base payload fields.
class EventRecorder {
 public:
  struct Post {
    std::string name;
    bool hasPayload = false;
    BaseEventVo payload;  // the base fields; subclasses are read by their own listeners
  };

  explicit EventRecorder(const std::vector<std::string>& names);
  // Number of posts of `name`.
  int Count(const std::string& name) const;
  std::vector<Post> posts;

 private:
  std::vector<std::unique_ptr<EventSubscription>> subscriptions_;
};
