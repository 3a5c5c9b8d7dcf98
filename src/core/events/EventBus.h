#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/events/BaseEventVo.h"

// An event: its name and an optional payload.
struct BaseEvent {
  BaseEvent(std::string t, std::shared_ptr<BaseEventVo> m = nullptr)
      : type(std::move(t)), msg(std::move(m)) {}
  std::string type;
  std::shared_ptr<BaseEventVo> msg;
};

// The bus of named events of one game (its context's; Instance() is the current game's). Handlers
// run synchronously, in registration order; a handler added during a post of the same name is
// called in that post. Meant for the main thread only.
class EventBus {
 public:
  using Handler = std::function<void(const BaseEventVo*)>;
  using ListenerId = uint64_t;

  static EventBus& Instance();

  // Appends a handler for `type`; the same callable may be added more than once.
  ListenerId addListener(const std::string& type, Handler eventCall);
  // Removes one registration; views that are destroyed call this. Unknown ids are ignored.
  void removeListener(ListenerId id);
  void post(const BaseEvent& e);
  void post(const std::string& type, std::shared_ptr<BaseEventVo> msg = nullptr) {
    post(BaseEvent(type, std::move(msg)));
  }
  // Drops every handler (tests start from an empty bus).
  void clear();
  size_t listenerCount(const std::string& type) const;

 private:
  struct Entry {
    ListenerId id;
    Handler handler;  // empty once removed
  };
  void compact(std::vector<Entry>& list);

  std::map<std::string, std::vector<Entry>> registerMap;
  std::map<ListenerId, std::string> typeOf;
  ListenerId nextId = 1;
  int posting = 0;
};

// Removes its registration when it goes away; views hold these.
class EventSubscription {
 public:
  EventSubscription() = default;
  EventSubscription(const std::string& type, EventBus::Handler handler)
      : EventSubscription(EventBus::Instance(), type, std::move(handler)) {}
  EventSubscription(EventBus& bus, const std::string& type, EventBus::Handler handler)
      : bus_(&bus), id_(bus.addListener(type, std::move(handler))) {}
  EventSubscription(EventSubscription&& other) noexcept : bus_(other.bus_), id_(other.id_) {
    other.id_ = 0;
  }
  EventSubscription& operator=(EventSubscription&& other) noexcept {
    if (this != &other) {
      reset();
      bus_ = other.bus_;
      id_ = other.id_;
      other.id_ = 0;
    }
    return *this;
  }
  EventSubscription(const EventSubscription&) = delete;
  EventSubscription& operator=(const EventSubscription&) = delete;
  ~EventSubscription() { reset(); }
  void reset() {
    if (id_ != 0) bus_->removeListener(id_);
    id_ = 0;
  }

 private:
  EventBus* bus_ = nullptr;  // the bus it registered on (a view outlives no game)
  EventBus::ListenerId id_ = 0;
};
