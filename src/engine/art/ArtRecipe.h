#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/render/Renderer.h"

class TextEngine;

// Paints generated pictures from the recipes of atlas manifests (see AtlasManifest.h for the
// recipe format).

// The picture's native size (design pixels) and its pixel scale; false with `error` set when
// the recipe has no usable size.
bool RecipeSize(const nlohmann::json& recipe, float* width, float* height, float* scale,
                std::string* error);

// Replaces every string "$key" inside the layers by the recipe's top-level value of that key
// ("$name" is the sprite's name); a layer field whose key is missing is dropped.
nlohmann::json ResolveRecipe(const nlohmann::json& recipe, const std::string& spriteName);

// Paints a resolved recipe. Text, glyph and emoji layers need `text` (null: they are skipped
// with an error). Returns an empty image with `error` set when a layer is malformed or draws
// nothing it should (an emoji the font lacks).
PixelImage PaintRecipe(const nlohmann::json& recipe, TextEngine* text, std::string* error);

// A soft pastel colour picked from a name, the same every time ("auto" colours).
Color ColorFromName(const std::string& name, float saturation = 0.45f, float lightness = 0.72f);
