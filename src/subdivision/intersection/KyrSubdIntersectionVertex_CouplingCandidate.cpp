// Connection of an intersection vertex with a candidate of its class: two vertices of one model
// vertex whose confusion limits connect make the model vertices of the limits' holders one.

#include <algorithm>
#include <vector>

#include "KyrError.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdArrayVertexP.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrVqVertex.h"

namespace {

constexpr const char* kLevelName = "Orx_Versionning_ComputeConnectionWithCandidatClass";

bool IsProjectionKind(int kind) {
  return kind >= KyrSubdOperationPosage && kind <= KyrSubdOperationHealing;
}

// The confusion limit vertices of `v`: the live limits of its corners, then the limit vertices
// its projection sources reach, each once.
std::vector<KyrSubdConfusionLimitVertex*> LimitsOf(KyrSubdIntersectionVertex* v) {
  std::vector<KyrSubdConfusionLimitVertex*> limits;
  const auto add = [&limits](KyrSubdConfusionLimitVertex* limit) {
    if (std::find(limits.begin(), limits.end(), limit) == limits.end()) limits.push_back(limit);
  };
  for (int corner = 0; corner < 4; ++corner) {
    KyrSubdConfusionLimitVertex* limit = v->GetSetConfusionLimit(corner);
    if (KyrSubdOccurence::IsLive(limit)) add(limit);
  }
  KyrSubdArrayVertexP sources;
  v->CollectProjectionSourceVertices(&sources);
  for (int i = 0; i < sources.GetCount(); ++i) {
    KyrSubdVertex* source = sources[i];
    if (source && source->IsCLV() == KyrSubdBooleanTrue) add(source->CastToCLV());
  }
  return limits;
}

KyrMathPoint PointOf(KyrSubdIntersectionVertex* v) {
  KyrMathPoint point;
  if (KyrError* error = v->ComputePoint(point))
    KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
  return point;
}

// The model vertex of a container that is a bounding vertex, else null.
KyrVqVertex* GapVertexOf(KyrSubdOccurence* container) {
  if (!container || container->IsBV() != KyrSubdBooleanTrue) return nullptr;
  return dynamic_cast<KyrVqVertex*>(container->GetClass());
}

// The model vertex of the intersection vertex that holds `limit`.
KyrVqVertex* HolderModelOf(KyrSubdConfusionLimitVertex* limit) {
  KyrSubdIntersectionVertex* holder = limit->GetLimit();
  return holder ? holder->GetVqVertex() : nullptr;
}

}  // namespace

KyrSubdBoolean KyrSubdIntersectionVertex::NeedsConnectionWithCandidateClass(
    KyrSubdIntersectionVertex* v) {
  if (!IsLive(v)) KyrSubdBlockThrowInternalError();
  if (v->GetPotentialMissing() == KyrSubdBooleanFalse && !v->GetReport()) {
    return KyrSubdBooleanTrue;
  }
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  const int kind = parameters ? static_cast<int>(parameters->_OperationType) : -1;
  if (!IsProjectionKind(kind)) return KyrSubdBooleanFalse;
  const int level = parameters->_SoftwareConfiguration
                        ? parameters->_SoftwareConfiguration->GetOrxLevel(kLevelName)
                        : 0;
  return level >= KyrOrxVersionLevel_Projection_ProjEdgeEdge && v->GetReport()
             ? KyrSubdBooleanTrue
             : KyrSubdBooleanFalse;
}

void KyrSubdIntersectionVertex::ComputeConnectionWithCandidateClass(KyrSubdIntersectionVertex* v,
                                                                    KyrSubdIntersectionVertex* w,
                                                                    void* context) {
  if (!IsLive(v) || !IsLive(w) || !v->GetVqVertex() || v->GetVqVertex() != w->GetVqVertex()) {
    KyrSubdBlockThrowInternalError();
  }
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters || !parameters->_SoftwareConfiguration) KyrSubdBlockThrowInternalError();
  const int level = parameters->_SoftwareConfiguration->GetOrxLevel(kLevelName);
  if (!IsProjectionKind(static_cast<int>(parameters->_OperationType))) {
    KyrSubdBlockThrowInternalError();
  }
  const std::vector<KyrSubdConfusionLimitVertex*> mine = LimitsOf(v);
  const std::vector<KyrSubdConfusionLimitVertex*> theirs = LimitsOf(w);
  const KyrMathPoint here = PointOf(v);
  const KyrMathPoint there = PointOf(w);

  // The tolerance: the distance between the two vertices, or the gap of the model vertex that
  // either stands at when it lies at a bounding vertex.
  KyrVqVertex* gap = GapVertexOf(v->GetContainer());
  if (!gap) gap = GapVertexOf(w->GetContainer());
  double tolerance = there.DistanceTo(here);
  if (level >= KyrOrxVersionLevel_SmartProject_ReportShellMissing && gap)
    tolerance = gap->ComputeGap();
  const bool wiresOnFaces = level >= KyrOrxVersionLevel_SmartProjection_couplingWireOnFaces;
  if (!wiresOnFaces) {
    const double resolution = GetFactoryResolution();
    if (tolerance <= resolution) tolerance = resolution;
  }

  // Every pair that connects makes the model vertex of its candidate-side holder the one of the
  // first connecting limit's holder.
  const auto connect = [&](KyrSubdIntersectionVertex* current,
                           const std::vector<KyrSubdConfusionLimitVertex*>& limits) {
    KyrVqVertex* kept = nullptr;
    bool connected = false;
    for (KyrSubdConfusionLimitVertex* a : limits) {
      for (KyrSubdConfusionLimitVertex* b : theirs) {
        if (!a || !b) KyrSubdBlockThrowInternalError();
        const KyrSubdBoolean answer = a->ComputeConnectionWithCandidate(
            b, current, w, wiresOnFaces ? nullptr : context, tolerance);
        if (answer != KyrSubdBooleanTrue) continue;
        if (!connected) kept = HolderModelOf(a);
        connected = true;
        KyrVqVertex* merged = HolderModelOf(b);
        if (kept && merged && kept != merged) kept->Merge(merged, nullptr);
      }
    }
    return connected;
  };
  if (connect(v, mine) || level < 32000 || theirs.empty()) return;

  // Only the plain level 32000 goes further, which no configuration gives: the vertex left alone
  // is projected onto the edge adjacent in the current shell, and the limits of the vertex that
  // the projection gives are tried in its place. A vertex whose first projection record has no
  // confused edge ends the pass with the intersection edge it leads to destroyed. A vertex met
  // again ends the pass too, so that the walk always ends.
  std::vector<KyrSubdIntersectionVertex*> visited = {v};
  KyrSubdIntersectionVertex* current = v;
  for (;;) {
    KyrSubdIntersectionVertex* further = nullptr;
    if (CloseAloneMissingByProjection(current, parameters->_CurrentShell, further) != 1 ||
        !IsLive(further) || std::find(visited.begin(), visited.end(), further) != visited.end())
      return;
    KyrSubdArrayProjectionDataP* records = further->GetProjectionData();
    KyrSubdProjectionData* first = records && records->GetCount() > 0 ? (*records)[0] : nullptr;
    if (!first || !first->GetConfusedEdge()) {
      if (KyrSubdIntersectionEdge* linked = further->FindLinkedIntersectionEdge()) {
        linked->Destroy(nullptr);
        KyrSubdOccurence* gone = linked;
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(gone);
      }
      return;
    }
    visited.push_back(further);
    current = further;
    if (connect(current, LimitsOf(current))) return;
  }
}
