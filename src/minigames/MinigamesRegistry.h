#pragma once

// Registers the mini-games and the puzzle levels with the component registry, so their
// templates can name them: the three games here, then every feature folder's own
// `Register<Name>Components()` (found by the build, see cmake/FeatureRegistrations.cmake; the
// puzzles register that way). The app calls this once at start-up, after the interface layer.
// Safe to repeat.
void RegisterMinigamesComponents();

// Generated: calls the registration of each feature folder of the mini-games layer.
void RegisterMinigamesFeatureComponents();
