// The touch-down validation of an intersection edge made by laying an edge of one operand onto
// the other: the edge and its one projected source must lie within the given distance, the
// source records that distance, and an accepted touch-down is journalled.

#include <algorithm>

#include "KyrCell.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdgeCurveComputation.h"
#include "KyrSubdEdgeLevels.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrVqEdge.h"

namespace {

// The smart projection's own distance check is offered from this level on.
KyrSubdEdgeSwitch gSmartProjectionMaxDistance("SmartProjection_MaxDistance");

KyrVqEdge* ModelEdgeOf(KyrSubdOccurence* occurrence) {
  KyrVqCell* cell = occurrence->GetClass();
  KyrVqEdge* model = cell ? cell->CastToEdge() : nullptr;
  // A frozen model edge (an operand's, by the freeze marks of its object flags) takes no
  // touch-down; the edge's own flag word counts its uses from bit 13 on.
  if (!model || model->IsFrozen()) KyrSubdBlockThrowInternalError();
  return model;
}

// The product of two orientations, unset as soon as one of them is.
KyrSubdBoolean Times(KyrSubdBoolean a, KyrSubdBoolean b) {
  if ((a != KyrSubdBooleanTrue && a != KyrSubdBooleanFalse) ||
      (b != KyrSubdBooleanTrue && b != KyrSubdBooleanFalse))
    return KyrSubdBooleanUnset;
  return a == b ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

KyrPointOnEdgeCurve* EndPoint(KyrSubdBoundingVertex* end) {
  if (!KyrSubdOccurence::IsLive(end)) KyrSubdBlockThrowInternalError();
  KyrPointOnEdgeCurve* point = end->RetrievePOEC();
  if (!point) KyrSubdBlockThrowInternalError();
  return point;
}

KyrCell* CellOf(KyrSubdOccurence* occurrence) {
  if (!KyrSubdOccurence::IsLive(occurrence)) KyrSubdBlockThrowInternalError();
  KyrCell* cell = occurrence->GetClassItf();
  if (!cell) KyrSubdBlockThrowInternalError();
  return cell;
}

}  // namespace

KyrSubdStatus KyrSubdIntersectionEdge::ValidateTouchDown(KyrSubdOccurence* container,
                                                         double distance, KyrSubdBoolean first,
                                                         KyrSubdBoolean second) {
  // The one projected source, contained in the given bounding edge.
  if (!_ProjectionSources || _ProjectionSources->GetCount() != 1) KyrSubdBlockThrowInternalError();
  KyrSubdProjectionData* record = (*_ProjectionSources)[0];
  KyrSubdOccurence* held = record ? record->GetConfusedEdge() : nullptr;
  KyrSubdConfusedEdge* source = IsLive(held) && held->IsCE() == KyrSubdBooleanTrue
                                    ? static_cast<KyrSubdConfusedEdge*>(held)
                                    : nullptr;
  if (!source || source->GetContainer() != container) KyrSubdBlockThrowInternalError();
  KyrVqEdge* model = ModelEdgeOf(this);
  KyrVqEdge* sourceModel = ModelEdgeOf(source);

  // The curve that contains the other edge, when either contains the other.
  KyrEdgeCurve* containing = nullptr;
  const KyrSubdBoolean contains = model->GeometricallyContains(sourceModel, nullptr);
  if (contains == KyrSubdBooleanTrue) {
    containing = model->GetCurve();
  } else if (contains == KyrSubdBooleanFalse) {
    const KyrSubdBoolean reverse = sourceModel->GeometricallyContains(model, nullptr);
    if (reverse == KyrSubdBooleanTrue)
      containing = sourceModel->GetCurve();
    else if (reverse != KyrSubdBooleanFalse)
      KyrSubdBlockThrowInternalError();
  } else {
    KyrSubdBlockThrowInternalError();
  }

  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError();
  int answer = 1;
  switch (parameters->_OperationType) {
    case KyrSubdOperationSewing:
      answer = ValidateTouchDownByCoupling(source, distance, containing, first);
      break;
    case KyrSubdOperationSmartProjection:
      if (KyrSubdEdgeSessionLevel("Orx_Versionning_SmartProjection_MaxDistance") <
          gSmartProjectionMaxDistance.Threshold())
        KyrSubdBlockThrowInternalError();
      [[fallthrough]];
    case KyrSubdOperationPosage:
    case KyrSubdOperationProjection: {
      KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
      if (!IsLive(source) || !configuration) KyrSubdBlockThrowInternalError();
      const int checkOnMissing =
          configuration->GetOrxLevel("Orx_Versionning_Projection_CheckOnMissing");
      if (!GetSupportCurve() || !source->GetSupportCurve()) KyrSubdBlockThrowInternalError();
      double recorded = 0.0;
      KyrEdgeCurve* own = RetrieveEdgeCurve(nullptr);
      KyrEdgeCurve* theirs = source->RetrieveEdgeCurve(nullptr);
      const bool sameGeometry = containing || GetSupportCurve() == source->GetSupportCurve() ||
                                (own && own == theirs);
      if (!sameGeometry) {
        KyrPointOnEdgeCurve* points[4] = {EndPoint(GetStart()), EndPoint(GetEnd()),
                                          EndPoint(source->GetStart()),
                                          EndPoint(source->GetEnd())};
        if (!own || !theirs) KyrSubdBlockThrowInternalError();
        const KyrSubdBoolean orientation =
            Times(Times(source->GetOriVsClass(), GetOriVsClass()), source->GetThisVsProjection());
        double tolerance = distance;
        if (GetConfusedEdge()) {
          // The edge curve's gap is its own tolerance.
          const double gap = own->GetGap();
          if (checkOnMissing < KyrOrxVersionLevel_Projection_CheckOnMissing) {
            tolerance = std::max(gap, tolerance);
          } else if (second == KyrSubdBooleanTrue) {
            tolerance += gap;
          } else {
            KyrGeoFactory* factory = GetFactory();
            tolerance += factory ? std::min(gap, factory->GetResolution()) : gap;
          }
        }
        KyrSubdBoolean found = KyrSubdBooleanFalse;
        double measured = 0.0;
        KyrSubdComputeEdgeCurve(-1, own, theirs, HasParametricSupport(),
                                source->HasParametricSupport(), points[0], points[1], points[2],
                                points[3], tolerance, orientation, GetOriVsClass(),
                                source->GetOriVsClass(), 0, &found, &measured, nullptr, nullptr);
        if (found == KyrSubdBooleanFalse) return KyrSubdStatusReplaced;
        if (found != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
        recorded = measured;
      }
      source->SetDistance(recorded);
      break;
    }
    default:
      KyrSubdBlockThrowInternalError();
  }

  // An accepted touch-down journals the edge's model edge as made from the face it lies in, the
  // projected edge and, when there is one, the face across.
  if (answer == 1 && parameters->_Journal && parameters->_JournalMode == 1) {
    KyrSubdArrayFaceP faces;
    KyrSubdFace* face = RetrieveContainerFace(&faces);
    KyrListPtrKyrIOrxObject parents;
    parents.Append(CellOf(face));
    parents.Append(CellOf(source->GetContainer()));
    if (faces.GetCount() > 1) KyrSubdBlockThrowInternalError();
    if (faces.GetCount() == 1) parents.Append(CellOf(faces[0]));
    KyrCell* created = GetClassItf();
    if (!created) KyrSubdBlockThrowInternalError();
    parameters->_Journal->ReportCreation(parents, created);
  }
  return answer == 1 ? KyrSubdStatusKept : KyrSubdStatusReplaced;
}
