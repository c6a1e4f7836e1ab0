/*
 * Checks the bounded wsprintf and the classic random number generator. The formatting tests go
 * through a helper that also compares the returned count with the text's length, while the buffer
 * test calls wsprintf directly to watch single bytes.
 */
#include <gtest/gtest.h>
#include <w16/kernel.h>

#include <cstring>
#include <string>

namespace {
template <class... Args>
std::string format(const char* f, const Args&... args) {
  char buf[128];
  // The count excludes the terminating zero, so it must equal strlen.
  int n = wsprintf(buf, sizeof buf, f, args...);
  EXPECT_EQ(n, int(std::strlen(buf)));
  return buf;
}

TEST(FormatTest, Conversions) {
  const std::string text = "text";
  char array[8] = "arr";
  // Without "l" a number keeps only its low 16 bits: 70000 - 65536 = 4464, and 40000 read as
  // signed is 40000 - 65536 = -25536. Zero padding counts the sign, so -42 in width 5 is -0042. An
  // unknown conversion prints its letter, and a lone "%" at the end prints nothing.
  struct Case {
    std::string got, want;
  } cases[] = {
      {format("FRAME%d.BMP", 7), "FRAME7.BMP"},
      {format("%d %i %u", -5, 12, 40000u), "-5 12 40000"},
      {format("%d", 70000), "4464"},    // a classic 16-bit int
      {format("%d", 40000), "-25536"},  //
      {format("%ld", 70000), "70000"},  // 32 bits with 'l'
      {format("%ld KB", -70000L), "-70000 KB"},
      {format("%lu", 4000000000u), "4000000000"},
      {format("%x %X %lx", 255, 0xBEEF, 0x12345678), "ff BEEF 12345678"},
      {format("%#x %#X", 255, 255), "0xff 0XFF"},
      {format("[%5d][%-5d][%05d][%05d]", 42, 42, 42, -42), "[   42][42   ][00042][-0042]"},
      {format("[%.3d][%-6s][%6s][%.2s]", 7, "ab", "ab", "abc"), "[007][ab    ][    ab][ab]"},
      {format("%c%c", 'O', 75), "OK"},
      {format("%s/%s/%s", text, array, std::string_view("view")), "text/arr/view"},
      {format("%d%%", 100), "100%"},
      {format("%q%"), "q"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(FormatTest, ReadsNoArgumentItWasNotGiven) {
  // A conversion with no argument left prints nothing, and the text around it stays.
  EXPECT_EQ(format("a%db%sc%ld"), "abc");
  EXPECT_EQ(format("%d and %d", 1), "1 and ");
  EXPECT_EQ(format("[%s]", 42), "[]");            // a number is never taken as a string
  EXPECT_EQ(format("[%d][%s]", "x", 3), "[][]");  // each conversion takes its argument, used or not
  EXPECT_EQ(format("[%s]", static_cast<const char*>(nullptr)), "[]");
}

TEST(FormatTest, NeverWritesPastTheBuffer) {
  char buf[8];
  std::memset(buf, '#', sizeof buf);
  // A size of 5 leaves room for 4 characters and the terminating zero.
  EXPECT_EQ(wsprintf(buf, 5, "%s", "abcdefgh"), 4);
  EXPECT_STREQ(buf, "abcd");
  EXPECT_EQ(buf[5], '#');
  EXPECT_EQ(wsprintf(buf, 1, "%d", 12345), 0);
  EXPECT_STREQ(buf, "");
  // With size 0 not even a terminator may be written, so the "b" from the first call is still
  // there.
  EXPECT_EQ(wsprintf(buf, 0, "%d", 1), 0);
  EXPECT_EQ(buf[1], 'b');  // untouched
  // The width asks for 100 characters, but the result is cut to 7 plus the terminator.
  EXPECT_EQ(wsprintf(buf, sizeof buf, "%100d", 1), 7);
}

TEST(FormatTest, ClassicRandomNumbers) {
  Srand(1);
  const int first[] = {41, 18467, 6334, 26500, 19169};  // the classic sequence for seed 1
  for (int want : first) EXPECT_EQ(Rand(), want);
  Srand(12345);
  for (int i = 0; i < 1000; ++i) {
    int r = Rand();
    ASSERT_GE(r, 0);
    ASSERT_LE(r, 32767);
  }
}
}  // namespace
