/*
 * Handles a signal's wired calls: copies them to another signal with targets and arguments
 * remapped through the clone context, and runs them with errors contained per call.
 */
#include "engine/scene/Signal.h"

#include <spdlog/spdlog.h>

#include <exception>

#include "engine/scene/CloneContext.h"
#include "engine/scene/ComponentRegistry.h"

void SignalBase::CopyPersistentTo(SignalBase& other, CloneContext& context) const {
  for (auto& call : persistent_) {
    PersistentCall copy = call;
    if (Component* target = call.target.Get()) {
      Component* mapped = context.Map(target);
      copy.target = mapped->Ref();
    }
    for (auto& arg : copy.args) {
      if (auto* n = std::get_if<Node*>(&arg)) *n = context.Map(*n);
      if (auto* c = std::get_if<Component*>(&arg)) *c = context.Map(*c);
    }
    other.persistent_.push_back(std::move(copy));
  }
}

void SignalBase::InvokePersistent(const std::vector<Value>& args) const {
  auto calls = persistent_;  // a call may rewire the signal
  for (auto& call : calls) {
    // Looked up only now, since an earlier call may have freed this target; a std::exception from
    // one call is logged and the next still runs.
    Component* target = call.target.Get();
    if (!target || !call.invoke) continue;
    try {
      call.invoke(*target, call.fixedArgs ? call.args : args);
    } catch (const std::exception& e) {
      spdlog::error("wired call {} threw: {}", call.method, e.what());
    }
  }
}
