#pragma once

#include <compare>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

/// A string of bytes. Text in UTF-8 is kept as it is, byte for byte: lengths, positions and
/// comparisons count bytes (KyrUnicodeString counts characters). The bytes never include a null
/// byte, so CastToCharPtr() always gives the whole string.
///
/// Positions are 0-based. Comparison is byte-wise lexicographic with bytes taken as unsigned
/// (so any byte above 0x7F sorts after every ASCII byte).
class KyrString {
 public:
  /// The empty string.
  KyrString() = default;
  /// A copy of the null-terminated `text`; a null `text` gives the empty string.
  KyrString(const char* text);  // NOLINT(google-explicit-constructor): literals convert.
  /// A copy of the bytes of `text` up to its first null byte, if any.
  explicit KyrString(std::string_view text);
  /// Copies and moves the text.
  KyrString(const KyrString&) = default;
  KyrString(KyrString&&) noexcept = default;
  KyrString& operator=(const KyrString&) = default;
  KyrString& operator=(KyrString&&) noexcept = default;

  /// The null-terminated bytes; never null (the empty string gives ""). Valid until the string
  /// is next changed or destroyed.
  const char* CastToCharPtr() const { return text_.c_str(); }
  /// Number of bytes.
  int GetLengthInChar() const { return static_cast<int>(text_.size()); }
  /// Number of bytes (the same as GetLengthInChar() for this class).
  int GetLengthInByte() const { return static_cast<int>(text_.size()); }
  /// True for the empty string.
  bool IsNull() const { return text_.empty(); }

  /// Adds the bytes of `other` at the end (`other` may be this string); answers this string.
  KyrString& Append(const KyrString& other);
  /// The concatenation of `a` and `b`.
  friend KyrString operator+(const KyrString& a, const KyrString& b) {
    KyrString sum(a);
    sum.Append(b);
    return sum;
  }

  /// The 0-based byte position of the first occurrence of `pattern`, or -1 when there is none.
  /// The empty pattern is found at 0.
  int Search(const KyrString& pattern) const;
  /// The bytes from position `start` to `start + length` (excluded), clipped to the string: the
  /// part of that range outside 0..GetLengthInChar() is dropped, so a range wholly outside, or a
  /// `length` of 0 or less, gives the empty string.
  KyrString SubString(int start, int length) const;

  /// Replaces the string by the decimal text of `value` (printf "%d"); answers this string.
  KyrString& BuildFromNum(int value);
  /// Replaces the string by the text of `value` in printf "%g" form (6 significant digits, for
  /// instance "0.333333", "1e+20", "-0", "inf", "nan"); answers this string.
  KyrString& BuildFromNum(double value);

  /// Byte-wise equality.
  friend bool operator==(const KyrString& a, const KyrString& b) { return a.text_ == b.text_; }
  /// Byte-wise lexicographic order, bytes taken as unsigned.
  friend std::strong_ordering operator<=>(const KyrString& a, const KyrString& b) {
    return a.text_ <=> b.text_;
  }

 private:
  std::string text_;
};

/// Hash of a KyrString (of its bytes), so that it can key unordered standard containers.
template <>
struct std::hash<KyrString> {
  std::size_t operator()(const KyrString& s) const noexcept {
    return std::hash<std::string_view>{}(
        std::string_view(s.CastToCharPtr(), static_cast<std::size_t>(s.GetLengthInByte())));
  }
};
