// A class registered by a first instance is usable by a later one: the
// record names the procedure, which the later instance finds by name.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "kernel/instance_registry.h"
#include "kernel/program_info.h"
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
  // The record file of this test program.
  std::filesystem::path records() const { return dir / "classes-test_user.txt"; }
  static std::string read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static HWND create(const char* cls) {
    return CreateWindow(cls, "", WS_POPUP, 0, 0, 10, 10, HWND(), HMENU(), HINSTANCE(), nullptr);
  }
  static void registerShared(const char* name) {
    WNDCLASS wc{};
    wc.lpfnWndProc = SHAREDPROC;
    wc.lpszClassName = name;
    ASSERT_TRUE(RegisterClass(&wc));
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

// Records live only in a private folder of ours; one that others can write
// is not used at all, and nothing they put there is taken.
TEST_F(ClassRecords, AFolderOthersCanWriteIsNeitherWrittenNorRead) {
  w16::registerWindowProc("SHAREDPROC", SHAREDPROC);
  std::filesystem::create_directories(dir);
  ::chmod(dir.c_str(), 0777);
  std::ofstream(records()) << "Planted\t0\tSHAREDPROC\t0\t0\t0\n";
  registerShared("Mine");
  EXPECT_EQ(read(records()).find("Mine"), std::string::npos);
  w16::user::resetWindowSystem();
  EXPECT_FALSE(create("Planted"));
}

// A link planted under a record's name is neither followed when the records
// are read nor when they are written: the file it points at stays as it was.
TEST_F(ClassRecords, LinksInTheFolderAreNeverFollowed) {
  w16::registerWindowProc("SHAREDPROC", SHAREDPROC);
  registerShared("First");  // makes the folder, private
  const std::filesystem::path victim = dir.parent_path() / "velumo-class-records-victim";
  std::ofstream(victim) << "Victim\t0\tSHAREDPROC\t0\t0\t0\n";
  for (const char* name : {"classes-test_user.txt.new", "classes-test_user.txt"}) {
    std::filesystem::remove(dir / name);
    std::filesystem::create_symlink(victim, dir / name);
  }
  w16::user::resetWindowSystem();
  EXPECT_FALSE(create("Victim"));  // not read through the link
  registerShared("Second");
  EXPECT_EQ(read(victim), "Victim\t0\tSHAREDPROC\t0\t0\t0\n");
  EXPECT_FALSE(std::filesystem::is_symlink(records()));  // replaced, not written through
  EXPECT_NE(read(records()).find("Second"), std::string::npos);
  std::filesystem::remove(victim);
}

// A record with a value no class of ours has is refused whole: no window of
// it, and none of its sizes taken.
TEST_F(ClassRecords, RecordsOutOfRangeAreRefused) {
  w16::registerWindowProc("SHAREDPROC", SHAREDPROC);
  registerShared("Fine");
  std::ofstream(records(), std::ios::app) << "Huge\t0\tSHAREDPROC\t0\t2000000000\t0\n"
                                          << "HugeClass\t0\tSHAREDPROC\t2000000000\t0\t0\n"
                                          << "Negative\t0\tSHAREDPROC\t0\t-4\t0\n"
                                          << "Unknown\t0\tNOSUCHPROC\t0\t0\t0\n"
                                          << "Style\t12x\tSHAREDPROC\t0\t0\t0\n"
                                          << "Brush\t0\tSHAREDPROC\t0\t0\ts99\n"
                                          << "Short\t0\tSHAREDPROC\n";
  w16::user::resetWindowSystem();
  for (const char* name : {"Huge", "HugeClass", "Negative", "Unknown", "Style", "Brush", "Short"})
    EXPECT_FALSE(create(name)) << name;
  EXPECT_TRUE(create("Fine"));
}

// A later instance that looks before the first has recorded its class waits
// for the record instead of failing.
TEST_F(ClassRecords, ALaterInstanceWaitsForTheFirstToRecordItsClass) {
  w16::registerWindowProc("SHAREDPROC", SHAREDPROC);
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t first = ::fork();
  if (first == 0) {
    // The first instance: entered in the registry at once, its class recorded later.
    w16::registerInstance(w16::programName());
    char go = 1;
    (void)!::write(ready[1], &go, 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    WNDCLASS wc{};
    wc.lpfnWndProc = SHAREDPROC;
    wc.lpszClassName = "Racing";
    RegisterClass(&wc);
    std::this_thread::sleep_for(std::chrono::seconds(5));
    ::_exit(0);
  }
  char go = 0;
  ASSERT_EQ(::read(ready[0], &go, 1), 1);
  const auto start = std::chrono::steady_clock::now();
  HWND w = create("Racing");
  const auto waited = std::chrono::steady_clock::now() - start;
  ::kill(first, SIGKILL);
  ::waitpid(first, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
  EXPECT_TRUE(w);
  EXPECT_LT(waited, std::chrono::seconds(3));
}

}  // namespace
