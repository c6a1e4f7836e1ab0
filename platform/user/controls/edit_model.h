// The text of an edit control: selection, caret, limit and lines, without
// any drawing. Lines of a multi-line edit end in "\r\n".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace w16::user {

class EditModel {
 public:
  static constexpr std::size_t DefaultLimit = 30000;

  const std::string& text() const { return text_; }
  // Replaces everything; the caret goes to the start. Not cut by the limit.
  void setText(std::string_view text);
  std::size_t selStart() const { return std::min(anchor_, caret_); }
  std::size_t selEnd() const { return std::max(anchor_, caret_); }
  std::size_t caret() const { return caret_; }
  bool hasSelection() const { return anchor_ != caret_; }
  // Positions are clamped to the text and never split a line break.
  void select(std::size_t anchor, std::size_t caret);
  // Moves the caret; extend keeps the anchor (Shift).
  void moveTo(std::size_t position, bool extend);

  // Replaces the selection; false when the limit cut the text (what fits is
  // put in).
  bool replaceSelection(std::string_view text);
  // Backspace and Delete: the selection, or one character (a line break as
  // one); false when there was nothing to delete.
  bool deleteBackward();
  bool deleteForward();

  void setLimit(std::size_t limit) { limit_ = limit ? limit : 0xFFFE; }
  std::size_t limit() const { return limit_; }

  int lineCount() const;
  int lineOf(std::size_t position) const;
  std::size_t lineStart(int line) const;
  std::size_t lineLength(int line) const;  // without its break
  std::string_view line(int line) const;

  // Word boundaries for Ctrl+arrows and double clicks.
  std::size_t wordStartBefore(std::size_t position) const;
  std::size_t wordEndAfter(std::size_t position) const;

 private:
  std::size_t clamp(std::size_t position) const;

  std::string text_;
  std::size_t anchor_ = 0;
  std::size_t caret_ = 0;
  std::size_t limit_ = DefaultLimit;
};

}  // namespace w16::user
