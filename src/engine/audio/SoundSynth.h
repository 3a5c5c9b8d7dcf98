#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class ResourceStore;

// Synthesised sounds, so the game has sound without any files: short effects and a gentle
// looping background tune, made from a few recipes; the game's table says which of its sounds
// uses which. Output is 16-bit signed stereo PCM at `frequency`.
struct SynthSound {
  std::vector<int16_t> samples;  // interleaved left/right
  int frequency = 44100;
  double Seconds() const { return samples.size() / 2.0 / frequency; }
};

// The engine's sound recipes by kind: "tune" (a gentle looping background tune), "tap",
// "coins", "rise", "whoosh", "bubbles", "shatter", "thump".
const std::vector<std::string>& SynthRecipeNames();
// The sound of a recipe; empty samples for an unknown one.
SynthSound SynthesizeRecipe(const std::string& recipe, int frequency = 44100);

// Which recipe each of the game's sounds is made with: the game's own table in its assets
// (assets/audio/sounds.json: {"click": "tap", "gold": "coins", …}). Keys are "audio/<name>"
// (or the bare name).
class SoundRecipes {
 public:
  static constexpr const char* kTableKey = "audio/sounds";

  // The table from the resources; an empty one (logged) when it is missing or malformed.
  static SoundRecipes FromResources(const ResourceStore& resources);
  // False with `error` naming the entry when a value is not a recipe; the table is then empty.
  bool Parse(const std::string& jsonText, std::string* error);

  // "" when the table has no such sound.
  std::string RecipeFor(const std::string& key) const;
  // Every sound of the table as "audio/<name>".
  std::vector<std::string> Keys() const;
  SynthSound Synthesize(const std::string& key, int frequency = 44100) const;

 private:
  std::map<std::string, std::string> byName_;
};
