/*
 * Registers one test that passes without checking anything in the program.
 */
#include <gtest/gtest.h>
TEST(Build, data) { SUCCEED(); }
