#include <gtest/gtest.h>
#include <w16/kernel.h>

#include <sstream>

#include "kernel/instance_registry.h"
#include "platform/kernel/probe_process.h"
#include "platform/kernel/temp_tree.h"

namespace {
// Numbers that parsing never reaches stay at -1, so an empty line cannot pass for a previous of 0.
struct Report {
  int instance = -1, previous = -1, number = -1;
};

Report parse(const std::string& line) {
  Report r;
  std::istringstream(line) >> r.instance >> r.previous >> r.number;
  return r;
}

class InstanceTest : public ::testing::Test {
 protected:
  void SetUp() override { ::setenv("VELUMO_RUNTIME_DIR", runtime.root().c_str(), 1); }
  void TearDown() override { ::unsetenv("VELUMO_RUNTIME_DIR"); }
  TempTree runtime{'R'};
  // Keeps a probe running until its stdin is closed, so that it is still alive when the next one
  // starts.
  const std::vector<std::string> waiting{"PROBE_WAIT=1"};
};

TEST_F(InstanceTest, ProcessesOfOneProgramSeeEachOther) {
  ProbeProcess first({"one"}, waiting);
  // Also the synchronisation: the probe prints only after publishing its number, so the second one
  // started below finds it.
  Report a = parse(first.readLine());
  EXPECT_GT(a.instance, 0);
  EXPECT_EQ(a.previous, 0);
  EXPECT_EQ(a.number, 1);

  ProbeProcess second({"two"}, waiting);
  Report b = parse(second.readLine());
  EXPECT_NE(b.instance, a.instance);
  EXPECT_EQ(b.previous, a.instance);
  EXPECT_EQ(b.number, 2);  // read from the first instance's published data

  // The first dies without a word; its entry stays behind but is ignored.
  first.kill();
  // Started without PROBE_WAIT, so it ends by itself. Its number is the second instance's 2 plus
  // 1.
  ProbeProcess third({"three"});
  Report c = parse(third.readLine());
  EXPECT_EQ(c.previous, b.instance);
  EXPECT_EQ(c.number, 3);
  EXPECT_EQ(third.wait(), 7);  // WinMain's result is the exit code

  second.closeInput();
  EXPECT_EQ(second.wait(), 7);
  ProbeProcess fourth({"four"});
  Report d = parse(fourth.readLine());
  EXPECT_EQ(d.previous, 0);
  EXPECT_EQ(d.number, 1);
  // The probe must have exited before the folder is listed, or its own entry could still be there.
  fourth.wait();
  EXPECT_EQ(runtime.list("instances"), std::vector<std::string>{".lock"});  // nothing left behind
}

// An instance that ended, in order or killed, leaves its slot to the next
// one, in another generation: its old handle reads nothing, not the data of
// the instance that took the slot. This process stays registered meanwhile
// (as the probe's program), as a later instance holding the old handle would.
TEST_F(InstanceTest, AHandleOfAnEndedInstanceIsRefusedOnceItsSlotIsTakenAgain) {
  const w16::InstanceHandles self = w16::registerInstance("KPROBE");
  int number = 5;
  w16::publishInstanceData(&number, sizeof number);
  auto readNumber = [](int handle) {
    int n = 0;
    const int got = GetInstanceData(HINSTANCE(WORD(handle)), reinterpret_cast<BYTE*>(&n), sizeof n);
    return got == int(sizeof n) ? n : -1;
  };
  for (bool killed : {false, true}) {
    SCOPED_TRACE(killed ? "killed" : "ended in order");
    Report ended;
    {
      ProbeProcess probe({"ended"}, waiting);
      ended = parse(probe.readLine());
      EXPECT_EQ(ended.previous, self.instance.value);
      EXPECT_EQ(readNumber(ended.instance), 6);
      if (killed) probe.kill();
    }
    ProbeProcess later({"later"}, waiting);
    Report taker = parse(later.readLine());
    EXPECT_EQ(taker.instance & 0xFF, ended.instance & 0xFF);  // the same slot
    EXPECT_NE(taker.instance, ended.instance);
    EXPECT_EQ(readNumber(ended.instance), -1);
    EXPECT_EQ(readNumber(taker.instance), 6);
  }
  w16::publishInstanceData(nullptr, 0);
  w16::unregisterInstance();
  EXPECT_EQ(runtime.list("instances"), std::vector<std::string>{".lock"});  // the last one out tidies up
}

TEST_F(InstanceTest, RegistryInThisProcess) {
  w16::InstanceHandles h = w16::registerInstance("KTEST");
  EXPECT_TRUE(h.instance);
  EXPECT_FALSE(h.previous);
  EXPECT_EQ(w16::runningInstances("KTEST"), std::vector<HINSTANCE>{h.instance});
  EXPECT_TRUE(w16::runningInstances("OTHER").empty());

  struct {
    int a = 11;
    int b = 22;
  } state;
  w16::publishInstanceData(&state, sizeof state);
  int copy = 0;
  // Our own entry reads as any other; a buffer outside the block reads its start.
  EXPECT_EQ(GetInstanceData(h.instance, reinterpret_cast<BYTE*>(&copy), sizeof copy), int(sizeof copy));
  EXPECT_EQ(copy, 11);
  state.b = 33;
  w16::updateInstanceData();
  int b = 0;
  // The buffer is state.b itself, inside the published block, so its offset picks what is read:
  // b's 33, not the 11 at the start.
  EXPECT_EQ(GetInstanceData(h.instance, reinterpret_cast<BYTE*>(&state.b), 4), 4);
  EXPECT_EQ(state.b, 33);
  char big[64];
  // 64 bytes are asked for, but the count returned stops at the size of the block.
  EXPECT_EQ(GetInstanceData(h.instance, reinterpret_cast<BYTE*>(big), sizeof big), int(sizeof state));
  EXPECT_EQ(GetInstanceData(HINSTANCE(WORD(0x7777)), reinterpret_cast<BYTE*>(&b), 4), 0);
  EXPECT_EQ(GetInstanceData(h.instance, nullptr, 4), 0);

  // Withdraws the block while state still exists, since updateInstanceData takes no address and
  // relies on the one published.
  w16::publishInstanceData(nullptr, 0);
  w16::unregisterInstance();
  EXPECT_TRUE(w16::runningInstances("KTEST").empty());
}
}  // namespace
