// The repair of the curves of intersection edges that the intersection left invalid.

#include <cstdint>

#include "KyrCurve.h"
#include "KyrEdgeCurve.h"
#include "KyrEdgeCurveIterator.h"
#include "KyrHashTableWithIntAssoc.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

// An edge curve is invalid when it runs back over itself: one of its leaf curves is walked
// once in each orientation, so that the edge folds onto itself between its two ends.
bool RunsBackOverItself(KyrEdgeCurve* curve) {
  KyrEdgeCurveIterator walk(curve, 1);
  walk.SetRepetitions(1);
  KyrHashTableWithIntAssoc seen;
  short orientation = 1;
  while (KyrCurve* leaf = walk.Next(&orientation)) {
    int32_t recorded = 0;
    if (seen.LocateItem(leaf, &recorded) >= 0) {
      if (recorded != orientation) return true;
      continue;
    }
    seen.Insert(leaf, orientation);
  }
  return false;
}

}  // namespace

void KyrSubdBooleanOperators::FixInvalidCurves(KyrSubdArrayOccurenceP* occurrences) {
  if (!occurrences) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSoftwareConfiguration* configuration = nullptr;
  for (int i = 0; i < occurrences->GetCount(); ++i) {
    KyrSubdOccurence* occurrence = (*occurrences)[i];
    if (!KyrSubdOccurence::IsLive(occurrence)) continue;
    KyrSubdIntersectionEdge* edge = occurrence->CastToIntersectionEdge();
    if (!edge) continue;
    // Only an edge that already stands for a model edge has a curve to check.
    KyrVqEdge* model = edge->GetVqEdge();
    if (!model) continue;
    KyrEdgeCurve* curve = model->GetCurve();
    if (!curve) KyrSubdBlockThrowInternalError(0x2000d);
    if (!RunsBackOverItself(curve)) continue;
    // The fold is repaired by merging the two ends, which must then be one point within the
    // resolution's margin; farther apart, the curve is not one the engine can rebuild.
    KyrVqVertex* first = nullptr;
    KyrVqVertex* second = nullptr;
    model->GetVerticesImpl(&first, &second);
    if (!first || !second) KyrSubdBlockThrowInternalError(0x2000d);
    if (first == second) continue;
    if (first->MinDistanceTo(second) >= 100.0 * GetFactoryResolution())
      KyrSubdBlockThrowInternalError(0x2000d);
    if (!configuration) {
      KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
      configuration = parameters ? parameters->_SoftwareConfiguration : nullptr;
    }
    first->Merge(second, configuration);
  }
}
