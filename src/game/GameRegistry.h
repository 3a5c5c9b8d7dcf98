#pragma once

// Registers the game layer's components (the main view, the board, nests, boxes, pet cells)
// with the component registry; safe to call more than once.
void RegisterGameComponents();
