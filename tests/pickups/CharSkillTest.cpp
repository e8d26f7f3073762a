// Character skills: the two tables and the values asked for by skill kind.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "src/profile/CharSkillConfig.h"
#include "tests/profile/ProfileFixture.h"

namespace {

using namespace profile_test;
using C = Characters::CharacterType;
using S = CharSkillType;

using Json = nlohmann::ordered_json;

// One skill record as the lists hold it: its JSON text.
std::string Skill(const char* kind, int lock, int value) {
  // Braced pairs that each start with a string become a JSON object, not an array, so
  // Skill("guard", 1, 4) yields {"curCharskillType":"guard","locklevel":1,"value":4}.
  return Json{{"curCharskillType", kind}, {"locklevel", lock}, {"value", value}}.dump();
}

// {"<character>": "[\"{...}\", ...]"}: each list is a JSON text of record texts.
std::string Lists(const std::vector<std::pair<const char*, std::vector<std::string>>>& lists) {
  // Starting from an explicit object makes an empty argument dump as "{}" instead of "null". The
  // ordered type keeps the characters in the order given, which the test of the unknown character
  // relies on: sorted keys would put "bob" before "slick".
  Json doc = Json::object();
  for (const auto& [character, skills] : lists) {
    Json list = Json::array();
    // The record goes in as a string value, so dumping the list escapes its quotes; the list's own
    // text is then escaped once more inside the document.
    for (const auto& skill : skills) list.push_back(skill);
    doc[character] = list.dump();
  }
  return doc.dump();
}

class CharSkillTest : public ProfileFixture {};

TEST_F(CharSkillTest, ASkillCountsFromItsLockLevel) {
  ASSERT_TRUE(CharSkillConfig::ReadCharacterText(
      Lists({{"slick", {Skill("lucky", 10, 15), Skill("lucky", 1, 99), Skill("guard", 1, 4)}}}),
      "test"));
  PlayerInfo& p = Profile();
  // At level 9 the second lucky entry (lock 1, value 99) is already open, yet the answer is 0: the
  // lookup settles on the first entry of the kind and does not fall through to a later one.
  p.amountOfLevel(9);
  EXPECT_EQ(CharSkillConfig::GetSkillBuff(C::slick, S::lucky), 0) << "locked below level 10";
  // No character is passed or chosen here, so the 4 from slick's list needs the fixture's profile
  // to start as slick.
  EXPECT_EQ(CharSkillConfig::GetExtraPickup(S::guard), 4);
  p.amountOfLevel(10);
  EXPECT_EQ(CharSkillConfig::GetSkillBuff(C::slick, S::lucky), 15)
      << "the first entry of a kind counts";
  EXPECT_EQ(CharSkillConfig::GetSkillBuff(C::slick, S::frantic), 0) << "a skill it lacks";
  EXPECT_EQ(CharSkillConfig::GetSkillBuff(C::spike, S::lucky), 0) << "a character without a list";
}

TEST_F(CharSkillTest, TheCurrentCharactersNamedSkills) {
  ASSERT_TRUE(CharSkillConfig::ReadCharacterText(
      Lists({{"spike",
              {Skill("super_shield", 1, 2), Skill("super_print", 1, 1), Skill("free_savene", 1, 3),
               Skill("multiple", 1, 4)}}}),
      "test"));
  PlayerInfo& p = Profile();
  p.currentCharacter(C::spike);
  EXPECT_EQ(CharSkillConfig::GetSupreShield(), 2);
  EXPECT_EQ(CharSkillConfig::GetSupreSprint(), 1);
  EXPECT_EQ(CharSkillConfig::GetFreeRevive(), 3);
  EXPECT_EQ(CharSkillConfig::GetScoreMultiplier(), 4);
  // The same getter now gives 0 because slick has no list in this table: the values follow the
  // profile's current character at the time of the call.
  p.currentCharacter(C::slick);
  EXPECT_EQ(CharSkillConfig::GetFreeRevive(), 0);
}

TEST_F(CharSkillTest, TheCharacterListsStopAtAnUnknownCharacter) {
  EXPECT_FALSE(CharSkillConfig::ReadCharacterText(
      Lists({{"slick", {Skill("guard", 1, 4)}}, {"bob", {}}, {"spike", {Skill("guard", 1, 5)}}}),
      "test"));
  EXPECT_TRUE(CharSkillConfig::GetCharSkillInfosByChar(C::slick)) << "read before the error";
  EXPECT_FALSE(CharSkillConfig::GetCharSkillInfosByChar(C::spike));
  // A list text that can't be read still succeeds and leaves an empty list, which differs from the
  // absent list checked for spike above.
  ASSERT_TRUE(CharSkillConfig::ReadCharacterText(R"({"frank": "not a list"})", "test"));
  ASSERT_TRUE(CharSkillConfig::GetCharSkillInfosByChar(C::frank));
  EXPECT_TRUE(CharSkillConfig::GetCharSkillInfosByChar(C::frank)->empty());
  EXPECT_FALSE(CharSkillConfig::ReadCharacterText("[]", "test"));
}

TEST_F(CharSkillTest, SkillTextsAreKeyedByKind) {
  const char* text =
      R"({"lucky": "{\"skillname\":\"PASSIVE_LUCKY\",\"curCharskillType\":\"lucky\"}"})";
  ASSERT_TRUE(CharSkillConfig::ReadSkillText(text, "test"));
  ASSERT_NE(CharSkillConfig::GetCharSkillInfo(S::lucky), nullptr);
  EXPECT_EQ(CharSkillConfig::GetCharSkillInfo(S::lucky)->skillname, "PASSIVE_LUCKY");
  EXPECT_EQ(CharSkillConfig::GetCharSkillInfo(S::guard), nullptr);
  // Three refusals: a key that is no skill kind, a known kind whose record is empty, and a table
  // with no entries.
  EXPECT_FALSE(CharSkillConfig::ReadSkillText(R"({"luck": "{\"value\":1}"})", "test"));
  EXPECT_FALSE(CharSkillConfig::ReadSkillText(R"({"lucky": "{}"})", "test")) << "no record";
  EXPECT_FALSE(CharSkillConfig::ReadSkillText("{}", "test"));
  EXPECT_EQ(CharSkillInfo::Parse(""), std::nullopt);
}

TEST_F(CharSkillTest, WithoutTablesNoCharacterHasSkills) {
  EXPECT_EQ(CharSkillConfig::GetExtraPickup(S::coin_bonus), 0);
  EXPECT_EQ(Profile().GetCharskillAddConfig(true), 0);
}

}  // namespace
