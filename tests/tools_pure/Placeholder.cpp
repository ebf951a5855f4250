/*
 * Holds one test that succeeds unconditionally, so the test program has something to run.
 */
#include <gtest/gtest.h>
TEST(Build, tools_pure) { SUCCEED(); }
