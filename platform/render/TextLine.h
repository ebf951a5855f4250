#pragma once
#include <string>
#include <vector>
#include "platform/render/TextRun.h"

// One laid-out line: its runs (tags resolved) and its width in pixels without outline.
struct TextLine {
  std::vector<TextRun> runs;
  float width = 0;
};
