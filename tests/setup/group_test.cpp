// The program manager conversation: the commands and their order for each
// choice, a refused ShowGroup, refusals that end it, and no answer at all.
#include "setup_fixture.h"

namespace {

// Runs the setup program without copying and checks its DDE conversation with the program manager:
// which commands go out, in what order, and how it ends. runConversation() queues a callback that
// makes the choices in the open dialog and starts the conversation, then enters setupMain(), which
// returns when the program is over. The variable VELUMO_PROGMAN decides who answers, either a
// server that logs the commands or none, and is set before the run. With none, TestServer can take
// the part and refuse chosen commands.
class GroupTest : public SetupTest {
 protected:
  std::string logFile() const { return root + "/progman.log"; }
  // Returns one command per line, in the order sent; without a log file the list is empty.
  std::vector<std::string> logged() const {
    std::vector<std::string> lines;
    std::ifstream in(logFile());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  // The whole program with the files taken as copied: the dialog opens, the
  // choices are made and the conversation starts as after a copy.
  int runConversation(BOOL programFiles, std::vector<int> demos, const char* installPath = "C:\\VELUMO\\") {
    // Captured by value, as the callback runs after this statement. The text behind installPath
    // has to last until setupMain() returns.
    w16::automation::callback([=] {
      HWND dialog = SetupDialog;
      // The box starts out checked, so a click is sent only to uncheck it.
      if (!programFiles) command(dialog, IdProgramFiles, BN_CLICKED);
      // Index -1 addresses every entry: the list opens with all demonstrations selected and is
      // cleared before the wanted ones are set.
      SendDlgItemMessage(dialog, IdDemoList, LB_SETSEL, FALSE, MAKELPARAM(WORD(-1), 0));
      for (int p : demos) SendDlgItemMessage(dialog, IdDemoList, LB_SETSEL, TRUE, MAKELPARAM(WORD(p), 0));
      // LB_SETSEL sends no notification to the parent, so the change is reported by hand for the
      // dialog to take over the selection.
      command(dialog, IdDemoList, LBN_SELCHANGE);
      // The install button is not pressed here, so the path and the flag are stored directly. The
      // path needs its closing backslash, because file names are appended to it as it is.
      std::strcpy(InstallPath, installPath);
      ProgramFilesChecked = IsDlgButtonChecked(dialog, IdProgramFiles) != 0;
      startProgmanConversation(dialog);
    });
    int result = setupMain(HINSTANCE(WORD(1)), HINSTANCE());
    w16::automation::runUntilIdle();  // what was posted on the way out
    return result;
  }
};

TEST_F(GroupTest, CommandsForEachChoiceAndTheFinalMessage) {
  // These two open the conversation in every case; the AddItem commands of the case follow them.
  const std::string showAndCreate[] = {"[ShowGroup(VELUMO,1)]", "[CreateGroup(VELUMO,)]"};
  struct Case {
    const char* what;
    BOOL programFiles;
    std::vector<int> demos;
    const char* path;
    std::vector<std::string> items;
    // The text depends on the program files: with them Velumo counts as installed, without them
    // only the selected files do.
    const char* message;
  } cases[] = {
      {"everything",
       TRUE,
       {0, 1, 2, 3},
       "C:\\VELUMO\\",
       {"[AddItem(C:\\VELUMO\\VELUMO.EXE,Velumo,,0)]",
        "[AddItem(C:\\VELUMO\\VELPLAY.EXE INTRO.ANS,Starter,,0)]",
        "[AddItem(C:\\VELUMO\\VELPLAY.EXE WKVELU.ANS,What does...,,0)]",
        "[AddItem(C:\\VELUMO\\VELPLAY.EXE BALL.ANS,Ball,,0)]",
        "[AddItem(C:\\VELUMO\\VELPLAY.EXE TROLLEY.ANS,Trolley,,0)]"},
       "Velumo was installed sucessfully"},
      {"Ball and Trolley only",
       FALSE,
       {2, 3},
       "C:\\VELUMO\\",
       {"[AddItem(C:\\VELUMO\\VELPLAY.EXE BALL.ANS,Ball,,0)]",
        "[AddItem(C:\\VELUMO\\VELPLAY.EXE TROLLEY.ANS,Trolley,,0)]"},
       "The selected files were installed sucessfully"},
      {"program files only",
       TRUE,
       {},
       "C:\\APPS\\VELUMO\\",
       {"[AddItem(C:\\APPS\\VELUMO\\VELUMO.EXE,Velumo,,0)]"},
       "Velumo was installed sucessfully"},
      // Longer than the classic 63 characters of command text: sent whole.
      {"a long path",
       FALSE,
       {1},
       "C:\\STUDIO\\ANIMATION\\PROGRAMS\\VELUMO\\VERSION1\\",
       {"[AddItem(C:\\STUDIO\\ANIMATION\\PROGRAMS\\VELUMO\\VERSION1\\VELPLAY.EXE WKVELU.ANS,What "
        "does...,,0)]"},
       "The selected files were installed sucessfully"},
      // A comma in the path would split the command line from the title.
      {"a comma in the path",
       TRUE,
       {},
       "C:\\A,B\\",
       {"[AddItem(\"C:\\A,B\\VELUMO.EXE\",Velumo,,0)]"},
       "Velumo was installed sucessfully"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    w16::automation::reset();
    w16::clearMessageBoxes();
    // Removed so that the log read below belongs to this case alone.
    std::filesystem::remove(logFile());
    ::setenv("VELUMO_PROGMAN", ("log:" + logFile()).c_str(), 1);
    EXPECT_EQ(runConversation(c.programFiles, c.demos, c.path), 1);
    std::vector<std::string> expected(std::begin(showAndCreate), std::end(showAndCreate));
    expected.insert(expected.end(), c.items.begin(), c.items.end());
    // The group is not there yet, so ShowGroup is refused, and it goes on.
    EXPECT_EQ(logged(), expected);
    ASSERT_EQ(w16::shownMessageBoxes().size(), 1u);
    EXPECT_EQ(w16::shownMessageBoxes()[0].caption, "End of installation");
    EXPECT_EQ(w16::shownMessageBoxes()[0].text, c.message);
    EXPECT_EQ(w16::shownMessageBoxes()[0].type, UINT(MB_OK | MB_ICONINFORMATION));
    // The names in a DDE handshake travel as global atoms, which outlive the conversation unless
    // they are deleted; 0 means that the name is gone.
    EXPECT_EQ(GlobalFindAtom("PROGMAN"), 0) << "atoms left behind";
  }
}

// When nobody answers, no final message appears and the dialog does not close by itself, so the
// test has to cancel it for setupMain() to return.
TEST_F(GroupTest, WithoutProgramManagerTheDialogStaysUntilCancelled) {
  ::setenv("VELUMO_PROGMAN", "none", 1);
  bool stillOpen = false;
  w16::automation::callback([&] {
    stillOpen = IsWindow(SetupDialog);
    command(SetupDialog, IDCANCEL);
  });
  EXPECT_EQ(runConversation(TRUE, {0}), 1);
  EXPECT_TRUE(stillOpen);
  EXPECT_TRUE(w16::shownMessageBoxes().empty());
  EXPECT_FALSE(DdeServer);
}

// A server of the test's own, answering as told.
struct TestServer {
  // Static, because a window procedure is a plain function with no object to reach; start() resets
  // these for each case.
  static inline std::string application;
  static inline std::string refused;  // commands starting so are refused
  static inline std::vector<std::string> executed;
  static inline int terminations = 0;

  static LRESULT proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case WM_DDE_INITIATE:
        // Sent and not posted, since the client collects answers while its WM_DDE_INITIATE is
        // still being sent. The low word names the application and the high word the topic; the
        // client has to delete both atoms.
        SendMessage(HWND(wParam), WM_DDE_ACK, WPARAM(hwnd.value),
                    MAKELPARAM(GlobalAddAtom(application.c_str()), GlobalAddAtom("PROGMAN")));
        return 0;
      case WM_DDE_EXECUTE: {
        // The command text is in a global block whose handle is the high word of lParam. It is
        // copied to a string before the block is unlocked.
        HGLOBAL block{HIWORD(DWORD(lParam))};
        std::string text(static_cast<const char*>(GlobalLock(block)));
        GlobalUnlock(block);
        executed.push_back(text);
        // DDE_FACK accepts the command and 0 refuses it. Every text starts with an empty string,
        // so an empty refused would turn down everything.
        WORD status = text.starts_with(refused) ? 0 : DDE_FACK;
        // Posted, so the client gets the answer from its message loop. The block's handle goes
        // back in the high word to show which command is meant.
        PostMessage(HWND(wParam), WM_DDE_ACK, WPARAM(hwnd.value), MAKELPARAM(status, block.value));
        return 0;
      }
      case WM_DDE_TERMINATE:
        ++terminations;
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
  }
  static void start(const char* app, const char* refuse) {
    application = app;
    refused = refuse;
    executed.clear();
    terminations = 0;
    WNDCLASS wc{};
    wc.lpfnWndProc = proc;
    wc.lpszClassName = "TestServer";
    RegisterClass(&wc);
    // A popup without a parent is a top-level window, which the broadcast WM_DDE_INITIATE needs to
    // reach it; without WS_VISIBLE it stays hidden.
    CreateWindow("TestServer", "", WS_POPUP, 0, 0, 0, 0, HWND(), HMENU(), HINSTANCE(), nullptr);
  }
};

// The list of executed commands includes the refused one, after which nothing more may follow,
// except for ShowGroup. One WM_DDE_TERMINATE is expected wherever a conversation came about, and
// none where the answer named another application.
TEST_F(GroupTest, RefusalsEndTheConversationWithoutFinalMessage) {
  struct Case {
    const char* what;
    const char* application;
    const char* refused;
    std::vector<std::string> executed;
    int terminations;
  } cases[] = {
      {"an item refused",
       "PROGMAN",
       "[AddItem",
       {"[ShowGroup(VELUMO,1)]", "[CreateGroup(VELUMO,)]", "[AddItem(C:\\VELUMO\\VELUMO.EXE,Velumo,,0)]"},
       1},
      {"the group refused",
       "PROGMAN",
       "[CreateGroup",
       {"[ShowGroup(VELUMO,1)]", "[CreateGroup(VELUMO,)]"},
       1},
      // A refused ShowGroup goes on.
      {"ShowGroup refused",
       "PROGMAN",
       "[ShowGroup",
       {"[ShowGroup(VELUMO,1)]", "[CreateGroup(VELUMO,)]", "[AddItem(C:\\VELUMO\\VELUMO.EXE,Velumo,,0)]",
        "[AddItem(C:\\VELUMO\\VELPLAY.EXE INTRO.ANS,Starter,,0)]"},
       1},
      {"another application answers", "OTHER", "", {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    w16::automation::reset();
    w16::clearMessageBoxes();
    ::setenv("VELUMO_PROGMAN", "none", 1);
    // Comes after the reset and with the built-in answer switched off, so this server is the one
    // that replies.
    TestServer::start(c.application, c.refused);
    int shown = runConversation(TRUE, {0});
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(TestServer::executed, c.executed);
    EXPECT_EQ(TestServer::terminations, c.terminations);
    // Only the case with ShowGroup refused gets through all its items, so it alone ends with the
    // final message.
    bool accepted = std::string(c.refused) == "[ShowGroup";
    EXPECT_EQ(w16::shownMessageBoxes().size(), accepted ? 1u : 0u);
    EXPECT_EQ(GlobalFindAtom("PROGMAN"), 0);
    // The server adds an atom for its application name too, so the one from the unwanted answer
    // must also be gone.
    EXPECT_EQ(GlobalFindAtom("OTHER"), 0);
  }
}

}  // namespace
