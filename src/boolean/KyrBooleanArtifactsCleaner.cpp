#include "KyrBooleanArtifactsCleaner.h"

#include <algorithm>
#include <atomic>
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
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdConfusedFace.h"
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

static bool RecurveModelEdge(KyrGeoFactory* factory, KyrVqEdge* model, KyrEdgeCurve* merged,
                             KyrPointOnEdgeCurve*& q1, KyrPointOnEdgeCurve*& q2);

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
    KYR_NOT_YET_BUILT("KyrBooleanArtifactsCleaner::Run (the older move of the sides)");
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

}  // namespace

// The model edge `model` takes the merged curve `merged`: Q1 and Q2 are the points of the merged
// curve facing its start and end points (the feet of those points on its straight reference
// curve), added to its vertices' macro points and taken as its points on the edge curve. A
// missing curve, point or vertex, a merged curve neither along nor against the old one, a
// frozen edge or a vertex point that is no macro point goes to the null report and nothing
// changes (false).
static bool RecurveModelEdge(KyrGeoFactory* factory, KyrVqEdge* model, KyrEdgeCurve* merged,
                             KyrPointOnEdgeCurve*& q1, KyrPointOnEdgeCurve*& q2) {
  auto refuse = [](int line) {
    KyrOrxnull(__FILE__, line);
    return false;
  };
  KyrEdgeCurve* old = model->GetCurve();
  KyrPointOnEdgeCurve* start = nullptr;
  KyrPointOnEdgeCurve* end = nullptr;
  model->GetVerticesPointsOnEdgeCurve(&start, &end);
  if (!old || !start || !end) return refuse(__LINE__);
  KyrCurve* line = merged->GetReferenceCurve();
  KyrGeoStraightCurve mergedCarrier, oldCarrier;
  if (!line || !KyrGeoStraightCurve::Of(line, mergedCarrier) ||
      !KyrGeoStraightCurve::Of(old, oldCarrier))
    return refuse(__LINE__);
  // The orientation of the merged curve against the old one: 1 or -1, else refused.
  const double along = mergedCarrier.GetVector().Dot(oldCarrier.GetVector());
  if (along == 0.0) return refuse(__LINE__);
  if (KyrVq_FREEZE::IsRefused(model)) return refuse(__LINE__);
  KyrVqVertex* v1 = nullptr;
  KyrVqVertex* v2 = nullptr;
  model->GetVerticesImpl(&v1, &v2);
  if (!v1 || !v2) return refuse(__LINE__);
  auto* m1 = dynamic_cast<KyrMacroPoint*>(v1->GetPoint());
  auto* m2 = dynamic_cast<KyrMacroPoint*>(v2->GetPoint());
  if (!m1 || !m2) return refuse(__LINE__);
  q1 = factory->CreatePointOnEdgeCurve(
      line, KyrCrvParam(mergedCarrier.ParamOf(start->GetMathPoint())), merged);
  q2 = factory->CreatePointOnEdgeCurve(
      line, KyrCrvParam(mergedCarrier.ParamOf(end->GetMathPoint())), merged);
  if (!q1 || !q2) return refuse(__LINE__);
  m1->AddPoint(q1);
  m2->AddPoint(q2);
  model->SetCurve(merged, 1);
  model->SetStartPointOnEdgeCurve(q1, 1, 1);
  model->SetEndPointOnEdgeCurve(q2, 1, 1);
  return true;
}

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
  KyrCurve* onFace = border->GetSupportCurve();
  KyrVqEdge* model = support->GetVqEdge();
  if (!onFace || !model) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  // Step 1: the model edge of the support takes the merged curve, its ends the points of the
  // merged curve facing them.
  KyrPointOnEdgeCurve* q1 = nullptr;
  KyrPointOnEdgeCurve* q2 = nullptr;
  if (!RecurveModelEdge(factory, model, curve, q1, q2)) return false;
  (void)q1;
  (void)q2;
  KYR_NOT_YET_BUILT("KyrBooleanArtifactsCleaner::MoveOnBorder (re-support of the edges on the "
                    "border curve and the confused edge there)");
  return true;
}
