#pragma once

#include <memory>
#include <utility>
#include <vector>

class Component;

// What a connection made from code (a signal listener, a tween, a held bus subscription)
// checks before it calls back: it stays live while its owner's token does.
using OwnerToken = std::weak_ptr<const void>;

// The owning side of code-made connections. Every component has one, dropped when the
// component is destroyed; code that is not a component (tests, the app's wiring) keeps one
// of its own for as long as its callbacks may run. Nothing made through a scope calls back
// once the scope has dropped or gone.
class ConnectionScope {
 public:
  ConnectionScope() = default;
  ConnectionScope(const ConnectionScope&) = delete;
  ConnectionScope& operator=(const ConnectionScope&) = delete;

  // The token connections keep. An expired token once closed: later connections are dead.
  OwnerToken Token() {
    if (closed_) return {};
    if (!token_) token_ = std::make_shared<char>(0);
    return token_;
  }
  // Holds `held` (a bus subscription or any handle that disconnects when freed) until the
  // scope drops. Refused (freed at once) once the scope is closed.
  void Keep(std::shared_ptr<void> held) {
    if (!closed_ && held) kept_.push_back(std::move(held));
  }
  // Cuts every connection made so far; the scope can make new ones afterwards.
  void Drop() {
    token_.reset();
    auto kept = std::move(kept_);
    kept_.clear();
  }
  // Drops and refuses every later connection (the owner is going away).
  void Close() {
    closed_ = true;
    Drop();
  }
  bool Closed() const { return closed_; }

 private:
  std::shared_ptr<char> token_;
  std::vector<std::shared_ptr<void>> kept_;
  bool closed_ = false;
};

// The scope of a component (its connections go when it is destroyed), or null.
ConnectionScope* ScopeOf(Component* owner);
