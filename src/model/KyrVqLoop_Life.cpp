// The loop's life cycle inside the engine (close, destroy, isolate), the walks that hand one
// operation to every bounding edge, and the touched state of the loop and the cells around it.

#include "KyrIOrxContainer.h"
#include "KyrLocation.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxnull.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLinkType.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

namespace {

constexpr unsigned kMissingFirstEdge = 0x2000e;
constexpr unsigned kUnexpectedTouchedState = 0x20006;

bool IsLive(const KyrSubdOccurence* occurrence) { return KyrSubdOccurence::IsLive(occurrence); }

// A bounding vertex that carries a cut: a live bounding vertex with iso-dimension contents.
bool IsCut(KyrSubdVertex* vertex) {
  KyrSubdBoundingVertex* bounding = vertex ? vertex->CastToBoundingVertex() : nullptr;
  return bounding && bounding->GetIsoDimContentsCount() > 0;
}

// The model vertex of `vertex`, null when none.
KyrVqVertex* ModelVertexOf(KyrSubdVertex* vertex) {
  KyrVqCell* cell = vertex ? vertex->GetClass() : nullptr;
  return cell ? cell->CastToVertex() : nullptr;
}

// Whether one engine vertex of the model vertex of `limit` carries a cut. A null entry of the
// model vertex's list raises 0x2000d.
bool ModelVertexIsCut(KyrSubdBoundingVertex* limit) {
  // A limit without a model vertex counts as uncut.
  KyrVqVertex* vertex = ModelVertexOf(limit);
  if (!vertex) return false;
  KyrSubdArrayMemVertexP& uses = vertex->GetSubdVertices();
  bool cut = false;
  // The walk goes on after a cut is found, so a null entry later in the list still raises.
  for (int i = 0; i < uses.GetCount(); ++i) {
    if (!uses[i]) KyrSubdBlockThrowInternalError();
    if (IsCut(uses[i])) cut = true;
  }
  return cut;
}

}  // namespace

// ---- Orientation against the face -------------------------------------------------------------

KyrSubdBoolean KyrVqLoop::GetOriVsFace() const {
  // At KyrLocationFull the reversed flag is not consulted and the answer is a plain 0.
  if (GetLocation() == KyrLocationFull) return static_cast<KyrSubdBoolean>(0);
  return IsReversedInFace() ? KyrSubdBooleanFalse : KyrSubdBooleanTrue;
}

void KyrVqLoop::SetOriVsFace(KyrSubdBoolean orientation) {
  // At KyrLocationFull the argument is ignored and the flag is cleared, even when the argument
  // would be refused below.
  if (GetLocation() == KyrLocationFull) {
    SetReversedInFace(false);
    return;
  }
  // Any other value is reported and the stored flag keeps its former state.
  if (orientation != KyrSubdBooleanTrue && orientation != KyrSubdBooleanFalse) {
    KyrOrxnull();
    return;
  }
  SetReversedInFace(orientation == KyrSubdBooleanFalse);
}

// ---- Life cycle -------------------------------------------------------------------------------

void KyrVqLoop::Close() {
  if (!IsLive(GetFirstEdge())) KyrSubdBlockThrowInternalError(kMissingFirstEdge);
  CloseBoundary();
}

void KyrVqLoop::Destroy(KyrSubdArrayOccurenceP&) {
  if (IsHermetic() == KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
}

void KyrVqLoop::Isolate() {
  if (IsHermetic() == KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
  // The first edge is read again on each pass, since ChainRemove has just taken the former one
  // out; the loop ends when the chain is empty. An edge whose domain is this loop is taken apart
  // and handed to the collector, an edge without a domain is only unchained, and an edge of
  // another domain raises.
  while (KyrSubdBoundingEdge* first = GetFirstEdge()) {
    KyrVqEdgeDomain* domain = first->RetrieveEdgeDomain();
    if (domain == this) {
      if (first->IsModifiable() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
      // The model cell and the link are taken while the edge is still chained, so the RemovedFrom
      // call below does not depend on what the edge holds after Isolate.
      KyrVqCell* model = first->GetClass();
      const KyrVqLinkType link = KyrVqLinkType::ThroughSubdEdge(first);
      ChainRemove(first);
      first->Isolate();
      if (model) model->RemovedFrom(this, link, KyrIOrxContainer::kKeepDependancies);
      KyrSubdOccurence* collected = first;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
    } else {
      if (domain) KyrSubdBlockThrowInternalError();
      ChainRemove(first);
    }
  }
  // The face is let go last, once no edge is left in the chain.
  SetFace(nullptr);
}

// ---- Walks ------------------------------------------------------------------------------------

namespace {

// Runs `treat` on every edge of the chain from `first`, the next edge taken before each is
// treated.
template <class Treat>
void ForEachEdge(KyrVqEdgeDomain& domain, KyrSubdBoundingEdge* first, Treat treat) {
  KyrSubdBoundingEdge* edge = first;
  // The walk serves open and closed chains: it stops on a null next edge or when the next edge is
  // the first again. For a closed chain A, B, C it treats A, B and C, then stops because C leads
  // to A; a single edge that follows itself is treated once. A null first edge treats nothing.
  while (edge) {
    KyrSubdBoundingEdge* next = domain.GetNextEdgeInDomain(edge);
    treat(edge);
    // Only the pointers are compared here, so the test holds even if the treatment has deleted the
    // first edge.
    if (next == first) break;
    edge = next;
  }
}

}  // namespace

void KyrVqLoop::CleanBoundaryTwin(KyrSubdBoolean option) {
  KyrSubdBoundingEdge* first = GetFirstEdge();
  if (!first) return;
  // An empty loop returns quietly above, but a first edge that is no longer live raises before any
  // edge is cleaned.
  if (!IsLive(first)) KyrSubdBlockThrowInternalError();
  ForEachEdge(*this, first, [&](KyrSubdBoundingEdge* edge) { edge->CleanBoundaryTwin(option); });
}

void KyrVqLoop::CleanTwin(KyrSubdBoolean option) {
  KyrSubdBoundingEdge* first = GetFirstEdge();
  if (!first) return;
  if (!IsLive(first)) KyrSubdBlockThrowInternalError();
  ForEachEdge(*this, first, [&](KyrSubdBoundingEdge* edge) {
    // The caller's option goes to the twin only; the boundary twin is then cleaned with
    // KyrSubdBooleanFalse whatever the option.
    edge->CleanTwin(option);
    edge->CleanBoundaryTwin(KyrSubdBooleanFalse);
  });
}

void KyrVqLoop::CleanScar(KyrSubdIntersectionSkin*) {
  if (!GetFirstEdge()) return;
  KYR_NOT_YET_BUILT("KyrSubdEdgeCurve::CleanScar");
}

void KyrVqLoop::UpdateMacroPoints() {
  ForEachEdge(*this, GetFirstEdge(), [](KyrSubdBoundingEdge* edge) { edge->UpdateMacroPoints(); });
}

void KyrVqLoop::UpdateRefToVertices() {
  ForEachEdge(*this, GetFirstEdge(), [](KyrSubdBoundingEdge* edge) {
    if (!edge->GetClass()) KyrSubdBlockThrowInternalError();
    KYR_NOT_YET_BUILT("KyrVqEdge::UpdateRefToVertices");
  });
}

void KyrVqLoop::PropagateMultiConfused(KyrSubdBoolean state) {
  ForEachEdge(*this, GetFirstEdge(),
              [&](KyrSubdBoundingEdge* edge) { edge->PropagateMultiConfused(state); });
}

void KyrVqLoop::VisuLoop(int red, int green, int blue) {
  ForEachEdge(*this, GetFirstEdge(),
              [&](KyrSubdBoundingEdge* edge) { edge->VisuEdge(red, green, blue); });
}

// ---- Touched state ----------------------------------------------------------------------------

void KyrVqLoop::UpdateTouched(KyrSubdBoolean side) {
  // The loop takes its touched state from its edges: the first touched edge sets it and ends the
  // walk, and it is cleared only when the whole chain shows none.
  KyrSubdBoundingEdge* first = GetFirstEdge();
  KyrSubdBoundingEdge* edge = first;
  while (edge) {
    KyrSubdBoundingEdge* next = GetNextEdgeInDomain(edge);
    KyrSubdBoolean touched = edge->IsTouched();
    // With `side` true, an untouched edge also counts as touched when the model vertex at either
    // end has a cut on any of its uses. With another value, only the edge's own state counts.
    if (touched == KyrSubdBooleanFalse && side == KyrSubdBooleanTrue) {
      KyrSubdBoundingVertex* start = nullptr;
      KyrSubdBoundingVertex* end = nullptr;
      edge->RetrieveTopologicalLimits(KyrSubdBooleanTrue, start, end);
      // The single bar evaluates both ends, so a null entry in the end vertex's list raises even
      // when the start is already cut.
      if ((start && ModelVertexIsCut(start)) | (end && ModelVertexIsCut(end)))
        touched = KyrSubdBooleanTrue;
    }
    // The report mark is reset before the touched test, so the edge that stops the walk is reset
    // too.
    if (KyrVqCell* model = edge->GetClass())
      if (KyrVqEdge* modelEdge = model->CastToEdge()) modelEdge->SetReportDone(KyrSubdBooleanFalse);
    if (touched != KyrSubdBooleanFalse) {
      // A state that is neither true nor false raises before the loop's own flag is changed.
      if (touched != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError(kUnexpectedTouchedState);
      SetTouched(true);
      return;
    }
    if (next == first) break;
    edge = next;
  }
  // An empty loop arrives here as well and becomes untouched.
  SetTouched(false);
}

void KyrVqLoop::PropagateTouch(KyrVqShell* shell) {
  // The level stays 0 when the session has no parameters or the parameters have no configuration.
  int level = 0;
  if (KyrSubdParameters* parameters = KyrSubdSession::GetParameters())
    if (const KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration)
      level = configuration->GetOrxLevel("Orx_Versionning_Fillet_DuplicateWithUpdateTouched2");
  const bool bothLimits = level >= KyrOrxVersionLevel_Fillet_DuplicateWithUpdateTouched2;

  // Marks the faces of `shell` met through the uncut uses of the model vertex of a cut limit;
  // answers whether the limit is cut.
  auto spread = [&](KyrSubdBoundingVertex* limit) {
    // A null limit also ends here, because IsCut answers false for it.
    if (!IsCut(limit)) return false;
    KyrVqVertex* vertex = ModelVertexOf(limit);
    // The limit is still reported as cut without a model vertex, since the caller uses the answer
    // to decide about the other end.
    if (!vertex) return true;
    KyrSubdArrayMemVertexP& uses = vertex->GetSubdVertices();
    for (int i = 0; i < uses.GetCount(); ++i) {
      KyrSubdVertex* use = uses[i];
      if (!use) KyrSubdBlockThrowInternalError();
      KyrSubdBoundingVertex* bounding = use->CastToBoundingVertex();
      // Only uncut uses lead on to a face. With four uses of which two are cut, the other two are
      // followed.
      if (!bounding || bounding->GetIsoDimContentsCount() > 0) continue;
      KyrSubdEdge* edge = bounding->GetEdge();
      if (!edge) continue;
      KyrSubdFace* face = edge->RetrieveContainerFace(nullptr);
      // A face outside `shell` is skipped together with its loop, so the touch does not spread
      // beyond that shell.
      if (!face || face->IsInShell(shell, KyrSubdBooleanFalse) != KyrSubdBooleanTrue) continue;
      if (KyrVqFace* model = face->GetVqFace()) model->SetTouched(true);
      if (KyrVqLoop* loop = edge->ReturnLoop()) loop->SetTouched(true);
    }
    return true;
  };

  ForEachEdge(*this, GetFirstEdge(), [&](KyrSubdBoundingEdge* edge) {
    // This return leaves only the lambda: the walk goes on with the next edge.
    if (edge->IsTouched() != KyrSubdBooleanTrue) return;
    KyrSubdBoundingVertex* start = nullptr;
    KyrSubdBoundingVertex* end = nullptr;
    edge->RetrieveTopologicalLimits(KyrSubdBooleanTrue, start, end);
    const bool startCut = spread(start);
    // Below the version level, the end is examined only if the start is cut. With an uncut start
    // and a cut end, nothing is marked there, while from that level on the faces around the end
    // are marked.
    if (bothLimits || startCut) spread(end);
  });
}

void KyrVqLoop::ResetTouchedAndReportDone() {
  ForEachEdge(*this, GetFirstEdge(), [](KyrSubdBoundingEdge* edge) {
    KyrVqCell* model = edge->GetClass();
    KyrVqEdge* modelEdge = model ? model->CastToEdge() : nullptr;
    // Both flags live on the model edge, so an edge without one is passed over. The loop's own
    // touched flag is not changed here.
    if (!modelEdge) return;
    modelEdge->SetTouched(false);
    modelEdge->SetReportDone(KyrSubdBooleanFalse);
  });
}
