// Projection and confusion queries of an intersection vertex.

#include <algorithm>
#include <vector>

#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdSettings.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdArrayVertexP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdSession.h"
#include "KyrVqEdge.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

KyrSubdIntersectionEdge* KyrSubdIntersectionVertex::FindLinkedIntersectionEdge() {
  KyrSubdVertex* link = startBounding_ ? startBounding_ : endBounding_;
  KyrSubdBoundingVertex* bounding = link ? link->CastToBoundingVertex() : nullptr;
  KyrSubdEdge* edge = bounding ? bounding->GetEdge() : nullptr;
  if (edge && edge->IsIE() == KyrSubdBooleanTrue)
    return static_cast<KyrSubdIntersectionEdge*>(edge);
  // From the fixed level 32000 on every corner is looked at, and a second result link too;
  // below it corner 0 alone (asked four times, as it always was).
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  const int level =
      configuration ? configuration->GetOrxLevel("Orx_Versionning_GeodesicParallel_ReportInit") : 0;
  if (level >= kKyrOrxNeverReachedVersionLevel)
    KYR_NOT_YET_BUILT("KyrSubdConfusedEdge second result link");
  KyrSubdConfusedEdge* confused = ConfusedEdgeOf(GetSetConfusionLimit(0));
  return confused ? confused->GetProjectionResultEdge() : nullptr;
}
void KyrSubdIntersectionVertex::FindReplacementOnConfusedEdge(KyrSubdConfusedEdge*,
                                                              KyrSubdIntersectionVertex*,
                                                              KyrSubdBoundingVertex*&,
                                                              KyrSubdIntersectionVertex*&,
                                                              KyrSubdConfusionLimitEdge*&, int&) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::FindReplacementOnConfusedEdge");
}
// The vertex's point carried onto `curve`: along `direction` when one is given, otherwise at the
// same parameter when `curve` is the edge's own edge curve, else across the plane normal to the
// edge at the vertex.
void KyrSubdIntersectionVertex::ComputeProjectedPoint(KyrSubdEdge* edge, KyrCurve* curve,
                                                      KyrCrvLimits* limits,
                                                      KyrPointOnEdgeCurve*& point,
                                                      KyrMathDirection* direction) {
  if (!edge || !curve) KyrSubdBlockThrowInternalError();
  point = nullptr;
  KyrGeoFactory* factory = GetFactory();
  if (!ParametersInSession()) KyrSubdBlockThrowInternalError();
  const int level = LevelOf("");
  (void)limits;
  if (direction) KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::ComputeProjectedPoint (direction)");
  KyrVqEdge* model = edge->GetVqEdge();
  KyrEdgeCurve* own = model ? model->GetCurve() : nullptr;
  if (!own) KyrSubdBlockThrowInternalError();
  KyrPointOnEdgeCurve* on = RetrievePOECOnEdge(edge, 1);
  KyrCrvParam param;
  if (!on || !on->GetParam(own, param)) KyrSubdBlockThrowInternalError();
  if (curve == own && level >= KyrOrxVersionLevel_SubdIV_GetProjectedPoint_Trivial)
    point = factory->CreatePointOnEdgeCurve(own, param, own);
  else
    KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::ComputeProjectedPoint (normal plane)");
  if (!point) KyrSubdBlockThrowInternalError();
}
namespace {
// The ends of the edges projected onto `edge` that stand on `side` (1 the start, -1 the end,
// both read against each projected edge's orientation to the projection).
void AppendProjectedEnds(KyrSubdIntersectionEdge* edge, int side, KyrSubdArrayVertexP* out) {
  KyrSubdArrayProjectionDataP* sources = edge->GetProjectionSources();
  if (!sources) return;
  for (int i = 0; i < sources->GetCount(); ++i) {
    KyrSubdProjectionData* record = (*sources)[i];
    if (!record) KyrSubdBlockThrowInternalError();
    KyrSubdOccurence* occurrence = record->GetConfusedEdge();
    KyrSubdConfusedEdge* projected = occurrence ? occurrence->CastToConfusedEdge() : nullptr;
    if (!projected) continue;
    const int s = projected->GetThisVsProjection() == KyrSubdBooleanTrue ? side : -side;
    KyrSubdVertex* end = s == 1 ? static_cast<KyrSubdVertex*>(projected->GetStart())
                                : static_cast<KyrSubdVertex*>(projected->GetEnd());
    if (end) out->FindOrAdd(end);
  }
}
}  // namespace

// The vertices whose projection made this vertex: the matching ends of the edges projected onto
// the intersection edges of its bounding links and of its corner limits' projections, then the
// ends of its own projection records.
void KyrSubdIntersectionVertex::CollectProjectionSourceVertices(KyrSubdArrayVertexP* out) {
  if (!out) KyrSubdBlockThrowInternalError();
  const int level = LevelOf("Orx_Versionning_Projection_ProjEdgeEdge");
  for (int side : {1, -1}) {
    KyrSubdVertex* link = GetBoundingLink(side);
    KyrSubdBoundingVertex* bounding = link ? link->CastToBoundingVertex() : nullptr;
    KyrSubdEdge* edge = bounding ? bounding->GetEdge() : nullptr;
    if (edge && edge->IsIE() == KyrSubdBooleanTrue)
      AppendProjectedEnds(static_cast<KyrSubdIntersectionEdge*>(edge), side, out);
  }
  for (int corner = 0; corner < 4; ++corner) {
    KyrSubdConfusionLimitVertex* limit = GetSetConfusionLimit(corner);
    KyrSubdConfusedEdge* confused = ConfusedEdgeOf(limit);
    if (!confused) continue;
    int side = static_cast<KyrSubdVertex*>(limit) == confused->GetStart() ? 1 : -1;
    KyrSubdIntersectionEdge* result = confused->GetProjectionResultEdge();
    if (!result) continue;
    if (level >= KyrOrxVersionLevel_Projection_NormalcouplingWireOnFaces &&
        result->GetOriVsClass() != confused->GetOriVsClass())
      side = -side;
    AppendProjectedEnds(result, side, out);
  }
  if (level < KyrOrxVersionLevel_Projection_ProjEdgeEdge || !projectionData_) return;
  for (int i = 0; i < projectionData_->GetCount(); ++i) {
    KyrSubdProjectionData* record = (*projectionData_)[i];
    if (!record) KyrSubdBlockThrowInternalError();
    KyrSubdOccurence* occurrence = record->GetConfusedEdge();
    KyrSubdEdge* confused = occurrence ? occurrence->CastToEdge() : nullptr;
    if (!confused) continue;
    if (confused->GetEnd()) out->FindOrAdd(confused->GetEnd());
    if (confused->GetStart()) out->FindOrAdd(confused->GetStart());
  }
}
// A point solution on an edge curve of a loop splits the intersection edges of the loop's face
// when exactly two of them pass through its model vertex, on curves that edge curves there
// carry too.
KyrSubdBoolean KyrSubdIntersectionVertex::IsSplittingIntersectionEdgesOnFace(
    KyrSoftwareConfiguration* configuration) {
  const int level =
      configuration ? configuration->GetOrxLevel("") : kKyrOrxNeverReachedVersionLevel;
  if (IsPointSolution() != KyrSubdBooleanTrue) return KyrSubdBooleanFalse;
  KyrVqVertex* model = GetVqVertex();
  if (!model) KyrSubdBlockThrowInternalError();
  KyrSubdEdge* container = container_ ? container_->CastToEdge() : nullptr;
  if (!container || container->IsEC() != KyrSubdBooleanTrue) return KyrSubdBooleanFalse;
  auto* loop = dynamic_cast<KyrVqLoop*>(container->RetrieveEdgeDomain());
  if (!loop) KyrSubdBlockThrowInternalError();
  KyrSubdOccurence* face = loop->RetrieveFace();
  std::vector<KyrEdgeCurve*> crossing, carried;
  int counted = 0;
  KyrSubdArrayMemVertexP& occurrences = model->GetSubdVertices();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdVertex* occurrence = occurrences[i];
    KyrSubdBoundingVertex* bounding = occurrence ? occurrence->CastToBoundingVertex() : nullptr;
    KyrSubdEdge* edge = bounding ? bounding->GetEdge() : nullptr;
    if (!edge || occurrence == this) continue;
    KyrVqEdge* modelEdge = edge->GetVqEdge();
    KyrEdgeCurve* curve = modelEdge ? modelEdge->GetCurve() : nullptr;
    auto addOnce = [curve](std::vector<KyrEdgeCurve*>& list) {
      if (std::find(list.begin(), list.end(), curve) == list.end()) list.push_back(curve);
    };
    if (edge->IsIE() == KyrSubdBooleanTrue && face && edge->GetContainer() == face) {
      addOnce(crossing);
      ++counted;
    } else if (edge->IsEC() == KyrSubdBooleanTrue) {
      addOnce(carried);
    }
  }
  if (counted != 2) return KyrSubdBooleanFalse;
  if (crossing.size() != 2) {
    if (level >= KyrOrxVersionLevel_SubdIV_IVSplitIEOnSameFace_ConsiderDegeneratedIE)
      return KyrSubdBooleanFalse;
    KyrSubdBlockThrowInternalError();
  }
  for (KyrEdgeCurve* curve : crossing)
    if (std::find(carried.begin(), carried.end(), curve) == carried.end())
      return KyrSubdBooleanFalse;
  return KyrSubdBooleanTrue;
}
// The faces of `shell` at the vertex: its edge's face when that face belongs to the shell and
// the face of the edge adjacent in the shell, or the face it lies in.
void KyrSubdIntersectionVertex::ExtractFacesInShell(KyrVqShell* shell, KyrSubdArrayFaceP* faces) {
  if (!shell || !faces || !IsLive(container_)) KyrSubdBlockThrowInternalError();
  auto addFaceOf = [&](KyrSubdEdge* edge, bool checkShell) {
    KyrSubdBoundingFace* face = edge ? edge->RetrieveFace() : nullptr;
    if (!face || (checkShell && face->SelectOperandShell() != shell)) return;
    faces->FindOrAdd(face);
  };
  switch (GetContainerDimension()) {
    case 0: {
      KyrSubdBoundingVertex* vertex = ContainerVertex();
      if (!vertex) KyrSubdBlockThrowInternalError();
      addFaceOf(vertex->GetEdge(), true);
      vertex->ExtractFacesFromShell(shell, nullptr, faces);
      return;
    }
    case 1: {
      KyrSubdEdge* edge = container_->CastToEdge();
      addFaceOf(edge, true);
      if (edge) addFaceOf(edge->GetAdjacentEdge(shell, 1), false);
      return;
    }
    case 2: {
      auto* face = dynamic_cast<KyrSubdFace*>(container_);
      if (!face) KyrSubdBlockThrowInternalError();
      faces->Add(face);
      return;
    }
    default:
      KyrSubdBlockThrowInternalError();
  }
}
void KyrSubdIntersectionVertex::CheckSharedVerticesWithContainer(KyrVqEdge*) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::CheckSharedVerticesWithContainer");
}
// Projection data are degenerated when every record's confused edge runs between two vertices
// of one model vertex (or, from the degenerated-projection level on, two at one bounding vertex).
KyrSubdBoolean KyrSubdIntersectionVertex::AreProjectionDataDegenerated() {
  const int level = LevelOf("Orx_Versionning_Projection_BooleanStabilization");
  if (!projectionData_) return KyrSubdBooleanFalse;
  for (int i = 0; i < projectionData_->GetCount(); ++i) {
    KyrSubdProjectionData* record = (*projectionData_)[i];
    if (!record) KyrSubdBlockThrowInternalError();
    KyrSubdOccurence* occurrence = record->GetConfusedEdge();
    KyrSubdConfusedEdge* confused = occurrence ? occurrence->CastToConfusedEdge() : nullptr;
    if (!confused) return KyrSubdBooleanFalse;
    auto* start = dynamic_cast<KyrSubdConfusionLimitVertex*>(confused->GetStart());
    auto* end = dynamic_cast<KyrSubdConfusionLimitVertex*>(confused->GetEnd());
    KyrSubdIntersectionVertex* first = start ? start->GetLimit() : nullptr;
    KyrSubdIntersectionVertex* second = end ? end->GetLimit() : nullptr;
    if (!first || !second) return KyrSubdBooleanFalse;
    if (first->GetVqVertex() == second->GetVqVertex()) continue;
    const bool atOneVertex = second->container_ && second->container_->CastToBoundingVertex() &&
                             second->container_ == first->container_;
    if (!atOneVertex || level < KyrOrxVersionLevel_Projection_DegeneratedProjected)
      return KyrSubdBooleanFalse;
  }
  return KyrSubdBooleanTrue;
}
