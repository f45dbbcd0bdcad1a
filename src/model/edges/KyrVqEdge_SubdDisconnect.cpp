// Disconnection of a model edge's subdivision edges at their cuttings: one edge is cut, and every
// leader (another subdivision edge of the class that must stay coherent with it) is cut at the
// same places, so that the pieces of all of them correspond one to one.

#include "KyrError.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxnull.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayConfusedEdgePP.h"
#include "KyrSubdArrayConfusedEdgeP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeLevels.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqSubdTools.h"
#include "KyrVqVertex.h"

namespace {

KyrSubdEdgeSwitch gUpdatePOECOnIV("Boolean_UpdatePOECOnIV");

// The product of two orientations against the class; 2 when either is not 1 or -1.
KyrSubdBoolean Relative(KyrSubdBoolean a, KyrSubdBoolean b) {
  const bool known = (a == 1 || a == -1) && (b == 1 || b == -1);
  return known ? static_cast<KyrSubdBoolean>(a * b) : KyrSubdBooleanUnset;
}

void CheckLive(const KyrSubdOccurence* occurrence) {
  if (!KyrSubdOccurence::IsLive(occurrence)) KyrSubdBlockThrowInternalError(0x2000d);
}

void Collect(KyrSubdOccurence* occurrence) {
  occurrence->Isolate();
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
}

KyrSubdArrayOccurenceP* HomogenizationArray() {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  return parameters ? parameters->_CurrentHomogenizationArray : nullptr;
}

// Whether `candidate` (a confused edge, not the edge itself) has another container class than
// the reference confusion of `edge`: the edge when it is a confused edge, else the confused edge
// of an intersection edge. Without reference it is a leader.
bool DiffersByContainer(KyrSubdEdge* edge, KyrSubdEdge* candidate) {
  KyrSubdEdge* reference = nullptr;
  if (edge->IsCE() == KyrSubdBooleanTrue) {
    reference = edge;
  } else if (edge->IsIE() == KyrSubdBooleanTrue) {
    KyrSubdEdge* confused = edge->GetConfusedEdge();
    if (confused && confused->IsCE() == KyrSubdBooleanTrue) reference = confused;
  }
  if (!reference) return true;
  KyrSubdOccurence* mine = reference->GetContainer();
  KyrSubdOccurence* theirs = candidate->GetContainer();
  CheckLive(mine);
  CheckLive(theirs);
  return !(mine->GetClass() && theirs->GetClass() && mine->GetClass() == theirs->GetClass());
}

// An intersection edge held along an edge (container dimension 0) whose confusion was set
// aside by an absorption and whose twin was collected: no confused edge holds it any more and it
// has no face, so it stands for no piece of intersection.
bool LiesNowhere(KyrSubdIntersectionEdge* edge) {
  return !edge->GetContainer() && edge->GetContainerDimension() == 0 &&
         !edge->GetConfusedEdge() && !edge->GetInter();
}

}  // namespace

KyrSubdStatus KyrVqEdge::Disconnect(KyrSubdEdge* edge, KyrSubdArrayOccurenceP* pieces) {
  KyrSubdArrayEdgeP leaders;
  RetrieveLeaderEdges(edge, KyrSubdBooleanFalse, KyrSubdBooleanFalse, &leaders);
  DisconnectBoundary(edge, &leaders);
  return DisconnectInterior(edge, &leaders, pieces);
}

void KyrVqEdge::RetrieveLeaderEdges(KyrSubdEdge* edge, KyrSubdBoolean wireOption,
                                    KyrSubdBoolean confusionOption, KyrSubdArrayEdgeP* leaders) {
  CheckLive(edge);
  if (!leaders) KyrSubdBlockThrowInternalError(0x2000d);
  const bool edgeIsEC = edge->IsEC() == KyrSubdBooleanTrue;
  KyrSubdArrayOccurenceP* homogenization = HomogenizationArray();
  // Occurrences whose lying-on data has gone: collected once the walk is over.
  KyrSubdArrayOccurenceP lost;
  for (int i = 0; i < subdEdges_.GetCount(); ++i) {
    KyrSubdEdge* candidate = subdEdges_[i];
    if (!candidate) KyrSubdBlockThrowInternalError(0x2000d);
    if (KyrSubdOccurenceTestCellFlag(candidate) == 1) {
      lost.Add(candidate);
      continue;
    }
    bool leader = false;
    if (candidate->IsIE() == KyrSubdBooleanTrue) {
      // An intersection edge leads when it and its linked edge both may; one that lies nowhere
      // (no face, no confusion holding it, no twin) has nothing to cut like the edge.
      auto* inter = static_cast<KyrSubdIntersectionEdge*>(candidate);
      leader = !LiesNowhere(inter) &&
               inter->IsLeaderCandidate(edge, leaders) == KyrSubdBooleanTrue;
      if (leader)
        if (KyrSubdIntersectionEdge* linked = inter->GetInter())
          leader = linked->IsLeaderCandidate(edge, leaders) == KyrSubdBooleanTrue;
    } else if (candidate->IsCE() == KyrSubdBooleanTrue) {
      CheckLive(candidate);
      auto* confused = static_cast<KyrSubdConfusedEdge*>(candidate);
      const bool excluded = confused->GetConfusedEdge() || confused->GetFlattenedIE() ||
                            confused->GetProjectionResultEdge() || candidate == edge;
      if (!excluded) {
        const bool multi = candidate->GetMultiConfused() == KyrSubdBooleanTrue;
        if (multi && !confused->GetReport()) {
          leader = false;
        } else if (multi || confusionOption == KyrSubdBooleanTrue) {
          leader = DiffersByContainer(edge, candidate);
        } else if (confusionOption == KyrSubdBooleanFalse) {
          leader = true;
        } else {
          KyrSubdBlockThrowInternalError(0x2000d);
        }
      }
    } else if (candidate->IsEC() == KyrSubdBooleanTrue && edgeIsEC && candidate != edge &&
               static_cast<KyrSubdBoundingEdge*>(edge)->ReturnWire()) {
      auto* bounding = static_cast<KyrSubdBoundingEdge*>(candidate);
      KyrVqWire* wire = bounding->ReturnWire();
      if (bounding->ReturnLoop() || !wire) KyrSubdBlockThrowInternalError(0x2000d);
      if (wireOption == KyrSubdBooleanTrue) {
        if (!homogenization) KyrSubdBlockThrowInternalError(0x2000d);
        homogenization->Remove(candidate);
        KyrVqEdgeDomain* domain = bounding->ReturnEdgeDomain();
        if (!domain) KyrSubdBlockThrowInternalError(0x2000d);
        domain->RemoveEdge(bounding);
        leader = true;
      } else if (wireOption == KyrSubdBooleanFalse) {
        leader = wire != static_cast<KyrSubdBoundingEdge*>(edge)->ReturnWire();
      } else {
        KyrSubdBlockThrowInternalError(0x2000d);
      }
    }
    if (leader) leaders->Add(candidate);
  }
  for (int i = 0; i < lost.GetCount(); ++i) {
    KyrSubdOccurence* occurrence = lost[i];
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
  }
}

void KyrVqEdge::DisconnectBoundary(KyrSubdEdge* edge, KyrSubdArrayEdgeP* leaders) {
  CheckLive(edge);
  if (!leaders) KyrSubdBlockThrowInternalError(0x2000d);
  const KyrSubdBoolean orientation = edge->GetOriVsClass();
  for (int i = 0; i < leaders->GetCount(); ++i) {
    KyrSubdEdge* leader = (*leaders)[i];
    if (!leader) KyrSubdBlockThrowInternalError(0x2000d);
    leader->ReportBoundary(edge, Relative(leader->GetOriVsClass(), orientation),
                           KyrSubdBooleanFalse);
  }
  edge->DisconnectBoundary(KyrSubdBooleanFalse);
  for (int i = 0; i < leaders->GetCount(); ++i) {
    KyrSubdEdge* leader = (*leaders)[i];
    if (!leader) KyrSubdBlockThrowInternalError(0x2000d);
    leader->DisconnectBoundary(KyrSubdBooleanFalse);
  }
}

namespace {

// What the interior disconnection holds while it runs, released on every exit.
struct InteriorWork {
  KyrSubdArrayConfusedEdgeP confused;
  KyrSubdArrayArrayConfusedEdgePP pieceArrays;
  KyrSubdArrayOccurenceP leaderPieces;

  // Destroys the piece arrays still referenced (a null one is the internal error).
  void FreePieceArrays() {
    for (int i = 0; i < pieceArrays.GetCount(); ++i) {
      KyrSubdArrayConfusedEdgeP* array = pieceArrays[i];
      pieceArrays[i] = nullptr;
      if (!array) KyrSubdBlockThrowInternalError(0x2000d);
      delete array;
    }
    pieceArrays.Reset();
  }
};

// Cuts `leader` like `edge` was cut (status `status`) and gives each piece of `edge` the class
// of the matching leader piece, in reverse order when their relative orientation is -1; cut
// leaders registered in the homogenisation array give it their pieces in their place.
void CutLeader(KyrSubdEdge* edge, KyrSubdEdge* leader, KyrSubdStatus status,
               KyrSubdArrayOccurenceP& pieces, InteriorWork& work,
               KyrSubdArrayOccurenceP* homogenization, KyrSubdBoolean update) {
  bool leaderInH = false;
  bool interInH = false;
  if (leader->IsIE() == KyrSubdBooleanTrue && homogenization) {
    const int at = homogenization->Find(leader);
    if (at >= 0) {
      homogenization->RemoveByIndex(at);
      leaderInH = true;
    }
    KyrSubdIntersectionEdge* inter = leader->GetInter();
    const int interAt = inter ? homogenization->Find(inter) : -1;
    if (interAt >= 0) {
      homogenization->RemoveByIndex(interAt);
      interInH = true;
    }
  }
  // Without a relative orientation nothing tells which leader piece matches which piece.
  const KyrSubdBoolean relative = Relative(leader->GetOriVsClass(), edge->GetOriVsClass());
  if (relative != KyrSubdBooleanTrue && relative != KyrSubdBooleanFalse)
    KyrSubdBlockThrowInternalError(0x2000d);
  work.leaderPieces.Reset();
  const KyrSubdStatus leaderStatus =
      leader->EdgeDisconnectInterior(work.leaderPieces, &work.confused, &work.pieceArrays);
  if (leaderStatus != status) KyrSubdBlockThrowInternalError(0x2000d);
  const int n = work.leaderPieces.GetCount();
  for (int k = 0; k < pieces.GetCount(); ++k) {
    auto* piece = static_cast<KyrSubdEdge*>(pieces[k]);
    if (!piece) KyrSubdBlockThrowInternalError(0x2000d);
    const int index = relative == KyrSubdBooleanTrue ? k : n - 1 - k;
    auto* match = static_cast<KyrSubdEdge*>(work.leaderPieces[index]);
    if (!match) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdBoundingVertex* start = piece->GetStart();
    KyrSubdBoundingVertex* end = piece->GetEnd();
    CheckLive(start);
    CheckLive(end);
    KyrPointOnEdgeCurve* startPoint = start->RetrievePOEC();
    KyrPointOnEdgeCurve* endPoint = end->RetrievePOEC();
    const KyrSubdBoolean before = piece->GetOriVsClass();
    match->UpdateClassAndOri(piece, relative);
    if (before == KyrSubdBooleanTrue)
      piece->NewChangePOECS(startPoint, endPoint, update);
    else if (before == KyrSubdBooleanFalse)
      piece->NewChangePOECS(endPoint, startPoint, update);
    else
      KyrSubdBlockThrowInternalError(0x2000d);
    if (leaderInH) {
      homogenization->Add(match);
    } else if (interInH) {
      KyrSubdIntersectionEdge* inter = match->GetInter();
      CheckLive(inter);
      homogenization->Add(inter);
    }
  }
  if (leader->IsIE() == KyrSubdBooleanTrue || leader->IsEC() == KyrSubdBooleanTrue) {
    Collect(leader);
  } else if (leader->IsCE() == KyrSubdBooleanTrue) {
    if (!static_cast<KyrSubdConfusedEdge*>(leader)->GetReport()) Collect(leader);
  } else {
    KyrSubdBlockThrowInternalError(0x2000d);
  }
  work.leaderPieces.Reset();
}

// Joins, piece by piece, the rings of the pieces of each cut confused edge with those of the
// confused edge it reported to; then collects the cut confused edges other than `edge`.
void RebuildRings(KyrSubdEdge* edge, InteriorWork& work) {
  const int count = work.confused.GetCount();
  for (int c = 0; c < count; ++c) {
    KyrSubdConfusedEdge* confused = work.confused[c];
    if (!confused) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdArrayConfusedEdgeP* mine = c < work.pieceArrays.GetCount() ? work.pieceArrays[c] : nullptr;
    if (!mine) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdConfusedEdge* report = confused->GetReport();
    const int d = report ? work.confused.Find(report) : -1;
    if (d < 0) continue;
    KyrSubdArrayConfusedEdgeP* theirs = d < work.pieceArrays.GetCount() ? work.pieceArrays[d] : nullptr;
    if (!theirs) KyrSubdBlockThrowInternalError(0x2000d);
    const KyrSubdBoolean relative = Relative(confused->GetOriVsClass(), report->GetOriVsClass());
    if (relative != KyrSubdBooleanTrue && relative != KyrSubdBooleanFalse)
      KyrSubdBlockThrowInternalError(0x2000d);
    for (int k = 0; k < mine->GetCount(); ++k) {
      KyrSubdConfusedEdge* a = (*mine)[k];
      if (!a) KyrSubdBlockThrowInternalError(0x2000d);
      const int index = relative == KyrSubdBooleanTrue ? k : theirs->GetCount() - 1 - k;
      KyrSubdConfusedEdge* b = (*theirs)[index];
      KyrSubdConfusedEdge::MergeConfusionRings(a, b);
    }
  }
  for (int c = 0; c < count; ++c) {
    KyrSubdConfusedEdge* confused = work.confused[c];
    if (!confused) KyrSubdBlockThrowInternalError(0x2000d);
    if (confused != edge) Collect(confused);
  }
  work.FreePieceArrays();
}

// Merges the model vertices at both ends of each degenerated piece, when neither is frozen.
void MergeDegeneratedPieces(KyrSubdArrayOccurenceP& pieces, double resolution) {
  if (pieces.GetCount() <= 1) return;
  for (int i = 0; i < pieces.GetCount(); ++i) {
    auto* piece = static_cast<KyrSubdEdge*>(pieces[i]);
    if (!piece || !piece->GetStart() || !piece->GetEnd()) KyrSubdBlockThrowInternalError(0x2000d);
    auto* first = static_cast<KyrVqVertex*>(piece->GetStart()->GetClass());
    auto* second = static_cast<KyrVqVertex*>(piece->GetEnd()->GetClass());
    if (first == second) continue;
    if (piece->EliminateDegeneratedEdge(resolution) != 2) continue;
    if (!first || !second || first->IsFrozen() || second->IsFrozen()) continue;
    first->Merge(second, nullptr);
  }
}

}  // namespace

KyrSubdStatus KyrVqEdge::DisconnectInterior(KyrSubdEdge* edge, KyrSubdArrayEdgeP* leaders,
                                            KyrSubdArrayOccurenceP* pieces) {
  CheckLive(edge);
  if (!leaders || !pieces) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdStatus status = static_cast<KyrSubdStatus>(4);
  if (KyrSubdSession::GetSubdSession() != KyrSubdBooleanTrue) {
    KyrOrxnull(__FILE__, __LINE__);
    return status;
  }
  InteriorWork work;
  int disposal = 0;
  try {
    const KyrSubdBoolean orientation = edge->GetOriVsClass();
    KyrSubdArrayOccurenceP* homogenization = HomogenizationArray();
    const double resolution = GetFactoryResolution();
    KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
    const int level = configuration ? configuration->GetOrxLevel("Orx_Versionning_DestroyUselessIV")
                                    : 0;
    for (int i = 0; i < leaders->GetCount(); ++i) {
      KyrSubdEdge* leader = (*leaders)[i];
      if (!leader) KyrSubdBlockThrowInternalError(0x2000d);
      edge->ReportContents(leader, Relative(leader->GetOriVsClass(), orientation),
                           KyrSubdBooleanFalse, KyrSubdBooleanFalse);
    }
    status = edge->EdgeDisconnectInterior(*pieces, &work.confused, &work.pieceArrays);
    if (status == 2) {
      if (work.confused.GetCount() == 0) {
        edge->Isolate();
        disposal = 1;
      } else {
        disposal = -1;
      }
      const KyrSubdBoolean update =
          level < gUpdatePOECOnIV.Threshold() ? KyrSubdBooleanFalse : KyrSubdBooleanTrue;
      for (int i = 0; i < leaders->GetCount(); ++i) {
        KyrSubdEdge* leader = (*leaders)[i];
        if (!leader) KyrSubdBlockThrowInternalError(0x2000d);
        CutLeader(edge, leader, status, *pieces, work, homogenization, update);
      }
    }
    RebuildRings(edge, work);
    if (level >= KyrOrxVersionLevel_DestroyUselessIV) MergeDegeneratedPieces(*pieces, resolution);
    if (disposal == -1) edge->Isolate();
  } catch (KyrError&) {
    for (int i = 0; i < work.pieceArrays.GetCount(); ++i) delete work.pieceArrays[i];
    work.pieceArrays.Reset();
    KyrSubdOccurence* own = edge;
    if (status == 2 && disposal == -1) {
      edge->Isolate();
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(own);
    } else if (status == 2 && disposal == 1 && KyrSubdOccurence::IsLive(edge)) {
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(own);
    }
    throw;
  }
  return status;
}
