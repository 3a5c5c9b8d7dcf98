// Every species of the pet table has its own picture entry in the pet atlas, so a species
// added to the table without art cannot silently borrow another one's picture.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace {

nlohmann::json Load(const std::string& file) {
  std::ifstream in(std::string(PETNEST_ASSETS_DIR) + "/" + file);
  return nlohmann::json::parse(in);
}

TEST(ShippedArtTest, PetPicturesFollowThePetTableOneEntryPerSpecies) {
  const auto pets = Load("config/pet.json");
  const auto atlas = Load("atlas/pet.json");
  for (const auto& pattern : atlas["patterns"]) {
    for (const char* key : {"emoji", "disc", "rim"}) {
      const auto& pick = pattern[key];
      ASSERT_TRUE(pick.is_object()) << pattern["match"] << " " << key;
      const int base = pick["base"];
      ASSERT_EQ(pick["from"].size(), pets.size()) << pattern["match"] << " " << key;
      for (const auto& pet : pets) {
        const std::string img = pet["img"];
        const int number = std::stoi(img.substr(img.find('_') + 1));
        EXPECT_GE(number - base, 0) << img;
        EXPECT_LT(number - base, static_cast<int>(pets.size())) << img;
      }
    }
  }
}

}  // namespace
