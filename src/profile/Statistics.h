#pragma once
// The profile's lifetime counters, one int per Stat, saved as one text ("Name=value;...").

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Enum.h"
#include "src/profile/Saturate.h"

// The names are stored in the save text.
ENGINE_ENUM(Stat, int, NotSet, Diamond, Goldbar, GoldChainClock, GoldChainDollar, GoldSkull,
            Headphones, LpBlack, TapeBlack, CoinsFriends, AllCoinsJetpack, OwnCharacters,
            TaskSetCompleted, TaskCompleted, TopRunRank1, TopRunRank2, TopRunRank3, TopRunRank4,
            TopRunRank5, TopRunRank6, TopRunRank7, TopRunRank8, TopRunRank9, TopRunRank10,
            TopRunRank5orBetter, PickupPowerup, PokeFriend, KeysCollected, TopRunRank0,
            ChestesOpened, TopRunFriendsBeaten, WordyWeekendChallengesCompleted)

ENGINE_ENUM(TempStat, int, CurrentCoinsJetpack, CurrentTaskSetOneRun, CurrentTimeActiveSnickers,
            CurrentScoreNoCoins)

class Statistics {
 public:
  static constexpr int kStatCount = 32;
  using StatChangedDelegate = std::function<void(Stat, int)>;

  // Write access through the indexer: stats[Stat::KeysCollected] += 1.
  class Entry {
   public:
    operator int() const { return owner_->Get(stat_); }
    Entry& operator=(int v) {
      owner_->Set(stat_, v);
      return *this;
    }
    Entry& operator=(const Entry& o) { return *this = static_cast<int>(o); }
    Entry& operator+=(int v) { return *this = SaturatingAdd(static_cast<int>(*this), v); }

   private:
    friend class Statistics;
    Entry(Statistics* owner, Stat stat) : owner_(owner), stat_(stat) {}
    Statistics* owner_;
    Stat stat_;
  };

  int operator[](Stat stat) const { return Get(stat); }
  Entry operator[](Stat stat) { return Entry(this, stat); }
  int Get(Stat stat) const;
  // Stores a changed value, marks the table dirty and tells the stat's handler.
  void Set(Stat stat, int value);
  // By name, ignoring letter case; an unknown name is an argument error.
  int Get(std::string_view statName) const;
  void Set(std::string_view statName, int value);

  void AddStatChangedHandler(Stat stat, StatChangedDelegate handler);
  // Handlers cannot be compared, so removal drops every handler of the stat.
  void RemoveStatChangedHandler(Stat stat);
  bool AnyListenerForStat(Stat stat) const;

  void Clear();
  void Copy(const Statistics& source);

  bool dirty() const { return dirty_; }

  std::string ToString() const;
  // Nothing when the text does not parse (a piece without "=", a bad number, a stat number
  // beyond the table).
  static std::optional<Statistics> Parse(std::string_view text);

 private:
  static int IndexOf(Stat stat);
  std::array<int, kStatCount> _values{};
  bool dirty_ = false;
  std::vector<std::vector<StatChangedDelegate>> _statChangedHandlers;
};
