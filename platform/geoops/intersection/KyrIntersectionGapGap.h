#pragma once

#include <vector>

#include "KyrGeoOperator.h"
#include "KyrSurParam.h"

class KyrGeoFactory;

/// Intersection of two gaps lying on one surface, each the short segment of the parameter
/// plane that joins the ends of two edges where a boundary does not close. A gap stands for one
/// vertex, so the solutions are pairs of ends: an end of the first gap and an end of the second
/// one are a solution when they are the same parameter within the factory's resolution r (taken
/// in the parameter plane: the operator is given no surface). Pairs come in the order (first,
/// first), (first, second), (second, first), (second, second) of the ends of gap 1 and gap 2.
/// The operator is run when it is made.
///
/// Signature and crossing on each side, coded as those of the p-curve/p-curve intersection, from
/// the gaps' directions D1 and D2 in the parameter plane (first end to second end) and
/// c = D1 x D2 on unit vectors: |c| above 1e-6 gives signature 1 ("+") on side 1 when c > 0 and
/// 2 otherwise, side 2 taking the other one, crossing 1 on both; otherwise signature 3 (same
/// direction, D1 . D2 > 0) or 4 on both, crossing 4; a gap not longer than r has no direction:
/// signature 5 and crossing 5 on both.
///
/// Use: create with KyrCreateIntersection; walk the solutions with NextPoint; read them; Remove.
/// A reading without a current solution raises KyrGeoOperatorsError kBadArgument.
class KyrIntersectionGapGap : public KyrGeoOperator {
 public:
  /// The gap from `first1` to `second1` (side 1) against the gap from `first2` to `second2`
  /// (side 2). A null factory raises KyrGeoOperatorsError kBadArgument.
  KyrIntersectionGapGap(KyrGeoFactory* factory, const KyrSurParam& first1,
                        const KyrSurParam& second1, const KyrSurParam& first2,
                        const KyrSurParam& second2, int skill);
  ~KyrIntersectionGapGap() override;

  /// The work of Run: finds the solutions (already done when the operator was made); answers 0.
  int RunOperator() override;

  /// Number of solutions.
  int GetNumberOfPoints() const { return static_cast<int>(solutions_.size()); }
  /// Goes back before the first solution.
  void BeginningPoint() { cursor_ = -1; }
  /// Steps to the next solution; false after the last.
  bool NextPoint();

  /// The end of gap `side` (1 or 2, else kBadArgument) the current solution stands at.
  KyrSurParam GetSurParam(int side) const;
  /// The signature of the current solution on gap `side`.
  short GetPointSignature(int side) const;
  /// The crossing of the current solution on gap `side`.
  short GetPointCrossing(int side) const;

 private:
  struct Solution {
    KyrSurParam ends[2];
    short signature[2] = {5, 5};
    short crossing = 5;
  };
  const Solution& Current(int side, const char* member) const;
  void Solve();

  KyrSurParam gaps_[2][2];
  std::vector<Solution> solutions_;
  int cursor_ = -1;
};

/// Makes and runs the intersection of the gap from `first1` to `second1` with the gap from
/// `first2` to `second2`; the caller releases it with Remove. Raises as the constructor.
KyrIntersectionGapGap* KyrCreateIntersection(KyrGeoFactory* factory, const KyrSurParam& first1,
                                             const KyrSurParam& second1, const KyrSurParam& first2,
                                             const KyrSurParam& second2, int skill);
