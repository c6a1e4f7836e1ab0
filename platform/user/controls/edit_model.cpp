// The text of an edit control.
#include "user/controls/edit_model.h"

#include <algorithm>
#include <cctype>

namespace w16::user {

namespace {
// Holds the text as one string with an anchor and a caret offset, and derives lines and words by
// scanning it on each call. Only the pair "\r\n" ends a line. Offsets set through select() and
// moveTo() go through clamp(), so neither end of the selection falls inside a pair; edits leave
// both at the same place. Word searches count alphanumerics and bytes from 0xC0 up as word
// characters.
bool isWordChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0xC0;
}
}  // namespace

std::size_t EditModel::clamp(std::size_t position) const {
  position = std::min(position, text_.size());
  // In "ab\r\ncd", position 3 lies between the two and becomes 2.
  if (position > 0 && position < text_.size() && text_[position - 1] == '\r' && text_[position] == '\n')
    --position;
  return position;
}

void EditModel::setText(std::string_view text) {
  text_ = std::string(text);
  anchor_ = caret_ = 0;
}

void EditModel::select(std::size_t anchor, std::size_t caret) {
  anchor_ = clamp(anchor);
  caret_ = clamp(caret);
}

void EditModel::moveTo(std::size_t position, bool extend) {
  caret_ = clamp(position);
  if (!extend) anchor_ = caret_;
}

bool EditModel::replaceSelection(std::string_view text) {
  std::size_t start = selStart(), end = selEnd();
  std::size_t remaining = text_.size() - (end - start);
  // setText() ignores the limit, so the rest may already exceed it; the test prevents an unsigned
  // wraparound. With limit 10, 8 characters and 3 selected, 5 remain and 5 fit.
  std::size_t room = limit_ > remaining ? limit_ - remaining : 0;
  bool cut = text.size() > room;
  std::string_view put = text.substr(0, std::min(text.size(), room));
  if (!put.empty() && put.back() == '\r' && put.size() < text.size() && text[put.size()] == '\n')
    put.remove_suffix(1);  // never half a line break
  text_.replace(start, end - start, put);
  anchor_ = caret_ = start + put.size();
  return !cut;
}

bool EditModel::deleteBackward() {
  if (hasSelection()) return replaceSelection({});
  if (caret_ == 0) return false;
  std::size_t from = caret_ - 1;
  // A break goes as a whole, so no lone "\r" is left behind.
  if (from > 0 && text_[from] == '\n' && text_[from - 1] == '\r') --from;
  text_.erase(from, caret_ - from);
  anchor_ = caret_ = from;
  return true;
}

bool EditModel::deleteForward() {
  if (hasSelection()) return replaceSelection({});
  if (caret_ >= text_.size()) return false;
  std::size_t count =
      (text_[caret_] == '\r' && caret_ + 1 < text_.size() && text_[caret_ + 1] == '\n') ? 2 : 1;
  text_.erase(caret_, count);
  return true;
}

int EditModel::lineCount() const {
  int count = 1;
  // Writing i + 1 < size keeps an empty text from wrapping below zero. "a\r\n" counts as two
  // lines.
  for (std::size_t i = 0; i + 1 < text_.size(); ++i)
    if (text_[i] == '\r' && text_[i + 1] == '\n') ++count;
  return count;
}

int EditModel::lineOf(std::size_t position) const {
  position = std::min(position, text_.size());
  int line = 0;
  // A break counts only once the position is past both its characters.
  for (std::size_t i = 0; i + 1 < text_.size() && i < position; ++i)
    if (text_[i] == '\r' && text_[i + 1] == '\n' && i + 2 <= position) ++line;
  return line;
}

std::size_t EditModel::lineStart(int line) const {
  if (line <= 0) return 0;
  int seen = 0;
  for (std::size_t i = 0; i + 1 < text_.size(); ++i)
    if (text_[i] == '\r' && text_[i + 1] == '\n' && ++seen == line) return i + 2;
  // A line past the last one starts at the end, which gives it length 0.
  return text_.size();
}

std::size_t EditModel::lineLength(int line) const {
  std::size_t start = lineStart(line);
  std::size_t end = text_.find("\r\n", start);
  return (end == std::string::npos ? text_.size() : end) - start;
}

// The view points into text_ and is invalid after the next edit.
std::string_view EditModel::line(int line) const {
  return std::string_view(text_).substr(lineStart(line), lineLength(line));
}

// Skips separators first, then the word: in "one, two", 5 leads to 0.
std::size_t EditModel::wordStartBefore(std::size_t position) const {
  position = std::min(position, text_.size());
  while (position > 0 && !isWordChar(text_[position - 1])) --position;
  while (position > 0 && isWordChar(text_[position - 1])) --position;
  return position;
}

// Takes in the blanks after the word: in "one two", 0 leads to 4.
std::size_t EditModel::wordEndAfter(std::size_t position) const {
  while (position < text_.size() && isWordChar(text_[position])) ++position;
  while (position < text_.size() && text_[position] == ' ') ++position;
  return position;
}

}  // namespace w16::user
