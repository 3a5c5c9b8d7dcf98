#pragma once

#include <array>
#include <string>

#include "engine/scene/Behaviour.h"

class SpriteRenderer;
class GameManager;

// The player's decorated home in role mode: a background and seven building parts, each
// drawn from the worn building skin of its type. In board mode only a plain background shows.
class Bgui : public Behaviour {
 public:
  static constexpr const char* kPlainBackground = "big/bg";

  SpriteRenderer* bg = nullptr;          // type 1: loose picture "img/big/<img>"
  SpriteRenderer* img_zhong = nullptr;   // type 2, atlas "build"
  SpriteRenderer* img_fangzi = nullptr;  // type 3
  SpriteRenderer* img_caodi = nullptr;   // type 4
  SpriteRenderer* img_ditan = nullptr;   // type 5
  SpriteRenderer* img_shujia = nullptr;  // type 6
  SpriteRenderer* img_qizi = nullptr;    // type 7
  SpriteRenderer* img_lb = nullptr;      // type 8

  // Every picture from the worn skins, then the home is shown.
  void updateData();
  // The plain background; the home is hidden.
  void updatebg();
  bool IsHomeShown() const { return homeShown_; }

  // Gives every building type without a worn skin its default skin, in the rule's order:
  // default rows from position n (the number of skin records held) on. Returns how many
  // records were added; the caller saves.
  static int wearDefaultSkins(GameManager& gameManager);

 private:
  std::array<SpriteRenderer*, 7> Parts() const {
    return {img_zhong, img_fangzi, img_caodi, img_ditan, img_shujia, img_qizi, img_lb};
  }
  void ShowHome(bool shown);
  bool homeShown_ = false;
};
