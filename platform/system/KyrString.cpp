/*
 * Byte-string operations over a std::string, with positions and lengths counted in bytes.
 * Construction cuts text at the first null byte, and ranges are clipped rather than rejected.
 */
#include "KyrString.h"

#include <algorithm>
#include <cstdio>

KyrString::KyrString(const char* text) : text_(text != nullptr ? text : "") {}

// Without a null byte, find gives npos and substr keeps the whole text.
KyrString::KyrString(std::string_view text) : text_(text.substr(0, text.find('\0'))) {}

KyrString& KyrString::Append(const KyrString& other) {
  text_ += other.text_;
  return *this;
}

int KyrString::Search(const KyrString& pattern) const {
  const std::size_t at = text_.find(pattern.text_);
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

KyrString KyrString::SubString(int start, int length) const {
  if (length <= 0) return KyrString();
  // The sums are done in long long so that start + length cannot overflow int. Start -2 with
  // length 5 gives the range 0 to 3, so three bytes.
  const long long first = std::max<long long>(start, 0);
  const long long last =
      std::min<long long>(static_cast<long long>(start) + length, GetLengthInByte());
  if (first >= last) return KyrString();
  return KyrString(std::string_view(text_).substr(static_cast<std::size_t>(first),
                                                  static_cast<std::size_t>(last - first)));
}

KyrString& KyrString::BuildFromNum(int value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%d", value);
  text_ = buffer;
  return *this;
}

KyrString& KyrString::BuildFromNum(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", value);
  text_ = buffer;
  return *this;
}
