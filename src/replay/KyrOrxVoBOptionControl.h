#pragma once

#include <cstdint>

/// The option word of a volume-of-body check run: a set of bits that the checks read, 0 when
/// made. The check operator turns its run options on when its run starts.
class KyrOrxVoBOptionControl {
 public:
  /// The bits the run options turn on: 0, 2, 4, 5, 6, 7, 8 and 9.
  static constexpr uint32_t kRunOptions = 0x3F5u;

  /// Turns the run-option bits on; other bits keep their state, so a second call changes
  /// nothing.
  void SetRunOptions() { word_ |= kRunOptions; }
  /// The option word.
  uint32_t GetWord() const { return word_; }
  /// Replaces the option word by `word`.
  void SetWord(uint32_t word) { word_ = word; }

 private:
  uint32_t word_ = 0;
};
