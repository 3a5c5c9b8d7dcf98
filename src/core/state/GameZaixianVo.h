#pragma once

#include <memory>

#include "core/state/SaveRecords.h"

struct ZaixianVo;  // core/config/ZaixianVo.h

// Today's online-time reward that has been touched; state 2 = taken.
class GameZaixianVo {
 public:
  static constexpr int kTaken = 2;

  std::shared_ptr<ZaixianVo> zaixianVo;
  int state = 0;

  SaveGameZaixianVo getSaveGameZaixianVo() const;
  static std::shared_ptr<GameZaixianVo> parse(const SaveGameZaixianVo& vo);
};
