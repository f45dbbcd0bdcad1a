#pragma once

#include "KyrListTypes.h"
#include "KyrVqScanner.h"

/// The scanner of the sharing test: each shared topology the engine reports goes once, as its
/// public interface, into the output list.
class KyrVqScanGetSharedFederators : public KyrVqScanner {
 public:
  /// A scanner appending to `shared` (may be null: then nothing is kept).
  explicit KyrVqScanGetSharedFederators(KyrListPtrKyrTopology* shared);
  ~KyrVqScanGetSharedFederators() override;
  KYR_DECLARE_POOL();

  /// "KyrVqScanGetSharedFederators".
  const char* IsA() const override;
  /// Appends the topology's public interface when it is not yet in the list.
  void sharedTopology(KyrVqTopology* topology) override;

 private:
  KyrListPtrKyrTopology* shared_;
};
