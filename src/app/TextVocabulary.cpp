/*
 * Joins a fixed word list with the names in the pet and fish tables and passes them on in one
 * call.
 */
#include "app/TextVocabulary.h"

#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/config/FishVo.h"
#include "core/config/PetVo.h"
#include "engine/text/TextEngine.h"

void KeepGameWords(const ConfigManager& config, TextEngine& text) {
  std::vector<std::string> words = {"普通窝", "1倍窝", "旅行券", "钻石", "金币", "体力",
                                    "宠物",   "离线",  "在线",   "收益", "成就", "皮肤"};
  // The names are read now, so the tables must be loaded beforehand; null entries are skipped.
  for (const auto& pet : config.petVoAry)
    if (pet) words.push_back(pet->sname);
  for (const auto& fish : config.fishVoAry)
    if (fish) words.push_back(fish->sname);
  text.KeepWords(words);
}
