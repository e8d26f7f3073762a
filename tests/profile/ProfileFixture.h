#pragma once
// A fresh world with the profile's and the screens' hooks wired, a small character table, a fixed clock (local
// time one hour ahead of UTC) and helpers to write slot files by hand.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/Files.h"
#include "src/app/start/Wiring.h"
#include "src/profile/BinaryStream.h"
#include "src/profile/Characters.h"
#include "src/profile/DateTime.h"
#include "src/profile/FileUtil.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/SaveSeal.h"
#include "tests/support/WorldFixture.h"

namespace profile_test {

// Every slot write is synced; a memory-backed temporary folder keeps the many writes of these
// tests fast (a TMPDIR already set wins).
inline void PreferMemoryTempDir() {
  if (engine::Files::IsDirectory("/dev/shm")) ::setenv("TMPDIR", "/dev/shm", 0);
}

inline DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return DateTime::FromCivil(y, mo, d, h, mi, s);
}

// Fifteen characters: slick free, spike bought with 50 tokens, frank 5000 coins from level 3,
// nijia 30 keys from level 2, the rest 100 tokens each.
inline void FillCharacterTable() {
  auto& data = Characters::characterData();
  data.Clear();
  for (int i = 0; i < 15; ++i) {
    Characters::Model m;
    m.order = i;
    m.unlockType = Characters::UnlockType::symbols;
    m.Price = 100;
    data[static_cast<Characters::CharacterType>(i)] = m;
  }
  data[Characters::CharacterType::slick].unlockType = Characters::UnlockType::free;
  data[Characters::CharacterType::slick].Price = 0;
  data[Characters::CharacterType::spike].Price = 50;
  auto& frank = data[Characters::CharacterType::frank];
  frank.unlockType = Characters::UnlockType::coins;
  frank.Price = 5000;
  frank.Level = 3;
  auto& nijia = data[Characters::CharacterType::nijia];
  nijia.unlockType = Characters::UnlockType::keys;
  nijia.Price = 30;
  nijia.Level = 2;
  auto& order = Characters::characterOrder();
  order.clear();
  for (int i = 0; i < 15; ++i) order.push_back(static_cast<Characters::CharacterType>(i));
}

class ProfileFixture : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    PreferMemoryTempDir();
    WorldFixture::SetUp();
    WireProfileHooks();  // the profile reaches its owners as the start-up wires it
    WireScreenHooks();   // and the screens reach the meta-game and the rewards
    Clock::SetFixed(At(2026, 3, 4, 10, 0, 0), 60);
    FillCharacterTable();
  }

  PlayerInfo& Profile() { return PlayerInfo::Instance(); }
  // A clean profile (written once, so nothing is dirty).
  PlayerInfo& CleanProfile() {
    PlayerInfo& p = PlayerInfo::Instance();
    p.Save();
    return p;
  }
  // A new start of the game: the profile is read again from the files.
  PlayerInfo& Reload() {
    PlayerInfo::ResetInstance();
    return PlayerInfo::Instance();
  }
  std::string Base() const { return PlayerInfo::GetSavePath(); }
  std::string Slot(int i) const { return Base() + "." + std::to_string(i); }

  // Writes a sealed slot file holding `payload`, dated `secondsAgo` in the past.
  void WriteSlot(int slot, const std::string& payload, int secondsAgo) {
    std::string path = slot < 0 ? Base() : Slot(slot);
    engine::Files::CreateDirectories(dataDir->Path());
    ASSERT_TRUE(engine::Files::WriteAtomic(
        path, FileUtil::BuildSlotFile(payload, SaveSeal::IntegrityText())));
    engine::Files::SetLastWriteTimeUtc(
        path, engine::Files::Clock::now() - std::chrono::seconds(secondsAgo));
  }

  // A payload with the given key texts and consumable counts, written as the profile writes it.
  static std::string Payload(const std::vector<std::pair<std::string, std::string>>& keys,
                             const std::vector<std::pair<std::string, int>>& amounts = {},
                             const std::vector<std::pair<std::string, int>>& tiers = {}) {
    BinaryWriter w;
    w.WriteInt32(1);
    w.WriteInt32(static_cast<int32_t>(keys.size()));
    for (const auto& [k, v] : keys) {
      w.WriteString(k);
      w.WriteString(v);
    }
    w.WriteInt32(static_cast<int32_t>(amounts.size()));
    for (const auto& [k, v] : amounts) {
      w.WriteString(k);
      w.WriteInt32(v);
    }
    w.WriteInt32(static_cast<int32_t>(tiers.size()));
    for (const auto& [k, v] : tiers) {
      w.WriteString(k);
      w.WriteInt32(v);
    }
    return w.Take();
  }
};

}  // namespace profile_test
