/*
 * Decides whether two model vertices may merge by gathering each one's positions and comparing
 * them pair by pair, so a single distant pair refuses the join.
 */
#include "KyrSubdJoinableVertices.h"

#include <vector>

#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrPoint.h"
#include "KyrSubdSettings.h"
#include "KyrVqCell.h"
#include "KyrVqVertex.h"
#include "KyrWithinResolution.h"

namespace {

// The positions `vertex` stands at: every point of its macro point, or its one point.
std::vector<KyrMathPoint> PositionsOf(KyrVqVertex* vertex) {
  std::vector<KyrMathPoint> positions;
  KyrPoint* point = vertex->GetPoint();
  // The cast gives null for a null point too, so a vertex without a point falls through both
  // branches and yields an empty list.
  if (auto* macro = dynamic_cast<KyrMacroPoint*>(point)) {
    // Indices run from 1 up to and including the count.
    for (int k = 1; k <= macro->GetNumberOfPoints(); ++k)
      if (KyrPoint* each = macro->GetPoint(k)) positions.push_back(each->GetMathPoint());
  } else if (point) {
    positions.push_back(point->GetMathPoint());
  }
  return positions;
}

}  // namespace

bool KyrSubdModelVerticesMayJoin(KyrVqCell* first, KyrVqCell* second) {
  if (!first || !second || first == second) return true;
  KyrVqVertex* a = first->CastToVertex();
  KyrVqVertex* b = second->CastToVertex();
  if (!a || !b) return true;
  const double resolution = GetFactoryResolution();
  const std::vector<KyrMathPoint> mine = PositionsOf(a);
  const std::vector<KyrMathPoint> theirs = PositionsOf(b);
  // Two positions against three make up to six tests; an empty list on either side makes none,
  // leaving the answer true.
  for (const KyrMathPoint& p : mine)
    for (const KyrMathPoint& q : theirs)
      if (KyrWithinResolution::IsBeyond(p.DistanceTo(q), resolution)) return false;
  return true;
}
