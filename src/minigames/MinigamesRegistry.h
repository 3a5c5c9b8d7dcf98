#pragma once

// Registers the mini-games and the puzzle levels with the component registry, so their
// templates can name them. Each game or level adds its own lines here and nowhere else; the
// app calls this once at start-up, after the interface layer. Safe to repeat.
void RegisterMinigamesComponents();
