#pragma once

#include <memory>

// A weak reference that turns null when its object is freed. Nodes and components hand these
// out so that input, signals and tests can hold on to an object without keeping it alive.
template <class T>
class WeakRef {
 public:
  WeakRef() = default;
  explicit WeakRef(std::shared_ptr<T*> slot) : slot_(std::move(slot)) {}

  T* Get() const { return slot_ ? *slot_ : nullptr; }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const WeakRef& o) const { return Get() == o.Get(); }

 private:
  std::shared_ptr<T*> slot_;
};

// The owning side: lives inside the object, clears every reference when the object dies.
template <class T>
class WeakRefSlot {
 public:
  ~WeakRefSlot() {
    if (slot_) *slot_ = nullptr;
  }
  WeakRef<T> Get(T* self) {
    if (!slot_) slot_ = std::make_shared<T*>(self);
    return WeakRef<T>(slot_);
  }

 private:
  std::shared_ptr<T*> slot_;
};

class Node;
class Component;
using NodeRef = WeakRef<Node>;
using ComponentRef = WeakRef<Component>;
