// Shows the wait cursor while a file is read or written; restore() puts the
// previous cursor back (before a message box), the destructor at the latest.
#pragma once

#include <w16/w16.h>

#include "seqfile/seqfile.h"

class WaitCursorShown {
 public:
  WaitCursorShown() {
    if (WaitCursor) {
      previous_ = SetCursor(WaitCursor);
      shown_ = true;
    }
  }
  ~WaitCursorShown() { restore(); }
  WaitCursorShown(const WaitCursorShown&) = delete;
  WaitCursorShown& operator=(const WaitCursorShown&) = delete;
  void restore() {
    if (shown_) SetCursor(previous_);
    shown_ = false;
  }

 private:
  HCURSOR previous_;
  bool shown_ = false;
};
