// The checked operations that move pets and grant reward lists: each changes, records and
// announces, or refuses with its prompt and changes nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/config/PetVo.h"
#include "core/events/GameEvent.h"
#include "core/state/GameManager.h"
#include "support/CoreFixture.h"

namespace {

// PETNEST_SOURCE_DIR has to be a macro that expands to a string literal, because it is joined to
// the path beside it at compile time.
const std::string kFixtures = PETNEST_SOURCE_DIR "/tests/core/fixtures";

// Tests work on the shared GameManager through these helpers, arranging pets first, then calling
// Fresh, then doing the one operation they judge.
class PetAndRewardRulesTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    LoadFixtureTables(kFixtures);
    Nests(9);  // the tenth stays locked
  }
  // Unchecked access: the index has to lie within the list. Indexes 0 to 8 are open nests.
  GameWoVo& Nest(size_t i) { return *gm().gameWoVoAry[i]; }
  GameWoVo& LockedNest() { return *gm().gameWoVoAry.back(); }
  // Hands back the id rather than the record, so a test can still ask for the pet after it was let
  // go or merged away.
  int Pet(int kind) { return gm().CreateGamePetVo(kind, false)->id; }
  // Dereferences the lookup, so use it only for a pet that is still held. Where a pet may be gone,
  // call GetGamePetVoBy and test the result.
  GamePetVo& PetBy(int id) { return *gm().GetGamePetVoBy(id); }
  // Forgets the saves and prompts caused by the setup. Without it, the zero-save and exact-prompt
  // checks would also count what creating and placing the pets did. Event recorders are separate
  // and keep their counts.
  void Fresh() {
    store->Clear();
    prompts.texts.clear();
  }
};

// Where every pet is: its id and place, and the nest holding it.
std::string Placement(const GameManager& gm) {
  // A pet's place is recorded twice, in its own pos and in the nest that holds it. Writing both
  // into one string lets a single comparison catch a refused move that altered just one side. The
  // order of both lists counts too.
  std::string out;
  for (const auto& pet : gm.gamePetVoAry)
    out += std::to_string(pet->id) + ":" + std::to_string(pet->pos) + " ";
  for (const auto& wo : gm.gameWoVoAry)
    out += wo->gamePetVo ? std::to_string(wo->gamePetVo->id) + " " : "- ";
  return out;
}

TEST_F(PetAndRewardRulesTest, PlacingAndReleasingMovesThePetRecordsAndAnnounces) {
  const int cat = Pet(101);
  Fresh();
  // Created after the pet, so the counts start with the placement. It stays alive through the
  // release below, which is why the second count is 2 and not 1.
  EventRecorder events({GameEvent::update_petlan, GameEvent::update_secondgold});
  ASSERT_TRUE(gm().placePet(Nest(0), cat));
  EXPECT_EQ(PetBy(cat).pos, GamePetVo::kNest);
  EXPECT_EQ(Nest(0).gamePetVo->id, cat);
  // GetGamePetVoAry lists the pets in the pen, so it is empty once the only pet is nested.
  EXPECT_TRUE(gm().GetGamePetVoAry().empty());
  // A placement touches a nest and a pet, so both saved copies must be refreshed before the last
  // save. A save made ahead of the refresh would store the old place.
  EXPECT_TRUE(store->RefreshedBeforeLastSave("saveWoData"));
  EXPECT_TRUE(store->RefreshedBeforeLastSave("savePetData"));
  EXPECT_EQ(events.Count(GameEvent::update_secondgold), 1);
  EXPECT_GT(gm().getPetMinutesGold(false), 0);

  Fresh();
  ASSERT_TRUE(gm().releasePet(Nest(0)));
  EXPECT_EQ(PetBy(cat).pos, GamePetVo::kPen);
  EXPECT_FALSE(Nest(0).gamePetVo);
  EXPECT_TRUE(store->RefreshedBeforeLastSave("saveWoData"));
  EXPECT_TRUE(store->RefreshedBeforeLastSave("savePetData"));
  EXPECT_EQ(events.Count(GameEvent::update_secondgold), 2);
  // Income follows the nests: the only earning pet has left, so the rate falls back to zero.
  EXPECT_EQ(gm().getPetMinutesGold(false), 0);
  EXPECT_TRUE(prompts.texts.empty());
}

TEST_F(PetAndRewardRulesTest, RefusedMovesShowTheirPromptAndChangeNothing) {
  const int cat = Pet(101), twin = Pet(101), dog = Pet(103);
  ASSERT_TRUE(gm().placePet(Nest(0), cat));
  struct Case {
    const char* what;
    std::function<bool()> move;
    const char* prompt;  // none: refused silently
  };
  // The cases share one arrangement: cat in nest 0, nest 1 empty, twin and dog in the pen. That
  // holds only because each case is refused, so a case that succeeds would disturb those after it.
  const Case cases[] = {
      {"a kind already nested", [&] { return gm().placePet(Nest(1), twin); },
       "小窝中已经有相同宠物"},
      {"an occupied nest", [&] { return gm().placePet(Nest(0), dog); }, "没有空的窝"},
      {"a locked nest", [&] { return gm().placePet(LockedNest(), dog); }, "没有空的窝"},
      {"a pet already nested", [&] { return gm().placePet(Nest(1), cat); }, nullptr},
      {"no such pet", [&] { return gm().placePet(Nest(1), 99999); }, nullptr},
      {"an empty nest released", [&] { return gm().releasePet(Nest(1)); }, nullptr},
      {"swap from an empty nest", [&] { return gm().swapWoPets(Nest(1), Nest(0)); }, nullptr},
      {"swap into a locked nest", [&] { return gm().swapWoPets(Nest(0), LockedNest()); }, nullptr},
  };
  for (const Case& c : cases) {
    const std::string before = Placement(gm());
    Fresh();
    EXPECT_FALSE(c.move()) << c.what;
    EXPECT_EQ(Placement(gm()), before) << c.what;
    EXPECT_EQ(store->saveDataCalls, 0) << c.what;
    // A null prompt expects an empty list, so a silent refusal fails if it shows any text at all.
    EXPECT_EQ(prompts.texts,
              c.prompt ? std::vector<std::string>{c.prompt} : std::vector<std::string>{})
        << c.what;
  }
  // A full pen takes no nest pet back.
  for (int i = 0; static_cast<int>(gm().GetGamePetVoAry().size()) < 4; ++i) Pet(102);
  // Twin, dog and two pets of kind 102 now fill the four pen places while cat is nested, so
  // releasing cat would need a fifth.
  const std::string before = Placement(gm());
  Fresh();
  EXPECT_FALSE(gm().releasePet(Nest(0)));
  EXPECT_EQ(Placement(gm()), before);
  EXPECT_EQ(prompts.texts, std::vector<std::string>{"宠栏中没有空位"});
}

// The board asks before it invites a nest: the answer is placePet's, with no prompt.
TEST_F(PetAndRewardRulesTest, AskingWhetherAPlaceWouldBeTakenMatchesPlacingSilently) {
  const int cat = Pet(101), twin = Pet(101), dog = Pet(103);
  ASSERT_TRUE(gm().placePet(Nest(0), cat));
  Fresh();
  EXPECT_FALSE(gm().canPlacePet(Nest(1), twin)) << "a kind already nested";
  EXPECT_FALSE(gm().canPlacePet(Nest(0), dog)) << "an occupied nest";
  EXPECT_FALSE(gm().canPlacePet(LockedNest(), dog)) << "a locked nest";
  EXPECT_FALSE(gm().canPlacePet(Nest(1), cat)) << "a pet already nested";
  EXPECT_TRUE(gm().canPlacePet(Nest(1), dog));
  EXPECT_TRUE(prompts.texts.empty());
  // Nothing about twin changes here. Only cat leaves, which shows that the earlier refusal came
  // from the kind being nested and not from twin itself.
  ASSERT_TRUE(gm().releasePet(Nest(0)));
  EXPECT_TRUE(gm().canPlacePet(Nest(1), twin)) << "its twin left the nests";
}

// Letting a pen pet go pays its quality in diamonds once, through the reward rules.
TEST_F(PetAndRewardRulesTest, LettingAPenPetGoPaysItsQualityInDiamondsOnce) {
  // The expected payments are 1 for kind 101 and 2 for kind 201, so the diamonds go from 10 to 12
  // and, at the end, to 13.
  const int common = Pet(101), fine = Pet(201), nested = Pet(103);
  ASSERT_TRUE(gm().placePet(Nest(0), nested));
  gm().zuan = 10;
  Fresh();
  EventRecorder events({GameEvent::update_petlan, GameEvent::update_base});
  // The return value is the number of diamonds paid, and 0 means refused.
  EXPECT_EQ(gm().letGoPet(fine), 2);
  EXPECT_EQ(gm().zuan, 12);
  EXPECT_FALSE(gm().GetGamePetVoBy(fine));
  EXPECT_TRUE(gm().GetGamePetVoBy(common));
  EXPECT_EQ(prompts.texts, std::vector<std::string>{"获得钻石x2"});
  EXPECT_TRUE(store->RefreshedBeforeLastSave("savePetData"));
  EXPECT_TRUE(store->RefreshedBeforeLastSave("saveBaseData"));
  EXPECT_EQ(events.Count(GameEvent::update_petlan), 1);
  EXPECT_EQ(events.Count(GameEvent::update_base), 1);

  // Gone already, nested, or unknown: nothing paid, nothing changed.
  for (int id : {fine, nested, 99999}) {
    // Taken anew for each id. The balance must stay at 12 throughout, so a second payment for the
    // pet already gone would show at once.
    const std::string before = Placement(gm());
    Fresh();
    EXPECT_EQ(gm().letGoPet(id), 0) << id;
    EXPECT_EQ(Placement(gm()), before) << id;
    EXPECT_EQ(gm().zuan, 12) << id;
    EXPECT_EQ(store->saveDataCalls, 0) << id;
    EXPECT_TRUE(prompts.texts.empty()) << id;
  }
  EXPECT_EQ(gm().letGoPet(common), 1);
  EXPECT_EQ(gm().zuan, 13);
}

TEST_F(PetAndRewardRulesTest, SwappingTwoNestsExchangesTheirPets) {
  const int cat = Pet(101), dog = Pet(103);
  ASSERT_TRUE(gm().placePet(Nest(0), cat));
  ASSERT_TRUE(gm().placePet(Nest(1), dog));
  // Both nests are occupied here, so neither pet may be lost or held twice while they change over.
  ASSERT_TRUE(gm().swapWoPets(Nest(0), Nest(1)));
  EXPECT_EQ(Nest(0).gamePetVo->id, dog);
  EXPECT_EQ(Nest(1).gamePetVo->id, cat);
  // After the first swap nest 1 holds cat. The order of the arguments matters: the first nest must
  // hold a pet, while the second may be empty, in which case the swap is a plain move.
  ASSERT_TRUE(gm().swapWoPets(Nest(1), Nest(2)));  // into an empty nest
  EXPECT_FALSE(Nest(1).gamePetVo);
  EXPECT_EQ(Nest(2).gamePetVo->id, cat);
  EXPECT_EQ(PetBy(cat).pos, GamePetVo::kNest);
}

TEST_F(PetAndRewardRulesTest, MergingTakesThreePenPetsOfOneQualityIntoOneWithATrait) {
  // The first pet is of kind 102 while the second is of 101, so the kind expected below tells the
  // first choice apart from the lowest kind.
  const int a = Pet(102), b = Pet(101), c = Pet(103), rare = Pet(201);
  // petId is the id the next new pet receives. It is read before the merge, which uses it up.
  const int nextId = gm().petId;
  Fresh();
  EventRecorder events({GameEvent::update_petlan});
  auto merged = gm().mergePets({a, b, c});
  ASSERT_TRUE(merged);
  EXPECT_EQ(merged->id, nextId);
  EXPECT_EQ(merged->petVo->id, 102);  // the first one's kind
  EXPECT_TRUE(merged->GetSkill());
  EXPECT_FALSE(gm().GetGamePetVoBy(a) || gm().GetGamePetVoBy(b) || gm().GetGamePetVoBy(c));
  EXPECT_TRUE(gm().GetGamePetVoBy(rare));
  EXPECT_TRUE(store->RefreshedBeforeLastSave("savePetData"));
  EXPECT_EQ(events.Count(GameEvent::update_petlan), 1);

  // Refused: mixed quality, a pet twice, a nested pet, a missing pet. Nothing changes.
  const int d = Pet(101), e = Pet(103), nested = Pet(102);
  ASSERT_TRUE(gm().placePet(Nest(0), nested));
  struct Case {
    std::array<int, 3> ids;
    const char* prompt;
  };
  // Mixed quality has its own prompt, while a repeated, nested or missing pet shares the other. In
  // the first case all three pets are distinct and in the pen, so only quality can refuse it.
  const Case cases[] = {{{d, e, rare}, "请选择相同品质宠物"},
                        {{d, d, e}, "请选择宠物"},
                        {{d, e, nested}, "请选择宠物"},
                        {{d, e, 99999}, "请选择宠物"}};
  for (const Case& k : cases) {
    const std::string before = Placement(gm());
    Fresh();
    EXPECT_FALSE(gm().mergePets(k.ids)) << k.prompt;
    EXPECT_EQ(Placement(gm()), before);
    EXPECT_EQ(store->saveDataCalls, 0);
    EXPECT_EQ(prompts.texts, std::vector<std::string>{k.prompt});
  }
}

TEST_F(PetAndRewardRulesTest, ARewardListIsGrantedWholeTimesTheMultiplierWithoutZeroPrompts) {
  // Three foods at zero make index 1 valid and let the expected 6 be exact.
  gm().petFoodNumAry = {0, 0, 0};
  const std::vector<ChildParamVo> list = {
      ChildParamVo::Reward("gold", 0, 100),       ChildParamVo::Reward("zuan", 0, 5),
      ChildParamVo::Reward("travel", 0, 0),       ChildParamVo::Reward("tili", 0, 2),
      ChildParamVo::Reward("food", 1, 3),         ChildParamVo::Reward("petbox", 2, 1),
      ChildParamVo::Reward("buildskin", 1002, 10)};
  // Stamina may not start at zero, so the check below is on the gain: 2 times the multiplier 2
  // gives 4.
  const int tili = gm().tlNum;
  Fresh();
  EventRecorder events({GameEvent::update_base, GameEvent::gold_fly});
  // The multiplier applies to each amount: 100 gold becomes 200, and one box becomes two separate
  // gift entries. The travel entry of 0 is accepted without a prompt and does not make the list
  // fail.
  ASSERT_TRUE(gm().grantRewards(list, 2));
  EXPECT_EQ(gm().gold, 200);
  EXPECT_EQ(gm().zuan, 10);
  EXPECT_EQ(gm().travelNum, 0);
  EXPECT_EQ(gm().tlNum, tili + 4);
  EXPECT_EQ(gm().petFoodNumAry[1], 6);
  EXPECT_EQ(gm().gameGiftVoAry.size(), 2u);
  EXPECT_EQ(gm().getGameBuildSkinVoById(1002)->num, 20);
  EXPECT_EQ(prompts.texts,
            (std::vector<std::string>{"获得200金币", "获得钻石x10", "获得体力x4", "获得宠物粮食x6",
                                      "获得宠物盒子x2", "获得皮肤碎片x20"}));
  // The list spans wealth, stamina, skins and boxes, which are saved in different parts. A part
  // left unrefreshed would lose its reward on the next load.
  for (const char* mirror : {"saveBaseData", "saveTimeData", "saveSkinData", "saveGiftData"})
    EXPECT_TRUE(store->RefreshedBeforeLastSave(mirror)) << mirror;
  // Several entries change wealth, yet the update is announced once for the whole list and not
  // once per entry.
  EXPECT_EQ(events.Count(GameEvent::update_base), 1);
  EXPECT_EQ(events.Count(GameEvent::gold_fly), 1);
}

TEST_F(PetAndRewardRulesTest, AListWithAnUnknownOrNegativeRewardGrantsNothing) {
  // This valid entry stands first in each list. Granting entry by entry would leave 100 gold
  // behind before the bad one was met, so the whole list must be checked before anything is paid.
  const ChildParamVo gold = ChildParamVo::Reward("gold", 0, 100);
  struct Case {
    const char* what;
    ChildParamVo bad;
    int bs;
  };
  // The last case pairs two valid entries with a multiplier of -1, so the multiplier has to be
  // checked as well as the entries.
  const Case cases[] = {
      {"an unknown kind", ChildParamVo::Reward("gems", 0, 1), 1},
      {"a negative amount", ChildParamVo::Reward("zuan", 0, -5), 1},
      {"no such food", ChildParamVo::Reward("food", 7, 1), 1},
      {"no such box", ChildParamVo::Reward("petbox", 99, 1), 1},
      {"no such skin", ChildParamVo::Reward("buildskin", 4242, 1), 1},
      {"a negative multiplier", ChildParamVo::Reward("zuan", 0, 5), -1},
  };
  for (const Case& c : cases) {
    Fresh();
    EventRecorder events({GameEvent::update_base});
    EXPECT_FALSE(gm().grantRewards({gold, c.bad}, c.bs)) << c.what;
    EXPECT_EQ(gm().gold, 0) << c.what;
    EXPECT_EQ(gm().zuan, 0) << c.what;
    EXPECT_TRUE(gm().gameGiftVoAry.empty()) << c.what;
    EXPECT_TRUE(prompts.texts.empty()) << c.what;
    EXPECT_EQ(store->saveDataCalls, 0) << c.what;
    EXPECT_EQ(events.Count(GameEvent::update_base), 0) << c.what;
  }
}

}  // namespace
