// Items and selection of a list.
#include "user/controls/listbox_model.h"

#include <algorithm>

#include "kernel/cp1252.h"

namespace w16::user {

namespace {
// Keeps the items of a list in one vector, together with the current item, the caret and the top
// index as plain positions in it. Since these are positions, insert, remove and clear must adjust
// them whenever the vector changes. Text comparison goes through ansiUpper, so ordering and prefix
// search ignore case alike.
bool lessNoCase(std::string_view a, std::string_view b) { return ansiUpper(a) < ansiUpper(b); }
}  // namespace

int ListModel::add(std::string_view text) {
  if (!sorted_) return insert(-1, text);
  // upper_bound puts a new text after the items equal to it, so duplicates keep the order in which
  // they were added.
  auto it = std::upper_bound(items_.begin(), items_.end(), text,
                             [](std::string_view t, const Item& i) { return lessNoCase(t, i.text); });
  return insert(int(it - items_.begin()), text);
}

int ListModel::insert(int index, std::string_view text) {
  if (index == -1) index = count();
  if (index < 0 || index > count()) return -1;
  items_.insert(items_.begin() + index, Item{std::string(text), 0, false});
  // The same item stays current: with item 2 current, an insert at 2 moves it to 3. An index of -1
  // never reaches index and stays.
  if (current_ >= index) ++current_;
  if (caret_ >= index) ++caret_;
  return index;
}

bool ListModel::remove(int index) {
  if (!valid(index)) return false;
  items_.erase(items_.begin() + index);
  if (current_ == index)
    current_ = -1;
  else if (current_ > index)
    --current_;
  if (caret_ >= count()) caret_ = count() - 1;
  if (top_ >= count()) top_ = std::max(0, count() - 1);
  return true;
}

void ListModel::clear() {
  items_.clear();
  current_ = caret_ = -1;
  top_ = 0;
}

int ListModel::find(int start, std::string_view prefix) const {
  std::string want = ansiUpper(prefix);
  int n = count();
  if (start < -1 || start >= n) start = -1;
  for (int step = 1; step <= n; ++step) {
    // With 4 items and start 2 the order is 3, 0, 1, 2, so the start item itself is tried last. An
    // empty list never gets to the modulo.
    int i = (start + step) % n;
    std::string_view text = items_[std::size_t(i)].text;
    if (text.size() >= want.size() && ansiUpper(text.substr(0, want.size())) == want) return i;
  }
  return -1;
}

bool ListModel::setCurrent(int index) {
  if (index != -1 && !valid(index)) return false;
  current_ = index;
  if (!multiple_) {
    // An index of -1 matches no item, so it clears each flag.
    for (std::size_t i = 0; i < items_.size(); ++i) items_[i].selected = int(i) == index;
  }
  caret_ = index;
  return index != -1;
}

bool ListModel::setSelected(int index, bool on) {
  if (index == -1) {
    for (Item& i : items_) i.selected = on;
    return true;
  }
  if (!valid(index)) return false;
  items_[std::size_t(index)].selected = on;
  return true;
}

bool ListModel::selected(int index) const {
  if (!valid(index)) return false;
  return multiple_ ? items_[std::size_t(index)].selected : index == current_;
}

int ListModel::selectedCount() const {
  return int(std::count_if(items_.begin(), items_.end(), [](const Item& i) { return i.selected; }));
}

std::vector<int> ListModel::selectedItems() const {
  std::vector<int> out;
  for (int i = 0; i < count(); ++i)
    if (selected(i)) out.push_back(i);
  return out;
}

}  // namespace w16::user
