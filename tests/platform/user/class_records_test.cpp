// A class registered by a first instance is usable by a later one: the
// record names the procedure, which the later instance finds by name.
#include <cstdlib>
#include <filesystem>

#include "user/window_internal.h"
#include "user_fixture.h"

namespace {

LRESULT SHAREDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd, message, wParam, lParam);
}
LRESULT UNNAMEDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd, message, wParam, lParam);
}

class ClassRecords : public UserTest {
 protected:
  void SetUp() override {
    dir = std::filesystem::path(testing::TempDir()) / "velumo-class-records";
    std::filesystem::remove_all(dir);
    setenv("VELUMO_RUNTIME_DIR", dir.c_str(), 1);
    UserTest::SetUp();
  }
  void TearDown() override {
    unsetenv("VELUMO_RUNTIME_DIR");
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
};

TEST_F(ClassRecords, ALaterInstanceCreatesWindowsOfTheFirstInstancesClass) {
  w16::registerWindowProc("SHAREDPROC", SHAREDPROC);
  WNDCLASS wc;
  wc.style = CS_OWNDC | CS_DBLCLKS;
  wc.lpfnWndProc = SHAREDPROC;
  wc.hCursor = LoadCursor(HINSTANCE(), IDC_CROSS);
  wc.hIcon = LoadIcon(HINSTANCE(), IDI_APPLICATION);
  wc.hbrBackground = handle_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
  wc.cbWndExtra = 4;
  wc.lpszClassName = "Shared";
  ASSERT_TRUE(RegisterClass(&wc));
  wc.lpfnWndProc = UNNAMEDPROC;
  wc.lpszClassName = "Unnamed";
  ASSERT_TRUE(RegisterClass(&wc));

  w16::user::resetWindowSystem();  // as a second process starts: no classes of its own
  HWND w = CreateWindow("Shared", "", WS_POPUP, 0, 0, 10, 10, HWND(), HMENU(), HINSTANCE(), nullptr);
  ASSERT_TRUE(w);
  EXPECT_EQ(GetWindowLong(w, GWL_WNDPROC), PtrToLParam(reinterpret_cast<const void*>(SHAREDPROC)));
  EXPECT_EQ(GetClassWord(w, GCW_STYLE), CS_OWNDC | CS_DBLCLKS);
  EXPECT_EQ(GetClassWord(w, GCW_CBWNDEXTRA), 4);
  EXPECT_EQ(GetClassWord(w, GCW_HCURSOR), LoadCursor(HINSTANCE(), IDC_CROSS).value);
  EXPECT_EQ(GetClassWord(w, GCW_HICON), LoadIcon(HINSTANCE(), IDI_APPLICATION).value);
  EXPECT_EQ(GetClassWord(w, GCW_HBRBACKGROUND), GetStockObject(LTGRAY_BRUSH).value);
  // A procedure without a name cannot be found again.
  EXPECT_FALSE(CreateWindow("Unnamed", "", WS_POPUP, 0, 0, 10, 10, HWND(), HMENU(), HINSTANCE(), nullptr));
}

}  // namespace
