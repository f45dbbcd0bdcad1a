// The coupling of the projections at a bounding vertex: the edges that meet at the vertex were
// projected onto faces of the other operand, and their images must meet again. Images at one
// point have their model vertices merged; the intersection vertices gathered at the vertex are
// coupled pair by pair.

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "KyrError.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPCurve.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayPCurveP.h"
#include "KyrSubdArrayVertexP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdGraphLevels.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrVqCell.h"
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

// The direction recorded with the first set corner limit of `vertex`, null along the normal.
const KyrMathDirection* DirectionOf(KyrSubdIntersectionVertex* vertex) {
  for (int corner = 0; corner < 4; ++corner) {
    KyrSubdConfusionLimitVertex* limit = vertex->GetConfusionLimit(corner);
    if (!limit) continue;
    KyrSubdEdge* edge = limit->GetEdge();
    KyrSubdConfusedEdge* confused = edge ? edge->CastToConfusedEdge() : nullptr;
    return confused ? confused->GetProjectionDirection() : nullptr;
  }
  KyrSubdBlockThrowInternalError();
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
      direction = DirectionOf(vertex);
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
  (void)commonFace;
  (void)ea;
  (void)eb;
  (void)count;
  KYR_NOT_YET_BUILT("KyrSubdBoundingVertex::CouplePairOfProjections (coupling curve)");
}
