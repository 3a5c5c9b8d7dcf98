/*
 * Copies three high scores between the live record and its save record; the braced return follows
 * the field order of SaveGameMinGameVo.
 */
#include "core/state/GameMinGameVo.h"

SaveGameMinGameVo GameMinGameVo::getSaveGameMinGameVo() const {
  return {gunHighScore, ddsHighScore, dyHighScore};
}

std::shared_ptr<GameMinGameVo> GameMinGameVo::parse(const SaveGameMinGameVo& vo) {
  auto scores = std::make_shared<GameMinGameVo>();
  scores->gunHighScore = vo.gunHighScore;
  scores->ddsHighScore = vo.ddsHighScore;
  scores->dyHighScore = vo.dyHighScore;
  return scores;
}
