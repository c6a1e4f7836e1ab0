// wsprintf with a checked argument list: the arguments are recorded with
// their kinds, so a format (even one from user text) never reads an argument
// it was not given, nor a number as a string.
#pragma once

#include <w16/types.h>

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace w16 {

struct FormatArg {
  enum class Kind { Signed, Unsigned, Text } kind = Kind::Signed;
  long long number = 0;
  std::string_view text;
  bool nullText = false;
};

template <class T>
FormatArg formatArg(const T& value) {
  if constexpr (std::is_convertible_v<const T&, const char*>) {
    const char* s = value;
    return FormatArg{FormatArg::Kind::Text, 0, s ? std::string_view(s) : std::string_view(), s == nullptr};
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return FormatArg{FormatArg::Kind::Text, 0, std::string_view(value), false};
  } else if constexpr (std::is_enum_v<T>) {
    return formatArg(static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (std::is_integral_v<T>) {
    return FormatArg{std::is_signed_v<T> ? FormatArg::Kind::Signed : FormatArg::Kind::Unsigned,
                     static_cast<long long>(value),
                     {},
                     false};
  } else {
    static_assert(std::is_integral_v<T>, "wsprintf takes integers, characters and strings");
    return {};
  }
}

}  // namespace w16

// The checked core: %d %i %u %x %X %c %s with flags '-', '0', '#', a width,
// a precision and 'l'. Without 'l' a number is taken as the classic 16-bit
// int (%d of 70000 prints 4464), with 'l' as 32 bits. A conversion without
// an argument left, or with an argument of the wrong kind, prints nothing.
// Writes at most bufferSize - 1 characters and a terminating zero; returns
// the characters written.
int wvsprintf(LPSTR buffer, std::size_t bufferSize, LPCSTR format, std::span<const w16::FormatArg> args);

template <class... Args>
int wsprintf(LPSTR buffer, std::size_t bufferSize, LPCSTR format, const Args&... args) {
  const w16::FormatArg list[] = {w16::formatArg(args)..., w16::FormatArg{}};
  return wvsprintf(buffer, bufferSize, format, std::span<const w16::FormatArg>(list, sizeof...(Args)));
}

// The classic 15-bit generator: 0..32767. (rand and srand are the C
// library's, with another range.)
int Rand();
void Srand(unsigned seed);
