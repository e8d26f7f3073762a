#pragma once
// The localised text table: one text per LanguageKey for the loaded language, read from a
// packaged resource in one of two formats (bracketed "[KEY] text" or CSV rows "KEY,text").

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "src/common/LanguageKey.h"

class Strings {
 public:
  enum class DocumentFormat { TXT, CSV };

  static constexpr std::string_view LOCALE_FILES_MANDATORY_ENDING = "_locale";

  static DocumentFormat documentFormat();
  // TXT reads from the folder "Text", CSV from "CSV".
  static void documentFormat(DocumentFormat format);
  static std::string LOCALE_FILES_FOLDER();

  // The loaded language; empty before the first load.
  static std::string Language();
  // Loads the language with the current format's loader; a failing load is logged.
  static void Language(const std::string& language);

  // The key's text; before any load, loads "english" first (with a warning).
  static std::string Get(LanguageKey key);
  // By name, letter case and surrounding blanks ignored; empty for an empty name. An unknown
  // name is an argument error (std::invalid_argument).
  static std::string Get(std::string_view keyString);
  static bool Exists(std::string_view keyString);

  // The bracketed format. Errors (std::runtime_error) end the load; the table keeps what was
  // read so far.
  static void Load(const std::string& language);
  // The CSV format; false when the resource is missing. An unknown key is an error.
  static bool LoadCSV(const std::string& language);

  // The parsers over a text, for tools and tests; they refill the current table. An unknown
  // key's error names `source` and the line it stands on.
  static void LoadFromText(std::string_view text, std::string_view source = "text");
  static void LoadFromCSV(std::string_view data, std::string_view source = "text");

  static void LogWarning(const std::string& msg);

  // Key by name, ignoring letter case; nothing for an unknown name.
  static std::optional<LanguageKey> KeyByName(std::string_view name);
  // Key by exact name.
  static std::optional<LanguageKey> KeyByExactName(std::string_view name);
};
