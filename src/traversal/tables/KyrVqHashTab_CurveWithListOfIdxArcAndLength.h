#pragma once

#include "KyrOrxHashTableWithAssoc.h"
#include "KyrRawColl.h"

/// The lengths measured of the arcs of one curve: arc numbers and lengths at the same positions
/// (from 1), each arc once.
struct KyrVqListOfIdxArcAndLength {
  KyrRawCollint indices;
  KyrRawColldouble lengths;
};

/// A cache of arc lengths keyed by curve (not referenced), for a run of checks that measure the
/// arcs of many edges; the records are owned by the cache.
class KyrVqHashTab_CurveWithListOfIdxArcAndLength {
 public:
  explicit KyrVqHashTab_CurveWithListOfIdxArcAndLength(int initialSize);
  KyrVqHashTab_CurveWithListOfIdxArcAndLength(const KyrVqHashTab_CurveWithListOfIdxArcAndLength&) =
      delete;
  KyrVqHashTab_CurveWithListOfIdxArcAndLength& operator=(
      const KyrVqHashTab_CurveWithListOfIdxArcAndLength&) = delete;
  /// Destroys every record, then the table.
  virtual ~KyrVqHashTab_CurveWithListOfIdxArcAndLength();

  /// The table, for its users to locate and insert in directly.
  KyrOrxHashTableWithAssoc table;
};
