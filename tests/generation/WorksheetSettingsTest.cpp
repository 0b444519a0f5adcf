/*
 * Checks that the fixed header and rating lines have their set character counts and end with their
 * set closing text.
 */
#include "generation/WorksheetSettings.h"

#include <gtest/gtest.h>

#include <string>

namespace tandrel {
namespace {

std::size_t CharacterCount(const std::string& utf8) {
  std::size_t count = 0;
  // A byte begins a character unless it is a UTF-8 continuation byte (10xxxxxx), so a three-byte
  // character counts once.
  for (unsigned char byte : utf8) count += (byte & 0xC0) != 0x80;
  return count;
}

TEST(FixedLines, HeaderAndRatingLinesHaveTheirLengths) {
  EXPECT_EQ(CharacterCount(HeaderLine()), 59u);
  EXPECT_EQ(HeaderLine().substr(HeaderLine().size() - 9), "用时：");
  EXPECT_EQ(CharacterCount(RatingLine()), 45u);
  EXPECT_EQ(RatingLine().rfind("○ 要加油"), RatingLine().size() - std::string("○ 要加油").size());
}

}  // namespace
}  // namespace tandrel
