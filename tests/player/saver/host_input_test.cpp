// Input elsewhere on the host desktop reaches the saver's hook, unless the
// host window gets it itself.
#include <deque>

#include "backend/host_idle.h"
#include "saver_fixture.h"

namespace {

using w16::backend::HostInput;
using Kind = HostInput::Kind;

// Feeds a fixed list of events to reportHostInput, in order and each one once.
class QueuedHostInput : public w16::backend::HostInputSource {
 public:
  explicit QueuedHostInput(std::deque<HostInput> events) : events_(std::move(events)) {}
  bool next(HostInput& event) override {
    // False means that nothing is waiting; the caller's event is then left as it was.
    if (events_.empty()) return false;
    event = events_.front();
    events_.pop_front();
    return true;
  }

 private:
  std::deque<HostInput> events_;
};

// One event, whether the host window already receives keyboard or mouse input itself, and whether
// the event should count as activity.
struct HostCase {
  const char* name;
  HostInput input;
  bool ownsKeyboard, ownsMouse;
  bool activity;
};

// Found by the test library through the argument's type, so it must stay in the same namespace as
// HostCase. Failures then show the case name.
void PrintTo(const HostCase& c, std::ostream* out) { *out << c.name; }

class HostInputWhileWaiting : public SaverTest, public ::testing::WithParamInterface<HostCase> {};

// Ownership matters by device: a key is dropped when the window owns the keyboard, a button or a
// movement when it owns the mouse. Alt keys and key releases do not count even when the window
// owns neither.
const HostCase HostCases[] = {
    {"KeyElsewhere", {Kind::KeyDown, 0, false}, false, false, true},
    {"KeyInOwnWindow", {Kind::KeyDown, 0, false}, true, false, false},
    {"AltKey", {Kind::KeyDown, 0, true}, false, false, false},
    {"KeyRelease", {Kind::KeyUp, 0, false}, false, false, false},
    {"RightButtonElsewhere", {Kind::ButtonDown, 1, false}, false, false, true},
    {"ButtonOverOwnWindow", {Kind::ButtonDown, 0, false}, false, true, false},
    {"MoveElsewhere", {Kind::Move, 0, false}, false, false, true},
    {"MoveOverOwnWindow", {Kind::Move, 0, false}, true, true, false},
};

}  // namespace

TEST_P(HostInputWhileWaiting, CountsAsActivityWhereTheHostWindowMissesIt) {
  // Starts from a count other than zero, so activity (back to 0) can be told from an ignored event
  // (still 5).
  idleTicks(5);
  QueuedHostInput source({GetParam().input});
  w16::backend::reportHostInput(source, GetParam().ownsKeyboard, GetParam().ownsMouse);
  EXPECT_EQ(IdleTicks, GetParam().activity ? 0u : 5u);
}

INSTANTIATE_TEST_SUITE_P(Events, HostInputWhileWaiting, ::testing::ValuesIn(HostCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaverTest, HostMovementDoesNotEndTheShowButAPressDoes) {
  showAt({200, 150});
  // Reported as input elsewhere, which would count as activity while waiting. During the show, the
  // position of the suite's own cursor decides.
  QueuedHostInput moves({{Kind::Move, 0, false}, {Kind::Move, 0, false}});
  w16::backend::reportHostInput(moves, false, false);
  run();
  EXPECT_TRUE(SaverActive);  // the suite's cursor has not moved
  QueuedHostInput press({{Kind::KeyDown, 0, false}});
  w16::backend::reportHostInput(press, false, false);
  run();
  EXPECT_FALSE(SaverActive);
  // Ending the show leaves the window minimised, not destroyed.
  EXPECT_TRUE(IsIconic(hwnd));
}
