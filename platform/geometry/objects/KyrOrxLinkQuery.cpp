/*
 * Lists the objects that a given object directly refers to, and measures how deep such links go.
 * Objects of type 0x8000002 are left to a process-wide installed query, while geometric ones are
 * cast by type and asked for their supports. The depth computation calls GetLinks recursively, so
 * it also follows whatever the installed query answers. The link kind matters only to that query.
 */
#include "KyrOrxLinkQuery.h"

#include <algorithm>
#include <unordered_map>

#include "KyrEdgeCurve.h"
#include "KyrGeometricTypes.h"
#include "KyrMacroPoint.h"
#include "KyrPCurve.h"
#include "KyrPointOnCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrPointOnSurface.h"
#include "KyrSurface.h"

namespace {

KyrOrxLinkQuery::TopologyQuery& InstalledTopologyQuery() {
  static KyrOrxLinkQuery::TopologyQuery query = nullptr;
  return query;
}

// Appends to both lists together so that each flag keeps the index of its link.
void Add(KyrOrxObject* link, std::vector<KyrOrxObject*>& links, std::vector<int>* flags) {
  if (link == nullptr) return;
  links.push_back(link);
  if (flags) flags->push_back(1);
}

int DependencyDimension(const KyrOrxObject* object,
                        std::unordered_map<const KyrOrxObject*, int>& known) {
  // An object without links has dimension 0; one whose links have dimensions 0 and 2 gets max(1,
  // 3) = 3. Remembered results let shared supports be walked once.
  auto found = known.find(object);
  if (found != known.end()) return found->second;
  // A cycle (never built by the geometric classes) must not make the walk endless.
  known[object] = 0;
  std::vector<KyrOrxObject*> links;
  KyrOrxLinkQuery::GetLinks(object, kKyrOrxLinkTypeBuiltOn, links);
  int dimension = 0;
  for (KyrOrxObject* link : links) dimension = std::max(dimension, DependencyDimension(link, known) + 1);
  known[object] = dimension;
  return dimension;
}

}  // namespace

void KyrOrxLinkQuery::GetLinks(const KyrOrxObject* object, KyrOrxLinkType kind,
                               std::vector<KyrOrxObject*>& links, std::vector<int>* flags) {
  links.clear();
  if (flags) flags->clear();
  if (object == nullptr) return;
  using T = KyrGeometricTypes;
  if (object->IsATypeOf(0x8000002)) {
    if (TopologyQuery query = InstalledTopologyQuery()) {
      query(object, kind, links, flags);
      // The installed query may list nulls; they are never links.
      for (size_t index = links.size(); index-- > 0;) {
        // Going from the end, an erase shifts only entries already checked.
        if (links[index] != nullptr) continue;
        links.erase(links.begin() + static_cast<long>(index));
        if (flags && index < flags->size()) flags->erase(flags->begin() + static_cast<long>(index));
      }
      // The query may give fewer flags than links: {A, null, B} with {1, 1} becomes {A, B} with
      // {1}, padded here to {1, 0}.
      if (flags) flags->resize(links.size(), 0);
    }
    // Without an installed query the answer is empty; these objects never reach the geometric
    // casts below.
    return;
  }
  // The first matching type decides which accessor is used, and positions count from 1.
  if (object->IsATypeOf(T::kMacroPoint)) {
    const auto* point = static_cast<const KyrMacroPoint*>(object);
    for (int position = 1; position <= point->GetNumberOfPoints(); ++position)
      Add(point->GetPoint(position), links, flags);
  } else if (object->IsATypeOf(T::kPointOnEdgeCurve)) {
    Add(static_cast<const KyrPointOnEdgeCurve*>(object)->GetEdgeCurve(), links, flags);
  } else if (object->IsATypeOf(T::kPointOnCurve)) {
    Add(static_cast<const KyrPointOnCurve*>(object)->GetCurve(), links, flags);
  } else if (object->IsATypeOf(T::kPointOnSurface)) {
    Add(static_cast<const KyrPointOnSurface*>(object)->GetSurface(), links, flags);
  } else if (object->IsATypeOf(T::kEdgeCurve)) {
    const auto* curve = static_cast<const KyrEdgeCurve*>(object);
    for (int position = 1; position <= curve->GetNumberOfCurves(); ++position)
      Add(curve->GetCurve(position), links, flags);
  } else if (object->IsATypeOf(T::kPCurve)) {
    Add(static_cast<const KyrPCurve*>(object)->GetSurface(), links, flags);
  }
}

int KyrOrxLinkQuery::GetDependencyDimension(const KyrOrxObject* object) {
  // -1 sets a null object apart from one without links, which gives 0.
  if (object == nullptr) return -1;
  std::unordered_map<const KyrOrxObject*, int> known;
  return DependencyDimension(object, known);
}

// Answers the former query so that a caller can put it back.
KyrOrxLinkQuery::TopologyQuery KyrOrxLinkQuery::SetTopologyQuery(TopologyQuery query) {
  TopologyQuery former = InstalledTopologyQuery();
  InstalledTopologyQuery() = query;
  return former;
}
