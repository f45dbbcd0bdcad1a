// The homogenisation of two confused edges that stand for one confusion: the reference of each
// report ring, the merge of the two classes, the absorption of one reference's intersection edge
// by the other's, and the one report ring the two end in.

#include <initializer_list>

#include "KyrIOrxObject.h"
#include "KyrOrxContainer.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdAbsorbedTwin.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBooleanLevels.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrVqEdge.h"

namespace {

// The short names cover both flags and orientations: true is 1 and false is -1, so orientations
// combine by multiplication. Flags are compared with kT or kF explicitly, because -1 would count
// as true in a plain condition and an unset value, 2, would as well.
constexpr KyrSubdBoolean kT = KyrSubdBooleanTrue;
constexpr KyrSubdBoolean kF = KyrSubdBooleanFalse;

// The product of orientations: 2 as soon as one factor is neither 1 nor -1.
KyrSubdBoolean Product(std::initializer_list<int> factors) {
  // For instance 1, -1, -1 gives 1, while 1, 2, -1 gives 2 at the second factor. The factors come
  // in as int so that an unset orientation can be passed without a prior test; callers that need a
  // definite answer test the result.
  int answer = 1;
  for (int f : factors) {
    if (f != 1 && f != -1) return KyrSubdBooleanUnset;
    answer *= f;
  }
  return static_cast<KyrSubdBoolean>(answer);
}

int Level(const char* name) {
  // Without a configuration the level reads 0, so code that compares it with a positive threshold
  // takes its older path instead of failing.
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  return configuration ? configuration->GetOrxLevel(name) : 0;
}

KyrSubdParameters* Parameters() {
  // The session test comes first, so the parameters are not asked for when no session is running.
  // Callers must accept null.
  return KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
}

bool Healing() {
  KyrSubdParameters* parameters = Parameters();
  // Without parameters this is false, so outside a session the merges below follow the ordinary,
  // non-healing route.
  return parameters && parameters->_OperationType == KyrSubdOperationHealing;
}

// The partner of a confused edge when it is a live intersection edge.
KyrSubdIntersectionEdge* PartnerEdge(KyrSubdConfusedEdge* edge) {
  // A null answer covers three cases: no partner, a partner that is no longer live, and a live
  // partner of another kind.
  KyrSubdEdge* partner = edge->GetConfusedEdge();
  if (!partner || !KyrSubdOccurence::IsLive(partner)) return nullptr;
  return partner->CastToIntersectionEdge();
}

// The confused edge partnering an intersection edge, null when its partner is none.
KyrSubdConfusedEdge* PartnerConfusion(KyrSubdIntersectionEdge* edge) {
  // A null edge is accepted, so callers can pass the result of GetInter() straight in.
  KyrSubdEdge* partner = edge ? edge->GetConfusedEdge() : nullptr;
  return partner && KyrSubdOccurence::IsLive(partner) ? partner->CastToConfusedEdge() : nullptr;
}

void Unknown(KyrSubdIntersectionEdge* edge) {
  // All four side positions are overwritten with 4, dropping what was recorded before. Null is
  // accepted because callers pass twins that may not exist.
  if (edge) edge->SetSidePositions(4, 4, 4, 4);
}

void MakeMultiConfused(KyrSubdOccurence* occurrence) {
  if (occurrence) occurrence->PropagateMultiConfused(kT);
}

void Collect(KyrSubdIntersectionEdge*& edge) {
  // The occurrence is handed over through a separate base-class pointer, then the caller's own
  // pointer is cleared, so that it cannot be used after the edge may have been deleted.
  KyrSubdOccurence* collected = edge;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
  edge = nullptr;
}

// The level from which a degenerate light merge is given up rather than refused.
int DegenerateInLightMergeLevel() {
  static KyrReadOnce<int> once;
  return once.Get([] {
    // A forced level of -2 means that none is set and the built-in level applies; another value, 0
    // included, is taken as it is. The result is computed on the first call and kept, so a later
    // change of the forced level has no effect.
    const int forced = Get_BOO_Versionning_OrxLevel("Boolean_DegenerateInLightMerge");
    return forced != -2 ? forced : KyrOrxVersionLevel_Boolean_DegenerateInLightMerge;
  });
}

}  // namespace

// The twin of an absorbed cut that lies in the container of the kept cut's twin stands for the
// same piece of intersection there: its side positions and limits went to the kept twin with
// the absorption, so once the absorbed cut is let go it would only cut its face a second time
// (two cuttings of one stretch on two model edges). It is let go too, unless it still bounds a
// zone of confusion or stands for a confused edge.
void KyrSubdReleaseRedundantTwin(KyrSubdIntersectionEdge* keptTwin,
                                 KyrSubdIntersectionEdge*& twin) {
  // A twin that still has a GetInter() link or a confused partner is left alone, so this takes
  // effect only once the twin has been separated from the absorbed cut. A null, dead or identical
  // twin is simply ignored.
  if (!twin || twin == keptTwin || !KyrSubdOccurence::IsLive(twin) || !keptTwin ||
      !KyrSubdOccurence::IsLive(keptTwin) || twin->GetInter() || twin->GetConfusedEdge())
    return;
  KyrSubdOccurence* container = twin->RetrieveContainer();
  if (!container || !KyrSubdOccurence::IsLive(container) ||
      container != keptTwin->RetrieveContainer())
    return;
  // The twin is collected only when the release answers that it was replaced; with another status
  // it stays and the caller keeps its pointer.
  if (twin->ReleaseAfterAbsorption() != KyrSubdStatusReplaced) return;
  if (KyrSubdParameters* parameters = Parameters())
    if (KyrSubdArrayOccurenceP* pending = parameters->_CurrentOccurences) {
      // The twin leaves the list of current occurrences before it is collected; otherwise the list
      // would go on holding a pointer to an edge that may be deleted.
      const int at = pending->Find(twin);
      if (at >= 0) pending->RemoveByIndex(at);
    }
  Collect(twin);
}

// ---- References -------------------------------------------------------------------------------

KyrSubdIntersectionEdge* KyrSubdConfusedEdge::FindRedondancyReference(
    KyrSubdConfusedEdge*& reference) {
  // The walk follows _Report from this edge until it returns here or meets null. It looks for a
  // marked member whose container has the same model cell as this edge's container and whose
  // partner is a live intersection edge. The method also changes state: it clears marks and side
  // positions, so calling it twice need not give the same reference.
  reference = nullptr;
  KyrSubdIntersectionEdge* answer = nullptr;
  if (_Report && _Container) {
    KyrVqCell* model = _Container->GetClass();
    if (!model) KyrSubdBlockThrowInternalError();
    KyrSubdConfusedEdge* member = this;
    int steps = 0;
    do {
      // The step limit stops a chain that never comes back to its first member; without it such a
      // chain would loop forever. A dead member raises as well.
      if (!IsLive(member) || ++steps > 100000) KyrSubdBlockThrowInternalError();
      KyrSubdOccurence* container = member->GetContainer();
      if (container && container->GetClass() == model) {
        KyrSubdIntersectionEdge* edge = PartnerEdge(member);
        // The first eligible marked member wins. Later marked ones lose their mark below but do
        // not replace it, and a marked member without a partner edge is cleared without becoming
        // the reference.
        if (edge && !reference && member->_RedondancyReference == kT) {
          reference = member;
          answer = edge;
          Unknown(edge);
          Unknown(edge->GetInter());
        }
        // The marks are cleared on the whole ring; the caller sets the one it keeps again.
        if (member->_RedondancyReference == kT) {
          member->_RedondancyReference = kF;
          if (KyrSubdConfusedEdge* across = PartnerConfusion(edge ? edge->GetInter() : nullptr))
            across->_RedondancyReference = kF;
        }
      }
      member = member->_Report;
    } while (member && member != this);
  } else {
    answer = PartnerEdge(this);
  }
  // Without a marked member the edge itself stands as the reference, with its own partner.
  if (!reference) {
    // The fallback keeps `reference` non-null for the caller, which dereferences it at once. The
    // returned edge may still be null, and that is how the caller learns that this side carries no
    // intersection.
    reference = this;
    answer = PartnerEdge(this);
  }
  return answer;
}

// ---- Homogenisation ---------------------------------------------------------------------------

void KyrSubdConfusedEdge::HomogenizeConfusions(KyrSubdEdge* other,
                                               KyrSubdHomogenizationTable* table) {
  // The two sides are reduced to one reference each, their intersections decide which one is kept,
  // and at the end their report rings are joined. An argument that is null, dead or not a confused
  // edge raises before anything changes.
  KyrSubdConfusedEdge* b = other && IsLive(other) ? other->CastToConfusedEdge() : nullptr;
  if (!b) KyrSubdBlockThrowInternalError();
  const int lucarne = Level("Orx_Versionning_Compatible_Lucarne");
  KyrSubdConfusedEdge* refA = nullptr;
  KyrSubdConfusedEdge* refB = nullptr;
  KyrSubdIntersectionEdge* ieA = FindRedondancyReference(refA);
  KyrSubdIntersectionEdge* ieB = b->FindRedondancyReference(refB);
  // The marks are read after both searches. A ring that was walked has had the mark of its
  // reference cleared, so a value of 1 here comes from an edge that had no report ring or no
  // container and stood as its own reference.
  const KyrSubdBoolean redA = refA->_RedondancyReference;
  const KyrSubdBoolean redB = refB->_RedondancyReference;

  auto* containerA = dynamic_cast<KyrSubdEdge*>(refA->GetContainer());
  auto* containerB = dynamic_cast<KyrSubdEdge*>(refB->GetContainer());
  if (!refA->GetClass() || !refB->GetClass() || !containerA || !containerB)
    KyrSubdBlockThrowInternalError();
  // This chains reference A to its class, through the two containers, to reference B and its
  // class. With A at 1, its container at -1, the other container at 1 and B at 1, the classes run
  // opposite ways: -1. One unset factor makes the whole relation 2.
  KyrSubdBoolean rel = Product({refA->GetOriVsClass(), containerA->GetOriVsClass(),
                                containerB->GetOriVsClass(), refB->GetOriVsClass()});

  // With no intersection on either side there is nothing to absorb, so the classes are merged
  // directly with A's class kept. Neither reference may be marked, since a mark belongs to a
  // confusion that carries an intersection.
  if (!ieA && !ieB) {
    if (redA != kF || redB != kF) KyrSubdBlockThrowInternalError();
    if (refA->MergeIntoClass(refB, rel, kF) == kT) {
      MakeMultiConfused(refA);
      MakeMultiConfused(refB);
    }
  } else if (!ieA || !ieB) {
    // One reference carries the intersection: it keeps the class and becomes the reference.
    const bool keepB = ieB != nullptr;
    KyrSubdConfusedEdge* kept = keepB ? refB : refA;
    KyrSubdConfusedEdge* merged = keepB ? refA : refB;
    KyrSubdIntersectionEdge* edge = keepB ? ieB : ieA;
    // The side without an intersection may hold a mark only when the kept edge already lies on a
    // coupling merged curve.
    if ((keepB ? redA : redB) != kF && edge->GetIsCouplingMergedCrv() != kT)
      KyrSubdBlockThrowInternalError();
    // The mark is set after the class merge and the check of the cycle. The merge answers true
    // when one of the two was already multi-confused, and that state is then spread to the
    // intersection edge and the merged confusion.
    const KyrSubdBoolean multi = kept->MergeIntoClass(merged, rel, kF);
    kept->CheckReportCycle();
    kept->_RedondancyReference = kT;
    if (multi == kT) {
      MakeMultiConfused(edge);
      MakeMultiConfused(merged);
    }
  } else {
    HomogenizeIntersections(refA, refB, ieA, ieB, redA, redB, rel, lucarne, table);
  }

  // The paths above may absorb the intersection edge of B, but B itself must survive as a separate
  // confusion, because its ring is about to be joined to A's.
  if (!IsLive(refB) || refB == refA) KyrSubdBlockThrowInternalError();
  MergeConfusionRings(refA, refB);
}

void KyrSubdConfusedEdge::HomogenizeIntersections(KyrSubdConfusedEdge* refA,
                                                  KyrSubdConfusedEdge* refB,
                                                  KyrSubdIntersectionEdge* ieA,
                                                  KyrSubdIntersectionEdge* ieB,
                                                  KyrSubdBoolean redA, KyrSubdBoolean redB,
                                                  KyrSubdBoolean rel, int lucarne,
                                                  KyrSubdHomogenizationTable* table) {
  // Confusion limits and containers are read before anything is merged, since the steps below move
  // limits and links between these edges. A side without a twin gets 0, which matches neither true
  // nor false in the later tests.
  const KyrSubdBoolean confA = ieA->HasConfusionLimit();
  const KyrSubdBoolean confB = ieB->HasConfusionLimit();
  KyrSubdIntersectionEdge* interA = ieA->GetInter();
  KyrSubdIntersectionEdge* interB = ieB->GetInter();
  const KyrSubdBoolean dA = interA ? interA->GetIsoDimContainer() : static_cast<KyrSubdBoolean>(0);
  const KyrSubdBoolean dB = interB ? interB->GetIsoDimContainer() : static_cast<KyrSubdBoolean>(0);

  if (interA && interB) {
    // The stabilized orientation of the two twins decides the route: 1 goes on to an absorption,
    // -1 puts the model edges on one merged curve and returns, and another value raises. When a
    // twin is missing this step is skipped and an absorption follows.
    const KyrSubdBoolean s = KyrSubdIntersectionEdge::StabilizeOrientation(interA, interB);
    if (dA == kT || dB == kT)
      for (KyrSubdIntersectionEdge* e : {ieA, interA, ieB, interB}) Unknown(e);
    if (s == -1) {
      // The two cuts lie on opposite sides: their model edges become one on a merged curve.
      const bool healing = Healing();
      // Outside healing the twins are merged first, provided neither has an iso-dimension
      // container; exactly one having it is refused. Healing skips both steps and tells the curve
      // creation so through its flag.
      if (!healing) {
        if (dA == kF && dB == kF)
          KyrSubdIntersectionEdge::MergeInters(interA, interB, rel);
        else if ((dA == kT) != (dB == kT))
          KyrSubdBlockThrowInternalError();
      }
      KyrSubdBoolean diagnostic = kF;
      if (!ieA->CreateFlattenedMergedCurve(ieB, rel, healing ? kT : kF, kT, diagnostic, nullptr))
        KyrSubdBlockThrowInternalError();
      // The class is read after the merged curve has been made, so the report cycle is updated on
      // the model edge the confusion belongs to now.
      KyrVqCell* model = refA->GetClass();
      KyrVqEdge* edge = model ? model->CastToEdge() : nullptr;
      if (!edge) KyrSubdBlockThrowInternalError();
      edge->UpdateReportCycle();
      MakeMultiConfused(ieA);
      MakeMultiConfused(ieB);
      // Both intersection edges stay alive on this route; their links are combined instead of one
      // absorbing the other. That is why it returns before the choice of a kept side.
      KyrSubdIntersectionEdge::CombineLinks(ieA, ieB);
      refA->CheckReportCycle();
      refB->CheckReportCycle();
      return;
    }
    if (s != 1) KyrSubdBlockThrowInternalError(0x20006);
  }

  // A confusion that lies on a lower-dimension cell of its face is kept over one that does not.
  if (lucarne >= KyrOrxVersionLevel_SaveLowerDimInAbsorption &&
      (lucarne >= KyrOrxVersionLevel_SaveLowerDimInAbsorption2 ||
       refA->GetClass() == refB->GetClass())) {
    // This is the answer IsReportedOnFace gives when no confusion lies across. With true the
    // missing confusion counts as reported, so the face test does not force a side; with false it
    // counts as not reported and the side with the face is kept.
    const KyrSubdBoolean keep =
        lucarne >= KyrOrxVersionLevel_SaveLowerDimInAbsorption2 ? kT : kF;
    // A is tried before B, so A wins when both would qualify. A side qualifies when the other has
    // no confusion limit, it has a confusion face itself, and the other is not reported on that
    // face.
    KyrSubdFace* face = confB == kF ? refA->GetConfusionFace() : nullptr;
    if (face && refB->IsReportedOnFace(face, keep) != kT) {
      AbsorbConfusedEdge(refA, refB, ieA, ieB, rel, table);
      return;
    }
    face = confA == kF ? refB->GetConfusionFace() : nullptr;
    if (face && refA->IsReportedOnFace(face, keep) != kT) {
      AbsorbConfusedEdge(refB, refA, ieB, ieA, rel, table);
      return;
    }
  }

  // By redundancy: 1 keeps A, 2 keeps B; a kept reference marked afterwards is negated.
  int choice = 0;
  // A single marked side is kept whatever its limits or containers, and the choice is positive
  // because its mark is already there.
  if (redA == kT && redB == kF) {
    choice = 1;
  } else if (redA == kF && redB == kT) {
    choice = 2;
  } else if (redA == kF && redB == kF) {
    // With neither side marked, a lone iso-dimension container decides first, then a lone
    // confusion limit. For example, with both containers at -1, limits of -1 on A and 1 on B give
    // -2: B is kept and marked. Equal limits keep A, except from the BodyHealer level on when only
    // B has a twin. Unset limits raise only if the containers have not settled it.
    const bool known = (confA == kT || confA == kF) && (confB == kT || confB == kF);
    if (dA == kT && dB == kF)
      choice = -1;
    else if (dA == kF && dB == kT)
      choice = -2;
    else if (!known)
      KyrSubdBlockThrowInternalError(0x20006);
    else if (confA == kF && confB == kT)
      choice = -2;
    else if (confA == kT && confB == kF)
      choice = -1;
    else
      choice = lucarne >= KyrOrxVersionLevel_BodyHealer_MultipleFixes && !interA && interB ? -2
                                                                                        : -1;
  } else if (_RedondancyReference == kT && redB == kT) {
    // With both sides marked, A is kept and the negative choice sets its mark again after the
    // absorption.
    choice = -1;
  } else {
    KyrSubdBlockThrowInternalError(0x20006);
  }
  KyrSubdConfusedEdge* kept = choice == 1 || choice == -1 ? refA : refB;
  if (kept == refA)
    AbsorbConfusedEdge(refA, refB, ieA, ieB, rel, table);
  else
    AbsorbConfusedEdge(refB, refA, ieB, ieA, rel, table);
  // The partner is looked up again after the absorption, so the second mark goes to the confusion
  // now across the kept edge. Both sides of the cut must agree, as FindRedondancyReference clears
  // them together.
  if (choice < 0) {
    kept->_RedondancyReference = kT;
    KyrSubdIntersectionEdge* edge = PartnerEdge(kept);
    if (KyrSubdConfusedEdge* across = PartnerConfusion(edge ? edge->GetInter() : nullptr))
      across->_RedondancyReference = kT;
  }
}

// ---- Absorption -------------------------------------------------------------------------------

void KyrSubdConfusedEdge::AbsorbConfusedEdge(KyrSubdConfusedEdge* kept,
                                             KyrSubdConfusedEdge* absorbed,
                                             KyrSubdIntersectionEdge* keptEdge,
                                             KyrSubdIntersectionEdge*& absorbedEdge,
                                             KyrSubdBoolean& relativeOrientation,
                                             KyrSubdHomogenizationTable*) {
  // Two edges that are each other's twin cannot absorb one another, hence the refusal.
  // `absorbedEdge` is a reference and becomes null when the edge is collected, so the caller must
  // not count on it afterwards.
  if (!kept || !IsLive(absorbed) || !IsLive(keptEdge) || !absorbedEdge ||
      absorbedEdge->GetInter() == keptEdge)
    KyrSubdBlockThrowInternalError();
  // Both twins are read now because the first branch below cuts these links and still needs them.
  // `keep` asks MergeIntoClass for a merged curve instead of moving the members over.
  KyrSubdIntersectionEdge* interK = keptEdge->GetInter();
  KyrSubdIntersectionEdge* interD = absorbedEdge->GetInter();
  KyrSubdBoolean keep = kF;
  KyrSubdStatus release = KyrSubdStatusKept;

  KyrSubdIntersectionEdge* flattened = absorbed->GetFlattenedIE();
  KyrSubdBoolean matches = kF;
  if (flattened) {
    // A flattened edge must give a definite answer; one that matches the kept twin takes the first
    // branch, even if the absorbed edge has a twin of its own.
    matches = flattened->MatchesFlattenedEdge(interK);
    if (matches != kT && matches != kF) KyrSubdBlockThrowInternalError();
  }
  if (matches == kT) {
    // The absorbed side's flattened edge stands for the kept side's cut: it gives way.
    if (interK) interK->AbsorbConfusionLimit(flattened, kT);
    if (flattened->ReleaseAfterAbsorption() == KyrSubdStatusReplaced) Collect(flattened);
    // The absorbed edge and its twin are unlinked in both directions before the absorbed edge is
    // released, so neither goes on pointing at the other.
    absorbedEdge->SetInter(nullptr);
    if (interD) interD->SetInter(nullptr);
    Unknown(keptEdge);
    Unknown(interK);
    keptEdge->AbsorbConfusionLimit(absorbedEdge, kT);
    kept->MergePotentiallyRemoved(absorbed);
    release = absorbedEdge->ReleaseAfterAbsorption();
  } else if (!interK || !interD) {
    // At least one twin is missing here, so there is no pair of twins to combine. Projection data
    // reported as moved forces the merged curve, as does an iso-dimension twin in the last branch.
    keptEdge->AbsorbConfusionLimit(absorbedEdge, kT);
    Unknown(keptEdge);
    KyrSubdBoolean moved = kF;
    keptEdge->_MergeProjectionData(absorbedEdge, relativeOrientation, &moved);
    if (moved == kT) keep = kT;
    release = absorbedEdge->ReleaseAfterAbsorption();
  } else {
    if (interK->GetIsoDimContainer() == kT || interD->GetIsoDimContainer() == kT) keep = kT;
    // The twins' limits are combined before the edges themselves are merged, and the iso-dimension
    // flags are read before both.
    KyrSubdIntersectionEdge::CombineConfusionLimits(interK, interD);
    keptEdge->MergeWithStabilizedOrientation(absorbedEdge, relativeOrientation);
    KyrSubdConfusedEdge* cK = PartnerConfusion(interK);
    KyrSubdConfusedEdge* cD = PartnerConfusion(interD);
    KyrSubdOccurence* onK = cK ? cK->GetContainer() : nullptr;
    KyrSubdOccurence* onD = cD ? cD->GetContainer() : nullptr;
    // The confusions across are merged too when they lie on different containers of one model cell
    // whose report is already done. Their classes are merged with a curve kept for both, then
    // their rings are joined.
    if (onK && onD && onK != onD && onK->GetClass() && onK->GetClass() == onD->GetClass()) {
      KyrVqEdge* model = onK->GetClass()->CastToEdge();
      if (model && model->GetReportDone() == kT) {
        cK->MergeIntoClass(cD, relativeOrientation, kT);
        MergeConfusionRings(cK, cD);
      }
    }
    kept->MergePotentiallyRemoved(absorbed);
    release = absorbedEdge->ReleaseAfterAbsorption();
    // The twin is considered only when its cut was really replaced. `interD` may come back null,
    // so it is not used after this call.
    if (release == KyrSubdStatusReplaced) KyrSubdReleaseRedundantTwin(interK, interD);
  }

  // The class merge runs while the absorbed intersection edge still exists; that edge is collected
  // only afterwards, and only when its release answered that it was replaced.
  if (kept->MergeIntoClass(absorbed, relativeOrientation, keep) == kT) {
    MakeMultiConfused(keptEdge);
    MakeMultiConfused(absorbed);
  }
  if (release == KyrSubdStatusReplaced) Collect(absorbedEdge);
  kept->CheckReportCycle();
}

// ---- Classes ----------------------------------------------------------------------------------

KyrSubdBoolean KyrSubdConfusedEdge::MergeIntoClass(KyrSubdConfusedEdge* other,
                                                   KyrSubdBoolean relativeOrientation,
                                                   KyrSubdBoolean keep) {
  // The answer tells whether one of the edges was already multi-confused, not whether a merge took
  // place: two edges already in one class can still answer true.
  if (!IsLive(other) || !other->GetClass()) KyrSubdBlockThrowInternalError();
  KyrVqEdge* model = GetVqEdge();
  if (!model) KyrSubdBlockThrowInternalError();
  const int mine = GetOriVsClass();
  KyrSubdBoolean answer = kF;
  // A multi-confused edge overrides the caller's `keep`, so the members are not moved one by one
  // and both edges stay on a merged curve.
  if (GetMultiConfused() == kT || other->GetMultiConfused() == kT) {
    answer = kT;
    keep = kT;
  }
  if (other->GetClass() == model) return answer;

  if (keep != kT && !Healing()) {
    // The other ring joins this class member by member, on this edge's extremity points.
    KyrVqEdge* old = other->GetVqEdge();
    if (!old) KyrSubdBlockThrowInternalError();
    KyrIOrxObject* oldItf = old->GetInterface();
    // The interface of the old model edge is held until the block is left, also when an error is
    // raised. It is still needed for the journal after the last member has moved away.
    if (oldItf) oldItf->AddRef();
    struct Hold {
      KyrIOrxObject* itf;
      ~Hold() {
        if (itf) itf->Release();
      }
    } hold{oldItf};
    KyrSubdConfusedEdge* member = other;
    int steps = 0;
    do {
      if (!IsLive(member) || ++steps > 100000) KyrSubdBlockThrowInternalError();
      // `o` is the member's orientation against the new class, and `along` compares it with this
      // edge. A member at -1 with a relation of -1 gets o = 1; if this edge is at -1, along is -1
      // and the member takes the extremity points crosswise. An unset factor raises before this
      // member is changed.
      const KyrSubdBoolean o = Product({member->GetOriVsClass(), relativeOrientation});
      const KyrSubdBoolean along = Product({o, mine});
      if (along != 1 && along != -1) KyrSubdBlockThrowInternalError(0x20006);
      member->UpdateOriVsClass(o);
      model->LinkOccurence(member);
      member->TakeExtremityPoints(this, along);
      member = member->_Report;
    } while (member && member != other);
    // The old model edge is removed only if it is not frozen and no edge is left in its class;
    // otherwise it stays, and nothing is written to the journal.
    const bool emptied = !old->IsFrozen() && old->GetSubdEdgesCount() == 0;
    KyrSubdParameters* parameters = Parameters();
    if (emptied && parameters && parameters->_Journal && parameters->_JournalMode == 1 &&
        oldItf && model->GetInterface()) {
      // The replacement is reported before the removal below, while both model edges still stand.
      KyrListPtrKyrIOrxObject from;
      KyrListPtrKyrIOrxObject to;
      from.Append(oldItf);
      to.Append(model->GetInterface());
      parameters->_Journal->Report(23, from, to);
    }
    if (emptied && !old->IsBeingRemoved())
      if (KyrOrxContainer* container = old->GetContainer()) container->Remove(old);
    return answer;
  }

  // Both edges stay: their model edges become one on a merged curve.
  RetrieveEdgeCurve(nullptr);
  other->RetrieveEdgeCurve(nullptr);
  KyrSubdBoolean diagnostic = kF;
  KyrEdgeCurve* curve =
      CreateFlattenedMergedCurve(other, relativeOrientation, kF, kT, diagnostic, nullptr);
  // The second attempt passes the factory resolution and the session's configuration explicitly
  // and runs only when the first gave no curve.
  if (!curve)
    curve = _CreateFlattenedMergedCurve(other, relativeOrientation, nullptr, kT,
                                        GetFactoryResolution(), KyrSubdSession::SafeGetConfig(),
                                        diagnostic, nullptr);
  if (!curve) {
    // From the given level on, a merge diagnosed as degenerate is abandoned: the method returns
    // normally and the two classes remain separate. Below that level, or without the diagnostic,
    // the missing curve is an error.
    if (diagnostic == kT &&
        Level("Orx_Versionning_DestroyUselessIV") >= DegenerateInLightMergeLevel())
      return answer;
    KyrSubdBlockThrowInternalError();
  }
  // The model edge is fetched again, because the merged curve may have changed the class since
  // `model` was read.
  KyrVqEdge* merged = GetVqEdge();
  if (!merged) KyrSubdBlockThrowInternalError();
  merged->UpdateReportCycle();
  other->CheckReportCycle();
  return answer;
}

// ---- Faces ------------------------------------------------------------------------------------

KyrSubdBoolean KyrSubdConfusedEdge::IsReportedOnFace(KyrSubdFace* face, KyrSubdBoolean byDefault) {
  // The search crosses the cut: from this confusion to its intersection edge, to the twin, to the
  // confusion partnering the twin, and to the model edge of its container. Without a face or a
  // twin the answer is false whatever the default.
  KyrSubdIntersectionEdge* edge = PartnerEdge(this);
  KyrSubdIntersectionEdge* inter = edge ? edge->GetInter() : nullptr;
  if (!face || !inter) return kF;
  KyrSubdConfusedEdge* across = PartnerConfusion(inter);
  if (!across) return byDefault == kT ? kT : kF;
  KyrSubdOccurence* container = across->GetContainer();
  KyrSubdEdgeCurve* carrier = container ? dynamic_cast<KyrSubdEdgeCurve*>(container) : nullptr;
  KyrVqEdge* model = carrier ? carrier->GetVqEdge() : nullptr;
  // Once a confusion lies across, its container must be an edge curve with a model edge that has
  // occurrences; a broken chain raises rather than using the default.
  if (!model || model->GetSubdEdgesCount() == 0) KyrSubdBlockThrowInternalError();
  // The confusion across is reported on the face when an edge curve of its carrier's model edge
  // bounds that face.
  KyrSubdArrayMemEdgeP& occurrences = model->GetSubdEdges();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdEdge* occurrence = occurrences[i];
    if (!occurrence) KyrSubdBlockThrowInternalError();
    // Occurrences that are not edge curves are skipped before their face is asked for.
    if (occurrence->IsEC() != kT) continue;
    if (static_cast<KyrSubdOccurence*>(occurrence->RetrieveFace()) == face) return kT;
  }
  return kF;
}
