#pragma once
// The last global and VIP list answers, kept in the files "Rank/allRank" and "Rank/VipRun" of
// the persistent data folder so the lists can be shown when the server gives no usable answer.
// Each file is seeded from the packaged copy of the same name; a file is rewritten at most once
// a day per list. A file that is not a list answer is set aside (".damaged") and the packaged
// copy used in its place.

#include <functional>
#include <optional>
#include <string>

class Cache {
 public:
  static constexpr const char* allrank = "allRank";
  static constexpr const char* dadid = "VipRun";

  static void ReadAllRank(const std::function<void(const std::string&)>& onComplete);
  static void ReadVIPRun(const std::function<void(const std::string&)>& onComplete);
  // The text of a list, seeding the file from the packaged copy; nothing without either.
  static std::optional<std::string> Read(const std::string& fileName);
  static void WriteAllRank(const std::string& text);
  static void WriteVIPRun(const std::string& text);

  static bool IsCacheAllRank();
  static void IsCacheAllRank(bool v);
  static bool IsCacheVipRank();
  static void IsCacheVipRank(bool v);

  static std::string GetPersistentPath(const std::string& fileName);
  static std::string GetStreamingAssetsPath(const std::string& fileName);
  // False (logged) when the file cannot be written.
  static bool Save(const std::string& fileName, const std::string& text);
};
