// The text form of dialog templates, menus and accelerator tables.
#include <gtest/gtest.h>

#include "user/resource_templates.h"

using namespace w16::user;

namespace {

// Feeds literal source text to the dialog, menu and accelerator parsers and looks into the variant
// each one returns: the parsed value, or a TemplateError. Tests of good text assert which
// alternative is held before they take it out, since std::get on the wrong one throws. Broken
// dialog text goes through a parameterised test that also checks the line and wording of the
// error; for menus and accelerators the refusal alone is checked.
TEST(DialogTemplateText, ItemsKeepClassIdTextBoxAndStyles) {
  auto parsed = parseDialogTemplate(
      "# a comment\n"
      "caption \"Open \\\"it\\\"\"\n"
      "style WS_POPUP | DS_MODALFRAME\n"
      "position 10 -4\n"
      "size 190 110\n"
      "font 8 \"Helv\"\n"
      "edit 202, \"\", 50, 6, 100, 12, WS_TABSTOP | ES_AUTOHSCROLL\n"
      "\"Custom\" 0x10 \"x\" 1 2 3 4\n");
  // The text after << is evaluated only when the assertion fails, so std::get<TemplateError> does
  // not throw when the parse succeeded.
  ASSERT_TRUE(std::holds_alternative<DialogTemplate>(parsed)) << std::get<TemplateError>(parsed).message;
  const DialogTemplate& d = std::get<DialogTemplate>(parsed);
  EXPECT_EQ(d.caption, "Open \"it\"");
  EXPECT_EQ(d.style, WS_POPUP | DS_MODALFRAME);
  EXPECT_EQ(d.y, -4);
  EXPECT_EQ(d.fontSize, 8);
  ASSERT_EQ(d.items.size(), 2u);
  // The bare keyword "edit" comes out in capitals, while the quoted class name below keeps its
  // case.
  EXPECT_EQ(d.items[0].className, "EDIT");
  EXPECT_EQ(d.items[0].id, 202);
  // The source names just WS_TABSTOP and ES_AUTOHSCROLL; the parser adds WS_CHILD and WS_VISIBLE
  // to an item itself.
  EXPECT_EQ(d.items[0].style, WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL);
  EXPECT_EQ(d.items[1].className, "Custom");
  // Numbers may be hexadecimal, 0x10 being 16, and this item has no commas between its fields.
  EXPECT_EQ(d.items[1].id, 16);
  EXPECT_EQ(d.items[1].cy, 4);
}

struct BadText {
  const char* source;
  int line;
  const char* says;
};

class BrokenDialogText : public ::testing::TestWithParam<BadText> {};

TEST_P(BrokenDialogText, NamesTheLineAndTheFault) {
  auto parsed = parseDialogTemplate(GetParam().source);
  ASSERT_TRUE(std::holds_alternative<TemplateError>(parsed));
  const TemplateError& e = std::get<TemplateError>(parsed);
  EXPECT_EQ(e.line, GetParam().line);
  // Only a part of the message is looked for, so the wording around it can change freely.
  EXPECT_NE(e.message.find(GetParam().says), std::string::npos) << e.message;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenDialogText,
    ::testing::Values(BadText{"size 10 10\ncaption \"open", 2, "closing quote"},
                      BadText{"size 10 10\nstyle WS_POPUP | WS_NOSUCH", 2, "unknown style WS_NOSUCH"},
                      BadText{"size 10 10\nstyle WS_POPUP |", 2, "at the end"},
                      BadText{"size 10\n", 1, "width and a height"}, BadText{"caption \"x\"\n", 2, "no size"},
                      BadText{"size 10 10\nWIDGET 1 \"\" 0 0 1 1", 2, "unknown statement or class WIDGET"},
                      BadText{"size 10 10\nBUTTON 1 \"OK\" 0 0 1", 2, "x, y, width and height"},
                      BadText{"size 10 10\nBUTTON 1 OK 0 0 1 1", 2, "text in quotes"},
                      BadText{"size 10 10\ncaption \"a\\qb\"", 2, "unknown escape"},
                      BadText{"size 10 10\nBUTTON 99999 \"\" 0 0 1 1", 2, "id"}));

TEST(MenuText, PopupsSeparatorsHintsAndOptions) {
  auto parsed = parseMenuTemplate(
      "popup \"&File\"\n"
      "  item \"&New...\" 101\n"
      "  separator\n"
      "  popup \"E&llipse\"\n"
      "    item \"on &Point\" 191 checked\n"
      "  end\n"
      "  item \"&Undo\\bALT+ESC\" 111 grayed\n"
      "end\n"
      "item \"\\b&Help\" 185\n"
      "item \"Rotate 90\\260\" 153\n");
  ASSERT_TRUE((std::holds_alternative<std::vector<MenuItemTemplate>>(parsed)));
  const auto& bar = std::get<std::vector<MenuItemTemplate>>(parsed);
  ASSERT_EQ(bar.size(), 3u);
  // New, the separator, Ellipse and Undo; the inner "end" closes only Ellipse, so Undo belongs to
  // File again.
  ASSERT_EQ(bar[0].popup.size(), 4u);
  EXPECT_EQ(bar[0].popup[1].flags, MF_SEPARATOR);
  EXPECT_EQ(bar[0].popup[2].popup[0].flags, MF_STRING | MF_CHECKED);
  // The source holds a backslash and a "b", which the parser turns into the single character 8.
  EXPECT_EQ(bar[0].popup[3].text, "&Undo\bALT+ESC");
  EXPECT_EQ(bar[0].popup[3].flags, MF_STRING | MF_GRAYED);
  EXPECT_EQ(bar[1].text, "\b&Help");
  // The escape is octal: 2*64 + 6*8 + 0 = 176, which is 0xB0.
  EXPECT_EQ(bar[2].text, "Rotate 90\xB0");
}

TEST(MenuText, UnbalancedPopupsAreRefused) {
  // In turn: a popup without its end, an end without a popup, and an item without an id.
  for (const char* source : {"popup \"A\"\nitem \"x\" 1\n", "item \"x\" 1\nend\n", "item \"x\"\n"}) {
    auto parsed = parseMenuTemplate(source);
    EXPECT_TRUE(std::holds_alternative<TemplateError>(parsed)) << source;
  }
}

TEST(AcceleratorText, KeysWithModifiers) {
  auto parsed =
      parseAcceleratorTable("ctrl+LEFT 147\nshift+DELETE 112\nalt+ESCAPE 111\nctrl+G 129\nF9 169\n");
  ASSERT_TRUE((std::holds_alternative<std::vector<AccelEntry>>(parsed)));
  const auto& t = std::get<std::vector<AccelEntry>>(parsed);
  ASSERT_EQ(t.size(), 5u);
  EXPECT_EQ(t[0].key, VK_LEFT);
  EXPECT_EQ(t[0].flags, FVIRTKEY | FCONTROL);
  EXPECT_EQ(t[1].flags, FVIRTKEY | FSHIFT);
  EXPECT_EQ(t[2].flags, FVIRTKEY | FALT);
  // The virtual-key code of a letter is its capital's ASCII code.
  EXPECT_EQ(t[3].key, 'G');
  EXPECT_EQ(t[4].key, VK_F9);
  EXPECT_EQ(t[4].command, 169);
}

TEST(AcceleratorText, UnknownKeysAndModifiersAreRefused) {
  // An unknown modifier, an unknown key after a good modifier, an unknown function key, and a key
  // without a command.
  for (const char* source : {"meta+A 1\n", "ctrl+NOSUCH 1\n", "F13 1\n", "A\n"}) {
    auto parsed = parseAcceleratorTable(source);
    EXPECT_TRUE(std::holds_alternative<TemplateError>(parsed)) << source;
  }
}

}  // namespace
