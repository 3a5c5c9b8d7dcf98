#pragma once

// Registers the drag-and-drop levels by class name.
void RegisterDragLevels();
