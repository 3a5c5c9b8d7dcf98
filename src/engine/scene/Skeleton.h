#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/Renderer.h"
#include "engine/scene/Behaviour.h"

class SpriteAtlas;

// Which animation plays on each track of a skeleton, and how far it has got.
class SkeletonAnimationState {
 public:
  struct TrackEntry {
    std::string animation;
    bool loop = false;
    float time = 0;
  };

  void SetAnimation(int track, const std::string& animation, bool loop);
  void ClearTrack(int track);
  void ClearTracks() { tracks_.clear(); }
  // The entry playing on `track`, or null.
  const TrackEntry* GetCurrent(int track) const;
  const std::map<int, TrackEntry>& Tracks() const { return tracks_; }
  std::map<int, TrackEntry>& MutableTracks() { return tracks_; }

 private:
  std::map<int, TrackEntry> tracks_;
};

// A light skeletal character: named slots laid out once (one child picture each, back to
// front), each showing an attachment (a region of an atlas), and keyframed animations that
// move, turn and stretch the slots. Skeleton units are atlas pixels; in the world one pixel
// is 0.01 world units, in the interface one interface unit.
//
// Template properties: "atlas" (where the setup attachments come from), "slots":
// [{"name", "x", "y", "rotation", "attachment"}], "animations": {"name": {"duration",
// "tracks": [{"slot", "times": [...], "x"|"y"|"rotate"|"scaleX"|"scaleY": [...]}]}}.
class Skeleton : public Behaviour {
 public:
  static constexpr float kWorldUnitsPerPixel = 0.01f;

  struct SlotDef {
    std::string name;
    Vector2 position;
    float rotation = 0;
    std::string attachment;
  };
  struct KeyTrack {
    std::string slot;
    std::vector<float> times;
    std::map<std::string, std::vector<float>> values;  // "x", "y", "rotate", "scaleX", "scaleY"
  };
  struct AnimationDef {
    float duration = 1;
    std::vector<KeyTrack> tracks;
  };
  struct Slot {
    std::string name;
    Node* node = nullptr;
    std::string attachment;  // region name shown now (empty: nothing)
    SlotDef setup;
  };

  std::string atlas = "role";
  std::vector<SlotDef> slotDefs;
  std::map<std::string, AnimationDef> animations;

  Slot* FindSlot(const std::string& name);
  const std::vector<Slot>& Slots() const { return slots_; }
  SkeletonAnimationState& GetAnimationState() { return state_; }

  // Puts the region `region` of `atlasName` on the slot, at the region's native size. False
  // (nothing changes, logged) when the slot or the region is unknown.
  bool SetAttachment(const std::string& slotName, const std::string& atlasName,
                     const std::string& region);
  bool SetAttachment(const std::string& slotName, const SpriteAtlas& source,
                     const std::string& region);

  // Tint of every slot picture of this object (no other object shares it).
  void SetColor(Color color);
  Color GetColor() const { return color_; }

  // Parses the template description; errors name the problem.
  bool ParseSlots(const nlohmann::json& j, std::string* error);
  bool ParseAnimations(const nlohmann::json& j, std::string* error);

  // Pose of the slots for the current animation times (tests call it after moving time).
  void ApplyPose();

 protected:
  void Awake() override;
  void Update(float dt) override;
  bool WantsUpdate() const override { return true; }

 private:
  void BuildSlots();
  void ShowSprite(Slot& slot, const Sprite& sprite, const std::string& atlasName,
                  const std::string& region);
  float UnitScale() const;
  static float Sample(const KeyTrack& track, const std::string& key, float time, float fallback);

  std::vector<Slot> slots_;
  SkeletonAnimationState state_;
  Color color_;
};
