#pragma once
// How deeply a JSON text nests its arrays and objects, counted on the text itself (brackets
// inside strings do not count; a text that does not parse still gets a count). Readers of
// outside texts refuse one nested past their own limit before parsing: the JSON library
// copies and writes nested values by recursion, so a text thousands of levels deep would
// run the stack out.
#include <cstddef>
#include <string_view>

class JsonNesting {
 public:
  static size_t Depth(std::string_view text);
};
