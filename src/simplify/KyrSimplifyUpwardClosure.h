#pragma once

#include <vector>

#include "KyrVqScanner.h"

class KyrVqTopology;

/// The topologies above a cell, gathered by one upward walk of the model: every upward link
/// followed once, with no dimension filter. An upward search from the cell for a container
/// (`KyrVqTopology::IsInside` through the body's upward links) walks the same links with a
/// filter, so a container the walk did not reach is one that search cannot find: the
/// simplification driver uses the walk to pass over the domains a cell cannot lie in.
///
/// The walk is trusted only when it met no null: a null link ends an upward search with a
/// nonzero answer, and the walk stops there too, with topologies left unreached.
class KyrSimplifyUpwardClosure : public KyrVqScanner {
 public:
  /// Walks up from `from` (not null). Null reports met on the way are made as any upward walk
  /// makes them.
  explicit KyrSimplifyUpwardClosure(KyrVqTopology* from);
  ~KyrSimplifyUpwardClosure() override;
  KyrSimplifyUpwardClosure(const KyrSimplifyUpwardClosure&) = delete;
  KyrSimplifyUpwardClosure& operator=(const KyrSimplifyUpwardClosure&) = delete;

  /// "KyrSimplifyUpwardClosure".
  const char* IsA() const override;
  /// Keeps the visited topologies after the first (the cell itself).
  void statistics(int count, KyrVqTopology** visited) override;

  /// Whether the walk met no null report, so that Reaches answers for every topology.
  bool IsComplete() const { return complete_; }
  /// Whether `topology` lies above the cell (false for the cell itself and for null).
  bool Reaches(const KyrVqTopology* topology) const;
  /// The topologies above the cell, sorted by address.
  const std::vector<const KyrVqTopology*>& Above() const { return above_; }

 private:
  std::vector<const KyrVqTopology*> above_;  // sorted by address
  bool complete_ = false;
};
