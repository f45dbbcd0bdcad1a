// The touch-down of an intersection edge onto the confused edge of a coupling: the two edges
// get one merged curve, the confused edge records its distance, and their ends become the same
// model vertices.

#include <algorithm>
#include <utility>

#include "KyrEdgeCurve.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

// The product of orientations, 2 as soon as one of them is unset.
KyrSubdBoolean Product(KyrSubdBoolean a, KyrSubdBoolean b) {
  if ((a != KyrSubdBooleanTrue && a != KyrSubdBooleanFalse) ||
      (b != KyrSubdBooleanTrue && b != KyrSubdBooleanFalse))
    return KyrSubdBooleanUnset;
  return a == b ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

KyrVqVertex* EndModel(KyrSubdBoundingVertex* end) {
  if (!KyrSubdOccurence::IsLive(end)) KyrSubdBlockThrowInternalError();
  KyrVqCell* cell = end->RetrieveClass();
  KyrVqVertex* model = cell ? cell->CastToVertex() : nullptr;
  if (!model) KyrSubdBlockThrowInternalError();
  return model;
}

}  // namespace

int KyrSubdIntersectionEdge::ValidateTouchDownByCoupling(KyrSubdConfusedEdge* source,
                                                         double distance,
                                                         KyrEdgeCurve* reference,
                                                         KyrSubdBoolean accept) {
  if (!IsLive(source)) KyrSubdBlockThrowInternalError();
  KyrEdgeCurve* own = RetrieveEdgeCurve(nullptr);
  KyrEdgeCurve* theirs = source->RetrieveEdgeCurve(nullptr);
  if (!own || !theirs) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  const int level =
      configuration ? configuration->GetOrxLevel("Orx_Versionning_PoseSur_PropagateCoupling") : 0;

  // The sense of the source against this edge: the same curve given as reference keeps it.
  if (reference && reference != own && reference != theirs) KyrSubdBlockThrowInternalError();
  const KyrSubdBoolean orientation =
      reference && own == theirs
          ? KyrSubdBooleanTrue
          : Product(Product(GetOriVsClass(), source->GetOriVsClass()),
                    source->GetThisVsProjection());

  KyrSubdBoolean diagnostic = KyrSubdBooleanFalse;
  if (!_CreateFlattenedMergedCurve(source, orientation, reference, KyrSubdBooleanFalse, distance,
                                   configuration, diagnostic, nullptr))
    return 2;

  KyrVqCell* cell = GetClass();
  KyrVqEdge* model = cell ? cell->CastToEdge() : nullptr;
  if (!model) KyrSubdBlockThrowInternalError();
  double gap = model->ComputeGap(0);
  const bool propagates = level >= KyrOrxVersionLevel_Projection_ProjEdgeEdge;
  if (gap > distance && (!propagates || accept == KyrSubdBooleanFalse)) return 2;
  if (propagates) gap = std::min(distance, gap);
  source->SetDistance(gap);

  // Every end must stand on a model vertex before any merge; the second pair is read again
  // after the first merge, which may have absorbed one of its vertices.
  EndModel(GetStart());
  EndModel(GetEnd());
  EndModel(source->GetStart());
  EndModel(source->GetEnd());
  const KyrSubdBoolean sense = source->GetThisVsProjection();
  if (sense != KyrSubdBooleanTrue && sense != KyrSubdBooleanFalse) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex* facing[2] = {source->GetStart(), source->GetEnd()};
  if (sense == KyrSubdBooleanFalse) std::swap(facing[0], facing[1]);
  KyrSubdMergeVertexCells(EndModel(GetStart()), EndModel(facing[0]));
  KyrSubdMergeVertexCells(EndModel(GetEnd()), EndModel(facing[1]));
  return 1;
}
