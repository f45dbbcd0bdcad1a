#include <exception>

#include "KyrError.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayEdgePP.h"
#include "KyrSubdArrayBarP.h"
#include "KyrSubdArrayConnectorP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayInt.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdCutting.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdScarGraph.h"
#include "KyrSubdSession.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"

namespace {
// Deletes the edge arrays of `chains` and empties the four arrays.
void ClearChains(KyrSubdChainSet& chains, int nullLine) {
  for (int k = 0; k < chains._Chains->GetCount(); ++k) {
    KyrSubdArrayEdgeP* chain = (*chains._Chains)[k];
    if (!chain) throw *KyrSubdInternalError(0x2000d).Setup("KyrSubdIntersect", nullLine);
    delete chain;
  }
  chains._Chains->Reset();
  if (chains._BranchEnds) chains._BranchEnds->Reset();
  if (chains._StartDeadEnds) chains._StartDeadEnds->Reset();
  if (chains._EndDeadEnds) chains._EndDeadEnds->Reset();
}
}  // namespace

// The graph lives for one call: it is dismantled whatever happened, so that no model cell
// keeps a graph object that is gone (an error that is no platform error included).
void KyrSubdCompleteScarCore(KyrSubdArrayOccurenceP* results, int closeScars, int barFlag,
                             int deadEndMode, int& barCount, KyrSubdChainSet* chains,
                             int secondPass, int removeDangling, KyrSubdArrayEdgeP& missing) {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters || !parameters->_SoftwareConfiguration) KyrSubdBlockThrowInternalError();
  KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
  KyrSubdArrayConnectorP connectors(3);
  KyrSubdArrayBarP bars(3);
  std::exception_ptr held;
  bool platform = false;
  try {
    const auto flag = static_cast<KyrSubdBoolean>(barFlag);
    KyrSubdAddConnectorsAndBarsOfOccurrences(flag, results, connectors, bars);
    if (!chains || !chains->_Chains) KyrSubdBlockThrowInternalError();
    KyrSubdComputeChainsFromGraph(configuration, connectors, bars, barCount, *chains,
                                  removeDangling);
    KyrSubdComputeDeadEnds(deadEndMode, -1, &connectors, &bars, barCount, *chains);
    if (secondPass > 0)
      KyrSubdRemoveUnknownDeadEndChains(secondPass, &connectors, &bars, barCount, *chains);
    if (closeScars == 1 &&
        configuration->GetOrxLevel("Orx_Versionning_IntersectShell_CloseScar") >=
            KyrOrxVersionLevel_IntersectShell_CloseScar) {
      int closed = -1;
      KyrSubdCloseScarOnFreeEdges(*chains, &connectors, closed, &missing);
      if (closed == 1) {
        KyrSubdAddConnectorsAndBarsOfOccurrences(flag, results, connectors, bars);
        ClearChains(*chains, 2747);
        barCount = 0;
        KyrSubdResetBarMarks(&bars);
        KyrSubdComputeChainsFromGraph(configuration, connectors, bars, barCount, *chains,
                                      removeDangling);
      }
    }
  } catch (KyrError&) {
    held = std::current_exception();
    platform = true;
  } catch (...) {
    held = std::current_exception();
  }
  KyrSubdIntersectUnlinkGraphObjects(&connectors, &bars);
  if (!held) return;
  if (platform) {
    try {
      std::rethrow_exception(held);
    } catch (KyrError& error) {
      error.SetSource("KyrSubdIntersect", 2784);
      throw;
    }
  }
  std::rethrow_exception(held);
}

namespace {
bool IsCollected(KyrSubdOccurence* occurrence) { return !KyrSubdOccurence::IsLive(occurrence); }

// Whether every loop of `face` is left without an edge.
bool HasNoBorderLeft(KyrSubdFace* face) {
  KyrVqLocatedDomains* domains = face->GetDomains();
  for (int d = 0; domains && d < domains->Size(); ++d) {
    KyrVqDomain* domain = (*domains)[d];
    KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
    if (loop && loop->GetFirstEdge()) return false;
  }
  return true;
}

// A confused face whose loops lost every edge as dead ends (a confusion thinner than the
// resolution, run to a point and back) encloses nothing, and neither does its partner, which
// stands for the same piece of surface: both leave, as a collapsing confused face does. A face
// that had no edge before the dead ends were removed is left as it was. A pair of intersection
// edges on the border that was more than the confusion (two faces crossing there) stays with
// its side positions unset: it is redressed again from its crossing, as it was when it was made,
// since no later step sets them and the flattening of faces reads them.
void RemoveIfNoBorderLeft(KyrSubdFace* face, bool faceHadBorder, KyrSubdFace* partner,
                          bool partnerHadBorder) {
  const bool emptied = (faceHadBorder && HasNoBorderLeft(face)) ||
                       (partner && partnerHadBorder && HasNoBorderLeft(partner));
  if (!emptied) return;
  KyrSubdArrayOccurenceP pieces(4);
  for (KyrSubdFace* gone : {face, partner}) {
    KyrSubdOccurence* occurrence = gone;
    if (!occurrence || IsCollected(occurrence)) continue;
    gone->Destroy(&pieces);
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
  }
  for (int i = 0; i < pieces.GetCount(); ++i) {
    KyrSubdOccurence* piece = pieces[i];
    if (!piece || IsCollected(piece) || piece->IsIE() != KyrSubdBooleanTrue) continue;
    KyrSubdIntersectionEdge* edge = piece->CastToIntersectionEdge();
    KyrSubdIntersectionEdge* twin = edge ? edge->GetInter() : nullptr;
    if (!twin || IsCollected(twin)) continue;
    if (edge->GetBeforVsBefor() != KyrSubdIntersectionEdge::kSideUnset) continue;
    edge->SetTopoStatus(KyrSubdIntersectionEdge::kNonRedressed);
    twin->SetTopoStatus(KyrSubdIntersectionEdge::kNonRedressed);
    edge->RedressGeomVsTopo();
  }
}
}  // namespace

// The entries appended during the walk are not visited: the count is read once.
void KyrSubdCheckConfusionIEPosition(KyrSubdArrayOccurenceP* results, KyrSubdBoolean confusedFaces,
                                     KyrSubdBoolean intersectionEdges, KyrSubdBoolean deadEnds) {
  if (!results) KyrSubdBlockThrowInternalError(0x2000d);
  const int n = results->GetCount();
  for (int i = 0; i < n; ++i) {
    KyrSubdOccurence* occurrence = (*results)[i];
    if (!occurrence) throw *KyrSubdInternalError(0x2000d).Setup("KyrSubdIntersect", 10893);
    if (IsCollected(occurrence)) continue;
    if (occurrence->IsCF() == KyrSubdBooleanTrue) {
      KyrSubdFace* face = occurrence->CastToConfusedFace();
      KyrSubdFace* partner = face ? face->GetConfusedFace() : nullptr;
      const bool livePartner = partner && !IsCollected(partner);
      if (confusedFaces == KyrSubdBooleanTrue) {
        KyrSubdConfusedFace::PositionAdjacentOnConfusionBorder(face);
        if (livePartner) {
          KyrSubdConfusedFace::PositionAdjacentOnConfusionBorder(partner);
        } else {
          KyrSubdFace* flattened = face ? face->GetFlattenedFace() : nullptr;
          if (!flattened || IsCollected(flattened)) KyrSubdBlockThrowInternalError(0x2000d);
        }
      }
      if (deadEnds == KyrSubdBooleanTrue) {
        if (!face) KyrSubdBlockThrowInternalError(0x2000d);
        const bool faceHadBorder = !HasNoBorderLeft(face);
        const bool partnerHadBorder = livePartner && !HasNoBorderLeft(partner);
        face->RemoveLoopDeadEnds(nullptr);
        if (livePartner) partner->RemoveLoopDeadEnds(nullptr);
        RemoveIfNoBorderLeft(face, faceHadBorder, livePartner ? partner : nullptr,
                             partnerHadBorder);
      }
    } else if (occurrence->IsIE() == KyrSubdBooleanTrue && intersectionEdges == KyrSubdBooleanTrue) {
      KyrSubdIntersectionEdge* edge = occurrence->CastToIntersectionEdge();
      if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
      if (edge->CheckConfusionPosition(results->GetCount(), 0) == -1) {
        KyrSubdIntersectionEdge* companion = edge->GetInter();
        if (companion && !IsCollected(companion))
          companion->CheckConfusionPosition(results->GetCount(), 0);
      }
    }
  }
}

// The chain set and the bar count are scratch data of the core; the intersection edges it made
// while closing scars come back in `missing` and join the results from the level on which the
// cuttings are updated with them. The operands' shell arrays are lent to the session parameters
// for the step (the closing of scars on free edges reads them there) and taken back on every way
// out.
void KyrSubdScarComplete(KyrSubdArrayVqShellP* first, KyrSubdArrayVqShellP* second,
                         KyrSubdArrayOccurenceP* results, int closeScars, int barFlag,
                         int deadEndMode, int secondPass) {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
  const int level = configuration ? configuration->GetOrxLevel("unused") : 0;
  parameters->LendInterTopoShells(first, second);
  KyrSubdArrayArrayEdgePP chainArrays(3);
  KyrSubdArrayInt branchEnds(3);
  KyrSubdArrayVqVertexP startDeadEnds(5), endDeadEnds(5);
  KyrSubdChainSet chains{&chainArrays, &branchEnds, &startDeadEnds, &endDeadEnds};
  int barCount = 0;
  std::exception_ptr held;
  try {
    KyrSubdArrayEdgeP missing(21);
    KyrSubdCompleteScarCore(results, closeScars, barFlag, deadEndMode, barCount, &chains,
                            secondPass, 0, missing);
    if (level >= KyrOrxVersionLevel_ScarComplete_UpdateCuttingsWithMissingIEs && results) {
      for (int i = 0; i < missing.GetCount(); ++i) {
        KyrSubdEdge* edge = missing[i];
        if (!edge) throw *KyrSubdInternalError(0x2000d).Setup("KyrSubdIntersect", 2826);
        if (!IsCollected(edge)) results->FindOrAdd(edge);
      }
    }
  } catch (KyrError&) {
    held = std::current_exception();
  } catch (...) {
    // The arrays are the caller's and die with its frame: the parameters let go of them here
    // too, so that no later step reads them through the parameters.
    ClearChains(chains, 2841);
    parameters->ResetInterTopoShells();
    throw;
  }
  ClearChains(chains, 2841);
  parameters->ResetInterTopoShells();
  if (!held) return;
  try {
    std::rethrow_exception(held);
  } catch (KyrError& error) {
    error.SetSource("KyrSubdIntersect", 2850);
    throw;
  }
}
