/*
 * Matches DOS names against patterns with '*' and '?'. Both sides are upper-cased first, so the
 * glob loop can compare plain bytes, and a failed match may get a second try without a trailing
 * ".*".
 */
#include "kernel/cp1252.h"
#include "kernel/find_files.h"

namespace w16 {
namespace {
// Glob match with backtracking to the last '*'.
bool globMatch(std::string_view p, std::string_view n) {
  std::size_t pi = 0, ni = 0, star = std::string_view::npos, mark = 0;
  while (ni < n.size()) {
    if (pi < p.size() && (p[pi] == '?' || p[pi] == n[ni])) {
      ++pi;
      ++ni;
    } else if (pi < p.size() && p[pi] == '*') {
      star = pi++;
      mark = ni;
    } else if (star != std::string_view::npos) {
      // The last '*' takes one more character and matching resumes after it: "*B" on "ABB" first
      // pairs the middle B, then retries from the last.
      pi = star + 1;
      ni = ++mark;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi] == '*') ++pi;
  return pi == p.size();
}
}  // namespace

bool matchesPattern(std::string_view pattern, std::string_view name) {
  std::string p = ansiUpper(pattern), n = ansiUpper(name);
  if (globMatch(p, n)) return true;
  // As DOS: "NAME.*" also finds "NAME" without an extension.
  return p.size() >= 2 && p.ends_with(".*") && n.find('.') == std::string::npos &&
         globMatch(std::string_view(p).substr(0, p.size() - 2), n);
}

}  // namespace w16
