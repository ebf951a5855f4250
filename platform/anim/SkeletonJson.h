#pragma once
// Reads our skeleton files (assets/skeletons/FORMAT.md). A text that does not parse or
// breaks the format's rules gives null and a log line that names the file and the fault.
#include <memory>
#include <string>
#include <string_view>

class SkeletonData;

class SkeletonJson {
 public:
  // `source` names the text in log lines (a file name).
  static std::shared_ptr<SkeletonData> Parse(std::string_view text, const std::string& source);
  // Why the last Parse failed (empty after a success).
  static const std::string& lastError();
};
