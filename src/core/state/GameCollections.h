/*
 * Gives names to the containers that hold the player's collections. Each list entry is a shared
 * pointer, so copying a list makes new pointers to the same records, and a change made through one
 * copy shows in the other. The shop is a fixed array of six slots that start out null.
 */
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Forward declarations are enough to store a shared_ptr; code that reads a record's fields needs
// the full class.
class GamePetVo;
class GameWoVo;
class GameGiftVo;
class GameGkVo;
class GameChengjiuVo;
class GameBuildSkinVo;
class GameFishVo;
class GameZaixianVo;
class GameRoleskinVo;
class GameShopVo;

// The collection types GameManager owns and the save store copies. Records are shared with
// the views that show them.
using GamePetVoList = std::vector<std::shared_ptr<GamePetVo>>;
using GameWoVoList = std::vector<std::shared_ptr<GameWoVo>>;
using GameGiftVoList = std::vector<std::shared_ptr<GameGiftVo>>;
using GameGkVoList = std::vector<std::shared_ptr<GameGkVo>>;
using GameChengjiuVoList = std::vector<std::shared_ptr<GameChengjiuVo>>;
using GameBuildSkinVoList = std::vector<std::shared_ptr<GameBuildSkinVo>>;
using GameFishVoList = std::vector<std::shared_ptr<GameFishVo>>;
using GameZaixianVoList = std::vector<std::shared_ptr<GameZaixianVo>>;
using GameRoleskinVoList = std::vector<std::shared_ptr<GameRoleskinVo>>;
using GameShopVoArray = std::array<std::shared_ptr<GameShopVo>, 6>;
using TextMap = std::map<std::string, std::string>;
using GoldMap = std::map<std::string, int64_t>;
using FractionMap = std::map<std::string, float>;
