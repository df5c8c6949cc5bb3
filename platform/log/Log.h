#pragma once
// The platform log: three levels, numbered placeholders ("Pipe:{0} Position: {1}"), a capture for
// tests and a sink for backends that show lines somewhere else (the browser console).
//
// Arguments become text before formatting: numbers and bools through NumberFormat, strings as
// they are, anything else through a free function found by argument-dependent lookup, declared
// next to the type:
//
//   namespace platform { std::string toLogText(const Vector2& value); }
//
// This header stays free of fmt so that every file that logs compiles quickly.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/text/NumberFormat.h"

namespace platform {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
  LogLevel level;
  std::string text;
};

namespace detail {

template <typename T>
inline constexpr bool isCharacter =
    std::is_same_v<T, char> || std::is_same_v<T, wchar_t> || std::is_same_v<T, char8_t> ||
    std::is_same_v<T, char16_t> || std::is_same_v<T, char32_t>;

template <typename T, typename = void>
inline constexpr bool hasToLogText = false;

template <typename T>
inline constexpr bool hasToLogText<T, std::void_t<decltype(toLogText(std::declval<const T&>()))>> =
    true;

template <typename T>
std::string logText(const T& value) {
  if constexpr (std::is_same_v<T, char>) {
    return std::string(1, value);
  } else if constexpr (std::is_arithmetic_v<T> && !isCharacter<T>) {
    return NumberFormat::format(value);
  } else if constexpr (std::is_convertible_v<const T&, const char*>) {
    const char* text = value;
    return text ? std::string(text) : std::string();  // a null string logs as empty
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return std::string(std::string_view(value));
  } else {
    static_assert(hasToLogText<T>,
                  "no text for this log argument: declare std::string toLogText(const T&) in the "
                  "namespace of the type");
    return toLogText(value);
  }
}

}  // namespace detail

class Log {
 public:
  using Sink = std::function<void(LogLevel, const std::string&)>;

  // ---- Writing -----------------------------------------------------------------------------
  // With no arguments the text is logged as it stands, braces included, so a preformatted message
  // cannot be mistaken for a format.

  template <typename... Args>
  static void info(std::string_view format, const Args&... args) {
    writeFormatted(LogLevel::Info, format, args...);
  }

  template <typename... Args>
  static void warning(std::string_view format, const Args&... args) {
    writeFormatted(LogLevel::Warning, format, args...);
  }

  template <typename... Args>
  static void error(std::string_view format, const Args&... args) {
    writeFormatted(LogLevel::Error, format, args...);
  }

  /// Fills {0}, {1}... with the texts. A bad format never throws: the raw format is logged with
  /// " (bad log format: <reason>)" appended.
  static void write(LogLevel level, std::string_view format, const std::vector<std::string>& args);
  /// A message that is already text.
  static void write(LogLevel level, std::string message);

  // ---- Output ------------------------------------------------------------------------------

  /// Replaces the default output (info to stdout as is; "Warning: ..." and "Error: ..." to
  /// stderr). nullptr restores the default. The sink gets the text without the level prefix.
  static void setSink(Sink sink);

 private:
  template <typename... Args>
  static void writeFormatted(LogLevel level, std::string_view format, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
      write(level, std::string(format));
    } else {
      write(level, format, std::vector<std::string>{detail::logText(args)...});
    }
  }
};

/// Records log entries while it exists, for tests. The innermost of nested captures records; its
/// entries are printed as well only when it was made with echo = true.
class LogCapture {
 public:
  explicit LogCapture(bool echo = false);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& entries() const { return entries_; }
  /// Whether any entry's text contains `text`.
  bool contains(std::string_view text) const;
  std::size_t count(LogLevel level) const;
  /// Number of entries whose text is exactly `exact`.
  std::size_t countOf(std::string_view exact) const;
  void clear() { entries_.clear(); }
  /// The latest entry; throws std::out_of_range when nothing was recorded.
  const LogEntry& last() const;

 private:
  friend class Log;

  std::vector<LogEntry> entries_;
  bool echo_;
};

}  // namespace platform
