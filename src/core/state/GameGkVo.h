#pragma once

#include <cstdint>
#include <memory>

#include "core/state/SaveRecords.h"

struct GkVo;  // core/config/GkVo.h

// A puzzle level (type 0) or a mini-game challenge (types 1-3) offered by a travel event.
class GameGkVo {
 public:
  static constexpr int kPuzzle = 0;
  static constexpr int kTap = 1;
  static constexpr int kWhack = 2;
  static constexpr int kFishing = 3;
  static constexpr int kOffered = 0;
  static constexpr int kFinished = 2;

  std::shared_ptr<GkVo> gkVo;
  int type = kPuzzle;
  int state = kOffered;
  int64_t time = 0;  // expiry stamp of an unfinished entry

  SaveGameGkVo getSaveGameGkVo() const;
  static std::shared_ptr<GameGkVo> parse(const SaveGameGkVo& vo);
};
