#pragma once

#include "KyrBaseUnknown.h"

/// An information object carried by a journal item: a number that the operator that reported
/// the item gives it (a face's role, a sharpness...). Reference counted: an item holds one
/// reference on its information.
class KyrOrxJournalInfo : public KyrBaseUnknown {
 public:
  /// An information of `number`.
  explicit KyrOrxJournalInfo(int number = 0) : number_(number) {}
  /// The information's number.
  int GetNumber() const { return number_; }
  void SetNumber(int number) { number_ = number; }
  /// A new information equal to this one (one reference, the caller's).
  virtual KyrOrxJournalInfo* Duplicate() const { return new KyrOrxJournalInfo(number_); }

 private:
  int number_ = 0;
};
