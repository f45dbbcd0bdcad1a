// The run of a query over its start objects, the fat-cell analysis of a dependencies query and
// the developer dump of a query.

#include <algorithm>
#include <ostream>
#include <set>

#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrIOrxObject.h"
#include "KyrMacroPoint.h"
#include "KyrOrxGeometryOfFatAble.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxQueryManager.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrVertex.h"

namespace {
// One pointer shared by all queries of the process; while it is null, a run reaches the start
// objects without walking their links.
KyrOrxQueryManager::TopologyPropagation sPropagation = nullptr;

// Writes one fixed reason into a report.
std::function<void(KyrOrxOutput&)> Reason(const char* text) {
  // The lambda keeps the pointer, not a copy of the characters, so `text` must outlive it; the
  // string literals passed below do.
  return [text](KyrOrxOutput& out) { out << " " << text; };
}
}  // namespace

KyrOrxQueryManager::KyrOrxQueryManager(TypeOfQuery kind, KyrSoftwareConfiguration* configuration,
                                       const KyrListPtrKyrIOrxUnknown& objects)
    : kind_(kind), configuration_(configuration) {
  if (configuration_) configuration_->AddRef();
  // The list counts from 1. The pointers are kept without a reference being taken here, so the
  // start objects must still exist when Run walks them.
  for (int i = 1; i <= objects.Size(); ++i) start_.push_back(objects[i]);
}

KyrOrxQueryManager::~KyrOrxQueryManager() {
  ClearResults();
  if (configuration_) configuration_->Release();
}

KyrOrxQueryManager::TopologyPropagation KyrOrxQueryManager::SetTopologyPropagation(
    TopologyPropagation propagation) {
  TopologyPropagation former = sPropagation;
  sPropagation = propagation;
  return former;
}

// Each fat record sits in just one of the two lists, so no record is deleted twice.
void KyrOrxQueryManager::ClearResults() {
  for (KyrOrxGeometryOfFatAble* fat : fat_) delete fat;
  for (KyrOrxGeometryOfFatAble* fat : excluded_) delete fat;
  fat_.RemoveAll();
  excluded_.RemoveAll();
}

void KyrOrxQueryManager::Run() {
  ClearResults();
  reached_.clear();
  dependencies_.clear();
  limits_.clear();
  lyingOn_.clear();
  complete_ = false;
  for (KyrIOrxUnknown* object : start_) {
    // Admission goes through the virtual AcceptPropagation, so a subclass can refuse a start
    // object. With the base test, a start object listed twice, or already reached from an earlier
    // one, is walked once.
    if (!object || !AcceptPropagation(nullptr, object)) continue;
    if (sPropagation) sPropagation(object, *this);
  }
  // The analysis must wait for the whole walk: a dependency recorded from a later start object can
  // still make a support needed.
  if (kind_ == kUsefulDependencies) AnalyseFatCells();
  run_ = true;
}

void KyrOrxQueryManager::Complete() { complete_ = true; }

void KyrOrxQueryManager::AnalyseFatCells() {
  const std::set<KyrIOrxUnknown*> notified(lyingOn_.begin(), lyingOn_.end());
  for (KyrIOrxUnknown* object : reached_) {
    // No null test is needed on `object`: the reached list is private and the base Accept members
    // that fill it refuse null.
    KyrOrxObject* cell = object->GetImpl(0);
    if (!cell) continue;
    KyrOrxObject* geometry = nullptr;
    std::vector<KyrOrxObject*> supports;
    // The reference curve places an edge in space: the edge needs it whatever uses it.
    KyrOrxObject* reference = nullptr;
    bool edge = false;
    if (auto* vertex = dynamic_cast<KyrVertex*>(object)) {
      auto* point = dynamic_cast<KyrMacroPoint*>(vertex->GetPoint());
      if (!point) continue;
      geometry = point;
      // Null points are dropped here, whereas a null member of an edge curve below stays in the
      // list and counts as a symptom.
      for (int i = 1; i <= point->GetNumberOfPoints(); ++i)
        if (KyrPoint* member = point->GetPoint(i)) supports.push_back(member);
    } else if (auto* anEdge = dynamic_cast<KyrEdge*>(object)) {
      KyrEdgeCurve* curve = anEdge->GetCurve();
      if (!curve || curve->GetNumberOfCurves() == 0) continue;
      geometry = curve;
      reference = curve->GetReferenceCurve();
      edge = true;
      for (int i = 1; i <= curve->GetNumberOfCurves(); ++i) {
        KyrCurve* member = curve->GetCurve(i);
        supports.push_back(member && dynamic_cast<KyrEdgeCurve*>(member) ? nullptr : member);
      }
    } else {
      continue;
    }
    // What the walk found the cell to use among its supports.
    std::vector<KyrOrxObject*> needed;
    // Kept apart from `needed`, because the reference curve enters that list even when no
    // dependency was recorded.
    bool recorded = false;
    for (KyrOrxObject* support : supports) {
      if (!support) continue;
      KyrIOrxObject* itf = support->GetInterface();
      // Matching is by interface pointer, whatever the dependency's kind and flag.
      const bool used = std::any_of(dependencies_.begin(), dependencies_.end(),
                                    [&](const Dependency& d) { return d.from == object && d.to == itf; });
      recorded = recorded || used;
      if ((used || support == reference) &&
          std::find(needed.begin(), needed.end(), support) == needed.end())
        needed.push_back(support);
    }
    // Example: an edge has curves A (the reference) and B. With a dependency on B, both are needed
    // and the edge is skipped. With one on A alone, B is not needed and the edge is fat. With
    // none, A is still needed, B is not, and the edge is excluded as "Edge dans Wire". An edge
    // whose single curve is its reference is skipped even when nothing uses it.
    const bool symptoms = std::any_of(supports.begin(), supports.end(), [&](KyrOrxObject* s) {
      return !s || std::find(needed.begin(), needed.end(), s) == needed.end();
    });
    if (!symptoms) continue;
    auto* fat = new KyrOrxGeometryOfFatAble(cell, geometry);
    // The full list keeps nulls and repeats in member order; the needed list has neither.
    for (KyrOrxObject* support : supports) fat->GetSupports().Append(support);
    for (KyrOrxObject* support : needed) fat->GetNeededSupports().Append(support);
    // Lying-on is tested first, so a notified cell without any recorded dependency gets "Pose sur"
    // rather than the unused-cell reason.
    if (notified.count(object)) {
      fat->SetOverrideFatStatusReason(Reason("Pose sur"));
      excluded_.Append(fat);
    } else if (!recorded) {
      fat->SetOverrideFatStatusReason(Reason(edge ? "Edge dans Wire" : "Vertex isole"));
      excluded_.Append(fat);
    } else {
      fat_.Append(fat);
    }
  }
}

namespace Kyrorxdev {
// `mode` is only printed; it does not change what is written.
void DumpQueryManager(const KyrOrxQueryManager* query, int mode, std::ostream& out) {
  if (!query) {
    out << "KyrOrxQueryManager : null\n";
    return;
  }
  out << "KyrOrxQueryManager kind " << query->GetRequestKind() << " (dump mode " << mode << ")"
      << (query->IsRun() ? " run" : " not run") << (query->IsComplete() ? " complete" : "")
      << "\n";
  out << "   Start objects  : " << query->GetStartObjects().size() << "\n";
  out << "   Reached        : " << query->GetReached().size() << "\n";
  out << "   Dependencies   : " << query->GetDependencies().size() << "\n";
  out << "   Limits         : " << query->GetLimits().size() << "\n";
  out << "   Lying on       : " << query->GetLyingOnNotifications().size() << "\n";
  out << "   Fat objects    : " << query->GetFatObjects().Size() << "\n";
  out << "   Excluded       : " << query->GetExcludedObjects().Size() << "\n";
  for (const KyrIOrxUnknown* object : query->GetReached()) {
    const KyrOrxObject* impl = object ? object->GetImpl(0) : nullptr;
    if (impl)
      out << "      " << impl->IsA() << " " << impl->GetPersistentTag() << "\n";
    else
      out << "      (no implementation)\n";
  }
}
}  // namespace Kyrorxdev
