// Two confused edges found coincident on one edge by the homogenisation of its cuttings: one is
// kept, the other's partner intersection edge is absorbed by the kept one's or flattened with
// it onto one merged curve, and the caller is told which confused edge is to go.

#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPoint.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdAbsorbedTwin.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdBooleanLevels.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqShell.h"
#include "KyrVqTopology.h"
#include "KyrVqVertex.h"

namespace {

constexpr KyrSubdBoolean kT = KyrSubdBooleanTrue;
constexpr KyrSubdBoolean kF = KyrSubdBooleanFalse;

int Level(const char* name) {
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  return configuration ? configuration->GetOrxLevel(name) : 0;
}

int Operation() {
  if (KyrSubdSession::IsOutsideAnySubdSession()) return -1;
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  return parameters ? parameters->_OperationType : -1;
}

KyrSubdBoolean Product(int a, int b) {
  if ((a != 1 && a != -1) || (b != 1 && b != -1)) return KyrSubdBooleanUnset;
  return static_cast<KyrSubdBoolean>(a * b);
}

void MakeMultiConfused(KyrSubdOccurence* occurrence) {
  if (occurrence) occurrence->PropagateMultiConfused(kT);
}

void Unknown(KyrSubdIntersectionEdge* edge) {
  if (edge) edge->SetSidePositions(4, 4, 4, 4);
}

// The live partner of a confused edge, null without one.
KyrSubdEdge* Partner(KyrSubdConfusedEdge* edge) {
  KyrSubdEdge* partner = edge->GetConfusedEdge();
  return partner && KyrSubdOccurence::IsLive(partner) ? partner : nullptr;
}

KyrSubdConfusedEdge* PartnerConfusion(KyrSubdIntersectionEdge* edge) {
  KyrSubdEdge* partner = edge ? edge->GetConfusedEdge() : nullptr;
  return partner && KyrSubdOccurence::IsLive(partner) ? partner->CastToConfusedEdge() : nullptr;
}

// The merge of two edges onto one merged curve that must succeed.
void MergeOntoOneCurve(KyrSubdEdge* edge, KyrSubdEdge* other, KyrSubdBoolean relative,
                       KyrSubdBoolean useGaps, KyrSubdBoolean unrestricted,
                       KyrSubdBoolean& degenerate) {
  if (!edge->CreateFlattenedMergedCurve(other, relative, useGaps, unrestricted, degenerate,
                                        nullptr))
    KyrSubdBlockThrowInternalError();
}

// The two model vertices ending a model edge become one when both exist and differ (and, when
// asked, when neither is frozen).
void MergeEndVertices(KyrVqEdge* model, bool onlyModifiable) {
  if (!model) return;
  KyrVqVertex* start = nullptr;
  KyrVqVertex* end = nullptr;
  model->GetVerticesImpl(&start, &end);
  if (!start || !end || start == end) return;
  if (onlyModifiable && (start->IsFrozen() || end->IsFrozen())) return;
  start->Merge(end, KyrSubdSession::SafeGetConfig());
}

// `edge` becomes the flattened edge of `confused`: the former links on both sides are dropped
// and the two are linked to each other.
void LinkFlattened(KyrSubdConfusedEdge* confused, KyrSubdIntersectionEdge* edge) {
  if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError();
  if (KyrSubdIntersectionEdge* former = confused->GetFlattenedIE())
    if (former->GetFlattenedCE() == confused) former->SetFlattenedCE(nullptr);
  if (KyrSubdConfusedEdge* previous = edge->GetFlattenedCE())
    if (previous->GetFlattenedIE() == edge) previous->SetFlattenedIE(nullptr);
  confused->SetFlattenedIE(edge);
  edge->SetFlattenedCE(confused);
  if (confused->GetMultiConfused() == kT) MakeMultiConfused(edge);
}

void RemoveFrom(KyrSubdArrayOccurenceP* cuttings, KyrSubdOccurence* occurrence) {
  if (!cuttings) return;
  const int k = cuttings->Find(occurrence);
  if (k >= 0) cuttings->RemoveByIndex(k);
}

int AbsorbCoincidentIntersections(KyrSubdConfusedEdge* a, KyrSubdConfusedEdge*& b,
                                  KyrSubdIntersectionEdge* ieA, KyrSubdIntersectionEdge* ieB,
                                  KyrSubdBoolean& rel, KyrSubdBoolean& degenerate,
                                  KyrSubdArrayOccurenceP* cuttings, int& otherStatus);

// Whether the confusions across two absorbed cuts, lying on the edges `onK` and `onD` of one
// model edge that was not reported yet, are merged: `onK` lies in a face loop of a shell and
// its adjacent edge in that shell is not `onD` (the two do not face each other across one
// shell's faces), and the model edge of the kept confusion's carrier has that carrier alone.
bool MergesThroughFaceLoop(KyrSubdConfusedEdge* kept, KyrSubdOccurence* onK,
                           KyrSubdOccurence* onD) {
  KyrSubdEdge* edge = onK->CastToEdge();
  KyrVqEdgeDomain* domain = edge ? edge->RetrieveEdgeDomain() : nullptr;
  if (!domain || !domain->CastToLoop()) return false;
  KyrVqDomain* highest = onK->GetHighestDomain();
  KyrVqShell* shell = highest ? highest->CastToShell() : nullptr;
  if (!shell || edge->GetAdjacentEdge(shell, 1) == onD) return false;
  KyrSubdOccurence* carrier = kept->GetContainer();
  KyrSubdEdge* carrierEdge = carrier ? carrier->CastToEdge() : nullptr;
  KyrVqEdge* model = carrierEdge ? carrierEdge->GetVqEdge() : nullptr;
  return model && model->GetSubdEdgesCount() == 1;
}

}  // namespace

// ---- Coincident confused edges --------------------------------------------------------------

int KyrSubdConfusedEdge::AbsorbCoincidentConfusedEdge(KyrSubdConfusedEdge*& other,
                                                      KyrSubdArrayOccurenceP* cuttings,
                                                      int& otherStatus) {
  KyrSubdConfusedEdge* b = other;
  if (!IsLive(b) || b == this) KyrSubdBlockThrowInternalError();
  int result = 1;
  otherStatus = 1;
  const int lucarne = Level("Orx_Versionning_Compatible_Lucarne");
  const bool tooShort = lucarne >= KyrOrxVersionLevel_ConfusedEdge_AbsorbOnSameSide_TooShortMC;
  // Below the level the merges get a flag of their own that nothing reads afterwards.
  KyrSubdBoolean degenerate = kF;
  KyrSubdBoolean ignored = kF;
  KyrSubdBoolean& flag = tooShort ? degenerate : ignored;
  KyrSubdBoolean rel = Product(GetOriVsClass(), b->GetOriVsClass());
  const KyrSubdBoolean redA = _RedondancyReference;
  const KyrSubdBoolean redB = b->_RedondancyReference;
  KyrSubdEdge* pa = Partner(this);
  KyrSubdEdge* pb = Partner(b);

  auto destroyB = [&]() {
    b->Destroy(nullptr);
    KyrSubdOccurence* collected = b;
    AddInGlobalGarbageCollectorOrDelete(collected);
    b = nullptr;
    other = nullptr;
    otherStatus = 2;
  };
  // Only a partner that is a coupling merged curve may stand against a reference.
  auto requireCoupling = [](KyrSubdEdge* partner) {
    KyrSubdIntersectionEdge* edge = partner->CastToIntersectionEdge();
    if (!edge || edge->GetIsCouplingMergedCrv() != kT) KyrSubdBlockThrowInternalError();
  };

  if (!pa && pb) {
    if (redA != kF) requireCoupling(pb);
    if (GetMultiConfused() == kT) {
      KyrSubdBoolean diagnostic = kF;
      MergeOntoOneCurve(b, this, rel, kF, kF, diagnostic);
      MakeMultiConfused(pb);
    }
    result = 2;
  } else if (!pa && !pb) {
    if (redB != kF) KyrSubdBlockThrowInternalError();
    if (b->GetMultiConfused() == kT) {
      KyrSubdBoolean diagnostic = kF;
      MergeOntoOneCurve(this, b, rel, kF, kT, diagnostic);
      MakeMultiConfused(this);
    }
    KyrSubdIntersectionEdge* projA = GetProjectionResultEdge();
    KyrSubdIntersectionEdge* projB = b->GetProjectionResultEdge();
    if (!projA && projB) {
      result = 2;
    } else {
      if (projA && projB && MergeProjectedConfusions(b, rel) == kF)
        KyrSubdBlockThrowInternalError();
      destroyB();
    }
  } else if (pa && !pb) {
    if (redB != kF) requireCoupling(pa);
    if (b->GetMultiConfused() == kT) {
      KyrSubdBoolean diagnostic = kF;
      MergeOntoOneCurve(this, b, rel, kF, kF, diagnostic);
      MakeMultiConfused(pa);
    }
    destroyB();
  } else {
    KyrSubdIntersectionEdge* ieA = pa->CastToIntersectionEdge();
    KyrSubdIntersectionEdge* ieB = pb->CastToIntersectionEdge();
    if ((ieA == nullptr) != (ieB == nullptr)) KyrSubdBlockThrowInternalError();
    if (Operation() == KyrSubdOperationHealing) {
      if (EliminateDegeneratedEdge(GetFactoryResolution()) == KyrSubdStatusReplaced) {
        if (CreateFlattenedMergedCurve(b, rel, kF, kT, flag, nullptr)) {
          MakeMultiConfused(this);
          MakeMultiConfused(b);
        } else {
          if (flag != kT) KyrSubdBlockThrowInternalError();
          if (!tooShort) MergeEndVertices(GetVqEdge(), false);
        }
      }
      if (redA == kF && redB == kT) {
        TransferInter(ieB);
        result = 2;
      } else if ((redA == kT || redA == kF) && redB == kF) {
        b->TransferInter(ieA);
        destroyB();
      } else {
        KyrSubdBlockThrowInternalError(0x20006);
      }
    } else {
      if (!ieA || !ieB) KyrSubdBlockThrowInternalError();
      result = AbsorbCoincidentIntersections(this, b, ieA, ieB, rel, flag, cuttings, otherStatus);
      other = b;
    }
  }

  if (tooShort && degenerate == kT) {
    MergeEndVertices(GetVqEdge(), true);
    otherStatus = 2;
    result = 2;
  }
  return result;
}

namespace {

// Two coincident confused edges `a` and `b` whose partners are the intersection edges ieA and
// ieB, outside healing: 2 when `a` is to be dropped by the caller, 1 otherwise; `otherStatus`
// 2 when `b` was destroyed (`b` then null).
int AbsorbCoincidentIntersections(KyrSubdConfusedEdge* a, KyrSubdConfusedEdge*& b,
                                  KyrSubdIntersectionEdge* ieA, KyrSubdIntersectionEdge* ieB,
                                  KyrSubdBoolean& rel, KyrSubdBoolean& degenerate,
                                  KyrSubdArrayOccurenceP* cuttings, int& otherStatus) {
  auto IsLive = [](KyrSubdOccurence* o) { return KyrSubdOccurence::IsLive(o); };
  if (!IsLive(ieA) || !IsLive(ieB)) KyrSubdBlockThrowInternalError();
  const int lucarne = Level("Orx_Versionning_Compatible_Lucarne");
  const KyrSubdBoolean redA = a->GetRedondancyReference();
  const KyrSubdBoolean redB = b->GetRedondancyReference();
  const KyrSubdBoolean confA = ieA->HasConfusionLimit();
  const KyrSubdBoolean confB = ieB->HasConfusionLimit();
  KyrSubdIntersectionEdge* interA = ieA->GetInter();
  KyrSubdIntersectionEdge* interB = ieB->GetInter();
  const KyrSubdBoolean dA = interA ? interA->GetIsoDimContainer() : static_cast<KyrSubdBoolean>(0);
  const KyrSubdBoolean dB = interB ? interB->GetIsoDimContainer() : static_cast<KyrSubdBoolean>(0);

  auto destroyB = [&]() {
    b->Destroy(nullptr);
    KyrSubdOccurence* collected = b;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
    b = nullptr;
    otherStatus = 2;
  };

  if (interA && interB) {
    const KyrSubdBoolean s =
        KyrSubdIntersectionEdge::StabilizeOrientation(interA, interB) == -1 ? kF : kT;
    if (dA == kT || dB == kT)
      for (KyrSubdIntersectionEdge* e : {ieA, interA, ieB, interB}) Unknown(e);
    if (s == kF) {
      // The cuts lie on opposite sides of the confusion: both edges go onto one merged curve.
      if (confA == kT && confB == kT) KyrSubdIntersectionEdge::CombineConfusionLimits(ieA, ieB);
      if (dA == kF && dB == kT) {
        b->FlattenIntersectionEdges(ieB, ieA, rel, cuttings);
        return 2;
      }
      a->FlattenIntersectionEdges(ieA, ieB, rel, cuttings);
      destroyB();
      return 1;
    }
  }

  // 1 keeps this edge, 2 keeps B.
  int choice = 0;
  if (lucarne >= KyrOrxVersionLevel_SaveLowerDimInAbsorption) {
    const KyrSubdBoolean keep = lucarne >= KyrOrxVersionLevel_SaveLowerDimInAbsorption2 ? kT : kF;
    KyrSubdFace* face = confB == kF ? a->GetConfusionFace() : nullptr;
    if (face && b->IsReportedOnFace(face, keep) != kT) {
      choice = 1;
    } else {
      face = confA == kF ? b->GetConfusionFace() : nullptr;
      if (face && a->IsReportedOnFace(face, keep) != kT) choice = 2;
    }
  }
  if (choice == 0) {
    if (redA == kT && (redB == kT || redB == kF))
      choice = 1;
    else if (redA == kF && redB == kT)
      choice = 2;
    else if (redA != kF || redB != kF)
      KyrSubdBlockThrowInternalError(0x20006);
    else if (dA == kF && dB == kT)
      choice = 2;
    else if (dA == kT && dB == kF)
      choice = 1;
    else if (confA == kF && confB == kF)
      choice = 1;
    else if (confA == kF && confB == kT)
      choice = 2;
    else if (confA == kT && confB == kF)
      choice = 1;
    else {
      KyrSubdIntersectionEdge::CombineConfusionLimits(ieA, ieB);
      choice = 1;
    }
  }
  if (choice == 2) {
    KyrSubdConfusedEdge::AbsorbIntoConfusedEdge(b, a, ieB, ieA, rel, degenerate);
    return 2;
  }
  KyrSubdConfusedEdge::AbsorbIntoConfusedEdge(a, b, ieA, ieB, rel, degenerate);
  if (IsLive(ieB)) {
    ieB->UnlinkBeforeCollection(0);
    KyrSubdOccurence* collected = ieB;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
    // Its twin in the kept twin's face would cut that face a second time.
    KyrSubdReleaseRedundantTwin(interA, interB);
  }
  // B gave its cut up and stands for nothing any more: left on its container, it would be a
  // confusion without partner and outside every report ring.
  destroyB();
  return 1;
}

}  // namespace

// ---- Absorption by the intersection edges ---------------------------------------------------

void KyrSubdConfusedEdge::AbsorbIntoConfusedEdge(KyrSubdConfusedEdge* kept,
                                                 KyrSubdConfusedEdge* absorbed,
                                                 KyrSubdIntersectionEdge* keptEdge,
                                                 KyrSubdIntersectionEdge* absorbedEdge,
                                                 KyrSubdBoolean& relativeOrientation,
                                                 KyrSubdBoolean& degenerate) {
  if (!kept || !IsLive(absorbed) || !IsLive(keptEdge) || !IsLive(absorbedEdge))
    KyrSubdBlockThrowInternalError();
  const int lucarne = Level("Orx_Versionning_Compatible_Lucarne");
  KyrSubdBoolean keep = kF;
  KyrSubdIntersectionEdge* interK = keptEdge->GetInter();
  KyrSubdIntersectionEdge* interD = absorbedEdge->GetInter();

  if (!interK || !interD) {
    keptEdge->AbsorbConfusionLimit(absorbedEdge, kT);
    Unknown(keptEdge);
    KyrSubdBoolean moved = kF;
    keptEdge->_MergeProjectionData(absorbedEdge, relativeOrientation, &moved);
    if (moved == kT) keep = kT;
    KyrSubdArrayProjectionDataP* sources = keptEdge->GetProjectionSources();
    if (lucarne >= KyrOrxVersionLevel_ConfusedEdge_AbsorbRedondantFix && !interK && !interD &&
        (!sources || sources->GetCount() == 0) && kept->GetClass() && absorbed->GetClass()) {
      kept->MergeIntoClass(absorbed, relativeOrientation, kT);
      MergeConfusionRings(kept, absorbed);
    }
  } else {
    keptEdge->MergeWithStabilizedOrientation(absorbedEdge, relativeOrientation);
    KyrSubdConfusedEdge* cK = PartnerConfusion(interK);
    KyrSubdConfusedEdge* cD = PartnerConfusion(interD);
    KyrSubdOccurence* onK = cK ? cK->GetContainer() : nullptr;
    KyrSubdOccurence* onD = cD ? cD->GetContainer() : nullptr;
    if (IsLive(onK) && IsLive(onD) && onK != onD) {
      KyrVqCell* classK = onK->GetClass();
      KyrVqCell* classD = onD->GetClass();
      if (!classK || !classD) KyrSubdBlockThrowInternalError();
      if (classK != classD) {
        keep = kT;
        MergeConfusionRings(cK, cD);
      } else {
        KyrVqEdge* model = classK->CastToEdge();
        if (!model) KyrSubdBlockThrowInternalError();
        if (model->GetReportDone() == kT) {
          cK->MergeIntoClass(cD, relativeOrientation, kT);
          MergeConfusionRings(cK, cD);
        } else if (lucarne >= KyrOrxVersionLevel_Compatible_Lucarne && onK->GetDimension() == 1 &&
                   MergesThroughFaceLoop(kept, onK, onD)) {
          cK->MergeIntoClass(cD, relativeOrientation, kT);
          MergeConfusionRings(cK, cD);
        }
      }
    }
    if (!IsLive(interD)) KyrSubdBlockThrowInternalError();
    // A lone confusion of the absorbed cut's twin is set aside on the kept edge.
    if (KyrSubdConfusedEdge* alone = PartnerConfusion(interD); alone && !alone->GetReport()) {
      kept->_PotentiallyRemoved = alone;
      alone->_RedondancyCriteria = kept->GetContainer();
      interD->UnlinkConfusedEdge();
    }
  }

  if (KyrSubdIntersectionEdge* flattened = absorbed->GetFlattenedIE()) {
    LinkFlattened(kept, flattened);
    if (absorbed->GetMultiConfused() != kT) KyrSubdBlockThrowInternalError();
  } else if (absorbed->GetMultiConfused() != kT && keep != kT &&
             absorbedEdge->GetIsCouplingMergedCrv() != kT) {
    return;
  }

  const KyrSubdBoolean allowed =
      Operation() == KyrSubdOperationSewing && lucarne >= KyrOrxVersionLevel_Sewing_RedondantCurve
          ? kT
          : kF;
  const bool coupling = absorbedEdge->GetIsCouplingMergedCrv() == kT;
  KyrEdgeCurve* curve = keptEdge->CreateFlattenedMergedCurve(absorbedEdge, relativeOrientation, kF,
                                                             allowed, degenerate, nullptr);
  if (degenerate == kT) return;
  if (!curve) KyrSubdBlockThrowInternalError();
  MakeMultiConfused(keptEdge);
  if (coupling) kept->CheckReportCycle();
}

// ---- Flattening and transfer ----------------------------------------------------------------

void KyrSubdConfusedEdge::FlattenIntersectionEdges(KyrSubdIntersectionEdge* edge,
                                                   KyrSubdIntersectionEdge* other,
                                                   KyrSubdBoolean relativeOrientation,
                                                   KyrSubdArrayOccurenceP* cuttings) {
  if (!IsLive(edge) || !IsLive(other) || !cuttings) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionEdge* inter = edge->GetInter();
  KyrSubdIntersectionEdge* otherInter = other->GetInter();
  if (!IsLive(inter) || !IsLive(otherInter)) KyrSubdBlockThrowInternalError();
  const KyrSubdBoolean confOther = other->HasConfusionLimit();

  KyrSubdBoolean diagnostic = kF;
  MergeOntoOneCurve(edge, other, relativeOrientation, kF, kT, diagnostic);
  if (confOther == kT) edge->AbsorbConfusionLimit(other, kT);
  KyrVqEdge* model = GetVqEdge();
  if (!model) KyrSubdBlockThrowInternalError();
  model->UpdateReportCycle();
  MakeMultiConfused(edge);
  MakeMultiConfused(other);
  other->SetInter(nullptr);
  otherInter->SetInter(nullptr);
  const bool stabilized = Level("Orx_Versionning_Intersect_StabilizeOrientation") >=
                          KyrOrxVersionLevel_Intersect_StabilizeOrientation;

  if (confOther != kT) {
    LinkFlattened(this, otherInter);
    if (stabilized) RemoveFrom(cuttings, otherInter);
  } else {
    // The other edge's twin carries on with the limits: it becomes the kept edge's twin, and
    // the kept edge's former twin is the one flattened.
    inter->SetInter(nullptr);
    edge->SetInter(otherInter);
    otherInter->SetInter(edge);
    LinkFlattened(this, inter);
    if (stabilized) RemoveFrom(cuttings, inter);
  }
  other->SetFlattenedContainerFace(kF);
  RemoveFrom(cuttings, other);
}

void KyrSubdConfusedEdge::TransferInter(KyrSubdIntersectionEdge* edge) {
  KyrSubdEdge* partner = GetConfusedEdge();
  KyrSubdIntersectionVertex* start = GetExtremityLimit(1);
  KyrSubdIntersectionVertex* end = GetExtremityLimit(-1);
  if (!partner || !IsLive(partner) || !IsLive(start) || !IsLive(end))
    KyrSubdBlockThrowInternalError();
  start->UnlinkAll();
  end->UnlinkAll();
  if (partner->CastToConfusedEdge()) {
    UnlinkConfusedEdge();
    return;
  }
  KyrSubdIntersectionEdge* cut = partner->CastToIntersectionEdge();
  if (!cut) KyrSubdBlockThrowInternalError();
  if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
  if (KyrSubdIntersectionEdge* twin = cut->GetInter()) {
    cut->SetInter(nullptr);
    if (twin->GetInter() == cut) twin->SetInter(nullptr);
    if (!edge->GetInter()) {
      edge->SetInter(twin);
      twin->SetInter(edge);
    }
  }
  if (cut->HasConfusionLimit() == kT) edge->AbsorbConfusionLimit(cut, kT);
}

// ---- Projected confusions -------------------------------------------------------------------

namespace {

// The session's distance under which the ends of two projected confusions are one point;
// unset (negative) outside a session.
double ConfusionHomogenizationDistance() {
  if (KyrSubdSession::IsOutsideAnySubdSession()) return -1.0;
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  return parameters ? parameters->_ConfusionHomogenizationDistance : -1.0;
}

// Whether the two confused edges must share their redundancy criterion: the session's switch,
// at its reset value TRUE outside a session.
KyrSubdBoolean RedondancySwitch() {
  if (KyrSubdSession::IsOutsideAnySubdSession()) return KyrSubdBooleanTrue;
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  return parameters ? parameters->_RedondancySwitch : KyrSubdBooleanTrue;
}

KyrVqVertex* ModelVertex(KyrSubdBoundingVertex* vertex) {
  KyrVqVertex* model = vertex ? vertex->GetVqVertex() : nullptr;
  if (!model) KyrSubdBlockThrowInternalError();
  return model;
}

// `kept` absorbs `absorbed` when they differ and, when `strict`, only when their points are
// closer than `limit`.
void MergeModelVertices(KyrVqVertex* kept, KyrVqVertex* absorbed, bool strict, double limit) {
  if (kept == absorbed) return;
  if (strict) {
    KyrPoint* p = kept->GetPoint();
    KyrPoint* q = absorbed->GetPoint();
    if (!p || !q) KyrSubdBlockThrowInternalError();
    if (p->GetMathPoint().DistanceTo(q->GetMathPoint()) >= limit) return;
  }
  kept->Merge(absorbed, KyrSubdSession::SafeGetConfig());
}

}  // namespace

KyrSubdBoolean KyrSubdConfusedEdge::MergeProjectedConfusions(KyrSubdConfusedEdge* other,
                                                             KyrSubdBoolean relative) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionEdge* ieA = GetProjectionResultEdge();
  KyrSubdIntersectionEdge* ieB = other->GetProjectionResultEdge();
  if (!IsLive(ieA) || !IsLive(ieB)) KyrSubdBlockThrowInternalError();
  const double tolerance = GetFactoryResolution();
  const double distance = ConfusionHomogenizationDistance();
  const bool strict = distance > 100 * tolerance ||
                      (distance < 0 && Level("Orx_Versionning_KeepMultiConfused") >=
                                           KyrOrxVersionLevel_SmartProjection_HomogenizeConfusion);
  KyrVqCell* classA = ieA->RetrieveClass();
  KyrVqCell* classB = ieB->RetrieveClass();
  if (!classA || !classB) KyrSubdBlockThrowInternalError();
  if (classA == classB) return kT;

  // The model vertices at the ends of the two projections become one, end against end.
  const int o = _ThisVsProjection * other->_ThisVsProjection;
  KyrVqVertex* startA = ModelVertex(ieA->GetStart());
  KyrVqVertex* endA = ModelVertex(ieA->GetEnd());
  KyrVqVertex* startB = ModelVertex(ieB->GetStart());
  KyrVqVertex* endB = ModelVertex(ieB->GetEnd());
  if (o == 1) {
    MergeModelVertices(startA, startB, strict, 100 * tolerance);
    MergeModelVertices(endA, endB, strict, 100 * tolerance);
  } else if (o == -1) {
    MergeModelVertices(startA, endB, strict, 100 * tolerance);
    MergeModelVertices(endA, startB, strict, 100 * tolerance);
  } else {
    KyrSubdBlockThrowInternalError();
  }

  KyrSubdBoolean rel = relative;
  if (static_cast<KyrVqCell*>(GetVqEdge()) != classA) {
    const int product = _ThisVsProjection * ieA->GetOriVsClass() * other->_ThisVsProjection *
                        ieB->GetOriVsClass() * relative;
    rel = static_cast<KyrSubdBoolean>(product);
  }
  MakeMultiConfused(ieA);
  MakeMultiConfused(ieB);
  KyrSubdBoolean degenerate = kF;
  if (ieA->CreateFlattenedMergedCurve(ieB, rel, kT, kT, degenerate, nullptr)) return kT;
  if (Operation() != KyrSubdOperationPosage) return kF;
  ieB->Destroy(nullptr);
  KyrSubdOccurence* collected = ieB;
  AddInGlobalGarbageCollectorOrDelete(collected);
  return kT;
}

// ---- Redundancy criteria --------------------------------------------------------------------

KyrSubdBoolean KyrSubdConfusedEdge::HasSameRedondancyCriteria(KyrSubdConfusedEdge* other) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError();
  if (RedondancySwitch() != kT) return kT;
  if (GetMultiConfused() == kT || other->GetMultiConfused() == kT) return kT;

  KyrSubdConfusedEdge* sides[2] = {this, other};
  KyrSubdIntersectionEdge* inters[2] = {nullptr, nullptr};
  bool missing = false;  // a partner or an inter edge
  for (int i = 0; i < 2; ++i) {
    KyrSubdEdge* partner = Partner(sides[i]);
    KyrSubdIntersectionEdge* edge = partner ? partner->CastToIntersectionEdge() : nullptr;
    inters[i] = edge ? edge->GetInter() : nullptr;
    if (!inters[i]) missing = true;
  }
  if (!_RedondancyCriteria && !other->_RedondancyCriteria) {
    if (missing) return kT;
    return KyrSubdIntersectionEdge::StabilizeOrientation(inters[0], inters[1]) == -1 ? kF : kT;
  }

  // A side without a criterion of its own takes the class of the edge along which the confusion
  // across its cut lies.
  KyrVqCell* classes[2] = {nullptr, nullptr};
  for (int i = 0; i < 2; ++i) {
    if (KyrSubdOccurence* criterion = sides[i]->_RedondancyCriteria) {
      classes[i] = criterion->RetrieveClass();
      continue;
    }
    KyrSubdIntersectionEdge* inter = inters[i];
    if (!inter) return kT;
    if (!IsLive(inter)) return kF;
    KyrSubdOccurence* along = inter->GetContainer();
    if (!along || !along->CastToEdge()) return kF;
    KyrSubdConfusedEdge* across = PartnerConfusion(inter);
    if (!across) return kT;
    KyrSubdOccurence* container = across->GetContainer();
    classes[i] = container ? container->RetrieveClass() : nullptr;
  }
  return classes[0] == classes[1] ? kT : kF;
}
