// The gaps of cells of an active body.

#include "KyrSubdBooleanOperators_Gaps.h"

#include <algorithm>
#include <vector>

#include "KyrCell.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPoint.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

double KyrSubdBooleanOperators::ComputeGapInActiveBody(KyrCell* cell) {
  KyrVqCell* vq = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  if (!vq) return 0.0;
  // An edge is measured at its extremities and a vertex at its point; a face or volume falls
  // through to 0.0, so a caller that compares the result with a resolution, as
  // RemoveGapsKeepingCurves does, finds nothing to close there.
  if (KyrVqEdge* edge = vq->CastToEdge()) return edge->ComputeGap(0);
  if (KyrVqVertex* vertex = vq->CastToVertex()) return vertex->ComputeGap();
  return 0.0;
}

double KyrSubdBooleanOperators::ComputeGapOfVertexPoint(KyrVqVertex* vertex) {
  KyrPoint* point = vertex ? vertex->GetPoint() : nullptr;
  if (!point) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0.0;
  }
  std::vector<KyrMathPoint> positions;
  if (auto* macro = dynamic_cast<KyrMacroPoint*>(point)) {
    // The points of a macro point are numbered from 1, and a null one is passed over.
    for (int i = 1; i <= macro->GetNumberOfPoints(); ++i)
      if (KyrPoint* each = macro->GetPoint(i)) positions.push_back(each->GetMathPoint());
  } else {
    positions.push_back(point->GetMathPoint());
  }
  // Each pair is compared once. Points at 0, 1 and 3 on a line give 3, not the sum of the steps.
  double largest = 0.0;
  for (std::size_t i = 0; i < positions.size(); ++i)
    for (std::size_t j = i + 1; j < positions.size(); ++j)
      largest = std::max(largest, positions[i].DistanceTo(positions[j]));
  return largest;
}
