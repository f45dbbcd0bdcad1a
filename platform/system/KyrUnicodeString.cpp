#include "KyrUnicodeString.h"

#include <algorithm>
#include <vector>

namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Number of bytes the UTF-8 form of a character announces from its first byte (1 for a byte that
// cannot start a multi-byte character).
std::size_t AnnouncedLength(unsigned char lead) {
  if (lead >= 0xC0 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF7) return 4;
  return 1;
}

// Byte position of the end of the character that starts at `at`.
std::size_t CharacterEnd(const std::string& text, std::size_t at) {
  const std::size_t announced = AnnouncedLength(static_cast<unsigned char>(text[at]));
  std::size_t end = at + 1;
  while (end < text.size() && end - at < announced &&
         IsContinuation(static_cast<unsigned char>(text[end]))) {
    ++end;
  }
  return end;
}

// Byte positions of the start of every character, followed by the byte length of the text.
std::vector<std::size_t> CharacterStarts(const std::string& text) {
  std::vector<std::size_t> starts;
  for (std::size_t at = 0; at < text.size(); at = CharacterEnd(text, at)) starts.push_back(at);
  starts.push_back(text.size());
  return starts;
}

}  // namespace

KyrUnicodeString::KyrUnicodeString(const char* text) : text_(text != nullptr ? text : "") {}

KyrUnicodeString::KyrUnicodeString(const KyrString& text) : text_(text.CastToCharPtr()) {}

int KyrUnicodeString::GetLengthInChar() const {
  int count = 0;
  for (std::size_t at = 0; at < text_.size(); at = CharacterEnd(text_, at)) ++count;
  return count;
}

KyrUnicodeString& KyrUnicodeString::Append(const KyrUnicodeString& other) {
  text_ += other.text_;
  return *this;
}

// Tries each character start in turn and accepts a byte match only when it also ends on a
// character boundary, so that a pattern never matches part of a character.
int KyrUnicodeString::Search(const KyrUnicodeString& pattern) const {
  const std::vector<std::size_t> starts = CharacterStarts(text_);
  const std::size_t size = pattern.text_.size();
  for (std::size_t k = 0; k < starts.size(); ++k) {
    const std::size_t at = starts[k];
    if (at + size > text_.size()) break;
    if (text_.compare(at, size, pattern.text_) == 0 &&
        std::binary_search(starts.begin(), starts.end(), at + size)) {
      return static_cast<int>(k);
    }
  }
  return -1;
}

KyrUnicodeString KyrUnicodeString::SubString(int start, int length) const {
  if (length <= 0) return KyrUnicodeString();
  const std::vector<std::size_t> starts = CharacterStarts(text_);
  const long long count = static_cast<long long>(starts.size()) - 1;
  const long long first = std::max<long long>(start, 0);
  const long long last = std::min<long long>(static_cast<long long>(start) + length, count);
  KyrUnicodeString part;
  if (first < last) {
    part.text_ = text_.substr(starts[first], starts[last] - starts[first]);
  }
  return part;
}

KyrUnicodeString& KyrUnicodeString::BuildFromNum(int value) {
  text_ = KyrString().BuildFromNum(value).CastToCharPtr();
  return *this;
}

KyrUnicodeString& KyrUnicodeString::BuildFromNum(double value) {
  text_ = KyrString().BuildFromNum(value).CastToCharPtr();
  return *this;
}
