// The items and selection of a list box, without any drawing: shared by
// the LISTBOX class and the list of a COMBOBOX.
#pragma once

#include <w16/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace w16::user {

class ListModel {
 public:
  struct Item {
    std::string text;
    DWORD data = 0;
    bool selected = false;
  };

  ListModel(bool sorted, bool multiple) : sorted_(sorted), multiple_(multiple) {}

  int count() const { return int(items_.size()); }
  bool valid(int index) const { return index >= 0 && index < count(); }
  const Item& item(int index) const { return items_[std::size_t(index)]; }
  void setData(int index, DWORD data) { items_[std::size_t(index)].data = data; }

  // The index it went to: in order for a sorted list, else at the end.
  int add(std::string_view text);
  // At index; -1 (or the count) appends. -1 for a bad index.
  int insert(int index, std::string_view text);
  bool remove(int index);
  void clear();

  // The first item from start + 1 on (wrapping; start -1: from the top)
  // whose text begins with prefix, case-insensitive; -1 when none.
  int find(int start, std::string_view prefix) const;

  // Single selection: the one selected item, or -1.
  int current() const { return current_; }
  bool setCurrent(int index);  // -1 clears; false for a bad index
  bool multiple() const { return multiple_; }
  // Multiple selection.
  bool setSelected(int index, bool on);  // -1: all
  bool selected(int index) const;
  int selectedCount() const;
  std::vector<int> selectedItems() const;
  // The item with the focus (the caret); in a single-selection list the
  // current item.
  int caret() const { return multiple_ ? caret_ : current_; }
  void setCaret(int index) { caret_ = valid(index) ? index : -1; }

  int top() const { return top_; }
  void setTop(int index) { top_ = index < 0 ? 0 : (index >= count() ? std::max(0, count() - 1) : index); }

 private:
  bool sorted_;
  bool multiple_;
  std::vector<Item> items_;
  int current_ = -1;
  int caret_ = -1;
  int top_ = 0;
};

}  // namespace w16::user
