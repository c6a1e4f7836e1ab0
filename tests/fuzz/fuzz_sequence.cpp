// The player's sequence reader fed any sequence file, next to the frame
// files of the demonstrations and two small frames of its own; a sequence
// that loads is played for a few dozen ticks in the player's window.
#include <cstring>
#include <filesystem>

#include "engine/engine.h"
#include "fuzz_input.h"
#include "player/player.h"
#include "player/saver.h"
#include "seqfile/seqfile.h"
#include "user/window_internal.h"

namespace {

// A 4 x 3 picture of 8 bits: plain rows, or the same as RLE8 runs.
std::vector<BYTE> smallFrame(bool rle) {
  const std::vector<BYTE> rows = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  const std::vector<BYTE> runs = {4, 1, 0, 0, 0, 4, 5, 6, 7, 8, 0, 0, 2, 9, 2, 10, 0, 1};
  const std::vector<BYTE>& bits = rle ? runs : rows;
  std::vector<BYTE> file(14 + 40 + 256 * 4);
  auto put32 = [&](std::size_t at, std::uint32_t v) { std::memcpy(file.data() + at, &v, 4); };
  auto put16 = [&](std::size_t at, std::uint16_t v) { std::memcpy(file.data() + at, &v, 2); };
  file[0] = 'B', file[1] = 'M';
  put32(2, std::uint32_t(file.size() + bits.size()));
  put32(10, std::uint32_t(file.size()));
  put32(14, 40);
  put32(18, 4);
  put32(22, 3);
  put16(26, 1);
  put16(28, 8);
  put32(30, rle ? BI_RLE8 : BI_RGB);
  put32(34, std::uint32_t(bits.size()));
  for (int i = 0; i < 256; ++i) put32(54 + 4 * std::size_t(i), std::uint32_t(i * 0x010307));
  file.insert(file.end(), bits.begin(), bits.end());
  return file;
}

void prepareFolder() {
  const std::string& folder = fuzz::scratchFolder();
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(VELUMO_BINARY_DIR "/demos", ec))
    if (entry.path().extension() == ".BMP")
      std::filesystem::copy_file(entry.path(), folder + "/" + entry.path().filename().string(),
                                 std::filesystem::copy_options::overwrite_existing, ec);
  for (int i = 0; i < 2; ++i) {
    std::vector<BYTE> frame = smallFrame(i == 1);
    fuzz::writeFile(folder + "/F" + std::to_string(i) + ".BMP", frame.data(), frame.size());
  }
}

void play() {
  AnimationWindow = createPlayerWindow(HINSTANCE(WORD(1)));
  if (!AnimationWindow) return;
  // The timer as the window receives it, and what the ticks post.
  for (int tick = 0; tick < 40 && IsWindow(AnimationWindow); ++tick) {
    SendMessage(AnimationWindow, WM_TIMER, AnimationTimerId, 0);
    MSG msg;
    for (int n = 0; n < 8 && PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE); ++n) {
      if (msg.message == WM_QUIT) break;
      DispatchMessage(&msg);
    }
  }
  if (IsWindow(AnimationWindow)) DestroyWindow(AnimationWindow);
  MSG msg;
  while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    fuzz::useDisplayOnce();
    prepareFolder();
    useSeqfileProgram(SeqfileProgram::Player);
    useEngineProgram(EngineProgram::Player);
    connectSaver();
    w16::user::registerWindowProcName("ANIMATION", ANIMATION);
    return true;
  }();
  (void)ready;
  fuzz::writeFile(fuzz::scratchFolder() + "/S.ANS", data, size);
  std::strcpy(PathBuffer, "D:\\S.ANS");
  prepareDrawingSurfaces();
  if (loadSequence()) {
    static const bool registered = registerAnimationClass(HINSTANCE(WORD(1)));
    if (registered) play();
  }
  cleanUpPlayer();
  w16::clearMessageBoxes();
  return 0;
}
