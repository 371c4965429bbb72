#include "text/Utf8.h"

#include <gtest/gtest.h>

using namespace wubi;

TEST(Utf8, RoundTripsAndReplacesBrokenBytes) {
    EXPECT_EQ(utf8::decode("好A"), U"好A");
    EXPECT_EQ(utf8::encode(U"翎川😀"), "翎川😀");
    EXPECT_EQ(utf8::decode("a\xE5\xA5"), U"a\uFFFD\uFFFD");   // truncated sequence
    EXPECT_EQ(utf8::decode("\xFF" "b"), U"\uFFFDb");
}
