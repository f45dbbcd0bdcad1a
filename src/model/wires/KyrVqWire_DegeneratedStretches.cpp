// Projected pieces of a wire whose projection degenerated to a point: whether such a point is
// connected to a projected edge, the replacement of a projection closed on one model vertex by
// that vertex's intersection vertex, and the removal of the connected degenerated pieces before
// the solutions are enumerated.

#include <vector>

#include "KyrOrxVersionLevels.h"
#include "KyrReadOnce.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdGraphLevels.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdSettings.h"
#include "KyrVqCell.h"
#include "KyrVqVertex.h"
#include "KyrVqWire_SolutionWalk.h"

using namespace KyrVqWireSolutions;

namespace {

// The name under which the replacement of degenerated projections reads its level.
constexpr const char* kDegenerationLevelName = "GxRR25 Orx Level";

// The levels of these edits that no exported constant names: their per-name override, read once
// per process; without one no level reaches them.
int DegenerateToVertexThreshold() {
  static KyrReadOnce<int> once;
  return once.Get([] { return KyrSubdGraphReadThreshold("SmartProjection_DegenerateIEToIV"); });
}
int LessRestrictedThreshold() {
  static KyrReadOnce<int> once;
  return once.Get([] { return KyrSubdGraphReadThreshold("SmartProj_DegenerationLessRestricted"); });
}
int ConnectExtremitiesThreshold() {
  static KyrReadOnce<int> once;
  return once.Get(
      [] { return KyrSubdGraphReadThreshold("SmartProject_ConnectExtremitiesOfDegenerated"); });
}

bool HasEdgeLink(KyrSubdIntersectionVertex* vertex) {
  return vertex->GetBoundingLink(1) || vertex->GetBoundingLink(-1);
}

// Whether `vertex` or a vertex of its report ring links an edge. A ring that does not come back
// to its start is walked no further than the vertices it has shown.
bool RingHasEdgeLink(KyrSubdIntersectionVertex* vertex) {
  std::vector<KyrSubdIntersectionVertex*> seen;
  for (KyrSubdIntersectionVertex* at = vertex; at; at = at->GetReport()) {
    for (KyrSubdIntersectionVertex* met : seen)
      if (met == at) return false;
    seen.push_back(at);
    if (HasEdgeLink(at)) return true;
  }
  return false;
}

// The intersection vertex among the engine vertices of `model` at `i`; a null entry is the
// engine's internal error.
KyrSubdIntersectionVertex* IntersectionVertexAt(KyrVqVertex* model, int i) {
  KyrSubdVertex* vertex = model->GetSubdVertices()[i];
  if (!vertex) KyrSubdBlockThrowInternalError();
  return vertex->CastToIntersectionVertex();
}

}  // namespace

KyrSubdBoolean KyrVqWire::IsConnected(KyrSubdConfusedEdge* confused) {
  const int level = RequiredLevel(kChoiceLevelName);
  if (!IsLive(confused)) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* point = confused->GetProjectionResultVertex();
  if (!IsLive(point)) KyrSubdBlockThrowInternalError();
  if (RingHasEdgeLink(point)) return KyrSubdBooleanTrue;
  if (level < KyrOrxVersionLevel_Projection_ProjEdgeEdge) return KyrSubdBooleanFalse;
  if (KyrVqVertex* model = point->GetVqVertex()) {
    for (int i = 0; i < model->GetSubdVerticesCount(); ++i) {
      KyrSubdIntersectionVertex* other = IntersectionVertexAt(model, i);
      if (other && RingHasEdgeLink(other)) return KyrSubdBooleanTrue;
    }
  }
  return KyrSubdBooleanFalse;
}

KyrSubdBoolean KyrVqWire::IsDegDegConnected(KyrSubdConfusedEdge* confused) {
  if (!IsLive(confused)) KyrSubdBlockThrowInternalError();
  const int level = RequiredLevel(kDegenerationLevelName);
  KyrSubdIntersectionVertex* point = confused->GetProjectionResultVertex();
  KyrSubdIntersectionEdge* replaced = nullptr;
  if (!point) {
    if (level < DegenerateToVertexThreshold()) return KyrSubdBooleanFalse;
    replaced = confused->GetProjectionResultEdge();
    if (!replaced) return KyrSubdBooleanFalse;
    KyrSubdBoundingVertex* start = replaced->GetStart();
    KyrSubdBoundingVertex* end = replaced->GetEnd();
    KyrVqVertex* model = start ? start->GetVqVertex() : nullptr;
    if (!model || !end || end->GetVqVertex() != model) return KyrSubdBooleanFalse;
    KyrSubdOccurence* reference = nullptr;
    const bool restricted = level < LessRestrictedThreshold();
    for (int i = 0; i < model->GetSubdVerticesCount(); ++i) {
      KyrSubdIntersectionVertex* candidate = IntersectionVertexAt(model, i);
      if (!candidate) continue;
      if (!point) {
        point = candidate;
        reference = candidate->GetContainer();
        continue;
      }
      if (!restricted) continue;
      KyrSubdOccurence* carrier = candidate->GetContainer();
      if (!carrier || !reference || !carrier->GetClass() ||
          carrier->GetClass() != reference->GetClass())
        return KyrSubdBooleanFalse;
    }
    if (!point || !reference) return KyrSubdBooleanFalse;
  }
  if (confused->IsDegeneratedEdge(GetFactoryResolution()) != KyrSubdBooleanTrue)
    return KyrSubdBooleanFalse;
  if (replaced) {
    // The piece now projects onto the point: the edge forgets it and goes to the collector.
    replaced->UnlinkProjectionData(confused);
    confused->SetProjectionResult(point);
    point->LinkProjectionData(new KyrSubdProjectionData(nullptr, confused));
    replaced->IsolateAndDelete();
  }
  return IsConnected(confused);
}

void KyrVqWire::SuppressDegDegConnected() {
  const int level = RequiredLevel(kChoiceLevelName);
  KyrSubdBoundingEdge* first = FirstEdgeOf(this);
  std::vector<KyrSubdConfusedEdge*> found;
  for (KyrSubdBoundingEdge* edge = first; edge; edge = NextEdgeOf(this, first, edge)) {
    KyrSubdArrayOccurenceP* contents = edge->GetIsoDimContents();
    if (!contents) continue;
    for (int i = 0; i < edge->GetIsoDimContentsCount(); ++i) {
      KyrSubdOccurence* content = (*contents)[i];
      if (!content) KyrSubdBlockThrowInternalError();
      KyrSubdConfusedEdge* confused = content->CastToConfusedEdge();
      if (confused && IsDegDegConnected(confused) == KyrSubdBooleanTrue) found.push_back(confused);
    }
  }
  const bool connectEnds = level >= ConnectExtremitiesThreshold();
  for (KyrSubdConfusedEdge* confused : found) {
    if (!confused) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionVertex* point = confused->GetProjectionResultVertex();
    if (!IsLive(point)) KyrSubdBlockThrowInternalError();
    if (connectEnds) {
      KyrSubdBoundingVertex* start = nullptr;
      KyrSubdBoundingVertex* end = nullptr;
      confused->RetrieveTopologicalLimits(KyrSubdBooleanTrue, start, end);
      auto bounded = [](KyrSubdBoundingVertex* limit) -> KyrSubdIntersectionVertex* {
        KyrSubdConfusionLimitVertex* confusion = limit ? limit->CastToCLV() : nullptr;
        return confusion ? confusion->GetLimit() : nullptr;
      };
      KyrSubdIntersectionVertex* a = bounded(start);
      KyrSubdIntersectionVertex* b = bounded(end);
      KyrVqCell* cellA = a ? a->GetClass() : nullptr;
      KyrVqCell* cellB = b ? b->GetClass() : nullptr;
      if (cellA && cellB && cellA != cellB) {
        KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
        cellA->Merge(cellB, parameters ? parameters->_SoftwareConfiguration : nullptr);
      }
    }
    confused->Destroy(nullptr);
    if (point->GetProjectionSources() && confused->GetProjectionResultVertex())
      point->UnlinkProjectionData(confused);
    confused->SetProjectionResult(nullptr);
    KyrSubdOccurence* dead = confused;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
  }
}
