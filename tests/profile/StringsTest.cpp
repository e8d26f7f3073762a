/*
 * Checks how language texts are loaded, looked up and coloured. Texts reach one shared table
 * through a bracketed format or a CSV format, which differ in strictness: the bracketed one
 * demands a full set of keys, while the CSV one accepts a few rows. Lookups go by key or by name,
 * and the first lookup loads English if nothing was loaded before. Because the table is shared,
 * the fixture's set-up and tear-down bring it back to the unloaded state between tests.
 */
#include "src/profile/Strings.h"

#include <gtest/gtest.h>

#include "src/profile/TextColor.h"
#include "tests/support/WorldFixture.h"

namespace {

class StringsTest : public testing_support::WorldFixture {
 protected:
  // A complete bracketed table: every key but NULL with "text <index>", with overrides.
  static std::string FullTxt(const std::string& extra = "", int skip = -1) {
    // Index 0 is the NULL key, which the loader refuses, so the loop starts at 1. The default skip
    // of -1 matches no index and leaves no key out. extra goes last because a later entry replaces
    // an earlier one.
    std::string t;
    for (int i = 1; i < kLanguageKeyCount; ++i)
      if (i != skip)
        t += "[" + std::string(kLanguageKeyNames[i]) + "] text " + std::to_string(i) + "\n";
    return t + extra;
  }
  // Returns the text of the exception that f throws, or an empty text if it throws none, so
  // comparing with "" means the load succeeded.
  static std::string Message(const std::function<void()>& f) {
    try {
      f();
    } catch (const std::exception& e) {
      return e.what();
    }
    return "";
  }
};

TEST_F(StringsTest, TheBracketedFormatMatchesKeysIgnoringCaseAndTrimsTexts) {
  Strings::LoadFromText(
      FullTxt("[MAP_SELETED] Choose\n\n[ map_go ]Go\n[UI_POPUP_RATE_TITLE]  two\n  lines \n"));
  EXPECT_EQ(Strings::Get(LanguageKey::MAP_SELETED), "Choose");
  EXPECT_EQ(Strings::Get(LanguageKey::Map_go), "Go");
  // Trimming touches just the two ends of a text: the line break and the indent inside it are
  // kept.
  EXPECT_EQ(Strings::Get(LanguageKey::UI_POPUP_RATE_TITLE), "two\n  lines");
  EXPECT_EQ(Strings::Get(LanguageKey::UPGRADE_SCREEN_SINGLE_USE), "text 1");
}

TEST_F(StringsTest, TheBracketedFormatRefusesIncompleteOrWrongTables) {
  EXPECT_EQ(Message([] { Strings::LoadFromText(FullTxt("[NULL] nothing")); }),
            "Strings.Load: String set for NULL");
  // Leaves out one key in the middle, and the error must name exactly that one.
  EXPECT_EQ(Message([] { Strings::LoadFromText(FullTxt("", 7)); }),
            "Strings.Load: String not set for " + std::string(kLanguageKeyNames[7]));
  // The cut drops many keys besides the first, yet the message names key 1: the check goes in key
  // order and stops at the first gap.
  EXPECT_EQ(Message([] { Strings::LoadFromText(FullTxt("", 1).substr(0, 200)); }),
            "Strings.Load: String not set for UPGRADE_SCREEN_SINGLE_USE");
  EXPECT_NE(Message([] { Strings::LoadFromText("[NO_SUCH_KEY] x"); }).find("NO_SUCH_KEY"),
            std::string::npos);
  // An escaped bracket ends the search: here the value runs to the end of the text.
  EXPECT_EQ(Message([] { Strings::LoadFromText(FullTxt("[MAP_SELETED] a \\[b] c [Map_go] d")); }),
            "");
  // The backslash stays in the stored text, and the [Map_go] after it is plain text, not a new
  // key.
  EXPECT_EQ(Strings::Get(LanguageKey::MAP_SELETED), "a \\[b] c [Map_go] d");
  // ... and for a key the scan stops, so what follows is never read.
  Strings::LoadFromText(FullTxt("[Map_go\\] x [MAP_SELETED] y"));
  // The override was never reached, so the key still has its numbered text from the full table.
  EXPECT_EQ(Strings::Get(LanguageKey::MAP_SELETED),
            "text " + std::to_string(static_cast<int>(LanguageKey::MAP_SELETED)));
}

TEST_F(StringsTest, TheCsvFormatReadsQuotesBreaksAndContinuedRows) {
  // Covers blank lines at the start, doubled quotes, a written-out \n that becomes a line break, a
  // text continued on the next row, a row with an empty key, a quoted line break, a key without a
  // comma, and a last row without a line end.
  Strings::LoadFromCSV(
      "\r\n\r\nMAP_SELETED,\"Pick, then \"\"go\"\"\"\n"
      "Map_go,one\\ntwo\n"
      "UI_POPUP_RATE_TITLE,\n"
      "   continued here\r\n"
      ",ignored row\n"
      "UI_POPUP_RATE_CONTENT,\"first\nsecond\"\n"
      "UI_POPUP_RATE_BUTTON_GOOD\n"
      "UI_POPUP_RATE_SEND,");
  EXPECT_EQ(Strings::Get(LanguageKey::MAP_SELETED), "Pick, then \"go\"");
  EXPECT_EQ(Strings::Get(LanguageKey::Map_go), "one\ntwo");
  // The row of the key was empty, so the text comes from the row below. Its leading blanks are
  // kept, unlike in the bracketed format.
  EXPECT_EQ(Strings::Get(LanguageKey::UI_POPUP_RATE_TITLE), "   continued here");
  EXPECT_EQ(Strings::Get(LanguageKey::UI_POPUP_RATE_CONTENT), "first\nsecond");
  EXPECT_EQ(Strings::Get(LanguageKey::UI_POPUP_RATE_BUTTON_GOOD), "")
      << "a key without a text stores the empty text";
  EXPECT_EQ(Strings::Get(LanguageKey::UI_POPUP_RATE_SEND), "")
      << "an unfinished last record is dropped";
  // CSV keys must match in case, whereas the bracketed format accepts map_go.
  EXPECT_NE(
      Message([] { Strings::LoadFromCSV("map_go,lower case is not a key\n"); }).find("map_go"),
      std::string::npos);
}

TEST_F(StringsTest, TheCommittedEnglishTableHoldsEveryKey) {
  Strings::documentFormat(Strings::DocumentFormat::CSV);
  EXPECT_EQ(Strings::LOCALE_FILES_FOLDER(), "CSV");
  ASSERT_TRUE(Strings::LoadCSV("english"));
  EXPECT_EQ(Strings::Language(), "english");
  for (int i = 1; i < kLanguageKeyCount; ++i)
    EXPECT_FALSE(Strings::Get(static_cast<LanguageKey>(i)).empty()) << kLanguageKeyNames[i];
  EXPECT_EQ(Strings::Get("HITS_LAB "), "hit_EN") << "looked up with its trailing blank";
  EXPECT_EQ(Strings::Get("ui_top_tip_no_ads"), Strings::Get(LanguageKey::UI_TOP_TIP_NO_ADS));
  EXPECT_EQ(Strings::Get(""), "");
  EXPECT_THROW(Strings::Get("NOT_A_KEY"), std::invalid_argument);
  EXPECT_TRUE(Strings::Exists("map_go"));
  EXPECT_FALSE(Strings::Exists("NOT_A_KEY"));
  // Runs after the failed lookups on purpose: an unknown name throws or returns false but writes
  // nothing to the log.
  EXPECT_EQ(log->Errors() + log->Warnings(), 0);
  // The same language again reads nothing.
  Strings::LoadFromCSV("Map_go,changed\n");
  // The row loaded above replaced one text. If this call read the file again, that change would be
  // lost.
  Strings::Language("english");
  EXPECT_EQ(Strings::Get(LanguageKey::Map_go), "changed");
  // An unknown language is reported by the return value, not by an exception.
  EXPECT_FALSE(Strings::LoadCSV("klingon"));
}

TEST_F(StringsTest, AGetBeforeAnyLoadLoadsEnglishFirst) {
  Strings::documentFormat(Strings::DocumentFormat::CSV);
  EXPECT_FALSE(Strings::Get(LanguageKey::MAP_SELETED).empty());
  EXPECT_TRUE(log->Contains(
      "Strings not loaded. Loading default language. Tried to get string: MAP_SELETED"));
  EXPECT_EQ(Strings::Language(), "english");
  // The bracketed format looks in "Text"; without that resource the load fails and says so.
  testing_support::WorldFixture::TearDown();
  // Tear-down and set-up are run by hand to get an unloaded table and the default format again.
  // The framework's own tear-down later pairs with this second set-up.
  testing_support::WorldFixture::SetUp();
  EXPECT_EQ(Strings::LOCALE_FILES_FOLDER(), "Text");
  EXPECT_EQ(Strings::Get(LanguageKey::MAP_SELETED), "");
  // The new set-up also starts the log afresh, so the one error belongs to the failed load.
  EXPECT_EQ(log->Errors(), 1);
}

TEST_F(StringsTest, ColouredTextsWrapNumbersAndWords) {
  Strings::LoadFromCSV("MAP_SELETED,Need {0} more\nMap_go,keys\nUI_POPUP_RATE_TITLE,Buy {0}\n");
  // The last argument of the calls picks the markup: false gives [RRGGBB]...[-], true gives
  // <color=#RRGGBB>...</color>. The mixed form nests the number's colour inside the outer one,
  // while the unmixed form puts two coloured texts side by side with a blank between.
  struct Case {
    std::string got, want;
  } cases[] = {
      {TextColor::SetOneColorText(LanguageKey::MAP_SELETED, 5, "FF8000", false),
       "Need [FF8000]5[-] more"},
      {TextColor::SetOneColorText("{0}!", 7, "00FF00", true), "<color=#00FF00>7</color>!"},
      {TextColor::SetOneColorText(LanguageKey::UI_POPUP_RATE_TITLE, LanguageKey::Map_go, "FFFFFF",
                                  false),
       "Buy [FFFFFF]keys[-]"},
      {TextColor::SetTwoColorText_Mixed(LanguageKey::MAP_SELETED, 30, "3A2F0B", "FF8000", false),
       "[3A2F0B]Need [FF8000]30[-] more[-]"},
      {TextColor::SetTwoColorText_NoMixed("a {{b}}", "c", "111111", "222222", true),
       "<color=#111111>a {b}</color> <color=#222222>c</color>"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
  // Placeholders are filled by index, not by position, and {2} stays as written because only two
  // arguments are given.
  EXPECT_EQ(TextColor::Format("{1}-{0}-{2}", {"a", "b"}), "b-a-{2}");
}

}  // namespace
