/*
 * Every message ends in the plain-text write, which stores it in the innermost live capture and
 * then, unless that capture is silent, passes it to the sink or the standard streams. The
 * formatting overload first turns its format and textual arguments into one string and hands that
 * on. Captures put themselves on a shared stack when constructed and leave it when destroyed, and
 * their queries scan only what they recorded.
 */
#include "platform/log/Log.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <utility>

#include <fmt/args.h>
#include <fmt/format.h>

namespace platform {
namespace {

// The log's own process state: the output and the stack of live captures (innermost last).
struct LogState {
  Log::Sink sink;
  std::vector<LogCapture*> captures;
};

// Built on first use, so logging from another file's static initialiser finds it ready.
LogState& state() {
  static LogState instance;
  return instance;
}

void printLine(LogLevel level, const std::string& text) {
  switch (level) {
    case LogLevel::Info:
      std::fprintf(stdout, "%s\n", text.c_str());
      std::fflush(stdout);  // keeps info lines in order with the unbuffered stderr lines
      break;
    case LogLevel::Warning:
      std::fprintf(stderr, "Warning: %s\n", text.c_str());
      break;
    case LogLevel::Error:
      std::fprintf(stderr, "Error: %s\n", text.c_str());
      break;
  }
}

}  // namespace

void Log::write(LogLevel level, std::string_view format, const std::vector<std::string>& args) {
  fmt::dynamic_format_arg_store<fmt::format_context> store;
  store.reserve(args.size(), 0);
  for (const std::string& arg : args) {
    // std::cref stores a reference instead of a copy; args outlives the vformat call. Each
    // argument is a string, so a numeric spec such as {0:.2f} throws and ends in the fallback text
    // below.
    store.push_back(std::cref(arg));
  }
  std::string text;
  try {
    text = fmt::vformat(fmt::string_view(format.data(), format.size()), store);
  } catch (const fmt::format_error& error) {
    text = std::string(format) + " (bad log format: " + error.what() + ")";
  }
  write(level, std::move(text));
}

void Log::write(LogLevel level, std::string message) {
  LogState& log = state();
  if (!log.captures.empty()) {
    LogCapture& capture = *log.captures.back();
    // Copies the message because an echoing capture still needs it for the output below. Outer
    // captures do not receive it, even when this one echoes.
    capture.entries_.push_back({level, message});
    if (!capture.echo_) {
      return;
    }
  }
  if (log.sink) {
    log.sink(level, message);
  } else {
    printLine(level, message);
  }
}

void Log::setSink(Sink sink) { state().sink = std::move(sink); }

LogCapture::LogCapture(bool echo) : echo_(echo) { state().captures.push_back(this); }

LogCapture::~LogCapture() {
  // Captures normally end innermost first, but one that ends early must not leave a dangling entry.
  auto& captures = state().captures;
  captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

bool LogCapture::contains(std::string_view text) const {
  // An empty text is found in any string, so contains("") is true once something was recorded.
  return std::any_of(entries_.begin(), entries_.end(), [text](const LogEntry& entry) {
    return entry.text.find(text) != std::string::npos;
  });
}

std::size_t LogCapture::count(LogLevel level) const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(),
                    [level](const LogEntry& entry) { return entry.level == level; }));
}

std::size_t LogCapture::countOf(std::string_view exact) const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(),
                    [exact](const LogEntry& entry) { return entry.text == exact; }));
}

const LogEntry& LogCapture::last() const {
  if (entries_.empty()) {
    throw std::out_of_range("LogCapture::last: nothing was logged");
  }
  // The reference lasts until the next recorded entry or clear().
  return entries_.back();
}

}  // namespace platform
