#pragma once
// File access for saves, preferences and caches. Writes go through a temporary file in the
// same folder, synced, then renamed over the target, so a crash leaves the old or the new
// file whole, never a mix.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::Files {

std::optional<std::string> ReadAll(const std::string& path);
// Temporary file "<path>.tmp" (or tmpPath), fsync, rename, fsync of the folder.
bool WriteAtomic(const std::string& path, std::string_view data, const std::string& tmpPath = {});
bool Exists(const std::string& path);
bool IsDirectory(const std::string& path);
bool CreateDirectories(const std::string& path);
bool Remove(const std::string& path);
bool Copy(const std::string& from, const std::string& to);
bool Rename(const std::string& from, const std::string& to);
std::vector<std::string> List(const std::string& dir);  // file names, sorted
std::string Join(std::string_view a, std::string_view b);

using Clock = std::chrono::system_clock;
std::optional<Clock::time_point> LastWriteTimeUtc(const std::string& path);
bool SetLastWriteTimeUtc(const std::string& path, Clock::time_point t);
// WriteAtomic whose file carries the given last write time from the moment it appears, so
// readers that order files by that time never see it out of order.
bool WriteAtomic(const std::string& path, std::string_view data, const std::string& tmpPath,
                 Clock::time_point lastWriteTime);

}  // namespace engine::Files
