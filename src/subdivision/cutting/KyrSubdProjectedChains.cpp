// The orientations of the chains of a projection, a lay-down or an intersection of wires: the
// per-edge orientations along the chain and the chain's status in its wire.

#include "KyrSubdProjectedChains.h"

#include <memory>
#include <vector>

#include "KyrOrxnull.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayEdgePP.h"
#include "KyrSubdArrayBoolean.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdParameters.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdSession.h"
#include "KyrTopOperator.h"
#include "KyrVqEdge.h"

namespace {

[[noreturn]] void Abort(int line) {
  throw *KyrSubdInternalError(0x2000d).Setup("KyrSubdIntersect", line);
}

// The product of orientations: 2 as soon as one factor is 2.
int Times(int a, int b) {
  // Without this test an undetermined factor would multiply as a plain number: 2 times -1 gives
  // -2, which no caller knows as an orientation. The test also comes before a 0 factor can hide
  // the 2, so 0 and 2 give 2.
  if (a == KyrSubdBooleanUnset || b == KyrSubdBooleanUnset) return KyrSubdBooleanUnset;
  return a * b;
}

// The model edge's orientation against its curve: 1, -1 and 0 as they are, any other value 2.
int GeometryOrientation(KyrVqEdge* model) {
  const int value = model->GetGeometryOrientation();
  if (value == 1 || value == -1 || value == 0) return value;
  return KyrSubdBooleanUnset;
}

// Null counts as not live, so one call covers both a missing occurrence and one that carries
// collector mark 1.
bool IsLive(KyrSubdOccurence* occurrence) {
  return occurrence && occurrence->GetCollectorMark() != 1;
}

}  // namespace

bool KyrSubdStabilizationWarningsWanted() {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  // A session without parameters or without a recorded operator gives false, not an error, so the
  // callers can ask this at any time.
  return parameters && parameters->_CallingOperator &&
         parameters->_CallingOperator->GetWarningMode() == 701;
}

// Appends to the array without emptying it, so the caller must pass it empty, or the indices no
// longer match those of the chain. The status can stay 0 past an edge only for intersection edges
// without projection sources under flag TRUE, where the position test may give no answer. In the
// other accepted cases edge 0 already sets it to 1.
void KyrSubdComputeChainOrientations(KyrSubdArrayEdgeP* chain, int kind, int sources,
                                     KyrSubdBoolean orientationFlag,
                                     KyrSubdArrayBoolean* orientations, int& status) {
  if (!chain || !orientations) KyrSubdBlockThrowInternalError();
  status = 0;
  const int n = chain->GetCount();
  // Carries the second edge's orientation from pass 0 to pass 1 of a two-edge chain, since one
  // call gives both.
  KyrSubdBoolean second = KyrSubdBooleanUnset;
  for (int i = 0; i < n; ++i) {
    KyrSubdEdge* edge = (*chain)[i];
    if (!edge) Abort(7730);
    KyrSubdBoolean orientation = KyrSubdBooleanTrue;
    // With two edges each is the other's only neighbour, so the pair is resolved together. A
    // one-edge chain takes neither branch and keeps TRUE, as it has no neighbour to be compared
    // with.
    if (n == 2) {
      if (i == 0) {
        KyrSubdEdge* next = (*chain)[1];
        if (!next) Abort(7730);
        edge->ComputeCycleOri(next, orientation, second);
      } else {
        orientation = second;
      }
    } else if (n >= 3) {
      // The last edge has no successor and is compared with its predecessor instead; the flag
      // tells which side the neighbour is on. With three edges, edge 0 is asked against 1 and edge
      // 1 against 2 with TRUE, then edge 2 against 1 with FALSE.
      const bool last = i == n - 1;
      KyrSubdEdge* neighbour = (*chain)[last ? i - 1 : i + 1];
      if (!neighbour) Abort(7730);
      orientation = edge->ComputeOri(neighbour, last ? KyrSubdBooleanFalse : KyrSubdBooleanTrue);
    }
    // Added before the status test, so that edges after the deciding one still get their entry.
    // The stabilisations and the wire building read this array by chain index.
    orientations->Add(orientation);
    if (status != 0) continue;
    if (kind == 1) {
      if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
      if (sources == -1 && orientationFlag == KyrSubdBooleanTrue) {
        // Only an intersection edge has side positions to ask.
        KyrSubdIntersectionEdge* intersection = edge->CastToIntersectionEdge();
        if (!intersection) KyrSubdBlockThrowInternalError();
        status = intersection->StabilizeOrientationByPosition(orientation);
      } else if (sources == -1 && orientationFlag == KyrSubdBooleanFalse)
        status = 1;
      else if (sources == 1)
        status = 1;
      else
        KyrSubdBlockThrowInternalError();
    } else if (kind == -1) {
      status = 1;
    } else {
      KyrSubdBlockThrowInternalError();
    }
  }
}

// Compares the direction in which the chain walks a model edge with the direction in which the
// wire's domain uses it. The first edge that can tell settles the whole chain, so the orientations
// must already agree with each other along the chain.
void KyrSubdStabilizeWireChainOrientation(KyrSubdArrayEdgeP* chain,
                                          KyrSubdArrayBoolean* orientations, int& status) {
  if (!chain || !orientations) KyrSubdBlockThrowInternalError();
  status = 0;
  const int n = chain->GetCount();
  for (int i = 0; i < n && status == 0; ++i) {
    KyrSubdEdge* edge = (*chain)[i];
    if (!edge) Abort(7826);
    KyrVqEdge* model = edge->GetClass() ? edge->GetClass()->CastToEdge() : nullptr;
    if (!model) KyrSubdBlockThrowInternalError();
    const int s = edge->GetOriVsEdgeDomain();
    const int u = edge->GetOriVsClass();
    const int t = GeometryOrientation(model);
    const KyrSubdBoolean m = edge->GetMultiConfused();
    // A single edge has no walk direction of its own. The status is therefore fixed at 1 and the
    // direction goes into the orientation: u = -1, s = 1, t = 1 gives -1.
    if (n == 1) {
      status = 1;
      if (m != KyrSubdBooleanFalse) KyrSubdBlockThrowInternalError();
      (*orientations)[0] = static_cast<KyrSubdBoolean>(Times(Times(u, s), t));
      return;
    }
    if (m != KyrSubdBooleanFalse) continue;
    // With t = 1, orientation -1 and u = 1, w is -1: a domain orientation s of -1 gives status 1,
    // and s = 1 gives -1. A factor of 2 makes w 2, which differs from a determined s and so gives
    // -1.
    const int w = Times(Times(t, (*orientations)[i]), u);
    status = w == s ? 1 : -1;
    return;
  }
  // Reached when the chain is empty or when each of its edges is multi-confused.
  if (status == 0) KyrSubdBlockThrowInternalError();
}

void KyrSubdStabilizeMultiWireOrientation(KyrSubdArrayEdgeP* chain,
                                          KyrSubdArrayBoolean* orientations, int* status,
                                          int mode) {
  if (!chain || !orientations || !status) KyrSubdBlockThrowInternalError();
  *status = 0;
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters || !parameters->_SoftwareConfiguration) KyrSubdBlockThrowInternalError();
  const bool warnings = KyrSubdStabilizationWarningsWanted();
  const int level = parameters->_SoftwareConfiguration->GetOrxLevel(
      "Orx_Versionning_Project_NewDistanceComputation");
  // 2 means no source has voted yet, 1 or -1 that the votes so far agree, 0 that two of them
  // differed. A 0 is final, because no later vote can equal it.
  int consensus = KyrSubdBooleanUnset;
  // The source edges of every chain edge, for the warning; freed on every path.
  KyrSubdArrayArrayEdgePP sourceEdges(4);
  std::vector<std::unique_ptr<KyrSubdArrayEdgeP>> owned;
  bool kept = false;  // an impossible state held until the source edges are freed
  const int n = chain->GetCount();
  for (int i = 0; i < n; ++i) {
    KyrSubdEdge* edge = (*chain)[i];
    if (!edge) Abort(8613);
    const KyrSubdBoolean m = edge->GetMultiConfused();
    KyrVqEdge* model = edge->GetClass() ? edge->GetClass()->CastToEdge() : nullptr;
    if (!model) KyrSubdBlockThrowInternalError();
    int vote = 0;
    owned.push_back(std::make_unique<KyrSubdArrayEdgeP>(4));
    KyrSubdArrayEdgeP* mine = owned.back().get();
    sourceEdges.Add(mine);
    KyrSubdArrayProjectionDataP* sources = edge->GetProjectionSources();
    if (!sources) {
      kept = true;
      break;
    }
    const int t = GeometryOrientation(model);
    const int u = edge->GetOriVsClass();
    for (int k = 0; k < sources->GetCount(); ++k) {
      KyrSubdProjectionData* record = (*sources)[k];
      if (!record) KyrSubdBlockThrowInternalError();
      KyrSubdOccurence* source = record->GetConfusedEdge();
      if (!IsLive(source)) KyrSubdBlockThrowInternalError();
      KyrSubdOccurence* sourceEdgeOccurrence = source->GetContainer();
      KyrSubdEdge* sourceEdge =
          IsLive(sourceEdgeOccurrence) ? sourceEdgeOccurrence->CastToEdge() : nullptr;
      if (!sourceEdge) KyrSubdBlockThrowInternalError();
      mine->Add(sourceEdge);
      KyrSubdConfusedEdge* confused = dynamic_cast<KyrSubdConfusedEdge*>(source);
      if (!confused) KyrSubdBlockThrowInternalError();
      const int s = sourceEdge->GetOriVsEdgeDomain();
      const int w = confused->GetThisVsProjection();
      // The single edge votes 1 and takes its direction from the source. The test below then reads
      // the rewritten orientation: with factors of 1 and -1 only, x reduces to s, since t, u and w
      // each occur twice, and the vote stays 1.
      if (n == 1) {
        vote = 1;
        if (m == KyrSubdBooleanFalse)
          (*orientations)[0] = static_cast<KyrSubdBoolean>(Times(Times(Times(s, u), t), w));
      }
      const int x = Times(Times(Times(t, (*orientations)[i]), u), w);
      // A multi-confused edge still has its sources checked and recorded for the warning, but it
      // casts no vote in a longer chain.
      if (m == KyrSubdBooleanFalse) {
        const int local = x == s ? 1 : -1;
        vote = local;
        if (consensus == KyrSubdBooleanUnset)
          consensus = local;
        else if (consensus != local)
          consensus = 0;
      }
    }
    // The first edge with a vote sets the status. Mode 1 leaves at once; otherwise a later edge
    // that votes the other way, say 1 after -1, sets the status to 1 and ends the loop.
    if (*status == 0) {
      *status = vote;
      if (mode == 1 && vote != 0) break;
    } else if (vote != 0 && vote != *status) {
      *status = 1;
      break;
    }
  }
  if (!kept && *status == 0) {
    const bool undecided = consensus == 0 || consensus == KyrSubdBooleanUnset;
    if (mode == -1) {
      *status = undecided || level < KyrOrxVersionLevel_Posage_ProjectionOrientation ? 1
                                                                                    : consensus;
    } else {
      if (undecided || level < KyrOrxVersionLevel_Posage_AllowFlattenedForMonoWire) {
        if (level < KyrOrxVersionLevel_LayDown_NoThrowForIncoherentOrientation)
          kept = true;
        else if (warnings)
          KyrSubdAppendStabilizationWarning(chain, &sourceEdges);
      }
      *status = consensus;
    }
  }
  for (int i = 0; i < sourceEdges.GetCount(); ++i)
    if (!sourceEdges[i]) Abort(8778);
  if (kept) Abort(8787);
}
