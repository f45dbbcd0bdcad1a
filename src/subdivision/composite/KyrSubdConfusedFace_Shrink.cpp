// Confused faces too thin to survive the intersection: collapsed onto one vertex, or reduced to
// the two intersection edges of a lens.
#include <algorithm>
#include <utility>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBooleanLevels.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdConfusedLoop.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdCuttingsRunApart.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"
#include "KyrWithinResolution.h"

namespace {

// The limits of the confused loops of `face` whose container edge is alive and has a model
// edge, with those container edges, in loop order.
std::vector<std::pair<KyrSubdConfusionLimitEdge*, KyrSubdIntersectionEdge*>> ModelLimits(
    KyrSubdConfusedFace* face) {
  std::vector<std::pair<KyrSubdConfusionLimitEdge*, KyrSubdIntersectionEdge*>> limits;
  KyrVqLocatedDomains* domains = face->GetDomains();
  for (int i = 0; domains && i < domains->Size(); ++i) {
    auto* loop = dynamic_cast<KyrSubdConfusedLoop*>((*domains)[i]);
    KyrSubdBoundingEdge* first = loop ? loop->GetFirstEdge() : nullptr;
    for (KyrSubdBoundingEdge* edge = first; edge;) {
      KyrSubdConfusionLimitEdge* limit = edge->CastToCLE();
      KyrSubdIntersectionEdge* container = limit ? limit->GetLimit() : nullptr;
      KyrSubdOccurence* checked = container;
      if (KyrSubdOccurence::IsLive(checked) && container->GetClass())
        limits.emplace_back(limit, container);
      edge = loop->GetNextEdgeInDomain(edge);
      if (edge == first) break;
    }
  }
  return limits;
}

// TRUE when every container edge of the face's limits lies in one container (or there is none).
bool BorderOnSingleContainer(KyrSubdConfusedFace* face) {
  KyrSubdOccurence* checked = face;
  if (!KyrSubdOccurence::IsLive(checked)) return true;
  KyrSubdOccurence* common = nullptr;
  for (const auto& [limit, container] : ModelLimits(face)) {
    KyrSubdOccurence* holder = container->GetContainer();
    if (!holder) return false;
    if (common && holder != common) return false;
    common = holder;
  }
  return true;
}

// The largest distance between two engine vertices of one model vertex that lie in different
// containers, over the container edges' ends; 0 and no vertices when there is none. The ends
// are bounding vertices, whose container is the edge they bound.
double VertexGap(KyrSubdConfusedFace* face, KyrSubdVertex*& first, KyrSubdVertex*& second) {
  first = second = nullptr;
  std::vector<std::pair<KyrVqCell*, std::vector<KyrSubdBoundingVertex*>>> byModel;
  for (const auto& [limit, container] : ModelLimits(face)) {
    KyrSubdBoundingVertex* ends[2] = {container->GetStart(), container->GetEnd()};
    if (!ends[0] || !ends[1]) continue;
    for (KyrSubdBoundingVertex* end : ends) {
      KyrVqCell* model = end->GetClass();
      auto it = std::find_if(byModel.begin(), byModel.end(),
                             [&](const auto& entry) { return entry.first == model; });
      if (it == byModel.end()) {
        byModel.push_back({model, {}});
        it = byModel.end() - 1;
      }
      it->second.push_back(end);
    }
  }
  double gap = 0.0;
  for (const auto& [model, vertices] : byModel) {
    for (size_t i = 0; i < vertices.size(); ++i)
      for (size_t k = i + 1; k < vertices.size(); ++k) {
        if (vertices[i]->GetEdge() == vertices[k]->GetEdge()) continue;
        KyrMathPoint a, b;
        vertices[i]->GetMathPoint(a);
        vertices[k]->GetMathPoint(b);
        const double distance = a.DistanceTo(b);
        if (distance > gap) {
          gap = distance;
          first = vertices[i];
          second = vertices[k];
        }
      }
  }
  return gap;
}

// Whether every end of every container edge of `face` lies within `reach` of both points.
bool BorderWithin(KyrSubdConfusedFace* face, const KyrMathPoint& a, const KyrMathPoint& b,
                  double reach) {
  for (const auto& [limit, container] : ModelLimits(face))
    for (KyrSubdBoundingVertex* end : {container->GetStart(), container->GetEnd()}) {
      if (!end) continue;
      KyrMathPoint point;
      end->GetMathPoint(point);
      if (KyrWithinResolution::IsBeyond(point.DistanceTo(a), reach) ||
          KyrWithinResolution::IsBeyond(point.DistanceTo(b), reach))
        return false;
    }
  return true;
}

// The only loop of a thin lens, after checking that it has exactly two limits.
KyrVqLoop* LensLoop(KyrSubdConfusedFace* face, KyrSubdBoundingEdge*& first,
                    KyrSubdBoundingEdge*& second) {
  KyrVqLocatedDomains* domains = face->GetDomains();
  KyrVqDomain* domain = domains && domains->Size() == 1 ? (*domains)[0] : nullptr;
  KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
  if (!loop) return nullptr;
  first = loop->GetFirstEdge();
  second = first ? loop->GetNextEdgeInDomain(first) : nullptr;
  if (!first || !second) KyrSubdBlockThrowInternalError();
  return loop;
}

// A two-limit lens between two model edges that seven edge domains or more meet.
bool CanShrinkToEdge(KyrSubdConfusedFace* face) {
  KyrSubdBoundingEdge* first = nullptr;
  KyrSubdBoundingEdge* second = nullptr;
  KyrVqLoop* loop = LensLoop(face, first, second);
  if (!loop || loop->GetPreviousEdgeInDomain(first) != second) return false;
  // A lens side without an intersection edge (a limit of a confusion that ends on a bounding
  // edge of its face) has no model edge to shrink the lens onto.
  KyrSubdIntersectionEdge* containers[2] = {first->RetrieveIE(), second->RetrieveIE()};
  if (!containers[0] || !containers[1]) return false;
  KyrVqEdge* models[2] = {nullptr, nullptr};
  for (int i = 0; i < 2; ++i) {
    KyrVqCell* cell = containers[i]->GetClass();
    models[i] = cell ? cell->CastToEdge() : nullptr;
  }
  if (models[0] == models[1]) return false;
  // A lens is thin: its two sides stay within what a merge of two cuttings may bridge. Two
  // sides that run apart (the lune between two meridians of one sphere, which the two
  // operands' seams bound where their balls coincide) hold area that shrinking would lose.
  if (KyrSubdCuttingsRunApart(containers[0], containers[1]) ||
      KyrSubdCuttingsRunApart(containers[1], containers[0]))
    return false;
  std::vector<KyrVqEdgeDomain*> domains{first->RetrieveEdgeDomain()};
  for (KyrVqEdge* model : models) {
    if (!model) continue;
    KyrSubdArrayMemEdgeP& occurrences = model->GetOccurences();
    for (int i = 0; i < occurrences.GetCount(); ++i) {
      KyrSubdEdge* occurrence = occurrences[i];
      if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
      KyrSubdIntersectionEdge* inter = occurrence->CastToIntersectionEdge();
      if (!inter) continue;
      for (int corner = 0; corner < 4; ++corner) {
        KyrSubdConfusionLimitEdge* limit = inter->GetConfusionLimit(corner);
        KyrVqEdgeDomain* held = limit ? limit->RetrieveEdgeDomain() : nullptr;
        if (held && std::find(domains.begin(), domains.end(), held) == domains.end())
          domains.push_back(held);
      }
    }
  }
  return domains.size() > 6;
}

// The container edges of a lens let go of its limits and join `array`.
void DetachLensEdges(KyrSubdConfusedFace* face, KyrSubdArrayOccurenceP& array) {
  KyrVqLocatedDomains* domains = face->GetDomains();
  if (domains && domains->Size() > 1) KyrSubdBlockThrowInternalError();
  if (!domains || domains->Size() == 0) return;
  KyrSubdBoundingEdge* first = nullptr;
  KyrSubdBoundingEdge* second = nullptr;
  KyrVqLoop* loop = LensLoop(face, first, second);
  if (!loop || loop->GetPreviousEdgeInDomain(first) != second) KyrSubdBlockThrowInternalError();
  for (KyrSubdBoundingEdge* edge : {first, second}) {
    KyrSubdConfusionLimitEdge* limit = edge->CastToCLE();
    KyrSubdIntersectionEdge* container = limit ? limit->GetLimit() : nullptr;
    if (!container) KyrSubdBlockThrowInternalError();
    const int corner = container->GetConfusionLimitCorner(limit);
    if (corner < 0 || corner > 3) KyrSubdBlockThrowInternalError();
    container->DetachConfusionLimit(corner);
    array.Add(container);
  }
}

// The confused edges of the rings of the container edges' confused edges, once each.
void GatherConfusedEdges(KyrSubdFace* face, KyrSubdArrayOccurenceP& array) {
  auto* confusedFace = dynamic_cast<KyrSubdConfusedFace*>(face);
  KyrSubdOccurence* checked = face;
  if (!confusedFace || !KyrSubdOccurence::IsLive(checked)) return;
  for (const auto& [limit, container] : ModelLimits(confusedFace)) {
    KyrSubdEdge* partner = container->GetConfusedEdge();
    KyrSubdConfusedEdge* first = partner ? partner->CastToConfusedEdge() : nullptr;
    KyrSubdOccurence* live = first;
    if (!KyrSubdOccurence::IsLive(live)) continue;
    KyrSubdConfusedEdge* member = first;
    do {
      if (array.Find(member) < 0) array.Add(member);
      member = member->GetReport();
    } while (member && member != first);
  }
}

void DestroyFace(KyrSubdConfusedFace* face) {
  face->Destroy(nullptr);
  KyrSubdOccurence* occurrence = face;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
}

}  // namespace

KyrSubdBoolean KyrSubdConfusedFace::EventuallyShrinkConfusedFaces(
    KyrSoftwareConfiguration* configuration, KyrSubdArrayOccurenceP* touched,
    KyrGeoFactory* factory) {
  if (!touched || !factory) KyrSubdBlockThrowInternalError();
  std::vector<KyrSubdConfusedFace*> faces;
  for (int i = 0; i < touched->GetCount(); ++i) {
    KyrSubdOccurence* occurrence = (*touched)[i];
    if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
    if (KyrSubdConfusedFace* face = occurrence->CastToConfusedFace()) faces.push_back(face);
  }
  if (faces.empty()) return KyrSubdBooleanFalse;

  static KyrReadOnce<int> threshold;
  const int toEdgeLevel = threshold.Get(
      [] { return KyrSubdBooleanThresholdLevel("Boolean_EventuallyShrinkCFToEdge"); });
  const int level = configuration ? configuration->GetOrxLevel("") : 0;
  const bool toEdgeAllowed = level >= toEdgeLevel;
  const double resolution = factory->GetResolution();

  std::vector<KyrSubdConfusedFace*> collapsing, lenses;
  for (KyrSubdConfusedFace* face : faces) {
    auto* twin = dynamic_cast<KyrSubdConfusedFace*>(face->GetConfusedFace());
    double gap = 0.0;
    KyrSubdConfusedFace* measured = nullptr;
    KyrSubdVertex* a = nullptr;
    KyrSubdVertex* b = nullptr;
    if (twin) {
      if (BorderOnSingleContainer(face)) {
        gap = VertexGap(twin, a, b);
        measured = twin;
      } else if (BorderOnSingleContainer(twin)) {
        gap = VertexGap(face, a, b);
        measured = face;
      }
    }
    bool collapses = false;
    if (KyrWithinResolution::IsBeyond(gap, resolution) && measured && a && b) {
      KyrMathPoint pa, pb;
      a->GetMathPoint(pa);
      b->GetMathPoint(pb);
      collapses = BorderWithin(measured, pa, pb, gap + resolution);
    }
    if (collapses)
      collapsing.push_back(face);
    else if (toEdgeAllowed && CanShrinkToEdge(face))
      lenses.push_back(face);
  }
  if (collapsing.empty() && lenses.empty()) return KyrSubdBooleanFalse;

  for (KyrSubdConfusedFace* face : collapsing) {
    std::vector<KyrVqVertex*> vertices;
    for (const auto& [limit, container] : ModelLimits(face)) {
      KyrVqCell* cell = container->GetClass();
      KyrVqEdge* model = cell ? cell->CastToEdge() : nullptr;
      KyrVqVertex* ends[2] = {nullptr, nullptr};
      if (model) model->GetVerticesImpl(&ends[0], &ends[1]);
      for (KyrVqVertex* vertex : ends)
        if (vertex && std::find(vertices.begin(), vertices.end(), vertex) == vertices.end())
          vertices.push_back(vertex);
    }
    KyrSubdArrayOccurenceP confused(4);
    GatherConfusedEdges(face, confused);
    GatherConfusedEdges(face->GetConfusedFace(), confused);
    KyrVqVertex* kept = vertices.empty() ? nullptr : vertices.front();
    if (!kept) KyrOrxnull();
    for (size_t i = 1; i < vertices.size(); ++i) kept->BasicMerge(vertices[i], configuration, 1);
    ReleaseOccurrences(confused);
    if (kept) kept->MoveOn();
    DestroyFace(face);
  }
  for (KyrSubdConfusedFace* face : lenses) {
    DetachLensEdges(face, *touched);
    KyrSubdArrayOccurenceP confused(4);
    GatherConfusedEdges(face, confused);
    GatherConfusedEdges(face->GetConfusedFace(), confused);
    ReleaseOccurrences(confused);
    DestroyFace(face);
  }
  touched->CleanGarbage();
  return KyrSubdBooleanTrue;
}

// The topology intersection's name for the shrinking step: a list that holds no confused face
// has nothing to shrink.
void KyrSubdConfusedFace::ComputeConfusedFaces(KyrSoftwareConfiguration* configuration,
                                               KyrSubdArrayOccurenceP* occurrences,
                                               KyrGeoFactory* factory) {
  if (!occurrences) return;
  EventuallyShrinkConfusedFaces(configuration, occurrences, factory);
}
