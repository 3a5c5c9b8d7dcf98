/*
 * Saves the gravity it finds before applying its own, and looks the system up in the live list
 * before each later write.
 */
#include "engine/physics/GravityChange.h"

#include "engine/physics/PhysicsSystem.h"

GravityChange::GravityChange(PhysicsSystem& system, PhysicsVec gravity)
    : system_(&system), previous_(system.World().Gravity()) {
  Set(gravity);
}

GravityChange::~GravityChange() {
  if (PhysicsSystem::IsAlive(system_)) system_->World().SetGravity(previous_);
}

void GravityChange::Set(PhysicsVec gravity) {
  if (PhysicsSystem::IsAlive(system_)) system_->World().SetGravity(gravity);
}
