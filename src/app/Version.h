#pragma once

// The game's version, as --version prints it.
inline constexpr const char* kPetNestVersion = "0.1.0";
