/*
 * Both lookups ask GameContext on each call and keep no pointer here.
 */
#include "ui/frame/WindowRegistry.h"

#include "core/state/GameContext.h"

WindowRegistry& WindowRegistry::Get() { return GameContext::Current().part<WindowRegistry>(); }

WindowRegistry* WindowRegistry::Find() { return GameContext::FindPart<WindowRegistry>(); }
