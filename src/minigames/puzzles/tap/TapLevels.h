#pragma once

// Registers the tap levels (find, ordered taps, and the single-mechanism ones) by class name.
void RegisterTapLevels();
