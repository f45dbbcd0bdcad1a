#pragma once

#include <compare>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "KyrString.h"

/// A string of Unicode characters, kept as UTF-8 text. Lengths and positions count characters
/// (code points), 0-based; CastToCharPtr() and ConvertToChar() give the UTF-8 bytes.
///
/// The text is not validated. Bytes are grouped into characters as UTF-8 lays them out: a lead
/// byte and the continuation bytes (10xxxxxx) its form announces, as many as follow; a byte that
/// cannot start a character (a stray continuation byte, 0xF8 to 0xFF) is a character by itself.
/// So every byte belongs to exactly one character and nothing is lost or changed.
///
/// Comparison is byte-wise lexicographic on the UTF-8 bytes, which for valid text is the order of
/// the code points.
class KyrUnicodeString {
 public:
  /// The empty string.
  KyrUnicodeString() = default;
  /// A copy of the null-terminated UTF-8 `text`; a null `text` gives the empty string.
  KyrUnicodeString(const char* text);  // NOLINT(google-explicit-constructor): literals convert.
  /// The characters whose UTF-8 bytes are those of `text`.
  explicit KyrUnicodeString(const KyrString& text);
  /// Copies and moves the text.
  KyrUnicodeString(const KyrUnicodeString&) = default;
  KyrUnicodeString(KyrUnicodeString&&) noexcept = default;
  KyrUnicodeString& operator=(const KyrUnicodeString&) = default;
  KyrUnicodeString& operator=(KyrUnicodeString&&) noexcept = default;

  /// The null-terminated UTF-8 bytes; never null (the empty string gives ""). Valid until the
  /// string is next changed or destroyed.
  const char* CastToCharPtr() const { return text_.c_str(); }
  /// The UTF-8 bytes as a byte string.
  KyrString ConvertToChar() const { return KyrString(CastToCharPtr()); }
  /// Number of characters.
  int GetLengthInChar() const;
  /// Number of UTF-8 bytes.
  int GetLengthInByte() const { return static_cast<int>(text_.size()); }
  /// True for the empty string.
  bool IsNull() const { return text_.empty(); }

  /// Adds the characters of `other` at the end (`other` may be this string); answers this string.
  KyrUnicodeString& Append(const KyrUnicodeString& other);
  /// The concatenation of `a` and `b`.
  friend KyrUnicodeString operator+(const KyrUnicodeString& a, const KyrUnicodeString& b) {
    KyrUnicodeString sum(a);
    sum.Append(b);
    return sum;
  }

  /// The 0-based character position of the first occurrence of `pattern` that starts and ends on
  /// character boundaries, or -1 when there is none. The empty pattern is found at 0.
  int Search(const KyrUnicodeString& pattern) const;
  /// The characters from position `start` to `start + length` (excluded), clipped to the string:
  /// the part of that range outside 0..GetLengthInChar() is dropped, so a range wholly outside,
  /// or a `length` of 0 or less, gives the empty string.
  KyrUnicodeString SubString(int start, int length) const;

  /// Replaces the string by the decimal text of `value` (printf "%d"); answers this string.
  KyrUnicodeString& BuildFromNum(int value);
  /// Replaces the string by the text of `value` in printf "%g" form; answers this string.
  KyrUnicodeString& BuildFromNum(double value);

  /// Equality of the UTF-8 bytes.
  friend bool operator==(const KyrUnicodeString& a, const KyrUnicodeString& b) {
    return a.text_ == b.text_;
  }
  /// Byte-wise lexicographic order of the UTF-8 bytes (code-point order for valid text).
  friend std::strong_ordering operator<=>(const KyrUnicodeString& a, const KyrUnicodeString& b) {
    return a.text_ <=> b.text_;
  }

 private:
  std::string text_;
};

/// Hash of a KyrUnicodeString (of its UTF-8 bytes), so that it can key unordered standard
/// containers.
template <>
struct std::hash<KyrUnicodeString> {
  std::size_t operator()(const KyrUnicodeString& s) const noexcept {
    return std::hash<std::string_view>{}(
        std::string_view(s.CastToCharPtr(), static_cast<std::size_t>(s.GetLengthInByte())));
  }
};
