/*
 * Builds each gesture as a flat list of input events, the longer ones joined from the shorter.
 * Nothing reaches the window system until deliverAll passes a list on, in order. No state is kept
 * between calls, so a lone press needs its own release.
 */
#include "backend/input_sequences.h"

#include <w16/automation.h>

#include "user/backend.h"

namespace w16::backend {

using user::InputEvent;

Events moveEvents(int x, int y) {
  InputEvent e;
  e.kind = InputEvent::Kind::MouseMove;
  e.point = POINT{x, y};
  return {e};
}

Events buttonEvents(int x, int y, int button, bool down) {
  Events out = moveEvents(x, y);
  // A copy of the move, so the button event carries the same point.
  InputEvent e = out.front();
  e.kind = down ? InputEvent::Kind::ButtonDown : InputEvent::Kind::ButtonUp;
  e.button = button;
  out.push_back(e);
  return out;
}

// Two clicks give eight events: move, down, move, up, twice over; zero clicks give none.
Events clickEvents(int x, int y, int button, int clicks) {
  Events out;
  for (int i = 0; i < clicks; ++i)
    for (bool down : {true, false}) {
      Events b = buttonEvents(x, y, button, down);
      out.insert(out.end(), b.begin(), b.end());
    }
  return out;
}

Events keyEdgeEvents(int vk, bool down) {
  InputEvent e;
  e.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
  e.virtualKey = vk;
  return {e};
}

Events keyEvents(int vk, int modifiers) {
  const std::pair<int, int> mods[] = {
      {automation::Shift, VK_SHIFT}, {automation::Ctrl, VK_CONTROL}, {automation::Alt, VK_MENU}};
  Events out;
  for (auto [flag, key] : mods)
    if (modifiers & flag) out.push_back(keyEdgeEvents(key, true).front());
  out.push_back(keyEdgeEvents(vk, true).front());
  out.push_back(keyEdgeEvents(vk, false).front());
  // Released in the order pressed, not reversed: Shift, Ctrl, Alt.
  for (auto [flag, key] : mods)
    if (modifiers & flag) out.push_back(keyEdgeEvents(key, false).front());
  return out;
}

Events typeEvents(std::string_view text) {
  Events out;
  for (char c : text) {
    int vk;
    bool shift;
    // Characters without a key are skipped; vk and shift are read only after success.
    if (!user::keyForCharacter(c, vk, shift)) continue;
    Events k = keyEvents(vk, shift ? automation::Shift : automation::None);
    out.insert(out.end(), k.begin(), k.end());
  }
  return out;
}

void deliverAll(const Events& events) {
  for (const InputEvent& e : events) user::deliverInput(e);
}

}  // namespace w16::backend
