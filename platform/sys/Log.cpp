#include "platform/sys/Log.h"

#include <cstdio>
#include <mutex>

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

const char* Prefix(Log::Level level) {
  switch (level) {
    case Log::Level::Debug: return "[debug] ";
    case Log::Level::Warning: return "[warn] ";
    case Log::Level::Error: return "[error] ";
    default: return "";
  }
}
}  // namespace

void Log::Debug(std::string_view line) { Write(Level::Debug, line); }
void Log::Info(std::string_view line) { Write(Level::Info, line); }
void Log::Warning(std::string_view line) { Write(Level::Warning, line); }
void Log::Error(std::string_view line) { Write(Level::Error, line); }

void Log::Write(Level level, std::string_view line) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  std::string text = Prefix(level);
  text.append(line);
  text.push_back('\n');
  if (s.echo && level != Level::Debug) {
    std::fwrite(text.data(), 1, text.size(), stderr);
  }
  if (s.file != nullptr) {
    std::fwrite(text.data(), 1, text.size(), s.file);
    std::fflush(s.file);
  } else if (s.pending.size() < (1u << 20)) {
    s.pending += text;
  }
  if (s.capturing) {
    s.captured.append(line);
    s.captured.push_back('\n');
  }
}

void Log::OpenFile(const std::string& path) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file != nullptr) std::fclose(s.file);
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
  out.swap(s.captured);
  return out;
}

bool Log::CapturedContains(std::string_view fragment) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  return s.captured.find(fragment) != std::string::npos;
}
