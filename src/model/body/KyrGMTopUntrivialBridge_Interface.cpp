// The bridge's connectivity tests on public interfaces: the edge, face and vertex tests of the
// cells, carried out through bounded-cells walks and type codes only, so that they answer for
// cells of any implementation.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "KyrBody.h"
#include "KyrBoundedCellsIterator.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrDomain.h"
#include "KyrGMTopUntrivialBridge.h"
#include "KyrIOrxObject.h"
#include "KyrListPtrOf.h"
#include "KyrOrxArrayOfOrientedObjects.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxNonManifoldSensor.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrTopSensor.h"
#include "KyrechAttribute.h"

namespace {
using Group = KyrOrxArrayOfOrientedObjects;
using Groups = std::vector<std::unique_ptr<Group>>;

/// One step of a bounded-cells walk.
struct Bounded {
  KyrCell* cell;
  KyrDomain* domain;
};

/// The steps of the walk of the cells that `cell` bounds in `body`, in the iterator's order
/// (none when the cell's implementation offers no iterator).
std::vector<Bounded> WalkBounded(KyrCell* cell, KyrBody* body) {
  std::vector<Bounded> steps;
  std::unique_ptr<KyrBoundedCellsIterator> iterator(
      KyrGMTopUntrivialBridge::CreateBoundedCellsIterator(cell, body));
  if (!iterator) return steps;
  short side = 0;
  KyrDomain* domain = nullptr;
  while (KyrCell* bounded = iterator->Next(&side, &domain)) {
    steps.push_back({bounded, domain});
    domain = nullptr;
  }
  return steps;
}

/// Whether `cell` bounds at least two cells in `body` (the walk stops at the second).
bool BoundsTwoCells(KyrCell* cell, KyrBody* body) {
  std::unique_ptr<KyrBoundedCellsIterator> iterator(
      KyrGMTopUntrivialBridge::CreateBoundedCellsIterator(cell, body));
  if (!iterator) return false;
  int reached = 0;
  while (reached < 2 && iterator->Next(nullptr, nullptr)) ++reached;
  return reached == 2;
}

bool IsOfType(const KyrIOrxObject* object, unsigned code) {
  return object && object->IsImplementationOfType(code);
}

/// A group of the given objects, each with no orientation; null objects are left out.
std::unique_ptr<Group> GroupOf(std::initializer_list<KyrIOrxObject*> objects) {
  auto group = std::make_unique<Group>();
  for (KyrIOrxObject* object : objects)
    if (object) group->Append(object, 0);
  return group;
}

/// The record of `holder` in `body` over `groups` (in order), null when the sensor made none.
KyrechAttribute* BuildAttribute(KyrBody* body, KyrCell* holder, const std::vector<Group*>& groups) {
  KyrListPtrOf<Group> paths;
  for (Group* group : groups) paths.Append(group);
  return KyrOrxNonManifoldSensor::Cell_BuildAttribute(body, holder, paths);
}

/// The fan test over the face groups (edge, loop, face), sorted by tags so that the groups of
/// one edge come side by side: a run of groups of one edge joins its faces to the reached set
/// when one of them is reached already, or when none is reached yet; a run that touches no
/// reached face is left aside for a later pass. Passes repeat while they reach new faces, some
/// run was left aside and the next pass number stays below the number of groups. Answers the
/// number of faces reached, or -1 after a null report for a malformed run.
int ReachedFaces(const Groups& faceGroups) {
  KyrListPtrOf<Group> sorted;
  for (const auto& group : faceGroups) sorted.Append(group.get());
  sorted.QuickSort(&KyrGMTopUntrivialBridge::CompareGroupsByTags);
  KyrOrxHashTable reached(8);
  const int groupCount = sorted.Size();
  for (int pass = 1;; ++pass) {
    const int before = reached.Size();
    bool leftAside = false;
    for (int start = 1; start <= groupCount;) {
      Group* first = sorted[start];
      KyrIOrxObject* edge = first && first->Size() > 0 ? first->GetObject(1) : nullptr;
      KyrOrxHashTable runFaces(4);
      int end = start;
      do {
        Group* group = sorted[end];
        if (!group || !edge || group->Size() != 3 || group->GetObject(1) != edge ||
            !group->GetObject(3)) {
          KyrOrxnull(__FILE__, __LINE__);
          return -1;
        }
        runFaces.Insert(group->GetObject(3));
        ++end;
      } while (end <= groupCount && sorted[end] && sorted[end]->Size() > 0 &&
               sorted[end]->GetObject(1) == edge);
      start = end;
      if (runFaces.Size() < 2) continue;
      bool touches = false;
      for (int i = 0; i < runFaces.Size() && !touches; ++i)
        touches = reached.Locate(runFaces.Get(i)) != nullptr;
      if (reached.Size() > 0 && !touches) {
        leftAside = true;
        continue;
      }
      for (int i = 0; i < runFaces.Size(); ++i) reached.Insert(runFaces.Get(i));
    }
    if (reached.Size() == before || !leftAside || pass + 1 >= groupCount) break;
  }
  return reached.Size();
}
}  // namespace

KyrBoundedCellsIterator* KyrGMTopUntrivialBridge::CreateBoundedCellsIterator(KyrCell* cell,
                                                                             KyrBody* body) {
  if (!cell) return nullptr;
  KyrOrxTopologyImpl* impl =
      KyrOrxTopologyImpl::GetControlledOrxTopologyImpl(cell, KyrOrxTopologyImpl::kTopologyCode);
  return impl ? impl->CreateBoundedCellsIterator(body) : nullptr;
}

// The bounded cells, one entry per cell, are walked from the last entry: the first entry with a
// domain is the reference, the next one with a domain is non-trivial only when it comes back to
// the reference's cell (or, without cells, gives another domain), and every later entry is. The
// loops and other domains are counted over the whole walk.
bool KyrGMTopUntrivialBridge::EdgeHasNonTrivialConnectivity(KyrCell* edge, KyrBody* body,
                                                            unsigned char detectionOnly,
                                                            KyrechAttribute*& attribute) {
  attribute = nullptr;
  if (!edge || !body) return false;
  KyrOrxHashTableWithAssoc table(128);
  for (const Bounded& step : WalkBounded(edge, body)) table.Insert(step.cell, step.domain);
  if (table.Size() < 2) return false;

  int loops = 0;
  int otherDomains = 0;
  bool internalFace = false;
  KyrDomain* firstDomain = nullptr;
  KyrCell* firstCell = nullptr;
  KyrDomain* secondDomain = nullptr;
  KyrCell* secondCell = nullptr;
  Groups groups;
  for (int i = table.Size() - 1; i >= 0; --i) {
    auto* cell = static_cast<KyrCell*>(table.GetKey(i));
    auto* domain = static_cast<KyrDomain*>(table.GetAssoc(i));
    if (IsOfType(domain, KyrOrxTopologyImpl::kLoopCode))
      ++loops;
    else
      ++otherDomains;
    bool nonTrivial = true;
    if (!firstDomain) {
      firstDomain = domain;
      firstCell = cell;
      nonTrivial = false;
    } else if (!secondDomain) {
      secondDomain = domain;
      secondCell = cell;
      nonTrivial =
          (firstCell && cell == firstCell) || (!firstCell && !cell && domain != firstDomain);
    }
    if (!nonTrivial || !groups.empty()) continue;
    groups.push_back(GroupOf({firstDomain, firstCell}));
    groups.push_back(GroupOf({secondDomain, secondCell}));
    for (KyrCell* groupCell : {firstCell, secondCell})
      if (groupCell && BoundsTwoCells(groupCell, body)) internalFace = true;
  }
  if (groups.empty()) return false;
  if (!detectionOnly) {
    attribute = BuildAttribute(body, edge, {groups[0].get(), groups[1].get()});
    if (attribute) {
      if (internalFace) attribute->AddRole(KyrTopSensor_InternalFace());
      if (otherDomains >= 2) attribute->AddRole(KyrTopSensor_MultipleWires());
      if (loops > 2) attribute->AddRole(KyrTopSensor_MoreThanTwoLoops());
    }
  }
  return true;
}

bool KyrGMTopUntrivialBridge::FaceHasNonTrivialConnectivity(KyrCell* face, KyrBody* body,
                                                            unsigned char detectionOnly,
                                                            KyrechAttribute*& attribute) {
  attribute = nullptr;
  if (!face || !body) return false;
  KyrOrxHashTable shells(10);
  for (const Bounded& step : WalkBounded(face, body))
    if (IsOfType(step.domain, KyrOrxTopologyImpl::kShellCode))
      shells.Insert(static_cast<KyrIOrxObject*>(step.domain));
  if (shells.Size() < 2) return false;
  Groups groups;
  std::vector<Group*> paths;
  if (!detectionOnly) {
    for (int i = 0; i < shells.Size(); ++i) {
      groups.push_back(GroupOf({static_cast<KyrIOrxObject*>(shells.Get(i))}));
      paths.push_back(groups.back().get());
    }
  }
  attribute = BuildAttribute(body, face, paths);
  if (attribute) attribute->AddRole(KyrTopSensor_InternalFace());
  return true;
}

// Every use of an edge at the vertex gives a group: (edge, loop, face) for a face, (edge,
// domain) otherwise, each cell met once per edge. Three wire uses or more, an internal face
// among the faces, or faces that make more than one fan around the vertex give their groups to
// the record; the vertex is non-trivial with three of them.
bool KyrGMTopUntrivialBridge::VertexHasNonTrivialConnectivity(KyrCell* vertex, KyrBody* body,
                                                              unsigned char detectionOnly,
                                                              KyrechAttribute*& attribute) {
  attribute = nullptr;
  if (!vertex || !body) return false;
  Groups wireGroups;
  Groups faceGroups;
  KyrCellHashTable facesAround(8);
  KyrOrxHashTableWithAssoc metThroughEdge(128);
  std::vector<std::unique_ptr<KyrOrxHashTable>> metSets;
  bool internalFace = false;
  for (const Bounded& around : WalkBounded(vertex, body)) {
    KyrCell* edge = around.cell;
    if (!IsOfType(edge, KyrOrxTopologyImpl::kEdgeCode)) continue;
    for (const Bounded& step : WalkBounded(edge, body)) {
      auto* met = static_cast<KyrOrxHashTable*>(metThroughEdge.LocateAssoc(edge));
      if (!met) {
        metSets.push_back(std::make_unique<KyrOrxHashTable>(128));
        met = metSets.back().get();
        metThroughEdge.Insert(edge, met);
      }
      if (!met->Insert(step.cell)) continue;
      if (IsOfType(step.domain, KyrOrxTopologyImpl::kLoopCode)) {
        faceGroups.push_back(GroupOf({edge, step.domain, step.cell}));
        facesAround.Insert(step.cell);
        if (BoundsTwoCells(step.cell, body)) internalFace = true;
      } else {
        wireGroups.push_back(GroupOf({edge, step.domain}));
      }
    }
  }

  std::vector<Group*> result;
  const bool multipleWires = wireGroups.size() > 2;
  if (multipleWires)
    for (const auto& group : wireGroups) result.push_back(group.get());
  if (internalFace)
    for (const auto& group : faceGroups) result.push_back(group.get());
  bool nonConnexFaces = false;
  if (faceGroups.size() >= 3) {
    const int reached = ReachedFaces(faceGroups);
    if (reached < 0) return false;
    if (reached != facesAround.Size()) {
      nonConnexFaces = true;
      if (!internalFace)
        for (const auto& group : faceGroups) result.push_back(group.get());
    }
  }
  if (result.size() < 3) return false;
  if (!detectionOnly) {
    attribute = BuildAttribute(body, vertex, result);
    if (attribute) {
      if (internalFace) attribute->AddRole(KyrTopSensor_InternalFace());
      if (multipleWires) attribute->AddRole(KyrTopSensor_MultipleWires());
      if (nonConnexFaces) attribute->AddRole(KyrTopSensor_VertexNonConnexFaces());
    }
  }
  return true;
}

int KyrGMTopUntrivialBridge::CompareGroupsByTags(KyrOrxArrayOfOrientedObjects* a,
                                                 KyrOrxArrayOfOrientedObjects* b) {
  if (!a || !b) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  const int common = a->Size() < b->Size() ? a->Size() : b->Size();
  for (int pos = 1; pos <= common; ++pos) {
    KyrIOrxObject* x = a->GetObject(pos);
    KyrIOrxObject* y = b->GetObject(pos);
    KyrOrxObject* xImpl = x ? x->GetBoundImplementation() : nullptr;
    KyrOrxObject* yImpl = y ? y->GetBoundImplementation() : nullptr;
    const auto xTag = static_cast<uint32_t>(xImpl ? xImpl->GetPersistentTag() : 0);
    const auto yTag = static_cast<uint32_t>(yImpl ? yImpl->GetPersistentTag() : 0);
    if (!xTag || !yTag) {
      KyrOrxnull(__FILE__, __LINE__);
      return 0;
    }
    if (xTag != yTag) return xTag < yTag ? -1 : 1;
  }
  if (a->Size() == b->Size()) return 0;
  return a->Size() < b->Size() ? -1 : 1;
}
