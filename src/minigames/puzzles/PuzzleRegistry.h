#pragma once

// Registers the puzzle dialog and every puzzle level with the component registry, so their
// templates can name them; start-up calls it once with the other layers' registrations.
void RegisterPuzzleComponents();
