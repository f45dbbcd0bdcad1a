// Touch-down of an edge on a bounding face: the edge's image on the face is built (from the
// edge's own p-curve on the face's surface, or by projection), each image piece is relimited by
// the face and validated against the edge, refused pieces are destroyed, and the face records
// that it received cuttings.

#include <algorithm>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrCurve.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrListTypes.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdCoupling.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOpInError.h"
#include "KyrTopology.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"

namespace {

constexpr const char* kInaccurateContact = "TopObInTopoInaccurateContact_ERR_4526";
constexpr const char* kCatalogue = "KyrTopologicalObjects";

int PropagateCouplingLevel(KyrSubdParameters* parameters) {
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  return configuration ? configuration->GetOrxLevel("Orx_Versionning_PoseSur_PropagateCoupling")
                       : kKyrOrxCurrentVersionLevel;
}

// The journal of the session when its first switch asks for reporting, else null.
KyrOrxJournalList* ReportingJournal(KyrSubdParameters* parameters) {
  return parameters && parameters->_Journal && parameters->_JournalMode == 1 ? parameters->_Journal
                                                                             : nullptr;
}

// The distance of a projected piece from its source, stored on the piece's datum: the deposit
// distance of an intersection edge, the distance to the edge of an intersection vertex (from
// the level of SmartProject_AllerRetour).
void StoreDistanceOfPiece(KyrSubdOccurence* piece, int level) {
  double distance = 0.0;
  if (piece->IsIE() == KyrSubdBooleanTrue) {
    piece->CastToIntersectionEdge()->ComputeDepositDistance(nullptr, distance);
  } else if (piece->IsIV() == KyrSubdBooleanTrue &&
             level >= KyrOrxVersionLevel_SmartProject_AllerRetour) {
    piece->CastToIntersectionVertex()->ComputeDistanceToEdge(nullptr, distance);
  }
}

// A kept intersection edge whose single source collapsed to a point (a degenerate confused
// edge): when one limit of that source stands at a bounding vertex and the other at no vertex,
// the free one is moved onto the bounding vertex (the later limit wins in each role).
void SnapDegeneratePiece(KyrSubdOccurence* piece) {
  KyrSubdArrayProjectionDataP* sources = piece->GetProjectionSources();
  if (!sources || sources->GetCount() != 1) return;
  KyrSubdProjectionData* record = (*sources)[0];
  KyrSubdOccurence* held = record ? record->GetConfusedEdge() : nullptr;
  KyrSubdConfusedEdge* source = held ? held->CastToConfusedEdge() : nullptr;
  if (!source) return;
  KyrCurve* curve = nullptr;
  KyrPointOnEdgeCurve* start = nullptr;
  KyrPointOnEdgeCurve* end = nullptr;
  source->GetGeometry(curve, start, end);
  if (!start || start != end) return;
  KyrSubdBoundingVertex* target = nullptr;
  KyrSubdIntersectionVertex* moving = nullptr;
  for (int side : {1, -1}) {
    KyrSubdIntersectionVertex* limit = source->GetExtremityLimit(side);
    if (!limit) continue;
    if (limit->IsPlacedAtVertex() == KyrSubdBooleanTrue) {
      KyrSubdOccurence* at = limit->GetContainer();
      if (KyrSubdBoundingVertex* vertex = at ? at->CastToBoundingVertex() : nullptr)
        target = vertex;
    } else {
      moving = limit;
    }
  }
  if (target && moving) moving->MoveOn(static_cast<KyrSubdOccurence*>(target), -1, -1);
}

// The level from which a lay-down marks the image of an infinite edge on an infinite face
// infinite: its per-name override, else the constant; read once.
int InfinitePlanesThreshold() {
  static KyrReadOnce<int> once;
  return once.Get([] {
    const int forced = Get_BOO_Versionning_OrxLevel("Intersect_InfinitePlanes");
    return forced != -2 ? forced : KyrOrxVersionLevel_Intersect_InfinitePlanes;
  });
}

// Under lay-down, an intersection edge laid from an infinite edge on an infinite face stands for
// unbounded geometry too: its model edge is marked infinite.
void MarkInfinitePiece(KyrSubdOccurence* piece, KyrVqFace* face, KyrVqEdge* edge) {
  if (!face || !edge || !face->GetInfinite() || !edge->GetInfinite()) return;
  if (KyrVqCell* cell = piece->GetClass()) cell->SetInfinite(1);
}

// The inaccurate contact of a face and an edge: "TopObInTopoInaccurateContact_ERR_4526" with
// one diagnosis of the same key located on a body holding the face and a body holding the edge.
KyrError* InaccurateContactError(KyrVqCell* face, KyrVqEdge* edge, KyrSubdParameters* parameters) {
  KyrGeoFactory* factory = GetFactory();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  if (!factory || !face || !edge) KyrSubdBlockThrowInternalError();
  KyrListPtrKyrBody locations;
  KyrListPtrKyrBody inputs;
  for (KyrVqCell* cell : {static_cast<KyrVqCell*>(face), static_cast<KyrVqCell*>(edge)}) {
    KyrBody* body = KyrSubdBooleanOperators::CreateBodyFromTopology(
        factory, configuration, static_cast<KyrTopology*>(cell->GetInterface()));
    if (body) locations.Append(body);
  }
  auto* diagnosis = new KyrOrxDiagnosis(kInaccurateContact, kCatalogue);
  diagnosis->SetLocationWithInputBodies(locations, inputs);
  KyrListPtrKyrOrxDiagnosis diagnoses;
  diagnoses.Append(diagnosis);
  auto* made = new KyrTopOpInError(kInaccurateContact, kCatalogue);
  made->SetDiagnosisList(diagnoses);
  return made;
}

// The intersection vertices that the projection data of `piece` placed at the ends of `edge`:
// the limits of each datum held by the edge's start or end vertex.
std::vector<KyrSubdIntersectionVertex*> LimitsAtEnds(KyrSubdOccurence* piece,
                                                     KyrSubdBoundingEdge* edge) {
  std::vector<KyrSubdIntersectionVertex*> limits;
  KyrSubdArrayProjectionDataP* sources = piece->GetProjectionSources();
  for (int i = 0; sources && i < sources->GetCount(); ++i) {
    KyrSubdProjectionData* record = (*sources)[i];
    KyrSubdOccurence* source = record ? record->GetConfusedEdge() : nullptr;
    KyrSubdConfusedEdge* datum = source ? source->CastToConfusedEdge() : nullptr;
    if (!datum || !KyrSubdOccurence::IsLive(datum)) continue;
    for (int side : {1, -1}) {
      KyrSubdIntersectionVertex* limit = datum->GetExtremityLimit(side);
      KyrSubdOccurence* container = limit ? limit->GetContainer() : nullptr;
      if (container && (container == edge->GetStart() || container == edge->GetEnd()) &&
          std::find(limits.begin(), limits.end(), limit) == limits.end())
        limits.push_back(limit);
    }
  }
  return limits;
}

// A refused piece leaves nothing at the edge's ends: the limits of its data that the piece's
// destruction left holding nothing are taken off the vertices they were placed at. Left there,
// they would stand for a contact of the edge with the face that was refused.
void ForgetRefusedLimits(const std::vector<KyrSubdIntersectionVertex*>& limits) {
  for (KyrSubdIntersectionVertex* limit : limits) {
    if (!KyrSubdOccurence::IsLive(limit) || limit->IsFree() != KyrSubdBooleanTrue ||
        limit->GetInterLink())
      continue;
    limit->Isolate();
    KyrSubdOccurence* collected = limit;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
  }
}

}  // namespace

void KyrSubdBoundingFace::LayDownEdge(KyrSubdBoundingEdge* edge, const KyrMathDirection* direction,
                                      double tolerance, KyrSubdBoolean flag,
                                      KyrSubdArrayOccurenceP* results, KyrPairCacheHolder* cache) {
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
                                             int returnError, KyrPairCacheHolder* cache) {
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
      if (!raw) KyrSubdBlockThrowInternalError();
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
        if (operation == KyrSubdOperationProjection || operation == KyrSubdOperationSmartProjection)
          StoreDistanceOfPiece(piece, level);
        if (status == 2) {
          if (journal && level >= KyrOrxVersionLevel_ChooseTouchDownSolution) {
            KyrListPtrKyrIOrxObject inputs;
            KyrListPtrKyrIOrxObject outputs;
            if (KyrVqCell* cell = piece->GetClass()) inputs.Append(cell->GetInterface());
            journal->Report(KyrOrxJournal::Deletion, inputs, outputs);
          }
          const std::vector<KyrSubdIntersectionVertex*> limits = LimitsAtEnds(piece, edge);
          piece->Destroy(nullptr);
          KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(piece);
          ForgetRefusedLimits(limits);
          pieces.RemoveByIndex(k);
          continue;
        }
        kept = true;
        if (piece->IsIE() == KyrSubdBooleanTrue && direction &&
            level >= KyrOrxVersionLevel_Project_Snapping)
          SnapDegeneratePiece(piece);
        if (piece->IsIE() == KyrSubdBooleanTrue && operation == KyrSubdOperationPosage &&
            InfinitePlanesThreshold() <= level)
          MarkInfinitePiece(piece, GetVqFace(), edge->GetVqEdge());
        results->Add(piece);
        ++k;
      }
    }
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    if (dynamic_cast<KyrTopOpInError*>(&error)) {
      held = error.Clone();
    } else {
      held = InaccurateContactError(GetClass(), edge->GetVqEdge(), parameters);
      error.Flush();
    }
  }
  // The cuttings kept end at the face's boundary: the shell's projection report that follows
  // every touch-down couples the face's vertices there.
  if (kept) {
    SetHasCuttings(KyrSubdBooleanTrue);
    SetCouplingState(KyrSubdBooleanTrue);
  }
  if (held) {
    if (operation == KyrSubdOperationSmartProjection || returnError == 1) return held;
    KyrTopOpInError raised(*static_cast<KyrTopOpInError*>(held));
    delete held;
    KYR_THROW(raised);
  }
  return nullptr;
}
