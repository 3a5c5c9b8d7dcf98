#pragma once

// Registers the game layer's views with the component registry, so templates can name them:
// the main view, the board and the pets here, then every feature folder's own
// `Register<Name>Components()` (found by the build, see cmake/FeatureRegistrations.cmake). The
// app calls this once at start-up, after the interface layer. Safe to repeat.
void RegisterGameComponents();

// Generated: calls the registration of each feature folder of the game layer.
void RegisterGameFeatureComponents();
