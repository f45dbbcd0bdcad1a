#pragma once

#include <concepts>
#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

/// The trace and dump output stream. It writes either to a std::ostream it is given (not
/// owned, it must outlive the stream) or to an internal string that GetText() reads back, so
/// that tests can check dumps.
///
/// Formats: integers in decimal, char as the character itself, double as printf "%g", and
/// pointers as "0x" followed by the address in lower-case hexadecimal without leading zeros
/// (a null pointer prints "0x0"). KyrOrxEndl writes "\n" and flushes.
///
/// Brief mode is a flag for the dump code: a dump asked on a stream in brief mode writes
/// nothing. The stream itself ignores the flag and writes whatever it is given.
class KyrOrxOutput {
 public:
  /// A stream writing to its internal string.
  KyrOrxOutput();
  /// A stream writing to `target`.
  explicit KyrOrxOutput(std::ostream& target);
  KyrOrxOutput(const KyrOrxOutput&) = delete;
  KyrOrxOutput& operator=(const KyrOrxOutput&) = delete;
  ~KyrOrxOutput();

  /// The stream of the standard output (the internal string of GetOut while
  /// RedirectStandardToStrings(true) is in force).
  static KyrOrxOutput& GetOut();
  /// The stream of the standard error (likewise redirected).
  static KyrOrxOutput& GetErr();
  /// The test-scenario output, where checks run under a test scenario write their findings:
  /// this platform sends it to the standard output (GetOut).
  static KyrOrxOutput& GetNox() { return GetOut(); }
  /// The status output, where validations write their one-word verdicts: this platform sends it
  /// to the standard output (GetOut).
  static KyrOrxOutput& GetStatus() { return GetOut(); }
  /// Test hook: with `on`, GetOut and GetErr write to their internal strings, both emptied;
  /// without, they write to the standard output and error again (their strings keep what was
  /// written until the next redirection).
  static void RedirectStandardToStrings(bool on);

  /// Whether the stream writes to its internal string.
  bool IsWritingToString() const { return target_ == nullptr; }
  /// The std::ostream the stream writes to, null when it writes to its internal string.
  std::ostream* GetStream() const { return target_; }
  /// Text written to the internal string so far (empty when writing to a std::ostream).
  const std::string& GetText() const { return text_; }
  /// Empties the internal string.
  void ClearText() { text_.clear(); }

  /// Detaches the stream from its target (`detached` true: everything written from now on is
  /// dropped) or attaches it again (false: writing goes to the target, or to the internal
  /// string, as before). The stream's own change of target (ChangeOstream with no stream).
  void SetDetached(bool detached) { detached_ = detached; }
  /// Whether the stream is detached (it has no underlying stream then).
  bool IsDetached() const { return detached_; }
  /// The console colour of the text written next (7, the default; 10 green, 11 cyan, 12 red):
  /// this platform's streams keep it as a mark and write no colour codes.
  void SetColor(int color) { color_ = color; }
  int GetColor() const { return color_; }

  /// Sets brief mode: dumps on this stream then write nothing.
  void SetBrief(bool on) { brief_ = on; }
  /// Whether the stream is in brief mode.
  bool IsBrief() const { return brief_; }

  /// Writes the `length` bytes at `data`.
  void Write(const char* data, std::size_t length);
  /// Writes the text formatted by vsnprintf from `format` and the arguments that follow it.
  /// A format error writes nothing.
  void Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
  /// Sends what is buffered to the target std::ostream (nothing to do for the string).
  void Flush();

  /// Writes the C string `text`; a null pointer writes "(null)".
  KyrOrxOutput& operator<<(const char* text);
  /// Writes `text`.
  KyrOrxOutput& operator<<(std::string_view text);
  /// Writes the text of a platform string (any type answering its C string through
  /// CastToCharPtr(), such as KyrString).
  template <class S>
  requires requires(const S& s) {
    { s.CastToCharPtr() } -> std::convertible_to<const char*>;
  }
  KyrOrxOutput& operator<<(const S& text) {
    return *this << static_cast<const char*>(text.CastToCharPtr());
  }
  /// Writes the character `c`.
  KyrOrxOutput& operator<<(char c);
  /// Writes `value` in decimal.
  KyrOrxOutput& operator<<(short value);
  /// Writes `value` in decimal (bool, signed and unsigned char other than char, and unsigned
  /// short promote to int and are written as numbers).
  KyrOrxOutput& operator<<(int value);
  /// Writes `value` in decimal.
  KyrOrxOutput& operator<<(unsigned value);
  /// Writes `value` in decimal.
  KyrOrxOutput& operator<<(long value);
  /// Writes `value` in decimal.
  KyrOrxOutput& operator<<(unsigned long value);
  /// Writes `value` in decimal.
  KyrOrxOutput& operator<<(long long value);
  /// Writes `value` in decimal.
  KyrOrxOutput& operator<<(unsigned long long value);
  /// Writes `value` as printf "%g" does (a float promotes to double).
  KyrOrxOutput& operator<<(double value);
  /// Writes the address `p` as "0x" and lower-case hexadecimal ("0x0" for null).
  KyrOrxOutput& operator<<(const void* p);
  /// Applies the manipulator `manipulator` (such as KyrOrxEndl) to the stream.
  KyrOrxOutput& operator<<(KyrOrxOutput& (*manipulator)(KyrOrxOutput&)) {
    return manipulator(*this);
  }

 private:
  std::ostream* target_ = nullptr;
  std::string text_;
  bool brief_ = false;
  bool detached_ = false;
  int color_ = 7;
};

/// Manipulator: writes "\n" to `out` and flushes it.
KyrOrxOutput& KyrOrxEndl(KyrOrxOutput& out);
