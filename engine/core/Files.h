#pragma once
// File access for saves, preferences and caches. Writes go through a temporary file in the
// same folder, synced, then renamed over the target, so a crash leaves the old or the new
// file whole, never a mix.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::Files {

std::optional<std::string> ReadAll(const std::string& path);

// One read of a file that must be a regular file of at most maxBytes. A pipe, device or
// folder is never opened for reading (so it cannot hang or run without bound).
struct ReadResult {
  enum class Status { Ok, Missing, NotRegular, TooLarge, Failed };
  Status status = Status::Failed;
  int error = 0;  // errno of the call that failed (Failed, Missing)
  std::string bytes;
  bool Ok() const { return status == Status::Ok; }
  // Why it was not read, for a log line ("it cannot be read: Permission denied").
  std::string Reason() const;
};
ReadResult ReadRegular(const std::string& path, size_t maxBytes);
// A seam for tests: when set, it is asked before each ReadRegular and a nonzero errno it
// returns fails that read as the system would (EIO, EACCES ...). Empty to remove.
void SetReadFault(std::function<int(const std::string& path)> fault);

// Holds an advisory lock on a folder for the rest of the process ("<dir>/.lock"); false when
// another process holds it (or the lock file cannot be made).
bool LockFolder(const std::string& dir, std::string* error = nullptr);
// Temporary file "<path>.tmp" (or tmpPath), fsync, rename, fsync of the folder.
bool WriteAtomic(const std::string& path, std::string_view data, const std::string& tmpPath = {});
bool Exists(const std::string& path);
bool IsDirectory(const std::string& path);
bool CreateDirectories(const std::string& path);
bool Remove(const std::string& path);
bool Copy(const std::string& from, const std::string& to);
bool Rename(const std::string& from, const std::string& to);
std::vector<std::string> List(const std::string& dir);  // file names, sorted
// Every entry of a folder whatever its kind (files, folders, pipes ...), sorted.
std::vector<std::string> ListAll(const std::string& dir);
std::string Join(std::string_view a, std::string_view b);

using Clock = std::chrono::system_clock;
std::optional<Clock::time_point> LastWriteTimeUtc(const std::string& path);
bool SetLastWriteTimeUtc(const std::string& path, Clock::time_point t);
// WriteAtomic whose file carries the given last write time from the moment it appears, so
// readers that order files by that time never see it out of order.
bool WriteAtomic(const std::string& path, std::string_view data, const std::string& tmpPath,
                 Clock::time_point lastWriteTime);

}  // namespace engine::Files
