#pragma once

#include "KyrListTypes.h"
#include "KyrVqScanner.h"

/// The collecting scanner of the domains of one kind below a topology: at the end of the scan
/// the visited domains after the first whose dimension and high dimension are the requested
/// ones go, as public interfaces, into the output list.
class KyrVqScanGetAllDomains : public KyrVqScanner {
 public:
  /// A scanner for domains of `dimension` and `highDimension` appending to `domains`.
  KyrVqScanGetAllDomains(KyrListPtrKyrDomain& domains, short dimension, short highDimension);
  ~KyrVqScanGetAllDomains() override;
  KYR_DECLARE_POOL();

  /// "KyrVqScanGetAllDomains".
  const char* IsA() const override;
  void statistics(int count, KyrVqTopology** visited) override;

 private:
  KyrListPtrKyrDomain& domains_;
  short dimension_;
  short highDimension_;
};
