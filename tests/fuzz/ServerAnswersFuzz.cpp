// The readers of game-server answers: the envelope of each answer kind, the rank-list answer
// through the global list (with the player placed in it), the scoring challenge answer, the
// rank-list cache text, a picture cache file, the profile records' answers and the friends
// board with its profiles. The first byte picks the reader.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "src/server/ImageManager.h"
#include "src/server/RankLists.h"
#include "src/server/ScoreRankRequest.h"
#include "src/server/ScoringChallengeData.h"
#include "src/server/SecondManager.h"
#include "src/server/ServerAnswer.h"
#include "src/server/ServeTimeUpdate.h"
#include "src/server/ServerManager.h"
#include "tests/support/WorldFixture.h"

namespace {

// Only the world is owned here. The three pointers are borrowed and are set again with each new
// world, so none may be kept across a call to FuzzWorld().
struct Fixture {
  std::unique_ptr<engine::World> world;
  GlobalScrollView* list = nullptr;
  ScoringChallengeData* challenge = nullptr;
  FriendsScrollView* friends = nullptr;
};

Fixture& FuzzWorld() {
  // Kept to the end: tearing a world down among the other statics at exit is not safe.
  static Fixture& f = *new Fixture;
  static int uses = 0;
  // Each input calls this function twice, once from the entry point and once from Read, so a world
  // lasts for about 1000 inputs and not 2000.
  if (!f.world || ++uses % 2000 == 0) {
    f.world.reset();
    static const testing_support::TempDir dir;
    engine::Application::SetPersistentDataPath(dir.Path());
    // One step above Error, so that error messages from refused answers stay off the console as
    // well.
    engine::Log::SetConsoleLevel(
        static_cast<engine::LogLevel>(static_cast<int>(engine::LogLevel::Error) + 1));
    f.world = std::make_unique<engine::World>();
    // The seeds use "me" as a key and uuid too, so their answers contain an entry for the current
    // player.
    SecondManager::Instance().SetUserId("me");
    // A fixed time keeps readers that ask for the server time from depending on when the run takes
    // place.
    ServeTimeUpdate::Instance().SetServerTime(1796817600);
    // This has to come before any reading: reader 6 takes the current user's data and uses it
    // without a null check.
    ServerManager::Instance().RequestUserInformation(PlatFormType::guest, "me");
    f.list = engine::GameObject::Create("List")->AddComponent<GlobalScrollView>();
    f.challenge = engine::GameObject::Create("SC")->AddComponent<ScoringChallengeData>();
    f.friends = engine::GameObject::Create("Friends")->AddComponent<FriendsScrollView>();
  }
  return f;
}

// Must equal the number of cases in Read, which has no default. A new case is never picked until
// this is raised.
constexpr int kReaders = 8;

void Read(int reader, const std::string& input) {
  // The components are taken from this call's result, so they belong to the live world even when
  // this very call renewed it.
  Fixture& f = FuzzWorld();
  // The listeners need somewhere to deliver the status and data. The parsing before that is what
  // is exercised, so both are dropped.
  auto ignore = [](int, const engine::Json&) {};
  switch (reader) {
    case 0:
      ScoreRankRequest::UploadListener("allrank", input, ignore);
      ScoreRankRequest::ScoringChallengeListener(
          NetworkConnect::RequestCommand::GetScoringChallengeScore, input, ignore);
      break;
    case 1:
      ScoreRankRequest::GetListener(NetworkConnect::RequestCommand::GetUserScore, "allrank",
                                    input, ignore);
      break;
    // The text is parsed once and the same status and data go to both handlers, first to fill the
    // list and then to place the player.
    case 2: {
      ServerAnswer a = server_answer::ReadGet(input);
      f.list->PullGlobalListListener(a.status, a.data);
      f.list->PlaceHandler(a.status, a.data);
      break;
    }
    case 3: {
      ServerAnswer a = server_answer::ReadScoringChallenge(
          NetworkConnect::RequestCommand::PullScoringChallengeData, input);
      // Cleared for each input, so that a flag left by an earlier answer does not affect how this
      // one is handled.
      ScoringChallengeData::shared().GetServerData = false;
      f.challenge->PullGlobalListListener(a.status, a.data);
      // These two run after the listener, on whatever ranks and rewards it took from the answer.
      f.challenge->getMyRank();
      f.challenge->OrderRankReward();
      break;
    }
    case 4:
      f.list->ReadCached(input);
      break;
    case 5: {
      // Decoding is tried only when the file's own format reads. The error text is required by the
      // call and is not looked at.
      if (auto entry = ImageManager::ReadFile(input)) {
        std::string error;
        ImageManager::Decode(entry->second, error);
      }
      break;
    }
    case 6: {
      // The profile records' answers and the country look-up.
      ServerData* d = ServerManager::Instance().current();
      ServerAnswer a = server_answer::ReadGet(input);
      // One parsed answer is handed to three records that expect different things, so at least
      // some of them meet data of another shape. The country look-up takes the raw text instead.
      d->playerName->GetValueCallback(a.status, a.data);
      d->countryCode->GetValueCallback(a.status, a.data);
      d->medals->GetJsonDataCallback(a.status, a.data);
      d->countryCode->GetCountryCodeListener(input);
      // Only the status comes from the input here; the data passed along is an empty Json.
      d->playerName->UploadCallback(server_answer::ReadUpload(input).status, engine::Json());
      break;
    }
    case 7: {
      // The friends board, then the same answer as its profiles.
      ServerAnswer a = server_answer::ReadGet(input);
      f.friends->PullFriendsListListener(a.status, a.data);
      f.friends->PullFriendsInfoListener(a.status, a.data);
      break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  FuzzWorld();
  // The byte is reduced to 0 to 7, so a byte of 10 picks reader 2. The rest is copied with its
  // length, zero bytes included.
  Read(data[0] % kReaders, std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  return 0;
}

std::vector<std::string> FuzzSeeds() {
  FuzzWorld();
  auto tagged = [](int tag, const std::string& s) { return std::string(1, char(tag)) + s; };
  // Used for both the list answer and the cached text. The "me" entry has a score and no other
  // fields, so missing fields are covered from the start.
  std::string board = R"({"status":1,"msg":"","data":{"a":{"playerName":"A","country":"GB","playerLvl":"3","subscription":"no","picturlurl":"","score":900},"me":{"score":100}}})";
  // One score is the string "40" and the other the number 10, so both forms reach the score
  // reader.
  std::string challenge = R"({"status":1,"data":{"left_seconds":"3600","start_timestamp":1796000000,"multiple":2,"activity_time":604800,"rank_data":[{"uuid":"a","uinfo":{"playerName":"A","headiconID":"3","country":"HK","pictureUrl":""},"score":"40","last_season_score":5,"last_season_rank":2},{"uuid":"me","score":10}],"reward":[{"name":"n","rs_ceil":1,"rs_lower":3,"goods":[{"goods_type":1,"goods_num":100}]}]}})";
  // The status 4294967297 is 2^32 + 1, which would turn into 1 if cut to 32 bits. The picture seed
  // holds just the 8 bytes of the PNG signature, with the length given explicitly, and no image
  // data.
  return {
      tagged(0, R"({"status":0,"msg":"no"})"),
      tagged(0, R"({"status":1,"score":5})"),
      tagged(1, R"({"status":4294967297,"data":12})"),
      tagged(2, board),
      tagged(2, R"({"status":1,"data":{"x":{"level":140}}})"),
      tagged(3, challenge),
      tagged(4, board),
      tagged(6, R"({"status":1,"data":{"me":"Quinn"}})"),
      tagged(6, R"({"countryCode":"DE"})"),
      tagged(7, R"({"status":1,"data":{"a":5,"me":false,"b":{"facebookID":"x"}}})"),
      tagged(5, ImageManager::Encode("http://a/b.png", std::string("\x89PNG\r\n\x1a\n", 8))),
  };
}
