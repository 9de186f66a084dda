/*
 * Runs one table of texts through the setting parser and the strict parser, which differ here only
 * in that the strict one refuses the 0x prefix.
 */
#include "settings/integer_syntax.h"

#include <gtest/gtest.h>

namespace quib {
namespace {

// An empty optional means that the parser refuses the text.
struct IntegerCase {
  const char* text;
  std::optional<std::int32_t> setting;  // ParseSettingInteger
  std::optional<std::int32_t> strict;   // ParseStrictInteger
};

constexpr auto None = std::nullopt;

// Decimals end at 2147483647 either side of zero, so -2147483648 is refused although it fits 32
// bits. Hex digits fill the 32 bits instead, making $FFFFFFFF -1; leading zeros do not count
// towards the limit. Leading spaces are accepted except before 0x, and a sign before $ is refused.
const IntegerCase kCases[] = {
    {"30", 30, 30},
    {"  30", 30, 30},
    {"+5", 5, 5},
    {"-5", -5, -5},
    {"007", 7, 7},
    {"-0", 0, 0},
    {"2147483647", 2147483647, 2147483647},
    {"-2147483647", -2147483647, -2147483647},
    {"2147483648", None, None},
    {"-2147483648", None, None},
    {"99999999999999999999", None, None},
    {"$1E", 30, 30},
    {"$1e", 30, 30},
    {"  $1E", 30, 30},
    {"$FFFFFFFF", -1, -1},
    {"$80000000", INT32_MIN, INT32_MIN},
    {"$000000001", 1, 1},
    {"$100000000", None, None},
    {"$", None, None},
    {"-$5", None, None},
    {"+$5", None, None},
    {"0x1E", 30, None},
    {"0X1e", 30, None},
    {"0xFFFFFFFF", -1, None},
    {"0x", None, None},
    {"0X", None, None},
    {"0", 0, 0},
    {"00", 0, 0},
    {"0x 1E", None, None},
    {" 0x1E", None, None},
    {"0x-5", None, None},
    {"30ms", None, None},
    {"30 ", None, None},
    {"3 0", None, None},
    {"\t30", None, None},
    {"", None, None},
    {"+", None, None},
    {"-", None, None},
    {"five", None, None},
    {"1.5", None, None},
};

TEST(IntegerSyntax, TableOfTexts) {
  for (const IntegerCase& c : kCases) {
    EXPECT_EQ(ParseSettingInteger(c.text), c.setting) << "setting integer \"" << c.text << "\"";
    EXPECT_EQ(ParseStrictInteger(c.text), c.strict) << "strict integer \"" << c.text << "\"";
  }
}

}  // namespace
}  // namespace quib
