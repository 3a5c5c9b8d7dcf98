#include "core/events/EventBus.h"

#include <algorithm>

#include "core/state/GameContext.h"

EventBus& EventBus::Instance() { return GameContext::Current().bus(); }

EventBus::ListenerId EventBus::addListener(const std::string& type, Handler eventCall) {
  const ListenerId id = nextId++;
  registerMap[type].push_back({id, std::move(eventCall)});
  typeOf[id] = type;
  return id;
}

void EventBus::removeListener(ListenerId id) {
  auto found = typeOf.find(id);
  if (found == typeOf.end()) return;
  auto& list = registerMap[found->second];
  typeOf.erase(found);
  for (auto& entry : list) {
    if (entry.id == id) entry.handler = nullptr;
  }
  // While a post walks the lists, removed entries stay as empty slots until it ends.
  if (posting == 0) compact(list);
}

void EventBus::post(const BaseEvent& e) {
  auto found = registerMap.find(e.type);
  if (found == registerMap.end()) return;
  ++posting;
  // The size is read anew each step, so handlers added during the post are called too.
  for (size_t i = 0; i < found->second.size(); ++i) {
    Handler handler = found->second[i].handler;  // a copy: the list may grow under us
    if (handler) handler(e.msg.get());
  }
  if (--posting == 0) {
    for (auto& [type, list] : registerMap) compact(list);
  }
}

void EventBus::clear() {
  registerMap.clear();
  typeOf.clear();
}

size_t EventBus::listenerCount(const std::string& type) const {
  auto found = registerMap.find(type);
  if (found == registerMap.end()) return 0;
  return static_cast<size_t>(std::count_if(found->second.begin(), found->second.end(),
                                           [](const Entry& e) { return bool(e.handler); }));
}

void EventBus::compact(std::vector<Entry>& list) {
  std::erase_if(list, [](const Entry& e) { return !e.handler; });
}
