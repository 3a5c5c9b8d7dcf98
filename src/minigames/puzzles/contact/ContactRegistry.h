#pragma once

// Registers the real-time and contact levels by class name.
void RegisterContactLevels();
