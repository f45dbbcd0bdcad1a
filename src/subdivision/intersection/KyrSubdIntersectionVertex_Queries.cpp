// Projection and confusion queries of an intersection vertex.

#include <algorithm>
#include <vector>

#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrIntersectionCrvCrv.h"
#include "KyrIntersectionCrvSur.h"
#include "KyrLine.h"
#include "KyrMathConstants.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPCurve.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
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
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrSurface.h"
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
  // From the fixed level 32000 on every live corner is looked at in turn, and a limit whose
  // confused edge has no intersection edge for its result would be asked its second result
  // link, which nothing describes yet; below that level corner 0 alone.
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  const int level =
      configuration ? configuration->GetOrxLevel("Orx_Versionning_GeodesicParallel_ReportInit") : 0;
  const bool everyCorner = level >= kKyrOrxNeverReachedVersionLevel;
  for (int k = 0; k < 4; ++k) {
    KyrSubdConfusionLimitVertex* limit = GetSetConfusionLimit(everyCorner ? k : 0);
    if (!IsLive(limit)) continue;
    KyrSubdConfusedEdge* confused = ConfusedEdgeOf(limit);
    if (!confused) continue;
    if (KyrSubdIntersectionEdge* result = confused->GetProjectionResultEdge()) return result;
    if (everyCorner)
      KYR_NOT_YET_BUILT(
          "KyrSubdIntersectionVertex::FindLinkedIntersectionEdge (a second result link)");
  }
  return nullptr;
}
void KyrSubdIntersectionVertex::FindReplacementOnConfusedEdge(KyrSubdConfusedEdge* confused,
                                                              KyrSubdBoundingVertex* limit,
                                                              KyrSubdBoundingVertex*& bounding,
                                                              KyrSubdVertex*& vertex,
                                                              KyrSubdEdge*& edge, int& status) {
  if (!IsLive(confused) || !IsLive(limit)) KyrSubdBlockThrowInternalError();
  bounding = nullptr;
  vertex = nullptr;
  edge = nullptr;
  // The vertex of the projection result that stands for the limit.
  KyrSubdBoundingVertex* onResult = nullptr;
  if (KyrSubdIntersectionEdge* result = confused->GetProjectionResultEdge()) {
    if (result->RetrieveClass() != confused->RetrieveClass()) KyrSubdBlockThrowInternalError();
    onResult = limit->ComputeOriVsEdge(confused, result);
  }
  KyrSubdConfusionLimitVertex* other = nullptr;
  for (int corner = 0; corner < 4 && !other; ++corner) {
    KyrSubdConfusionLimitVertex* candidate = GetSetConfusionLimit(corner);
    if (candidate && IsLive(candidate) && static_cast<KyrSubdBoundingVertex*>(candidate) != limit)
      other = candidate;
  }
  KyrSubdVertex* link = nullptr;
  KyrSubdEdge* otherEdge = nullptr;
  if (!other) {
    for (KyrSubdVertex* candidate : {startBounding_, endBounding_})
      if (candidate && candidate != onResult) {
        link = candidate;
        break;
      }
    bool apart = false;
    if (onResult && link) {
      KyrSubdBoundingVertex* linked = link->CastToBoundingVertex();
      KyrSubdEdge* mine = onResult->GetEdge();
      KyrSubdEdge* its = linked ? linked->GetEdge() : nullptr;
      if (!IsLive(mine) || !IsLive(its)) KyrSubdBlockThrowInternalError();
      apart = mine != its && mine->RetrieveClass() != its->RetrieveClass();
    }
    if (!apart) {
      // The link is no longer needed: it goes on both sides.
      if (link) {
        if (interLink_ == link) interLink_ = nullptr;
        if (startBounding_ == link) ClearBoundingLink(1);
        if (endBounding_ == link) ClearBoundingLink(-1);
        if (KyrSubdBoundingVertex* linked = link->CastToBoundingVertex())
          if (KyrSubdTwinVertexData* twin = linked->GetTwinData())
            if (twin->GetInter() == this) twin->SetInter(nullptr);
      }
      bounding = onResult;
      status = 1;
      return;
    }
  } else {
    otherEdge = ConfusedEdgeOf(other);
    if (!otherEdge) otherEdge = other->GetEdge();
    if (!IsLive(otherEdge)) KyrSubdBlockThrowInternalError();
    auto* zone = otherEdge->CastToConfusedEdge();
    if (KyrSubdIntersectionEdge* result = zone ? zone->GetProjectionResultEdge() : nullptr) {
      if (result->RetrieveClass() != otherEdge->RetrieveClass()) KyrSubdBlockThrowInternalError();
      link = other->ComputeOriVsEdge(otherEdge, result);
    }
  }
  bounding = onResult;
  vertex = otherEdge ? nullptr : link;
  edge = otherEdge;
  status = !link && !otherEdge ? 1 : -1;
}
// The vertex's point carried onto `curve`: along `direction` when one is given, otherwise at the
// same parameter when `curve` is the edge's own edge curve, else across the plane normal to the
// edge at the vertex.
namespace {

// The point of `curve` at `param`: a point of the edge curve itself when `curve` is one, else a
// point of the curve (the projection answers points of edge curves only).
KyrPointOnEdgeCurve* PointOnTarget(KyrGeoFactory* factory, KyrCurve* curve,
                                   const KyrCrvParam& param) {
  auto* edgeCurve = dynamic_cast<KyrEdgeCurve*>(curve);
  if (!edgeCurve) KyrSubdBlockThrowInternalError();
  return factory->CreatePointOnEdgeCurve(curve, param, edgeCurve);
}

// Takes the temporary `object` out of `factory` again.
template <typename T>
void RemoveTemporary(KyrGeoFactory* factory, T* object) {
  if (object) factory->Remove(object);
}

}  // namespace

void KyrSubdIntersectionVertex::ComputeProjectedPoint(KyrSubdEdge* edge, KyrCurve* curve,
                                                      KyrCrvLimits* limits,
                                                      KyrPointOnEdgeCurve*& point,
                                                      KyrMathDirection* direction) {
  if (!edge || !curve) KyrSubdBlockThrowInternalError();
  point = nullptr;
  KyrGeoFactory* factory = GetFactory();
  if (!factory || !ParametersInSession()) KyrSubdBlockThrowInternalError();
  const int level = LevelOf("");
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  // The vertex's point: that of its support point, else the one its container computes.
  KyrMathPoint here;
  if (KyrPointOnEdgeCurve* support = GetPOEC())
    here = support->GetMathPoint();
  else if (KyrError* error = ComputePoint(here))
    KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);

  if (direction) {
    // Along the direction: the first crossing of the target with the line through the point.
    KyrLine* line = factory->CreateLine(here, *direction);
    if (!line) KyrSubdBlockThrowInternalError();
    KyrIntersectionCrvCrv* operation = nullptr;
    bool found = false;
    KyrCrvParam at;
    try {
      operation = KyrCreateIntersection(factory, configuration, curve, line, 1);
      if (limits) operation->SetLimits(curve, *limits);
      operation->Run();
      operation->BeginningPoint();
      if (operation->NextPoint()) {
        at = operation->GetCrvParam(curve);
        found = true;
      }
    } catch (...) {
      if (operation) operation->Remove();
      RemoveTemporary(factory, line);
      throw;
    }
    operation->Remove();
    RemoveTemporary(factory, line);
    if (found) point = PointOnTarget(factory, curve, at);
    if (!point) KyrSubdBlockThrowInternalError();
    return;
  }

  KyrVqEdge* model = edge->GetVqEdge();
  KyrEdgeCurve* own = model ? model->GetCurve() : nullptr;
  if (!own) KyrSubdBlockThrowInternalError();
  KyrPointOnEdgeCurve* on = RetrievePOECOnEdge(edge, 1);
  KyrCrvParam param;
  if (!on || !on->GetParam(own, param)) KyrSubdBlockThrowInternalError();
  if (curve == own && level >= KyrOrxVersionLevel_SubdIV_GetProjectedPoint_Trivial) {
    point = factory->CreatePointOnEdgeCurve(own, param, own);
    if (!point) KyrSubdBlockThrowInternalError();
    return;
  }

  // Across the plane normal to the model edge at the point. Of several crossings, an edge on a
  // surface keeps the one nearest to the surface normal through the point, any other the first.
  const KyrMathVector tangent = own->EvalFirstDerivative(param);
  if (tangent.Norm() <= 0.0) KyrSubdBlockThrowInternalError();
  KyrPlane* plane = factory->CreatePlane(here, KyrMathDirection(tangent));
  if (!plane) KyrSubdBlockThrowInternalError();
  KyrIntersectionCrvSur* operation = nullptr;
  bool found = false;
  KyrCrvParam at;
  try {
    operation = KyrCreateIntersection(factory, configuration, curve, plane, 1);
    if (limits) operation->SetLimits(*limits);
    operation->Run();
    // A stretch of the target lying in the plane is no projected point; its p-line goes.
    operation->BeginningCurve();
    while (operation->NextCurve()) RemoveTemporary(factory, operation->GetPCurve());
    const int count = operation->GetNumberOfPoints();
    KyrPCurve* pcurve = count > 1 ? edge->RetrievePCurve() : nullptr;
    KyrMathVector normal;
    bool hasNormal = false;
    if (pcurve && pcurve->GetSurface()) {
      KyrCrvParam onPCurve;
      if (on->GetParam(pcurve, onPCurve))
        hasNormal = pcurve->GetSurface()->EvalNormal(pcurve->EvalParam(onPCurve), normal) &&
                    normal.Norm() > 0.0;
    }
    double best = factory->GetResolution() * KyrMathInfinite;
    operation->BeginningPoint();
    while (operation->NextPoint()) {
      const KyrCrvParam candidate = operation->GetCrvParam();
      if (!hasNormal) {
        at = candidate;
        found = true;
        break;
      }
      const KyrMathVector offset = curve->EvalPoint(candidate) - here;
      const double distance = offset.Cross(normal).Norm() / normal.Norm();
      if (!found || distance < best) {
        best = distance;
        at = candidate;
        found = true;
      }
    }
  } catch (...) {
    if (operation) operation->Remove();
    RemoveTemporary(factory, plane);
    throw;
  }
  operation->Remove();
  RemoveTemporary(factory, plane);
  if (found) point = PointOnTarget(factory, curve, at);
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
