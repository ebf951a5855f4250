/*
 * Sends each line to stderr, a log file and a test capture, according to what is switched on.
 * Write escapes the text once and adds the level prefix; while no file is open it holds lines in
 * memory, and OpenFile writes these out first. One mutex guards the shared state: the functions
 * that touch it take the lock themselves, while the formatting helpers hold no state and take
 * none.
 */
#include "platform/sys/Log.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace {
struct LogState {
  std::mutex mutex;
  std::FILE* file = nullptr;
  std::string pending;  // lines written before the file was opened
  bool echo = true;
  bool capturing = false;
  std::string captured;
};

LogState& State() {
  static LogState* state = new LogState();  // never destroyed: threads may log during exit
  return *state;
}

constexpr uintmax_t kRotateBytes = 1u << 20;

void AppendHex(std::string& out, const char* prefix, unsigned value, int digits) {
  static const char* hex = "0123456789abcdef";
  out += prefix;
  // Goes from the highest digit down and keeps leading zeros: value 27 with two digits gives 1b,
  // value 7 gives 07.
  for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out.push_back(hex[(value >> shift) & 0xF]);
}

// Length of the well-formed UTF-8 sequence at the start of `text` (0 when there is none).
size_t Utf8Length(std::string_view text, unsigned& codePoint) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  // Reads the first byte unconditionally, so text must not be empty.
  const unsigned lead = byte(0);
  size_t length = 0;
  unsigned min = 0;
  // Leads C0 and C1 could only encode ASCII in overlong form, and leads from F5 up would exceed
  // 0x10FFFF, so both fall through to 0.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, codePoint = lead & 0x1F, min = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, codePoint = lead & 0x0F, min = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, codePoint = lead & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (size_t i = 1; i < length; ++i) {
    // Each continuation byte must have the form 10xxxxxx and adds six bits: C3 A9 starts as 3 and
    // becomes 0xE9.
    if ((byte(i) & 0xC0) != 0x80) return 0;
    codePoint = (codePoint << 6) | (byte(i) & 0x3F);
  }
  // min catches overlong forms, such as E0 80 80 for 0; surrogates are not valid in UTF-8 either.
  if (codePoint < min || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return 0;
  return length;
}

// Lines may carry text from outside (push messages, file names, stored records): control
// characters and bytes that are not UTF-8 are written as escapes, so such text can neither
// forge a line of its own nor send codes to the terminal.
std::string Escaped(std::string_view line) {
  std::string out;
  out.reserve(line.size());
  for (size_t i = 0; i < line.size();) {
    const unsigned char c = static_cast<unsigned char>(line[i]);
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20 || c == 0x7F) {
      AppendHex(out, "\\x", c, 2);
    } else if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else {
      unsigned codePoint = 0;
      const size_t length = Utf8Length(line.substr(i), codePoint);
      if (length == 0) {
        // Only this one byte is escaped and the scan resumes at the next, so valid text after a
        // bad byte is kept.
        AppendHex(out, "\\x", c, 2);
      } else {
        if (codePoint <= 0x9F) AppendHex(out, "\\u", codePoint, 4);  // the C1 controls
        else out.append(line.substr(i, length));
        i += length;
        // i already stands past the whole sequence, so the ++i below must be skipped.
        continue;
      }
    }
    ++i;
  }
  return out;
}

const char* Prefix(Log::Level level) {
  switch (level) {
    case Log::Level::Warning: return "[warn] ";
    case Log::Level::Error: return "[error] ";
    default: return "";
  }
}
}  // namespace

void Log::Info(std::string_view line) { Write(Level::Info, line); }
void Log::Warning(std::string_view line) { Write(Level::Warning, line); }
void Log::Error(std::string_view line) { Write(Level::Error, line); }

void Log::Write(Level level, std::string_view line) {
  LogState& s = State();
  // Held across all the outputs, so lines from different threads do not mix and have the same
  // order in each.
  std::lock_guard lock(s.mutex);
  const std::string safe = Escaped(line);
  std::string text = Prefix(level);
  text.append(safe);
  text.push_back('\n');
  if (s.echo) {
    std::fwrite(text.data(), 1, text.size(), stderr);
  }
  if (s.file != nullptr) {
    std::fwrite(text.data(), 1, text.size(), s.file);
    // Flushed per line, so a crash does not lose lines still in the stdio buffer.
    std::fflush(s.file);
  } else if (s.pending.size() < (1u << 20)) {
    // The size is tested before appending, so the last line may pass 1 MiB; after that, lines are
    // no longer held for the file.
    s.pending += text;
  }
  if (s.capturing) {
    s.captured.append(safe);
    s.captured.push_back('\n');
  }
}

void Log::OpenFile(const std::string& path) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file != nullptr) std::fclose(s.file);
  // One previous file is kept: a log past 1 MiB at start becomes game.log.1.
  std::error_code ec;
  // The size is checked only here, so a log can grow past the limit during a run. A failed
  // file_size returns the largest value, which would pass the comparison, so ec is tested after
  // it.
  if (std::filesystem::is_regular_file(path, ec) && std::filesystem::file_size(path, ec) > kRotateBytes && !ec)
    std::filesystem::rename(path, path + ".1", ec);
  s.file = std::fopen(path.c_str(), "ab");
  if (s.file != nullptr && !s.pending.empty()) {
    std::fwrite(s.pending.data(), 1, s.pending.size(), s.file);
    std::fflush(s.file);
  }
  s.pending.clear();
}

void Log::CloseFile() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file != nullptr) std::fclose(s.file);
  // With no file, Write goes back to holding lines in memory until the next OpenFile.
  s.file = nullptr;
}

void Log::SetEchoToStderr(bool echo) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.echo = echo;
}

void Log::StartCapture() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.capturing = true;
  s.captured.clear();
}

std::string Log::TakeCaptured() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  std::string out;
  // Swapping empties the buffer but leaves capturing on, so the next call returns only newer
  // lines.
  out.swap(s.captured);
  return out;
}

bool Log::CapturedContains(std::string_view fragment) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  return s.captured.find(fragment) != std::string::npos;
}
