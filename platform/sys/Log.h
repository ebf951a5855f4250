#pragma once
// Debug log: plain lines to stderr and, once a data folder is known, to game.log there.
// Safe to call from any thread.
#include <sstream>
#include <string>
#include <string_view>

class Log {
 public:
  enum class Level { Debug, Info, Warning, Error };

  // Debug lines go to the file and the capture, never to stderr.
  static void Debug(std::string_view line);
  static void Info(std::string_view line);
  static void Warning(std::string_view line);
  static void Error(std::string_view line);
  static void Write(Level level, std::string_view line);

  // Opens (appending) the log file; lines written before are kept in memory and flushed into it.
  static void OpenFile(const std::string& path);
  static void CloseFile();
  // Quiet mode keeps stderr clean (tests); the file and the capture still receive every line.
  static void SetEchoToStderr(bool echo);

  // Test aid: every line written since the last call (without level prefix).
  static void StartCapture();
  static std::string TakeCaptured();
  static bool CapturedContains(std::string_view fragment);

  // Builds a line from pieces: Log::Line("CalcOfflineTime ", seconds).
  template <class... Parts>
  static std::string Line(const Parts&... parts) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    (out << ... << parts);
    return out.str();
  }
};
