// Acceptance tests of intersection elements used by the geometric intersection check.

#include "KyrSubdOccurrenceCheckTests.h"

#include <algorithm>

#include "KyrError.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVoBOptionControl.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqCellP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdOccurence.h"
#include "KyrVoBCheckValidationUtilities.h"
#include "KyrVoBFaceConfusionCheckUtilities.h"
#include "KyrVqCell.h"
#include "KyrWithinResolution.h"

namespace {

constexpr unsigned kEdgeTypeId = 0x8011005;

// The point of a live extremity; false when it has none.
bool PointOf(KyrSubdBoundingVertex* vertex, KyrMathPoint& point) {
  // The live test comes first because an extremity of a dead or dying edge must not be asked for
  // its point.
  if (!KyrSubdOccurence::IsLive(vertex)) return false;
  // GetMathPoint reports failure through an error object that becomes this function's to delete.
  // The failure is absorbed here, so the caller sees an extremity without a point and no error
  // travels further.
  if (KyrError* error = vertex->GetMathPoint(point)) {
    delete error;
    return false;
  }
  return true;
}

}  // namespace

// A confused face that only touches its neighbours along their shared edges is bounded by
// occurrences of those edges alone; one boundary elsewhere makes it an overlap to report.
KyrSubdBoolean KyrSubdConfusedFaceOnCommonEdgeTest(KyrSubdOccurence* confusedFace,
                                                   KyrSubdArrayVqCellP* common) {
  if (!confusedFace || !common) KyrSubdBlockThrowInternalError();
  KyrSubdArrayOccurenceP boundaries;
  confusedFace->GetBoundaries(boundaries, 1, KyrSubdBooleanFalse, nullptr);
  // Without this exit an empty boundary list would pass the loop untested and be answered TRUE.
  if (boundaries.GetCount() == 0) return KyrSubdBooleanFalse;
  for (int i = 0; i < boundaries.GetCount(); ++i) {
    KyrSubdOccurence* boundary = boundaries[i];
    KyrVqCell* cell = boundary ? boundary->GetClass() : nullptr;
    // One boundary without a cell, with a cell that is not an edge, or with an edge outside
    // `common` settles the answer. With boundaries on edges A and B and only A in `common`, the
    // second turn returns FALSE. Find answers a negative index for a missing cell.
    if (!cell || !cell->IsATypeOf(kEdgeTypeId) || common->Find(cell) < 0)
      return KyrSubdBooleanFalse;
  }
  // Reached only once the whole boundary list has passed, so the trace line appears for accepted
  // faces alone.
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << "ConfusedFaceOnCommonEdge";
  out << "\n";
  return KyrSubdBooleanTrue;
}

KyrSubdBoolean KyrSubdIntersectionEdgeTooLargeTest(KyrSubdIntersectionEdge* edge,
                                                   double resolution) {
  if (!edge) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionEdge* inter = edge->GetInter();
  // A pair held by a container is left out even when it is live; only a free pair is measured.
  if (!KyrSubdOccurence::IsLive(inter) || inter->GetContainer()) return KyrSubdBooleanFalse;
  KyrMathPoint start, end, interStart, interEnd;
  // All four points are needed before anything is measured. The first one that cannot be read ends
  // the test with FALSE, meaning that the edge is not shown to be too large.
  if (!PointOf(edge->GetStart(), start) || !PointOf(edge->GetEnd(), end) ||
      !PointOf(inter->GetStart(), interStart) || !PointOf(inter->GetEnd(), interEnd))
    return KyrSubdBooleanFalse;
  // Both pairings of the extremities are measured: the edge is accepted only when no
  // extremity of it comes within the resolution of an extremity of its pair.
  const double nearest = std::min({start.SquareDistanceTo(interStart), end.SquareDistanceTo(interEnd),
                                   start.SquareDistanceTo(interEnd), end.SquareDistanceTo(interStart)});
  // The comparison works on the squared distance, and its answer is inverted. With a resolution of
  // 0.1, a nearest square of 0.04 (0.2 apart) gives TRUE, while 0.0025 (0.05 apart) gives FALSE.
  return KyrWithinResolution::IsSquareWithin(nearest, resolution) ? KyrSubdBooleanFalse
                                                                  : KyrSubdBooleanTrue;
}

KyrSubdBoolean KyrSubdFaceConfusionTest(KyrGeoFactory* factory,
                                        KyrSoftwareConfiguration* configuration,
                                        KyrSubdOccurence* occurrence, KyrSubdOccurence* other,
                                        KyrSubdArrayVqCellP* common, KyrSubdOccurence* element,
                                        double resolution, KyrCellHashTable*& confusedEdges) {
  // Only the answer 1 counts as TRUE; any other value of the utility becomes FALSE. The table
  // pointer goes in by address, so a table made during the call stays with the caller for the next
  // element.
  return KyrVoBFaceConfusionCheckUtilities::CheckConfusionOfAdjacentFaces(
             factory, configuration, occurrence, other, common, element, resolution,
             &confusedEdges) == 1
             ? KyrSubdBooleanTrue
             : KyrSubdBooleanFalse;
}

KyrSubdBoolean KyrSubdOlderCollisionTest(KyrGeoFactory* factory,
                                         KyrSoftwareConfiguration* configuration,
                                         KyrSubdOccurence* element, KyrSubdOccurence* occurrence,
                                         KyrSubdOccurence* other,
                                         KyrOrxHashTableWithAssoc* olderCollisions) {
  // The answer is passed on unchanged, so a caller must be ready for UNSET as well as TRUE and
  // FALSE.
  return KyrVoBCheckValidationUtilities::CheckOldCollision(factory, configuration, element,
                                                           occurrence, other, olderCollisions);
}

KyrSubdBoolean KyrSubdOptionTest(KyrSubdOccurence* element, KyrSubdOccurence* occurrence,
                                 KyrSubdOccurence* other, KyrOrxVoBOptionControl* options) {
  if (!options) KyrSubdBlockThrowInternalError();
  // ValidateCollision takes the option word by address, so it is given a local copy that lives
  // just for the call.
  const unsigned int word = options->GetWord();
  return KyrVoBCheckValidationUtilities::ValidateCollision(element, occurrence, other, &word);
}
