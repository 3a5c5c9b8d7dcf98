#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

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
// templates add persistent calls. Listeners added or removed while it fires take effect on
// the next Invoke.
template <class... P>
class Signal : public SignalBase {
 public:
  using Listener = std::function<void(P...)>;

  int AddListener(Listener fn) {
    listeners_.push_back({++nextId_, std::move(fn)});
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
    for (auto& l : listeners_) n += l.fn ? 1 : 0;
    return n + static_cast<int>(Persistent().size());
  }

  void Invoke(P... args) {
    if (!Persistent().empty()) InvokePersistent(std::vector<Value>{ToValue(args)...});
    ++firing_;
    size_t count = listeners_.size();
    for (size_t i = 0; i < count && i < listeners_.size(); ++i) {
      if (listeners_[i].fn) {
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
  };
  void Compact() {
    if (firing_ > 0) return;
    std::erase_if(listeners_, [](const Entry& e) { return !e.fn; });
  }
  std::vector<Entry> listeners_;
  int nextId_ = 0;
  int firing_ = 0;
};
