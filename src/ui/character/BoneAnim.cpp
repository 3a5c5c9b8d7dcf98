/*
 * Thin layer over the bound skeleton that forwards colour, slot and animation calls to it.
 */
#include "ui/character/BoneAnim.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

void BoneAnimBase::SetColor(float r, float g, float b, float a) {
  auto channel = [](float v) {
    // Clamping comes first because a value beyond 255 would not fit the byte: 1.5 gives 255, and
    // 0.5 gives 127.5, rounded to 128.
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
  };
  skeleton->SetColor(Color{channel(r), channel(g), channel(b), channel(a)});
}

Skeleton::Slot* BoneAnimBase::FindSlot(const std::string& name) { return skeleton->FindSlot(name); }

SkeletonAnimationState* BoneAnimBase::GetAnimationState() { return &skeleton->GetAnimationState(); }

bool BoneAnimBase::SetSlotAttachment(const std::string& atlas, const std::string& slotName,
                                     const std::string& attachment) {
  return skeleton->SetAttachment(slotName, atlas, attachment);
}

bool BoneAnimBase::SetSlotAttachment(const SpriteAtlas& atlas, const std::string& slotName,
                                     const std::string& attachment) {
  return skeleton->SetAttachment(slotName, atlas, attachment);
}

void BoneAnimBase::Play(const std::string& name, int track, bool loop) {
  // An unknown name is only logged here; the call below still goes ahead with it.
  if (!skeleton->animations.count(name))
    spdlog::warn("'{}': no animation '{}'", GetNode()->Path(), name);
  skeleton->GetAnimationState().SetAnimation(track, name, loop);
}

void BoneAnimBase::Stop(int track) {
  skeleton->GetAnimationState().ClearTrack(track);
  // Applies the pose at once, so the cleared track does not wait for a later update to take
  // effect.
  skeleton->ApplyPose();
}
