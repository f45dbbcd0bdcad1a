/*
 * Turns values into text and sends it to a std::ostream or to an internal string. The numeric and
 * pointer operators format through Format, then pass by way of the string_view operator to Write,
 * which chooses the destination. Printf formats with FormatV and calls Write directly. A null
 * target_ means the internal string, and the standard streams are redirected by changing that
 * pointer.
 */
#include "KyrOrxOutput.h"

#include <cinttypes>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <ostream>
#include <vector>

namespace {
// Formats `format` with `args` into a string; empty on a format error.
std::string FormatV(const char* format, va_list args) {
  char buffer[256];
  va_list copy;
  // The first vsnprintf uses up its argument list, so it works on a copy and leaves args for the
  // second pass.
  va_copy(copy, args);
  const int length = std::vsnprintf(buffer, sizeof buffer, format, copy);
  va_end(copy);
  if (length < 0) return {};
  // The length excludes the terminating null, so 255 characters fit the buffer, while 256 take the
  // second pass with 257 bytes.
  if (static_cast<std::size_t>(length) < sizeof buffer) return std::string(buffer, length);
  std::vector<char> large(static_cast<std::size_t>(length) + 1);
  std::vsnprintf(large.data(), large.size(), format, args);
  return std::string(large.data(), length);
}

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = FormatV(format, args);
  va_end(args);
  return text;
}
}  // namespace

KyrOrxOutput::KyrOrxOutput() = default;

KyrOrxOutput::KyrOrxOutput(std::ostream& target) : target_(&target) {}

KyrOrxOutput::~KyrOrxOutput() = default;

KyrOrxOutput& KyrOrxOutput::GetOut() {
  static KyrOrxOutput out(std::cout);
  return out;
}

KyrOrxOutput& KyrOrxOutput::GetErr() {
  static KyrOrxOutput err(std::cerr);
  return err;
}

void KyrOrxOutput::RedirectStandardToStrings(bool on) {
  KyrOrxOutput& out = GetOut();
  KyrOrxOutput& err = GetErr();
  // Flushing comes before the switch, while target_ still points to the stream that holds the
  // pending text.
  out.Flush();
  err.Flush();
  if (on) {
    out.target_ = nullptr;
    err.target_ = nullptr;
    out.ClearText();
    err.ClearText();
  } else {
    out.target_ = &std::cout;
    err.target_ = &std::cerr;
  }
}

void KyrOrxOutput::Write(const char* data, std::size_t length) {
  // The detached test comes first, so dropped text reaches neither the target nor the string.
  if (length == 0 || detached_) return;
  if (target_)
    target_->write(data, static_cast<std::streamsize>(length));
  else
    text_.append(data, length);
}

void KyrOrxOutput::Printf(const char* format, ...) {
  if (!format) return;
  va_list args;
  va_start(args, format);
  const std::string text = FormatV(format, args);
  va_end(args);
  Write(text.data(), text.size());
}

void KyrOrxOutput::Flush() {
  if (target_) target_->flush();
}

KyrOrxOutput& KyrOrxOutput::operator<<(const char* text) {
  // The explicit string_view selects the other overload; passing the const char* on would call
  // this operator again.
  return *this << std::string_view(text ? text : "(null)");
}

KyrOrxOutput& KyrOrxOutput::operator<<(std::string_view text) {
  Write(text.data(), text.size());
  return *this;
}

KyrOrxOutput& KyrOrxOutput::operator<<(char c) {
  Write(&c, 1);
  return *this;
}

// Widening to int reuses the decimal formatting of the int overload.
KyrOrxOutput& KyrOrxOutput::operator<<(short value) { return *this << static_cast<int>(value); }

KyrOrxOutput& KyrOrxOutput::operator<<(int value) { return *this << Format("%d", value); }

KyrOrxOutput& KyrOrxOutput::operator<<(unsigned value) { return *this << Format("%u", value); }

KyrOrxOutput& KyrOrxOutput::operator<<(long value) { return *this << Format("%ld", value); }

KyrOrxOutput& KyrOrxOutput::operator<<(unsigned long value) {
  return *this << Format("%lu", value);
}

KyrOrxOutput& KyrOrxOutput::operator<<(long long value) { return *this << Format("%lld", value); }

KyrOrxOutput& KyrOrxOutput::operator<<(unsigned long long value) {
  return *this << Format("%llu", value);
}

// %g keeps six significant digits, so 1234567.0 is written as 1.23457e+06 and cannot be read back
// exactly.
KyrOrxOutput& KyrOrxOutput::operator<<(double value) { return *this << Format("%g", value); }

// Written by hand rather than with "%p", whose text for null and whose prefix vary between C
// libraries; dumps compared in tests must not.
KyrOrxOutput& KyrOrxOutput::operator<<(const void* p) {
  return *this << Format("0x%" PRIxPTR, reinterpret_cast<std::uintptr_t>(p));
}

KyrOrxOutput& KyrOrxEndl(KyrOrxOutput& out) {
  out << '\n';
  out.Flush();
  return out;
}
