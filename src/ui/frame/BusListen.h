#pragma once

#include <memory>
#include <string>

#include "core/events/EventBus.h"
#include "engine/scene/Component.h"

// Subscribes `owner` to the bus event `type` for as long as the owner lives: the
// subscription goes when the owner is destroyed, so a handler capturing `this` never runs on
// a freed view. False (nothing subscribed) for a null or dying owner.
//   BusListen(this, "gold_fly", [this](const BaseEventVo* vo) { ... });
inline bool BusListen(Component* owner, const std::string& type, EventBus::Handler handler) {
  if (!owner || owner->Connections().Closed() || !handler) return false;
  owner->Connections().Keep(std::make_shared<EventSubscription>(type, std::move(handler)));
  return true;
}
