#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/tween/Tween.h"

// A light skeleton: named slots are nodes below this one (a slot's picture is the
// SpriteRenderer or Image on its node), attachments are atlas pictures, animations are key
// frames of slot offsets (position, rotation, scale) played on numbered tracks.
//
// Animations come from code or a template:
//   "animations": {"animation": {"duration": 1.2, "slots": {
//       "head": [{"t": 0, "rot": 0}, {"t": 0.6, "rot": 6, "y": 0.05}, {"t": 1.2, "rot": 0}]}}}
// Keys give offsets from the slot's rest pose (x, y in the slot's parent units, rot in
// degrees, sx, sy as factors); between keys values ease linearly.
class Skeleton : public Behaviour {
 public:
  struct Key {
    float t = 0;
    Vector2 offset;
    float rotation = 0;
    Vector2 scale{1, 1};
  };
  struct Animation {
    float duration = 1;
    std::map<std::string, std::vector<Key>> slots;
  };

  // Slot name → node path below this node; names not listed here are found by node name.
  std::map<std::string, std::string> slotPaths;
  std::map<std::string, Animation> animations;
  // World units per atlas pixel of a world slot's attachment (0.01: 100 pixels a unit).
  float attachmentScale = 0.01f;

  // The slot's node, or null.
  Node* FindSlot(const std::string& name) const;
  // Puts the atlas picture `attachment` on the slot; false when slot or picture is missing.
  bool SetSlotAttachment(const std::string& atlas, const std::string& slot,
                         const std::string& attachment);
  bool SetSlotSprite(const std::string& slot, const Sprite& sprite, const std::string& name = {});
  // The attachment name on a slot (empty when none).
  std::string SlotAttachment(const std::string& slot) const;
  // Tints every slot's picture.
  void SetColor(Color color);

  // Starts `name` on `track`; false when there is no such animation.
  bool Play(const std::string& name, int track = 0, bool loop = true);
  // Clears the track: its slots go back to their rest pose.
  void Stop(int track = 0);
  // The animation playing on a track (empty when none).
  std::string Current(int track = 0) const;
  bool IsPlaying(int track = 0) const;

  void CloneFields(Component& copy, CloneContext& context) const override;

 protected:
  void OnDestroy() override;

 private:
  struct Rest {
    Vector3 position;
    float rotation;
    Vector3 scale;
  };
  struct Track {
    std::string animation;
    std::vector<Tween> tweens;
    std::vector<std::pair<NodeRef, Rest>> touched;
  };
  std::map<int, Track> tracks_;
  std::map<std::string, std::string> attachments_;
};
