/*
 * Writes sealed save files into numbered slots and finds the newest one that still reads back
 * intact. A save builds one byte string (length, digest, length, payload) and hands it to the slot
 * writer, which picks its targets from the last-write times on disk. A load lists candidates by
 * those same times, newest first, and returns the first whose digest matches and which the caller
 * accepts. The timestamps are thus the only record of which slot is current, so copying or
 * touching a file changes both what loads and where the next save goes.
 */
#include "src/profile/FileUtil.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>

#include <unistd.h>

#include "engine/core/Log.h"

namespace fs = std::filesystem;
using FileClock = engine::Files::Clock;

std::string CheckEncoding::ComputeSHA1(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &len, EVP_sha1(), nullptr) != 1)
    throw std::runtime_error("SHA-1 failed");
  // The digest is raw bytes, not hex text, and can contain zero bytes, so the string is built with
  // an explicit length.
  return std::string(reinterpret_cast<const char*>(digest), len);
}

namespace {

// A bare file name has no parent, so "save" gives "." and the folder can still be listed.
std::string FolderOf(const std::string& path) {
  std::string dir = fs::path(path).parent_path().string();
  return dir.empty() ? "." : dir;
}

std::string FileNameOf(const std::string& path) {
  return fs::path(path).filename().string();
}

bool StartsWithIgnoreCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) !=
        std::tolower(static_cast<unsigned char>(prefix[i])))
      return false;
  return true;
}

// "<base>.<digits>": only names the rotation itself writes count as slots, so that copies
// such as "playerdata.bad.0" or "playerdata.0.tmp" are never loaded.
int SlotOfName(std::string_view name, std::string_view base) {
  // The shortest slot name adds a dot and one digit to the base. The plain file is shorter than
  // that and yields -1. With base "playerdata", "playerdata.12" gives 12.
  if (name.size() < base.size() + 2 || name[base.size()] != '.') return -1;
  std::string_view digits = name.substr(base.size() + 1);
  // Nine digits reach at most 999999999, which fits an int, so the loop below cannot overflow.
  if (digits.size() > 9) return -1;
  int v = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return -1;
    v = v * 10 + (c - '0');
  }
  return v;
}

struct Candidate {
  std::string path;
  FileClock::time_point time;
};

// An empty result covers both a missing folder and a path that ends in a separator, which has no
// file name.
std::vector<Candidate> Candidates(const std::string& path, bool slotsOnly) {
  std::vector<Candidate> out;
  std::string dir = FolderOf(path);
  std::string base = FileNameOf(path);
  if (base.empty() || !engine::Files::IsDirectory(dir)) return out;
  // Entries of every kind: one that is not a regular file is skipped with a warning when read.
  for (const std::string& name : engine::Files::ListAll(dir)) {
    if (!StartsWithIgnoreCase(name, base)) continue;
    // The prefix already matched, so equal length means the name is the base itself, apart from
    // letter case.
    bool plain = name.size() == base.size();
    if (plain ? slotsOnly : SlotOfName(name, base) < 0) continue;
    std::string full = engine::Files::Join(dir, name);
    auto t = engine::Files::LastWriteTimeUtc(full);
    // An entry whose time cannot be read has no place in the order and is left out.
    if (!t) continue;
    out.push_back({full, *t});
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const Candidate& a, const Candidate& b) { return a.time > b.time; });
  return out;
}

std::string Int32Bytes(int32_t v) {
  BinaryWriter w;
  w.WriteInt32(v);
  return w.Take();
}

}  // namespace

std::string FileUtil::BuildSlotFile(std::string_view payload, const std::string& secret) {
  // The secret goes in front of the payload for hashing only; it is never written to the file.
  // ReadSlotFile must join the two in the same order or no digest would match.
  std::string sealed = secret;
  sealed.append(payload);
  std::string digest = CheckEncoding::ComputeSHA1(sealed);
  std::string file;
  // The 8 is the two Int32 lengths. With a 20-byte digest, a payload of 100 bytes makes a file of
  // 128 bytes.
  file.reserve(8 + digest.size() + payload.size());
  file += Int32Bytes(static_cast<int32_t>(digest.size()));
  file += digest;
  file += Int32Bytes(static_cast<int32_t>(payload.size()));
  file.append(payload);
  return file;
}

void FileUtil::Save(const std::string& path, std::string_view data, const std::string& secret,
                    int offset, int length, int redundancy, int slots,
                    const std::string& alternatePath, int alternateRedundancy, int alternateSlots) {
  if (path.empty()) throw std::invalid_argument("path");
  // An offset equal to the data size is allowed and leaves an empty payload.
  if (offset < 0 || static_cast<size_t>(offset) > data.size())
    throw std::invalid_argument("offset");
  if (length == -1) length = static_cast<int>(data.size() - offset);
  if (length < 0 || static_cast<size_t>(offset) + static_cast<size_t>(length) > data.size())
    throw std::invalid_argument("length");
  std::string file = BuildSlotFile(data.substr(offset, length), secret);
  // The primary path goes first, and an exception from it means the alternate is not attempted.
  // Both receive the same bytes.
  SaveSlots(path, file, redundancy, slots);
  if (!alternatePath.empty()) SaveSlots(alternatePath, file, alternateRedundancy, alternateSlots);
}

std::string FileUtil::TemporaryPath(const std::string& path) {
  return path + ".tmp." + std::to_string(static_cast<long>(::getpid()));
}

void FileUtil::SaveSlots(const std::string& path, std::string_view file, int redundancy,
                         int slots) {
  // Each new file must be the newest candidate even when the clock's resolution is coarser than
  // the time between two writes.
  FileClock::time_point last{};
  std::string tmp = TemporaryPath(path);
  int written = 0;
  auto write = [&](const std::string& target) {
    // If two copies are written while the clock still reads the same value, the second is dated a
    // microsecond after the first, which keeps their order definite.
    FileClock::time_point t = std::max(FileClock::now(), last + std::chrono::microseconds(1));
    if (!engine::Files::WriteAtomic(target, file, tmp, t)) return false;
    ++written;
    last = t;
    return true;
  };
  // With neither redundancy nor slots requested, the plain file itself is replaced and no number
  // is added.
  if (redundancy < 1 && slots < 1) {
    write(path);
  } else {
    // Also moves future-dated candidates back and sets the newest time as the floor for the new
    // timestamps. The result is -1 when there is no candidate or the plain file is newest, so
    // writing then starts at slot 0.
    int s = MostRecentSlot(path, true, &last);
    int n = std::max(slots, 1);
    // Redundancy counts the extra copies. With 3 slots, redundancy 1 and slot 1 newest, two copies
    // are wanted and go to slots 2 and 0, leaving slot 1 as the older save.
    int wanted = std::max(redundancy, 0) + 1;
    // A slot that cannot be written (a folder or a locked file in its place) gives its turn to
    // the next slot number, so one blocked name never stops every later save; no slot number
    // is tried twice in one save.
    for (int tried = 0; written < wanted && tried < std::max(n, wanted); ++tried) {
      s = s + 1 < n ? s + 1 : 0;
      write(path + "." + std::to_string(s));
    }
  }
  // One successful copy is enough; fewer copies than wanted is not reported.
  if (written == 0) throw std::runtime_error("All attempts to write failed");
}

std::string FileUtil::Load(const std::string& path, const std::string& secret,
                           const std::string& alternatePath, bool useLastModifiedPathIfNoSlots,
                           const Accept& accept, std::vector<std::string>* unreadable) {
  if (path.empty()) throw std::invalid_argument("path");
  // Slots are preferred over plain files only when an alternate path is given as well; otherwise
  // the plain file competes with the slots by time.
  bool slotsOnly = !alternatePath.empty() && useLastModifiedPathIfNoSlots;
  bool anyCandidate = false;
  auto tryList = [&](const std::vector<std::string>& files) -> std::optional<std::string> {
    for (const auto& f : files) {
      // Set before reading, so that files which exist but fail or are refused lead to the corrupt
      // error at the end, not to the not-found one.
      anyCandidate = true;
      engine::Files::ReadResult read;
      std::string damage;
      auto payload = TryLoadFile(f, secret, read, damage);
      if (payload) {
        if (!accept || accept(f, *payload)) return payload;
        continue;  // the caller says why
      }
      std::string reason;
      if (!read.Ok()) {
        reason = read.status == engine::Files::ReadResult::Status::TooLarge
                     ? "it is larger than " + std::to_string(kMaxSlotBytes / (1 << 20)) + " MB"
                     : read.Reason();
        // Only a failed read is reported to the caller; an oversized or damaged file is just
        // logged.
        if (read.status == engine::Files::ReadResult::Status::Failed && unreadable)
          unreadable->push_back(f);
      } else {
        reason = damage;
      }
      engine::Log::Warning("The save file " + FileNameOf(f) + " was skipped: " + reason);
    }
    return std::nullopt;
  };
  // Every candidate of the primary path is tried before the alternate, so an older good primary
  // file wins over a newer alternate one.
  if (auto p = tryList(GetFilesForPath(path, slotsOnly))) return *p;
  if (!alternatePath.empty())
    if (auto p = tryList(GetFilesForPath(alternatePath, slotsOnly))) return *p;
  // The plain files were held back above, so they are the last resort. Here the two paths do
  // compete by time, and a tie goes to the primary.
  if (slotsOnly) {
    std::vector<Candidate> plain;
    for (const auto& p : {path, alternatePath})
      if (auto t = engine::Files::LastWriteTimeUtc(p); t && !engine::Files::IsDirectory(p))
        plain.push_back({p, *t});
    std::stable_sort(plain.begin(), plain.end(),
                     [](const Candidate& a, const Candidate& b) { return a.time > b.time; });
    std::vector<std::string> files;
    for (const auto& c : plain) files.push_back(c.path);
    if (auto p = tryList(files)) return *p;
  }
  if (anyCandidate) throw std::runtime_error("File is corrupt along with all redundant files");
  throw FileNotFoundError("Could not find file " + path);
}

std::vector<std::string> FileUtil::GetFilesForPath(const std::string& path, bool slotsOnly) {
  std::vector<std::string> out;
  for (auto& c : Candidates(path, slotsOnly)) out.push_back(std::move(c.path));
  return out;
}

// Looks only at the last extension and accepts a sign, unlike SlotOfName: "save.12" gives 12,
// "save.-3" gives -3 and "save.dat" gives -1.
int FileUtil::GetSlotForPath(const std::string& path) {
  std::string ext = fs::path(path).extension().string();
  if (ext.size() < 2) return -1;
  std::string_view digits = std::string_view(ext).substr(1);
  bool negative = digits.front() == '-';
  if (negative || digits.front() == '+') digits.remove_prefix(1);
  if (digits.empty() || digits.size() > 9) return -1;
  int v = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return -1;
    v = v * 10 + (c - '0');
  }
  return negative ? -v : v;
}

int FileUtil::GetMostRecentSlot(const std::string& path, bool fixTimestamps) {
  return MostRecentSlot(path, fixTimestamps, nullptr);
}

int FileUtil::MostRecentSlot(const std::string& path, bool fixTimestamps,
                             FileClock::time_point* newest) {
  auto candidates = Candidates(path, false);
  if (candidates.empty()) return -1;
  if (fixTimestamps) {
    auto now = FileClock::now();
    if (candidates.front().time > now) {
      // All candidates move by the same amount, which keeps their order. If the newest is 10
      // minutes ahead, the shift is 11 minutes, and one that was 5 minutes ahead ends up 6 minutes
      // old. Without this, a save dated now would sort behind the future file.
      auto shift = (candidates.front().time - now) + std::chrono::minutes(1);
      // Oldest first, so that an interrupted fix never changes the order.
      for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
        it->time -= shift;
        engine::Files::SetLastWriteTimeUtc(it->path, it->time);
      }
    }
  }
  // Left untouched when there are no candidates, since that case returned earlier.
  if (newest) *newest = candidates.front().time;
  std::string base = FileNameOf(path);
  return SlotOfName(FileNameOf(candidates.front().path), base);
}

std::optional<std::string> FileUtil::TryLoadFile(const std::string& path,
                                                 std::string_view integrityBytes) {
  engine::Files::ReadResult read;
  std::string damage;
  return TryLoadFile(path, integrityBytes, read, damage);
}

std::optional<std::string> FileUtil::TryLoadFile(const std::string& path,
                                                 std::string_view integrityBytes,
                                                 engine::Files::ReadResult& read,
                                                 std::string& damage) {
  read = engine::Files::ReadRegular(path, kMaxSlotBytes);
  if (!read.Ok()) return std::nullopt;
  return ReadSlotFile(read.bytes, integrityBytes, &damage);
}

std::optional<std::string> FileUtil::ReadSlotFile(std::string_view bytes,
                                                  std::string_view integrityBytes,
                                                  std::string* damage) {
  auto fail = [&](const char* why) -> std::optional<std::string> {
    if (damage) *damage = why;
    return std::nullopt;
  };
  try {
    BinaryReader head(bytes);
    int32_t n = head.ReadInt32();
    // The length comes from the file, so it is checked against the bytes left before it is used to
    // cut out the digest.
    if (n < 0 || static_cast<size_t>(n) > head.Remaining())
      return fail("it is shorter than its digest length says");
    std::string_view stored = bytes.substr(4, n);
    BinaryReader rest(bytes.substr(4 + static_cast<size_t>(n)));
    int32_t m = rest.ReadInt32();
    if (m < 0 || static_cast<size_t>(m) > rest.Remaining())
      return fail("it is shorter than its payload length says");
    // With a 20-byte digest the payload length sits at byte 24 and the payload starts at 28. Bytes
    // after the payload are ignored.
    std::string payload(bytes.substr(8 + static_cast<size_t>(n), m));
    std::string sealed(integrityBytes);
    sealed += payload;
    if (CheckEncoding::ComputeSHA1(sealed) != stored) return fail("its seal does not match");
    return payload;
  } catch (const std::runtime_error&) {
    return fail("it is too short for a save file");
  }
}

bool FileUtil::ArraysAreEqual(const std::optional<std::string>& a,
                              const std::optional<std::string>& b) {
  // Two absent values are equal, but an absent one differs from an empty string.
  if (!a || !b) return !a && !b;
  return *a == *b;
}

std::optional<FileClock::time_point> FileUtil::GetLastWriteTimeUtc(const std::string& path) {
  return engine::Files::LastWriteTimeUtc(path);
}

bool FileUtil::SetLastWriteTimeUtc(const std::string& path, FileClock::time_point t) {
  return engine::Files::SetLastWriteTimeUtc(path, t);
}

void FileUtil::WriteStringStringDictionary(BinaryWriter& w,
                                           const OrderedMap<std::string, std::string>& map) {
  w.WriteInt32(static_cast<int32_t>(map.Size()));
  for (const auto& [k, v] : map) {
    w.WriteString(k);
    w.WriteString(v);
  }
}

OrderedMap<std::string, std::string> FileUtil::ReadStringStringDictionary(BinaryReader& r) {
  OrderedMap<std::string, std::string> out;
  int32_t n = ReadCount(r);
  for (int32_t i = 0; i < n; ++i) {
    // The key is read into a variable first because an assignment evaluates its right side before
    // its left; reading both in one statement would take the value before the key. If a key
    // repeats, the later value replaces the earlier.
    std::string k = r.ReadString();
    out[k] = r.ReadString();
  }
  return out;
}

std::optional<std::string> FileUtil::ReadAllBytes(const std::string& path) {
  return engine::Files::ReadAll(path);
}

// Writes the bytes as given, without header or digest, so TryLoadFile accepts the result only if
// the data already has the slot layout.
bool FileUtil::WriteAllBytes(const std::string& path, std::string_view data) {
  return engine::Files::WriteAtomic(path, data);
}
