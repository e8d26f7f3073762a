/*
 * Checks that structs with a templated Fields function go to JSON and back, and that enumerations
 * travel by name. ToJson and FromJsonOverwrite use the same Fields, nested structs included, so
 * one list of keys serves both directions. A field of the wrong kind makes the read return false
 * and is named in the log.
 */
#include <gtest/gtest.h>

#include "engine/core/Archive.h"
#include "engine/core/Enum.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// Rock = 5 leaves a gap, so Snow is 6 and a value such as 3 has no name.
ENGINE_ENUM(Kind, int, Mine, Forest, Rock = 5, Snow)

struct Inner {
  int a = 0;
  std::vector<std::string> tags;
  template <class A>
  void Fields(A& ar) {
    ar("a", a);
    ar("tags", tags);
  }
};

struct Record {
  int i = 1;
  long long big = 0;
  float f = 0;
  double d = 0;
  bool b = false;
  std::string s;
  Kind kind = Kind::Mine;
  Vector3 v;
  Color c;
  // A vector of bool hands out proxies, not bool references, so its elements cannot be read in
  // place like those of other lists.
  std::vector<bool> flags;
  std::vector<Inner> inners;
  // A key is the stored name: a member left out here is not saved, and one whose key is renamed
  // keeps its current value when earlier data is read.
  template <class A>
  void Fields(A& ar) {
    ar("i", i);
    ar("big", big);
    ar("f", f);
    ar("d", d);
    ar("b", b);
    ar("s", s);
    ar("kind", kind);
    ar("v", v);
    ar("c", c);
    ar("flags", flags);
    ar("inners", inners);
  }
};

TEST(EnumTest, NamesAndValuesFollowTheDeclaration) {
  EXPECT_EQ(EnumName(Kind::Forest), "Forest");
  EXPECT_EQ(EnumName(Kind::Snow), "Snow");
  EXPECT_EQ(static_cast<int>(Kind::Snow), 6);
  EXPECT_EQ(ParseEnum<Kind>("Rock"), Kind::Rock);
  EXPECT_FALSE(ParseEnum<Kind>("rock").has_value());
  EXPECT_EQ(ParseEnum<Kind>("rock", true), Kind::Rock);
  EXPECT_EQ(EnumName(static_cast<Kind>(3)), "");
}

TEST(ArchiveTest, RecordsRoundTripByFieldName) {
  Record r;
  r.i = -7;
  // This is 2^53 + 1, which a double cannot hold; passing through one would lose the last digit.
  r.big = 9007199254740993LL;
  r.f = 0.1f;
  r.d = 1.0 / 3.0;
  r.b = true;
  r.s = "a \"quoted\" text";
  r.kind = Kind::Rock;
  r.v = {1, 2, 3};
  r.c = {0.5f, 0.25f, 1, 1};
  r.flags = {true, false, true};
  r.inners = {{1, {"x"}}, {2, {}}};
  std::string text = ToJson(r);
  Record back;
  ASSERT_TRUE(FromJsonOverwrite(text, back));
  EXPECT_EQ(back.i, r.i);
  EXPECT_EQ(back.big, r.big);
  EXPECT_EQ(back.f, r.f);
  EXPECT_EQ(back.d, r.d);
  EXPECT_TRUE(back.b);
  EXPECT_EQ(back.s, r.s);
  EXPECT_EQ(back.kind, Kind::Rock);
  EXPECT_EQ(back.v, r.v);
  EXPECT_EQ(back.c, r.c);
  EXPECT_EQ(back.flags, r.flags);
  ASSERT_EQ(back.inners.size(), 2u);
  EXPECT_EQ(back.inners[0].tags, std::vector<std::string>{"x"});
  EXPECT_NE(text.find("\"Rock\""), std::string::npos) << "enumerations are stored by name";
}

TEST(ArchiveTest, MissingFieldsKeepValuesAndWrongKindsAreErrors) {
  LogCapture log;
  Record r;
  r.i = 42;
  EXPECT_TRUE(FromJsonOverwrite(R"({"s": "only"})", r));
  EXPECT_EQ(r.i, 42);
  EXPECT_EQ(r.s, "only");
  // 3000000000 is above the int maximum of 2147483647, and 1.5 is refused rather than cut to 1.
  struct Case {
    const char* json;
    const char* field;
  } cases[] = {{R"({"i": "7"})", "i"},          {R"({"i": 3000000000})", "i"},
               {R"({"kind": "Lava"})", "kind"}, {R"({"inners": {"a": 1}})", "inners"},
               {R"({"v": [1, 2]})", "v"},       {R"({"i": 1.5})", "i"}};
  for (const auto& c : cases) {
    log.Clear();
    Record x;
    EXPECT_FALSE(FromJsonOverwrite(c.json, x)) << c.json;
    EXPECT_TRUE(log.Contains(std::string("'") + c.field)) << c.json;
  }
  EXPECT_FALSE(FromJsonOverwrite("not json", r));
}

}  // namespace
