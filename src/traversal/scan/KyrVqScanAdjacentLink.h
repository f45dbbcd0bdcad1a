#pragma once

#include <functional>
#include <vector>

#include "KyrVqScanner.h"

class KyrSubdEdge;
class KyrVqTopology;

/// The scanner of the adjacency search of an edge in a shell: walking up from the edge to the
/// shell through the loops of the shell's faces, it keeps the engine edge of each use of the
/// edge, split by relative sign into two arrays. The sign of a use is the product of its two
/// orientation codes and of the loop's orientation in its face (-1 when the loop is reversed in
/// the face, else 1; a full loop counts 1), negated when the face is used reversed in the
/// shell. A use with an unset code has no sign and is not kept. Uses with sign 1 face those with
/// sign -1 across the shell.
///
/// Errors: KyrTopObjInternalError 0x20009 (invalid upward modelling) for a use of the edge in a
/// loop that is not reached through its engine edge.
///
/// Made from the TEMP pool ("KyrVqScanAdjacentLink").
class KyrVqScanAdjacentLink : public KyrVqScanner {
 public:
  /// Whether the query wants a use left out (true: not kept).
  using Exclusion = std::function<bool(KyrSubdEdge* use)>;

  /// A scanner for the uses of `edge`, expecting about `count` pairs, with an optional
  /// exclusion test.
  KyrVqScanAdjacentLink(KyrVqTopology* edge, int count, Exclusion exclusion = nullptr);
  ~KyrVqScanAdjacentLink() override;
  KYR_DECLARE_POOL();

  /// "KyrVqScanAdjacentLink".
  const char* IsA() const override;
  /// For an upper path of `depth` levels (2 or more) whose first level is a loop and whose level
  /// below the top is a face: keeps the engine edge of the root's use unless it is kept already
  /// or excluded. Other paths are passed over; a path that is not recorded is a null report.
  /// Answers 0: the walk goes on. Throws 0x20009 as the class comment says.
  int enableGetUpperPath(int depth) override;

  /// The uses of sign 1, in the order met.
  const std::vector<KyrSubdEdge*>& GetPositive() const { return positive_; }
  /// The uses of sign -1, in the order met.
  const std::vector<KyrSubdEdge*>& GetNegative() const { return negative_; }
  /// The number of pairs: the smaller of the two counts.
  int GetNumberOfPairs() const;

 private:
  bool IsKept(const KyrSubdEdge* use) const;

  KyrVqTopology* edge_;
  Exclusion exclusion_;
  std::vector<KyrSubdEdge*> positive_;
  std::vector<KyrSubdEdge*> negative_;
};
