/*
 * Tracks one achievement: saving keeps the row's id, level and progress, parse finds the row again
 * in the loaded tables, and the remaining methods derive goal, reward and text from them. Without
 * a row they answer 0, empty or false.
 */
#include "core/state/GameChengjiuVo.h"

#include <charconv>

#include "core/config/ChengjiuVo.h"
#include "core/state/GameManager.h"
#include "core/tools/GameConst.h"

SaveGameChengjiuVo GameChengjiuVo::getSaveGameChengjiuVo() const {
  return {chengjiuVo ? chengjiuVo->id : 0, lv, num};
}

std::shared_ptr<GameChengjiuVo> GameChengjiuVo::parse(const SaveGameChengjiuVo& vo) {
  auto achievement = std::make_shared<GameChengjiuVo>();
  achievement->chengjiuVo = GameManager::Instance().configManager->getChengjiuVo(vo.id);
  achievement->lv = vo.lv;
  achievement->num = vo.num;
  return achievement;
}

// The param text is read as a leading whole number, so "50" at lv 3 gives 150; text that does not
// start with one counts as 0.
int64_t GameChengjiuVo::getTotal() const {
  if (!chengjiuVo) return 0;
  int64_t param = 0;
  const auto& text = chengjiuVo->param;
  std::from_chars(text.data(), text.data() + text.size(), param);
  return param * lv;
}

int GameChengjiuVo::getRewardType() const {
  if (!chengjiuVo) return 0;
  switch (chengjiuVo->type) {
    case GameConst::cj_1:
    case GameConst::cj_2:
    case GameConst::cj_8:
      return 2;
    case GameConst::cj_3:
    case GameConst::cj_4:
    case GameConst::cj_5:
    case GameConst::cj_6:
    case GameConst::cj_7:
    case GameConst::cj_9:
    case GameConst::cj_10:
    case GameConst::cj_11:
      return 1;
    default:
      return 0;
  }
}

// Goes with getRewardType, which names the currency. The range test for 2 relies on the remaining
// cj_ values lying between cj_1 and cj_11.
int GameChengjiuVo::getReward() const {
  if (!chengjiuVo) return 0;
  const int type = chengjiuVo->type;
  if (type == GameConst::cj_1 || type == GameConst::cj_8) return 1;
  if (type >= GameConst::cj_1 && type <= GameConst::cj_11) return 2;
  return 0;
}

std::string GameChengjiuVo::getDesc() const {
  if (!chengjiuVo) return "";
  std::string text = chengjiuVo->desc;
  const std::string goal = std::to_string(getTotal());
  for (size_t at = text.find("{1}"); at != std::string::npos; at = text.find("{1}", at)) {
    text.replace(at, 3, goal);
    // The search resumes behind the inserted goal, so replaced text is not scanned again.
    at += goal.size();
  }
  return text;
}

std::string GameChengjiuVo::getMaxDesc() const { return chengjiuVo ? chengjiuVo->chengjiu : ""; }

bool GameChengjiuVo::isMax() const { return chengjiuVo && lv >= chengjiuVo->maxlv; }
