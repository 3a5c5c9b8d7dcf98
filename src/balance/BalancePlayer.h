#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The game's economy played by the rules alone, with no window and no frames: a scripted
// player who comes back a few times a day, takes the offline earnings, signs in, claims
// online rewards and achievements, collects, buys the cheapest nest it may buy, buys and opens
// pet boxes, places the best pets and merges three pen pets of a quality into one.
// It plays on the process-wide GameManager (replaced for the run) with the real tables and
// the real rules; the same seed gives the same run.
namespace balance {

struct Options {
  int days = 30;
  uint64_t seed = 1;
  // When the player plays each day: start hour (local) and minutes.
  struct Session {
    double hour;
    double minutes;
  };
  std::vector<Session> sessions = {{8.0, 20.0}, {12.5, 10.0}, {20.0, 40.0}};
  double step = 10.0;  // seconds of game time between two looks while playing
  // Puzzle levels solved each session while levels are left (each pays 15 diamonds, skin
  // fragments and a pet box): the player's one source of diamonds besides the nests.
  int puzzlesPerSession = 1;
};

// When something first happened: game time since the first session began, and minutes
// actually played by then.
struct Moment {
  double day = 0;
  double playedMinutes = 0;
};

// One look at the economy.
struct Sample {
  double day = 0;  // game time since the first session began, in days
  int64_t gold = 0;
  int64_t goldPerMinute = 0;  // income of the nested pets
  int nests = 0;
  int pets = 0;
  int kinds = 0;  // pet kinds obtained
  int64_t zuan = 0;
  int topTier = 0;  // the highest tier among the open nests
  int nestedPets = 0;
  int nestedKinds = 0;  // different kinds among the nested pets
};

struct Result {
  std::vector<Sample> samples;  // at the end of each session and every hour while playing
  // Game time (days since the start) at which it happened; none when it never did.
  std::optional<Moment> firstPurchase;
  std::optional<Moment> nests13, nests25, nests35;
  std::optional<Moment> region2, region3;  // the region unlocks
  int boxesOpened = 0;
  int merges = 0;
  int released = 0;  // pen pets let go to make room for boxes
  double playedMinutes = 0;
  // The longest stretch of sessions in which nothing new was bought or opened.
  int longestDrySessions = 0;
};

// Plays `options.days` days with the tables under `assetsDir` ("config/..."). The player
// state, clock and random source of the process are replaced for the run and restored after
// it. Nullopt with the reason when the tables cannot be read.
std::optional<Result> Play(const Options& options, const std::string& assetsDir,
                           std::string* error);

// The samples as CSV: day,gold,gold_per_minute,nests,pets,kinds,zuan.
std::string Csv(const Result& result);
// A short text: time to the first purchase, to 13, 25 and 35 nests, the day each region opens.
std::string Summary(const Result& result, const Options& options);

}  // namespace balance
