// Global atoms, the PROGMAN server's side of a conversation, its command
// language, and the desktop entries it writes, started the way a desktop
// starts them.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <w16/automation.h>
#include <w16/w16.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "kernel/dos_path.h"
#include "user/dde/desktop_entries.h"
#include "user/dde/progman_commands.h"

namespace {

namespace fs = std::filesystem;
using w16::user::progman::parseCommands;

// Binary mode keeps the bytes as written. A file that can't be opened reads as an empty string, so
// a missing file shows up as a failed comparison.
std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The two adds give one atom with a count of two, so the first delete leaves the name findable and
// the second removes it. GlobalDeleteAtom answers 0 for success and the atom itself for failure,
// which is why the third call expects a.
TEST(GlobalAtoms, CountReferencesAndIgnoreCase) {
  w16::automation::reset();
  ATOM a = GlobalAddAtom("PROGMAN");
  ASSERT_GE(a, 0xC000);
  EXPECT_EQ(GlobalAddAtom("progman"), a);
  EXPECT_EQ(GlobalFindAtom("ProgMan"), a);
  char name[8];
  EXPECT_EQ(GlobalGetAtomName(a, name, sizeof name), 7u);
  EXPECT_STREQ(name, "PROGMAN");  // as first added
  // The size counts the terminator: 4 leaves room for "PRO" and its null, and the result, 3,
  // leaves the null out.
  EXPECT_EQ(GlobalGetAtomName(a, name, 4), 3u);
  EXPECT_STREQ(name, "PRO");
  EXPECT_EQ(GlobalDeleteAtom(a), 0);
  EXPECT_EQ(GlobalFindAtom("PROGMAN"), a);  // one reference left
  EXPECT_EQ(GlobalDeleteAtom(a), 0);
  EXPECT_EQ(GlobalFindAtom("PROGMAN"), 0);
  EXPECT_EQ(GlobalDeleteAtom(a), a);  // no longer there
  EXPECT_EQ(GlobalGetAtomName(a, name, sizeof name), 0u);
  EXPECT_STREQ(name, "");
}

TEST(GlobalAtoms, IntegerAtomsAndRefusedNames) {
  w16::automation::reset();
  // A name of the form "#123" stands for the number itself, below the 0xC000 where string atoms
  // start. Deleting such an atom succeeds.
  EXPECT_EQ(GlobalAddAtom("#123"), 123);
  char name[8];
  EXPECT_EQ(GlobalGetAtomName(123, name, sizeof name), 4u);
  EXPECT_STREQ(name, "#123");
  EXPECT_EQ(GlobalDeleteAtom(123), 0);
  // One character over the limit; the last check of the test shows that 255 are still accepted.
  // "#49152" is 0xC000, the first number past the integer atoms.
  std::string tooLong(256, 'A');
  for (const char* refused : {"", "#0", "#49152", tooLong.c_str()})
    EXPECT_EQ(GlobalAddAtom(refused), 0) << refused;
  EXPECT_EQ(GlobalAddAtom(nullptr), 0);
  EXPECT_GE(GlobalAddAtom(std::string(255, 'A').c_str()), 0xC000);
}

TEST(ProgmanCommands, ParsedWithQuotesAndBlanks) {
  struct Case {
    const char* text;
    // Expected name and arguments of each command, in the order of the text. An argument left
    // blank between commas counts as an empty string, while a command without parentheses has no
    // arguments at all.
    std::vector<std::pair<std::string, std::vector<std::string>>> commands;
  } cases[] = {
      {"[ShowGroup(VELUMO,1)]", {{"ShowGroup", {"VELUMO", "1"}}}},
      {"[CreateGroup(VELUMO,)]", {{"CreateGroup", {"VELUMO", ""}}}},
      {" [ AddItem ( C:\\A B\\X.EXE Y.ANS , Ball ,,0 ) ] ",
       {{"AddItem", {"C:\\A B\\X.EXE Y.ANS", "Ball", "", "0"}}}},
      {"[AddItem(\"C:\\A,B\\X.EXE\", \"a (b) ]\",,0)]",
       {{"AddItem", {"C:\\A,B\\X.EXE", "a (b) ]", "", "0"}}}},
      {"[CreateGroup(G)][ShowGroup(G,1)]", {{"CreateGroup", {"G"}}, {"ShowGroup", {"G", "1"}}}},
      {"[Reload]", {{"Reload", {}}}},
  };
  for (const Case& c : cases) {
    auto parsed = parseCommands(c.text);
    ASSERT_TRUE(parsed) << c.text;
    // The sizes must agree before the loop indexes into parsed.
    ASSERT_EQ(parsed->size(), c.commands.size()) << c.text;
    for (std::size_t i = 0; i < c.commands.size(); ++i) {
      EXPECT_EQ((*parsed)[i].name, c.commands[i].first) << c.text;
      EXPECT_EQ((*parsed)[i].arguments, c.commands[i].second) << c.text;
    }
  }
  // A command also keeps its own stretch of the source, brackets included, without the blank that
  // separates it from the one before.
  EXPECT_EQ((*parseCommands("[A(1)] [B(2)]"))[1].text, "[B(2)]");
  // One mistake refuses the whole text: nothing at all, a missing bracket or parenthesis, no name,
  // an open quote, or characters between a closing quote and the next comma.
  for (const char* bad :
       {"", "ShowGroup(A)", "[ShowGroup(A)", "[ShowGroup(A]", "[(A)]", "[A(\"x)]", "[A(\"x\"y)]"})
    EXPECT_FALSE(parseCommands(bad)) << bad;
}

// A client window that records what the server sends it.
struct Client {
  // Static because a window procedure has no object to store into. The fixture's initiate and
  // execute read this list and clear it, so a message left over from one step would be counted in
  // the next.
  static inline std::vector<std::tuple<UINT, WORD, LPARAM>> received;
  static LRESULT proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message > WM_DDE_INITIATE && message <= WM_DDE_LAST) {  // not its own broadcast
      received.emplace_back(message, wParam, lParam);
      return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
  }
  // A popup without an owner is a top-level window, so the client's own broadcast reaches it too;
  // proc has to let that one pass.
  static HWND create() {
    received.clear();
    WNDCLASS wc{};
    wc.lpfnWndProc = proc;
    wc.lpszClassName = "DdeClient";
    RegisterClass(&wc);
    return CreateWindow("DdeClient", "", WS_POPUP, 0, 0, 0, 0, HWND(), HMENU(), HINSTANCE(), nullptr);
  }
};

// Points the data and config folders into a fresh temporary directory, so that the entries a test
// creates stay out of the user's own desktop.
class ProgmanServer : public ::testing::Test {
 protected:
  void SetUp() override {
    w16::automation::reset();
    std::string pattern = (fs::temp_directory_path() / "w16-dde-XXXXXX").string();
    // mkdtemp writes the final name over the X's, so it needs a buffer it may change.
    root = ::mkdtemp(pattern.data());
    ::setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
  }
  void TearDown() override {
    w16::automation::reset();
    ::unsetenv("VELUMO_PROGMAN");
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("XDG_CONFIG_HOME");
    // Harmless for tests that did not map Q:, and done before the folder behind the drive is
    // removed.
    w16::unmapDrive('Q');
    fs::remove_all(root);
  }

  // Initiates with PROGMAN/PROGMAN; the server window, or none.
  HWND initiate(HWND client) {
    ATOM app = GlobalAddAtom("PROGMAN"), topic = GlobalAddAtom("PROGMAN");
    // Sent, not posted: the acknowledgement is already in received when this returns, and no
    // message loop has to run.
    SendMessage(HWND_BROADCAST, WM_DDE_INITIATE, WPARAM(client.value), MAKELPARAM(app, topic));
    GlobalDeleteAtom(app);
    GlobalDeleteAtom(topic);
    HWND server;
    for (auto [message, from, lParam] : Client::received)
      if (message == WM_DDE_ACK) {
        // The acknowledgement carries the server's window in wParam and two atoms in lParam. Their
        // references pass to the receiver, which has to delete them; the log test checks that
        // "PROGMAN" is gone afterwards.
        server = HWND(from);
        GlobalDeleteAtom(LOWORD(DWORD(lParam)));
        GlobalDeleteAtom(HIWORD(DWORD(lParam)));
      }
    Client::received.clear();
    return server;
  }
  // Executes the text; the status of the answer, which hands the block back.
  WORD execute(HWND client, HWND server, const std::string& text) {
    // One byte more than the text, for the terminating null that the copy below includes.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, DWORD(text.size() + 1));
    std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    // An execute is posted, so the queue has to run before the answer can arrive. The block must
    // stay allocated until then.
    PostMessage(server, WM_DDE_EXECUTE, WPARAM(client.value), MAKELPARAM(0, block.value));
    w16::automation::runUntilIdle();
    EXPECT_EQ(Client::received.size(), 1u);
    // Neither 0 nor DDE_FACK, so a missing answer fails the caller's comparison as well.
    if (Client::received.empty()) return 0xFFFF;
    auto [message, from, lParam] = Client::received.back();
    Client::received.clear();
    EXPECT_EQ(message, WM_DDE_ACK);
    // The answer names the same block, which gives it back to the client to free.
    EXPECT_EQ(HIWORD(DWORD(lParam)), block.value);
    GlobalFree(block);
    return LOWORD(DWORD(lParam));
  }

  std::string root;
};

TEST_F(ProgmanServer, LogModeCarriesOutEachCommandAndAnswersEveryExecute) {
  std::string log = root + "/progman.log";
  ::setenv("VELUMO_PROGMAN", ("log:" + log).c_str(), 1);
  HWND client = Client::create();
  HWND server = initiate(client);
  ASSERT_TRUE(server);
  // No reference to the name is left, neither the client's nor the server's.
  EXPECT_EQ(GlobalFindAtom("PROGMAN"), 0);
  std::string longItem =
      "[AddItem(C:\\STUDIO\\ANIMATION\\PROGRAMS\\VELUMO\\VERSION1\\VELPLAY.EXE WKVELU.ANS,What does...,,0)]";
  struct Step {
    std::string text;
    WORD status;
  } steps[] = {
      {"[ShowGroup(VELUMO,1)]", 0},                        // not there yet
      {"[AddItem(C:\\VELUMO\\VELUMO.EXE,Velumo,,0)]", 0},  // no group to add to
      {"[CreateGroup(VELUMO,)]", DDE_FACK},
      {"[ShowGroup(velumo,1)]", DDE_FACK},
      {longItem, DDE_FACK},
      {"[DeleteEverything()]", 0},
      {"not a command", 0},
  };
  // The order matters: the first two steps fail because the group does not exist until the third
  // creates it. The fourth finds it by a name in other letter case.
  for (const Step& s : steps) EXPECT_EQ(execute(client, server, s.text), s.status) << s.text;
  std::vector<std::string> lines;
  std::ifstream in(log);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // Six lines for seven executes: refused commands are logged too, but "not a command" does not
  // parse and leaves no line.
  EXPECT_EQ(lines, (std::vector<std::string>{steps[0].text, steps[1].text, steps[2].text, steps[3].text,
                                             longItem, steps[5].text}));

  // A conversation ends with a terminate from both sides, so the server has to answer with its
  // own.
  PostMessage(server, WM_DDE_TERMINATE, WPARAM(client.value), 0);
  w16::automation::runUntilIdle();
  ASSERT_EQ(Client::received.size(), 1u);
  EXPECT_EQ(std::get<0>(Client::received[0]), WM_DDE_TERMINATE);
  // After the end, an execute is refused.
  Client::received.clear();
  EXPECT_EQ(execute(client, server, "[CreateGroup(X)]"), 0);
}

TEST_F(ProgmanServer, NoneAnswersNobodyAndOtherTopicsAreNotServed) {
  ::setenv("VELUMO_PROGMAN", "none", 1);
  HWND client = Client::create();
  // With no acknowledgement, initiate returns its null window.
  EXPECT_FALSE(initiate(client));
  ::setenv("VELUMO_PROGMAN", ("log:" + root + "/log").c_str(), 1);
  ATOM app = GlobalAddAtom("PROGMAN"), topic = GlobalAddAtom("SYSTEM");
  SendMessage(HWND_BROADCAST, WM_DDE_INITIATE, WPARAM(client.value), MAKELPARAM(app, topic));
  EXPECT_TRUE(Client::received.empty());
  // A zero application and topic atom is a wildcard, which the server answers once.
  SendMessage(HWND_BROADCAST, WM_DDE_INITIATE, WPARAM(client.value), MAKELPARAM(0, 0));  // anyone
  EXPECT_EQ(Client::received.size(), 1u);
}

TEST(DesktopEntryValues, QuotedByTheDesktopEntryRules) {
  using w16::user::progman::execValue;
  EXPECT_EQ(execValue({"/opt/a b/VELPLAY.EXE", "INTRO.ANS"}), R"("/opt/a b/VELPLAY.EXE" "INTRO.ANS")");
  // Two layers of escaping add up. Inside the quotes $ becomes \$, and the string rules then
  // double the backslash, giving \\$. A percent sign is doubled so that it is not read as a field
  // code.
  EXPECT_EQ(execValue({"/x/$HOME/`id`/\"q\"", "100% %f"}), R"("/x/\\$HOME/\\`id\\`/\\"q\\"" "100%% %%f")");
  // By the same two layers one backslash becomes two and then four.
  EXPECT_EQ(execValue({"/a\\b", "line\nbreak"}), R"("/a\\\\b" "line\nbreak")");
  EXPECT_EQ(w16::user::progman::stringValue(" lead\ttab"), R"(\slead\ttab)");
  // A name all in capitals is softened; one in mixed case is kept.
  EXPECT_EQ(w16::user::progman::groupDisplayName("VELUMO"), "Velumo");
  EXPECT_EQ(w16::user::progman::groupDisplayName("My Shows"), "My Shows");
}

// The desktop's own launcher reads the entry: the program in a folder whose
// name a shell would take apart starts in that folder with exactly one
// argument, field codes and all, as written.
TEST_F(ProgmanServer, XdgEntriesStartTheProgramAsTheCommandLineSays) {
  if (std::system("command -v gio >/dev/null 2>&1") != 0) GTEST_SKIP() << "no gio to launch desktop entries";
  std::string folder = root + "/install/my $HOME `id` (a;b) & 'q' #x";
  fs::create_directories(folder);
  std::string program = folder + "/PLAY.EXE";
  std::ofstream(program) << "#!/bin/sh\n{ pwd; for a in \"$@\"; do printf '<%s>\\n' \"$a\"; done; } > \""
                         << root << "/out.txt\"\n";
  ::chmod(program.c_str(), 0755);
  // The commands spell the folder in capitals below Q:, so it has to be found without regard to
  // case.
  ASSERT_TRUE(w16::mapDrive('Q', root + "/install"));
  ::setenv("VELUMO_PROGMAN", "xdg", 1);
  HWND client = Client::create();
  HWND server = initiate(client);
  ASSERT_TRUE(server);
  EXPECT_EQ(execute(client, server, "[ShowGroup(STUDIO,1)]"), 0);
  EXPECT_EQ(execute(client, server, "[CreateGroup(STUDIO)]"), DDE_FACK);
  EXPECT_EQ(execute(client, server, "[ShowGroup(STUDIO,1)]"), DDE_FACK);
  EXPECT_EQ(
      execute(client, server,
              "[AddItem(\"Q:\\MY $HOME `ID` (A;B) & 'Q' #X\\PLAY.EXE ONE %f $HOME `id`; rm -rf x\",Ball & "
              "Co; 100%,,0)]"),
      DDE_FACK);
  EXPECT_EQ(execute(client, server, "[AddItem(Q:\\NOTHERE.EXE,Nothing,,0)]"), 0);

  // The file name joins group and title in lower case, with each run of other characters as one
  // hyphen: "Ball & Co; 100%" gives ball-co-100.
  std::string entry = w16::user::progman::applicationsFolder() + "/velumo-studio-ball-co-100.desktop";
  ASSERT_TRUE(fs::exists(entry));
  std::string text = slurp(entry);
  EXPECT_NE(text.find("Name=Ball & Co; 100%\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Categories=X-velumo-studio;\n"), std::string::npos) << text;
  EXPECT_NE(slurp(root + "/data/desktop-directories/velumo-studio.directory").find("Name=Studio\n"),
            std::string::npos);
  // The menu file picks up entries by the category that the entry itself carries.
  EXPECT_NE(slurp(root + "/config/menus/applications-merged/velumo-studio.menu")
                .find("<Category>X-velumo-studio</Category>"),
            std::string::npos);

  // The desktop's own checker takes the files, where it is installed.
  if (std::system("command -v desktop-file-validate >/dev/null 2>&1") == 0) {
    std::string directory = root + "/data/desktop-directories/velumo-studio.directory";
    EXPECT_EQ(std::system(("desktop-file-validate '" + entry + "' >/dev/null").c_str()), 0);
    EXPECT_EQ(std::system(("desktop-file-validate '" + directory + "' >/dev/null").c_str()), 0);
  }
  ASSERT_EQ(std::system(("gio launch '" + entry + "' >/dev/null 2>&1").c_str()), 0);
  // The launcher may return before the program has run, so this waits up to 5 seconds (100 times
  // 50 ms). The file exists as soon as the shell opens it; the extra 100 ms lets the writing
  // finish.
  for (int i = 0; i < 100 && !fs::exists(root + "/out.txt"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(slurp(root + "/out.txt"), folder + "\n<ONE %f $HOME `id`; rm -rf x>\n");
}

}  // namespace
