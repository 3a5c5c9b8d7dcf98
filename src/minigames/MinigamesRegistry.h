#pragma once

// Registers the mini-games' views with the component registry (so their templates can create
// them by class name). Start-up calls it once, after the interface layer's registration; safe
// to repeat.
void RegisterMinigamesComponents();
