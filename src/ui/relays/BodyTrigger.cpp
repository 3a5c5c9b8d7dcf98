/*
 * Forwards each contact through a signal; a null other collider is passed on with a null node.
 */
#include "ui/relays/BodyTrigger.h"

void BodyTrigger::OnContact(Collider* other, Collider*, ContactPhase phase) {
  contactEvent.Invoke(other, GetNode(), phase, other ? other->GetNode() : nullptr);
}
