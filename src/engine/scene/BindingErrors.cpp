/*
 * Collects binding problems in the innermost open Scope, or logs them when none is open; scopes
 * form a stack linked by outer_, with g_scope at its top.
 */
#include "engine/scene/BindingErrors.h"

#include <spdlog/spdlog.h>

namespace {
BindingErrors::Scope* g_scope = nullptr;
}

BindingErrors::Scope::Scope(std::string what) : what_(std::move(what)), outer_(g_scope) {
  g_scope = this;
}

// Scopes must close in the reverse order of opening, or g_scope would name the wrong one.
BindingErrors::Scope::~Scope() { g_scope = outer_; }

void BindingErrors::Report(const std::string& message) {
  if (g_scope) {
    g_scope->errors_.push_back(message);
    return;
  }
  spdlog::error("{}", message);
}

BindingErrors::Scope* BindingErrors::Current() { return g_scope; }
