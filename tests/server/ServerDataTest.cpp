// The server clock and week numbers, the synchronised score and place records, the facade's
// events and board entries, and the picture cache with its limits.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/render/Png.h"
#include "src/server/CurlTransport.h"
#include "src/server/ImageManager.h"
#include "src/server/NetworkRequest.h"
#include "src/server/SecondManager.h"
#include "src/server/ServeTimeUpdate.h"
#include "src/server/ServerManager.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/WorldFixture.h"

namespace {

using Clock = std::chrono::system_clock;

// Keeps each request and its callback without answering, so a test decides when, in what order and
// whether an answer arrives. Get drops its callback, so a picture request made through this
// transport gets no reply.
struct DataRecorder : ServerTransport {
  std::vector<std::pair<NetworkConnect::RequestCommand, Params>> sent;
  std::vector<std::function<void(const std::string&)>> answers;
  void Send(NetworkConnect::RequestCommand c, const Params& p, bool,
            std::function<void(const std::string&)> d) override {
    sent.emplace_back(c, p);
    answers.push_back(std::move(d));
  }
  void Get(const std::string&, std::function<void(bool, const std::string&)>) override {}
};

class ServerDataTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    auto r = std::make_unique<DataRecorder>();
    // The raw pointer is taken before the move, because NetworkRequest owns the recorder
    // afterwards. It stays usable only while no other transport is set.
    rec = r.get();
    NetworkRequest::Instance().SetTransport(std::move(r));
    SecondManager::Instance().SetUserId("me");
  }
  DataRecorder* rec = nullptr;
};

TEST_F(ServerDataTest, TheRecheckScheduleDoublesUpToItsCap) {
  ServeTimeUpdate& t = ServeTimeUpdate::Instance();
  for (int i = 0; i < 60; ++i) t.Step();
  EXPECT_FALSE(t.IsActive);
  t.Step();  // frame 61: the first point
  EXPECT_TRUE(t.IsActive);
  EXPECT_EQ(t._interval, 120);
  int points = 1;
  // A wait of n takes n + 1 steps, hence the <= in the loop below. Nine more points double 120
  // nine times: 120 * 512 = 61440.
  while (points < 10) {
    int before = t._interval;
    for (int i = 0; i <= before; ++i) t.Step();
    ++points;
  }
  EXPECT_EQ(t._interval, 61440);
  // The cap is applied at the next point, not while doubling, so 61440 is waited out once in full
  // before the interval drops to 60000 and stays there.
  for (int i = 0; i <= 61440; ++i) t.Step();
  EXPECT_EQ(t._interval, 60000);
  for (int i = 0; i <= 60000; ++i) t.Step();
  EXPECT_EQ(t._interval, 60000);
  // The recorder never answered, so reaching check points alone does not make the time valid.
  EXPECT_FALSE(t.ServerTimeValid());
}

// The week holding 1 January is week 1, even for its December days, so 2024-12-30 and 2026-12-31
// give 1. This differs from ISO 8601: 2023-01-01 is a Sunday and fills week 1 alone, 52 full weeks
// follow, and 2023-12-31 lands in week 53.
TEST(WeekIndexTest, WeeksRunMondayToSundayAcrossNewYear) {
  struct Case {
    int y, m, d, week;
  } cases[] = {
      {2024, 1, 1, 1},   {2024, 1, 7, 1},  {2024, 1, 8, 2},   {2024, 12, 30, 1},
      {2025, 1, 1, 1},   {2025, 1, 5, 1},  {2025, 1, 6, 2},   {2023, 12, 31, 53},
      {2026, 12, 31, 1}, {2027, 1, 3, 1},  {2027, 1, 4, 2},   {2024, 2, 29, 9},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ConvertDateTime::ConvertDate::GetWeekIndex(c.y, c.m, c.d), c.week)
        << c.y << "-" << c.m << "-" << c.d;
}

TEST_F(ServerDataTest, ServerDateTimeAddsTheDeviceTimeSinceTheAnswer) {
  ServeTimeUpdate& t = ServeTimeUpdate::Instance();
  Clock::time_point device = Clock::time_point(std::chrono::seconds(5000));
  // The lambda reads device by reference, so changing the variable moves the clock. It is
  // installed before SetServerTime so that the answer is paired with device time 5000; only the
  // difference from that moment counts, not how far the device clock is from the server's.
  t.utcNow = [&] { return device; };
  t.SetServerTime(1704067200);  // Monday 2024-01-01 00:00 UTC
  EXPECT_TRUE(t.ServerTimeValid());
  device += std::chrono::hours(24 * 7);
  EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(t.ServerDateTime().time_since_epoch()).count(),
            1704067200 + 7 * 86400);
  EXPECT_EQ(ConvertDateTime::ConvertDate::GetWeekIndex(t.ServerDateTime()), 2);
  // Date still names the week of the answer, 2024 week 01, although the computed time has moved on
  // to week 2.
  EXPECT_EQ(t.Date, "202401");
}

TEST_F(ServerDataTest, AWeekScoreAndPlaceRestoreOnTheSameDateAndRestartOnAnother) {
  ServeTimeUpdate::Instance().SetServerTime(1704067200);
  const std::string date = ServeTimeUpdate::Instance().Date;
  // The week is stored per board, while the value's key also carries the user id: "me" + "allrank"
  // gives "meallrank".
  engine::Prefs::SetString("Network_Score_allrank", date);
  engine::Prefs::SetInt("Network_Score_meallrank", 4200);
  engine::Prefs::SetString("Network_RankID_allrank", date);
  engine::Prefs::SetInt("Network_RankID_meallrank", 17);
  {
    Score s("me", "allrank");
    RankID r("me", "allrank");
    EXPECT_EQ(s.score(), 4200);
    EXPECT_EQ(r.rankID(), 17);
    EXPECT_TRUE(rec->sent.empty());  // nothing asked
  }
  // A stored week other than the current one discards the 4200: the new record starts at 0 and
  // writes both the current week and the 0 back, without a request.
  engine::Prefs::SetString("Network_Score_allrank", "202352");
  Score s("me", "allrank");
  EXPECT_EQ(s.score(), 0);
  EXPECT_EQ(engine::Prefs::GetString("Network_Score_allrank"), date);
  // The default of -5 tells a stored 0 from a missing key.
  EXPECT_EQ(engine::Prefs::GetInt("Network_Score_meallrank", -5), 0);
  EXPECT_TRUE(rec->sent.empty());
  // Without a stored week the record asks the server.
  Score fresh("me", "viprank");
  ASSERT_EQ(rec->sent.size(), 1u);
  EXPECT_EQ(rec->sent[0].first, NetworkConnect::RequestCommand::GetUserScore);
}

TEST_F(ServerDataTest, AnUploadOverAnUnconfirmedOneIsSentAndRemembered) {
  ServeTimeUpdate::Instance().SetServerTime(1704067200);
  Score s("me", "allrank");
  // With no stored week, constructing the record already sent a request. Clearing both lists
  // together makes index 0 and 1 the two uploads and keeps each answer at the index of its
  // request.
  rec->sent.clear();
  rec->answers.clear();
  s.Synchronise(100);  // confirmed 100
  s.UploadScore(200);  // not answered
  // 150 is below the pending 200 but above the confirmed 100. It is sent all the same and replaces
  // 200 as the remembered value, so an unanswered upload does not block a lower one.
  s.UploadScore(150);
  ASSERT_EQ(rec->sent.size(), 2u);
  EXPECT_EQ(rec->sent[1].second["score"], "150");
  EXPECT_EQ(s._scoreTmp, 150);
  // The answer to the last upload confirms 150.
  rec->answers[1](R"({"status":1,"msg":""})");
  EXPECT_EQ(s.score(), 150);
  // A failure changes nothing.
  s.UploadScore(300);
  rec->answers.back()(R"({"status":0,"msg":"no"})");
  EXPECT_EQ(s.score(), 150);
}

TEST_F(ServerDataTest, AHandlerRegisteredTwiceRunsOncePerEvent) {
  ServerManager& m = ServerManager::Instance();
  int calls = 0;
  // Only the address of owner matters: it is the key for registering and unregistering, as two
  // lambdas cannot be compared with each other.
  int owner = 0;
  m.RegisterOnScoreChange(&owner, [&] { ++calls; });
  m.RegisterOnScoreChange(&owner, [&] { ++calls; });
  m.OnScoreChange();
  EXPECT_EQ(calls, 1);
  m.UnregisterOnScoreChange(&owner);
  m.OnScoreChange();
  EXPECT_EQ(calls, 1);
}

TEST_F(ServerDataTest, BoardEntriesAreKeptByIdAndABlankIdKeepsNone) {
  ServerManager& m = ServerManager::Instance();
  TopRunInfo& blank = m.GetTopRunInfo("");
  // The write goes to an entry that is not kept, so the next lookup with a blank id shows the
  // default name "----" again.
  blank.playerName = "changed";
  EXPECT_EQ(m.GetTopRunInfo("").playerName, "----");
  m.GetTopRunInfo("a").playerName = "Ann";
  EXPECT_EQ(m.GetTopRunInfo("a").playerName, "Ann");
  TopRun first{"a", 10, 1}, second{"a", 99, 2};
  // The first run added for an id wins: the later 99 does not replace the 10, although it is
  // higher.
  m.AddGlobalTopRun(first);
  m.AddGlobalTopRun(second);
  EXPECT_EQ(m.GetGlobalTopRun("a")->highestScore, 10);
  EXPECT_EQ(m.GetGlobalTopRun("b"), nullptr);
  // Without a known server time no records exist and the getters give none.
  m.RequestUserInformation(PlatFormType::guest, "me");
  EXPECT_EQ(m.PlayerName(), nullptr);
  // The request is noted for later instead of being lost while the server time is unknown.
  EXPECT_TRUE(ServeTimeUpdate::Instance()._requestDatasAfter);
}

// ---------------------------------------------------------------- pictures

std::string Png(int w, int h) {
  std::vector<uint8_t> px(static_cast<size_t>(w * h * 4), 200);
  testing_support::TempDir d;
  std::string err;
  // WritePngFile writes only to a path, so the bytes take a detour through a temporary folder.
  engine::WritePngFile(d.File("p.png"), w, h, 4, px.data(), err);
  return *engine::Files::ReadAll(d.File("p.png"));
}

TEST_F(ServerDataTest, ACacheFileHoldsTheAddressAfterAVariableLengthPrefix) {
  // 200 needs two prefix bytes of seven bits each, lowest first: 200 & 0x7F is 0x48, plus the
  // continuation bit 0x80 gives 0xC8, and 200 >> 7 gives 0x01.
  std::string address(200, 'a');
  std::string file = ImageManager::Encode(address, "PNG");
  EXPECT_EQ(static_cast<uint8_t>(file[0]), 0xC8);
  EXPECT_EQ(static_cast<uint8_t>(file[1]), 0x01);
  auto back = ImageManager::ReadFile(file);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->first, address);
  EXPECT_EQ(back->second, "PNG");
  // Lengths beyond the bytes left, and negative ones, are refused.
  EXPECT_FALSE(ImageManager::ReadFile(file.substr(0, file.size() - 1)));
  std::string negative = ImageManager::Encode("x", "");
  negative[negative.size() - 1] = static_cast<char>(0x80);
  EXPECT_FALSE(ImageManager::ReadFile(negative));
  // Every 0xFF has the continuation bit set, so this prefix never ends.
  EXPECT_FALSE(ImageManager::ReadFile(std::string("\xff\xff\xff\xff\xff\xff", 6)));
}

TEST_F(ServerDataTest, LoadingSkipsDamagedAndRepeatedFilesAndNewFilesTakeAFreeNumber) {
  std::string dir = ImageManager::Folder();
  engine::Files::CreateDirectories(dir);
  std::string good = Png(4, 4);
  engine::Files::WriteAtomic(dir + "/texture2D.1", ImageManager::Encode("http://a/1", good));
  std::string cut = ImageManager::Encode("http://a/2", good);
  engine::Files::WriteAtomic(dir + "/texture2D.2", cut.substr(0, cut.size() - 5));
  // Same address as file 1 but 2 pixels wide instead of 4, so the width checked below shows which
  // of the two was kept.
  engine::Files::WriteAtomic(dir + "/texture2D.3", ImageManager::Encode("http://a/1", Png(2, 2)));
  // The record itself is well formed; only its content fails to decode.
  engine::Files::WriteAtomic(dir + "/texture2D.7", ImageManager::Encode("http://a/3", "not png"));
  ImageManager& m = ImageManager::Instance();
  m.Load();
  EXPECT_EQ(m.Count(), 1);
  ASSERT_TRUE(m.GetTexture("http://a/1"));
  EXPECT_EQ(m.GetTexture("http://a/1")->Width(), 4);  // the first listed of the two
  EXPECT_FALSE(m.ContainsKey(""));
  // One more than the highest number in the folder, never a name from the address.
  std::string err;
  ASSERT_TRUE(m.Add("http://b/../../x", MakePicture(*engine::DecodePng(good, err)), good));
  // Number 7 counts as taken although its picture was not loaded, so the new file becomes 8. The
  // folder then holds five files, since loading leaves the damaged and repeated ones in place.
  EXPECT_TRUE(engine::Files::Exists(dir + "/texture2D.8"));
  EXPECT_EQ(engine::Files::List(dir).size(), 5u);
}

TEST(PictureLimitsTest, PicturesThatAreTooLargeNotPngOrTruncatedAreRefused) {
  std::string err;
  EXPECT_TRUE(ImageManager::Decode(Png(16, 16), err));
  // One side that is too long is enough for refusal, even though the picture has only 4100 pixels.
  std::string big = Png(1025, 4);
  EXPECT_FALSE(ImageManager::Decode(big, err));
  EXPECT_FALSE(ImageManager::Decode("GIF89a....................", err));
  std::string ok = Png(16, 16);
  EXPECT_FALSE(ImageManager::Decode(ok.substr(0, ok.size() / 2), err));
  EXPECT_FALSE(ImageManager::Decode(std::string(ImageManager::kMaxPngBytes + 1, 'x'), err));
}

TEST(HeadIdTest, AFreshDeviceDrawsOneAvatarAndKeepsIt) {
  testing_support::TempDir d;
  engine::Application::SetPersistentDataPath(d.Path());
  // Reloading after the path change makes Prefs start from the empty folder, so no avatar is
  // stored yet and the first GetHeadID has to draw one.
  engine::Prefs::Reload();
  engine::World w;
  int id = NameTools::GetHeadID();
  EXPECT_GE(id, 1);
  EXPECT_LE(id, 21);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(NameTools::GetHeadID(), id);
  EXPECT_EQ(NameTools::GetHeadSprite(1), "icon_tx01");
  EXPECT_EQ(NameTools::GetHeadSprite(22), "icon_tx15");
  for (int i = 0; i < 500; ++i) EXPECT_FALSE(NameTools::SetRandomName().empty());
  engine::Prefs::Reload();
}

class DownloadTest : public testing_support::WorldFixture {
 protected:
  testing_support::LoopbackHttpServer server;
};

TEST_F(DownloadTest, APlaceholderPictureOrATimeOutReportsFalseOnceAndCachesNothing) {
  auto t = std::make_unique<CurlTransport>(server.Url(), CurlTransport::Limits{});
  // NetworkRequest takes ownership, but the loop below still has to drive the transport by hand
  // through Poll and Pending.
  CurlTransport* raw = t.get();
  NetworkRequest::Instance().SetTransport(std::move(t));
  using Mode = testing_support::LoopbackHttpServer::Mode;
  struct Case {
    std::string body;
    int delayMs;
    float timeout;
    bool ok;
  } cases[] = {{Png(8, 8), 0, 60, false}, {Png(9, 9), 0, 60, true}, {Png(9, 9), 1500, 0.3f, false}};
  int n = 0;
  for (const Case& c : cases) {
    server.Set(Mode::Answer, c.body, c.delayMs);
    // Each case needs its own address; otherwise the picture cached by the second case would
    // already be there for the third.
    std::string url = server.Url("/pic" + std::to_string(n++) + ".png");
    int reports = 0;
    bool ok = false;
    ImageDownloader d(url, [&](bool r, ImageDownloader&) { ++reports; ok = r; }, c.timeout);
    d.Download();
    // The real-time clock as the game reads it, moved on by the wall time that passes here.
    double start = engine::Time::RealtimeSinceStartup();
    auto began = std::chrono::steady_clock::now();
    auto until = began + std::chrono::seconds(5);
    // Runs until nothing is pending rather than until the first report, so a late answer that
    // reported again after the time-out would raise the count to 2. The other two conditions stop
    // a hanging request after about 5 seconds.
    for (int i = 0; i < 500 && std::chrono::steady_clock::now() < until && raw->Pending(); ++i) {
      raw->Poll();
      d.Tick(start + std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(reports, 1) << n;
    EXPECT_EQ(ok, c.ok) << n;
    EXPECT_EQ(ImageManager::Instance().ContainsKey(url), c.ok) << n;
  }
}

}  // namespace
