#pragma once

#include <string>

#include "engine/render/Renderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Skeleton.h"

class SpriteAtlas;

// The player character's driver: dresses slots with atlas regions, plays and stops the idle
// animation, and tints the character. BoneAnim drives the character standing in the world,
// BoneAnimUI the one drawn inside the interface; both sit next to the skeleton they drive.
class BoneAnimBase : public Behaviour {
 public:
  Skeleton* skeleton = nullptr;

  // Colour channels 0–1; only this object's pictures change.
  void SetColor(float r, float g, float b, float a);
  Skeleton::Slot* FindSlot(const std::string& name);
  SkeletonAnimationState* GetAnimationState();
  // Puts the region `attachment` of `atlas` on the slot `slotName`.
  bool SetSlotAttachment(const std::string& atlas, const std::string& slotName,
                         const std::string& attachment);
  bool SetSlotAttachment(const SpriteAtlas& atlas, const std::string& slotName,
                         const std::string& attachment);
  void Play(const std::string& name, int track, bool loop);
  void Stop(int track);
};

class BoneAnim : public BoneAnimBase {};
class BoneAnimUI : public BoneAnimBase {};
