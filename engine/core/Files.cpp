/*
 * Reads, replaces, locks and lists files, reporting filesystem failures through return values
 * instead of exceptions. ReadRegular opens first and then judges the open descriptor, so the
 * checks and the read concern the same file. Both WriteAtomic forms share one routine that fills a
 * temporary file, syncs it and renames it into place. LockFolder builds on CreateDirectories and
 * Join, and the rest are thin wrappers over the standard filesystem library and system calls.
 */
#include "engine/core/Files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace engine::Files {

std::optional<std::string> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  // An empty file sets the fail bit on ss, not on in, so it yields an empty string and not
  // nullopt.
  ss << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return ss.str();
}

namespace {
// A function-local static is built on first use, so a hook can be set during static initialisation
// of another source file.
std::function<int(const std::string&)>& ReadFault() {
  static std::function<int(const std::string&)> fault;
  return fault;
}
}  // namespace

void SetReadFault(std::function<int(const std::string& path)> fault) {
  ReadFault() = std::move(fault);
}

std::string ReadResult::Reason() const {
  switch (status) {
    case Status::Ok:
      return "it was read";
    case Status::Missing:
      return "it is gone";
    case Status::NotRegular:
      return "it is not a regular file";
    case Status::TooLarge:
      return "it is larger than allowed";
    case Status::Failed:
      break;
  }
  // Reached for Failed alone; error then holds the errno that fail() stored.
  return std::string("it cannot be read: ") + std::strerror(error);
}

ReadResult ReadRegular(const std::string& path, size_t maxBytes) {
  ReadResult r;
  // Separates a file that does not exist from other errors, so callers can treat absence as a
  // normal case.
  auto fail = [&](int err) {
    r.status = err == ENOENT ? ReadResult::Status::Missing : ReadResult::Status::Failed;
    r.error = err;
    return r;
  };
  if (auto& fault = ReadFault())
    if (int err = fault(path)) return fail(err);
  // Non-blocking, so that opening a named pipe never waits for a writer.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return fail(errno);
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    // Saved before close, which may overwrite errno.
    int err = errno;
    ::close(fd);
    return fail(err);
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    r.status = ReadResult::Status::NotRegular;
    return r;
  }
  // Checked before the buffer is sized, so an oversized file costs no allocation.
  if (static_cast<uint64_t>(st.st_size) > maxBytes) {
    ::close(fd);
    r.status = ReadResult::Status::TooLarge;
    return r;
  }
  r.bytes.resize(static_cast<size_t>(st.st_size));
  size_t off = 0;
  for (;;) {
    if (off == r.bytes.size()) {
      // The file may have grown since fstat: read on, within the cap.
      if (r.bytes.size() > maxBytes) break;
      // One byte past the cap is enough to detect excess. With maxBytes 10 and a 10-byte file, the
      // full buffer grows to 11: a read of 0 ends the loop with off 10, which is Ok, while a read
      // of 1 makes off 11, which is TooLarge.
      r.bytes.resize(std::min(maxBytes + 1, r.bytes.size() + 4096));
      if (off == r.bytes.size()) break;
    }
    ssize_t n = ::read(fd, r.bytes.data() + off, r.bytes.size() - off);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      r.bytes.clear();
      return fail(err);
    }
    if (n == 0) break;
    off += static_cast<size_t>(n);
  }
  ::close(fd);
  // Drops the unread tail, which is there after the probe above or if the file shrank since fstat.
  r.bytes.resize(off);
  if (off > maxBytes) {
    r.bytes.clear();
    r.status = ReadResult::Status::TooLarge;
    return r;
  }
  r.status = ReadResult::Status::Ok;
  return r;
}

bool LockFolder(const std::string& dir, std::string* error) {
  auto failed = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (!CreateDirectories(dir)) return failed("the folder cannot be made");
  std::string path = Join(dir, ".lock");
  // Kept open for the life of the process: the lock goes with it, however the process ends.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return failed(std::string("cannot open ") + path + ": " + std::strerror(errno));
  // LOCK_NB makes a held lock fail at once instead of waiting. The lock belongs to this particular
  // open of the file, so a second call for the same folder within this process is refused as well.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) return failed("another copy of the game is using it");
    return failed(std::string("cannot lock ") + path + ": " + std::strerror(err));
  }
  return true;
}

namespace {
// A write may accept fewer bytes than asked, so it continues from off until everything is taken.
// On failure errno is left for the caller to read.
bool WriteFd(int fd, std::string_view data) {
  size_t off = 0;
  while (off < data.size()) {
    ssize_t n = ::write(fd, data.data() + off, data.size() - off);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    off += static_cast<size_t>(n);
  }
  return true;
}
}  // namespace

namespace {
struct timespec ToTimespec(Clock::time_point t) {
  auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
  struct timespec ts;
  ts.tv_sec = ns / 1000000000;
  ts.tv_nsec = ns % 1000000000;
  // Division truncates toward zero, but tv_nsec must lie in 0..999999999. For -1.5 s the parts are
  // -1 and -500000000, which become -2 and 500000000.
  if (ts.tv_nsec < 0) {
    ts.tv_nsec += 1000000000;
    ts.tv_sec -= 1;
  }
  return ts;
}

bool WriteAtomicImpl(const std::string& path, std::string_view data, const std::string& tmpPath,
                     const Clock::time_point* lastWriteTime) {
  // A given tmpPath must be on the same filesystem as path, because rename cannot move a file
  // across filesystems.
  std::string tmp = tmpPath.empty() ? path + ".tmp" : tmpPath;
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log::Error("Cannot write " + tmp + ": " + std::strerror(errno));
    return false;
  }
  // The reason logged is the errno of the call that failed, taken at once.
  int err = 0;
  bool ok = WriteFd(fd, data);
  if (!ok) err = errno;
  // Set after the data, since writing would update the time again, and before fsync, so that the
  // sync covers it.
  if (ok && lastWriteTime) {
    struct timespec times[2] = {ToTimespec(*lastWriteTime), ToTimespec(*lastWriteTime)};
    ok = ::futimens(fd, times) == 0;
    if (!ok) err = errno;
  }
  // Must come before the rename; otherwise a crash could leave the new name pointing at data that
  // never reached the disk.
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    err = errno;
  }
  // A close error counts only if nothing failed earlier, so the first cause is the one logged.
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    Log::Error("Cannot write " + tmp + ": " + std::strerror(err));
    ::unlink(tmp.c_str());
    return false;
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    Log::Error("Cannot replace " + path + ": " + std::strerror(errno));
    ::unlink(tmp.c_str());
    return false;
  }
  // The rename itself must reach the disk.
  std::string dir = fs::path(path).parent_path().string();
  // A bare file name has an empty parent path, which means the current folder.
  if (dir.empty()) dir = ".";
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

}  // namespace

bool WriteAtomic(const std::string& path, std::string_view data, const std::string& tmpPath) {
  return WriteAtomicImpl(path, data, tmpPath, nullptr);
}

bool WriteAtomic(const std::string& path, std::string_view data, const std::string& tmpPath,
                 Clock::time_point lastWriteTime) {
  return WriteAtomicImpl(path, data, tmpPath, &lastWriteTime);
}

bool Exists(const std::string& path) {
  std::error_code ec;
  // An error, such as a parent folder that may not be searched, reads as false.
  return fs::exists(path, ec);
}

bool IsDirectory(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool CreateDirectories(const std::string& path) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) return true;
  fs::create_directories(path, ec);
  if (ec) Log::Error("Cannot create folder " + path + ": " + ec.message());
  // The result comes from ec, because create_directories also returns false when it simply had
  // nothing to create.
  return !ec;
}

bool Remove(const std::string& path) {
  std::error_code ec;
  // False also when there was nothing to remove. A folder is removed only if it is empty.
  return fs::remove(path, ec);
}

bool Copy(const std::string& from, const std::string& to) {
  std::error_code ec;
  fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
  return !ec;
}

bool Rename(const std::string& from, const std::string& to) {
  std::error_code ec;
  fs::rename(from, to, ec);
  return !ec;
}

// A folder that cannot be opened gives an empty list, and an error midway ends the list with the
// names found so far. Links to regular files are included, as the check follows them. Sorting is
// needed because directory order is unspecified.
std::vector<std::string> List(const std::string& dir) {
  std::vector<std::string> out;
  std::error_code ec;
  for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator();
       it.increment(ec))
    if (it->is_regular_file(ec)) out.push_back(it->path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> ListAll(const std::string& dir) {
  std::vector<std::string> out;
  std::error_code ec;
  for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator();
       it.increment(ec))
    out.push_back(it->path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

// Adds a slash only where a lacks one: "a" and "a/" joined with "b" both give "a/b". An empty a
// returns b unchanged, so no leading slash turns it into an absolute path.
std::string Join(std::string_view a, std::string_view b) {
  if (a.empty()) return std::string(b);
  std::string s(a);
  if (s.back() != '/') s += '/';
  s += b;
  return s;
}

std::optional<Clock::time_point> LastWriteTimeUtc(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  auto d = std::chrono::seconds(st.st_mtim.tv_sec) + std::chrono::nanoseconds(st.st_mtim.tv_nsec);
  return Clock::time_point(std::chrono::duration_cast<Clock::duration>(d));
}

bool SetLastWriteTimeUtc(const std::string& path, Clock::time_point t) {
  auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
  struct timespec times[2];
  times[0].tv_sec = ns / 1000000000;
  times[0].tv_nsec = ns % 1000000000;
  // Same borrow as in ToTimespec, for times before the epoch.
  if (times[0].tv_nsec < 0) {
    times[0].tv_nsec += 1000000000;
    times[0].tv_sec -= 1;
  }
  // Access time and modification time both get the given value.
  times[1] = times[0];
  return ::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

}  // namespace engine::Files
