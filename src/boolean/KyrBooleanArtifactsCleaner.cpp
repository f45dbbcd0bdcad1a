#include "KyrBooleanArtifactsCleaner.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <unordered_map>
#include <vector>

#include "HashTableAssocTable.h"
#include "KyrAdaptiveHashTable.h"
#include "KyrCrvLimits.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrMacroPoint.h"
#include "KyrVq_FREEZE.h"
#include "KyrGeoFactory.h"
#include "KyrGeoStraightCurve.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdTwinEdgeData.h"
#include "KyrPCurve.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdVertex.h"
#include "KyrTryConfusionCrvCrv.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"
#include "LinkEdgesByExtremities.h"

namespace {
// Below this many pairs of confused faces no sliver can be closed by the cleaner.
constexpr int kMinimalConfusedPairs = 3;

std::atomic<int64_t> g_artifactCounter{0};

// The live confused faces of the array whose partner is live, with the partner.
struct ConfusedPair {
  KyrSubdConfusedFace* face;
  KyrSubdFace* partner;
};

std::vector<ConfusedPair> ConfusedPairsOf(const KyrSubdArrayOccurenceP& occurrences) {
  std::vector<ConfusedPair> pairs;
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdOccurence* occurrence = occurrences[i];
    if (!KyrSubdOccurence::IsLive(occurrence) || occurrence->IsCF() != KyrSubdBooleanTrue) continue;
    KyrSubdConfusedFace* face = occurrence->CastToConfusedFace();
    if (face && KyrSubdOccurence::IsLive(face->GetConfusedFace()))
      pairs.push_back(ConfusedPair{face, face->GetConfusedFace()});
  }
  return pairs;
}

// The model face a confused face stands on: its own class, else that of the face it lies in.
KyrVqCell* ModelFaceOf(KyrSubdFace* face) {
  if (!face) return nullptr;
  if (KyrVqCell* own = face->GetClass()) return own;
  KyrSubdOccurence* container = face->GetContainer();
  return container ? container->GetClass() : nullptr;
}

// The engine edge a bounding edge of a confused loop rests on: a confusion limit edge's limit.
KyrSubdEdge* SupportOf(KyrSubdBoundingEdge* edge) {
  if (!edge) return nullptr;
  KyrSubdConfusionLimitEdge* limit = edge->CastToCLE();
  return limit ? limit->GetLimit() : nullptr;
}

// The occurrence an edge's support rests on: the support's container (a face) or, for a support
// held by a confused edge along a border (no container of its own), that confused edge's
// container (an edge curve). Null without support or container.
KyrSubdOccurence* SupportContainerOf(KyrSubdBoundingEdge* edge) {
  KyrSubdEdge* support = SupportOf(edge);
  if (!support) return nullptr;
  if (KyrSubdOccurence* container = support->GetContainer()) return container;
  KyrSubdEdge* confused = support->GetConfusedEdge();
  return KyrSubdOccurence::IsLive(confused) ? confused->GetContainer() : nullptr;
}

bool OnEdgeCurve(KyrSubdBoundingEdge* edge) {
  KyrSubdOccurence* container = SupportContainerOf(edge);
  return container && container->IsEC() == KyrSubdBooleanTrue;
}

bool OnFaceSurface(KyrSubdBoundingEdge* edge) {
  KyrSubdOccurence* container = SupportContainerOf(edge);
  return container && container->IsFS() == KyrSubdBooleanTrue;
}

// One side on an edge curve, the other on a face surface, in either order.
bool SideTest(KyrSubdBoundingEdge* a, KyrSubdBoundingEdge* b) {
  return (OnEdgeCurve(a) && OnFaceSurface(b)) || (OnFaceSurface(a) && OnEdgeCurve(b));
}

// The model edge of the edge curve that holds an edge's support.
KyrVqEdge* EdgeCurveClassOf(KyrSubdBoundingEdge* edge) {
  KyrSubdOccurence* container = SupportContainerOf(edge);
  if (!container || container->IsEC() != KyrSubdBooleanTrue) return nullptr;
  KyrSubdEdge* curve = container->CastToEdge();
  return curve ? curve->GetVqEdge() : nullptr;
}

// The face whose loop holds a bounding edge: the loop's own engine face (a confused face for a
// confused loop), else what the edge retrieves.
KyrSubdFace* ContainerFaceOf(KyrSubdBoundingEdge* edge) {
  if (KyrVqLoop* loop = edge->ReturnLoop())
    if (KyrSubdFace* face = loop->GetOwningSubdFace()) return face;
  return edge->RetrieveContainerFace(nullptr);
}

// Both supports live, one on a face surface and the other on an edge curve, in different
// container faces, and the face surface holds an engine edge of the edge curve's model edge.
bool AdjacencyTest(KyrSubdBoundingEdge* a, KyrSubdBoundingEdge* b) {
  if (!KyrSubdOccurence::IsLive(SupportOf(a)) || !KyrSubdOccurence::IsLive(SupportOf(b)))
    return false;
  KyrSubdBoundingEdge* onSurface = nullptr;
  KyrSubdBoundingEdge* onCurve = nullptr;
  if (OnFaceSurface(a) && OnEdgeCurve(b)) {
    onSurface = a;
    onCurve = b;
  } else if (OnEdgeCurve(a) && OnFaceSurface(b)) {
    onSurface = b;
    onCurve = a;
  } else {
    return false;
  }
  if (ContainerFaceOf(a) == ContainerFaceOf(b)) return false;
  KyrSubdFace* surface = SupportContainerOf(onSurface)->CastToFaceSurface();
  KyrVqEdge* model = EdgeCurveClassOf(onCurve);
  if (!surface || !model) return false;
  KyrSubdEdge* found = nullptr;
  return surface->RetrieveEdgeOnVertex(model, found) == KyrSubdBooleanTrue;
}

KyrSubdVertex* VertexOf(KyrSubdBoundingVertex* vertex) { return vertex; }

// The point of an engine vertex, null without one.
const KyrPointOnEdgeCurve* PointOf(KyrSubdVertex* vertex) {
  return KyrSubdOccurence::IsLive(vertex) ? vertex->RetrievePOEC() : nullptr;
}

// The gap of a model edge for the cleaner: its own gap and, at each of its vertices, the spread
// of the points that the vertex takes at the ends of the model edge's engine edge curves.
double SideGap(KyrVqEdge* edge) {
  if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
  double gap = edge->ComputeGap(0);
  KyrVqVertex* ends[2] = {nullptr, nullptr};
  edge->GetVerticesImpl(&ends[0], &ends[1]);
  for (KyrVqVertex* end : ends) {
    if (!end) continue;
    std::vector<KyrMathPoint> points;
    KyrSubdArrayMemEdgeP& engine = edge->GetSubdEdges();
    for (int i = 0; i < engine.GetCount(); ++i) {
      KyrSubdEdge* occurrence = engine[i];
      if (!KyrSubdOccurence::IsLive(occurrence) || occurrence->IsEC() != KyrSubdBooleanTrue)
        continue;
      for (KyrSubdVertex* vertex : {VertexOf(occurrence->GetStart()),
                                    VertexOf(occurrence->GetEnd())}) {
        if (!KyrSubdOccurence::IsLive(vertex) || vertex->GetVqVertex() != end) continue;
        if (const KyrPointOnEdgeCurve* point = PointOf(vertex))
          points.push_back(point->GetMathPoint());
      }
    }
    for (size_t i = 0; i < points.size(); ++i)
      for (size_t j = i + 1; j < points.size(); ++j)
        gap = std::max(gap, points[i].DistanceTo(points[j]));
  }
  return gap;
}

// The older road's moves (below).
bool MoveSides(KyrGeoFactory* factory, KyrSubdBoundingEdge* side, KyrSubdBoundingEdge* other,
               KyrEdgeCurve* merged, KyrSubdEdge* found);
bool ConfuseSupport(KyrGeoFactory* factory, KyrSubdEdge* support, KyrVqEdge* model);

// The context of one cleaning.
class Cleaning {
 public:
  Cleaning(KyrSubdArrayOccurenceP& occurrences, KyrGeoFactory* factory,
           KyrSoftwareConfiguration* configuration)
      : occurrences_(occurrences),
        factory_(factory),
        configuration_(configuration),
        tolerance_(factory ? factory->GetResolution() : 0.0),
        modelEdges_(2 * occurrences.GetCount()),
        adjacency_(occurrences.GetCount() / 2) {}
  ~Cleaning() = default;

  void Clean();

 private:
  void CollectBorderEdges(const std::vector<ConfusedPair>& pairs);
  void BuildAdjacency();
  void FindArtifacts();
  void Prepare(KyrBooleanArtifact& artifact, const std::vector<ConfusedPair>& pairs);
  KyrEdgeCurve* MergedCurve(KyrSubdEdge* support, KyrVqEdge* model, double tolerance);
  void Treat(KyrBooleanArtifact& artifact);
  void Compact();

  KyrSubdArrayOccurenceP& occurrences_;
  KyrGeoFactory* factory_;
  KyrSoftwareConfiguration* configuration_;
  double tolerance_;
  KyrAdaptiveHashTable modelEdges_;
  // The bounding edge recorded for each model edge, keyed by the model edge's interface (what
  // the neighbour search handles).
  std::unordered_map<void*, KyrSubdBoundingEdge*> edgeOfModel_;
  HashTableAssocTable adjacency_;
  // The recorded pairs (edge, second edge), in the order they were found.
  std::vector<std::pair<KyrSubdBoundingEdge*, KyrSubdBoundingEdge*>> recorded_;
  std::unordered_map<KyrSubdBoundingEdge*, KyrSubdBoundingEdge*> second_;
  std::vector<std::unique_ptr<KyrBooleanArtifact>> artifacts_;
};

void Cleaning::Clean() {
  const std::vector<ConfusedPair> pairs = ConfusedPairsOf(occurrences_);
  if (static_cast<int>(pairs.size()) < kMinimalConfusedPairs) return;
  CollectBorderEdges(pairs);
  BuildAdjacency();
  FindArtifacts();
  for (auto& artifact : artifacts_) Prepare(*artifact, pairs);
  for (auto& artifact : artifacts_) Treat(*artifact);
  Compact();
}

void Cleaning::CollectBorderEdges(const std::vector<ConfusedPair>& pairs) {
  for (const ConfusedPair& pair : pairs) {
    KyrVqCell* model = ModelFaceOf(pair.face);
    if (!model || model != ModelFaceOf(pair.partner)) continue;
    KyrVqLocatedDomains* domains = pair.face->GetDomains();
    for (int k = 0; domains && k < domains->Size(); ++k) {
      KyrVqDomain* domain = (*domains)[k];
      KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
      if (!loop || loop->IsConfusedLoop() != KyrSubdBooleanTrue) continue;
      loop->ExpandDefinition();
      KyrSubdBoundingEdge* first = loop->GetFirstEdge();
      KyrSubdBoundingEdge* edge = first;
      while (edge) {
        KyrSubdEdge* support = SupportOf(edge);
        if (edge->IsCLE() == KyrSubdBooleanTrue && KyrSubdOccurence::IsLive(support) &&
            support->GetVqEdge()) {
          KyrSubdIntersectionEdge* inter = support->GetInter();
          if (!inter) {
            KyrOrxnull(__FILE__, __LINE__);
          } else {
            KyrSubdBoundingEdge* secondEdge = nullptr;
            int set = 0;
            for (int corner = 0; corner < 4; ++corner)
              if (KyrSubdConfusionLimitEdge* limit = inter->GetConfusionLimit(corner)) {
                secondEdge = limit;
                ++set;
              }
            if (set == 1 && SideTest(edge, secondEdge)) {
              void* model = static_cast<KyrEdge*>(support->GetVqEdge()->GetInterface());
              if (!model) KyrSubdBlockThrowInternalError(0x2000d);
              modelEdges_.Insert(model);
              edgeOfModel_[model] = edge;
              if (second_.emplace(edge, secondEdge).second) recorded_.emplace_back(edge, secondEdge);
            }
          }
        }
        edge = edge->GetNextInEdgeDomainBis();
        if (edge == first) break;
      }
    }
  }
}

void Cleaning::BuildAdjacency() {
  HashTableAssocTable neighbours(21);
  LinkEdgesByExtremities(modelEdges_, neighbours, tolerance_, true, true);
  for (int i = 0; i < modelEdges_.Size(); ++i) {
    void* model = modelEdges_.Get(i);
    KyrAdaptiveHashTable* near = neighbours.GetTable(model);
    for (int j = 0; near && j < near->Size(); ++j) {
      KyrSubdBoundingEdge* a = edgeOfModel_[model];
      KyrSubdBoundingEdge* b = edgeOfModel_[near->Get(j)];
      if (!KyrSubdOccurence::IsLive(a) || !KyrSubdOccurence::IsLive(b) || !AdjacencyTest(a, b))
        continue;
      adjacency_.AddLink(a, b, 0);
      adjacency_.AddLink(b, a, 0);
    }
  }
}

void Cleaning::FindArtifacts() {
  std::unordered_map<KyrSubdBoundingEdge*, bool> used;
  for (const auto& [b, bSecond] : recorded_) {
    if (used[b] || used[bSecond]) continue;
    if (!SideTest(b, bSecond)) continue;
    KyrSubdBoundingEdge* c = nullptr;
    int found = 0;
    KyrAdaptiveHashTable* near = adjacency_.GetTable(b);
    for (int j = 0; near && j < near->Size(); ++j) {
      auto* candidate = static_cast<KyrSubdBoundingEdge*>(near->Get(j));
      auto partner = second_.find(candidate);
      if (partner == second_.end() || !AdjacencyTest(partner->second, bSecond)) continue;
      c = candidate;
      ++found;
    }
    if (found != 1) continue;
    KyrSubdBoundingEdge* cSecond = second_[c];
    used[c] = used[cSecond] = true;
    if (!SideTest(c, cSecond)) continue;
    // Each pair's gap is measured on the model edge of its edge-curve side.
    const double gap = std::max(SideGap(EdgeCurveClassOf(OnEdgeCurve(b) ? b : bSecond)),
                                SideGap(EdgeCurveClassOf(OnEdgeCurve(c) ? c : cSecond)));
    if (gap < tolerance_) continue;
    KyrSubdBoundingEdge* order[4];
    if (OnEdgeCurve(b) && OnFaceSurface(bSecond) && OnFaceSurface(c) && OnEdgeCurve(cSecond)) {
      order[0] = b, order[1] = bSecond, order[2] = c, order[3] = cSecond;
    } else if (OnEdgeCurve(bSecond) && OnFaceSurface(b) && OnFaceSurface(cSecond) &&
               OnEdgeCurve(c)) {
      order[0] = bSecond, order[1] = b, order[2] = cSecond, order[3] = c;
    } else {
      continue;
    }
    auto artifact = std::make_unique<KyrBooleanArtifact>();
    for (int k = 0; k < 4; ++k) {
      artifact->edges[k] = order[k];
      artifact->supports[k] = SupportOf(order[k]);
      artifact->containerFaces[k] = artifact->supports[k]->RetrieveContainerFace(nullptr);
      if (!artifact->containerFaces[k]) KyrSubdBlockThrowInternalError(0x2000d);
      artifact->modelFaces[k] = artifact->containerFaces[k]->GetVqFace();
      if (!artifact->modelFaces[k]) KyrSubdBlockThrowInternalError(0x2000d);
    }
    artifact->modelEdges[0] = EdgeCurveClassOf(order[0]);
    artifact->modelEdges[1] = EdgeCurveClassOf(order[3]);
    artifact->gap = gap;
    artifact->mergingTolerance = gap + tolerance_;
    artifact->configuration = configuration_;
    artifact->TakeSerial();
    artifacts_.push_back(std::move(artifact));
  }
}

void Cleaning::Prepare(KyrBooleanArtifact& artifact, const std::vector<ConfusedPair>& pairs) {
  auto joins = [&](KyrVqFace* x, KyrVqFace* y) {
    for (const ConfusedPair& pair : pairs) {
      KyrVqCell* p = ModelFaceOf(pair.face);
      KyrVqCell* q = ModelFaceOf(pair.partner);
      if ((p == x && q == y) || (p == y && q == x)) return true;
    }
    return false;
  };
  if (joins(artifact.modelFaces[0], artifact.modelFaces[3]) ||
      joins(artifact.modelFaces[1], artifact.modelFaces[2])) {
    artifact.left = true;
    return;
  }
  artifact.mergedCurves[0] =
      MergedCurve(artifact.supports[2], artifact.modelEdges[0], artifact.mergingTolerance);
  artifact.mergedCurves[1] =
      MergedCurve(artifact.supports[1], artifact.modelEdges[1], artifact.mergingTolerance);
}

KyrEdgeCurve* Cleaning::MergedCurve(KyrSubdEdge* support, KyrVqEdge* model, double tolerance) {
  if (!support || !model) return nullptr;
  KyrEdgeCurve* supportCurve = support->RetrieveEdgeCurve(nullptr);
  KyrEdgeCurve* modelCurve = model->GetCurve();
  if (!supportCurve || !modelCurve) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  if (supportCurve == modelCurve || support->GetVqEdge() == model) return supportCurve;
  // The support's curve between its model edge's vertices; the model edge's curve between the
  // feet of those vertices' points on it.
  KyrVqEdge* own = support->GetVqEdge();
  KyrCrvParam low, high;
  own->GetVerticesParamsOnEdgeCurve(&low, &high);
  KyrPointOnEdgeCurve* ends[2] = {nullptr, nullptr};
  own->GetVerticesPointsOnEdgeCurve(&ends[0], &ends[1]);
  KyrGeoStraightCurve carrier;
  if (!ends[0] || !ends[1] || !KyrGeoStraightCurve::Of(modelCurve, carrier)) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  const double a = carrier.ParamOf(ends[0]->GetMathPoint());
  const double b = carrier.ParamOf(ends[1]->GetMathPoint());
  const KyrCrvLimits supportLimits(KyrCrvParam(std::min(low.GetParam(), high.GetParam())),
                                   KyrCrvParam(std::max(low.GetParam(), high.GetParam())));
  const KyrCrvLimits modelLimits(KyrCrvParam(std::min(a, b)), KyrCrvParam(std::max(a, b)));
  KyrTryConfusionCrvCrv* merge = KyrCreateTryConfusionCrvCrv(
      factory_, configuration_, supportCurve, supportLimits, modelCurve, modelLimits, tolerance);
  merge->SetDetectInvalidMergedCurve(true);
  KyrEdgeCurve* merged = nullptr;
  try {
    merge->Run();
    merged = merge->GetEdgeCurve();
  } catch (...) {
    merge->Remove();
    throw;
  }
  merge->Remove();
  return merged;
}

void Cleaning::Treat(KyrBooleanArtifact& artifact) {
  if (artifact.left) return;
  const int level = artifact.configuration ? artifact.configuration->GetGeneralLevel() : 0;
  if (level < KyrOrxVersionLevel_BooleanArtifactsCleaner_MoveOnBorder_Fix) {
    // The engine edges of the two model edges on the faces of the third and second edges.
    KyrSubdEdge* e1 = nullptr;
    KyrSubdEdge* e2 = nullptr;
    if (!artifact.modelEdges[0] || !artifact.modelEdges[1] ||
        artifact.containerFaces[2]->RetrieveEdgeOnVertex(artifact.modelEdges[0], e1) !=
            KyrSubdBooleanTrue ||
        artifact.containerFaces[1]->RetrieveEdgeOnVertex(artifact.modelEdges[1], e2) !=
            KyrSubdBooleanTrue) {
      KyrOrxnull(__FILE__, __LINE__);
      return;
    }
    if (!artifact.mergedCurves[0] || !artifact.mergedCurves[1]) return;
    // Each side moves, then its support is confused with the border; a refusal on the way
    // leaves the sliver's edges, which would otherwise open the faces.
    if (!MoveSides(factory_, artifact.edges[2], artifact.edges[3], artifact.mergedCurves[0], e1) ||
        !ConfuseSupport(factory_, artifact.supports[2], artifact.modelEdges[0]) ||
        !MoveSides(factory_, artifact.edges[1], artifact.edges[0], artifact.mergedCurves[1], e2) ||
        !ConfuseSupport(factory_, artifact.supports[1], artifact.modelEdges[1]))
      return;
    KyrBooleanArtifactsCleaner::RemoveSliverEdges(artifact);
    return;
  }
  if (!artifact.modelEdges[0] || !artifact.modelEdges[1] || !artifact.mergedCurves[0] ||
      !artifact.mergedCurves[1] || !artifact.supports[1] || !artifact.supports[2])
    return;
  const bool third = KyrBooleanArtifactsCleaner::MoveOnBorder(
      factory_, artifact.supports[2], artifact.modelEdges[0], artifact.mergedCurves[0]);
  const bool second = KyrBooleanArtifactsCleaner::MoveOnBorder(
      factory_, artifact.supports[1], artifact.modelEdges[1], artifact.mergedCurves[1]);
  // A refused move leaves its side where it was: removing the sliver's edges then would open
  // the faces instead of closing the sliver.
  if (third && second) KyrBooleanArtifactsCleaner::RemoveSliverEdges(artifact);
}

void Cleaning::Compact() {
  int count = occurrences_.GetCount();
  for (int i = 0; i < count;) {
    KyrSubdOccurence* entry = occurrences_[i];
    if (KyrSubdOccurence::IsLive(entry)) {
      ++i;
      continue;
    }
    occurrences_[i] = occurrences_[count - 1];
    occurrences_.RemoveAllFrom(--count);
  }
}

// An orientation in the tri-state encoding: 1, -1, 0 as they are, any other value unknown (2).
KyrSubdBoolean TriState(int value) {
  if (value == 1) return KyrSubdBooleanTrue;
  if (value == -1) return KyrSubdBooleanFalse;
  return value == 0 ? static_cast<KyrSubdBoolean>(0) : KyrSubdBooleanUnset;
}

// The product of orientations, 2 when any of them is 2 (unknown).
int OrientationProduct(std::initializer_list<int> orientations) {
  int product = 1;
  for (int orientation : orientations) {
    if (orientation == 2) return 2;
    product *= orientation;
  }
  return product;
}

// The sense of the edge curve `curve` against `other`: its own answer when `other` is one of its
// curves, else the sense of their straight carriers (1 along, -1 against); 0 when neither tells
// (a missing or curved curve, or carriers square to one another).
int SenseOf(const KyrEdgeCurve* curve, const KyrCurve* other) {
  if (!curve || !other) return 0;
  if (const short own = curve->GetOrientation(other)) return own;
  KyrGeoStraightCurve a, b;
  if (!KyrGeoStraightCurve::Of(curve, a) || !KyrGeoStraightCurve::Of(other, b)) return 0;
  const double along = a.GetVector().Dot(b.GetVector());
  const double scale = a.GetVector().Norm() * b.GetVector().Norm();
  if (std::abs(along) <= 1e-12 * scale) return 0;
  return along > 0.0 ? 1 : -1;
}

// The parameter of `point` on `curve`: the point's own answer when it stands on `curve`, else the
// foot of the point on the straight carrier of `curve`; false when neither exists.
bool ParamOn(const KyrPointOnEdgeCurve* point, const KyrCurve* curve, double& param) {
  if (!point || !curve) return false;
  KyrCrvParam own;
  if (point->IsOnCurve(curve) && point->GetParam(curve, own)) {
    param = own.GetParam();
    return true;
  }
  KyrGeoStraightCurve carrier;
  if (!KyrGeoStraightCurve::Of(curve, carrier)) return false;
  param = carrier.ParamOf(point->GetMathPoint());
  return true;
}

// The point on edge curve a live engine vertex rests on, null otherwise (no null report).
KyrPointOnEdgeCurve* RestingPointOf(KyrSubdVertex* vertex) {
  return KyrSubdOccurence::IsLive(vertex) ? vertex->GetPOEC() : nullptr;
}

// The intersection vertex on the border edge `border` for end `k` (0 start, 1 end) of an edge
// whose end vertex rests on `rest`: on a point of the border's curve at the parameter on
// `onFace` of `rest`, or on the border's own end point (`borderEnds`, both on one edge curve)
// within the resolution. Placed at the border's start (allowed at the start, k 0, only) it is a
// content of the border's start vertex, at its end (k 1 only) of its end vertex, inside it a
// vertex of the border; any other place is an internal error. `receiver`, when given, receives
// the point; `model` records the vertex as an occurrence.
KyrSubdIntersectionVertex* BorderVertexAt(KyrGeoFactory* factory, int k, KyrPointOnEdgeCurve* rest,
                                          KyrSubdEdge* border, KyrPCurve* onFace,
                                          KyrPointOnEdgeCurve* const borderEnds[2],
                                          KyrMacroPoint* receiver, KyrVqVertex* model) {
  KyrEdgeCurve* borderCurve = borderEnds[0]->GetEdgeCurve();
  KyrCurve* placed = borderCurve->HasCurve(onFace) ? static_cast<KyrCurve*>(onFace)
                                                   : static_cast<KyrCurve*>(borderCurve);
  double param = 0.0;
  if (!ParamOn(rest, placed, param)) KyrSubdBlockThrowInternalError(0x2000d);
  // At one of the border's ends within the resolution the vertex stands on that end's point.
  const KyrMathPoint at = placed->EvalPoint(KyrCrvParam(param));
  KyrPointOnEdgeCurve* point = nullptr;
  for (int end = 0; end < 2 && !point; ++end)
    if (at.DistanceTo(borderEnds[end]->GetMathPoint()) <= factory->GetResolution())
      point = borderEnds[end];
  if (!point) point = factory->CreatePointOnEdgeCurve(placed, KyrCrvParam(param), borderCurve);
  if (!point) KyrSubdBlockThrowInternalError(0x2000d);
  if (receiver) receiver->AddPoint(point);
  KyrSubdIntersectionVertex* vertex = KyrSubdIntersectionVertex::Create(point, onFace, 9);
  if (!KyrSubdOccurence::IsLive(vertex)) KyrSubdBlockThrowInternalError(0x2000d);
  vertex->SetCuttingKindOnEdge(0, 1, borderEnds[0], borderEnds[1]);
  switch (vertex->GetCuttingKind()) {
    case 1:
      if (k != 0) KyrSubdBlockThrowInternalError(0x2000d);
      border->GetStart()->LinkIsoDimContent(vertex, 0);
      break;
    case 2:
      if (k != 1) KyrSubdBlockThrowInternalError(0x2000d);
      border->GetEnd()->LinkIsoDimContent(vertex, 0);
      break;
    case 7:
      border->LinkLowerDimContent(vertex, 0);
      break;
    default:
      KyrSubdBlockThrowInternalError(0x2000d);
  }
  model->LinkOccurence(vertex);
  return vertex;
}

// The older road. The bounding edges `side` (its support on a face surface) and `other` (on an
// edge curve) move onto the merged curve `merged` with `found`, the engine edge of the border in
// the side's face. M, the model edge of the side's support S, takes `merged`: with the merged
// curve along M's curve, Q1 and Q2 face S's start and end and M's first and second vertices
// take new macro points of their own points plus Q1 and Q2; against it, Q1 faces S's end and Q2
// its start, and the first vertex's new point is made of the second's points plus Q1 (and the
// other way round), so that M runs along the merged curve from Q1 to Q2. The side and S take
// the border's p-curve; the side, S, S's twin, the confused edge that the twin records and
// `other` each take their sense against their support and rest their ends on Q1 and Q2 in that
// sense. A merged curve neither along nor against M's, a frozen vertex or a point that is no
// macro point goes to the null report, nothing changed (false).
bool MoveSides(KyrGeoFactory* factory, KyrSubdBoundingEdge* side, KyrSubdBoundingEdge* other,
               KyrEdgeCurve* merged, KyrSubdEdge* found) {
  auto refuse = [](int line) {
    KyrOrxnull(__FILE__, line);
    return false;
  };
  KyrSubdEdge* support = SupportOf(side);
  if (!KyrSubdOccurence::IsLive(support) || !KyrSubdOccurence::IsLive(support->GetStart()) ||
      !KyrSubdOccurence::IsLive(support->GetEnd()))
    KyrSubdBlockThrowInternalError(0x2000d);
  KyrVqEdge* model = support->GetVqEdge();
  if (!model) return refuse(__LINE__);
  KyrEdgeCurve* old = model->GetCurve();
  KyrPointOnEdgeCurve* supportEnds[2] = {support->GetStart()->RetrievePOEC(),
                                         support->GetEnd()->RetrievePOEC()};
  double p[2];
  for (int k = 0; k < 2; ++k)
    if (!ParamOn(supportEnds[k], old, p[k])) return refuse(__LINE__);
  const int o = SenseOf(merged, old);
  KyrCurve* line = merged->GetReferenceCurve();
  KyrGeoStraightCurve carrier;
  if ((o != 1 && o != -1) || !line || !KyrGeoStraightCurve::Of(line, carrier))
    return refuse(__LINE__);
  KyrVqVertex* vertices[2] = {nullptr, nullptr};
  model->GetVerticesImpl(&vertices[0], &vertices[1]);
  KyrMacroPoint* points[2] = {nullptr, nullptr};
  for (int k = 0; k < 2; ++k) {
    if (!vertices[k] || KyrVq_FREEZE::IsRefused(vertices[k])) return refuse(__LINE__);
    points[k] = dynamic_cast<KyrMacroPoint*>(vertices[k]->GetPoint());
    if (!points[k]) return refuse(__LINE__);
  }
  KyrPointOnEdgeCurve* q[2] = {nullptr, nullptr};
  for (int k = 0; k < 2; ++k) {
    const double facing = p[o == 1 ? k : 1 - k];
    const KyrMathPoint at = old->EvalPoint(KyrCrvParam(facing));
    q[k] = factory->CreatePointOnEdgeCurve(line, KyrCrvParam(carrier.ParamOf(at)), merged);
    if (!q[k]) return refuse(__LINE__);
  }
  KyrMacroPoint* made[2] = {factory->CreateMacroPoint(), factory->CreateMacroPoint()};
  if (!made[0] || !made[1]) return refuse(__LINE__);
  for (int k = 0; k < 2; ++k) {
    const KyrMacroPoint* from = points[o == 1 ? k : 1 - k];
    for (int i = 1; i <= from->GetNumberOfPoints(); ++i)
      if (auto* onCurve = dynamic_cast<KyrPointOnEdgeCurve*>(from->GetPoint(i)))
        made[k]->AddPoint(onCurve);
    made[k]->AddPoint(q[k]);
  }
  model->SetCurve(merged, 1);
  for (int k = 0; k < 2; ++k) vertices[k]->SetPoint(made[k], 1);
  model->SetStartPointOnEdgeCurve(q[0], 1, 1);
  model->SetEndPointOnEdgeCurve(q[1], 1, 1);
  KyrPCurve* onFace = found->RetrievePCurve();
  side->SetSupportCurve(onFace);
  support->SetSupportCurve(onFace);
  KyrSubdIntersectionEdge* asIntersection = support->CastToIntersectionEdge();
  KyrSubdEdge* twin = asIntersection ? asIntersection->GetInter() : nullptr;
  KyrSubdEdge* recorded = KyrSubdOccurence::IsLive(twin) ? twin->GetConfusedEdge() : nullptr;
  for (KyrSubdEdge* edge : {static_cast<KyrSubdEdge*>(side), support, twin, recorded,
                            static_cast<KyrSubdEdge*>(other)}) {
    if (!KyrSubdOccurence::IsLive(edge)) continue;
    const int sense = SenseOf(edge->RetrieveEdgeCurve(nullptr), edge->GetSupportCurve());
    if (sense != 1 && sense != -1) {
      edge->SetOriVsClass(TriState(sense == 0 ? 0 : 2));
      continue;
    }
    edge->SetOriVsClass(TriState(sense));
    if (!KyrSubdOccurence::IsLive(edge->GetStart()) || !KyrSubdOccurence::IsLive(edge->GetEnd()))
      KyrSubdBlockThrowInternalError(0x2000d);
    edge->GetStart()->SetSupportPoint(sense == 1 ? q[0] : q[1]);
    edge->GetEnd()->SetSupportPoint(sense == 1 ? q[1] : q[0]);
  }
  return true;
}

// The older road's confusion of the support `support` with the model edge `model`: only when
// the support's face holds an engine edge E of `model`, an intersection vertex on E at each end
// of the support (the end's twin intersection vertex when it has one) bounds a new confused edge
// on E's p-curve held by E; the support leaves its face, is confused with it and is marked as
// moved onto the border (true). A support whose end lies strictly before its start goes to the
// null report (false); a dead face, ends or twin, a multi-confused support or one of unknown
// orientation raise 0x2000d.
bool ConfuseSupport(KyrGeoFactory* factory, KyrSubdEdge* support, KyrVqEdge* model) {
  KyrSubdFace* face = support->RetrieveContainerFace(nullptr);
  if (!KyrSubdOccurence::IsLive(face)) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdEdge* border = nullptr;
  if (face->RetrieveEdgeOnVertex(model, border) != KyrSubdBooleanTrue || !border) return false;
  KyrSubdIntersectionEdge* asIntersection = support->CastToIntersectionEdge();
  KyrSubdEdge* twin = asIntersection ? asIntersection->GetInter() : nullptr;
  KyrSubdBoundingVertex* ends[2] = {support->GetStart(), support->GetEnd()};
  if (!KyrSubdOccurence::IsLive(twin) || !KyrSubdOccurence::IsLive(ends[0]) ||
      !KyrSubdOccurence::IsLive(ends[1]) || support->GetMultiConfused() == KyrSubdBooleanTrue)
    KyrSubdBlockThrowInternalError(0x2000d);
  const int sense = support->GetOriVsClass();
  if (sense != 1 && sense != -1) KyrSubdBlockThrowInternalError(0x2000d);
  KyrPointOnEdgeCurve* rests[2] = {ends[0]->RetrievePOEC(), ends[1]->RetrievePOEC()};
  double params[2];
  for (int k = 0; k < 2; ++k)
    if (!ParamOn(rests[k], support->GetSupportCurve(), params[k])) {
      KyrOrxnull(__FILE__, __LINE__);
      return false;
    }
  const KyrMathPoint points[2] = {rests[0]->GetMathPoint(), rests[1]->GetMathPoint()};
  if (KyrSubdCrvParamStrictlyLess(factory->GetResolution(), KyrCrvParam(params[1]),
                                  KyrCrvParam(params[0]), &points[1], &points[0], -1.0)) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  KyrPCurve* onFace = border->RetrievePCurve();
  KyrPointOnEdgeCurve* borderEnds[2] = {RestingPointOf(border->GetStart()),
                                        RestingPointOf(border->GetEnd())};
  if (!borderEnds[0] || !borderEnds[1] || !borderEnds[0]->GetEdgeCurve() ||
      borderEnds[0]->GetEdgeCurve() != borderEnds[1]->GetEdgeCurve())
    KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdIntersectionVertex* limits[2] = {nullptr, nullptr};
  for (int k = 0; k < 2; ++k) {
    limits[k] = ends[k]->GetTwinInter();
    if (limits[k]) continue;
    auto* vertex = dynamic_cast<KyrVqVertex*>(ends[k]->GetClass());
    if (!vertex) KyrSubdBlockThrowInternalError(0x2000d);
    limits[k] = BorderVertexAt(factory, k, rests[k], border, onFace, borderEnds, nullptr, vertex);
  }
  int orientation = OrientationProduct({sense, twin->GetOriVsClass()});
  if (border->GetOriVsClass() == -1)
    orientation = orientation == 2 ? 2 : (orientation == 1 || orientation == -1) ? -orientation : 0;
  auto* confused = new KyrSubdConfusedEdge();
  if (!KyrSubdOccurence::IsLive(confused)) KyrSubdBlockThrowInternalError(0x2000d);
  const int first = sense == 1 ? 0 : 1;
  confused->CreateLimitVertices(onFace, limits[first], limits[1 - first], TriState(orientation));
  confused->GetStart()->SetSupportPoint(rests[first]);
  confused->GetEnd()->SetSupportPoint(rests[1 - first]);
  border->LinkIsoDimContent(confused, 0);
  confused->SetOriVsClass(TriState(sense));
  face->UnlinkLowerDimContent(support, 0);
  support->SetMovedOnBorder(true);
  support->LinkConfusedEdge(confused, KyrSubdBooleanTrue);
  return true;
}

// The move of one support S onto the border of a model edge M with a merged curve C: S takes the
// curve P of M's engine edge E in S's face, S's model edge N takes C, and S becomes confused with
// a new confused edge held by E. Every refusal (a null report, answered false) is found before
// anything changes; a broken engine link is an internal error.
class BorderMove {
 public:
  BorderMove(KyrGeoFactory* factory, KyrSubdEdge* support, KyrSubdEdge* border, KyrPCurve* onFace,
             KyrVqEdge* model, KyrEdgeCurve* merged)
      : factory_(factory),
        support_(support),
        border_(border),
        onFace_(onFace),
        model_(model),
        merged_(merged) {}

  // Q1 and Q2, the points of the merged curve facing the start and end points of N (the feet of
  // those points on its straight reference curve), and the macro points of N's vertices that
  // will receive them. A missing curve, point or vertex, a merged curve neither along nor
  // against the old one, a frozen edge or a vertex point that is no macro point is refused.
  bool MakeEnds() {
    KyrEdgeCurve* old = model_->GetCurve();
    KyrPointOnEdgeCurve* start = nullptr;
    KyrPointOnEdgeCurve* end = nullptr;
    model_->GetVerticesPointsOnEdgeCurve(&start, &end);
    if (!old || !start || !end) return Refuse(__LINE__);
    KyrCurve* line = merged_->GetReferenceCurve();
    KyrGeoStraightCurve mergedCarrier;
    if (!line || !KyrGeoStraightCurve::Of(line, mergedCarrier)) return Refuse(__LINE__);
    if (SenseOf(merged_, old) == 0) return Refuse(__LINE__);
    if (KyrVq_FREEZE::IsRefused(model_)) return Refuse(__LINE__);
    KyrVqVertex* v1 = nullptr;
    KyrVqVertex* v2 = nullptr;
    model_->GetVerticesImpl(&v1, &v2);
    if (!v1 || !v2) return Refuse(__LINE__);
    ends_[0] = dynamic_cast<KyrMacroPoint*>(v1->GetPoint());
    ends_[1] = dynamic_cast<KyrMacroPoint*>(v2->GetPoint());
    if (!ends_[0] || !ends_[1]) return Refuse(__LINE__);
    q_[0] = factory_->CreatePointOnEdgeCurve(
        line, KyrCrvParam(mergedCarrier.ParamOf(start->GetMathPoint())), merged_);
    q_[1] = factory_->CreatePointOnEdgeCurve(
        line, KyrCrvParam(mergedCarrier.ParamOf(end->GetMathPoint())), merged_);
    if (!q_[0] || !q_[1]) return Refuse(__LINE__);
    return true;
  }

  // The checks of the re-support, of the engine edges of N, of the new intersection vertices
  // and of the confused edge, before any change.
  bool Plan() {
    for (KyrSubdVertex* end : {static_cast<KyrSubdVertex*>(support_->GetStart()),
                               static_cast<KyrSubdVertex*>(support_->GetEnd())})
      if (!KyrSubdOccurence::IsLive(end)) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdIntersectionEdge* asIntersection = support_->CastToIntersectionEdge();
    twin_ = asIntersection ? asIntersection->GetInter() : nullptr;
    if (!KyrSubdOccurence::IsLive(twin_)) KyrSubdBlockThrowInternalError(0x2000d);
    // The edges resting on S: S itself, its four confusion limits, its flattened confused edge.
    std::vector<KyrSubdEdge*> recorded{support_};
    for (int corner = 0; corner < 4; ++corner)
      recorded.push_back(asIntersection->GetConfusionLimit(corner));
    recorded.push_back(asIntersection->GetFlattenedCE());
    for (KyrSubdEdge* edge : recorded) {
      if (!edge) continue;
      ResupportPlan plan;
      if (!PlanResupport(edge, plan)) return Refuse(__LINE__);
      resupports_.push_back(plan);
    }
    // The engine edges of N and the edges their twin data record, on their supports after the
    // re-support.
    KyrSubdArrayMemEdgeP& engine = model_->GetSubdEdges();
    for (int i = 0; i < engine.GetCount(); ++i) {
      KyrSubdEdge* edge = engine[i];
      if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
      if (!KyrSubdOccurence::IsLive(edge)) continue;
      if (!PlanRest(edge)) return Refuse(__LINE__);
      KyrSubdEdgeCurve* onCurve = edge->CastToEdgeCurve();
      KyrSubdTwinEdgeData* twins = onCurve ? onCurve->GetTwinData() : nullptr;
      if (!twins) continue;
      for (KyrSubdEdge* recordedEdge : {static_cast<KyrSubdEdge*>(twins->GetInter()),
                                        static_cast<KyrSubdEdge*>(twins->GetLeft()),
                                        static_cast<KyrSubdEdge*>(twins->GetRight()),
                                        static_cast<KyrSubdEdge*>(twins->GetTwin())})
        if (KyrSubdOccurence::IsLive(recordedEdge) && !PlanRest(recordedEdge))
          return Refuse(__LINE__);
    }
    // The border's ends and the model vertices of S's ends.
    borderEnds_[0] = RestingPointOf(border_->GetStart());
    borderEnds_[1] = RestingPointOf(border_->GetEnd());
    if (!borderEnds_[0] || !borderEnds_[1] || !borderEnds_[0]->GetEdgeCurve() ||
        borderEnds_[0]->GetEdgeCurve() != borderEnds_[1]->GetEdgeCurve())
      return Refuse(__LINE__);
    KyrSubdBoundingVertex* ends[2] = {support_->GetStart(), support_->GetEnd()};
    for (int k = 0; k < 2; ++k) {
      auto* vertex = dynamic_cast<KyrVqVertex*>(ends[k]->GetClass());
      classes_[k] = vertex;
      receivers_[k] = vertex ? dynamic_cast<KyrMacroPoint*>(vertex->GetPoint()) : nullptr;
      if (!vertex || !receivers_[k] || KyrVq_FREEZE::IsRefused(vertex)) return Refuse(__LINE__);
    }
    return true;
  }

  // Step 1: N takes C, its vertices' macro points Q1 and Q2, and its ends Q1 and Q2.
  void Recurve() {
    ends_[0]->AddPoint(q_[0]);
    ends_[1]->AddPoint(q_[1]);
    model_->SetCurve(merged_, 1);
    model_->SetStartPointOnEdgeCurve(q_[0], 1, 1);
    model_->SetEndPointOnEdgeCurve(q_[1], 1, 1);
  }

  // Step 2: S and the edges resting on it take P, with Q1 and Q2 at their ends.
  void Resupport() {
    for (const ResupportPlan& plan : resupports_) {
      KyrSubdEdge* edge = plan.edge;
      edge->SetSupportCurve(onFace_);
      edge->SetOriVsClass(TriState(plan.o2));
      KyrSubdBoundingVertex* start = edge->GetStart();
      KyrSubdBoundingVertex* end = edge->GetEnd();
      start->SetSupportPoint(plan.s1 == 1 ? q_[0] : q_[1]);
      end->SetSupportPoint(plan.s1 == 1 ? q_[1] : q_[0]);
      if (plan.s1 * plan.s2 != -1) continue;
      // Running the other way on P: the ends change places, and so does the edge's sense in the
      // loop or wire it bounds.
      edge->LinkStart(end);
      edge->LinkEnd(start);
      auto* bounding = dynamic_cast<KyrSubdBoundingEdge*>(edge);
      if (bounding && (bounding->ReturnLoop() || bounding->ReturnWire()))
        bounding->SetOriVsEdgeDomain(TriState(OrientationProduct({-1, bounding->GetOriVsEdgeDomain()})));
    }
  }

  // Step 3: every engine edge of N, and the edges its twin data record, end on N's new ends, the
  // first along its support at its start.
  void RestEdgesOnNewEnds() {
    for (const Rest& rest : rests_) {
      rest.edge->GetStart()->SetSupportPoint(rest.first);
      rest.edge->GetEnd()->SetSupportPoint(rest.second);
    }
  }

  // Steps 4 and 5: an intersection vertex on E at each end of S, a confused edge on P between
  // them held by E, and S confused with it, out of its face, marked as moved onto the border.
  void ConfuseOnBorder(KyrSubdFace* face) {
    KyrSubdBoundingVertex* ends[2] = {support_->GetStart(), support_->GetEnd()};
    KyrSubdIntersectionVertex* limits[2] = {nullptr, nullptr};
    for (int k = 0; k < 2; ++k) {
      // A link to an earlier intersection vertex is dropped: the end gets one on the border.
      if (KyrSubdIntersectionVertex* twin = ends[k]->GetTwinInter())
        twin->UnlinkBoundingVertex(ends[k]);
      limits[k] = BorderVertexAt(factory_, k, RestingPointOf(ends[k]), border_, onFace_,
                                 borderEnds_, receivers_[k], classes_[k]);
    }
    const int orientation = OrientationProduct(
        {support_->GetOriVsClass(), twin_->GetOriVsClass(), border_->GetOriVsClass()});
    auto* confused = new KyrSubdConfusedEdge();
    if (!KyrSubdOccurence::IsLive(confused)) KyrSubdBlockThrowInternalError(0x2000d);
    confused->CreateLimitVertices(onFace_, limits[0], limits[1], TriState(orientation));
    confused->GetStart()->SetSupportPoint(ends[0]->GetSupportPoint());
    confused->GetEnd()->SetSupportPoint(ends[1]->GetSupportPoint());
    model_->LinkOccurence(confused);
    border_->LinkIsoDimContent(confused, 0);
    confused->SetOriVsClass(support_->GetOriVsClass());
    face->UnlinkLowerDimContent(support_, 0);
    support_->SetMovedOnBorder(true);
    support_->LinkConfusedEdge(confused, KyrSubdBooleanTrue);
  }

 private:
  struct ResupportPlan {
    KyrSubdEdge* edge;
    int o2;
    int s1;
    int s2;
  };
  struct Rest {
    KyrSubdEdge* edge;
    KyrPointOnEdgeCurve* first;
    KyrPointOnEdgeCurve* second;
  };

  bool Refuse(int line) const {
    KyrOrxnull(__FILE__, line);
    return false;
  }

  // o1 and o2, the senses of C against the edge's old support and against P; s1 and s2, whether
  // Q1 comes before Q2 on each. They must agree (o1 o2 s1 s2 = 1); the edge needs its two ends.
  bool PlanResupport(KyrSubdEdge* edge, ResupportPlan& plan) const {
    if (!KyrSubdOccurence::IsLive(edge)) return false;
    KyrCurve* old = edge->GetSupportCurve();
    const int o1 = SenseOf(merged_, old);
    const int o2 = SenseOf(merged_, onFace_);
    double oldParams[2], newParams[2];
    for (int k = 0; k < 2; ++k)
      if (!ParamOn(q_[k], old, oldParams[k]) || !ParamOn(q_[k], onFace_, newParams[k]))
        return false;
    const int s1 = oldParams[0] < oldParams[1] ? 1 : -1;
    const int s2 = newParams[0] < newParams[1] ? 1 : -1;
    if (o1 * o2 * s1 * s2 != 1) return false;
    if (!KyrSubdOccurence::IsLive(edge->GetStart()) || !KyrSubdOccurence::IsLive(edge->GetEnd()))
      return false;
    plan = ResupportPlan{edge, o2, s1, s2};
    return true;
  }

  // The support an edge will have once the re-support is done.
  KyrCurve* SupportAfterResupport(KyrSubdEdge* edge) const {
    for (const ResupportPlan& plan : resupports_)
      if (plan.edge == edge) return onFace_;
    return edge->GetSupportCurve();
  }

  bool PlanRest(KyrSubdEdge* edge) {
    KyrCurve* support = SupportAfterResupport(edge);
    if (!support || !KyrSubdOccurence::IsLive(edge->GetStart()) ||
        !KyrSubdOccurence::IsLive(edge->GetEnd()))
      return false;
    double params[2];
    for (int k = 0; k < 2; ++k)
      if (!ParamOn(q_[k], support, params[k])) return false;
    // The KyrCrvParam order: the first of the two along the support.
    const bool startFirst = params[0] <= params[1];
    rests_.push_back(Rest{edge, startFirst ? q_[0] : q_[1], startFirst ? q_[1] : q_[0]});
    return true;
  }

  KyrGeoFactory* factory_;
  KyrSubdEdge* support_;
  KyrSubdEdge* border_;
  KyrPCurve* onFace_;
  KyrVqEdge* model_;
  KyrEdgeCurve* merged_;
  KyrSubdIntersectionEdge* twin_ = nullptr;
  KyrMacroPoint* ends_[2] = {nullptr, nullptr};
  KyrPointOnEdgeCurve* q_[2] = {nullptr, nullptr};
  KyrPointOnEdgeCurve* borderEnds_[2] = {nullptr, nullptr};
  KyrVqVertex* classes_[2] = {nullptr, nullptr};
  KyrMacroPoint* receivers_[2] = {nullptr, nullptr};
  std::vector<ResupportPlan> resupports_;
  std::vector<Rest> rests_;
};

}  // namespace

namespace {
// The parameters, on the straight carrier of `model`'s curve, of the ends of the engine edge
// `edge`, in increasing order; false (after a null report) without carrier, vertex or point.
bool EndParamsOn(KyrSubdEdge* edge, const KyrGeoStraightCurve& carrier, double& low,
                 double& high) {
  const KyrPointOnEdgeCurve* ends[2] = {
      KyrSubdOccurence::IsLive(edge) ? PointOf(edge->GetStart()) : nullptr,
      KyrSubdOccurence::IsLive(edge) ? PointOf(edge->GetEnd()) : nullptr};
  if (!ends[0] || !ends[1]) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  low = carrier.ParamOf(ends[0]->GetMathPoint());
  high = carrier.ParamOf(ends[1]->GetMathPoint());
  if (high < low) std::swap(low, high);
  return true;
}
}  // namespace

void KyrBooleanArtifactsCleaner::RemoveSliverEdges(KyrBooleanArtifact& artifact) {
  // The faces face one another across the sliver: first with fourth, second with third.
  auto pairedFace = [&](KyrVqFace* face) -> KyrVqFace* {
    static constexpr int kPartner[4] = {3, 2, 1, 0};
    for (int k = 0; k < 4; ++k)
      if (face && artifact.modelFaces[k] == face) return artifact.modelFaces[kPartner[k]];
    return nullptr;
  };
  // The side of each model edge is the edge resting on its edge curve: the first for the first
  // model edge, the fourth for the second.
  static constexpr int kSideOf[2] = {0, 3};
  std::vector<KyrSubdEdge*> collected;
  for (int m = 0; m < 2; ++m) {
    KyrVqEdge* model = artifact.modelEdges[m];
    const int side = kSideOf[m];
    KyrVqFace* across = pairedFace(artifact.modelFaces[side]);
    if (!model || !across) continue;
    KyrGeoStraightCurve carrier;
    if (!KyrGeoStraightCurve::Of(model->GetCurve(), carrier)) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    double low = 0.0, high = 0.0;
    if (!EndParamsOn(artifact.supports[side], carrier, low, high)) continue;
    // The merging tolerance is a distance: one unit of parameter covers the carrier's vector.
    const double tolerance = artifact.mergingTolerance / carrier.GetVector().Norm();
    KyrSubdArrayMemEdgeP& engine = model->GetSubdEdges();
    for (int i = 0; i < engine.GetCount(); ++i) {
      KyrSubdEdge* edge = engine[i];
      if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
      if (!KyrSubdOccurence::IsLive(edge) || edge == artifact.supports[side]) continue;
      // The moves' own work stays: an edge moved onto the border, and the confused edge that it
      // was confused with there, lie across the sliver too.
      if (edge->IsMovedOnBorder()) continue;
      if (KyrSubdEdge* partner = edge->GetConfusedEdge(); partner && partner->IsMovedOnBorder())
        continue;
      KyrSubdFace* face = edge->RetrieveContainerFace(nullptr);
      if (!KyrSubdOccurence::IsLive(face) || face->GetVqFace() != across) continue;
      double from = 0.0, to = 0.0;
      if (!EndParamsOn(edge, carrier, from, to)) continue;
      if (from < low - tolerance || to > high + tolerance) continue;
      if (std::find(collected.begin(), collected.end(), edge) == collected.end())
        collected.push_back(edge);
    }
  }
  for (KyrSubdEdge* edge : collected) {
    if (!KyrSubdOccurence::IsLive(edge)) continue;
    // An edge of a loop leaves the loop's chain first: a chained edge cannot be isolated.
    auto* bounding = dynamic_cast<KyrSubdBoundingEdge*>(edge);
    if (KyrVqEdgeDomain* domain = bounding ? bounding->ReturnEdgeDomain() : nullptr)
      domain->RemoveEdge(bounding);
    edge->Destroy(nullptr);
    KyrSubdOccurence* handed = edge;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(handed);
  }
}

int64_t KyrBooleanArtifact::GetCreatedCount() { return g_artifactCounter.load(); }

void KyrBooleanArtifact::TakeSerial() { serial = ++g_artifactCounter; }

int KyrBooleanArtifactsCleaner::CountConfusedFacePairs(const KyrSubdArrayOccurenceP& occurrences) {
  return static_cast<int>(ConfusedPairsOf(occurrences).size());
}

void KyrBooleanArtifactsCleaner::Run(KyrSubdArrayOccurenceP& occurrences, KyrGeoFactory* factory,
                                     KyrSoftwareConfiguration* configuration) {
  if (CountConfusedFacePairs(occurrences) < kMinimalConfusedPairs) return;
  if (!factory) KyrSubdBlockThrowInternalError(0x2000d);
  // The context's tables and the artefacts are released on every road out.
  Cleaning cleaning(occurrences, factory, configuration);
  cleaning.Clean();
}

bool KyrBooleanArtifactsCleaner::MoveOnBorder(KyrGeoFactory* factory, KyrSubdEdge* support,
                                              KyrVqEdge* edge, KyrEdgeCurve* curve) {
  if (!factory || !support || !edge || !curve) KyrSubdBlockThrowInternalError(0x2000d);
  if (support->GetMultiConfused() == KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdFace* face = support->RetrieveContainerFace(nullptr);
  if (!KyrSubdOccurence::IsLive(face)) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdEdge* border = nullptr;
  if (face->RetrieveEdgeOnVertex(edge, border) != KyrSubdBooleanTrue || !border) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  auto* onFace = dynamic_cast<KyrPCurve*>(border->GetSupportCurve());
  KyrVqEdge* model = support->GetVqEdge();
  if (!onFace || !model) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  // Step 1's points: the ends of the merged curve facing the model edge's ends.
  BorderMove move(factory, support, border, onFace, model, curve);
  if (!move.MakeEnds()) return false;
  // Every refusal of the later steps is found before anything changes.
  if (!move.Plan()) return false;
  move.Recurve();
  move.Resupport();
  move.RestEdgesOnNewEnds();
  move.ConfuseOnBorder(face);
  return true;
}
