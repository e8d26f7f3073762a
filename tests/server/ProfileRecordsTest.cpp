// The public profile's text and JSON records: what each asks and uploads when created, how
// answers change them, the country flow and the profile JSON.

#include <gtest/gtest.h>

#include <deque>

#include <nlohmann/json.hpp>

#include "engine/core/Prefs.h"
#include "src/profile/PlayerInfo.h"
#include "src/server/ImageManager.h"
#include "src/server/NetworkRequest.h"
#include "src/server/SecondManager.h"
#include "src/server/ServeTimeUpdate.h"
#include "src/server/ServerManager.h"
#include "tests/support/WorldFixture.h"

namespace {

using Cmd = NetworkConnect::RequestCommand;

struct Recorder : ServerTransport {
  struct Sent {
    Cmd command;
    Params params;
    std::function<void(const std::string&)> answer;
  };
  // A deque keeps earlier entries in place while an answer sends more.
  std::deque<Sent> sent;
  void Send(Cmd c, const Params& p, bool, std::function<void(const std::string&)> d) override {
    sent.push_back({c, p, std::move(d)});
  }
  void Get(const std::string&, std::function<void(bool, const std::string&)>) override {}
  // The requests of one command whose "key" is `key` (any key when empty).
  std::vector<Sent*> Of(Cmd c, const std::string& key = "") {
    std::vector<Sent*> out;
    for (Sent& s : sent)
      if (s.command == c && (key.empty() || s.params["key"] == key)) out.push_back(&s);
    return out;
  }
};

class ProfileRecordsTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    auto r = std::make_unique<Recorder>();
    rec = r.get();
    NetworkRequest::Instance().SetTransport(std::move(r));
    SecondManager::Instance().SetUserId("me");
    CountryCode::defaultValue() = "NotSet";
    ServeTimeUpdate::Instance().SetServerTime(1796817600);
  }
  void TearDown() override {
    CountryCode::defaultValue() = "NotSet";  // class-wide: later tests start unset
    WorldFixture::TearDown();
  }
  Recorder* rec = nullptr;
};

TEST_F(ProfileRecordsTest, AGuestsFreshRecordsAskTheServerAndStoreTheirDefaults) {
  PlayerInfo::Instance().amountOfLevel(7);
  ServerManager& m = ServerManager::Instance();
  m.RequestUserInformation(PlatFormType::guest, "me");
  ServerData* d = m.current();
  ASSERT_NE(d, nullptr);
  // Name, country and picture ask; level and subscription only store their defaults.
  EXPECT_EQ(rec->Of(Cmd::GetStringData, "playerName").size(), 1u);
  EXPECT_EQ(rec->Of(Cmd::GetStringData, "countryCode").size(), 1u);
  EXPECT_EQ(rec->Of(Cmd::GetStringData, "pictureUrl").size(), 1u);
  EXPECT_TRUE(rec->Of(Cmd::GetStringData, "playerLevel").empty());
  EXPECT_EQ(rec->Of(Cmd::GetCountryCode).size(), 1u);  // the class default is not known yet
  EXPECT_EQ(d->playerLevel->Value(), "7");
  EXPECT_EQ(d->subscription->Value(), "no");
  EXPECT_EQ(engine::Prefs::GetString("Network_PlayerLevel_me"), "7");
  EXPECT_EQ(engine::Prefs::GetString("Network_Score_me"), "no");
  // The profile record asks for the stored profile with an empty JSON key.
  auto json = rec->Of(Cmd::GetJsonData, "DADid");
  ASSERT_EQ(json.size(), 1u);
  EXPECT_EQ(json[0]->params["jsonKey"], "");
  // An asked record may ask again only once its answer came back.
  EXPECT_FALSE(d->playerName->rule.Check());
  rec->Of(Cmd::GetStringData, "playerName")[0]->answer(R"({"status":0,"msg":"busy"})");
  EXPECT_TRUE(d->playerName->rule.Check());
}

TEST_F(ProfileRecordsTest, AStoredLevelThatDiffersIsUploadedWhenTheRecordIsCreated) {
  engine::Prefs::SetString("Network_PlayerLevel_me", "3");
  PlayerInfo::Instance().amountOfLevel(9);
  ServerManager::Instance().RequestUserInformation(PlatFormType::guest, "me");
  auto up = rec->Of(Cmd::UploadStringData, "playerLevel");
  ASSERT_EQ(up.size(), 1u);
  EXPECT_EQ(up[0]->params["value"], "9");
  EXPECT_EQ(ServerManager::Instance().current()->playerLevel->Value(), "3");
  up[0]->answer(R"({"status":1,"msg":""})");
  EXPECT_EQ(ServerManager::Instance().current()->playerLevel->Value(), "9");
  // A level change reaches the record as a forced upload, even of the same text.
  rec->sent.clear();
  ServerManager::Instance().UploadPlayerLevel("9");
  EXPECT_EQ(rec->Of(Cmd::UploadStringData, "playerLevel").size(), 1u);
}

TEST_F(ProfileRecordsTest, AGetAnswerSetsTheOwnValueAndFalseMakesOnlyTheCountryAskAgain) {
  ServerManager& m = ServerManager::Instance();
  m.RequestUserInformation(PlatFormType::guest, "me");
  ServerData* d = m.current();
  const std::string nameBefore = d->playerName->Value();
  rec->sent.clear();
  int countryEvents = 0, nameEvents = 0;
  int owner = 0;
  m.RegisterOnCountryCodeChange(&owner, [&] { ++countryEvents; });
  m.RegisterOnPlayerNameChange(&owner, [&] { ++nameEvents; });

  struct Case {
    StringKeyValue* record;
    const char* answer;
  } falseAnswers[] = {
      {d->playerName.get(), R"({"status":1,"data":{"me":false}})"},
      {d->pictureUrl.get(), R"({"status":1,"data":{"me":false}})"},
      {d->countryCode.get(), R"({"status":1,"data":{"me":false}})"},
  };
  for (const Case& c : falseAnswers) {
    c.record->GetStringValue();
    rec->sent.back().answer(c.answer);
  }
  // Only the country record followed a "no value" with the country command.
  EXPECT_EQ(rec->Of(Cmd::GetCountryCode).size(), 1u);
  EXPECT_TRUE(rec->Of(Cmd::UploadStringData).empty());
  EXPECT_EQ(d->playerName->Value(), nameBefore);
  EXPECT_FALSE(d->playerName->rule.hasGotInitValue);

  // Another user's value, a number or a refusal change nothing; the own text is taken.
  for (const char* a : {R"({"status":1,"data":{"you":"Zed"}})", R"({"status":1,"data":{"me":5}})",
                        R"({"status":0,"msg":"no"})", "garbage"}) {
    d->playerName->GetStringValue();
    rec->sent.back().answer(a);
    EXPECT_EQ(d->playerName->Value(), nameBefore) << a;
  }
  d->playerName->GetStringValue();
  rec->sent.back().answer(R"({"status":1,"data":{"me":"Quinn"}})");
  EXPECT_EQ(d->playerName->Value(), "Quinn");
  EXPECT_TRUE(d->playerName->rule.hasGotInitValue);
  EXPECT_EQ(engine::Prefs::GetString("Network_PlayerName_me"), "Quinn");
  EXPECT_EQ(nameEvents, 1);
  EXPECT_EQ(countryEvents, 0);
  m.UnregisterOnCountryCodeChange(&owner);
  m.UnregisterOnPlayerNameChange(&owner);
}

TEST_F(ProfileRecordsTest, TheCountryAnswerBecomesTheDefaultAndIsUploaded) {
  CountryCode c("me");
  auto ask = rec->Of(Cmd::GetCountryCode);
  ASSERT_EQ(ask.size(), 1u);
  auto answer = ask[0]->answer;
  // Empty, not JSON, without the member, or not a text: ignored.
  for (const char* bad : {"", "<html>", R"({"country":"DE"})", R"({"countryCode":49})", "[1]"}) {
    answer(bad);
    EXPECT_EQ(CountryCode::defaultValue(), "NotSet") << bad;
  }
  EXPECT_TRUE(rec->Of(Cmd::UploadStringData).empty());
  answer(R"({"countryCode":"DE"})");
  EXPECT_EQ(CountryCode::defaultValue(), "DE");
  auto up = rec->Of(Cmd::UploadStringData, "countryCode");
  ASSERT_EQ(up.size(), 1u);
  EXPECT_EQ(up[0]->params["value"], "DE");
  up[0]->answer(R"({"status":1})");
  EXPECT_EQ(c._value, "DE");
  // A record made now knows the default and does not send the country command.
  rec->sent.clear();
  CountryCode other("you");
  EXPECT_TRUE(rec->Of(Cmd::GetCountryCode).empty());
  EXPECT_EQ(other._value, "DE");
}

TEST_F(ProfileRecordsTest, ReadingAnUnsetCountryAsksTheServerAndTheExpiryFormPicksTheCommand) {
  CountryCode c("me");
  rec->sent.clear();
  EXPECT_EQ(c.Value(), "NotSet");
  EXPECT_EQ(rec->Of(Cmd::GetStringData, "countryCode").size(), 1u);
  // Equal to the default: the country command; another value: uploaded.
  c.UploadWithLocalValueWhenOutofExpire();
  EXPECT_EQ(rec->Of(Cmd::GetCountryCode).size(), 1u);
  c.Synchronise("FR");
  rec->sent.clear();
  c.UploadWithLocalValueWhenOutofExpire();
  ASSERT_EQ(rec->Of(Cmd::UploadStringData, "countryCode").size(), 1u);
  EXPECT_TRUE(rec->Of(Cmd::GetCountryCode).empty());
}

TEST_F(ProfileRecordsTest, AGivenNameIsUploadedAndStoredOnlyOnceConfirmed) {
  engine::Prefs::SetString("Network_PlayerName_me", "Old");
  PlayerName n("me", "New");
  auto up = rec->Of(Cmd::UploadStringData, "playerName");
  ASSERT_EQ(up.size(), 1u);
  EXPECT_EQ(up[0]->params["value"], "New");
  EXPECT_EQ(n.Value(), "New");
  EXPECT_EQ(engine::Prefs::GetString("Network_PlayerName_me"), "Old");
  up[0]->answer(R"({"status":1})");
  EXPECT_EQ(engine::Prefs::GetString("Network_PlayerName_me"), "New");
  EXPECT_TRUE(n.rule.hasGotInitValue);
  // The same given value as stored sends nothing.
  rec->sent.clear();
  PlayerName same("me", "New");
  EXPECT_TRUE(rec->sent.empty());
  // A refused upload keeps the stored value.
  FacebookID f("me", "fb1");
  ASSERT_EQ(rec->Of(Cmd::UploadStringData, "facebookID").size(), 1u);
  EXPECT_EQ(engine::Prefs::GetString("Network_FacebookID_me"), "fb1");
  rec->sent.clear();
  FacebookID g("me", "fb2");
  rec->Of(Cmd::UploadStringData, "facebookID")[0]->answer(R"({"status":0,"msg":"no"})");
  EXPECT_EQ(engine::Prefs::GetString("Network_FacebookID_me"), "fb1");
}

TEST_F(ProfileRecordsTest, TheProfileJsonKeepsItsOrderEscapesAndCarriesTheConfirmedName) {
  ServerManager& m = ServerManager::Instance();
  m.RequestUserInformation(PlatFormType::guest, "me");
  ServerData* d = m.current();
  d->countryCode->Synchronise("GB");
  d->pictureUrl->Synchronise("");
  // The server has no profile yet: it is uploaded.
  auto get = rec->Of(Cmd::GetJsonData, "DADid");
  ASSERT_EQ(get.size(), 1u);
  auto answer = get[0]->answer;
  rec->sent.clear();
  answer(R"({"status":1,"data":{"me":false}})");
  ASSERT_EQ(rec->Of(Cmd::UploadJsonData, "DADid").size(), 1u);
  EXPECT_TRUE(d->medals->rule.hasGotInitValue);

  // A confirmed name upload updates the profile with the new name, quotes escaped.
  rec->sent.clear();
  m.UploadPlayerName("Al \"Ace\" \\o/");
  rec->Of(Cmd::UploadStringData, "playerName")[0]->answer(R"({"status":1})");
  auto up = rec->Of(Cmd::UploadJsonData, "DADid");
  ASSERT_EQ(up.size(), 1u);
  const std::string text = up[0]->params["json"];
  EXPECT_EQ(text.find(R"({"playerName":"Al \"Ace\" \\o/","country":"GB","playerLvl":)"), 0u) << text;
  engine::Json j = engine::Json::parse(text);
  std::vector<std::string> keys;
  for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"playerName", "country", "playerLvl", "subscription",
                                            "picturlurl", "facebookID"}));
  EXPECT_EQ(j["subscription"], "no");
  EXPECT_EQ(j["facebookID"], "");
  // A profile the server has is left alone.
  rec->sent.clear();
  d->medals->GetJsonData();
  rec->sent.back().answer(R"({"status":1,"data":{"me":{"playerName":"X"}}})");
  EXPECT_TRUE(rec->Of(Cmd::UploadJsonData).empty());
}

TEST_F(ProfileRecordsTest, TheChallengeProfileTakesTheRecordsOfTheCurrentUser) {
  ServerManager& m = ServerManager::Instance();
  EXPECT_FALSE(m.UpdateScoringChallengeDate().has_value());
  m.RequestUserInformation(PlatFormType::guest, "me");
  m.current()->playerName->Synchronise("Rin");
  m.current()->countryCode->Synchronise("JP");
  engine::Json j = engine::Json::parse(*m.UpdateScoringChallengeDate());
  EXPECT_EQ(j["playerName"], "Rin");
  EXPECT_EQ(j["country"], "JP");
  EXPECT_EQ(j["headiconID"], std::to_string(NameTools::GetHeadID()));
}

}  // namespace
