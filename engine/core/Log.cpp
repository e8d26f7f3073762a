/*
 * Sends each message to the live captures and then, if its level is high enough, to the console.
 * Captures form a linked stack through outer_, with gCapture at the innermost, so nested ones all
 * receive the entry. The state is plain globals without locking.
 */
#include "engine/core/Log.h"

#include <cstdio>

#include "engine/core/Object.h"

namespace engine {

namespace {
LogLevel gConsoleLevel = LogLevel::Info;
LogCapture* gCapture = nullptr;

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "[debug] ";
    case LogLevel::Info:
      return "[info] ";
    case LogLevel::Warning:
      return "[warning] ";
    case LogLevel::Error:
      return "[error] ";
  }
  return "";
}
}  // namespace

void Log::Debug(std::string_view m, const Object* c) {
  Write(LogLevel::Debug, m, c);
}
void Log::Info(std::string_view m, const Object* c) {
  Write(LogLevel::Info, m, c);
}
void Log::Warning(std::string_view m, const Object* c) {
  Write(LogLevel::Warning, m, c);
}
void Log::Error(std::string_view m, const Object* c) {
  Write(LogLevel::Error, m, c);
}

void Log::Write(LogLevel level, std::string_view message, const Object* context) {
  // The name is copied as text, so entries stay readable after the context object is gone.
  std::string ctx = context ? context->Name() : std::string();
  for (LogCapture* c = gCapture; c; c = c->outer_)
    c->entries_.push_back({level, std::string(message), ctx});
  // Tested after the captures are served, so they also see levels the console hides.
  if (level < gConsoleLevel) return;
  FILE* out = level >= LogLevel::Warning ? stderr : stdout;
  if (ctx.empty())
    std::fprintf(out, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
  else
    std::fprintf(out, "%s%.*s (%s)\n", Prefix(level), static_cast<int>(message.size()),
                 message.data(), ctx.c_str());
}

void Log::SetConsoleLevel(LogLevel level) {
  gConsoleLevel = level;
}
LogLevel Log::ConsoleLevel() {
  return gConsoleLevel;
}

LogCapture::LogCapture() : outer_(gCapture) {
  gCapture = this;
}
LogCapture::~LogCapture() {
  // Captures end in reverse order of creation.
  if (gCapture == this) gCapture = outer_;
}

int LogCapture::Count(LogLevel level) const {
  int n = 0;
  for (const auto& e : entries_) n += e.level == level;
  return n;
}

// Counts entries, not occurrences: a message holding the text twice adds one, and an empty text
// matches every entry.
int LogCapture::Count(std::string_view text) const {
  int n = 0;
  for (const auto& e : entries_) n += e.message.find(text) != std::string::npos;
  return n;
}

}  // namespace engine
