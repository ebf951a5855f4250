/*
 * Checks that JsonNesting::Depth gives the most brackets open at once, leaving out those inside
 * strings; closing brackets with nothing open must not count below zero, so "]]]}}}[" still gives
 * 1.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/io/JsonNesting.h"

TEST(JsonNestingTest, CountsTheDeepestBracketsOutsideStrings) {
  struct Case {
    std::string text;
    size_t depth;
  };
  const Case cases[] = {
      {"", 0},
      {"42", 0},
      {"{}", 1},
      {R"({"a":[1,{"b":[]}],"c":{}})", 4},
      {R"({"a":"[[[{{{"})", 1},
      {R"({"a":"quote \" and [[[ still inside","b":[]})", 2},
      {R"({"a":"ends in a backslash \\","b":[[]]})", 3},
      {"]]]}}}[", 1},
      {"[[[", 3},
      {std::string(5000, '[') + std::string(5000, ']'), 5000},
  };
  for (const Case& c : cases) EXPECT_EQ(JsonNesting::Depth(c.text), c.depth) << c.text.substr(0, 60);
}
