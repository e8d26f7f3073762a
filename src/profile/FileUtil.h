#pragma once
// Sealed, rotating save files. Each slot ("<path>.0" to "<path>.<slots - 1>") holds
//   Int32 digest length, SHA-1 digest of (integrity text + payload), Int32 payload length, payload
// all little-endian. A save writes the slots after the newest one; a load takes the newest
// slot whose digest matches. The seal only detects damage: the payload is stored in clear.

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Files.h"
#include "src/profile/BinaryStream.h"
#include "src/common/OrderedMap.h"

class CheckEncoding {
 public:
  // 20 bytes.
  static std::string ComputeSHA1(std::string_view bytes);
};

class FileUtil {
 public:
  // No candidate file exists at all.
  class FileNotFoundError : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };
  using Accept = std::function<bool(const std::string& file, const std::string& payload)>;

  // Argument errors are std::invalid_argument naming "data", "path", "offset" or "length";
  // when no slot could be written, std::runtime_error("All attempts to write failed").
  // A length of -1 means the rest of the data after offset.
  static void Save(const std::string& path, std::string_view data, const std::string& secret,
                   int offset, int length, int redundancy, int slots,
                   const std::string& alternatePath = {}, int alternateRedundancy = 0,
                   int alternateSlots = 0);

  // The payload of the newest file whose digest matches and that `accept` takes (a payload that
  // verifies but does not parse must not hide an older good one). Throws FileNotFoundError when
  // there is no candidate, std::runtime_error("File is corrupt along with all redundant files")
  // when none qualifies.
  // Every candidate skipped is logged at warning level with its name and the reason. Candidates
  // that exist but could not be read (an I/O or permission error, not damage) are added to
  // `unreadable` when given.
  static std::string Load(const std::string& path, const std::string& secret,
                          const std::string& alternatePath = {},
                          bool useLastModifiedPathIfNoSlots = false, const Accept& accept = {},
                          std::vector<std::string>* unreadable = nullptr);

  // A slot is a regular file of at most this size; others are skipped.
  static constexpr size_t kMaxSlotBytes = 1 << 20;
  // The temporary file a save of this process writes before renaming it into a slot.
  static std::string TemporaryPath(const std::string& path);

  // Candidate files of a path, newest first: the plain file (unless slotsOnly) and the slot
  // files "<name>.<number>", number 0 or more.
  static std::vector<std::string> GetFilesForPath(const std::string& path, bool slotsOnly);
  // The extension as a slot number; -1 without one or when it is not a number.
  static int GetSlotForPath(const std::string& path);
  // Slot of the newest candidate, -1 when there is none (the plain file is -1 too). With
  // fixTimestamps, candidates dated in the future are moved back so the newest is a minute old.
  static int GetMostRecentSlot(const std::string& path, bool fixTimestamps);
  // The payload when the file reads whole and its digest matches.
  static std::optional<std::string> TryLoadFile(const std::string& path,
                                                std::string_view integrityBytes);
  // As TryLoadFile, saying why there is no payload: the read (Ok when it was read but is
  // damaged, with `damage` set to the reason).
  static std::optional<std::string> TryLoadFile(const std::string& path,
                                                std::string_view integrityBytes,
                                                engine::Files::ReadResult& read,
                                                std::string& damage);
  // The payload of a slot file's bytes when they read whole and the digest matches.
  static std::optional<std::string> ReadSlotFile(std::string_view bytes,
                                                 std::string_view integrityBytes,
                                                 std::string* damage = nullptr);
  // Header and payload of one slot file.
  static std::string BuildSlotFile(std::string_view payload, const std::string& secret);

  static bool ArraysAreEqual(const std::optional<std::string>& a,
                             const std::optional<std::string>& b);

  static std::optional<engine::Files::Clock::time_point> GetLastWriteTimeUtc(
      const std::string& path);
  static bool SetLastWriteTimeUtc(const std::string& path, engine::Files::Clock::time_point t);

  // Enumeration-keyed tables of the payload: Int32 count, then name and value per entry.
  template <engine::ReflectedEnum E>
  static void WriteEnumStringDictionary(BinaryWriter& w, const OrderedMap<E, std::string>& map) {
    w.WriteInt32(static_cast<int32_t>(map.Size()));
    for (const auto& [k, v] : map) {
      w.WriteString(NameOrThrow(k));
      w.WriteString(v);
    }
  }
  template <engine::ReflectedEnum E>
  static void WriteEnumIntDictionary(BinaryWriter& w, const OrderedMap<E, int>& map) {
    w.WriteInt32(static_cast<int32_t>(map.Size()));
    for (const auto& [k, v] : map) {
      w.WriteString(NameOrThrow(k));
      w.WriteInt32(v);
    }
  }
  // Entries whose name is not a name of the enumeration (exact letter case) are skipped.
  template <engine::ReflectedEnum E>
  static OrderedMap<E, std::string> ReadEnumStringDictionary(BinaryReader& r) {
    OrderedMap<E, std::string> out;
    int32_t n = ReadCount(r);
    for (int32_t i = 0; i < n; ++i) {
      std::string name = r.ReadString();
      std::string value = r.ReadString();
      if (auto key = engine::ParseEnum<E>(name)) out[*key] = std::move(value);
    }
    return out;
  }
  // Names ignore letter case; one that is not a member fails the read (std::runtime_error).
  template <engine::ReflectedEnum E>
  static OrderedMap<E, int> ReadEnumIntDictionary(BinaryReader& r) {
    OrderedMap<E, int> out;
    int32_t n = ReadCount(r);
    for (int32_t i = 0; i < n; ++i) {
      std::string name = r.ReadString();
      int value = r.ReadInt32();
      auto key = engine::ParseEnum<E>(name, true);
      if (!key) throw std::runtime_error("Requested value '" + name + "' was not found.");
      out[*key] = value;
    }
    return out;
  }

  static void WriteStringStringDictionary(BinaryWriter& w,
                                          const OrderedMap<std::string, std::string>& map);
  static OrderedMap<std::string, std::string> ReadStringStringDictionary(BinaryReader& r);
  static std::optional<std::string> ReadAllBytes(const std::string& path);
  static bool WriteAllBytes(const std::string& path, std::string_view data);

 private:
  template <engine::ReflectedEnum E>
  static std::string NameOrThrow(E key) {
    std::string name = engine::EnumName(key);
    if (name.empty()) throw std::runtime_error("Key is not enum constant");
    return name;
  }
  static int32_t ReadCount(BinaryReader& r) {
    int32_t n = r.ReadInt32();
    if (n < 0) throw std::runtime_error("Negative entry count");
    return n;
  }
  static void SaveSlots(const std::string& path, std::string_view file, int redundancy, int slots);
  static int MostRecentSlot(const std::string& path, bool fixTimestamps,
                            engine::Files::Clock::time_point* newest);
};
