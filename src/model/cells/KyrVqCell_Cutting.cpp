// The cutting work of edges and vertices on their hidden occurrences: the lying-on data that an
// earlier run left on a cell becomes active cuttings for a later run on a body, goes back to
// lying-on data afterwards, or is dropped.

#include "KyrSubdCutting.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIsolateGarbage.h"
#include "KyrSubdVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqSubdTools.h"
#include "KyrVqVertex.h"

namespace {

// The body that owns an occurrence: the owning body of its container's topology leader; null
// without a container, a leader or a body.
KyrVqBody* OwnerOf(KyrSubdOccurence* occurrence) {
  KyrSubdOccurence* container = occurrence->HasContainer();
  KyrVqTopology* leader = container ? container->GetVqTopologyLeader() : nullptr;
  return leader ? leader->GetUpwardLinksBody() : nullptr;
}

bool IsHidden(KyrSubdOccurence* occurrence) {
  return occurrence->IsHiddenOccurence() == KyrSubdBooleanTrue;
}

bool BelongsToLyingOn(KyrSubdOccurence* occurrence) {
  KyrSubdBoolean representation = KyrSubdBooleanUnset;
  return occurrence->BelongsToLyingOn(representation) == KyrSubdBooleanTrue;
}

// Whether the lying-on data that the occurrence lies on is missing or being removed.
bool LiesOnMissingData(KyrSubdOccurence* occurrence) {
  return KyrSubdOccurenceTestCellFlag(occurrence) != 0;
}

// A body other than the cell's own has its upward links made current before the walk.
void PrepareBody(KyrVqTopology* cell, KyrVqBody* body, const char* method) {
  if (body && body != cell->GetUpwardLinksBody()) body->EnsureInverseCache(body, method, 1);
}

// The occurrence at `i`; a null element is an internal error.
template <class Array>
auto CheckedAt(Array& occurrences, int i) {
  auto* occurrence = occurrences[i];
  if (!occurrence) KyrSubdBlockThrowInternalError();
  return occurrence;
}

// Calls `visit` on each hidden occurrence of `occurrences`, in order; answers whether there was
// one (a cell without any loses its hidden-occurrence flag).
template <class Array, class Visit>
bool VisitHidden(Array& occurrences, Visit visit) {
  bool seen = false;
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    auto* occurrence = CheckedAt(occurrences, i);
    if (!IsHidden(occurrence)) continue;
    seen = true;
    visit(occurrence);
  }
  return seen;
}

}  // namespace

// ---- Edge ----------------------------------------------------------------------------------

void KyrVqEdge::ActivateCutting(KyrVqBody* body, int mode) {
  CheckFreeze("EdgeActivateCutting");
  if (HasHiddenOccurrenceFlag()) {
    PrepareBody(this, body, "ActivateCutting");
    KyrSubdIsolateGarbage holder;
    const bool seen = VisitHidden(subdEdges_, [&](KyrSubdEdge* occurrence) {
      KyrVqBody* owner = OwnerOf(occurrence);
      if (!owner) return;
      if (owner == body || (!body && mode == 0)) {
        if (BelongsToLyingOn(occurrence)) {
          FromLyingOnToCutting(body, occurrence, mode);
          if (mode == 0) return;
        }
      } else if (body && mode == 0) {
        return;
      } else {
        holder.GetOccurences().Add(occurrence);
        if (KyrSubdEdge* confused = occurrence->GetConfusedEdge())
          holder.GetOccurences().Add(confused);
      }
      // The intersection edges pass the activation on to their confusion limits.
      if (occurrence->IsIE() == KyrSubdBooleanTrue) occurrence->ActivateCutting(body, mode);
      KyrSubdEdge* confused = occurrence->GetConfusedEdge();
      if (confused && confused->IsIE() == KyrSubdBooleanTrue) confused->ActivateCutting(body, mode);
    });
    holder.ReleaseAll();
    if (!seen) ClearHiddenOccurrenceFlag();
  }
  KyrVqVertex* start = nullptr;
  KyrVqVertex* end = nullptr;
  GetVerticesImpl(&start, &end);
  if (start) start->ActivateCutting(body, mode);
  if (end) end->ActivateCutting(body, mode);
}

void KyrVqEdge::DesactivateCutting() {
  if (HasHiddenOccurrenceFlag()) {
    const bool seen = VisitHidden(subdEdges_, [&](KyrSubdEdge* occurrence) {
      if (!BelongsToLyingOn(occurrence)) FromCuttingToLyingOn(occurrence);
    });
    if (!seen) ClearHiddenOccurrenceFlag();
  }
  KyrVqVertex* start = nullptr;
  KyrVqVertex* end = nullptr;
  GetVerticesImpl(&start, &end);
  if (start) start->DesactivateCutting();
  if (end) end->DesactivateCutting();
}

void KyrVqEdge::DestroyCutting(KyrVqBody* body) {
  PrepareBody(this, body, "DestroyCutting");
  if (HasHiddenOccurrenceFlag()) {
    KyrSubdIsolateGarbage holder;
    const bool seen = VisitHidden(subdEdges_, [&](KyrSubdEdge* occurrence) {
      if (LiesOnMissingData(occurrence)) {
        holder.GetOccurences().Add(occurrence);
        return;
      }
      KyrVqBody* owner = OwnerOf(occurrence);
      if (!owner || (body && owner != body)) return;
      const KyrSubdBoolean iso = occurrence->GetIsoDimContainer();
      if (iso == KyrSubdBooleanTrue) {
        holder.GetOccurences().Add(occurrence);
        KyrSubdEdge* confused = occurrence->GetConfusedEdge();
        if (confused && confused->IsIE() == KyrSubdBooleanTrue) {
          if (!LiesOnMissingData(confused)) confused->ActivateCutting(nullptr, 1);
          holder.GetOccurences().Add(confused);
        }
      } else if (iso == KyrSubdBooleanFalse) {
        holder.GetOccurences().Add(occurrence);
        occurrence->ActivateCutting(nullptr, 1);
      } else {
        KyrSubdBlockThrowInternalError();
      }
    });
    holder.ReleaseAll();
    if (!seen) ClearHiddenOccurrenceFlag();
  }
  KyrVqVertex* start = nullptr;
  KyrVqVertex* end = nullptr;
  GetVerticesImpl(&start, &end);
  // A vertex keeps its hidden occurrences while another of its edges still carries cuttings.
  for (KyrVqVertex* vertex : {start, end})
    if (vertex && KyrSubdCuttingUpdateCellCuttings(vertex) == 0) vertex->DestroyCutting(body);
}

// ---- Vertex --------------------------------------------------------------------------------

void KyrVqVertex::ActivateCutting(KyrVqBody* body, int mode) {
  CheckFreeze("VertexActivateCutting");
  if (!(state_ & kFlagHiddenOccurrence)) return;
  PrepareBody(this, body, "ActivateCutting");
  KyrSubdIsolateGarbage holder;
  const bool seen = VisitHidden(subdVertices_, [&](KyrSubdVertex* occurrence) {
    KyrVqBody* owner = OwnerOf(occurrence);
    if (!owner) return;
    if (owner == body || (!body && mode == 0)) {
      if (BelongsToLyingOn(occurrence)) FromLyingOnToCutting(body, occurrence);
    } else if (!(body && mode == 0)) {
      holder.GetOccurences().Add(occurrence);
    }
  });
  holder.ReleaseAll();
  if (!seen) ClearHiddenOccurrenceFlag();
}

void KyrVqVertex::DesactivateCutting() {
  if (!(state_ & kFlagHiddenOccurrence)) return;
  const bool seen = VisitHidden(subdVertices_, [&](KyrSubdVertex* occurrence) {
    if (!BelongsToLyingOn(occurrence)) FromCuttingToLyingOn(occurrence);
  });
  if (!seen) ClearHiddenOccurrenceFlag();
}

void KyrVqVertex::DestroyCutting(KyrVqBody* body) {
  if (!(state_ & kFlagHiddenOccurrence)) return;
  PrepareBody(this, body, "DestroyCutting");
  KyrSubdIsolateGarbage holder;
  const bool seen = VisitHidden(subdVertices_, [&](KyrSubdVertex* occurrence) {
    if (LiesOnMissingData(occurrence)) {
      holder.GetOccurences().Add(occurrence);
      return;
    }
    KyrVqBody* owner = OwnerOf(occurrence);
    if (owner && (!body || owner == body)) holder.GetOccurences().Add(occurrence);
  });
  holder.ReleaseAll();
  if (!seen) ClearHiddenOccurrenceFlag();
}
