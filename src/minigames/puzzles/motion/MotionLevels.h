#pragma once

// Registers the motion sensor levels by class name.
void RegisterMotionLevels();
