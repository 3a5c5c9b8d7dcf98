#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "save/HostFileSystem.h"
#include "save/SaveStorage.h"

// Moving a save to another device: both save files (the main save and the time save) as one
// line of text, "PETNEST-SAVE-1:" + Base64 of a small JSON object holding their decrypted
// texts + ":" + the SHA-256 (hex) of the tag and that Base64. The line holds no key: the
// texts are encrypted again with the key of the device that imports them. A line that is cut
// short, has a character changed, or is not of this game is refused whole.
namespace savetransfer {

inline constexpr const char* kTag = "PETNEST-SAVE-1";
// The longest file an import reads: a real line is tens of KB.
inline constexpr size_t kMaxLineBytes = size_t{4} << 20;
// Copies an import keeps of the saves it replaced (of each file; the oldest written go).
inline constexpr size_t kKeptImports = 3;

// The decrypted texts of the two save files ("" for a time save that is not there).
struct SaveTexts {
  std::string main;
  std::string time;
};

// What an import would bring, for the player to confirm.
struct SavePreview {
  int64_t gold = 0;
  int64_t zuan = 0;        // diamonds
  int nests = 0;           // unlocked nests
  int pets = 0;            // pets in nests and in the pen
  int64_t lastPlayed = 0;  // the last heartbeat (seconds since 1970), 0 when unknown
};

// The export line of `texts` (no line break).
std::string EncodeLine(const SaveTexts& texts);
// The texts of an export line: the first line with text (a byte-order mark, spaces, blank
// lines and a note after it are ignored). Nullopt with a player-facing reason in `error` that
// says what the text is instead: too big, not a line of this game, damaged or cut short, a
// main save that does not read whole or holds what the game never stores (ImportChecks.h).
std::optional<SaveTexts> DecodeLine(const std::string& line, std::string* error);
// The preview of checked texts.
SavePreview Preview(const SaveTexts& texts);
// The preview as one line: "金币 1200，钻石 30，小窝 5，宠物 7，上次游戏 2026-12-24 08:00".
std::string PreviewText(const SavePreview& preview);

// The export line of the save the game would load from `storage` (the main save, else its
// backup, else the newest dated copy), decrypted with `key`; nullopt with the reason when there
// is no save or it cannot be read whole.
std::optional<std::string> ExportLine(SaveStorage& storage, const std::string& key,
                                      std::string* error);

// Replaces the save files in `storage` with `texts` (already checked by DecodeLine), encrypted
// with `key`. The saves the game would have loaded are kept first as
// "<file>.import-<time stamp>" (their names in `keptAs`, "" when there was nothing to keep; the
// newest kKeptImports of each stay) and become the backups; files it could not load are set
// aside as a start-up would. When keeping fails nothing is replaced. False with the reason
// when nothing (or, after a failed second write, only the main save) was replaced.
bool Import(SaveStorage& storage, const std::string& key, const SaveTexts& texts,
            std::string* keptAs, std::string* error);

// The save files of the platform type in force, where the game keeps them: ordinary files in
// the persistent data folder, or the host file system on "Douyin".
struct PlatformStorage {
  std::unique_ptr<HostFileSystem> host;
  std::unique_ptr<SaveStorage> storage;
};
PlatformStorage OpenPlatformStorage();

// The game would load a save from `storage`, or a main save with text is there (an import
// would replace it).
bool HasSave(SaveStorage& storage, const std::string& key);

}  // namespace savetransfer
