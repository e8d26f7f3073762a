// Calendar arithmetic, the stored date forms, cool-downs and the week helpers.

#include <gtest/gtest.h>

#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "src/profile/DateManager.h"
#include "src/profile/DateTime.h"
#include "src/profile/Strings.h"
#include "src/profile/TimeCoolDown.h"
#include "src/profile/Utility.h"
#include "src/profile/Utils.h"
#include "tests/profile/ProfileFixture.h"

namespace {

using profile_test::At;

class DatesTest : public testing_support::WorldFixture {};

TEST_F(DatesTest, CivilFieldsRoundTripAcrossLeapYearsAndTheEpoch) {
  // The years 2000 and 2100 test the century rule. 1 March is day 31 + 29 + 1 = 61 in 2000, a leap
  // year, but day 60 in 2100, which is not one.
  struct Case {
    int y, m, d, doy, dow;  // Sunday 0
  } cases[] = {{1, 1, 1, 1, 1},        {1970, 1, 1, 1, 4},     {2024, 2, 29, 60, 4},
               {2024, 12, 31, 366, 2}, {2025, 12, 31, 365, 3}, {2026, 1, 1, 1, 4},
               {2000, 3, 1, 61, 3},    {2100, 3, 1, 60, 1}};
  for (const auto& c : cases) {
    DateTime t = At(c.y, c.m, c.d, 13, 5, 9);
    EXPECT_EQ(t.Year(), c.y);
    EXPECT_EQ(t.Month(), c.m);
    EXPECT_EQ(t.Day(), c.d);
    EXPECT_EQ(t.DayOfYear(), c.doy) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_EQ(t.DayOfWeek(), c.dow) << c.y << "-" << c.m << "-" << c.d;
    // Packing the three fields into one number checks them together: 13 * 10000 + 5 * 100 + 9 =
    // 130509.
    EXPECT_EQ(t.Hour() * 10000 + t.Minute() * 100 + t.Second(), 130509);
  }
  EXPECT_EQ(DateTime::FromUnixSeconds(0), At(1970, 1, 1));
  EXPECT_EQ(At(2026, 3, 4, 10).UnixSeconds(), 1772618400);
  // Building a date from fields that do not exist throws, while parsing text for such a date gives
  // nullopt.
  EXPECT_THROW(At(2025, 2, 29), std::invalid_argument);
}

TEST_F(DatesTest, StoredDatesUseOneInvariantFormAndBadTextIsNoDate) {
  EXPECT_EQ(At(2026, 3, 4, 7, 8, 9).ToInvariantString(), "03/04/2026 07:08:09");
  EXPECT_EQ(At(2026, 3, 4, 7, 8, 9).ToIsoString(), "2026-03-04 07:08:09");
  // The slash form puts the month first, so 13/01 is refused. Single digits, outer spaces and a
  // missing time or seconds are accepted, and what is missing counts as 0. Two-digit years, hour
  // 24, dots and trailing text such as PM are refused.
  struct Case {
    const char* text;
    std::optional<DateTime> want;
  } cases[] = {
      {"03/04/2026 07:08:09", At(2026, 3, 4, 7, 8, 9)},
      {" 3/4/2026 7:08 ", At(2026, 3, 4, 7, 8, 0)},
      {"12/31/2025", At(2025, 12, 31)},
      {"2026-03-04 23:59:59", At(2026, 3, 4, 23, 59, 59)},
      {"13/01/2026 00:00:00", std::nullopt},
      {"02/30/2026 00:00:00", std::nullopt},
      {"03/04/2026 24:00:00", std::nullopt},
      {"03/04/26 10:00:00", std::nullopt},
      {"04.03.2026 10:00:00", std::nullopt},
      {"03/04/2026 10:00:00 PM", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(DateTime::Parse(c.text), c.want) << c.text;
  // The second argument is the answer when the text cannot be read.
  EXPECT_EQ(Utils::StringToDateTime("garbage", At(2000, 1, 1)), At(2000, 1, 1));
  // The sign is not counted in the two digits, so -5 becomes -05.
  EXPECT_EQ(FormatD2(-5), "-05");
  EXPECT_EQ(FormatD2(7), "07");
  // The parts of a negative span are cut toward zero and each keeps the sign: -26 h 5 s is -1 day,
  // -2 hours and -5 seconds.
  TimeSpan s = TimeSpan::FromHours(-26) - TimeSpan::FromSeconds(5);
  EXPECT_EQ(s.Days(), -1);
  EXPECT_EQ(s.Hours(), -2);
  EXPECT_EQ(s.Seconds(), -5);
}

TEST_F(DatesTest, ACoolDownSurvivesARestartAndAnUnreadableOneIsOver) {
  Clock::SetFixed(At(2026, 3, 4, 10));
  {
    // With nothing stored, the end is the moment of creation. Being over needs the clock to be
    // strictly past that end, so a step of TimeSpan{1} is enough.
    TimeCoolDown fresh("FreeChestCoolingDown", 10800);
    EXPECT_FALSE(fresh.IsCoolingDownOver()) << "ends at its creation moment";
    Clock::Advance(TimeSpan{1});
    EXPECT_TRUE(fresh.IsCoolingDownOver());
    // A wait of 10800 seconds from 10:00 ends at 13:00, and the end is written to the preferences
    // right away under the name given to the constructor.
    fresh.SetFreeTime();
    EXPECT_EQ(engine::Prefs::GetString("FreeChestCoolingDown"), "03/04/2026 13:00:00");
  }
  TimeCoolDown cd("FreeChestCoolingDown", 10800);  // a restart reads the stored end
  EXPECT_FALSE(cd.IsCoolingDownOver());
  cd.NextFreeDTime = Clock::UtcNow() + TimeSpan::FromHours(26) + TimeSpan::FromMinutes(5);
  // Whole days are dropped from the text, so 26 h 5 min left reads as 02:05:00. The shorter form
  // below drops the hours too.
  EXPECT_EQ(cd.GetCoolingDownTime3(), "02:05:00");
  EXPECT_EQ(cd.GetCoolingDownTime2(), " 05:00");
  cd.ForceCoolingDownOver();
  // A second object sees the wait as over, so the forced end was stored and not just kept in
  // memory.
  EXPECT_TRUE(TimeCoolDown("FreeChestCoolingDown", 10800).IsCoolingDownOver());
  // The remaining time is not held at zero. Past the end, the seconds print with a minus sign.
  EXPECT_EQ(cd.GetCoolingDownTime3(), "00:00:-01");
  // Text written in some other form reads as a wait that is over.
  engine::Prefs::SetString("GetNextTaskCoolingDown", "04.03.2026 23:00:00");
  TimeCoolDown other("GetNextTaskCoolingDown", 14400);
  EXPECT_TRUE(other.IsCoolingDownOver());
  // The one warning belongs to the unreadable text. None of the steps before it may log a warning.
  EXPECT_EQ(log->Warnings(), 1);
}

TEST_F(DatesTest, PreferenceDatesAndSmallUtilities) {
  Clock::SetFixed(At(2026, 3, 4, 10));
  // A name that was never stored reads as the current time, whereas stored text that cannot be
  // read gives MinValue, as checked below. Callers can tell the two cases apart.
  EXPECT_EQ(Utility::GetDateTimeInPlayerPrefs("AdLast"), At(2026, 3, 4, 10));
  Utility::SaveDateTimeInPlayerPrefs("AdLast", At(2025, 1, 2, 3, 4, 5));
  // These dates are stored in the ISO form, unlike the cool-downs, which use the month-first form.
  EXPECT_EQ(engine::Prefs::GetString("AdLast"), "2025-01-02 03:04:05");
  EXPECT_EQ(Utility::GetDateTimeInPlayerPrefs("AdLast"), At(2025, 1, 2, 3, 4, 5));
  engine::Prefs::SetString("AdLast", "yesterday");
  EXPECT_EQ(Utility::GetDateTimeInPlayerPrefs("AdLast"), DateTime::MinValue());

  // Parts are compared as numbers, so 10 is above 9, and a missing part counts as 0. The result is
  // the difference of the first parts that differ, not just a sign: 3 - 7 = -4.
  struct V {
    const char *a, *b;
    int want;
  } versions[] = {{"1.2", "1.2.0", 0}, {"1.10", "1.9", 1}, {"2", "1.9", 1}, {"1.0.3", "1.0.7", -4}};
  for (const auto& v : versions)
    EXPECT_EQ(Utility::CompareVersions(v.a, v.b), v.want) << v.a << " " << v.b;
  // The sign is not counted as a digit. INT_MIN is included because its absolute value does not
  // fit an int.
  for (auto [n, d] : std::vector<std::pair<int, int>>{{0, 1}, {-45, 2}, {100, 3}, {INT_MIN, 10}})
    EXPECT_EQ(Utility::NumberOfDigits(n), d) << n;
  EXPECT_EQ(Utils::GetIntBinaryString(5), std::string(29, '0') + "101");
  EXPECT_EQ(Utils::toTitleCase("hello wide WORLD"), "Hello Wide World");
}

TEST_F(DatesTest, WeekNumbersCodesAndTheWeeklyTimeLeft) {
  EXPECT_EQ(DateManager::CalcWeekOfYear(At(2024, 1, 1), false), 1) << "2024 begins on a Monday";
  EXPECT_EQ(DateManager::CalcWeekOfYear(At(2024, 1, 7), false), 1);
  EXPECT_EQ(DateManager::CalcWeekOfYear(At(2024, 1, 8), false), 2);
  EXPECT_EQ(DateManager::CalcWeekOfYear(At(2024, 1, 7), true), 2) << "Sunday starts a week";
  // The code is the year followed by the week in two digits, here week 9.
  EXPECT_EQ(DateManager::CalcWeekRankString(At(2026, 2, 27)), "202609");
  EXPECT_EQ(DateManager::CalcWeekRankString(At(2024, 12, 31)), "202501")
      << "already next year's first week";
  EXPECT_EQ(DateManager::CalcWeekRankString(At(2025, 12, 27)), "202552");

  // From Wednesday 18:00 there are 6 hours left of that day plus four full days until Monday.
  EXPECT_EQ(DateManager::CalcRemainTimeToWeekend(At(2026, 3, 4, 18), false),
            TimeSpan::FromHours(4 * 24 + 6));
  // When weeks start on Sunday, Saturday noon is just 12 hours from the end.
  EXPECT_EQ(DateManager::CalcRemainTimeToWeekend(At(2026, 3, 7, 12), true),
            TimeSpan::FromHours(12));
  // The word after the time comes from the string table, so it has to be loaded before the text is
  // built.
  Strings::LoadFromCSV("UI_SCREEN_RANK_LEFT,left\n");
  // Friday 18:52:57 is 2 days 5 h 7 min 3 s before Monday.
  int64_t stamp = At(2026, 3, 6, 18, 52, 57).UnixSeconds();
  float receivedAt = static_cast<float>(engine::Time::RealtimeSinceStartup());
  // Days are folded into the hours: 2 * 24 + 5 = 53.
  EXPECT_EQ(DateManager::TopRunRemainTimeToString(stamp, receivedAt), "53:07:03 left");
  // Sixty steps of 0.5 s let 30 s pass. The server stamp stays the same, so the shorter time comes
  // from the real time gone by since receivedAt.
  Step(60, 0.5);  // thirty seconds of real time later
  EXPECT_EQ(DateManager::TopRunRemainTimeToString(stamp, receivedAt), "53:06:33 left");
  EXPECT_EQ(DateManager::TranslateDateTimeToTimeStamp(
                DateManager::TranslateServeTimeStampToDateTime(stamp)),
            stamp);
  EXPECT_EQ(DateManager::CalcDeltaTime(At(2026, 3, 4, 23, 59, 0)), 60.0);
}

}  // namespace
