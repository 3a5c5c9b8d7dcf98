#pragma once

// Registers the frame, widgets, relays, character and building picture with the component
// registry (so templates can create them by class name) and routes the rules' prompts to the
// prompt views. Start-up calls it once, after the engine's own registration; safe to repeat.
void RegisterUiComponents();
