#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/art/AtlasManifest.h"
#include "engine/art/SpriteAtlas.h"
#include "engine/render/Renderer.h"

class AtlasCache;
class FileSource;
class TextEngine;

// Turns a manifest into textures: loose PNG overrides (atlas/<atlas>/<sprite>.png), sheet
// regions, and generated pictures packed together onto a few large pages. A sprite that fails
// becomes `placeholder` and its error (naming atlas and sprite) goes to `errors`. Pattern
// sprites are made later, on first use. `text` and the renderer must outlive the atlas.
// With a `cache`, the painted pages are taken from it when it holds them for these sources
// (`manifestHash`: the manifest's text; loose pictures are hashed here), and kept in it after
// painting otherwise.
std::shared_ptr<SpriteAtlas> BuildAtlas(const AtlasManifest& manifest, const FileSource& source,
                                        const std::string& manifestDir, Renderer& renderer,
                                        TextEngine* text, const Sprite& placeholder,
                                        std::vector<std::string>* errors,
                                        const AtlasCache* cache = nullptr,
                                        uint64_t manifestHash = 0);
