// The event trace for whole-program tests: with VELUMO_TRACE=FILE set, each
// event appends one line of tab-separated fields to FILE.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace w16 {

bool tracing();
// Writes one line; tabs and line breaks inside a field are written as \t and
// \n so that every event stays on one line.
void trace(std::initializer_list<std::string_view> fields);

}  // namespace w16
