#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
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

namespace signal_detail {
// The largest n such that F can be called with the first n of P..., or -1 for none.
template <class F, class Tuple, size_t... I>
constexpr bool CallableWith(std::index_sequence<I...>) {
  return std::is_invocable_v<F&, std::tuple_element_t<I, Tuple>...>;
}
template <class F, class Tuple, size_t N>
constexpr int LongestPrefix() {
  if constexpr (CallableWith<F, Tuple>(std::make_index_sequence<N>{}))
    return static_cast<int>(N);
  else if constexpr (N == 0)
    return -1;
  else
    return LongestPrefix<F, Tuple, N - 1>();
}
template <class F, class Args, size_t... I>
void CallWith(F& f, Args& args, std::index_sequence<I...>) {
  f(std::get<I>(args)...);
}
}  // namespace signal_detail

// An event a component raises (a click, a value change, a drag). Code adds listeners;
// templates add persistent calls. Every listener has an owner: a component (the listener is
// dropped when that component is destroyed, so a lambda capturing `this` never runs on a
// freed object) or a ConnectionScope. Listeners added or removed while it fires take effect
// on the next Invoke. A listener takes the signal's arguments or only the first few of them.
//   btn_ok->onClick.AddListener(this, [this] { onOk(); });
//   area->mouseDownEvent.AddListener(this, [this](Node* n, const PointerInfo& e) { … });
template <class... P>
class Signal : public SignalBase {
 public:
  using Listener = std::function<void(P...)>;

  // Returns an id for RemoveListener; 0 (nothing added) when the owner is null or going.
  template <class F>
  int AddListener(Component* owner, F&& fn) {
    ConnectionScope* scope = ScopeOf(owner);
    return scope ? AddListener(*scope, std::forward<F>(fn)) : 0;
  }
  template <class F>
  int AddListener(ConnectionScope& owner, F&& fn) {
    OwnerToken token = owner.Token();
    Listener listener = Adapt(std::forward<F>(fn));
    if (token.expired() || !listener) return 0;
    Compact();
    listeners_.push_back({++nextId_, std::move(listener), std::move(token)});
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
  template <class F>
  static Listener Adapt(F&& fn) {
    using Args = std::tuple<P...>;
    constexpr int n = signal_detail::LongestPrefix<std::decay_t<F>, Args, sizeof...(P)>();
    static_assert(n >= 0, "a listener takes the signal's arguments, or the first few of them");
    if constexpr (n == static_cast<int>(sizeof...(P))) {
      return Listener(std::forward<F>(fn));
    } else {
      return [f = std::forward<F>(fn)](P... args) mutable {
        auto all = std::forward_as_tuple(args...);
        signal_detail::CallWith(f, all, std::make_index_sequence<n>{});
      };
    }
  }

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
