#pragma once

#include "KyrVqScanner.h"

class KyrSubdArrayOccurenceP;

/// The scanner of the hidden subdivision occurrences: the engine hands it the occurrences met
/// at the end of the scan, and it puts them into the output array.
class KyrVqScanGetHiddenSubdOccurences : public KyrVqScanner {
 public:
  /// A scanner filling `occurrences`.
  explicit KyrVqScanGetHiddenSubdOccurences(KyrSubdArrayOccurenceP& occurrences);
  ~KyrVqScanGetHiddenSubdOccurences() override;
  KYR_DECLARE_POOL();

  /// "KyrVqScanGetHiddenSubdOccurences".
  const char* IsA() const override;
  /// Empties the output array, then appends the given occurrences.
  void GetHiddenOccurences(KyrSubdArrayOccurenceP& occurrences) override;

 private:
  KyrSubdArrayOccurenceP& occurrences_;
};
