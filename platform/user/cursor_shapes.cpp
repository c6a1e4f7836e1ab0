/*
 * Keeps the built-in cursor pictures as rows of characters and finds one by its number. The table
 * is built on the first lookup and is constant afterwards, so a returned pointer can be kept while
 * the program runs. A number that is not in the table gives null, and the caller picks the
 * substitute, as LoadCursor does with 32512.
 */
#include "user/cursor_shapes.h"

namespace w16::user {

// Each entry is a number, a hot spot and the rows from top to bottom. The hot spot is {x, y},
// counted from zero at the top left of the picture: {8, 8} for 32515 is the '.' in the middle of
// "ooXXXXXX.XXXXXXoo", its ninth row. makeSystemCursor ignores whatever lies beyond 32 rows or 32
// columns, so a larger picture would be cut at the right and bottom.
static const std::vector<CursorShape>& shapes() {
  // The rows are views of string literals, which live as long as the program, so no text is
  // copied. Rows built from temporary strings would dangle here. The vector has to stay const,
  // since callers hold pointers to its elements.
  static const std::vector<CursorShape> all = {
      {32512,
       {0, 0},
       {"X...........", "XX..........", "XoX.........", "XooX........", "XoooX.......", "XooooX......",
        "XoooooX.....", "XooooooX....", "XoooooooX...", "XooooooooX..", "XoooooXXXXX.", "XooXooX.....",
        "XoX.XooX....", "XX..XooX....", "X....XooX...", ".....XooX...", "......XooX..", "......XooX..",
        ".......XX..."}},
      {32514,
       {7, 9},
       {"XXXXXXXXXXXXXXX", "XoooooooooooooX", ".XXXXXXXXXXXXX.", ".XoooooooooooX.", ".XoXoXoXoXoXoX.",
        "..XoXoXoXoXoX..", "...XoXoXoXoX...", "....XoXoXoX....", ".....XoXoX.....", "......XoX......",
        ".....XoooX.....", "....XoooooX....", "...XoooXoooX...", "..XoooXoXoooX..", ".XoooXoXoXoooX.",
        ".XooXoXoXoXooX.", ".XXXXXXXXXXXXX.", "XoooooooooooooX", "XXXXXXXXXXXXXXX"}},
      {32515,
       {8, 8},
       {"........o........", "........o........", "........X........", "........X........",
        "........X........", "........X........", "........X........", "........X........",
        "ooXXXXXX.XXXXXXoo", "........X........", "........X........", "........X........",
        "........X........", "........X........", "........X........", "........o........",
        "........o........"}},
      {32513,
       {4, 8},
       {"~~~.~~~", "...~...", "...~...", "...~...", "...~...", "...~...", "...~...", "...~...", "...~...",
        "...~...", "...~...", "...~...", "...~...", "...~...", "...~...", "...~...", "~~~.~~~"}},
      {32516,
       {7, 0},
       {".......X.......", "......XoX......", ".....XoooX.....", "....XoooooX....", "...XoooooooX...",
        "..XXXXoooXXXX..", ".....XoooX.....", ".....XoooX.....", ".....XoooX.....", ".....XoooX.....",
        ".....XoooX.....", ".....XXXXX....."}},
      {32644,
       {10, 4},
       {"....X.........X....", "...XX.........XX...", "..XoXXXXXXXXXXXoX..", ".XoooooooooooooooX.",
        "XoooooooooooooooooX", ".XoooooooooooooooX.", "..XoXXXXXXXXXXXoX..", "...XX.........XX...",
        "....X.........X...."}},
      {32645, {4, 10}, {"....X....", "...XoX...", "..XoooX..", ".XoooooX.", "XXXXoXXXX",
                        "...XoX...", "...XoX...", "...XoX...", "...XoX...", "...XoX...",
                        "...XoX...", "...XoX...", "...XoX...", "...XoX...", "...XoX...",
                        "XXXXoXXXX", ".XoooooX.", "..XoooX..", "...XoX...", "....X...."}},
      {32642,
       {7, 7},
       {"XXXXXX.........", "XooooX.........", "XoooX..........", "XooXoX.........", "XoX.XoX........",
        "XX...XoX.......", "......XoX......", ".......XoX.....", "........XoX...X", ".........XoX.XX",
        "..........XoXoX", "..........XooX.", ".........XoooX.", ".........XooooX", ".........XXXXXX"}},
      {32643,
       {7, 7},
       {".........XXXXXX", ".........XooooX", "..........XoooX", ".........XoXooX", "........XoX.XoX",
        ".......XoX...XX", "......XoX......", ".....XoX.......", "X...XoX........", "XX.XoX.........",
        "XoXoX..........", ".XooX..........", ".XoooX.........", "XooooX.........", "XXXXXX........."}},
      {32640,
       {7, 7},
       {".......X.......", "......XoX......", ".....XoooX.....", "....XXoXX......", "......X........",
        "..X...X...X....", ".XX...X...XX...", "XoXXXXXXXXXoX..", ".XX...X...XX...", "..X...X...X....",
        "......X........", "....XXoXX......", ".....XoooX.....", "......XoX......", ".......X......."}},
  };
  return all;
}

const CursorShape* systemCursorShape(int id) {
  // A linear search is enough for so short a table, and its order is free because no number occurs
  // twice. The loop variable must stay a reference: the address of a copy would be dead on return.
  for (const CursorShape& s : shapes())
    if (s.id == id) return &s;
  return nullptr;
}

}  // namespace w16::user
