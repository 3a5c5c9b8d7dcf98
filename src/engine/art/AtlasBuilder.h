#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/art/AtlasManifest.h"
#include "engine/art/SpriteAtlas.h"
#include "engine/render/Renderer.h"

class FileSource;
class TextEngine;

// Turns a manifest into textures: loose PNG overrides (atlas/<atlas>/<sprite>.png), sheet
// regions, and generated pictures packed together onto a few large pages. A sprite that fails
// becomes `placeholder` and its error (naming atlas and sprite) goes to `errors`. Pattern
// sprites are made later, on first use. `text` and the renderer must outlive the atlas.
std::shared_ptr<SpriteAtlas> BuildAtlas(const AtlasManifest& manifest, const FileSource& source,
                                        const std::string& manifestDir, Renderer& renderer,
                                        TextEngine* text, const Sprite& placeholder,
                                        std::vector<std::string>* errors);
