#pragma once
// Errors, warnings and information with an optional context object; tests capture them.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

enum class LogLevel { Debug, Info, Warning, Error };

struct LogEntry {
  LogLevel level;
  std::string message;
  std::string context;  // name of the context object, empty without one
};

class Log {
 public:
  static void Debug(std::string_view message, const Object* context = nullptr);
  static void Info(std::string_view message, const Object* context = nullptr);
  static void Warning(std::string_view message, const Object* context = nullptr);
  static void Error(std::string_view message, const Object* context = nullptr);
  static void Write(LogLevel level, std::string_view message, const Object* context = nullptr);

  // Lowest level written to the console (Info by default; tests and the headless run raise it).
  static void SetConsoleLevel(LogLevel level);
  static LogLevel ConsoleLevel();
};

// Collects every entry written while it lives; nests.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& Entries() const { return entries_; }
  int Count(LogLevel level) const;
  int Errors() const { return Count(LogLevel::Error); }
  int Warnings() const { return Count(LogLevel::Warning); }
  // Entries whose message contains the text.
  int Count(std::string_view text) const;
  bool Contains(std::string_view text) const { return Count(text) > 0; }
  void Clear() { entries_.clear(); }

 private:
  friend class Log;
  std::vector<LogEntry> entries_;
  LogCapture* outer_ = nullptr;
};

}  // namespace engine
