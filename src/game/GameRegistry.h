#pragma once

// Registers the game layer's views (the main view, the board, the feature dialogs) with the
// component registry, so templates can name them. Each view adds its own lines here and
// nowhere else; the app calls this once at start-up, after the interface layer. Safe to repeat.
void RegisterGameComponents();
