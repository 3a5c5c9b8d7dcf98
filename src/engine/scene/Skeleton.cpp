/*
 * Builds one child picture per slot, then poses those children from keyframed animations. Awake
 * turns slotDefs into slots_, so the definitions must be filled in before it runs; from then on
 * Update advances each track's time, and ApplyPose samples the keys and writes position, rotation
 * and scale to the slot nodes. Attachments and tint change the pictures, not the pose. The parse
 * methods build their result aside and store it only when all of it is valid.
 */
#include "engine/scene/Skeleton.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/art/SpriteAtlas.h"
#include "engine/art/SpriteLibrary.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/Image.h"

// Replaces whatever the track held and restarts at time 0, even when the same animation is already
// playing.
void SkeletonAnimationState::SetAnimation(int track, const std::string& animation, bool loop) {
  tracks_[track] = TrackEntry{animation, loop, 0};
}

void SkeletonAnimationState::ClearTrack(int track) { tracks_.erase(track); }

const SkeletonAnimationState::TrackEntry* SkeletonAnimationState::GetCurrent(int track) const {
  auto it = tracks_.find(track);
  return it == tracks_.end() ? nullptr : &it->second;
}

namespace {
std::string SlotNodeName(const std::string& slot) {
  std::string n = "slot_" + slot;
  std::replace(n.begin(), n.end(), '/', '_');
  return n;
}
}  // namespace

float Skeleton::UnitScale() const {
  return GetNode() && GetNode()->IsInterface() ? 1.f : kWorldUnitsPerPixel;
}

void Skeleton::Awake() { BuildSlots(); }

void Skeleton::BuildSlots() {
  slots_.clear();
  Node* root = GetNode();
  for (const SlotDef& def : slotDefs) {
    Slot slot;
    slot.name = def.name;
    slot.setup = def;
    const std::string nodeName = SlotNodeName(def.name);
    slot.node = root->Find(nodeName);  // a clone brings its slot pictures along
    if (!slot.node) {
      slot.node = root->CreateChild(nodeName, root->GetKind());
      if (root->IsInterface()) {
        slot.node->AddComponent<Image>()->raycastTarget = false;
      } else {
        slot.node->AddComponent<SpriteRenderer>();
      }
    }
    slots_.push_back(std::move(slot));
  }
  // A second pass, because SetAttachment looks the slot up by name in slots_, where it is found
  // only once pushed.
  for (Slot& slot : slots_) {
    if (!slot.setup.attachment.empty()) SetAttachment(slot.name, atlas, slot.setup.attachment);
  }
  // color_ may have been set before any slot existed; this carries it to the new pictures.
  SetColor(color_);
  ApplyPose();
}

Skeleton::Slot* Skeleton::FindSlot(const std::string& name) {
  for (Slot& slot : slots_)
    if (slot.name == name) return &slot;
  return nullptr;
}

bool Skeleton::SetAttachment(const std::string& slotName, const std::string& atlasName,
                             const std::string& region) {
  SpriteLibrary* library = SpriteLibrary::Instance();
  Slot* slot = FindSlot(slotName);
  if (!slot) {
    spdlog::error("skeleton '{}': no slot '{}'", GetNode()->Path(), slotName);
    return false;
  }
  if (!library) {
    slot->attachment = region;  // no pictures at all: keep the name only
    return true;
  }
  const Sprite* sprite = library->TryFind(atlasName, region);
  if (!sprite) {
    spdlog::error("skeleton '{}': atlas '{}' has no region '{}'", GetNode()->Path(), atlasName,
                  region);
    return false;
  }
  ShowSprite(*slot, *sprite, atlasName, region);
  return true;
}

bool Skeleton::SetAttachment(const std::string& slotName, const SpriteAtlas& source,
                             const std::string& region) {
  Slot* slot = FindSlot(slotName);
  const Sprite* sprite = source.Find(region);
  if (!slot || !sprite) {
    spdlog::error("skeleton '{}': cannot put '{}' of '{}' on slot '{}'", GetNode()->Path(), region,
                  source.Name(), slotName);
    return false;
  }
  ShowSprite(*slot, *sprite, source.Name(), region);
  return true;
}

void Skeleton::ShowSprite(Slot& slot, const Sprite& sprite, const std::string& atlasName,
                          const std::string& region) {
  slot.attachment = region;
  if (auto* image = slot.node->GetComponent<Image>()) {
    image->SetSprite(sprite, atlasName, region);
    // A 120 by 80 pixel sprite takes 120 by 80 units here, as UnitScale is 1 in the interface. In
    // the world branch, 1 / 0.01 gives 100 pixels per unit, so 120 pixels span 1.2.
    slot.node->SetSize({sprite.width * UnitScale(), sprite.height * UnitScale()});
  } else if (auto* renderer = slot.node->GetComponent<SpriteRenderer>()) {
    renderer->SetSprite(sprite, atlasName, region);
    renderer->pixelsPerUnit = 1.f / kWorldUnitsPerPixel;
    renderer->size = {0, 0};
  }
}

void Skeleton::SetColor(Color color) {
  color_ = color;
  for (Slot& slot : slots_) {
    if (auto* image = slot.node->GetComponent<Image>()) image->SetColor(color);
    if (auto* renderer = slot.node->GetComponent<SpriteRenderer>()) renderer->color = color;
  }
}

// Holds the first value before the first key and the last value after the end. The scan stops at
// the first key at or past the time, so times must ascend; if the lists differ in length, the
// extra entries of the longer one are ignored.
float Skeleton::Sample(const KeyTrack& track, const std::string& key, float time, float fallback) {
  auto it = track.values.find(key);
  if (it == track.values.end() || it->second.empty() || track.times.empty()) return fallback;
  const std::vector<float>& v = it->second;
  const std::vector<float>& t = track.times;
  const size_t n = std::min(v.size(), t.size());
  if (time <= t[0]) return v[0];
  for (size_t i = 1; i < n; ++i) {
    if (time <= t[i]) {
      float span = t[i] - t[i - 1];
      float u = span > 0 ? (time - t[i - 1]) / span : 1;
      // With values 0 and 10 at times 0 and 1, time 0.25 gives u = 0.0625 * 2.5 = 0.15625 and a
      // result of 1.5625.
      u = u * u * (3 - 2 * u);  // ease in and out between keys
      return v[i - 1] + (v[i] - v[i - 1]) * u;
    }
  }
  return v[n - 1];
}

void Skeleton::Update(float dt) {
  for (auto& [track, entry] : state_.MutableTracks()) {
    auto it = animations.find(entry.animation);
    if (it == animations.end()) continue;
    // The floor of 0.001 keeps fmod from getting a zero divisor, which would give NaN.
    const float duration = std::max(it->second.duration, 1e-3f);
    entry.time += dt;
    // With a duration of 2, 1.9 + 0.3 wraps to 0.2 when looping; otherwise the time stays at 2 and
    // the end pose holds.
    if (entry.loop)
      entry.time = std::fmod(entry.time, duration);
    else
      entry.time = std::min(entry.time, duration);
  }
  ApplyPose();
}

// Each pose is computed from the setup values, not from the node's present transform, so calling
// this twice changes nothing. Tracks that move the same slot combine: offsets and rotations add,
// scales multiply, so 1.5 and 2 give 3.
void Skeleton::ApplyPose() {
  const float unit = UnitScale();
  for (Slot& slot : slots_) {
    Vector2 offset;
    float rotate = 0;
    Vector2 scale{1, 1};
    for (auto& [track, entry] : state_.Tracks()) {
      auto it = animations.find(entry.animation);
      if (it == animations.end()) continue;
      for (const KeyTrack& key : it->second.tracks) {
        if (key.slot != slot.name) continue;
        // The fallbacks are neutral, 0 to add and 1 to multiply, so a key missing from the track
        // leaves that part of the pose alone.
        offset.x += Sample(key, "x", entry.time, 0);
        offset.y += Sample(key, "y", entry.time, 0);
        rotate += Sample(key, "rotate", entry.time, 0);
        scale.x *= Sample(key, "scaleX", entry.time, 1);
        scale.y *= Sample(key, "scaleY", entry.time, 1);
      }
    }
    Vector2 p = (slot.setup.position + offset) * unit;
    slot.node->SetLocalPosition({p.x, p.y, 0});
    slot.node->SetLocalRotation(slot.setup.rotation + rotate);
    slot.node->SetLocalScale(Vector3{scale.x, scale.y, 1});
  }
}

bool Skeleton::ParseSlots(const nlohmann::json& j, std::string* error) {
  if (!j.is_array()) {
    if (error) *error = "\"slots\" must be a list";
    return false;
  }
  std::vector<SlotDef> defs;
  for (const auto& s : j) {
    if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
      if (error) *error = "every slot needs a \"name\"";
      return false;
    }
    SlotDef def;
    // value() falls back only for a missing member; one of the wrong type throws, and the name
    // read first goes into the message.
    try {
      def.name = s["name"].get<std::string>();
      def.position = {s.value("x", 0.f), s.value("y", 0.f)};
      def.rotation = s.value("rotation", 0.f);
      // Without an attachment the slot shows the region of its own name; an explicit empty text
      // leaves it bare.
      def.attachment = s.value("attachment", def.name);
    } catch (const nlohmann::json::exception&) {
      if (error)
        *error = "slot \"" + def.name + "\": x, y and rotation are numbers, attachment a text";
      return false;
    }
    defs.push_back(std::move(def));
  }
  slotDefs = std::move(defs);
  return true;
}

bool Skeleton::ParseAnimations(const nlohmann::json& j, std::string* error) {
  if (!j.is_object()) {
    if (error) *error = "\"animations\" must be an object of named animations";
    return false;
  }
  std::map<std::string, AnimationDef> parsed;
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (!it.value().is_object()) {
      if (error) *error = "animation \"" + it.key() + "\" must be an object";
      return false;
    }
    AnimationDef def;
    // The conditional yields a temporary copy, which the const reference keeps alive to the end of
    // this iteration; tracks below works the same way.
    const nlohmann::json& duration =
        it.value().contains("duration") ? it.value()["duration"] : nlohmann::json(1.0);
    const nlohmann::json& tracks =
        it.value().contains("tracks") ? it.value()["tracks"] : nlohmann::json::array();
    if (!duration.is_number() || !tracks.is_array()) {
      if (error)
        *error = "animation \"" + it.key() + "\": \"duration\" is a number, \"tracks\" a list";
      return false;
    }
    def.duration = duration.get<float>();
    for (const auto& t : tracks) {
      if (!t.is_object()) {
        if (error) *error = "animation \"" + it.key() + "\": every track is an object";
        return false;
      }
      KeyTrack track;
      try {
        track.slot = t.value("slot", "");
        track.times = t.value("times", std::vector<float>{});
        for (const char* key : {"x", "y", "rotate", "scaleX", "scaleY"}) {
          if (t.contains(key)) track.values[key] = t[key].get<std::vector<float>>();
        }
      } catch (const nlohmann::json::exception&) {
        if (error)
          *error = "animation \"" + it.key() + "\": keys and times must be lists of numbers";
        return false;
      }
      if (track.slot.empty() || track.times.empty()) {
        if (error) *error = "animation \"" + it.key() + "\": a track needs \"slot\" and \"times\"";
        return false;
      }
      def.tracks.push_back(std::move(track));
    }
    parsed[it.key()] = std::move(def);
  }
  // Replaces the whole set. Tracks already playing look their animation up by name on each update,
  // so they pick up the new definition, or stand still if the name is gone.
  animations = std::move(parsed);
  return true;
}
