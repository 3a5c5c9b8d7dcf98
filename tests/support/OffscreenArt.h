#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "engine/art/SpriteLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/resources/FileSource.h"
#include "engine/text/TextEngine.h"

// The game's fonts and atlases on a renderer, installed as the process-wide text engine and
// sprite library for as long as this lives (screenshot tests draw with the real art).
class OffscreenArt {
 public:
  OffscreenArt(Renderer& renderer, std::initializer_list<const char*> atlases)
      : text_(renderer), sprites_(renderer, &text_) {
    TextEngine::SetInstance(&text_);
    SpriteLibrary::SetInstance(&sprites_);
    DirectorySource assets(PETNEST_ASSETS_DIR);
    for (const char* atlas : atlases) {
      std::string error;
      EXPECT_NE(sprites_.LoadAtlas(atlas, assets, &error), nullptr) << atlas << ": " << error;
    }
  }
  ~OffscreenArt() {
    SpriteLibrary::SetInstance(nullptr);
    TextEngine::SetInstance(nullptr);
  }
  OffscreenArt(const OffscreenArt&) = delete;
  OffscreenArt& operator=(const OffscreenArt&) = delete;

  SpriteLibrary& Sprites() { return sprites_; }

 private:
  TextEngine text_;
  SpriteLibrary sprites_;
};
