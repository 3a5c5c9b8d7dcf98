#include "engine/scene/Skeleton.h"

#include <algorithm>

#include "engine/art/SpriteLibrary.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

Node* Skeleton::FindSlot(const std::string& name) const {
  Node* self = GetNode();
  if (!self) return nullptr;
  if (auto it = slotPaths.find(name); it != slotPaths.end()) return self->Find(it->second);
  if (Node* n = self->Find(name)) return n;
  return self->FindDescendant(name);
}

bool Skeleton::SetSlotSprite(const std::string& slot, const Sprite& sprite, const std::string& name) {
  Node* n = FindSlot(slot);
  if (!n) return false;
  if (auto* img = n->GetComponent<Image>()) {
    img->SetSprite(sprite, "", name);
  } else {
    auto* sr = n->GetComponent<SpriteRenderer>();
    if (!sr) sr = n->AddComponent<SpriteRenderer>();
    sr->SetSprite(sprite, "", name);
    sr->pixelsPerUnit = attachmentScale > 0 ? 1 / attachmentScale : 100;
  }
  attachments_[slot] = name;
  return true;
}

bool Skeleton::SetSlotAttachment(const std::string& atlas, const std::string& slot,
                                 const std::string& attachment) {
  SpriteLibrary* lib = SpriteLibrary::Instance();
  const Sprite* s = lib ? lib->TryFind(atlas, attachment) : nullptr;
  if (!s) {
    BindingErrors::Report("skeleton on \"" + (GetNode() ? GetNode()->Path() : std::string()) +
                          "\": no picture \"" + atlas + "/" + attachment + "\"");
    return false;
  }
  return SetSlotSprite(slot, *s, attachment);
}

std::string Skeleton::SlotAttachment(const std::string& slot) const {
  auto it = attachments_.find(slot);
  return it == attachments_.end() ? std::string() : it->second;
}

void Skeleton::SetColor(Color color) {
  for (auto* img : GetNode()->GetComponentsInChildren<Image>(true)) img->color = color;
  for (auto* sr : GetNode()->GetComponentsInChildren<SpriteRenderer>(true)) sr->color = color;
}

bool Skeleton::Play(const std::string& name, int track, bool loop) {
  auto anim = animations.find(name);
  if (anim == animations.end()) return false;
  Stop(track);
  Track& t = tracks_[track];
  t.animation = name;
  for (auto& [slotName, keys] : anim->second.slots) {
    Node* slot = FindSlot(slotName);
    if (!slot || keys.empty()) continue;
    Rest rest{slot->LocalPosition(), slot->LocalRotation(), slot->LocalScale()};
    t.touched.push_back({slot->Ref(), rest});
    std::vector<Key> sorted = keys;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Key& a, const Key& b) { return a.t < b.t; });
    // One tween per slot: the linear progress through the whole animation picks the two
    // keys around it.
    float duration = std::max(anim->second.duration, 1e-3f);
    Tween tw = Tweens::Make(slot, duration, nullptr, [slot, rest, sorted, duration](float p) {
      float time = p * duration;
      const Key* a = &sorted.front();
      const Key* b = &sorted.back();
      for (size_t i = 0; i + 1 < sorted.size(); ++i)
        if (time >= sorted[i].t && time <= sorted[i + 1].t) {
          a = &sorted[i];
          b = &sorted[i + 1];
          break;
        }
      float span = b->t - a->t;
      float f = span > 0 ? std::clamp((time - a->t) / span, 0.f, 1.f) : 1.f;
      if (time < sorted.front().t) f = 0;  // before the first key: hold it
      Vector2 off = Vector2::Lerp(a->offset, b->offset, f);
      float rot = a->rotation + (b->rotation - a->rotation) * f;
      Vector2 sc = Vector2::Lerp(a->scale, b->scale, f);
      slot->SetLocalPosition({rest.position.x + off.x, rest.position.y + off.y, rest.position.z});
      slot->SetLocalRotation(rest.rotation + rot);
      slot->SetLocalScale({rest.scale.x * sc.x, rest.scale.y * sc.y, rest.scale.z});
    });
    tw.SetEase(Ease::Linear).SetLoops(loop ? -1 : 1);
    t.tweens.push_back(tw);
  }
  return true;
}

void Skeleton::Stop(int track) {
  auto it = tracks_.find(track);
  if (it == tracks_.end()) return;
  for (auto& tw : it->second.tweens) tw.Kill();
  for (auto& [ref, rest] : it->second.touched) {
    if (Node* n = ref.Get()) {
      n->SetLocalPosition(rest.position);
      n->SetLocalRotation(rest.rotation);
      n->SetLocalScale(rest.scale);
    }
  }
  tracks_.erase(it);
}

std::string Skeleton::Current(int track) const {
  auto it = tracks_.find(track);
  return it == tracks_.end() ? std::string() : it->second.animation;
}

bool Skeleton::IsPlaying(int track) const {
  auto it = tracks_.find(track);
  if (it == tracks_.end()) return false;
  for (auto& tw : it->second.tweens)
    if (tw.IsActive()) return true;
  return false;
}

void Skeleton::OnDestroy() { tracks_.clear(); }

void Skeleton::CloneFields(Component& copy, CloneContext&) const {
  CopyBaseState(copy);
  auto& c = static_cast<Skeleton&>(copy);
  c.slotPaths = slotPaths;
  c.animations = animations;
  c.attachmentScale = attachmentScale;
  c.attachments_ = attachments_;
}
