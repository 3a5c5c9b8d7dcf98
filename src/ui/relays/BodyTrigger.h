#pragma once

#include <string>

#include "engine/physics/PhysicsComponents.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Signal.h"

// Relays the 2D contacts of its object's colliders: the other collider, this object's node
// and "enter", "stay" or "exit".
class BodyTrigger : public Behaviour, public ContactListener {
 public:
  Signal<Collider*, Node*, std::string> contactEvent;

  void OnContact(Collider* other, Collider* self, ContactPhase phase) override;
};
