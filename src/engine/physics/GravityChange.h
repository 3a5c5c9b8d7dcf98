#pragma once

#include "engine/physics/PhysicsWorld.h"

class PhysicsSystem;

// Changes the gravity of a physics system for as long as it lives and puts back what was
// there before: whoever changes the gravity (a level that tilts the world) holds one, and
// the world is as it found it once that owner goes. Changes restore in reverse order; a
// system already gone is left alone.
class GravityChange {
 public:
  GravityChange(PhysicsSystem& system, PhysicsVec gravity);
  ~GravityChange();
  GravityChange(const GravityChange&) = delete;
  GravityChange& operator=(const GravityChange&) = delete;

  // Changes it again (the previous value to restore stays the one found at first).
  void Set(PhysicsVec gravity);

 private:
  PhysicsSystem* system_;
  PhysicsVec previous_;
};
