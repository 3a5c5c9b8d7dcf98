#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Connection.h"
#include "engine/scene/NodeRef.h"
#include "engine/scene/Value.h"

class CloneContext;

// A call wired in a view template: a method of a component, called by name, with the
// template's fixed arguments, or (when it has none) with the signal's own arguments.
struct PersistentCall {
  ComponentRef target;
  std::string method;
  std::function<void(Component&, const std::vector<Value>&)> invoke;
  std::vector<Value> args;
  bool fixedArgs = false;
};

// The part of a signal that templates and cloning see, whatever its argument types.
class SignalBase {
 public:
  virtual ~SignalBase() = default;
  void AddPersistent(PersistentCall call) { persistent_.push_back(std::move(call)); }
  const std::vector<PersistentCall>& Persistent() const { return persistent_; }
  void ClearPersistent() { persistent_.clear(); }
  // Copies the wired calls, pointing targets inside a cloned subtree at their copies.
  void CopyPersistentTo(SignalBase& other, CloneContext& context) const;

 protected:
  void InvokePersistent(const std::vector<Value>& args) const;

 private:
  std::vector<PersistentCall> persistent_;
};

// An event a component raises (a click, a value change, a drag). Code adds listeners;
// templates add persistent calls. Every listener has an owner: a component (the listener is
// dropped when that component is destroyed, so a lambda capturing `this` never runs on a
// freed object) or a ConnectionScope. Listeners added or removed while it fires take effect
// on the next Invoke.
//   btn_ok->onClick.AddListener(this, [this] { onOk(); });
template <class... P>
class Signal : public SignalBase {
 public:
  using Listener = std::function<void(P...)>;

  // Returns an id for RemoveListener; 0 (nothing added) when the owner is null or going.
  int AddListener(Component* owner, Listener fn) {
    ConnectionScope* scope = ScopeOf(owner);
    return scope ? AddListener(*scope, std::move(fn)) : 0;
  }
  int AddListener(ConnectionScope& owner, Listener fn) {
    OwnerToken token = owner.Token();
    if (token.expired() || !fn) return 0;
    Compact();
    listeners_.push_back({++nextId_, std::move(fn), std::move(token)});
    return nextId_;
  }
  void RemoveListener(int id) {
    for (auto& l : listeners_)
      if (l.id == id) l.fn = nullptr;
    Compact();
  }
  // Removes the listeners added by code; template-wired calls stay (as in the original
  // engine's events).
  void RemoveAllListeners() {
    for (auto& l : listeners_) l.fn = nullptr;
    Compact();
  }
  int ListenerCount() const {
    int n = 0;
    for (auto& l : listeners_) n += l.Live() ? 1 : 0;
    return n + static_cast<int>(Persistent().size());
  }

  void Invoke(P... args) {
    if (!Persistent().empty()) InvokePersistent(std::vector<Value>{ToValue(args)...});
    ++firing_;
    size_t count = listeners_.size();
    for (size_t i = 0; i < count && i < listeners_.size(); ++i) {
      // An earlier listener may have destroyed this one's owner: checked for each call.
      if (listeners_[i].Live()) {
        Listener fn = listeners_[i].fn;  // the listener may remove itself
        fn(args...);
      }
    }
    --firing_;
    Compact();
  }

 private:
  struct Entry {
    int id;
    Listener fn;
    OwnerToken owner;
    bool Live() const { return fn && !owner.expired(); }
  };
  void Compact() {
    if (firing_ > 0) return;
    std::erase_if(listeners_, [](const Entry& e) { return !e.Live(); });
  }
  std::vector<Entry> listeners_;
  int nextId_ = 0;
  int firing_ = 0;
};
