// The coupling of the projections at a bounding vertex: the edges that meet at the vertex were
// projected onto faces of the other operand, and their images must meet again. Images at one
// point have their model vertices merged; the intersection vertices gathered at the vertex are
// coupled pair by pair.

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "KyrCouplingProjectionOnSurface.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrListTypes.h"
#include "KyrMacroPoint.h"
#include "KyrMapX.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayPCurveP.h"
#include "KyrSubdArrayVertexP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurveComputation.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdGraphLevels.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrTopData.h"
#include "KyrTopSharpness.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

KyrSubdParameters* Parameters() {
  return KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
}

int StabilizationLevel(KyrSoftwareConfiguration* configuration) {
  return configuration->GetOrxLevel("Orx_Versionning_Projection_BooleanStabilization");
}

KyrSubdIntersectionVertex* AsIntersectionVertex(KyrSubdOccurence* occurrence) {
  return occurrence ? occurrence->CastToIntersectionVertex() : nullptr;
}

// The thresholds that the level table gives no constant for: their per-name override, read once
// per process; without one no level reaches them, and the older behaviour runs.
int JonctionToleranceThreshold() {
  static KyrReadOnce<int> once;
  return once.Get([] { return KyrSubdGraphReadThreshold("Projection_JonctionTolerance"); });
}

int StabilizeCouplingThreshold() {
  static KyrReadOnce<int> once;
  return once.Get([] { return KyrSubdGraphReadThreshold("Projection_Stabilize_Coupling"); });
}

// The representatives that the confusion test linked anew (state 1) leave again.
void DiscardNewRepresentatives(KyrSubdIntersectionVertex* ra, int stateA,
                               KyrSubdIntersectionVertex* rb, int stateB) {
  for (auto [vertex, state] : {std::pair{ra, stateA}, std::pair{rb, stateB}}) {
    if (state != 1 || !KyrSubdOccurence::IsLive(vertex)) continue;
    vertex->Isolate();
    KyrSubdOccurence* dead = vertex;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
  }
}

// The angle within which the faces along the coupling edge count as tangent: half a degree.
constexpr double kHalfDegree = 0.0087266463;

// The start and end points on edge curve of `edge`, in the order of its orientation against its
// class (1: start then end; -1: end then start; another value: internal error).
void OrderedEnds(KyrSubdEdge* edge, KyrSubdBoolean sense, KyrPointOnEdgeCurve*& low,
                 KyrPointOnEdgeCurve*& high) {
  KyrSubdBoundingVertex* start = edge->GetStart();
  KyrSubdBoundingVertex* end = edge->GetEnd();
  if (!start || !end) KyrSubdBlockThrowInternalError();
  low = start->RetrievePOEC();
  high = end->RetrievePOEC();
  if (sense == KyrSubdBooleanFalse)
    std::swap(low, high);
  else if (sense != KyrSubdBooleanTrue)
    KyrSubdBlockThrowInternalError();
}

// The point on `face` of the image `image`: the point of the first that lies on the face among
// the image, the intersection vertex that stands for it (itself, or its twin data's for a
// bounding vertex) and the next vertex of that one's report ring. False when none does.
bool PointOnFace(KyrSubdVertex* image, KyrSubdOccurence* face, KyrMathPoint& point) {
  KyrSubdVertex* onFace = nullptr;
  if (image->RetrieveFace() == face) {
    onFace = image;
  } else {
    KyrSubdIntersectionVertex* standing = image->CastToIntersectionVertex();
    if (!standing) {
      KyrSubdBoundingVertex* bounding = image->CastToBoundingVertex();
      KyrSubdTwinVertexData* twin = bounding ? bounding->GetTwinData() : nullptr;
      standing = twin ? twin->GetInter() : nullptr;
    }
    if (!KyrSubdOccurence::IsLive(standing)) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionVertex* next = standing->GetReport();
    if (standing->RetrieveFace() == face)
      onFace = standing;
    else if (next && next->RetrieveFace() == face)
      onFace = next;
  }
  if (!onFace) return false;
  if (KyrError* error = onFace->ComputeMathPoint(point))
    KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
  return true;
}

// Whether a representative is already the image of a projection: 1 with projection sources, -1
// without. The answer for the pair is rb's; when it lets the coupling go on (-1), ra's from the
// DegeneratedProjected level on. Without representative the answer is -1.
int ProjectionSourcesAnswer(KyrSubdIntersectionVertex* ra, KyrSubdIntersectionVertex* rb,
                            int level) {
  const auto answer = [](KyrSubdIntersectionVertex* vertex) {
    return vertex->GetProjectionSources() ? 1 : -1;
  };
  int result = rb ? answer(rb) : -1;
  if (ra && result == -1 && level >= KyrOrxVersionLevel_Projection_DegeneratedProjected)
    result = answer(ra);
  return result;
}

// The model vertex of an image, with a point set to add end points to (both required).
KyrVqVertex* ImageModelVertex(KyrSubdVertex* image, KyrMacroPoint*& points) {
  KyrVqVertex* model = image->GetVqVertex();
  points = model ? dynamic_cast<KyrMacroPoint*>(model->GetPoint()) : nullptr;
  if (!points) KyrSubdBlockThrowInternalError();
  return model;
}

// The coupling curve between the images `pa` and `pb` of `a` and `b` at `self` that were not
// merged: along the edge `ea` that carries the representative `ra` (no `commonFace`), or on
// `commonFace`. Images that meet merge both pairs; a piece of an existing edge becomes a coupling
// edge there, another curve a new intersection edge on the face. Without coupling the
// representatives newly linked (state 1) are collected.
void CoupleImages(KyrSubdBoundingVertex* self, KyrSubdIntersectionVertex* a,
                  KyrSubdIntersectionVertex* b, KyrSubdVertex* pa, KyrSubdVertex* pb,
                  KyrSubdIntersectionVertex* ra, KyrSubdIntersectionVertex* rb, KyrSubdEdge* ea,
                  KyrSubdEdge* eb, int stateA, int stateB, KyrSubdOccurence* commonFace,
                  const KyrMathDirection* direction, int count);
// What the projection data of a new coupling edge read: the projected vertex a and the model
// vertices of a and b, the projection direction, the count of vertices gathered at the coupling
// vertex, and whether the level asks for the data at all.
struct CouplingEnds {
  KyrSubdIntersectionVertex* a;
  KyrVqCell* classA;
  KyrVqCell* classB;
  const KyrMathDirection* direction;
  int count;
  bool withData;
};
// The new intersection edge on `face` along the coupling curve `curve` of `coupling`, from `q1`
// (the image `pa`'s end) to `q2` (`pb`'s), with its model edge and vertices. From the level of
// the projection data of degenerated projections (`ends.withData`), the edge also takes the
// projection data of the vertex's edge (JoinProjectionData) before it is journalled.
void BuildCouplingEdgeOnFace(KyrSubdBoundingVertex* self, KyrCouplingProjectionOnSurface* coupling,
                             KyrEdgeCurve* curve, KyrPointOnEdgeCurve* q1, KyrPointOnEdgeCurve* q2,
                             KyrSubdVertex* pa, KyrSubdVertex* pb, KyrSubdOccurence* face,
                             const CouplingEnds& ends);
// The projection data that join the new coupling edge `edge` (on `pcurve` of `curve`, from `q1`
// to `q2`, `orientation` of the curve against the p-curve) to the edge of `self`.
void JoinProjectionData(KyrSubdBoundingVertex* self, KyrSubdIntersectionEdge* edge,
                        KyrPCurve* pcurve, KyrEdgeCurve* curve, KyrPointOnEdgeCurve* q1,
                        KyrPointOnEdgeCurve* q2, short orientation, const CouplingEnds& ends);

}  // namespace

void KyrSubdBoundingVertex::ProjectionCoupling(int mode) {
  KyrSubdParameters* parameters = Parameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  if (!configuration || !GetClass()) KyrSubdBlockThrowInternalError();
  const int level = StabilizationLevel(configuration);

  KyrSubdArrayOccurenceP vertices(4);
  KyrSubdArrayVertexP projections;
  RetrieveAllIV(&vertices);
  // Whether every gathered vertex that has a placement has the same one.
  KyrSubdBoolean samePlacement = KyrSubdBooleanTrue;
  KyrSubdOccurence* placement = nullptr;
  const KyrMathDirection* direction = nullptr;
  bool directionRead = false;
  for (int i = 0; i < vertices.GetCount(); ++i) {
    KyrSubdIntersectionVertex* vertex = AsIntersectionVertex(vertices[i]);
    if (!vertex) KyrSubdBlockThrowInternalError();
    if (KyrSubdOccurence* at = vertex->GetContainer()) {
      if (placement && at != placement) samePlacement = KyrSubdBooleanFalse;
      placement = at;
    }
    KyrSubdIntersectionVertex* result = vertex->GetProjectionResult();
    projections.Add(result);
    if (result && !directionRead) {
      // The direction kept with the first set corner limit (the unset marker is no limit).
      direction = vertex->GetProjectionDirection();
      directionRead = true;
    }
  }
  if (level >= 32000)
    ProjectionCouplingBySides(&vertices, &projections, direction, samePlacement);
  else
    ProjectionCouplingOfPairs(&vertices, mode, &projections, direction, samePlacement);
}

// After the shell's projection report new images may stand at the vertex: the projections
// gathered there are coupled again, pair by pair.
void KyrSubdBoundingVertex::SecondProjectionCoupling() { ProjectionCoupling(-1); }

void KyrSubdBoundingVertex::ProjectionCouplingBySides(KyrSubdArrayOccurenceP* vertices,
                                                      KyrSubdArrayVertexP* projections,
                                                      const KyrMathDirection* direction,
                                                      KyrSubdBoolean samePlacement) {
  if (!vertices || !projections) KyrSubdBlockThrowInternalError();
  KyrSubdArrayOccurenceP groupA, groupB;
  KyrSubdArrayVertexP projectionsA, projectionsB;
  for (int i = 0; i < vertices->GetCount(); ++i) {
    KyrSubdIntersectionVertex* vertex = AsIntersectionVertex((*vertices)[i]);
    if (!vertex) KyrSubdBlockThrowInternalError();
    KyrSubdVertex* result = i < projections->GetCount() ? (*projections)[i] : nullptr;
    if (vertex->GetContainer() == this) {
      groupA.Add(vertex);
      projectionsA.Add(result);
    } else {
      groupB.Add(vertex);
      projectionsB.Add(result);
    }
  }
  KyrSubdArrayOccurenceP* a = &groupA;
  KyrSubdArrayOccurenceP* b = &groupB;
  KyrSubdArrayVertexP* pa = &projectionsA;
  KyrSubdArrayVertexP* pb = &projectionsB;
  if (a->GetCount() == 0) {
    std::swap(a, b);
    std::swap(pa, pb);
  }
  if (b->GetCount() == 0) {
    ProjectionCouplingOfPairs(a, -1, pa, direction, samePlacement);
    return;
  }
  KyrVqVertex* model = GetClass() ? GetClass()->CastToVertex() : nullptr;
  if (!model) KyrSubdBlockThrowInternalError();
  const double gap = model->ComputeGap();
  const int count = a->GetCount() + b->GetCount();
  for (int i = 0; i < a->GetCount(); ++i)
    for (int j = 0; j < b->GetCount(); ++j)
      CouplePairOfProjections(AsIntersectionVertex((*a)[i]), AsIntersectionVertex((*b)[j]),
                              (*pa)[i], (*pb)[j], nullptr, nullptr, direction, samePlacement, gap,
                              count);
}

void KyrSubdBoundingVertex::ProjectionCouplingOfPairs(KyrSubdArrayOccurenceP* vertices, int mode,
                                                      KyrSubdArrayVertexP* projections,
                                                      const KyrMathDirection* direction,
                                                      KyrSubdBoolean samePlacement) {
  if (!vertices || !projections) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = Parameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  KyrVqVertex* model = GetClass() ? GetClass()->CastToVertex() : nullptr;
  if (!GetFactory() || !configuration || !model) KyrSubdBlockThrowInternalError();
  const int level = StabilizationLevel(configuration);
  const double gap = model->ComputeGap();

  if (vertices->GetCount() == 1 && mode == 1)
    CompleteSingleProjection(vertices, projections, parameters->_TouchDownThreshold);
  std::unique_ptr<KyrSubdArrayPCurveP> partners;
  if (level >= KyrOrxVersionLevel_Project_2EdgesOn2Faces && !direction) {
    // The p-curves the gathered vertices lie on, in step with them.
    KyrSubdArrayPCurveP carriers(vertices->GetCount());
    for (int i = 0; i < vertices->GetCount(); ++i) {
      KyrSubdIntersectionVertex* vertex = AsIntersectionVertex((*vertices)[i]);
      if (!vertex) KyrSubdBlockThrowInternalError();
      KyrSubdEdge* carrier = vertex->GetCarrier();
      carriers.Add(KyrSubdOccurence::IsLive(carrier) ? carrier->ReturnPCurve() : nullptr);
    }
    partners.reset(RetrievePartnerPCurves(vertices, &carriers));
    if (!partners) KyrSubdBlockThrowInternalError();
  }
  const int count = vertices->GetCount();
  for (int i = 0; i < count; ++i) {
    for (int j = i + 1; j < count; ++j) {
      KyrSubdIntersectionVertex* a = AsIntersectionVertex((*vertices)[i]);
      KyrSubdIntersectionVertex* b = AsIntersectionVertex((*vertices)[j]);
      if (!a || !b) KyrSubdBlockThrowInternalError();
      KyrPCurve* ca = partners && i < partners->GetCount() ? (*partners)[i] : nullptr;
      KyrPCurve* cb = partners && j < partners->GetCount() ? (*partners)[j] : nullptr;
      CouplePairOfProjections(a, b, i < projections->GetCount() ? (*projections)[i] : nullptr,
                              j < projections->GetCount() ? (*projections)[j] : nullptr, ca, cb,
                              direction, samePlacement, gap, count);
    }
  }
}

// A vertex with a single projected intersection vertex takes as partners the intersection
// vertices of the next edge around that stand, with their projections, within `tolerance` of it
// and of its projection, one per class.
void KyrSubdBoundingVertex::CompleteSingleProjection(KyrSubdArrayOccurenceP* vertices,
                                                     KyrSubdArrayVertexP* projections,
                                                     double tolerance) {
  if (!vertices || !projections) KyrSubdBlockThrowInternalError();
  if (vertices->GetCount() != 1) return;
  KyrSubdBoundingVertex* next = GetNextAround();
  KyrSubdEdge* edge = next ? next->GetEdge() : nullptr;
  if (!edge) return;
  KyrSubdIntersectionVertex* single = AsIntersectionVertex((*vertices)[0]);
  KyrSubdVertex* projected = projections->GetCount() > 0 ? (*projections)[0] : nullptr;
  if (!single || !projected) KyrSubdBlockThrowInternalError();
  KyrMathPoint pointA, pointB;
  if (KyrError* error = single->GetMathPoint(pointA))
    KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
  if (KyrError* error = projected->GetMathPoint(pointB))
    KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
  auto pointOf = [](KyrSubdVertex* vertex) {
    KyrMathPoint point;
    if (KyrError* error = vertex->GetMathPoint(point))
      KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
    return point;
  };
  auto near = [&](const KyrMathPoint& point) {
    return point.DistanceTo(pointA) <= tolerance && point.DistanceTo(pointB) <= tolerance;
  };
  // One partner per class at most: a class met with a second confusion limit, or met again
  // after it was decided, has all its kept candidates dropped.
  std::vector<KyrVqCell*> decided;
  std::vector<KyrSubdIntersectionVertex*> kept;
  auto dropClass = [&](KyrVqCell* cls) {
    for (int i = static_cast<int>(kept.size()) - 1; i >= 0; --i)
      if (kept[i]->RetrieveClass() == cls) kept.erase(kept.begin() + i);
  };
  const int count = edge->GetLowerDimContentsCount();
  KyrSubdArrayOccurenceP* contents = count > 0 ? edge->GetLowerDimContents() : nullptr;
  for (int i = 0; i < count; ++i) {
    KyrSubdOccurence* content = (*contents)[i];
    if (!content) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionVertex* candidate = content->CastToIntersectionVertex();
    if (!candidate) continue;
    KyrVqCell* cls = candidate->RetrieveClass();
    const bool wasDecided = std::find(decided.begin(), decided.end(), cls) != decided.end();
    KyrSubdConfusionLimitVertex* second = nullptr;
    KyrSubdConfusionLimitVertex* third = nullptr;
    KyrSubdConfusionLimitVertex* first = candidate->GetConfusionLimitPair(second, third);
    if (second) {
      if (std::find(decided.begin(), decided.end(), cls) == decided.end()) decided.push_back(cls);
      dropClass(cls);
    }
    KyrSubdEdge* limitEdge = first ? first->GetEdge() : nullptr;
    KyrSubdConfusedEdge* confused = limitEdge ? limitEdge->CastToConfusedEdge() : nullptr;
    if (!confused || !confused->GetProjectionResultEdge()) continue;
    if (wasDecided) {
      dropClass(cls);
      continue;
    }
    decided.push_back(cls);
    const KyrMathPoint point = pointOf(candidate);
    KyrSubdIntersectionVertex* image = candidate->GetProjectionResult();
    const KyrMathPoint imagePoint = image ? pointOf(image) : point;
    if (near(point) && near(imagePoint)) kept.push_back(candidate);
  }
  for (KyrSubdIntersectionVertex* candidate : kept) {
    KyrSubdIntersectionVertex* image = candidate->GetProjectionResult();
    if (!KyrSubdOccurence::IsLive(image)) continue;
    vertices->Add(candidate);
    projections->Add(image);
  }
}

void KyrSubdBoundingVertex::CouplePairOfProjections(KyrSubdIntersectionVertex* a,
                                                    KyrSubdIntersectionVertex* b, KyrSubdVertex* pa,
                                                    KyrSubdVertex* pb, KyrPCurve* ca, KyrPCurve* cb,
                                                    const KyrMathDirection* direction,
                                                    KyrSubdBoolean samePlacement, double gap,
                                                    int count) {
  KyrSubdParameters* parameters = Parameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  if (!a || !b || !GetFactory() || !configuration || !GetClass()) KyrSubdBlockThrowInternalError();
  const int level = StabilizationLevel(configuration);
  const double resolution = GetFactoryResolution();
  const double coupling = std::max(resolution, gap);
  int sign = parameters->_OperationType == KyrSubdOperationPosage ? 1 : -1;
  KyrVqCell* classA = a->RetrieveClass();
  KyrVqCell* classB = b->RetrieveClass();
  if (!classA || !classB) KyrSubdBlockThrowInternalError();
  // Nothing to do for one class, two vertices on a common edge, or a missing projection.
  if (classA == classB) return;
  if (KyrSubdIntersectionVertex::FindCommonEdge(a, b)) return;
  if (!KyrSubdOccurence::IsLive(pa) || !KyrSubdOccurence::IsLive(pb)) return;
  KyrVqCell* classPa = pa->RetrieveClass();
  KyrVqCell* classPb = pb->RetrieveClass();
  if (!classPa || !classPb) KyrSubdBlockThrowInternalError();
  // The images already stand for one point: the two vertices become one too.
  if (classPa == classPb) {
    classA->Merge(classB, configuration);
    return;
  }

  // Whether the two images are confused.
  const double tolerance =
      level >= JonctionToleranceThreshold() ? std::max(0.0, gap) + resolution : coupling;
  KyrSubdOccurence* commonFace = nullptr;
  KyrSubdIntersectionVertex* ra = nullptr;
  KyrSubdIntersectionVertex* rb = nullptr;
  KyrSubdEdge* ea = nullptr;
  KyrSubdEdge* eb = nullptr;
  int stateA = -1;
  int stateB = -1;
  int confused = -1;
  const int answer =
      pa->ComputeVertexConfusion(pb, tolerance, ca ? 1 : 0, cb ? 1 : 0, commonFace, ra, rb, ea, eb,
                                 stateA, stateB, confused, direction ? 1 : 0);
  if (answer != 1) {
    DiscardNewRepresentatives(ra, stateA, rb, stateB);
    return;
  }
  KyrMathPoint pointA, pointB;
  if (KyrError* error = pa->GetMathPoint(pointA))
    KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
  if (KyrError* error = pb->GetMathPoint(pointB))
    KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
  const double squared = pointA.SquareDistanceTo(pointB);

  // Merges the two vertices, then their images when they still differ.
  const auto mergeAll = [&](bool unlessImageAbsorbed) {
    const bool imageAbsorbed = classB == classPb;
    classA->Merge(classB, configuration);
    if (unlessImageAbsorbed && imageAbsorbed) return;
    KyrVqCell* imageA = pa->RetrieveClass();
    KyrVqCell* imageB = pb->RetrieveClass();
    if (!imageA || !imageB) KyrSubdBlockThrowInternalError();
    if (imageA != imageB) imageA->Merge(imageB, configuration);
  };
  if (level < KyrOrxVersionLevel_Project_2EdgesOn2Faces) {
    if (sign == 1) {
      mergeAll(false);
      return;
    }
  } else {
    sign = -1;
  }
  if (confused == 1) {
    mergeAll(false);
    return;
  }
  if (confused != -1) KyrSubdBlockThrowInternalError();

  // Not confused: the images may still be close enough to merge.
  bool merged = false;
  if (level >= KyrOrxVersionLevel_Projection_BooleanStabilization) {
    bool withoutDistance = false;
    if (ra && rb && ra->GetContainerDimension() == 0 && rb->GetContainerDimension() == 0) {
      KyrSubdOccurence* placementA = ra->GetContainer();
      KyrSubdOccurence* placementB = rb->GetContainer();
      if (!KyrSubdOccurence::IsLive(placementA) || !KyrSubdOccurence::IsLive(placementB))
        KyrSubdBlockThrowInternalError();
      withoutDistance = placementA->GetClass() && placementA->GetClass() == placementB->GetClass();
    }
    double limit =
        level >= StabilizeCouplingThreshold() ? std::max(0.0, gap) + resolution : coupling;
    if (level >= KyrOrxVersionLevel_Projection_IndexOnVertex) {
      for (KyrSubdVertex* image : {pa, pb}) {
        KyrSubdIntersectionVertex* projected = image->CastToIntersectionVertex();
        if (projected && projected->GetProjectionSources()) limit += resolution;
      }
    }
    if (withoutDistance || squared < limit * limit) {
      mergeAll(true);
      merged = true;
    }
  }

  // Whether a coupling curve is built between the images.
  bool build = !merged;
  if (level >= KyrOrxVersionLevel_Project_ReportOnExtremities &&
      !(level >= KyrOrxVersionLevel_Project_Snapping && direction &&
        samePlacement == KyrSubdBooleanTrue))
    build = !merged && GetAdjacentVertex() != nullptr;
  if (!build) return;
  CoupleImages(this, a, b, pa, pb, ra, rb, ea, eb, stateA, stateB, commonFace, direction, count);
}

namespace {

void CoupleImages(KyrSubdBoundingVertex* self, KyrSubdIntersectionVertex* a,
                  KyrSubdIntersectionVertex* b, KyrSubdVertex* pa, KyrSubdVertex* pb,
                  KyrSubdIntersectionVertex* ra, KyrSubdIntersectionVertex* rb, KyrSubdEdge* ea,
                  KyrSubdEdge* eb, int stateA, int stateB, KyrSubdOccurence* commonFace,
                  const KyrMathDirection* direction, int count) {
  KyrSubdParameters* parameters = Parameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  KyrGeoFactory* factory = GetFactory();
  if (!configuration || !factory) KyrSubdBlockThrowInternalError();
  const int level = StabilizationLevel(configuration);

  // The carriers of a and b, with their edge curves and the points of a and b on them.
  KyrSubdEdge* carriers[2] = {a->GetCarrier(), b->GetCarrier()};
  KyrEdgeCurve* carrierCurves[2] = {nullptr, nullptr};
  KyrSubdBoolean carrierSenses[2] = {KyrSubdBooleanUnset, KyrSubdBooleanUnset};
  for (int k = 0; k < 2; ++k) {
    if (!KyrSubdOccurence::IsLive(carriers[k])) KyrSubdBlockThrowInternalError();
    carrierSenses[k] = carriers[k]->GetOriVsClass();
    carrierCurves[k] = carriers[k]->RetrieveEdgeCurve(nullptr);
  }
  KyrPointOnEdgeCurve* pointA = a->RetrievePOEC();
  KyrPointOnEdgeCurve* pointB = b->RetrievePOEC();
  if (!carrierCurves[0] || !carrierCurves[1] || !pointA || !pointB)
    KyrSubdBlockThrowInternalError();

  // The operator, released on every path.
  std::unique_ptr<KyrCouplingProjectionOnSurface, void (*)(KyrCouplingProjectionOnSurface*)>
      coupling(nullptr, [](KyrCouplingProjectionOnSurface* op) { op->Remove(); });
  if (!commonFace) {
    // The images on two edges: the coupling runs along ea's edge curve.
    if (!KyrSubdOccurence::IsLive(ra) || !KyrSubdOccurence::IsLive(rb) ||
        !KyrSubdOccurence::IsLive(ea) || !KyrSubdOccurence::IsLive(eb))
      KyrSubdBlockThrowInternalError();
    KyrSubdBoundingFace* faceA = ea->RetrieveFace();
    KyrSubdBoundingFace* faceB = eb->RetrieveFace();
    KyrVqCell* modelFaceA = faceA ? faceA->GetClass() : nullptr;
    KyrVqCell* modelFaceB = faceB ? faceB->GetClass() : nullptr;
    KyrVqEdge* modelEdge = ea->GetVqEdge();
    KyrEdgeCurve* main = ea->RetrieveEdgeCurve(nullptr);
    if (!modelFaceA || !modelFaceB || !modelEdge || !main) KyrSubdBlockThrowInternalError();
    KyrPointOnEdgeCurve* imageA = ra->RetrievePOECOnEdge(ea, 1);
    KyrPointOnEdgeCurve* imageB = rb->RetrievePOECOnEdge(eb, 1);
    KyrTopData data(configuration, parameters->_Journal);
    KyrTopSharpness sharpness;
    unsigned char isStatic = 0;
    modelEdge->GetGlobalSharpness(&data, static_cast<KyrFace*>(modelFaceA->GetInterface()),
                                  static_cast<KyrFace*>(modelFaceB->GetInterface()), sharpness,
                                  nullptr, nullptr, 1, 0, &isStatic, kHalfDegree);
    coupling.reset(KyrCreateCouplingProjectionOnSurface(
        factory, configuration, carrierCurves[0], pointA, carrierCurves[1], pointB, imageA,
        ea->RetrievePCurve(), imageB, eb->RetrievePCurve(), sharpness, direction, main));
    if (!coupling) KyrSubdBlockThrowInternalError();
    KyrPointOnEdgeCurve* low = nullptr;
    KyrPointOnEdgeCurve* high = nullptr;
    OrderedEnds(ea, ea->GetOriVsClass(), low, high);
    coupling->SetLimits(0, low, high);
    if (carrierCurves[0] != carrierCurves[1]) coupling->SetGap1(pointA, pointB);
  } else {
    // The images on one face: the coupling runs on its surface, between their points on it.
    KyrMathPoint onFace[2];
    const bool found =
        PointOnFace(pa, commonFace, onFace[0]) && PointOnFace(pb, commonFace, onFace[1]);
    if (found) {
      coupling.reset(KyrCreateCouplingProjectionOnSurface(
          factory, configuration, carrierCurves[0], pointA, carrierCurves[1], pointB,
          commonFace->RetrieveSurface(), onFace[0], onFace[1], direction));
      if (!coupling) KyrSubdBlockThrowInternalError();
    }
  }
  if (coupling) {
    for (int k = 0; k < 2; ++k) {
      KyrPointOnEdgeCurve* low = nullptr;
      KyrPointOnEdgeCurve* high = nullptr;
      OrderedEnds(carriers[k], carrierSenses[k], low, high);
      coupling->SetLimits(k + 1, low, high);
    }
    coupling->SetPosageMode(0);
    coupling->Run();
  }
  if (!coupling || !coupling->GetCoupling()) {
    DiscardNewRepresentatives(ra, stateA, rb, stateB);
    return;
  }

  KyrVqCell* classA = a->RetrieveClass();
  KyrVqCell* classB = b->RetrieveClass();
  if (!classA || !classB) KyrSubdBlockThrowInternalError();
  // Merges a and b, then their images when they still differ.
  const auto mergeImages = [&] {
    KyrVqCell* imageA = pa->RetrieveClass();
    KyrVqCell* imageB = pb->RetrieveClass();
    if (!imageA || !imageB) KyrSubdBlockThrowInternalError();
    if (imageA != imageB) imageA->Merge(imageB, configuration);
  };
  KyrPointOnEdgeCurve* q1 = nullptr;
  KyrPointOnEdgeCurve* q2 = nullptr;
  KyrEdgeCurve* curve = coupling->GetEdgeCurve(q1, q2);
  if (!curve) {
    // The images meet.
    classA->Merge(classB, configuration);
    mergeImages();
    return;
  }
  const int sources = ProjectionSourcesAnswer(ra, rb, level);
  if (ea && curve == ea->RetrieveEdgeCurve(nullptr)) {
    // The images lie on an existing edge: the coupling is a piece of it.
    if (level < KyrOrxVersionLevel_Projection_ProjEdgeEdge) classA->Merge(classB, configuration);
    if (sources != -1) return;
    KyrSubdBoundingVertex* adjacent = self->GetAdjacentVertex();
    KyrSubdEdgeCurveComputation record(ra, rb);
    record.SetEdgeCurve(curve);
    record.SetComputedEdgeCurve(curve);
    record.SetFirstGeometry(q1);
    record.SetSecondGeometry(q2);
    record.SetFirstHolder(self->GetEdge());
    record.SetSecondHolder(adjacent ? adjacent->GetEdge() : nullptr);
    record.SetFirstResult(a);
    record.SetSecondResult(b);
    // The record hands nothing back: the vertices now belong to the built edge.
    const auto release = [&] {
      record.SetFirstInput(nullptr);
      record.SetSecondInput(nullptr);
      record.SetFirstResult(nullptr);
      record.SetSecondResult(nullptr);
    };
    try {
      KyrSubdIntersectionVertex::BuildCouplingEdge(ra, rb, &record, ea, eb, 1);
    } catch (...) {
      release();
      throw;
    }
    release();
    return;
  }
  // A new coupling edge on the common face.
  if (level < KyrOrxVersionLevel_Projection_DegeneratedProjected)
    classA->Merge(classB, configuration);
  if (!commonFace || !commonFace->RetrieveSurface() || !q1 || !q2) KyrSubdBlockThrowInternalError();
  const bool withData = level >= KyrOrxVersionLevel_Projection_DegeneratedProjected;
  if (withData && sources != -1) return;
  BuildCouplingEdgeOnFace(self, coupling.get(), curve, q1, q2, pa, pb, commonFace,
                          {a, classA, classB, direction, count, withData});
}

void BuildCouplingEdgeOnFace(KyrSubdBoundingVertex* self, KyrCouplingProjectionOnSurface* coupling,
                             KyrEdgeCurve* curve, KyrPointOnEdgeCurve* q1, KyrPointOnEdgeCurve* q2,
                             KyrSubdVertex* pa, KyrSubdVertex* pb, KyrSubdOccurence* face,
                             const CouplingEnds& ends) {
  KyrSubdParameters* parameters = Parameters();
  KyrPCurve* pcurve = coupling->GetPCurve();
  if (!parameters || !pcurve) KyrSubdBlockThrowInternalError();
  const short orientation = curve->GetOrientation(pcurve);
  if (orientation != 1 && orientation != -1) KyrSubdBlockThrowInternalError();
  KyrMacroPoint* pointsA = nullptr;
  KyrMacroPoint* pointsB = nullptr;
  KyrVqVertex* modelA = ImageModelVertex(pa, pointsA);
  KyrVqVertex* modelB = ImageModelVertex(pb, pointsB);

  // The edge runs along the p-curve: from q1 to q2, or from q2 to q1 when the p-curve runs
  // against the coupling curve.
  const bool forward = orientation == 1;
  auto* edge = new KyrSubdIntersectionEdge(pcurve, forward ? q1 : q2, forward ? q2 : q1);
  if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex* atQ1 = forward ? edge->GetStart() : edge->GetEnd();
  KyrSubdBoundingVertex* atQ2 = forward ? edge->GetEnd() : edge->GetStart();
  if (!KyrSubdOccurence::IsLive(atQ1) || !KyrSubdOccurence::IsLive(atQ2))
    KyrSubdBlockThrowInternalError();
  modelA->LinkOccurence(atQ1);
  modelB->LinkOccurence(atQ2);
  pointsA->AddPoint(q1);
  pointsB->AddPoint(q2);

  edge->SetOriVsClass(KyrSubdBooleanTrue);
  edge->SetPositions(4, 4, 4, 4);
  edge->SetTopoStatus(1);
  edge->SetIsCouplingMergedCrv(KyrSubdBooleanTrue);
  face->LinkLowerDimContent(edge, 0);
  if (face->IsFS() == KyrSubdBooleanTrue) static_cast<KyrSubdFaceSurface*>(face)->SetIntersected(1);
  atQ1->CreateTwinData();
  atQ2->CreateTwinData();

  KyrVqEdge* model = edge->CreateVqEdge(curve, 1, nullptr, nullptr);
  if (!model) KyrSubdBlockThrowInternalError();
  model->UpdateRefToVertices(edge);
  model->SetIsCouplingMergedCurve();
  if (parameters->_TrackedOccurences) parameters->_TrackedOccurences->Add(edge);
  if (ends.withData) JoinProjectionData(self, edge, pcurve, curve, q1, q2, orientation, ends);

  if (parameters->_Journal && parameters->_JournalMode == 1) {
    KyrVqCell* modelFace = face->GetClass();
    KyrSubdEdge* own = self->GetEdge();
    KyrSubdBoundingVertex* adjacent = self->GetAdjacentVertex();
    KyrSubdEdge* other = adjacent ? adjacent->GetEdge() : nullptr;
    KyrVqCell* ownModel = own ? own->GetClass() : nullptr;
    KyrVqCell* otherModel = other ? other->GetClass() : nullptr;
    if (!modelFace || !ownModel) KyrSubdBlockThrowInternalError();
    KyrListPtrKyrIOrxObject inputs;
    KyrListPtrKyrIOrxObject outputs;
    inputs.Append(modelFace->GetInterface());
    inputs.Append(ownModel->GetInterface());
    if (otherModel && otherModel != ownModel) inputs.Append(otherModel->GetInterface());
    outputs.Append(model->GetInterface());
    parameters->_Journal->Report(21, inputs, outputs);
  }
}

// The vertex's edge E is projected onto the whole coupling edge: the map runs from E's
// parameters at its two ends (relative positions 0 and 1) to the coupling curve's parameters at
// q1 and q2, so that the datum covers E from end to end. The datum's two end vertices join the
// classes of a and b; an end at a bounding vertex draws the other end onto it.
void JoinProjectionData(KyrSubdBoundingVertex* self, KyrSubdIntersectionEdge* edge,
                        KyrPCurve* pcurve, KyrEdgeCurve* curve, KyrPointOnEdgeCurve* q1,
                        KyrPointOnEdgeCurve* q2, short orientation, const CouplingEnds& ends) {
  KyrSubdEdge* own = self->GetEdge();
  KyrSubdBoundingEdge* bounding = own ? own->CastToBoundingEdge() : nullptr;
  KyrSubdParameters* parameters = Parameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  if (!KyrSubdOccurence::IsLive(bounding) || !ends.a || !ends.classA || !ends.classB)
    KyrSubdBlockThrowInternalError();
  KyrCrvParam low;
  KyrCrvParam high;
  bounding->EvaluateGeometricalMiddle(0.0, low);
  bounding->EvaluateGeometricalMiddle(1.0, high);
  KyrMapX mapping;
  if (!KyrMapX::FromPairs(low.GetParam(), q1->GetParam().GetParam(), high.GetParam(),
                          q2->GetParam().GetParam(), mapping))
    KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex* start = edge->GetStart();
  KyrSubdBoundingVertex* end = edge->GetEnd();
  KyrPointOnEdgeCurve* startPoint = start ? start->RetrievePOEC() : nullptr;
  KyrPointOnEdgeCurve* endPoint = end ? end->RetrievePOEC() : nullptr;
  if (!startPoint || !endPoint) KyrSubdBlockThrowInternalError();
  KyrSubdConfusedEdge* datum = bounding->CreateProjectionDataViaMapping(
      edge, pcurve, curve, startPoint, endPoint, &mapping, ends.direction, orientation);
  if (!KyrSubdOccurence::IsLive(datum)) KyrSubdBlockThrowInternalError();
  double distance = 0.0;
  edge->ComputeDepositDistance(datum, distance);

  KyrSubdIntersectionVertex* first = datum->GetExtremityLimit(1);
  KyrSubdIntersectionVertex* second = datum->GetExtremityLimit(-1);
  for (auto [end, kept] : {std::pair{first, ends.classA}, std::pair{second, ends.classB}}) {
    KyrVqCell* absorbed = end ? end->RetrieveClass() : nullptr;
    if (absorbed && absorbed != kept) kept->Merge(absorbed, configuration);
  }
  const bool firstPlaced = first && first->IsPlacedAtVertex() == KyrSubdBooleanTrue;
  const bool secondPlaced = second && second->IsPlacedAtVertex() == KyrSubdBooleanTrue;
  if (firstPlaced && secondPlaced) return;
  if (!firstPlaced && !secondPlaced) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* placed = firstPlaced ? first : second;
  KyrSubdIntersectionVertex* other = firstPlaced ? second : first;
  KyrSubdOccurence* at = placed->GetContainer();
  if (ends.count < 3) {
    for (KyrSubdIntersectionVertex* moved : {placed, ends.a}) {
      moved->RemoveFromContainer();
      moved->SetCuttingKind(7);
      moved->LinkOnEdgeByKind(bounding);
    }
  }
  if (other) other->MoveOn(at, -1, -1);
}

}  // namespace
