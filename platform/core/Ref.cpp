#include "platform/core/Ref.h"

#include <cstdio>
#include <cstdlib>

#include "platform/sys/Log.h"

void FailNullRef(const std::string& typeName) {
  const std::string line = Log::Line("Ref<", typeName, "> is null (never set, or its target was destroyed) and was reached through");
  Log::Error(line);
  // Straight to stderr as well: the log may be quiet (tests) and this is the last line.
  std::fprintf(stderr, "%s\n", line.c_str());
  std::abort();
}
