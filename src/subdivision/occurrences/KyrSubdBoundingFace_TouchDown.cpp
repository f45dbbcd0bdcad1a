// Touch-down of an edge on a bounding face: the edge's image on the face is built (from the
// edge's own p-curve on the face's surface, or by projection), each image piece is relimited by
// the face and validated against the edge, refused pieces are destroyed, and the face records
// that it received cuttings.

#include <utility>

#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrListTypes.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPCurve.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCoupling.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOpInError.h"
#include "KyrVqEdge.h"

namespace {

[[noreturn]] void ThrowNullEntry(int line) {
  throw *KyrSubdInternalError(0x2000d).Setup(__FILE__, line);
}

int PropagateCouplingLevel(KyrSubdParameters* parameters) {
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  return configuration ? configuration->GetOrxLevel("Orx_Versionning_PoseSur_PropagateCoupling")
                       : kKyrOrxCurrentVersionLevel;
}

// The journal of the session when its first switch asks for reporting, else null.
KyrOrxJournalList* ReportingJournal(KyrSubdParameters* parameters) {
  return parameters && parameters->_Journal && parameters->_JournalMode == 1
             ? parameters->_Journal
             : nullptr;
}

}  // namespace

void KyrSubdBoundingFace::LayDownEdge(KyrSubdBoundingEdge* edge,
                                      const KyrMathDirection* direction, double tolerance,
                                      KyrSubdBoolean flag, KyrSubdArrayOccurenceP* results,
                                      KyrProjectionCache* cache) {
  KyrVqCell* faceModel = GetClass();
  if (!KyrSubdOccurence::IsLive(edge) || !results || !faceModel || !edge->GetVqEdge())
    KyrSubdBlockThrowInternalError();
  KyrVqEdge* model = edge->GetVqEdge();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  const KyrSubdOperation operation =
      parameters ? parameters->_OperationType : KyrSubdOperationUnset;
  const int level = PropagateCouplingLevel(parameters);
  if ((operation == KyrSubdOperationProjection || operation == KyrSubdOperationSmartProjection) &&
      level < KyrOrxVersionLevel_Projection_BooleanSoftware)
    KyrSubdBlockThrowInternalError();

  KyrSubdBoundingVertex* start = edge->GetStart();
  KyrSubdBoundingVertex* end = edge->GetEnd();
  if (!KyrSubdOccurence::IsLive(start) || !KyrSubdOccurence::IsLive(end))
    KyrSubdBlockThrowInternalError();
  KyrPointOnEdgeCurve* first = start->GetPOEC();
  KyrPointOnEdgeCurve* second = end->GetPOEC();
  KyrEdgeCurve* edgeCurve = edge->RetrieveEdgeCurve(nullptr);
  const KyrSubdBoolean orientation = edge->GetOriVsClass();
  if (orientation == KyrSubdBooleanFalse)
    std::swap(first, second);
  else if (orientation != KyrSubdBooleanTrue)
    KyrSubdBlockThrowInternalError();

  KyrPCurve* pcurve = edge->RetrievePCurveOnSurface(RetrieveSurface());
  if (!pcurve) {
    if (flag == KyrSubdBooleanFalse)
      ProjectEdgeWithCache(edge, direction, tolerance, results, cache);
    return;
  }
  if (!first || !second || !edgeCurve) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionEdge* made =
      KyrSubdCoupling::CreateIntersectionEdge(pcurve, edgeCurve, first, second);
  if (!KyrSubdOccurence::IsLive(made) || !made->GetVqEdge()) KyrSubdBlockThrowInternalError();
  // An edge of a coupling merged curve passes the mark on.
  if (level >= KyrOrxVersionLevel_PoseSur_PropagateCoupling && model->GetJunctionStatus() == 1) {
    made->SetIsCouplingMergedCrv(KyrSubdBooleanTrue);
    made->GetVqEdge()->SetIsCouplingMergedCurve();
  }
  if (!KyrSubdOccurence::IsLive(edge->CreateProjectionData(made, KyrSubdBooleanFalse)))
    KyrSubdBlockThrowInternalError();
  if (KyrOrxJournalList* journal = ReportingJournal(parameters)) {
    KyrListPtrKyrIOrxObject inputs;
    KyrListPtrKyrIOrxObject outputs;
    inputs.Append(model->GetInterface());
    inputs.Append(faceModel->GetInterface());
    outputs.Append(made->GetVqEdge()->GetInterface());
    journal->Report(KyrOrxJournal::Creation, inputs, outputs);
  }
  results->Add(made);
}

KyrError* KyrSubdBoundingFace::TouchDownEdge(KyrSubdBoundingEdge* edge,
                                             const KyrMathDirection* direction, double tolerance,
                                             KyrSubdBoolean flag, KyrSubdArrayOccurenceP* results,
                                             int returnError, KyrProjectionCache* cache) {
  if (!KyrSubdOccurence::IsLive(edge) || !results) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  const KyrSubdOperation operation =
      parameters ? parameters->_OperationType : KyrSubdOperationUnset;
  const int level = PropagateCouplingLevel(parameters);
  KyrOrxJournalList* journal = ReportingJournal(parameters);
  if (!RetrieveSurface() || !edge->RetrieveEdgeCurve(nullptr)) KyrSubdBlockThrowInternalError();

  bool kept = false;
  KyrError* held = nullptr;
  try {
    KyrSubdArrayOccurenceP laid;
    LayDownEdge(edge, direction, tolerance, flag, &laid, cache);
    for (int i = 0; i < laid.GetCount(); ++i) {
      KyrSubdOccurence* raw = laid[i];
      if (!raw) ThrowNullEntry(__LINE__);
      KyrSubdArrayOccurenceP pieces;
      Relimit(&raw, &pieces);
      for (int k = 0; k < pieces.GetCount();) {
        KyrSubdOccurence* piece = pieces[k];
        if (!KyrSubdOccurence::IsLive(piece)) KyrSubdBlockThrowInternalError();
        KyrSubdStatus status = KyrSubdStatusKept;
        if (operation == KyrSubdOperationPosage || operation == KyrSubdOperationSewing ||
            (operation == KyrSubdOperationProjection && tolerance > 0.0))
          status = piece->ValidateTouchDown(
              edge, tolerance,
              level >= KyrOrxVersionLevel_Projection_ProjEdgeEdge ? flag : KyrSubdBooleanFalse,
              KyrSubdBooleanFalse);
        if (operation == KyrSubdOperationProjection ||
            operation == KyrSubdOperationSmartProjection)
          KYR_NOT_YET_BUILT("KyrSubdBoundingFace::TouchDownEdge (distance of a projected piece)");
        if (status == 2) {
          if (journal && level >= KyrOrxVersionLevel_ChooseTouchDownSolution) {
            KyrListPtrKyrIOrxObject inputs;
            KyrListPtrKyrIOrxObject outputs;
            if (KyrVqCell* cell = piece->GetClass()) inputs.Append(cell->GetInterface());
            journal->Report(KyrOrxJournal::Deletion, inputs, outputs);
          }
          piece->Destroy(nullptr);
          KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(piece);
          pieces.RemoveByIndex(k);
          continue;
        }
        kept = true;
        if (piece->IsIE() == KyrSubdBooleanTrue && direction &&
            level >= KyrOrxVersionLevel_Project_Snapping)
          KYR_NOT_YET_BUILT("KyrSubdBoundingFace::TouchDownEdge (snapping of a degenerate piece)");
        results->Add(piece);
        ++k;
      }
    }
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    if (dynamic_cast<KyrTopOpInError*>(&error)) {
      held = error.Clone();
    } else {
      KYR_NOT_YET_BUILT(
          "KyrSubdBoundingFace::TouchDownEdge (inaccurate-contact error on the face and edge)");
    }
  }
  if (kept) SetHasCuttings(KyrSubdBooleanTrue);
  if (held) {
    if (operation == KyrSubdOperationSmartProjection || returnError == 1) return held;
    KyrTopOpInError raised(*static_cast<KyrTopOpInError*>(held));
    delete held;
    KYR_THROW(raised);
  }
  return nullptr;
}

void KyrSubdBoundingFace::ProjectEdgeWithCache(KyrSubdBoundingEdge*, const KyrMathDirection*,
                                               double, KyrSubdArrayOccurenceP*,
                                               KyrProjectionCache*) {
  KYR_NOT_YET_BUILT("KyrSubdBoundingFace::ProjectEdgeWithCache");
}
