// Building skins, fish, role skins and suits.
#include <algorithm>
#include <charconv>
#include <set>

#include "core/config/BuildSkinVo.h"
#include "core/config/FishVo.h"
#include "core/config/RoleskinVo.h"
#include "core/config/SuitVo.h"
#include "core/state/GameManager.h"

// Manages building skins, fish and role skins, and works out the bonuses of complete suits. Each
// collection holds entries that pair a table row with the player's state, and lookups skip entries
// without a row. Fragments gather in addSkinNum until a skin becomes owned, and what is left over
// is returned. GetUnlockSuitAry derives suits from the role skins on each call, and getSuitBuffAry
// adds up their bonuses.
int GameManager::addSkinNum(int id, int num) {
  auto skin = getGameBuildSkinVoById(id);
  if (!skin) {
    auto row = configManager->getBuildSkinVo(id);
    // Fragments of a skin the tables do not know cannot be collected: all are surplus.
    if (!row) return num;
    skin = std::make_shared<GameBuildSkinVo>();
    skin->buildSkinVo = row;
    skin->state = GameBuildSkinVo::kCollecting;
    skin->num = 0;
    gameBuildSkinVoAry.push_back(skin);
  }
  // A skin already unlocked takes no more fragments, so the whole number is returned as surplus.
  if (skin->state != GameBuildSkinVo::kCollecting) return num;
  skin->num += num;
  // With 25 held, 30 needed and 10 added, the skin becomes owned and 5 are returned. Reaching
  // exactly 30 also unlocks it but returns 0, the same as when fragments are still short.
  const int surplus = skin->num - (skin->buildSkinVo ? skin->buildSkinVo->num : 0);
  if (surplus < 0) return 0;
  skin->state = GameBuildSkinVo::kOwned;
  return surplus;
}

std::shared_ptr<GameBuildSkinVo> GameManager::getGameBuildSkinVoById(int id) const {
  for (const auto& skin : gameBuildSkinVoAry) {
    if (skin->buildSkinVo && skin->buildSkinVo->id == id) return skin;
  }
  return nullptr;
}

std::shared_ptr<GameBuildSkinVo> GameManager::getGameBuildSkinVo(int type) const {
  for (const auto& skin : gameBuildSkinVoAry) {
    if (skin->buildSkinVo && skin->buildSkinVo->type == type &&
        skin->state == GameBuildSkinVo::kInUse) {
      return skin;
    }
  }
  return nullptr;
}

void GameManager::setGameBuildSkinState(int type, int state) {
  for (const auto& skin : gameBuildSkinVoAry) {
    // Applies to all unlocked skins of the type, not just one. Skins still being collected are
    // passed over, or a state change would unlock them without their fragments.
    if (skin->buildSkinVo && skin->buildSkinVo->type == type &&
        skin->state != GameBuildSkinVo::kCollecting) {
      skin->state = state;
    }
  }
}

int GameManager::GetSkinVal() const {
  int count = 0;
  for (const auto& skin : gameBuildSkinVoAry) {
    // Skins that need no fragments add nothing to the value.
    if (skin->buildSkinVo && skin->buildSkinVo->num != 0 &&
        (skin->state == GameBuildSkinVo::kOwned || skin->state == GameBuildSkinVo::kInUse)) {
      ++count;
    }
  }
  return kSkinValue * count;
}

bool GameManager::existFish(int id) const {
  return std::any_of(gameFishVoAry.begin(), gameFishVoAry.end(),
                     [id](const auto& fish) { return fish->fishVo && fish->fishVo->id == id; });
}

void GameManager::addFish(int id) {
  if (existFish(id)) return;
  auto row = configManager->getFishVo(id);
  if (!row) return;  // an unknown fish could never be found again and would pile up
  auto fish = std::make_shared<GameFishVo>();
  fish->fishVo = row;
  gameFishVoAry.push_back(fish);
}

// Counts list entries; addFish refuses duplicates, so each kind of fish it adds is valued once.
int GameManager::GetFishVal() const { return kFishValue * static_cast<int>(gameFishVoAry.size()); }

std::shared_ptr<GameRoleskinVo> GameManager::getGameRoleskinVo(int id) const {
  for (const auto& piece : gameRoleskinVoAry) {
    if (piece->roleskinVo && piece->roleskinVo->id == id) return piece;
  }
  return nullptr;
}

std::shared_ptr<GameRoleskinVo> GameManager::GetGameRoleChuanskinVo(int type) const {
  for (const auto& piece : gameRoleskinVoAry) {
    if (piece->roleskinVo && piece->roleskinVo->type == type &&
        piece->state == GameRoleskinVo::kWorn) {
      return piece;
    }
  }
  return nullptr;
}

void GameManager::setRoleSkin(const std::shared_ptr<RoleskinVo>& roleskinVo, int state) {
  if (!roleskinVo) return;
  auto piece = getGameRoleskinVo(roleskinVo->id);
  if (!piece) {
    piece = std::make_shared<GameRoleskinVo>();
    piece->roleskinVo = roleskinVo;
    gameRoleskinVoAry.push_back(piece);
  }
  // Changes this piece alone. To wear it and take off others of the same type, use changeRoleSkin.
  piece->state = state;
}

void GameManager::changeRoleSkin(const std::shared_ptr<RoleskinVo>& roleskinVo) {
  if (!roleskinVo) return;
  for (const auto& piece : gameRoleskinVoAry) {
    if (!piece->roleskinVo || piece->roleskinVo->type != roleskinVo->type) continue;
    // Leaves one worn piece per type by resetting the rest to owned. The chosen piece must already
    // be in the list, since none is added here.
    piece->state =
        piece->roleskinVo->id == roleskinVo->id ? GameRoleskinVo::kWorn : GameRoleskinVo::kOwned;
  }
}

std::map<int, int> GameManager::GetUnlockSuitAry() const {
  // Pictures of the owned pieces, by body slot 1-4.
  std::set<std::string> owned[5];
  for (const auto& piece : gameRoleskinVoAry) {
    if (!piece->roleskinVo) continue;
    const int type = piece->roleskinVo->type;
    // The range test guards the array index; slot 0 stays unused. State is not looked at, so worn
    // and unworn pieces both count.
    if (type >= 1 && type <= 4) owned[type].insert(piece->roleskinVo->img);
  }
  std::map<int, int> suits;
  for (const auto& suit : configManager->GetSuitVoAry()) {
    // Head and body_1 are required of every suit, while an empty body_2 or foot means the suit has
    // no such piece.
    const bool complete = owned[1].count(suit->head) && owned[2].count(suit->body_1) &&
                          (suit->body_2.empty() || owned[3].count(suit->body_2)) &&
                          (suit->foot.empty() || owned[4].count(suit->foot));
    suits[suit->id] = complete ? 1 : 0;
  }
  return suits;
}

std::array<int, 2> GameManager::getSuitBuffAry() const {
  std::array<int, 2> buff{0, 0};
  const auto unlocked = GetUnlockSuitAry();
  for (const auto& suit : configManager->GetSuitVoAry()) {
    auto found = unlocked.find(suit->id);
    if (found == unlocked.end() || found->second != 1) continue;
    const std::string& text = suit->attribute;
    // An attribute of "5_10" adds 5 to the first total and 10 to the second. Without an underscore
    // the whole text is the first number and the second stays 0.
    const auto split = text.find('_');
    const std::string first = text.substr(0, split);
    const std::string second = split == std::string::npos ? "" : text.substr(split + 1);
    int goldBonus = 0;
    int travelBonus = 0;
    // from_chars throws nothing and leaves the target untouched if no number starts the text, so
    // the zeros set above serve as the fallback.
    std::from_chars(first.data(), first.data() + first.size(), goldBonus);
    std::from_chars(second.data(), second.data() + second.size(), travelBonus);
    buff[0] += goldBonus;
    buff[1] += travelBonus;
  }
  return buff;
}
