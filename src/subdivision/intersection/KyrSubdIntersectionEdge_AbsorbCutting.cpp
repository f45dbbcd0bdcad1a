// A homogenised cutting that repeats an intersection edge of the same model edge: this edge
// takes in its confusion limits, its projection records and its confusion ring; the cutting
// leaves its face and goes to the garbage, its linked edge staying where the callers still
// pair it.

#include "KyrOrxVersionLevels.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdSession.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

constexpr KyrSubdBoolean kT = KyrSubdBooleanTrue;
constexpr KyrSubdBoolean kF = KyrSubdBooleanFalse;
constexpr int32_t kUnknown = 4;

KyrSubdParameters* SessionParameters() {
  return KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
}

int KeepInterLevel() {
  KyrSubdParameters* parameters = SessionParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  return configuration ? configuration->GetOrxLevel("Orx_Versionning_Boolean_KeepInter") : 0;
}

// The level from which the ring vertices of the absorbed pair pass to the kept pair and the
// absorbed pair goes whole; a level forced for the switch's name wins over the constant.
int TransferToDestroyLevel() {
  static KyrReadOnce<int> once;
  return once.Get([] {
    const int forced = Get_BOO_Versionning_OrxLevel("Boolean_TransferIVToDestroy");
    return forced != -2 ? forced : KyrOrxVersionLevel_Boolean_TransferIVToDestroy;
  });
}

// The product of orientations, unset (2) as soon as one of them is.
KyrSubdBoolean Combined(int a, int b) {
  if (a == KyrSubdBooleanUnset || b == KyrSubdBooleanUnset) return KyrSubdBooleanUnset;
  return static_cast<KyrSubdBoolean>(a * b);
}

void Forget(KyrSubdIntersectionEdge* edge) {
  edge->SetSidePositions(kUnknown, kUnknown, kUnknown, kUnknown);
  edge->SetNonManifold(kT);
}

// The model vertex of an end, which must exist.
KyrVqCell* EndClass(KyrSubdBoundingVertex* end) {
  KyrVqCell* model = end ? end->GetClass() : nullptr;
  if (!model) KyrSubdBlockThrowInternalError();
  return model;
}

// The confused edge of `edge` when it is one (IsCE); another kind is refused when `strict`.
KyrSubdConfusedEdge* ConfusedOf(KyrSubdEdge* edge, bool strict) {
  KyrSubdEdge* confused = edge ? edge->GetConfusedEdge() : nullptr;
  if (!confused) return nullptr;
  if (confused->IsCE() != kT) {
    if (strict) KyrSubdBlockThrowInternalError();
    return nullptr;
  }
  return confused->CastToConfusedEdge();
}

void DestroyAndCollect(KyrSubdOccurence* occurrence) {
  occurrence->Destroy(nullptr);
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
}

}  // namespace

void KyrSubdIntersectionEdge::AbsorbHomogenizedCutting(int, KyrSubdEdge* cutting) {
  KyrSubdIntersectionEdge* absorbed = cutting ? cutting->CastToIntersectionEdge() : nullptr;
  if (!absorbed || absorbed == this || !IsLive(absorbed)) KyrSubdBlockThrowInternalError();
  if (!IsLive(GetStart()) || !IsLive(GetEnd())) KyrSubdBlockThrowInternalError();
  const int keepInter = KeepInterLevel();
  if (!GetVqEdge() || absorbed->GetVqEdge() != GetVqEdge()) KyrSubdBlockThrowInternalError();

  // The limits of the cutting come here, each to a corner of its own.
  AbsorbConfusionLimit(absorbed, kT);
  const KyrSubdBoolean orientation = kT;

  // Two cuttings standing for one piece of intersection: neither side position holds any more.
  Forget(this);
  if (absorbed->GetMultiConfused() == kF) absorbed->PropagateMultiConfused(kT);
  if (GetMultiConfused() == kF) PropagateMultiConfused(kT);
  GetVqEdge()->DetectFlattenedConfusedFaces(kT);
  KyrVqCell* startClass = EndClass(GetStart());
  KyrVqCell* endClass = EndClass(GetEnd());
  for (KyrVqCell* model : {startClass, endClass}) {
    KyrVqVertex* vertex = model->CastToVertex();
    if (!vertex) KyrSubdBlockThrowInternalError();
    vertex->PropagateMultiConfusedOnCutting(kT);
  }

  // The linked edges forget their positions too; below the keep-inter level this pair parts.
  KyrSubdIntersectionEdge* linked = _Inter;
  KyrSubdConfusedEdge* keptConfused = nullptr;
  if (linked) {
    if (!IsLive(linked)) KyrSubdBlockThrowInternalError();
    keptConfused = ConfusedOf(linked, false);
    Forget(linked);
    if (keepInter < KyrOrxVersionLevel_Boolean_KeepInter) {
      linked->SetInter(nullptr);
      SetInter(nullptr);
    }
  }
  KyrSubdIntersectionEdge* absorbedLinked = absorbed->GetInter();
  if (absorbedLinked) {
    if (!IsLive(absorbedLinked)) KyrSubdBlockThrowInternalError();
    Forget(absorbedLinked);
  }

  // Projection records: merged along the two edges, or collapsed when this edge closes on one
  // model vertex.
  if (startClass != endClass) {
    const KyrSubdBoolean relative =
        Combined(Combined(GetOriVsClass(), orientation), absorbed->GetOriVsClass());
    KyrSubdBoolean moved = kF;
    _MergeProjectionData(absorbed, relative, &moved);
  } else {
    MergeProjectedSourceEnds(kF);
    absorbed->MergeProjectedSourceEnds(kT);
  }

  if (KyrSubdParameters* parameters = SessionParameters())
    if (KyrSubdArrayOccurenceP* pending = parameters->_CurrentOccurences) {
      const int at = pending->Find(absorbed);
      if (at >= 0) pending->RemoveByIndex(at);
    }

  // From the transfer level on, the ring vertices of the cutting's twin confusion pass to the
  // ring of this pair's twin confusion when both lie in one container; the cutting's pair then
  // goes whole, with the report edge of its confusion.
  KyrSubdConfusedEdge* absorbedConfused = ConfusedOf(absorbedLinked, false);
  bool transferred = false;
  KyrSubdEdge* report = nullptr;
  if (keepInter >= TransferToDestroyLevel()) {
    if (absorbedConfused) report = absorbedConfused->GetReport();
    if (absorbedConfused && keptConfused &&
        absorbedConfused->GetContainer() == keptConfused->GetContainer())
      transferred = absorbedConfused->TransferRingVertexLinks(keptConfused) != kF;
  }
  // The confused edge of the cutting's twin, read while the pair still holds it.
  KyrSubdEdge* ringOfAbsorbed = absorbedLinked ? absorbedLinked->GetConfusedEdge() : nullptr;
  if (transferred) {
    absorbed->Destroy(nullptr);
    if (report) DestroyAndCollect(report);
    ringOfAbsorbed = nullptr;  // gone with the cutting's twin
  } else {
    absorbed->Isolate();
  }
  KyrSubdOccurence* collected = absorbed;
  AddInGlobalGarbageCollectorOrDelete(collected);

  // The confusion ring of this edge (else of its twin's confusion) and that of the cutting's
  // twin become one.
  KyrSubdConfusedEdge* ring = GetConfusedEdge() ? ConfusedOf(this, true) : keptConfused;
  if (ring && ringOfAbsorbed) {
    if (ringOfAbsorbed->IsCE() != kT) KyrSubdBlockThrowInternalError();
    KyrSubdConfusedEdge* other = ringOfAbsorbed->CastToConfusedEdge();
    if (other != ring) KyrSubdConfusedEdge::MergeConfusionRings(ring, other);
  }
  if (!IsLive(this)) KyrSubdBlockThrowInternalError();
}

void KyrSubdIntersectionEdge::MergeProjectionData(KyrSubdIntersectionEdge* other,
                                                  KyrSubdBoolean relative,
                                                  KyrSubdBoolean* moved) {
  if (!IsLive(other) || !IsLive(GetStart()) || !IsLive(GetEnd()))
    KyrSubdBlockThrowInternalError();
  if (moved) *moved = kF;
  KyrVqCell* startClass = EndClass(GetStart());
  KyrVqCell* endClass = EndClass(GetEnd());
  if (startClass != endClass) {
    _MergeProjectionData(other, Combined(Combined(GetOriVsClass(), relative), other->GetOriVsClass()),
                         moved);
    return;
  }
  MergeProjectedSourceEnds(kF);
  other->MergeProjectedSourceEnds(kT);
}

// Every source projected onto this edge closes on one model vertex, as the edge does; with
// `destroy` the sources go, their records with them.
void KyrSubdIntersectionEdge::MergeProjectedSourceEnds(KyrSubdBoolean destroy) {
  if (!_ProjectionSources) return;
  for (int i = 0; i < _ProjectionSources->GetCount();) {
    KyrSubdProjectionData* record = (*_ProjectionSources)[i];
    KyrSubdOccurence* source = record ? record->GetConfusedEdge() : nullptr;
    if (!source || !IsLive(source)) KyrSubdBlockThrowInternalError();
    KyrSubdEdge* edge = source->CastToEdge();
    if (!edge) KyrSubdBlockThrowInternalError();
    KyrVqCell* start = EndClass(edge->GetStart());
    KyrVqCell* end = EndClass(edge->GetEnd());
    if (start != end) start->Merge(end, nullptr);
    if (destroy != kT) {
      ++i;
      continue;
    }
    if (KyrSubdConfusedEdge* confused = source->CastToConfusedEdge())
      if (confused->GetProjectionResult() == this) confused->SetProjectionResult(nullptr);
    _ProjectionSources->RemoveByIndex(i);
    delete record;
    DestroyAndCollect(source);
  }
}

// Two edges whose confusions bound one face: that face (with the face flattened onto it) is
// flattened once more. In a healing, a face of this edge is met in `other` through its
// flattened partner.
KyrSubdBoolean KyrSubdIntersectionEdge::MarkCommonLimitFaces(KyrSubdIntersectionEdge* other) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError();
  KyrSubdArrayFaceP mine, theirs;
  CollectConfusedFaces(&mine);
  other->CollectConfusedFaces(&theirs);
  KyrSubdParameters* parameters = SessionParameters();
  const bool healing = parameters && parameters->_OperationType == KyrSubdOperationHealing;
  KyrSubdBoolean found = kF;
  for (int i = 0; i < mine.GetCount(); ++i) {
    KyrSubdFace* face = mine[i];
    KyrSubdFace* flattened = face->GetFlattenedFace();
    KyrSubdFace* sought = face;
    if (healing) {
      if (!IsLive(flattened)) KyrSubdBlockThrowInternalError();
      sought = flattened;
    }
    if (theirs.Find(sought) < 0) continue;
    face->UpdateFlattened(1);
    if (flattened) {
      if (!IsLive(flattened)) KyrSubdBlockThrowInternalError();
      flattened->UpdateFlattened(1);
    }
    found = kT;
  }
  return found;
}

// Two different limit faces of the two edges that lie in one face: the three are homogenised.
// A limit face without container lies in no face.
void KyrSubdIntersectionEdge::MarkLimitFacesToHomogenize(KyrSubdIntersectionEdge* other) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError();
  KyrSubdArrayFaceP mine, theirs;
  CollectConfusedFaces(&mine);
  other->CollectConfusedFaces(&theirs);
  for (int i = 0; i < mine.GetCount(); ++i) {
    KyrSubdFace* face = mine[i];
    for (int j = 0; j < theirs.GetCount(); ++j) {
      KyrSubdFace* another = theirs[j];
      if (another == face) continue;
      KyrSubdOccurence* holder = face->GetContainer();
      KyrSubdOccurence* otherHolder = another->GetContainer();
      if (!holder || !otherHolder) continue;
      if (!IsLive(holder) || !IsLive(otherHolder)) KyrSubdBlockThrowInternalError();
      auto* common = holder == otherHolder ? dynamic_cast<KyrSubdFace*>(holder) : nullptr;
      if (!common) continue;
      face->SetHomogenizeMark(1);
      another->SetHomogenizeMark(1);
      common->SetHomogenizeMark(1);
    }
  }
}
