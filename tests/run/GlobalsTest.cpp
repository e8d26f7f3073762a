/*
 * Checks the text forms of maps and arrays, in both directions. Flat maps are comma-separated keys
 * and values in turn; maps of arrays use a dash after the key and a semicolon between entries.
 * Enum keys are written by name. Reading a map drops what it cannot use and keeps the rest, while
 * the plain array converters give up the whole result on one bad element.
 */
#include "src/common/Globals.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

// The enumerator names are the very text written and read back, so renaming one breaks the
// expected strings below.
ENGINE_ENUM(Helm, int, normal, star, miami)
ENGINE_ENUM(Kind, int, Jack, Pia, Anna)

TEST(GlobalsTest, EnumBoolMapRoundTripsInInsertionOrder) {
  OrderedMap<Helm, bool> m;
  m[Helm::normal] = true;
  m[Helm::star] = false;
  std::string text = Globals::convertEnumBoolDictionaryToString(m);
  EXPECT_EQ(text, "normal,True,star,False");
  EXPECT_EQ(Globals::convertStringToEnumBoolDictionary<Helm>(text), m);
}

TEST(GlobalsTest, EnumIntArrayMapWritesDashAndSemicolonAndSkipsEmptyArrays) {
  OrderedMap<Kind, std::vector<int>> m;
  m[Kind::Jack] = {1, 3};
  m[Kind::Anna] = {};  // would otherwise make the whole save fail
  m[Kind::Pia] = {2};
  EXPECT_EQ(Globals::convertEnumIntArrayDictionaryToString(m), "Jack-1,3;Pia-2");
}

TEST(GlobalsTest, ReadingIsTolerantInTheFixedWays) {
  engine::LogCapture log;
  struct Case {
    const char* text;
    std::vector<std::pair<Helm, bool>> want;
  } boolCases[] = {
      {"normal,True,bogus,False,star", {{Helm::normal, true}}},  // unknown name, odd last item
      {"Normal,True", {}},                                       // names are exact in case
      {"normal,TRUE,star,no", {{Helm::normal, true}}},        // bools any case; bad value skipped
      {"normal,True,normal,False", {{Helm::normal, false}}},  // a later pair overwrites
      {"", {}},
  };
  for (const auto& c : boolCases) {
    OrderedMap<Helm, bool> want;
    for (auto& [k, v] : c.want) want[k] = v;
    EXPECT_EQ(Globals::convertStringToEnumBoolDictionary<Helm>(c.text), want) << c.text;
  }
  // A bad number inside an array becomes 0 and keeps its place. The empty entry, the one with a
  // second dash and the unknown name are dropped, which leaves Jack and Anna.
  auto arrays =
      Globals::convertStringToEnumIntArrayDictionary<Kind>("Jack-1,x,3;;Pia--2;Bob-1;Anna-4");
  ASSERT_EQ(arrays.Size(), 2u);
  EXPECT_EQ(*arrays.Find(Kind::Jack), (std::vector<int>{1, 0, 3}));
  EXPECT_EQ(*arrays.Find(Kind::Anna), std::vector<int>{4});
  EXPECT_TRUE(Globals::convertStringToEnumIntArrayDictionary<Kind>("").Empty());

  // Here a bad number drops its pair and logs one error, so star is missing.
  auto ints = Globals::convertStringToEnumIntDictionary<Helm>("normal,5,star,x,miami,7");
  EXPECT_EQ(ints.Size(), 2u);
  EXPECT_EQ(log.Count("Source string could not parse int"), 1);
  EXPECT_TRUE(Globals::convertStringToStringIntDictionary("a,1,b,x").Contains("a"));
  EXPECT_FALSE(Globals::convertStringToStringIntDictionary("a,1,b,x").Contains("b"));
  EXPECT_EQ(log.Errors(), 1) << "the text-to-int map skips silently";
}

TEST(GlobalsTest, ArraysFailWholeOnOneBadElement) {
  EXPECT_EQ(Globals::convertAllStringToInt({"1", " -2 ", "+3"}), (std::vector<int>{1, -2, 3}));
  EXPECT_FALSE(Globals::convertAllStringToInt({"1", "x"}).has_value());
  // One more than the largest int: overflow counts as a bad element.
  EXPECT_FALSE(Globals::convertAllStringToInt({"2147483648"}).has_value());
  EXPECT_EQ(Globals::convertAllStringToBool({"True", "false"}), (std::vector<bool>{true, false}));
  EXPECT_FALSE(Globals::convertAllStringToBool({"True", "1"}).has_value());
  EXPECT_EQ(Globals::convertAllBoolToString({true, false}),
            (std::vector<std::string>{"True", "False"}));
}

TEST(GlobalsTest, TextMapsKeepEveryPair) {
  OrderedMap<std::string, std::string> m;
  // Inserted before "a", so the expected text shows insertion order, not sorted order.
  m["k"] = "v";
  m["a"] = "b";
  EXPECT_EQ(Globals::convertStringStringDictionaryToString(m), "k,v,a,b");
  // A repeated key keeps its last value.
  EXPECT_EQ(Globals::convertStringToStringStringDictionary("k,v,a,b,k,w").GetOr("k", ""), "w");
  EXPECT_EQ(Globals::convertStringStringDictionaryToString({}), "");
}

}  // namespace
