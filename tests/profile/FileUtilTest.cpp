/*
 * Checks that a save survives damage, wrong clocks and failed writes by being kept as sealed
 * copies in numbered slot files. A save finds the newest file by its modification time and writes
 * the two slots after it, and a load walks from the newest file to older ones until one passes its
 * seal. Times matter as much as contents, so the helpers set them explicitly after writing. The
 * text used to seal a file has to be given again to read it.
 */
#include "src/profile/FileUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>

#include "engine/core/Files.h"
#include "tests/profile/ProfileFixture.h"

namespace {

using FileClock = engine::Files::Clock;
// Saves and loads in these tests share this text, because a file sealed with another one reads as
// damaged.
constexpr char kSecret[] = "0123456789012345678901234567890123456789012345678901";

class FileUtilTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    // The preference is set before the base set-up, since it could not affect a directory that has
    // already been made.
    profile_test::PreferMemoryTempDir();
    WorldFixture::SetUp();
  }
  std::string Base() const { return dataDir->File("playerdata"); }
  std::string Slot(int i) const { return Base() + "." + std::to_string(i); }
  // The time is set after the write because writing gives the file the current time. A positive
  // offset puts the file in the future.
  void Put(const std::string& name, const std::string& payload, int secondsFromNow) {
    std::string path = dataDir->File(name);
    ASSERT_TRUE(engine::Files::WriteAtomic(path, FileUtil::BuildSlotFile(payload, kSecret)));
    engine::Files::SetLastWriteTimeUtc(path,
                                       FileClock::now() + std::chrono::seconds(secondsFromNow));
  }
  void Save(const std::string& payload) {
    // The whole payload is sealed, from offset 0 over its full size, and the slots rotate through
    // 0 to 4.
    FileUtil::Save(Base(), payload, kSecret, 0, static_cast<int>(payload.size()), 1, 5);
  }
  std::string Load() { return FileUtil::Load(Base(), kSecret); }
  static std::string Name(const std::string& path) {
    // Without a slash, find_last_of returns npos, and adding 1 wraps to 0, so the whole name is
    // returned.
    return path.substr(path.find_last_of('/') + 1);
  }
};

TEST_F(FileUtilTest, EachSaveWritesTheTwoSlotsAfterTheNewest) {
  // If n is the newest slot, the save writes (n + 1) % 5 and (n + 2) % 5. Slot 3 leads to 4 and 0,
  // and the plain file, counted as -1, leads to 0 and 1.
  struct Case {
    std::vector<std::string> existing;  // oldest first
    std::vector<int> written;
  } cases[] = {
      {{}, {0, 1}},
      {{"playerdata.2", "playerdata.3"}, {4, 0}},
      {{"playerdata.3", "playerdata.4"}, {0, 1}},
      {{"playerdata.4", "playerdata"}, {0, 1}},  // the plain file counts as slot -1
      {{"playerdata.0", "playerdata.1", "playerdata.2"}, {3, 4}},
  };
  for (const auto& c : cases) {
    testing_support::TempDir dir;
    auto base = dir.File("playerdata");
    for (size_t i = 0; i < c.existing.size(); ++i) {
      std::string path = dir.File(c.existing[i]);
      ASSERT_TRUE(engine::Files::WriteAtomic(path, FileUtil::BuildSlotFile("old", kSecret)));
      // Later entries get later times: 100, 99 and 98 seconds ago. The rotation follows these
      // times, not the highest slot number.
      engine::Files::SetLastWriteTimeUtc(path, FileClock::now() - std::chrono::seconds(100 - i));
    }
    // A length of -1 takes everything from the offset to the end of the payload.
    FileUtil::Save(base, "new", kSecret, 0, -1, 1, 5);
    for (int s = 0; s < 5; ++s) {
      bool expected = std::count(c.written.begin(), c.written.end(), s) > 0;
      // An absent slot and one that still holds the old payload both count as not written.
      auto payload = FileUtil::TryLoadFile(base + "." + std::to_string(s), kSecret);
      EXPECT_EQ(payload.has_value() && *payload == "new", expected)
          << "slot " << s << " after " << c.existing.size();
    }
    // The two copies are written in order, so the second one is the newest.
    EXPECT_EQ(FileUtil::GetMostRecentSlot(base, false), c.written.back());
    EXPECT_EQ(FileUtil::Load(base, kSecret), "new");
    // The temporary file must be gone once the save has returned.
    EXPECT_FALSE(engine::Files::Exists(base + ".tmp"));
  }
}

TEST_F(FileUtilTest, ASlotDatedInTheFutureIsMovedBackAndTheNextSlotsFollowIt) {
  Put("playerdata.0", "a", -30);
  // Slot 1 is the newest and lies ahead of the clock. Left there, it would still count as newer
  // than the copies saved now, and a load would return the old payload.
  Put("playerdata.1", "b", 2 * 3600);  // two hours ahead
  auto before0 = *FileUtil::GetLastWriteTimeUtc(Slot(0));
  Save("c");
  auto now = FileClock::now();
  auto t1 = *FileUtil::GetLastWriteTimeUtc(Slot(1));
  // The file lands about one minute in the past. The bounds of 59 and 65 seconds leave room for
  // the time the test itself takes.
  EXPECT_LE(t1, now - std::chrono::seconds(59));
  EXPECT_GE(t1, now - std::chrono::seconds(65));
  // Every older slot moved by the same amount, so the order stays.
  auto t0 = *FileUtil::GetLastWriteTimeUtc(Slot(0));
  // Slot 1 went from two hours ahead to one minute back, a move of 7260 seconds, and slot 0 has to
  // move just as far.
  EXPECT_NEAR(std::chrono::duration<double>(before0 - t0).count(), 2 * 3600 + 60, 5);
  EXPECT_LT(t0, t1);
  // The new copies went after slot 1, and a load takes them.
  EXPECT_EQ(FileUtil::TryLoadFile(Slot(2), kSecret), "c");
  EXPECT_EQ(FileUtil::TryLoadFile(Slot(3), kSecret), "c");
  EXPECT_EQ(Load(), "c");
}

TEST_F(FileUtilTest, OnlyThePlainFileAndNumberedSlotsAreCandidates) {
  struct Case {
    const char* name;
    bool candidate;
  } cases[] = {
      {"playerdata", true},        {"playerdata.0", true},    {"playerdata.4", true},
      {"playerdata.12", true},     {"playerdata.tmp", false}, {"playerdata.-1", false},
      {"playerdataX", false},      {"playerdata2", false},    {"playerdata.bad.0", false},
      {"playerdata.0.tmp", false}, {"playerdata.bad", false}, {"playerdata.", false},
      {"otherdata.0", false},      {"playerdata.3-1", false},
  };
  int age = 0;
  // Each file is one second older than the one before it, so the table order is also the order
  // from newest to oldest.
  for (const auto& c : cases) Put(c.name, c.name, -(++age));
  auto files = FileUtil::GetFilesForPath(Base(), false);
  std::vector<std::string> names;
  for (const auto& f : files) names.push_back(Name(f));
  for (const auto& c : cases)
    EXPECT_EQ(std::count(names.begin(), names.end(), c.name) == 1, c.candidate) << c.name;
  // Newest first.
  EXPECT_EQ(names.front(), "playerdata");
  auto slots = FileUtil::GetFilesForPath(Base(), true);
  EXPECT_EQ(slots.size(), files.size() - 1) << "slotsOnly leaves out the plain file";
  // The slot number is read from the text of the path alone, so these files need not exist.
  // Anything without a plain number after the last dot gives -1.
  EXPECT_EQ(FileUtil::GetSlotForPath("a/playerdata.3"), 3);
  EXPECT_EQ(FileUtil::GetSlotForPath("a/playerdata"), -1);
  EXPECT_EQ(FileUtil::GetSlotForPath("a/playerdata.tmp"), -1);
  EXPECT_EQ(FileUtil::GetSlotForPath("a/playerdata.-1"), -1);
}

TEST_F(FileUtilTest, ADamagedSlotFallsBackToTheNextNewestWholeOne) {
  Save("first");   // slots 0, 1
  Save("second");  // slots 2, 3
  // One bit is flipped and the old modification time is put back. Otherwise the rewrite would
  // change which file is newest, and the test would no longer show the fall-back order.
  auto flip = [&](int slot, size_t at) {
    std::string bytes = *engine::Files::ReadAll(Slot(slot));
    bytes[at] ^= 0x01;
    auto t = *FileUtil::GetLastWriteTimeUtc(Slot(slot));
    std::ofstream(Slot(slot), std::ios::binary | std::ios::trunc) << bytes;
    FileUtil::SetLastWriteTimeUtc(Slot(slot), t);
  };
  // A slot file holds a four-byte length, the 20-byte digest, another four-byte length and then
  // the payload. Offset 30 is therefore the third payload byte.
  flip(3, 4 + 20 + 4 + 2);  // a payload byte of the newest
  EXPECT_EQ(Load(), "second");
  flip(2, 5);  // a digest byte of the other copy
  // Both copies of the second save are damaged now, so the load reaches back to the save before
  // it.
  EXPECT_EQ(Load(), "first");
  // Truncated and over-long length fields are damage too, never a read past the end.
  std::ofstream(Slot(1), std::ios::binary | std::ios::trunc) << std::string("\x14\0\0\0", 4);
  // This length field claims 0x7fffffff bytes in a file of four. The one above claims a digest of
  // 20 bytes with nothing after it.
  std::ofstream(Slot(0), std::ios::binary | std::ios::trunc) << std::string("\xff\xff\xff\x7f", 4);
  // The exception is caught by hand because its text is compared. The handler for missing files
  // comes first, so that case cannot pass as corruption even if it is a runtime_error too.
  try {
    Load();
    FAIL() << "no slot is whole";
  } catch (const FileUtil::FileNotFoundError&) {
    FAIL() << "files exist";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "File is corrupt along with all redundant files");
  }
}

TEST_F(FileUtilTest, AVerifiedPayloadThatTheCallerRefusesDoesNotHideAnOlderOne) {
  Save("good");
  Save("bad");
  // The check gets the payload as its second argument and runs on files whose seal is good.
  // Refusing both copies of the newer save sends the load on to the older one.
  EXPECT_EQ(FileUtil::Load(Base(), kSecret, {}, false,
                           [](const std::string&, const std::string& p) { return p != "bad"; }),
            "good");
}

TEST_F(FileUtilTest, ArgumentsAndMissingFilesFailAsSaid) {
  EXPECT_THROW(FileUtil::Load(Base(), kSecret), FileUtil::FileNotFoundError);
  // A missing folder is reported like a missing file.
  EXPECT_THROW(FileUtil::Load(dataDir->File("none/playerdata"), kSecret),
               FileUtil::FileNotFoundError);
  EXPECT_THROW(FileUtil::Load("", kSecret), std::invalid_argument);
  EXPECT_THROW(FileUtil::Save("", "x", kSecret, 0, 1, 1, 5), std::invalid_argument);
  // A negative offset is refused, and so is a length of 2 for a payload of one byte. These errors
  // differ in type from a failed write.
  EXPECT_THROW(FileUtil::Save(Base(), "x", kSecret, -1, 1, 1, 5), std::invalid_argument);
  EXPECT_THROW(FileUtil::Save(Base(), "x", kSecret, 0, 2, 1, 5), std::invalid_argument);
  // Offset and length pick the bytes sealed.
  FileUtil::Save(Base(), "abcdef", kSecret, 2, 3, 1, 5);
  // Offset 2 skips "ab", and a length of 3 takes the next three bytes.
  EXPECT_EQ(Load(), "cde");
  // No slot can be written when every slot of the rotation is a folder.
  testing_support::TempDir dir;
  // A folder under a slot's name keeps a file from being written there, so blocking all five
  // leaves the save nowhere to go.
  for (int i = 0; i < 5; ++i)
    engine::Files::CreateDirectories(dir.File("playerdata." + std::to_string(i)));
  try {
    FileUtil::Save(dir.File("playerdata"), "x", kSecret, 0, -1, 1, 5);
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "All attempts to write failed");
  }
}

TEST_F(FileUtilTest, TheSealIsShaOneOverTheIntegrityTextAndThePayload) {
  // Known SHA-1 of "abc".
  std::string d = CheckEncoding::ComputeSHA1("abc");
  const unsigned char expect[] = {0xa9, 0x99, 0x3e, 0x36, 0x47, 0x06, 0x81, 0x6a, 0xba, 0x3e,
                                  0x25, 0x71, 0x78, 0x50, 0xc2, 0x6c, 0x9c, 0xd0, 0xd8, 0x9d};
  ASSERT_EQ(d.size(), 20u);
  EXPECT_EQ(0, std::memcmp(d.data(), expect, 20));
  std::string file = FileUtil::BuildSlotFile("payload", kSecret);
  // The digest follows the four-byte length and covers the integrity text first and the payload
  // second. Changing that order would make existing saves unreadable.
  EXPECT_EQ(file.substr(4, 20), CheckEncoding::ComputeSHA1(std::string(kSecret) + "payload"));
  EXPECT_EQ(FileUtil::ReadSlotFile(file, kSecret), "payload");
  EXPECT_EQ(FileUtil::ReadSlotFile(file, "another text"), std::nullopt)
      << "another seal reads as damage";
  // Two absent values count as equal, but an absent one never equals a present one.
  EXPECT_TRUE(FileUtil::ArraysAreEqual(std::nullopt, std::nullopt));
  EXPECT_FALSE(FileUtil::ArraysAreEqual(std::string("a"), std::nullopt));
}

}  // namespace
