/*
 * Judges an already parsed save before it is taken over and answers the first reason to refuse it,
 * as text for the player, or an empty string when no check objects. Checks run from the whole save
 * to base amounts, player id, waiting amounts and pets, and the save itself is only read.
 */
#include "save/ImportChecks.h"

#include <set>

#include "core/config/ConfigManager.h"
#include "save/LocalManager.h"

namespace savetransfer {
namespace {

// Printable UTF-8 of at most kMaxPlayerIdLength characters; else what is wrong.
std::string PlayerIdProblem(const std::string& id) {
  size_t characters = 0;
  for (const char c : id) {
    // Where char is signed, bytes from 0x80 up would be negative and count as control characters
    // without this cast.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) return "玩家编号含有不可显示的字符";
    // Characters, not bytes: a UTF-8 lead byte starts each one.
    if ((byte & 0xC0) != 0x80) ++characters;
  }
  if (characters > kMaxPlayerIdLength) {
    return "玩家编号太长（" + std::to_string(characters) + " 个字符，最多 " +
           std::to_string(kMaxPlayerIdLength) + " 个）";
  }
  return std::string();
}

template <typename Map>
std::string NegativeEntry(const Map& map, const std::string& what) {
  for (const auto& [key, value] : map) {
    if (value < 0) return what + "是负数（" + key + "）";
  }
  return std::string();
}

}  // namespace

std::string ImportRefusal(const LocalManager& read, const ConfigManager* tables) {
  if (read.saveDataMap().empty()) return "主存档是空的，没有任何记录";
  if (const auto& base = read.savebaseVo()) {
    if (base->gold < 0) return "金币是负数（" + std::to_string(base->gold) + "）";
    if (base->zuan < 0) return "钻石是负数（" + std::to_string(base->zuan) + "）";
    if (base->travelNum < 0) return "旅行券是负数（" + std::to_string(base->travelNum) + "）";
    if (base->uuid) {
      if (std::string why = PlayerIdProblem(*base->uuid); !why.empty()) return why;
    }
  }
  // Both maps must have the same type, or the list's type cannot be deduced.
  for (const auto& [map, what] : {std::pair{&read.savePetZuanMap(), "小窝里待收的钻石"},
                                  std::pair{&read.savePetQuanMap(), "小窝里待收的旅行券"}}) {
    if (std::string why = NegativeEntry(*map, what); !why.empty()) return why;
  }
  if (std::string why = NegativeEntry(read.savePetGoldMap(), "小窝里待收的金币"); !why.empty())
    return why;

  // With no pet table loaded the kind check is skipped; otherwise every pet would be refused as
  // unknown.
  const bool knowsPets = tables && !tables->petVoAry.empty();
  auto unknownKind = [&](const SaveGamePetVo& pet) {
    return knowsPets && !tables->GetPetVoBy(pet.petId);
  };
  std::set<int> ids;
  for (const SaveGamePetVo& pet : read.saveGamePetVoAry()) {
    if (!ids.insert(pet.id).second) return "宠物编号 " + std::to_string(pet.id) + " 重复";
    if (unknownKind(pet)) return "宠物种类 " + std::to_string(pet.petId) + " 不存在";
  }
  // Kept apart from `ids`, so a pet may stand both in the pet list and in one nest; ids 4, 7, 4
  // across nests are refused at the second 4.
  std::set<int> nested;
  for (const SaveGameWoVo& wo : read.saveGameWoVoAry()) {
    if (!wo.saveGamePetVo) continue;
    const SaveGamePetVo& pet = *wo.saveGamePetVo;
    if (!nested.insert(pet.id).second) {
      return "宠物编号 " + std::to_string(pet.id) + " 同时在两个小窝里";
    }
    if (unknownKind(pet)) return "宠物种类 " + std::to_string(pet.petId) + " 不存在";
  }
  return std::string();
}

}  // namespace savetransfer
