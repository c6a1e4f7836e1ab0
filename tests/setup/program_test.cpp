// The real installer from its disk, headless: started from disk 1 in drive
// A:, driven by a script that presses OK, changes to disk 2 when asked and
// closes the final message; the files, the commands and the trace checked.

#include "run_program.h"
#include "setup_fixture.h"

namespace {

class ProgramTest : public SetupTest {
 protected:
  int run(const std::string& script, const std::vector<std::string>& settings) {
    std::vector<std::string> env = scriptSettings(root + "/script.txt", script, 20000, root + "/trace.txt");
    env.insert(env.end(), {"VELUMO_BACKEND=null", "VELUMO_RUNTIME_DIR=" + root + "/runtime",
                           "VELUMO_DRIVES=A=" + root + "/DISK1|" + root + "/DISK2;C=" + root + "/C"});
    env.insert(env.end(), settings.begin(), settings.end());
    return runProgram({root + "/DISK1/VELSETUP.EXE"}, env);
  }
  std::vector<std::string> lines(const std::string& relative) const {
    std::vector<std::string> out;
    std::ifstream in(root + "/" + relative);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }
};

TEST_F(ProgramTest, InstallsFromTwoDisksAndMakesTheGroup) {
  writeDisks();
  std::filesystem::copy_file(VELSETUP_PATH, root + "/DISK1/VELSETUP.EXE");
  int exitCode =
      run("at 500 key ENTER\n"    // OK, the default button
          "at 1500 insert A 2\n"  // asked for disk 2
          "at 1600 key ENTER\n"
          "at 3000 key ENTER\n",  // the final message
          {"VELUMO_PROGMAN=log:" + root + "/progman.log"});
  EXPECT_EQ(exitCode, 1);
  for (const auto& f : diskFiles()) EXPECT_EQ(read("C/VELUMO/" + f.substr(6)), read(f)) << f;
  EXPECT_EQ(lines("progman.log").size(), 7u);
  std::vector<std::string> events;
  for (const auto& l : lines("trace.txt"))
    if (!l.starts_with("window\t") && !l.starts_with("beep\t")) events.push_back(l);
  EXPECT_EQ(events, (std::vector<std::string>{
                        "msgbox\tRequest\tPlease insert disk no 2 !\tOK\tNONE",
                        "disk\tA\t2",
                        "progman\t[ShowGroup(VELUMO,1)]",
                        "progman\t[CreateGroup(VELUMO,)]",
                        "progman\t[AddItem(C:\\VELUMO\\VELUMO.EXE,Velumo,,0)]",
                        "progman\t[AddItem(C:\\VELUMO\\VELPLAY.EXE INTRO.ANS,Starter,,0)]",
                        "progman\t[AddItem(C:\\VELUMO\\VELPLAY.EXE WKVELU.ANS,What does...,,0)]",
                        "progman\t[AddItem(C:\\VELUMO\\VELPLAY.EXE BALL.ANS,Ball,,0)]",
                        "progman\t[AddItem(C:\\VELUMO\\VELPLAY.EXE TROLLEY.ANS,Trolley,,0)]",
                        "msgbox\tEnd of installation\tVelumo was installed sucessfully\tOK\tINFORMATION",
                        "exit\t1",
                    }));
}

}  // namespace
