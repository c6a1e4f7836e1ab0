/*
 * Checks the lookup of embedded resources and strings, the bounds LoadString keeps, and the
 * messages with which the embedding tool refuses a bad string table. Tables registered at run time
 * are searched before the embedded ones and stay registered after their test. The first test must
 * therefore run before the second when both share a process, as the second puts its own FILM icon
 * in front of the embedded one.
 */
#include "kernel/resources.h"

#include <gtest/gtest.h>
#include <w16/kernel.h>

#include <cstring>

#include "platform/kernel/probe_process.h"
#include "platform/kernel/temp_tree.h"

namespace {
// Copies by length, not up to a zero byte, so binary data compares whole and a missing resource
// becomes an empty string.
std::string bytes(std::span<const BYTE> s) { return {reinterpret_cast<const char*>(s.data()), s.size()}; }

TEST(ResourcesTest, FindsEmbeddedFilesByTypeAndName) {
  // "#51" and "51" name the same resource, and the type matches in either case.
  EXPECT_EQ(bytes(w16::findResource("BITMAP", "#51")), "BM fake bitmap 51");
  EXPECT_EQ(bytes(w16::findResource("bitmap", "51")), "BM fake bitmap 51");
  EXPECT_EQ(bytes(w16::findResource("ICON", "film")), "icon bytes");
  EXPECT_EQ(bytes(w16::findResource("CURSOR", "SWAPCUR")), "cursor");  // from a subfolder
  EXPECT_TRUE(w16::findResource("ICON", "#51").empty());               // right name, other type
  EXPECT_TRUE(w16::findResource("BITMAP", "NONE").empty());
}

TEST(ResourcesTest, LaterTablesComeFirst) {
  // Static storage lets the tables outlive the test, since they stay registered after it.
  static const BYTE data[] = {'n', 'e', 'w'};
  static const w16::ResourceEntry files[] = {{"FILM", "ICO", data, 3}};
  static const w16::StringEntry strings[] = {{912, "uno", 3}, {7000, "own", 3}};
  w16::registerResources(files, strings);
  EXPECT_EQ(bytes(w16::findResource("ICON", "FILM")), "new");
  EXPECT_EQ(w16::findString(912), "uno");
  EXPECT_EQ(w16::findString(7000), "own");
  // The literal is split because the "e" is a hex digit and would be read as part of the escape
  // before it.
  EXPECT_EQ(w16::findString(914),
            "Gr\xF6\xDF"
            "e");  // the embedded table is still there
}

TEST(ResourcesTest, LoadStringBounds) {
  // size counts the terminating zero, result does not. The text of id 200 has 15 characters: size
  // 16 holds it all, size 15 cuts it to 14, and size 1 leaves room for the zero alone.
  struct Case {
    UINT id;
    int size;
    const char* text;
    int result;
  } cases[] = {
      {200, 64, "65;1;README.TXT", 15},
      {200, 16, "65;1;README.TXT", 15},
      {200, 15, "65;1;README.TX", 14},
      {200, 2, "6", 1},
      {200, 1, "", 0},
      {913, 64, "Tab\there, line\nbreak, \\ and \"quotes\"", 36},
      {915, 8, "", 0},
      {4242, 8, "", 0},
  };
  for (const auto& c : cases) {
    char buf[80];
    std::memset(buf, '#', sizeof buf);
    EXPECT_EQ(LoadString(HINSTANCE(), c.id, buf, c.size), c.result) << c.id << "/" << c.size;
    EXPECT_STREQ(buf, c.text);
    EXPECT_EQ(buf[c.size], '#');  // nothing written past the size given
  }
  char untouched = '#';
  // With size 0 there is no room even for the terminating zero, so the buffer must stay as it is.
  EXPECT_EQ(LoadString(HINSTANCE(), 200, &untouched, 0), 0);
  EXPECT_EQ(untouched, '#');
}

TEST(ResourcesTest, BadStringTablesStopTheBuild) {
  struct Case {
    const char* source;
    const char* message;
  } cases[] = {
      {"1 \"ok\"\nnot a line\n", "strings.txt:2: expected an id"},
      {"1 \"a\"\n1 \"b\"\n", "strings.txt:2: id 1 is given twice"},
      {"5 \"bad \\q\"\n", "strings.txt:1: unknown escape \\q"},
      {"5 \"open\n", "strings.txt:1: the text must be in double quotes"},
      {"70000 \"x\"\n", "strings.txt:1: the id must be at most 65535"},
      {"5 \"\xE2\x82\xAC \xE4\xB8\x80\"\n", "strings.txt:1: the text holds a character"},
  };
  TempTree tree('T');
  for (const auto& c : cases) {
    tree.write("res/strings.txt", c.source);
    std::string out = tree.host("out.cpp");
    // The tool gets the output path and the resource folder. Its stdout and stderr share one pipe,
    // so the message is found on either.
    ProbeProcess tool({out, tree.host("res")}, {}, EMBED_TOOL);
    std::string message = tool.readLine();
    EXPECT_EQ(tool.wait(), 1) << c.source;
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
    // A refused table must leave no output. The tree serves all the cases, so a file left by one
    // would also fail those after it.
    EXPECT_FALSE(tree.exists("out.cpp"));
  }
}
}  // namespace
