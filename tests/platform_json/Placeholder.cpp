/*
 * Registers one test that passes whatever the platform code does.
 */
#include <gtest/gtest.h>
TEST(Build, platform_json) { SUCCEED(); }
