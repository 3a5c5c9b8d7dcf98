/*
 * Collects the live game state into one JSON object for inspection. A temporary save store is
 * filled from the game manager, the text it would keep under each key is parsed back into JSON,
 * and the time record is added last. The text form and the file writer build on that object, so
 * they share its content and order.
 */
#include "app/script/StateDump.h"

#include "app/script/OutputFile.h"
#include "core/state/GameManager.h"
#include "save/LocalManager.h"
#include "save/SaveJson.h"

nlohmann::ordered_json BuildStateDump() {
  GameManager& gm = GameManager::Instance();
  // A store of its own that is never written: refreshing the game's store would change what
  // its next write holds.
  LocalManager mirrors(nullptr);
  // These two calls take no data, whereas the ones below are handed their part of the game state.
  mirrors.saveBaseData();
  mirrors.saveTimeData();
  mirrors.saveMinGameData(*gm.gameMinGameVo);
  mirrors.savePetData(gm.gamePetVoAry);
  mirrors.saveChengjiuData(gm.gameChengjiuVoAry);
  mirrors.saveSkinData(gm.gameBuildSkinVoAry);
  mirrors.saveFishData(gm.gameFishVoAry);
  mirrors.saveZaixianData(gm.gameZaixianVoAry);
  mirrors.saveRoleskinData(gm.gameRoleskinVoAry);
  mirrors.saveGKData(gm.gameGkVoAry);
  mirrors.saveWoData(gm.gameWoVoAry);
  mirrors.saveGiftData(gm.gameGiftVoAry);
  mirrors.saveShopData(gm.gameShopVoAry);
  mirrors.saveOneData(gm.oneMap);
  mirrors.savePetGoldData(gm.petGoldMap);
  mirrors.savePetZuanData(gm.petZuanMap);
  mirrors.savePetQuanData(gm.petQuanMap);

  nlohmann::ordered_json dump = nlohmann::ordered_json::object();
  // Ordered JSON keeps insertion order, so the output follows the numbering of the keys.
  for (int k = 0; k < LocalManager::kKeyCount; ++k) {
    const auto key = static_cast<LocalManager::Key>(k);
    // An empty text becomes null, because the parser throws on empty input; the key stays present
    // in the dump.
    const std::string text = mirrors.mirrorText(key);
    dump[LocalManager::KeyName(key)] =
        text.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json::parse(text);
  }
  dump["time"] =
      mirrors.saveTimeVo() ? savejson::ToJson(*mirrors.saveTimeVo()) : nlohmann::ordered_json();
  return dump;
}

std::string StateDumpText() {
  // Invalid UTF-8 in a string is written as the replacement character; the default handler would
  // throw and lose the whole dump.
  return BuildStateDump().dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) +
         "\n";
}

bool WriteStateDump(const std::string& path, std::string* error) {
  return WriteOutputFile(path, StateDumpText(), error);
}
