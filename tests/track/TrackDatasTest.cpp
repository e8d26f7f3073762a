// The piece type table: its loader's rules for good and bad text, and the record's own text.

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "src/track/TrackDatas.h"
#include "tests/support/WorldFixture.h"

using T = TrackPieceType;

namespace {

// Feeds small JSON texts to the static loader in TrackDatas and reads the outcome back through
// pieceDefinesMap() and FindDefineByType(). The outer text is an object of type names, and each
// value is itself a JSON text in quotes, which Row() builds. The table is shared static state:
// each load replaces it, so the first test needs to start without one. The last two tests go the
// other way, from records to text and from the table to a file and back.
class TrackDatasTest : public testing_support::WorldFixture {};

// Only quotes are escaped, so the definition must hold no backslashes or control characters.
// Row("Chest", R"({"pieceType":15})") gives "Chest": "{\"pieceType\":15}".
std::string Row(const char* name, const char* json) {
  std::string quoted;
  for (const char* c = json; *c; ++c) {
    if (*c == '"') quoted += '\\';
    quoted += *c;
  }
  return std::string("\"") + name + "\": \"" + quoted + "\"";
}

TEST_F(TrackDatasTest, AskedBeforeLoadingIsAnError) {
  EXPECT_EQ(TrackDatas::FindDefineByType(T::ZStaight), nullptr);
  EXPECT_TRUE(log->Contains("before it was loaded"));
  EXPECT_EQ(TrackDatas::pieceDefinesMap(), nullptr);
}

// What is kept are the rows that stood before the bad member in the same text, not the table of an
// earlier load. In the last case ZSlope stays, Nope stops the loader and ZStaight is not reached:
// one row, although the case before had left ZStaight in the table.
TEST_F(TrackDatasTest, BadTextsFailAndKeepWhatCameBefore) {
  const std::string good = Row("ZStaight", R"({"pieceType":0,"isNormal":true})");
  struct Case {
    const char* what;
    std::optional<std::string> text;
    bool ok;
    size_t rows;
  } cases[] = {
      {"missing", std::nullopt, false, 0},
      {"empty", std::string(), false, 0},
      {"not JSON", std::string("{"), false, 0},
      {"not an object", std::string("[1, 2]"), false, 0},
      {"no members", std::string("{}"), false, 0},
      {"good", "{" + good + "}", true, 1},
      {"a name in another letter case", "{" + good + ", " + Row("zturnleft", "{}") + "}", false, 1},
      {"not a type name", "{" + good + ", " + Row("ZMaxx", "{}") + "}", false, 1},
      {"not a text", "{" + good + R"(, "ZSlope": {"pieceType": 7}})", false, 1},
      {"named twice", "{" + good + ", " + good + "}", false, 1},
      {"a malformed definition", "{" + good + ", " + Row("ZSlope", R"({"probability":"x"})") + "}",
       false, 1},
      {"a value out of its enumeration",
       "{" + good + ", " + Row("ZSlope", R"({"TrackCategory":42})") + "}", false, 1},
      {"a failing member hides later ones",
       "{" + Row("ZSlope", R"({"pieceType":7})") + ", " + Row("Nope", "{}") + ", " + good + "}",
       false, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TrackDatas::LoadTrackPieceTypeDataText(c.text), c.ok) << c.what;
    // Even a missing text leaves an empty table rather than none, so a failed load can be told
    // from no load at all.
    ASSERT_TRUE(TrackDatas::pieceDefinesMap()) << c.what;
    EXPECT_EQ(TrackDatas::pieceDefinesMap()->size(), c.rows) << c.what;
  }
}

TEST_F(TrackDatasTest, AbsentFieldsKeepTheirDefaults) {
  ASSERT_TRUE(TrackDatas::LoadTrackPieceTypeDataText(
      "{" +
      Row("ZJunction",
          R"({"pieceType":3,"isNormal":true,"IsJunction":true,"TrackCategory":0,"AfterJunctionPiece":0})") +
      ", " + Row("Chest", R"({"pieceType":15,"PostPieces":[0,7],"PrePieces":[]})") + "}"));
  const PieceTypeDefine* j = TrackDatas::FindDefineByType(T::ZJunction);
  ASSERT_TRUE(j);
  EXPECT_TRUE(j->IsJunction);
  EXPECT_EQ(j->probability, 1);
  // An absent list stays unset, while the Chest row's [] below gives a list that is set but empty;
  // callers can tell the two apart.
  EXPECT_FALSE(j->PrePieces);
  EXPECT_FALSE(j->PostPieces);
  const PieceTypeDefine* c = TrackDatas::FindDefineByType(T::Chest);
  ASSERT_TRUE(c && c->PostPieces && c->PrePieces);
  EXPECT_EQ(*c->PostPieces, (std::vector<T>{T::ZStaight, T::ZSlope}));
  EXPECT_TRUE(c->PrePieces->empty());
  EXPECT_EQ(TrackDatas::FindDefineByType(T::Tutorial), nullptr);
  // Loading twice: one entry per type.
  TrackDatas::SetDefaultTrackPieceTypeData();
  std::string text = TrackDatas::TrackPieceTypeDataText();
  ASSERT_TRUE(TrackDatas::LoadTrackPieceTypeDataText(text));
  ASSERT_TRUE(TrackDatas::LoadTrackPieceTypeDataText(text));
  EXPECT_EQ(TrackDatas::pieceDefinesMap()->size(), 15u);  // the authoring rows lack Tutorial
}

TEST_F(TrackDatasTest, RecordTextRoundTripsAndSavesTheDataFile) {
  PieceTypeDefine d;
  d.pieceType = T::ZSquareJunction;
  d.IsSquare = d.IsJunction = d.isNormal = true;
  d.AfterJunctionPiece = T::ZSlope;
  d.CompoundPieceMaxMiddleCount = 3;
  d.PostPieces = std::vector<T>{T::Chest};
  d.probability = 7;
  PieceTypeDefine back;
  ASSERT_TRUE(back.Load(d.ToJson()));
  // Comparing the texts covers every field that ToJson() writes; the check on AfterJunctionPiece
  // shows that a value really came through Load().
  EXPECT_EQ(back.ToJson(), d.ToJson());
  EXPECT_EQ(back.AfterJunctionPiece, T::ZSlope);
  // Enumerations are written as numbers.
  EXPECT_NE(d.ToJson().find("\"pieceType\":6"), std::string::npos);

  EXPECT_FALSE(TrackDatas::SaveTrackPieceTypeData());  // no table yet
  std::string saved = engine::Application::DataPath();
  // The data path is global, so it points at the fixture's directory while the test writes, and is
  // put back at the end for whoever reads data next.
  engine::Application::SetDataPath(dataDir->Path());
  TrackDatas::SetDefaultTrackPieceTypeData();
  ASSERT_TRUE(TrackDatas::SaveTrackPieceTypeData());
  ASSERT_TRUE(TrackDatas::LoadTrackPieceTypeData());
  EXPECT_EQ(TrackDatas::pieceDefinesMap()->size(), 15u);
  engine::Application::SetDataPath(saved);
}

}  // namespace
