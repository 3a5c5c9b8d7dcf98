#pragma once

#include <string>

#include "engine/physics/PhysicsComponents.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Signal.h"

// Relays the 2D contacts of its object's colliders: the other collider, this object's node,
// the phase (a template-wired handler may take it as the text "enter", "stay" or "exit")
// and the other collider's node.
class BodyTrigger : public Behaviour, public ContactListener {
 public:
  Signal<Collider*, Node*, ContactPhase, Node*> contactEvent;

  void OnContact(Collider* other, Collider* self, ContactPhase phase) override;
};
