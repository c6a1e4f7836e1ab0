// The clipboard between two processes, and files that lie.
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "dialog_fixture.h"
#include "user/clipboard_files.h"

namespace {

// Checks that clipboard contents pass between processes through files, that files with false sizes
// or formats are not offered, and that the calls keep to the rules of opening and closing. The
// base class has to be set up before the owner window is created. inAnotherProcess forks, so
// whatever its body puts on the clipboard can reach the parent only from outside the parent's
// memory; the parent then opens the clipboard with owner and looks.
class ClipboardTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    owner = createOwner();
    ASSERT_TRUE(w16::user::clipboardPath(CF_TEXT)) << "the tests need a runtime folder";
  }
  // Runs body in a child process (a second program of the suite) and waits.
  static void inAnotherProcess(const std::function<void()>& body) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      body();
      // Leaves without running the exit handlers and static destructors inherited from the test
      // program, which are the parent's to run.
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // This shows only that the child was not killed by a signal. A failed expectation inside body
    // would stay in the child, so the checks belong in the parent.
    ASSERT_TRUE(WIFEXITED(status));
  }
  HWND owner;
};

HGLOBAL textBlock(const char* text) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, DWORD(std::strlen(text) + 1));
  // The block has one byte more than strlen reports, which is the room strcpy needs for the
  // terminator.
  std::strcpy(static_cast<char*>(GlobalLock(block)), text);
  GlobalUnlock(block);
  return block;
}

TEST_F(ClipboardTest, ASecondProcessSeesWhatTheFirstCopied) {
  inAnotherProcess([] {
    OpenClipboard(HWND());
    EmptyClipboard();
    SetClipboardData(CF_TEXT, textBlock("from the other editor"));
    HDC screen = GetDC(HWND());
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 12, 7);
    HBITMAP old = SelectObject(mem, bitmap);
    PatBlt(mem, 0, 0, 12, 7, WHITENESS);
    // A single black pixel off the centre line shows mistakes in position: in a bitmap 7 rows
    // high, a picture turned upside down would have it in row 4 instead of 2.
    SetPixel(mem, 3, 2, RGB(0, 0, 0));
    // The bitmap has to leave the memory DC before it is handed over, since it must not stay
    // selected in a DC while the clipboard holds it.
    SelectObject(mem, old);
    DeleteDC(mem);
    ReleaseDC(HWND(), screen);
    SetClipboardData(CF_BITMAP, bitmap);
    CloseClipboard();
  });
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
  ASSERT_TRUE(OpenClipboard(owner));
  HANDLE text = GetClipboardData(CF_TEXT);
  ASSERT_TRUE(text);
  EXPECT_STREQ(static_cast<const char*>(GlobalLock(text)), "from the other editor");
  GlobalUnlock(text);
  HBITMAP bitmap = handle_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
  ASSERT_TRUE(bitmap);
  BITMAP info{};
  GetObject(bitmap, sizeof info, &info);
  EXPECT_EQ(info.bmWidth, 12);
  EXPECT_EQ(info.bmHeight, 7);
  HDC screen = GetDC(HWND());
  HDC mem = CreateCompatibleDC(screen);
  HBITMAP old = SelectObject(mem, bitmap);
  EXPECT_EQ(GetPixel(mem, 3, 2), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(mem, 4, 2), RGB(255, 255, 255));
  SelectObject(mem, old);
  DeleteDC(mem);
  ReleaseDC(HWND(), screen);
  CloseClipboard();
  inAnotherProcess([] {
    OpenClipboard(HWND());
    EmptyClipboard();
    CloseClipboard();
  });
  // The parent fetched both formats earlier, yet must not go on offering them once another process
  // has emptied the clipboard.
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  ASSERT_TRUE(OpenClipboard(owner));
  EXPECT_FALSE(GetClipboardData(CF_BITMAP));
  CloseClipboard();
}

TEST_F(ClipboardTest, AFileThatLiesAboutItsSizeOrFormatIsRefused) {
  ASSERT_TRUE(OpenClipboard(owner));
  EmptyClipboard();
  CloseClipboard();
  // Writes the bytes straight to the format's path, so that damaged contents reach the reader
  // unchanged.
  auto write = [](UINT format, std::vector<BYTE> bytes) {
    std::ofstream(*w16::user::clipboardPath(format), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  };
  auto file = [](UINT format, std::vector<BYTE> payload) {
    return w16::user::encodeClipboardFile(w16::user::ClipboardFile{format, 7, std::move(payload)});
  };
  // The text file says 100 bytes and holds 3.
  std::vector<BYTE> text = file(CF_TEXT, {'a', 'b', 'c'});
  // The size is altered after encoding; before it, the encoder would have been given a payload to
  // match.
  text[12] = 100;
  write(CF_TEXT, text);
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  // A bitmap whose header claims more pixels than follow, and one that is no DIB.
  BITMAPINFOHEADER h{};
  h.biSize = sizeof h;
  h.biWidth = 1000;
  h.biHeight = 1000;
  h.biPlanes = 1;
  h.biBitCount = 24;
  // A row of 1000 pixels takes 3000 bytes, already a multiple of 4, so the header claims 3,000,000
  // bytes where 64 follow.
  h.biSizeImage = 3000 * 1000;
  std::vector<BYTE> dib(reinterpret_cast<BYTE*>(&h), reinterpret_cast<BYTE*>(&h) + sizeof h);
  dib.resize(dib.size() + 64);
  write(CF_BITMAP, file(CF_BITMAP, dib));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP));
  // Four bytes cannot even hold the 40-byte header.
  write(CF_BITMAP, file(CF_BITMAP, {'B', 'M', 0, 0}));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP));
  write(CF_BITMAP, file(CF_TEXT, {'x'}));  // a text file where the bitmap belongs
  ASSERT_TRUE(OpenClipboard(owner));
  EXPECT_FALSE(GetClipboardData(CF_BITMAP));
  EXPECT_FALSE(GetClipboardData(CF_TEXT));
  CloseClipboard();
}

TEST_F(ClipboardTest, OpenOnceAndOnlyWhileOpen) {
  EXPECT_FALSE(SetClipboardData(CF_TEXT, textBlock("x")));  // not open
  ASSERT_TRUE(OpenClipboard(owner));
  // A second open fails even for the window that already has the clipboard open.
  EXPECT_FALSE(OpenClipboard(owner));
  EXPECT_TRUE(EmptyClipboard());
  EXPECT_EQ(GetClipboardOwner(), owner);
  EXPECT_FALSE(SetClipboardData(CF_DIB, textBlock("x")));
  EXPECT_TRUE(CloseClipboard());
  EXPECT_FALSE(CloseClipboard());
  EXPECT_EQ(CountClipboardFormats(), 0);
}

}  // namespace
