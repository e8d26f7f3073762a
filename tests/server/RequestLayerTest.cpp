// The request layer: the parameter cipher, the answer envelope, the rank-list fallback and
// cache, each command family's four forms, and the libcurl transport over a loopback server.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "src/server/AesHelper.h"
#include "src/server/Cache.h"
#include "src/server/CurlTransport.h"
#include "src/server/NetworkRequest.h"
#include "src/server/ScoreRankRequest.h"
#include "src/server/SecondManager.h"
#include "src/server/ServerSettings.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/WorldFixture.h"

using Qam::Net::AesHelper;
using Cmd = NetworkConnect::RequestCommand;

namespace {

// Reads two hex digits for each byte, so the text needs an even number of digits; std::stoi throws
// on a pair that does not begin with one.
AesHelper::Bytes FromHex(const std::string& h) {
  AesHelper::Bytes out;
  for (size_t i = 0; i < h.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoi(h.substr(i, 2), nullptr, 16)));
  return out;
}

// Records what the layer hands over and lets a test answer it.
struct RecordingTransport : ServerTransport {
  // One request as it reached the transport, after any enciphering: with the flag set, params
  // holds the enciphered form and not the original table.
  struct Sent {
    Cmd command;
    Params params;
    bool enciphered;
    std::function<void(const std::string&)> done;
  };
  // Borrowed from the fixture, so a test can read the requests without holding the transport
  // itself, which NetworkRequest owns.
  std::vector<Sent>* log;
  explicit RecordingTransport(std::vector<Sent>* l) : log(l) {}
  void Send(Cmd c, const Params& p, bool e, std::function<void(const std::string&)> d) override {
    // The callback is stored and not called, so nothing is answered unless a test does it.
    log->push_back({c, p, e, std::move(d)});
  }
  void Get(const std::string&, std::function<void(bool, const std::string&)>) override {}
};

class RequestLayerTest : public testing_support::WorldFixture {
 protected:
  // Installs a key base and vector that together make a usable key, so that the _AES forms can
  // send at all, and sets the user id the layer adds to its requests.
  void SetUp() override {
    WorldFixture::SetUp();
    ServerSettings s;
    s.keyBase = "lanewild-test-base-0123";  // 23 characters: 9 bytes of the vector follow
    s.iv = FromHex("000102030405060708090a0b0c0d0e0f");
    ServerSettings::Set(s);
    NetworkRequest::Instance().SetTransport(std::make_unique<RecordingTransport>(&sent));
    SecondManager::Instance().SetUserId("u1");
  }
  std::vector<RecordingTransport::Sent> sent;
};

// The key is 32 raw bytes, passed as a std::string with its length given because it has no
// terminator. Matching the published first block shows that the mode and the use of the vector
// agree with other implementations, which a round trip alone could not show.
TEST(AesHelperTest, EnciphersTheStandardVectorAndRoundTripsEveryLength) {
  // The first block of the AES-256-CBC vector of the CBC examples (F.2.5).
  std::string key(reinterpret_cast<const char*>(
                      FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4").data()),
                  32);
  AesHelper::Bytes iv = FromHex("000102030405060708090a0b0c0d0e0f");
  AesHelper::Bytes plain = FromHex("6bc1bee22e409f96e93d7e117393172a");
  std::string b64 = AesHelper::Encrypt(plain, key, iv);
  // Encrypt returns Base64, so it is decoded before lengths and blocks can be compared.
  auto cipher = AesHelper::Base64Decode(b64);
  ASSERT_TRUE(cipher);
  ASSERT_EQ(cipher->size(), 32u);  // one whole block of padding follows a full block
  EXPECT_EQ(AesHelper::Bytes(cipher->begin(), cipher->begin() + 16),
            FromHex("f58c4c04d6e5f1ba779eabfb5f7bfbd6"));

  // The lengths lie around the block size of 16. Padding is added even to a full block: 0 and 15
  // bytes give 16, while 16 and 17 give 32.
  for (size_t n : {0u, 15u, 16u, 17u}) {
    AesHelper::Bytes text(n, 'a');
    std::string c = AesHelper::Encrypt(text, key, iv);
    EXPECT_EQ(AesHelper::Base64Decode(c)->size(), (n / 16 + 1) * 16) << n;
    // Decrypt returns an optional, so a refusal fails this comparison too, even for the empty
    // text.
    EXPECT_EQ(AesHelper::Decrypt(c, key, iv), text) << n;
  }
  // Letters of several bytes show that the length is counted in bytes and that no byte above 127
  // is changed.
  std::string utf8 = "Zoë läuft 走る";
  std::string c = AesHelper::Encrypt(AesHelper::Bytes(utf8.begin(), utf8.end()), key, iv);
  auto back = AesHelper::Decrypt(c, key, iv);
  ASSERT_TRUE(back);
  EXPECT_EQ(std::string(back->begin(), back->end()), utf8);
  // Damaged cipher text is refused, not decoded into garbage.
  EXPECT_FALSE(AesHelper::Decrypt("not base64!", key, iv));
  // Fifteen bytes are valid Base64 but not a whole number of blocks, so they cannot be cipher
  // text.
  EXPECT_FALSE(AesHelper::Decrypt(AesHelper::Base64Encode(plain.data(), 15), key, iv));
  // A key of the wrong length gives an empty string, which callers can tell apart because even an
  // empty plain text enciphers to one block.
  EXPECT_TRUE(AesHelper::Encrypt(plain, "short", iv).empty());
}

TEST(AesHelperTest, TheKeyIsTheBaseFilledFromTheVectorToExactly32Bytes) {
  // The vector consists of readable letters, so the part of each key taken from it can be seen in
  // the table.
  AesHelper::Bytes iv = FromHex("41424344454647484950515253545556");  // "ABCDEFGHIPQRSTUV"
  struct Case {
    std::string base;
    std::optional<std::string> key;
  } cases[] = {
      {"0123456789abcdef", "0123456789abcdefABCDEFGHIPQRSTUV"},
      {"0123456789abcdefghijklmnopqrs", "0123456789abcdefghijklmnopqrsABC"},
      {std::string(32, 'k'), std::string(32, 'k')},
      {"0123456789abcde", std::nullopt},   // 15 + 16 cannot reach 32
      {std::string(33, 'k'), std::nullopt},  // longer than a key
  };
  // A base of 16 characters takes the whole vector, one of 29 takes the three bytes ABC, and one
  // of 32 takes none. A base that is too short or too long gives no key at all instead of being
  // padded or cut.
  for (const Case& c : cases) EXPECT_EQ(AesHelper::Key(c.base, iv), c.key) << c.base;
  // With an empty vector there is nothing to fill the missing 16 bytes from.
  EXPECT_FALSE(AesHelper::Key("0123456789abcdef", {}));
}

TEST_F(RequestLayerTest, WithoutAUsableKeyNoEncipheredRequestIsSent) {
  // Default settings replace those of SetUp and yield no usable key.
  ServerSettings::Set(ServerSettings{});
  ScoreRankRequest::Instance().GetRankList_AES("allrank", 10, RankOrder::Desc, nullptr);
  // The enciphered form sends nothing; it does not fall back to sending the table in plain text.
  EXPECT_TRUE(sent.empty());
  // The plain form needs no key and still goes out.
  ScoreRankRequest::Instance().GetRankList("allrank", 10, RankOrder::Desc, nullptr);
  EXPECT_EQ(sent.size(), 1u);
}

TEST(ServerAnswerTest, TheEnvelopeGivesEachCallerItsResult) {
  // The same text is read by three readers with different rules. An upload needs only a status, a
  // get also needs data, and the challenge accepts only status 1. Text without an integer status
  // gives -1 in all three.
  struct Case {
    const char* text;
    int upload, get;
    const char* getData;  // JSON of the get's data
    int challenge;
  } cases[] = {
      {"", -1, -1, "\"error message\"", -1},
      {"not json", -1, -1, "\"error message\"", -1},
      {"[1,2]", -1, -1, "\"error message\"", -1},
      {"{\"msg\":\"status\"}", -1, -1, "\"error message\"", -1},       // the word, not a status
      {"{\"status\":\"1\",\"data\":5}", -1, -1, "\"error message\"", -1},  // not an integer
      {"{\"status\":1.5,\"data\":5}", -1, -1, "\"error message\"", -1},
      {"{\"status\":0,\"msg\":\"banned\"}", 0, 0, "\"banned\"", 0},
      {"{\"status\":2,\"data\":5}", 1, 1, "5", 0},
      {"{\"status\":1}", 1, -1, "\"no data\"", 1},
      {"{\"status\":1,\"data\":{\"a\":1}}", 1, 1, "{\"a\":1}", 1},
      // Compared in the low 32 bits: 2^32 reads as 0, 2^32 + 1 as 1.
      {"{\"status\":4294967296,\"msg\":\"m\"}", 0, 0, "\"m\"", 0},
      {"{\"status\":4294967297,\"data\":7}", 1, 1, "7", 1},
      {"{\"status\":18446744073709551615,\"data\":7}", 1, 1, "7", 0},
      {"{\"status\":-4294967295,\"data\":7}", 1, 1, "7", 1},
  };
  // Any status other than 0 counts as success for upload and get, so 2 gives 1 there but 0 for the
  // challenge. The largest 64-bit value has low bits that read as -1, which is not 0 and not 1,
  // hence 1, 1 and 0. The value -4294967295 has low bits that read as 1.
  for (const Case& c : cases) {
    EXPECT_EQ(server_answer::ReadUpload(c.text).status, c.upload) << c.text;
    ServerAnswer g = server_answer::ReadGet(c.text);
    EXPECT_EQ(g.status, c.get) << c.text;
    // On failure the data slot carries a message: the server's msg for status 0, or a fixed text
    // when the answer is unreadable or has no data.
    EXPECT_EQ(g.data.dump(), c.getData) << c.text;
    EXPECT_EQ(server_answer::ReadScoringChallenge(Cmd::PullScoringChallengeData, c.text).status,
              c.challenge)
        << c.text;
  }
  // An upload hands on only the status, even when the answer carries data.
  EXPECT_TRUE(server_answer::ReadUpload("{\"status\":2,\"data\":5}").data.is_null());
  // Status 2 with an empty object is a refusal for the challenge; its score sits at the top.
  EXPECT_EQ(server_answer::ReadScoringChallenge(Cmd::PullScoringChallengeData,
                                                "{\"status\":2,\"data\":{}}").status, 0);
  ServerAnswer score = server_answer::ReadScoringChallenge(
      Cmd::GetScoringChallengeScore, "{\"status\":1,\"score\":42,\"data\":{\"score\":7}}");
  EXPECT_EQ(score.status, 1);
  // The nested 7 is ignored in favour of the score beside the status.
  EXPECT_EQ(score.data, 42);
}

TEST_F(RequestLayerTest, AnUnusableGlobalListFallsBackToTheCacheAndAGoodOneIsWrittenOnceADay) {
  std::vector<std::pair<int, std::string>> got;
  // Keeps each callback's status and data, so both the number of calls and the last result can be
  // checked.
  auto h = [&](int s, const engine::Json& d) { got.emplace_back(s, d.dump()); };
  // No file yet: the packaged copy seeds it.
  ScoreRankRequest::GetListener(Cmd::GetRankList, "allrank", "", h);
  // An empty answer stands for a failed request, yet the caller gets one callback, with status 1
  // and the cached board.
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].first, 1);
  EXPECT_NE(got[0].second.find("Skylar"), std::string::npos);
  std::string file = Cache::GetPersistentPath(Cache::allrank);
  // The seeded file is an exact copy of the packaged text, so later reads come from the file.
  EXPECT_EQ(engine::Files::ReadAll(file), engine::Resources::LoadText("Rank/allRank"));
  // An empty cache text gives no usable answer.
  engine::Files::WriteAtomic(file, "");
  ScoreRankRequest::GetListener(Cmd::GetRankList, "allrank", "", h);
  // The damaged file was set aside and the packaged copy used again.
  EXPECT_EQ(got.back().first, 1);
  EXPECT_TRUE(engine::Files::Exists(file + ".damaged"));
  // Another key has no cache and no callback.
  size_t before = got.size();
  // Here the caller hears nothing at all, not even a failure, so code waiting on another key needs
  // its own time-out.
  ScoreRankRequest::GetListener(Cmd::GetRankList, "other", "garbage", h);
  EXPECT_EQ(got.size(), before);
  // Only the first good answer of a day is written; the daily reset opens the file again.
  std::string a1 = R"({"status":1,"data":{"x":{"score":1}}})";
  std::string a2 = R"({"status":1,"data":{"y":{"score":2}}})";
  ScoreRankRequest::GetListener(Cmd::GetRankList, "allrank", a1, h);
  ScoreRankRequest::GetListener(Cmd::GetRankList, "allrank", a2, h);
  // The second good answer finds the day's flag up and leaves the file alone. Seeding from the
  // packaged copy had not raised the flag, or a1 would not have been written either.
  EXPECT_EQ(engine::Files::ReadAll(file), a1);
  EXPECT_EQ(log->Count("writeallrank"), 1);
  // Does by hand what the daily reset does, after which the next good answer replaces the file.
  Cache::IsCacheAllRank(false);
  ScoreRankRequest::GetListener(Cmd::GetRankList, "allrank", a2, h);
  EXPECT_EQ(engine::Files::ReadAll(file), a2);
}

TEST_F(RequestLayerTest, AFailedCacheWriteLeavesTheDayOpen) {
  // A folder where the file should be: the write fails and the flag stays down.
  std::string dir = engine::Application::PersistentDataPath() + "/Rank/VipRun";
  // Takes up the path of the cache file with a folder, which a file write cannot replace.
  engine::Files::CreateDirectories(dir);
  Cache::WriteVIPRun(R"({"status":1,"data":{}})");
  // The flag goes up only after the write has succeeded. If it went up first, one failure would
  // keep later answers out of the cache for the rest of the day.
  EXPECT_FALSE(Cache::IsCacheVipRank());
  engine::Files::Remove(dir);
  // With the folder gone the same call succeeds and closes the day.
  Cache::WriteVIPRun(R"({"status":1,"data":{}})");
  EXPECT_TRUE(Cache::IsCacheVipRank());
}

TEST_F(RequestLayerTest, EachFamilySendsOneCommandInItsFourForms) {
  ScoreRankRequest& r = ScoreRankRequest::Instance();
  // The _Server forms take the tag, type and date of a board as separate values, while the others
  // take one finished key, "k" below.
  ScoreRankRequest::Board b{"allrank", RankType::week, "202650"};
  // Pairs a command with a function that picks one of its four methods, so a single loop can check
  // all eight families alike.
  struct Family {
    Cmd command;
    std::function<void(bool aes, bool server)> send;
  } families[] = {
      {Cmd::UploadScoreFixedLength, [&](bool a, bool s) {
         // The outer choice is between board and key and the inner one between enciphered and
         // plain; the families below follow the same pattern.
         s ? (a ? r.UploadScoreFixedLength_Server_AES(b, 5, nullptr) : r.UploadScoreFixedLength_Server(b, 5, nullptr))
           : (a ? r.UploadScoreFixedLength_AES("k", 5, nullptr) : r.UploadScoreFixedLength("k", 5, nullptr)); }},
      {Cmd::UploadScoreExpire, [&](bool a, bool s) {
         s ? (a ? r.UploadScoreExpire_Server_AES(b, 5, nullptr) : r.UploadScoreExpire_Server(b, 5, nullptr))
           : (a ? r.UploadScoreExpire_AES("k", 5, nullptr) : r.UploadScoreExpire("k", 5, nullptr)); }},
      {Cmd::GetUserScore, [&](bool a, bool s) {
         s ? (a ? r.GetUserScore_Server_AES(b, nullptr) : r.GetUserScore_Server(b, nullptr))
           : (a ? r.GetUserScore_AES("k", nullptr) : r.GetUserScore("k", nullptr)); }},
      {Cmd::GetUserRankIdx, [&](bool a, bool s) {
         s ? (a ? r.GetUserRankIdx_Server_AES(b, nullptr) : r.GetUserRankIdx_Server(b, nullptr))
           : (a ? r.GetUserRankIdx_AES("k", nullptr) : r.GetUserRankIdx("k", nullptr)); }},
      {Cmd::GetRankList, [&](bool a, bool s) {
         s ? (a ? r.GetRankList_Server_AES(b, 9, RankOrder::Desc, nullptr) : r.GetRankList_Server(b, 9, RankOrder::Desc, nullptr))
           : (a ? r.GetRankList_AES("k", 9, RankOrder::Desc, nullptr) : r.GetRankList("k", 9, RankOrder::Desc, nullptr)); }},
      {Cmd::GetRankListByUserRankID, [&](bool a, bool s) {
         s ? (a ? r.RequestRankListAroundUser_Server_AES(b, 1, 9, RankOrder::Asc, nullptr) : r.RequestRankListAroundUser_Server(b, 1, 9, RankOrder::Asc, nullptr))
           : (a ? r.RequestRankListAroundUser_AES("k", 1, 9, RankOrder::Asc, nullptr) : r.RequestRankListAroundUser("k", 1, 9, RankOrder::Asc, nullptr)); }},
      {Cmd::GetFriendRankList, [&](bool a, bool s) {
         s ? (a ? r.RequestFriendRankList_Server_AES(b, PlatFormType::facebook, "a,b", RankOrder::Desc, nullptr) : r.RequestFriendRankList_Server(b, PlatFormType::facebook, "a,b", RankOrder::Desc, nullptr))
           : (a ? r.RequestFriendRankList_AES("k", PlatFormType::facebook, "a,b", RankOrder::Desc, nullptr) : r.RequestFriendRankList("k", PlatFormType::facebook, "a,b", RankOrder::Desc, nullptr)); }},
      {Cmd::GetRankListWithScore, [&](bool a, bool s) {
         s ? (a ? r.RequestRankListWithScore_Server_AES(b, RankOrder::Asc, 1, 2, 1, nullptr) : r.RequestRankListWithScore_Server(b, RankOrder::Asc, 1, 2, 1, nullptr))
           : (a ? r.RequestRankListWithScore_AES("k", RankOrder::Asc, 1, 2, 1, nullptr) : r.RequestRankListWithScore("k", RankOrder::Asc, 1, 2, 1, nullptr)); }},
  };
  for (const Family& f : families) {
    for (int form = 0; form < 4; ++form) {
      sent.clear();
      // Bit 0 of form chooses enciphering and bit 1 the board form: 0 is plain with a key, 1
      // enciphered with a key, 2 plain with a board and 3 both.
      bool aes = form & 1, server = form & 2;
      f.send(aes, server);
      // One method makes exactly one request, so a form that also sent its plain twin would fail
      // here.
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0].command, f.command);
      EXPECT_EQ(sent[0].enciphered, aes);
      Params p = sent[0].params;
      if (aes) {
        // The table travels as one enciphered JSON object.
        ASSERT_EQ(p.count("p"), 1u);
        // Deciphers with the key from the settings of SetUp, the same one the layer used for
        // sending.
        auto plain = AesHelper::DecodeParams(p["p"]);
        ASSERT_TRUE(plain);
        auto j = nlohmann::json::parse(*plain);
        // The wrapper is replaced by the table found inside it, so the checks that follow are the
        // same for enciphered and plain forms.
        p.clear();
        // Reading as a string throws on any other type, so this also shows that numbers travel as
        // text.
        for (auto& [k, v] : j.items()) p[k] = v.get<std::string>();
      }
      // No caller passes the user id; the layer adds it from SecondManager. A missing entry would
      // read as an empty string and fail.
      EXPECT_EQ(p["userId"], "u1");
      if (server) {
        EXPECT_EQ(p["rankTag"], "allrank");
        // The rank type is sent as its number, not as its name.
        EXPECT_EQ(p["rankType"], "1");
        EXPECT_EQ(p["date"], "202650");
      } else {
        EXPECT_EQ(p["rankKey"], "k");
      }
    }
  }
}

// ---------------------------------------------------------------- over a real socket

class LoopbackTest : public testing_support::WorldFixture {
 protected:
  // Sets no key, so the tests on this fixture use only the plain forms.
  void SetUp() override {
    WorldFixture::SetUp();
    SecondManager::Instance().SetUserId("u1");
  }
  // Installs a fresh transport aimed at the loopback server and returns a plain pointer for
  // polling. NetworkRequest owns it, so the pointer must not be used after another transport has
  // been installed.
  CurlTransport* Use(CurlTransport::Limits limits = {}) {
    auto t = std::make_unique<CurlTransport>(server.Url("/api"), limits);
    CurlTransport* raw = t.get();
    NetworkRequest::Instance().SetTransport(std::move(t));
    return raw;
  }
  // Polls until nothing is pending; bounded in count and in time.
  bool Drain(CurlTransport* t, int maxPolls = 400) {
    // A steady clock, so a change of the system time cannot shorten or stretch the limit.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // 400 polls with pauses of 10 ms wait about 4 seconds, and the limit of 10 seconds covers
    // polls that are slow themselves. Time-outs used in tests have to stay well below that.
    for (int i = 0; i < maxPolls && std::chrono::steady_clock::now() < until; ++i) {
      t->Poll();
      // Looked at after the poll, so requests that finish in this round count at once, even in the
      // last round allowed.
      if (t->Pending() == 0) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  testing_support::LoopbackHttpServer server;
};

TEST_F(LoopbackTest, ARankListTravelsToTheServerAndItsAnswerComesBack) {
  CurlTransport* t = Use();
  server.Set(testing_support::LoopbackHttpServer::Mode::Answer,
             R"({"status":1,"msg":"","data":{"a":{"playerName":"Ann","score":9}}})");
  // A value no reader gives, so a callback that was not called cannot be mistaken for a failure
  // with -1.
  int status = -9;
  engine::Json data;
  ScoreRankRequest::Instance().GetRankList_Server({"allrank", RankType::week, "202650"}, 100,
                                                  RankOrder::Desc,
                                                  [&](int s, const engine::Json& d) {
                                                    status = s;
                                                    data = d;
                                                  });
  ASSERT_TRUE(Drain(t));
  EXPECT_EQ(status, 1);
  EXPECT_EQ(data["a"]["playerName"], "Ann");
  auto req = server.Requests();
  ASSERT_EQ(req.size(), 1u);
  // The command travels as its number, so renumbering the enum would change what the server is
  // asked for.
  EXPECT_NE(req[0].find("cmd=10"), std::string::npos);
  EXPECT_NE(req[0].find("rankTag=allrank"), std::string::npos);
  EXPECT_NE(req[0].find("userId=u1"), std::string::npos);
}

TEST_F(LoopbackTest, SlowEarlyClosedAndGarbledAnswersGiveNoUsableAnswer) {
  using Mode = testing_support::LoopbackHttpServer::Mode;
  // Each case breaks the exchange at another point: time, connection, protocol, HTTP status and
  // content. The HTTP 500 case carries a readable body with status 1, which must not be used.
  struct Case {
    Mode mode;
    const char* body;
    int delayMs;
    int status;
  } cases[] = {
      {Mode::Answer, R"({"status":1})", 1500, 200},  // slower than the time-out
      {Mode::CloseEarly, "", 0, 200},
      {Mode::Garbage, R"({"status":1})", 0, 200},
      {Mode::Answer, R"({"status":1,"msg":"x"})", 0, 500},
      {Mode::Answer, "not json at all", 0, 200},
  };
  CurlTransport::Limits limits;
  // Far below the 1500 ms delay of the first case, yet ample for a prompt answer over the
  // loopback.
  limits.timeoutMs = 500;
  for (const Case& c : cases) {
    // A new transport for each case, so nothing from the one before can still be pending.
    CurlTransport* t = Use(limits);
    server.Set(c.mode, c.body, c.delayMs, c.status);
    int status = -9;
    int calls = 0;
    ScoreRankRequest::Instance().UploadScoreExpire_Server(
        {"allrank", RankType::week, "d"}, 5, [&](int s, const engine::Json&) {
          status = s;
          ++calls;
        });
    ASSERT_TRUE(Drain(t)) << static_cast<int>(c.mode);
    // A failed request must call back exactly once: no call would leave the caller waiting, and a
    // second would handle the failure twice.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(status, -1) << static_cast<int>(c.mode) << " " << c.body;
  }
}

TEST_F(LoopbackTest, PlainHttpGoesOnlyToTheLoopbackAndABlankUserIsRefused) {
  // https may go to any host, plain http only to the numeric loopback address. The host is
  // compared as a whole, so a name that merely begins with that address is refused, and so is
  // localhost.
  struct Case {
    const char* url;
    bool allowed;
  } cases[] = {
      {"https://example.org/api", true},  {"http://127.0.0.1:8080/x", true},
      {"http://localhost/x", false},       {"http://10.0.0.1/x", false},
      {"http://127.0.0.1.example.org/", false}, {"ftp://127.0.0.1/", false},
      {"file:///etc/passwd", false},       {"not a url", false},
  };
  for (const Case& c : cases) EXPECT_EQ(CurlTransport::Allowed(c.url), c.allowed) << c.url;

  // A refused address is answered empty at once and nothing reaches any server.
  auto t = std::make_unique<CurlTransport>("http://192.0.2.1/api", CurlTransport::Limits{});
  CurlTransport* raw = t.get();
  NetworkRequest::Instance().SetTransport(std::move(t));
  int status = -9;
  ScoreRankRequest::Instance().GetUserScore("allrank", [&](int s, const engine::Json&) { status = s; });
  // Five polls are enough because a refusal does not wait for the network.
  ASSERT_TRUE(Drain(raw, 5));
  EXPECT_EQ(status, -1);
  EXPECT_GE(log->Count("refused"), 1);

  CurlTransport* local = Use();
  // The address is now allowed, so the blank user id is the only ground for refusal.
  SecondManager::Instance().SetUserId(" ");
  // Reset, or the -1 of the first part would satisfy the check without a callback.
  status = -9;
  ScoreRankRequest::Instance().GetUserScore("allrank", [&](int s, const engine::Json&) { status = s; });
  ASSERT_TRUE(Drain(local, 5));
  EXPECT_EQ(status, -1);
  // The request is stopped before it leaves; the server has not seen even a connection with a
  // request.
  EXPECT_TRUE(server.Requests().empty());
}

TEST_F(LoopbackTest, AnAnswerOverTheSizeLimitIsDropped) {
  CurlTransport::Limits limits;
  // The body below is more than four times this size.
  limits.maxBody = 1024;
  CurlTransport* t = Use(limits);
  server.Set(testing_support::LoopbackHttpServer::Mode::Answer,
             R"({"status":1,"data":")" + std::string(4096, 'a') + "\"}");
  int status = -9;
  ScoreRankRequest::Instance().GetUserRankIdx("allrank", [&](int s, const engine::Json&) { status = s; });
  ASSERT_TRUE(Drain(t));
  // The body is well formed and has status 1, so only the size limit can turn it into -1. The
  // answer is dropped whole.
  EXPECT_EQ(status, -1);
}

}  // namespace
