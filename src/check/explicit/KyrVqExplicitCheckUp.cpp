// What the model gives the platform's explicit check-up and linked-object gatherer: the walk
// from an object to the objects it is made from, and the topological checks of the check-up's
// explicit mode. Both are registered with the platform when the library loads.
//
// Checks of the explicit check-up, each recorded under its catalogue name (as an error):
//   an edge without a vertex at one of its ends, or whose vertex does not know it:
//     "IsMadeOf.incomplete", objects (edge, vertex when there is one);
//   two consecutive edges of an edge domain that do not meet at one vertex (the last and the
//     first of a loop included): "AdjacentEdges.DisjointVertices", objects (domain, edge, next);
//   an edge domain without edges: "AdjacentEdges.NoEdge"; a face without loops: "Loop.Empty";
//   a shell without faces: "Face.Empty", objects (the domain or face).
// Upward links are a cache computed for a body: the check-up first computes them for each listed
// body in its own context (a body read from a stream has none), and judges a vertex's knowledge
// of an edge only for edges active in some body.
// At level 2 a check that raised an error on an object leaves the internal event
// "CheckUp.Error" on that object; at level 1 the error is dropped and the walk goes on.

#include <set>
#include <string>
#include <vector>

#include "KyrCurve.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrIOrxObject.h"
#include "KyrLinkedObjectsMngt.h"
#include "KyrMacroPoint.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxObject.h"
#include "KyrPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSurface.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqReport.h"
#include "KyrVqTopology.h"
#include "KyrVqVertex.h"
#include "KyrVq_CHECKUP.h"

namespace {

constexpr unsigned kEdge = 0x8011005;
constexpr unsigned kFace = 0x8012005;
constexpr unsigned kEdgeDomain = 0x8110004;
constexpr unsigned kLoop = 0x8112005;
constexpr unsigned kShell = 0x8123005;

// Every object below `object` through the downward links, each once, in the order met, each
// followed by its geometry.
void Gather(KyrOrxObject* object, std::vector<KyrIOrxObject*>& linked) {
  std::set<KyrVqTopology*> seen;
  std::vector<KyrVqTopology*> stack;
  if (KyrVqTopology* top = object ? object->CastToKyrVqTopology() : nullptr) {
    seen.insert(top);
    stack.push_back(top);
  }
  std::vector<KyrVqTopology*> order;
  while (!stack.empty()) {
    KyrVqTopology* top = stack.front();
    stack.erase(stack.begin());
    order.push_back(top);
    const int count = top->GetNumberOfDownwardLinks(0);
    for (int i = 0; i < count; ++i) {
      KyrVqTopology* below = nullptr;
      KyrVqLinkType link{};
      top->GetDownwardLink(i, below, link);
      if (below && seen.insert(below).second) stack.push_back(below);
    }
  }
  // Each topology object is followed by the geometry it carries: a face's surface, an edge's
  // edge curve with the curves it is made of and its two points on the edge curve, a vertex's
  // point with the points of a macro point. Geometry shared by several cells comes once, where
  // it is first met.
  std::set<KyrOrxObject*> geometry;
  auto add = [&](KyrOrxObject* object) {
    if (!object || !geometry.insert(object).second) return;
    if (KyrIOrxObject* itf = object->GetInterface()) linked.push_back(itf);
  };
  for (std::size_t k = 0; k < order.size(); ++k) {
    KyrVqTopology* top = order[k];
    if (k > 0)
      if (KyrIOrxObject* itf = top->GetInterface()) linked.push_back(itf);
    if (auto* face = dynamic_cast<KyrVqFace*>(top)) {
      add(face->GetSurface());
    } else if (auto* edge = dynamic_cast<KyrVqEdge*>(top)) {
      KyrEdgeCurve* curve = edge->GetCurve();
      add(curve);
      for (int i = 1; curve && i <= curve->GetNumberOfCurves(); ++i) add(curve->GetCurve(i));
      add(edge->GetStartPointOnEdgeCurve());
      add(edge->GetEndPointOnEdgeCurve());
    } else if (auto* vertex = dynamic_cast<KyrVqVertex*>(top)) {
      KyrPoint* point = vertex->GetPoint();
      add(point);
      if (auto* macro = dynamic_cast<KyrMacroPoint*>(point))
        for (int i = 1; i <= macro->GetNumberOfPoints(); ++i) add(macro->GetPoint(i));
    }
  }
}

void Record(KyrVq_CHECKUP& service, const char* name, std::vector<KyrOrxObject*> objects) {
  service.AddReport(new KyrVqReport(name, std::move(objects), {}, 1));
}

// Whether `vertex` holds `edge` among its upward links. Upward links are a cache computed in the
// context of a body: an edge active in no body (outside the listed bodies, whose links the
// check-up computes) gives nothing to judge by.
bool KnowsEdge(KyrVqVertex* vertex, KyrVqEdge* edge) {
  if (!edge->GetUpwardLinksBody()) return true;
  const int count = vertex->GetNumberOfUpwardLinks(1);
  for (int i = 0; i < count; ++i) {
    KyrVqTopology* above = nullptr;
    KyrVqLinkType link{};
    vertex->GetUpwardLink(i, above, link);
    if (above == edge) return true;
  }
  return false;
}

void CheckEdge(KyrVq_CHECKUP& service, KyrVqEdge* edge) {
  KyrVqVertex* ends[2] = {nullptr, nullptr};
  edge->GetVerticesImpl(&ends[0], &ends[1]);
  for (KyrVqVertex* vertex : ends) {
    if (!vertex) {
      Record(service, "IsMadeOf.incomplete", {edge});
      return;
    }
    if (!KnowsEdge(vertex, edge)) {
      Record(service, "IsMadeOf.incomplete", {edge, vertex});
      return;
    }
  }
}

// The vertex where the use of `edge` with `orientation` starts (at = 0) or ends (at = 1).
KyrVqVertex* EndOfUse(KyrVqEdge* edge, short orientation, int at) {
  KyrVqVertex* start = nullptr;
  KyrVqVertex* end = nullptr;
  edge->GetVerticesImpl(&start, &end);
  const bool forwards = orientation >= 0;
  return (at == 0) == forwards ? start : end;
}

void CheckEdgeDomain(KyrVq_CHECKUP& service, KyrVqDomain* domain, bool closed) {
  const int uses = domain->GetNbCellUses();
  if (uses <= 0) {
    Record(service, "AdjacentEdges.NoEdge", {domain});
    return;
  }
  std::vector<KyrVqEdge*> edges;
  std::vector<short> orientations;
  for (int i = 1; i <= uses; ++i) {
    short orientation = 1;
    auto* edge = dynamic_cast<KyrVqEdge*>(domain->GetCellImpl(i, &orientation));
    if (!edge) return;  // an edge missing from its domain is the edge checks' concern
    edges.push_back(edge);
    orientations.push_back(orientation);
  }
  const std::size_t n = edges.size();
  const std::size_t pairs = closed ? n : n - 1;
  for (std::size_t i = 0; i < pairs; ++i) {
    const std::size_t j = (i + 1) % n;
    KyrVqVertex* end = EndOfUse(edges[i], orientations[i], 1);
    KyrVqVertex* start = EndOfUse(edges[j], orientations[j], 0);
    if (!end || !start || end != start)
      Record(service, "AdjacentEdges.DisjointVertices", {domain, edges[i], edges[j]});
  }
}

void CheckObject(KyrVq_CHECKUP& service, KyrOrxObject* object) {
  KyrVqTopology* top = object->CastToKyrVqTopology();
  if (!top) return;
  if (object->IsATypeOf(kEdge)) {
    if (auto* edge = dynamic_cast<KyrVqEdge*>(top)) CheckEdge(service, edge);
  } else if (object->IsATypeOf(kEdgeDomain)) {
    if (auto* domain = dynamic_cast<KyrVqDomain*>(top))
      CheckEdgeDomain(service, domain, object->IsATypeOf(kLoop) != 0);
  } else if (object->IsATypeOf(kFace)) {
    if (top->GetNumberOfDownwardLinks(0) == 0) Record(service, "Loop.Empty", {object});
  } else if (object->IsATypeOf(kShell)) {
    if (auto* shell = dynamic_cast<KyrVqDomain*>(top))
      if (shell->GetNbCellUses() == 0) Record(service, "Face.Empty", {object});
  }
}

// Brings the upward links of every listed body into the body's own context, as every query of
// upward links does: a body read from a stream, or one whose cells another body took, has none
// for itself, and its vertices would then seem not to know their edges.
void ActivateListedBodies(const std::vector<KyrOrxObject*>& listed) {
  for (KyrOrxObject* object : listed) {
    KyrVqTopology* top = object ? object->CastToKyrVqTopology() : nullptr;
    auto* body = dynamic_cast<KyrVqBody*>(top);
    if (body && body->GetUpwardLinksBody() != body)
      body->EnsureInverseCache(body, "CheckUp", 1, nullptr);
  }
}

void CheckUp(KyrVq_CHECKUP& service, const std::vector<KyrOrxObject*>& listed,
             const KyrOrxHashTable& gathered) {
  ActivateListedBodies(listed);
  for (int k = 0; k < gathered.Size(); ++k) {
    auto* itf = static_cast<KyrIOrxObject*>(gathered.Get(k));
    KyrOrxObject* object = itf ? itf->GetImplementationForType(1) : nullptr;
    if (!object) continue;
    try {
      CheckObject(service, object);
    } catch (const KyrError&) {
      KyrTopObjInternalError::RethrowIfNotYetBuilt();
      if (service.GetExplicitCheckLvl() >= 2)
        service.AddReport(new KyrVqReport("CheckUp.Error", {object}, {}, 1));
    }
  }
}

// Registered at load, with the library's other start-up.
const bool sRegistered = [] {
  KyrLinkedObjectsMngt::SetGatherer(Gather);
  KyrVq_CHECKUP::SetExplicitCheckUp(CheckUp);
  return true;
}();

}  // namespace
