#pragma once

#include "KyrVqScanner.h"

class KyrTopUntrivialConnectivity;
class KyrVqTopology;

/// The scanner of the non-trivial connectivity walk (action 234) over a body: each record that
/// the walk hands for a topology with a public interface goes into a record set named
/// "NonManiFoldSet", made on first use and held by the scanner.
///
/// The record set is the platform's technological set, which this code base does not have yet:
/// a record handed with its topology raises 0x20001 (KYR_NOT_YET_BUILT). The model's cells hand
/// no record so far, so walks over the present models collect nothing.
///
/// Made from the TEMP pool ("KyrVqScanNonManifold").
class KyrVqScanNonManifold : public KyrVqScanner {
 public:
  /// A scanner without record set.
  KyrVqScanNonManifold();
  ~KyrVqScanNonManifold() override;
  KYR_DECLARE_POOL();

  /// "KyrVqScanNonManifold".
  const char* IsA() const override;
  /// Nothing when `topology` or `record` is null; otherwise adds the record to the set when the
  /// topology has a public interface (0x20001 until the record set exists).
  void AddNonManiFold(KyrVqTopology* topology, KyrTopUntrivialConnectivity* record) override;
};
