#pragma once

#include "KyrVqScanner.h"

class KyrechAttribute;
class KyrechSet;
class KyrVqTopology;

/// The scanner of the non-trivial connectivity walk (action 234) over a body: each non-manifold
/// record that the walk hands for a topology with a public interface goes into a record set
/// named "NonManiFoldSet", made on first use; the scanner holds one reference on the set and
/// the set one on each record.
///
/// Made from the TEMP pool ("KyrVqScanNonManifold").
class KyrVqScanNonManifold : public KyrVqScanner {
 public:
  /// A scanner without record set.
  KyrVqScanNonManifold();
  /// Releases the scanner's reference on the record set.
  ~KyrVqScanNonManifold() override;
  KYR_DECLARE_POOL();

  /// "KyrVqScanNonManifold".
  const char* IsA() const override;
  /// Nothing when `topology` or `record` is null or the topology presents no public interface;
  /// otherwise adds the record to the set (made on first use).
  void AddNonManiFold(KyrVqTopology* topology, KyrechAttribute* record) override;
  /// The record set, null until a record was added (no new reference).
  KyrechSet* GetRecordSet() const { return set_; }

 private:
  KyrechSet* set_ = nullptr;
};
