/*
 * Generates the game's sounds from code and maps sound names to those generators. Each generator
 * mixes enveloped voices into a mono Track, and Finish turns the sum into stereo 16-bit samples.
 * SoundRecipes reads a JSON table from sound name to recipe name, and Synthesize follows a key
 * through that table to the matching row of kRecipes. A key without a recipe yields empty samples,
 * which callers can take as no such sound. Noise starts from a fixed state, so a recipe gives the
 * same result each time.
 */
#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>

#include <spdlog/spdlog.h>

#include "engine/resources/ResourceStore.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// A mono float buffer that voices are mixed into, then written out as stereo 16-bit.
class Track {
 public:
  Track(double seconds, int frequency)
      : rate_(frequency), data_(static_cast<size_t>(seconds * frequency), 0.0) {}

  int Rate() const { return rate_; }
  size_t Size() const { return data_.size(); }

  // Adds `fn(t)` (t in seconds from `start`) for `length` seconds, scaled by an envelope with
  // `attack` seconds of rise and an exponential fall of `decay` seconds (0 = hold).
  void Add(double start, double length, double attack, double decay, double gain,
           const std::function<double(double)>& fn) {
    size_t from = static_cast<size_t>(start * rate_);
    size_t count = static_cast<size_t>(length * rate_);
    // The second bound drops whatever part of a voice runs past the end of the track.
    for (size_t i = 0; i < count && from + i < data_.size(); ++i) {
      double t = static_cast<double>(i) / rate_;
      // The attack rises linearly: with 0.002 s, the level is half at 0.001 s. An attack of 0
      // starts at full level and avoids dividing by zero.
      double env = attack > 0 ? std::min(1.0, t / attack) : 1.0;
      if (decay > 0) env *= std::exp(-t / decay);
      // A short fade at the end so no voice clicks off.
      double tail = (length - t) / 0.01;
      // Only the last 10 ms are affected: 5 ms before the end, tail is 0.5 and halves the voice.
      if (tail < 1) env *= std::max(0.0, tail);
      data_[from + i] += gain * env * fn(t);
    }
  }

  SynthSound Finish(double peak = 0.8) const {
    // The tiny start value keeps the division below defined for a silent or empty track.
    double max = 1e-9;
    for (double v : data_) max = std::max(max, std::fabs(v));
    // Loud mixes are scaled down to the peak, but quiet ones are never raised. With a maximum of
    // 1.6 and a peak of 0.8, the factor is 0.5 and the loudest sample becomes 26213.
    double scale = std::min(1.0, peak / max) * 32767.0;
    SynthSound out;
    out.frequency = rate_;
    out.samples.resize(data_.size() * 2);
    for (size_t i = 0; i < data_.size(); ++i) {
      auto s = static_cast<int16_t>(std::clamp(data_[i] * scale, -32767.0, 32767.0));
      out.samples[i * 2] = s;
      out.samples[i * 2 + 1] = s;
    }
    return out;
  }

 private:
  int rate_;
  std::vector<double> data_;
};

double Sine(double f, double t) { return std::sin(2 * kPi * f * t); }
double Triangle(double f, double t) {
  double p = std::fmod(f * t, 1.0);
  // Runs from 1 at p = 0 through 0 at p = 0.25 to -1 at p = 0.5, then back up.
  return 4 * std::fabs(p - 0.5) - 1;
}
// Equal temperament around MIDI note 69 at 440 Hz: 12 steps up doubles the frequency, so 81 gives
// 880.
double Note(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// Deterministic noise: the same sound every time.
class Noise {
 public:
  double Next() {
    // The unsigned multiplication wraps by design. The top 53 bits fit a double exactly and are
    // mapped to the range from -1 up to, but not including, 1.
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(state_ >> 11) / static_cast<double>(1ULL << 53) * 2 - 1;
  }

 private:
  uint64_t state_ = 0x9E3779B97F4A7C15ULL;
};

// A soft bell: a few inharmonic partials.
std::function<double(double)> Bell(double f) {
  return [f](double t) {
    return Sine(f, t) + 0.5 * Sine(f * 2.01, t) * std::exp(-t * 6) +
           0.25 * Sine(f * 3.02, t) * std::exp(-t * 10);
  };
}

SynthSound Tap(int rate) {
  Track tr(0.09, rate);
  // The frequency is multiplied by t inside Sine, so the heard pitch falls twice as fast as the
  // formula suggests: 1400 - 8000t, or 1240 Hz at 0.02 s.
  tr.Add(0, 0.09, 0.002, 0.018, 1.0, [](double t) { return Sine(1400 - 4000 * t, t); });
  tr.Add(0, 0.02, 0.0, 0.004, 0.3, [n = Noise()](double) mutable { return n.Next(); });
  return tr.Finish(0.55);
}

SynthSound Coins(int rate) {
  Track tr(0.5, rate);
  tr.Add(0.00, 0.5, 0.002, 0.09, 0.9, Bell(Note(88)));   // E6
  tr.Add(0.07, 0.43, 0.002, 0.15, 1.0, Bell(Note(95)));  // B6
  return tr.Finish(0.6);
}

SynthSound Rise(int rate) {
  Track tr(0.75, rate);
  const int notes[] = {72, 76, 79, 84};  // C E G C
  for (int i = 0; i < 4; ++i) {
    double f = Note(notes[i]);
    // Each note starts 0.09 s after the one before and is shortened by as much, so all four end
    // together at 0.75 s.
    tr.Add(i * 0.09, 0.75 - i * 0.09, 0.005, 0.16 + i * 0.04, 1.0,
           [f](double t) { return 0.7 * Triangle(f, t) + 0.3 * Sine(f * 2, t); });
  }
  return tr.Finish(0.65);
}

SynthSound Whoosh(int rate) {  // a rising whoosh and a sparkle (a chest opening)
  Track tr(0.9, rate);
  double lp = 0;
  tr.Add(0, 0.35, 0.12, 0, 0.5, [n = Noise(), &lp](double t) mutable {
    // k grows from 0.05 to 0.45 over the voice; a larger k lets lp follow the noise faster and so
    // passes more of the high end.
    double k = 0.05 + 0.4 * t / 0.35;  // opening low-pass
    lp += k * (n.Next() - lp);
    return lp;
  });
  const int sparkle[] = {91, 96, 100, 103, 108};
  for (int i = 0; i < 5; ++i) tr.Add(0.3 + i * 0.06, 0.5, 0.002, 0.12, 0.6, Bell(Note(sparkle[i])));
  return tr.Finish(0.6);
}

SynthSound Bubbles(int rate) {  // water: three bubbles
  Track tr(0.45, rate);
  const double starts[] = {0.0, 0.12, 0.22};
  const double base[] = {500, 700, 600};
  for (int i = 0; i < 3; ++i) {
    double f0 = base[i];
    tr.Add(starts[i], 0.12, 0.004, 0.04, 1.0, [f0](double t) {
      // As in Tap, the heard pitch moves at double rate: f0 * (1 + 16t), so 500 Hz reaches 1460 Hz
      // at 0.12 s.
      double f = f0 * (1 + 8 * t);  // the pitch rises as a bubble pops
      return Sine(f, t);
    });
  }
  return tr.Finish(0.55);
}

SynthSound Shatter(int rate) {  // bright noise and glassy pings
  Track tr(0.6, rate);
  double prev = 0;
  tr.Add(0, 0.3, 0.001, 0.06, 1.0, [n = Noise(), &prev](double) mutable {
    double x = n.Next();
    double hp = x - prev;  // high-pass: crisp
    prev = x;
    return hp;
  });
  const double pings[] = {2637, 3136, 3951, 2349};
  for (int i = 0; i < 4; ++i) tr.Add(0.02 + i * 0.05, 0.4, 0.001, 0.08, 0.35, Bell(pings[i]));
  return tr.Finish(0.6);
}

SynthSound Thump(int rate) {  // a soft burst: low thump and rumbling noise
  Track tr(0.8, rate);
  // The pitch starts at 150 Hz and drops to 40 Hz by a sixth of a second.
  tr.Add(0, 0.5, 0.002, 0.12, 1.0, [](double t) { return Sine(110 * std::exp(-t * 6) + 40, t); });
  double lp = 0;
  tr.Add(0, 0.8, 0.003, 0.22, 0.8, [n = Noise(), &lp](double) mutable {
    lp += 0.08 * (n.Next() - lp);
    // The narrow low-pass leaves roughly a fifth of the noise level, so it is raised again here.
    return lp * 3;
  });
  return tr.Finish(0.7);
}

// A gentle looping tune: 8 bars of C – Am – F – G twice at 96 beats per minute, a soft pad,
// a plucked bass and a bell melody. Every voice ends inside the loop, so the loop is seamless.
SynthSound Tune(int rate) {
  const double beat = 60.0 / 96.0;
  // A beat is 0.625 s and a bar 2.5 s, so the eight bars last 20 s.
  const double bar = beat * 4;
  Track tr(bar * 8, rate);
  const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
  const int bass[4] = {48, 45, 41, 43};
  // One row per bar and one MIDI note per beat; 0 is a rest.
  const int melody[8][4] = {{76, 74, 72, 74}, {76, 76, 76, 0}, {72, 74, 76, 79}, {74, 0, 71, 0},
                            {76, 74, 72, 74}, {76, 79, 76, 0}, {72, 76, 74, 72}, {71, 72, 0, 0}};
  for (int b = 0; b < 8; ++b) {
    const int* chord = chords[b % 4];
    for (int k = 0; k < 3; ++k) {
      double f = Note(chord[k]);
      tr.Add(b * bar, bar, 0.4, 0, 0.16,
             [f](double t) { return Sine(f, t) + 0.2 * Sine(f * 2, t); });
    }
    double fb = Note(bass[b % 4]);
    for (int q = 0; q < 2; ++q) {
      tr.Add(b * bar + q * 2 * beat, 2 * beat, 0.005, 0.35, 0.35,
             [fb](double t) { return Triangle(fb, t); });
    }
    for (int q = 0; q < 4; ++q) {
      if (melody[b][q] == 0) continue;
      // Notes ring half a beat into the next one. The two rests closing the last bar let its final
      // note end at 19.06 s, before the loop point.
      tr.Add(b * bar + q * beat, beat * 1.5, 0.004, 0.3, 0.28, Bell(Note(melody[b][q])));
    }
  }
  return tr.Finish(0.5);
}

struct Recipe {
  const char* name;
  SynthSound (*make)(int);
};

// The single list of recipes: a row added here is also picked up by SynthRecipeNames,
// SynthesizeRecipe and the check in Parse.
const Recipe kRecipes[] = {
    {"tune", Tune},     {"tap", Tap},         {"coins", Coins},     {"rise", Rise},
    {"whoosh", Whoosh}, {"bubbles", Bubbles}, {"shatter", Shatter}, {"thump", Thump},
};

}  // namespace

const std::vector<std::string>& SynthRecipeNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const auto& r : kRecipes) n.push_back(r.name);
    return n;
  }();
  return names;
}

SynthSound SynthesizeRecipe(const std::string& recipe, int frequency) {
  for (const auto& r : kRecipes) {
    if (recipe == r.name) return r.make(frequency);
  }
  return SynthSound{{}, frequency};
}

bool SoundRecipes::Parse(const std::string& jsonText, std::string* error) {
  byName_.clear();
  // With exceptions off, malformed text gives a discarded value, which fails the object test
  // below.
  nlohmann::json j = nlohmann::json::parse(jsonText, nullptr, false);
  if (!j.is_object()) {
    if (error) *error = "the sound table is not a JSON object";
    return false;
  }
  const std::vector<std::string>& known = SynthRecipeNames();
  for (auto& [name, recipe] : j.items()) {
    // Names starting with an underscore are skipped whatever their value, which leaves room for
    // notes in the table.
    if (!name.empty() && name[0] == '_') continue;
    // The type test must come first, because get<std::string>() throws on anything but a string.
    if (!recipe.is_string() ||
        std::find(known.begin(), known.end(), recipe.get<std::string>()) == known.end()) {
      if (error) *error = "sound \"" + name + "\": " + recipe.dump() + " is not a recipe";
      // One bad entry empties the table, so a failed parse never leaves part of it in use.
      byName_.clear();
      return false;
    }
    byName_[name] = recipe.get<std::string>();
  }
  return true;
}

SoundRecipes SoundRecipes::FromResources(const ResourceStore& resources) {
  SoundRecipes recipes;
  std::string error;
  std::optional<std::string> text = resources.ReadText(kTableKey, {".json"});
  if (!text)
    spdlog::warn("audio: no sound table {}.json; only sound files play", kTableKey);
  else if (!recipes.Parse(*text, &error))
    spdlog::error("audio: {}", error);
  return recipes;
}

std::string SoundRecipes::RecipeFor(const std::string& key) const {
  // Drops the six characters of "audio/", so "audio/click" and "click" find the same entry.
  std::string name = key.rfind("audio/", 0) == 0 ? key.substr(6) : key;
  auto it = byName_.find(name);
  return it == byName_.end() ? std::string() : it->second;
}

std::vector<std::string> SoundRecipes::Keys() const {
  std::vector<std::string> keys;
  for (auto& [name, recipe] : byName_) keys.push_back("audio/" + name);
  return keys;
}

SynthSound SoundRecipes::Synthesize(const std::string& key, int frequency) const {
  return SynthesizeRecipe(RecipeFor(key), frequency);
}
