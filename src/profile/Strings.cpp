/*
 * Holds one text per LanguageKey in a state object fetched from the current World, so the static
 * methods share one table, one format and one language name. Setting a language picks the loader
 * by format; the loader records the name, clears the table, reads the resource and hands its text
 * to the matching parser, which stores each text by key index. Changing the format alone reloads
 * nothing, since both loaders return at once for the language already recorded.
 */
#include "src/profile/Strings.h"

#include <cctype>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

namespace {

struct StringsState {
  Strings::DocumentFormat format = Strings::DocumentFormat::TXT;
  // Absent means nothing was loaded yet, which makes Get fetch the default; an empty name counts
  // as loaded.
  std::optional<std::string> language;
  std::vector<std::string> values = std::vector<std::string>(kLanguageKeyCount);
  // Tells a key given with an empty text from one not given at all, which an empty string in
  // values cannot show.
  std::vector<bool> set = std::vector<bool>(kLanguageKeyCount, false);

  void Clear() {
    values.assign(kLanguageKeyCount, {});
    set.assign(kLanguageKeyCount, false);
  }
  // A table filled straight from a text counts as loaded (under no language name).
  void Begin() {
    Clear();
    if (!language) language = "";
  }
  void Store(LanguageKey key, std::string text) {
    auto i = static_cast<size_t>(key);
    values[i] = std::move(text);
    set[i] = true;
  }
};

StringsState& State() {
  return engine::World::Current().Service<StringsState>();
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool IsBlank(char c) {
  return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

const std::unordered_map<std::string, int>& NamesIgnoringCase() {
  static const auto map = [] {
    std::unordered_map<std::string, int> m;
    for (int i = 0; i < kLanguageKeyCount; ++i) m.emplace(Lower(kLanguageKeyNames[i]), i);
    return m;
  }();
  return map;
}

const std::unordered_map<std::string_view, int>& ExactNames() {
  static const auto map = [] {
    // The map's keys are views into kLanguageKeyNames, whose characters must therefore outlive it.
    std::unordered_map<std::string_view, int> m;
    for (int i = 0; i < kLanguageKeyCount; ++i) m.emplace(kLanguageKeyNames[i], i);
    return m;
  }();
  return map;
}

std::string ResourcePath(const std::string& language) {
  return Strings::LOCALE_FILES_FOLDER() + "/" + language +
         std::string(Strings::LOCALE_FILES_MANDATORY_ENDING);
}

// A bracket right after a backslash is not a bracket, and the search ends there.
size_t FindUnescaped(std::string_view t, char c, size_t from) {
  size_t p = t.find(c, from);
  if (p != std::string_view::npos && p > 0 && t[p - 1] == '\\') return std::string_view::npos;
  return p;
}

// Line (from 1) of position p, counting onwards from an earlier call's position.
struct LineCounter {
  std::string_view t;
  size_t at = 0;
  int line = 1;
  // Positions must not go down between calls: the count never moves back, so a smaller p gets the
  // line already reached.
  int LineOf(size_t p) {
    for (; at < p && at < t.size(); ++at)
      if (t[at] == '\n') ++line;
    return line;
  }
};

// Records of the locale CSV. A record starts after any characters below code 32; a line that
// ends right after a separator continues on the next line.
class CsvReader {
 public:
  explicit CsvReader(std::string_view d) : d_(d) {
    // Skips a UTF-8 byte order mark; left in place it would become part of the first key, which
    // then matches no name.
    if (d_.substr(0, 3) == "\xEF\xBB\xBF") p_ = 3;
  }

  // Line (from 1) where the record last returned by Next starts.
  int RecordLine() const { return recordLine_; }

  // Splits fields at commas until a line end that does not follow a comma. A line "KEY," followed
  // by a line "text" is thus one record of two fields. An empty last field has to be quoted, as in
  // KEY,"", or the next line joins the record.
  bool Next(std::vector<std::string>& fields) {
    fields.clear();
    SkipControl();
    if (AtEnd()) return false;
    // Taken after the skipped characters and before any field, so a record spanning several lines
    // reports its first.
    recordLine_ = lines_.LineOf(p_);
    while (true) {
      bool continued = false;
      while (true) {
        std::string field = ReadField();
        if (!AtEnd() && d_[p_] == ',') {
          ++p_;
          fields.push_back(std::move(field));
          if (AtEnd() || IsLineEnd(d_[p_])) {
            continued = true;
            break;
          }
          continue;
        }
        fields.push_back(std::move(field));
        break;
      }
      if (continued) {
        SkipControl();
        if (AtEnd()) return false;  // the unfinished record is dropped
        continue;
      }
      if (!AtEnd() && d_[p_] == '\r') ++p_;
      if (!AtEnd() && d_[p_] == '\n') ++p_;
      return true;
    }
  }

 private:
  bool AtEnd() const { return p_ >= d_.size(); }
  static bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
  void SkipControl() {
    while (!AtEnd() && static_cast<unsigned char>(d_[p_]) < 32) ++p_;
  }
  // The two characters backslash and n stand for a line break.
  bool TakeEscapedBreak(std::string& out) {
    if (d_[p_] == '\\' && p_ + 1 < d_.size() && d_[p_ + 1] == 'n') {
      out += '\n';
      p_ += 2;
      return true;
    }
    return false;
  }
  std::string ReadField() {
    std::string out;
    if (!AtEnd() && d_[p_] == '"') {
      ++p_;
      while (!AtEnd()) {
        char c = d_[p_];
        if (c == '"') {
          // Inside quotes two quote marks stand for one, so "a ""b""" yields a "b"; a single one
          // closes the quoted part.
          if (p_ + 1 < d_.size() && d_[p_ + 1] == '"') {
            out += '"';
            p_ += 2;
            continue;
          }
          ++p_;
          break;
        }
        if (IsLineEnd(c)) {
          out += '\n';
          if (c == '\r' && p_ + 1 < d_.size() && d_[p_ + 1] == '\n') ++p_;
          ++p_;
          continue;
        }
        if (TakeEscapedBreak(out)) continue;
        out += c;
        ++p_;
      }
    }
    // Reads an unquoted field, and also whatever follows a closing quote: "a"b gives ab.
    while (!AtEnd() && d_[p_] != ',' && !IsLineEnd(d_[p_])) {
      if (TakeEscapedBreak(out)) continue;
      out += d_[p_++];
    }
    return out;
  }

  std::string_view d_;
  size_t p_ = 0;
  // Must stay declared below d_: members are initialised in declaration order and this one copies
  // d_.
  LineCounter lines_{d_};
  int recordLine_ = 0;
};

}  // namespace

Strings::DocumentFormat Strings::documentFormat() {
  return State().format;
}
void Strings::documentFormat(DocumentFormat format) {
  State().format = format;
}
std::string Strings::LOCALE_FILES_FOLDER() {
  return State().format == DocumentFormat::CSV ? "CSV" : "Text";
}

std::string Strings::Language() {
  return State().language.value_or("");
}

void Strings::Language(const std::string& language) {
  // The loaders' own messages are kept as they are; the logged line names the file too.
  auto logFailure = [&](const std::exception& e) {
    std::string message = e.what();
    std::string path = ResourcePath(language);
    if (message.find(path) == std::string::npos) message += " (" + path + ")";
    engine::Log::Error(message);
  };
  if (documentFormat() == DocumentFormat::CSV) {
    try {
      if (!LoadCSV(language))
        engine::Log::Error("Strings: no texts for " + language + " at " + ResourcePath(language));
    } catch (const std::exception& e) {
      logFailure(e);
    }
    return;
  }
  try {
    Load(language);
  } catch (const std::exception& e) {
    logFailure(e);
  }
}

std::string Strings::Get(LanguageKey key) {
  StringsState& s = State();
  // s refers to the shared state, so it sees what the load puts there. If that load fails, the
  // language name is set all the same, and later calls answer from the table as it stands without
  // trying again.
  if (!s.language) {
    auto i = static_cast<size_t>(key);
    LogWarning(
        "Strings not loaded. Loading default language. Tried to get string: " +
        std::string(i < kLanguageKeyNames.size() ? kLanguageKeyNames[i] : std::string_view()));
    Language("english");
  }
  auto i = static_cast<size_t>(key);
  // An enum value outside the table gives an empty text; a negative one is covered too, since it
  // turns into a huge size_t.
  return i < s.values.size() ? s.values[i] : std::string();
}

std::string Strings::Get(std::string_view keyString) {
  std::string_view name = Trim(keyString);
  if (name.empty()) return {};
  auto key = KeyByName(name);
  if (!key)
    throw std::invalid_argument("Requested value '" + std::string(keyString) + "' was not found.");
  return Get(*key);
}

// Goes through Get, so asking before any load also loads the default language. It tells whether
// the name is a key, not whether that key has a text.
bool Strings::Exists(std::string_view keyString) {
  try {
    Get(keyString);
    return true;
  } catch (const std::invalid_argument&) {
    return false;
  }
}

std::optional<LanguageKey> Strings::KeyByName(std::string_view name) {
  const auto& map = NamesIgnoringCase();
  auto it = map.find(Lower(name));
  if (it == map.end()) return std::nullopt;
  return static_cast<LanguageKey>(it->second);
}

std::optional<LanguageKey> Strings::KeyByExactName(std::string_view name) {
  const auto& map = ExactNames();
  auto it = map.find(name);
  if (it == map.end()) return std::nullopt;
  return static_cast<LanguageKey>(it->second);
}

void Strings::Load(const std::string& language) {
  StringsState& s = State();
  if (s.language && *s.language == language) return;
  // Recorded before reading, so Begin in the parser keeps this name, and a failed load is not
  // repeated for the same language.
  s.language = language;
  s.Clear();
  auto text = engine::Resources::LoadText(ResourcePath(language));
  if (!text) throw std::runtime_error("Strings.Load: no resource " + ResourcePath(language));
  LoadFromText(*text, ResourcePath(language));
}

// Each text runs from its "]" to the next "[". In "[A] Hi [B] Yo" the brackets of A are at 0 and 2
// and the next one is at 7, so A gets "Hi" and the loop goes on from 7. Characters before the
// first "[" are passed over.
void Strings::LoadFromText(std::string_view t, std::string_view source) {
  StringsState& s = State();
  s.Begin();
  LineCounter lines{t};
  size_t pos = 0;
  while (pos < t.size()) {
    size_t open = FindUnescaped(t, '[', pos);
    if (open == std::string_view::npos) break;
    size_t close = FindUnescaped(t, ']', open + 1);
    if (close == std::string_view::npos) break;
    std::string_view name = Trim(t.substr(open + 1, close - open - 1));
    size_t next = FindUnescaped(t, '[', close + 1);
    size_t end = next == std::string_view::npos ? t.size() : next;
    std::string_view value = Trim(t.substr(close + 1, end - close - 1));
    auto key = KeyByName(name);
    if (!key)
      throw std::runtime_error("Strings.Load: " + std::string(source) + " line " +
                               std::to_string(lines.LineOf(open)) + ": unknown key " +
                               std::string(name));
    s.Store(*key, std::string(value));
    pos = end;
  }
  // Checked once everything is stored, so the texts are in the table even when this throws. Key 0
  // must have no text, and each other key must have been given one.
  if (s.set[0]) throw std::runtime_error("Strings.Load: String set for NULL");
  for (int i = 1; i < kLanguageKeyCount; ++i)
    if (!s.set[i])
      throw std::runtime_error("Strings.Load: String not set for " +
                               std::string(kLanguageKeyNames[i]));
}

bool Strings::LoadCSV(const std::string& language) {
  StringsState& s = State();
  if (s.language && *s.language == language) return true;
  s.language = language;
  s.Clear();
  auto data = engine::Resources::LoadText(ResourcePath(language));
  if (!data) return false;
  LoadFromCSV(*data, ResourcePath(language));
  return true;
}

// Unlike the bracketed parser, this one does not demand every key: a key without a row keeps an
// empty text. An unknown key ends the reading, with the rows before it already stored.
void Strings::LoadFromCSV(std::string_view data, std::string_view source) {
  StringsState& s = State();
  s.Begin();
  CsvReader reader(data);
  std::vector<std::string> fields;
  while (reader.Next(fields)) {
    if (fields.empty()) break;
    if (fields[0].empty()) continue;
    auto key = KeyByExactName(fields[0]);
    if (!key)
      throw std::runtime_error("Strings.LoadCSV: " + std::string(source) + " line " +
                               std::to_string(reader.RecordLine()) + ": unknown key " + fields[0]);
    s.Store(*key, fields.size() > 1 ? fields[1] : std::string());
  }
}

void Strings::LogWarning(const std::string& msg) {
  engine::Log::Warning(msg);
}
