#pragma once

#include <cstdint>

class KyrMathStream;
class KyrMathStreamImpl;

/// The control settings of a primitive stream: its option word and its compact (CSV) option
/// bits. A byte buffer kept inside another record carries its own control, so that its bytes are
/// written and read with the same conventions whatever stream holds them.
///
/// Record (StreamAndSet / UnstreamAndSet): a header block of version 1 holding the option word
/// (ULong) and the compact option bits (ULong), every label "".
class KyrOrxStreamControl {
 public:
  /// A fresh control: no option, no compact option.
  KyrOrxStreamControl() = default;

  /// The control settings `impl` holds now.
  static KyrOrxStreamControl GetFrom(const KyrMathStreamImpl& impl);
  /// Gives `impl` these settings.
  void SetOn(KyrMathStreamImpl& impl) const;

  /// Writes the control record into `stream`, then makes it current there: `stream` takes
  /// these settings and the stream level `version`.
  void StreamAndSet(KyrMathStream& stream, int version) const;
  /// Reads a control record written by StreamAndSet from `stream` into this control, then
  /// makes it current there (settings and level `version`). Throws KyrOrxStreamError for
  /// damaged data; this control is then left as it was.
  void UnstreamAndSet(KyrMathStream& stream, int version);

  uint32_t GetOptions() const { return options_; }
  void SetOptions(uint32_t options) { options_ = options; }
  /// The compact option bits: bit n for option n (0 to 31).
  uint32_t GetCompactBits() const { return compact_; }
  void SetCompactBits(uint32_t bits) { compact_ = bits; }

  bool operator==(const KyrOrxStreamControl& other) const = default;

 private:
  uint32_t options_ = 0;
  uint32_t compact_ = 0;
};
