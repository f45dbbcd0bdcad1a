// The merge of a group: at the end of a pass every group of k-dimensional cells becomes one new
// cell in the group's domain. The checks come first (orientation against the common surface,
// common bounded objects, full domains); the new cell takes the first cell's geometry, its
// boundary is what the group's cells bound and does not vanish, it replaces the old cells in
// the domain, and the journal reports the absorption.

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "KyrBody.h"
#include "KyrBoundaryIterator.h"
#include "KyrBoundedCellsIterator.h"
#include "KyrCell.h"
#include "KyrCellTagHashTable.h"
#include "KyrCurve.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrEdgeCurveIterator.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrGeometricTypes.h"
#include "KyrGeometry.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxRawAttribute.h"
#include "KyrOrxStreamAttribute.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrRawColl.h"
#include "KyrSimplifyDomainOperator.h"
#include "KyrSimplifyMergeCells.h"
#include "KyrSimplifyMergeLevels.h"
#include "KyrSimplifyOperator.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSurface.h"
#include "KyrTopology.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqTopology.h"
#include "KyrVqWire.h"

namespace {

using KyrSimplifyMergeCells::BoundaryCells;
using KyrSimplifyMergeCells::Bounded;
using KyrSimplifyMergeCells::BoundedCells;
using KyrSimplifyMergeCells::KeyOf;

constexpr short kFull = 2;

KyrVqTopology* ImplOf(KyrTopology* topology) {
  return topology ? KyrOrxTopologyImpl::GetImplementVqTopology(topology) : nullptr;
}

int DimensionOf(KyrTopology* topology) {
  KyrVqTopology* impl = ImplOf(topology);
  return impl ? impl->GetDimension() : -1;
}

// The cells on which the edges of `group` lie in `body`, in the order the first edge gives
// them, kept only when every other edge lies on exactly the same cells; empty otherwise.
std::vector<KyrCell*> CommonLyingOnCells(KyrCellTagHashTable* group, KyrBody* body) {
  std::vector<KyrCell*> common;
  std::unordered_set<KyrCell*> commonSet;
  for (int i = 0; i < group->Size(); ++i) {
    KyrCell* edge = group->Get(i);
    KyrVqCell* impl = edge ? KyrOrxTopologyImpl::GetImplementVqCell(edge) : nullptr;
    KyrListPtrKyrCell lyingOn;
    if (impl) impl->GetLyingOn(lyingOn, body);
    std::unordered_set<KyrCell*> cells;
    for (int j = 1; j <= lyingOn.Size(); ++j) {
      if (i == 0 && cells.insert(lyingOn[j]).second) common.push_back(lyingOn[j]);
      if (i != 0) cells.insert(lyingOn[j]);
    }
    if (i == 0) {
      commonSet = std::move(cells);
    } else if (cells != commonSet) {
      return {};
    }
  }
  return common;
}

// The new edge lies on each face of `cells` through the p-curve of its edge curve drawn on the
// face's surface; a face without such a p-curve is left out.
void LieOnFaces(KyrCell* created, const std::vector<KyrCell*>& cells) {
  KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(created);
  KyrEdgeCurve* curve = edge ? edge->GetCurve() : nullptr;
  if (!curve) return;
  for (KyrCell* cell : cells) {
    KyrVqCell* face = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
    if (!face || face->GetDimension() != 2) continue;
    auto* surface = dynamic_cast<KyrSurface*>(face->GetGeometry());
    if (!surface) continue;
    KyrEdgeCurveIterator leaves(curve, 1);
    leaves.SetTargetType(KyrGeometricTypes::kPCurve);
    leaves.SetRequiredSurface(surface);
    if (KyrCurve* pcurve = leaves.Next()) edge->SetLyingOn(cell, pcurve);
  }
}

// The orientation of `cell` in `domain` when it is a cell of it (`owned` set), else its
// geometry orientation.
short OrientationIn(KyrCell* cell, KyrDomain* domain, KyrBody* body, bool* owned = nullptr) {
  KyrVqDomain* domainImpl = domain ? KyrOrxTopologyImpl::GetImplementVqDomain(domain) : nullptr;
  short orientation = 2;
  if (domainImpl && DimensionOf(cell) == domainImpl->GetDimension() &&
      domainImpl->Owns(cell, &orientation) && orientation != 2) {
    if (owned) *owned = true;
    (void)body;
    return orientation;
  }
  if (owned) *owned = false;
  KyrVqCell* impl = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  return impl ? impl->GetGeometryOrientation() : 0;
}

KyrListPtrKyrIOrxObject ObjectsOf(const KyrListPtrKyrCell& cells) {
  KyrListPtrKyrIOrxObject objects;
  for (int i = 1; i <= cells.Size(); ++i) objects.Append(cells[i]);
  return objects;
}

void LockAll(KyrCellTagHashTable* group, int mode) {
  for (int i = 0; i < group->Size(); ++i)
    if (KyrVqTopology* impl = ImplOf(group->Get(i))) impl->RestrictivedTemporaryLock(mode, 1);
}

// The position from which the run of `group`'s cells starts in a chain of `uses` (the cells of
// a wire or loop, in order): the first use in the group, moved back over the run that ends a
// closed chain. 0 when none is in the group.
int RunStart(const std::vector<KyrCell*>& uses, const std::unordered_set<const void*>& group,
             bool closed) {
  int position = 0;
  for (size_t i = 0; i < uses.size() && position == 0; ++i)
    if (group.count(KeyOf(uses[i]))) position = static_cast<int>(i) + 1;
  if (position == 1 && closed) {
    int back = static_cast<int>(uses.size());
    while (back > 1 && group.count(KeyOf(uses[back - 1]))) position = back--;
  }
  return position;
}

// Which of `uses` belong to the run of group members that starts at use `start` (from 1) and
// goes on round the loop.
std::vector<bool> RunOfUses(const std::vector<KyrCell*>& uses, int start,
                            const std::unordered_set<const void*>& members) {
  const size_t count = uses.size();
  std::vector<bool> inRun(count, false);
  if (start < 1 || static_cast<size_t>(start) > count) return inRun;
  for (size_t k = 0, i = static_cast<size_t>(start - 1); k < count; ++k, i = (i + 1) % count) {
    if (!members.count(KeyOf(uses[i]))) break;
    inRun[i] = true;
  }
  return inRun;
}

// Takes out of `loop` the uses that `inRun` marks (the run of `group`'s edges, RunOfUses), each
// member's use in the run, in the group's order: where a loop holds the run twice, once each way
// (the two sides of a split seam), the first use of a member may lie in the other run. FALSE,
// nothing changed, when the loop's chain does not match its uses or the run does not hold each
// member of the group once.
bool RemoveRunOfUses(KyrVqLoop* loop, const std::vector<KyrCell*>& uses,
                     const std::vector<bool>& inRun, KyrCellTagHashTable* group) {
  loop->ExpandDefinition();
  std::vector<KyrSubdBoundingEdge*> chain;
  KyrSubdBoundingEdge* first = loop->GetFirstEdgeNoExpand();
  for (KyrSubdBoundingEdge* edge = first; edge && chain.size() <= uses.size();) {
    chain.push_back(edge);
    edge = loop->GetNextEdgeInDomain(edge);
    if (edge == first) break;
  }
  if (chain.size() != uses.size()) return false;
  std::unordered_map<const void*, KyrSubdBoundingEdge*> runUses;
  for (size_t i = 0; i < uses.size(); ++i) {
    if (!inRun[i]) continue;
    KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(uses[i]);
    if (!edge || chain[i]->GetClass() != edge || !runUses.emplace(KeyOf(uses[i]), chain[i]).second)
      return false;
  }
  if (runUses.size() != static_cast<size_t>(group->Size())) return false;
  for (int i = 0; i < group->Size(); ++i)
    if (!runUses.count(KeyOf(group->Get(i)))) return false;
  for (int i = 0; i < group->Size(); ++i) {
    KyrSubdBoundingEdge* use = runUses[KeyOf(group->Get(i))];
    loop->RemoveEdge(use);
    use->IsolateAndDelete();
  }
  return true;
}

// Empties every loop of `face`, last use first.
void ReleaseLoopsOf(KyrVqFace* face) {
  const KyrVqLocatedDomains* domains = face->GetDomains();
  for (int i = 0; domains && i < domains->Size(); ++i) {
    KyrVqLoop* loop = (*domains)[i] ? (*domains)[i]->CastToLoop() : nullptr;
    while (loop && loop->GetNbCellUses() > 0) {
      KyrCell* edge = loop->GetCell(loop->GetNbCellUses());
      if (!edge) break;
      loop->RemoveCell(edge, 0);
    }
  }
}

// Takes a cell made for a merge given up out of its factory, letting go of what it holds first
// (its geometry, domains and engine occurrence), which a removal alone would keep.
void Discard(KyrVqCell* cell) {
  cell->Clear();
  if (KyrOrxContainer* container = cell->GetContainer()) container->Remove(cell);
}

}  // namespace

void KyrSimplifyDomainOperator::MergeGroup(KyrCellTagHashTable* vanishing,
                                           KyrCellTagHashTable* group) {
  if (group && vanishing) SetAsideOnClosedSupport(group, vanishing);
  if (!group || !vanishing || !domain) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  bool ok = group->Size() > 0 && vanishing->Size() > 0;
  if (ok && cellDimension == 2) {
    ok = CountCommonBoundedObjects(group) != 0;
    if (ok && level >= SimplifyConsiderNonManifold2DThreshold()) ok = CheckNonManifold2D(group);
    // Every face of the domain must lie on the common surface the same way round.
    int product = 0;
    for (int i = 0; ok && i < group->Size(); ++i) {
      KyrCell* face = group->Get(i);
      bool owned = false;
      const short inDomain = OrientationIn(face, domain, body, &owned);
      if (!owned) continue;
      KyrVqCell* impl = KyrOrxTopologyImpl::GetImplementVqCell(face);
      const int p = inDomain * (impl ? impl->GetGeometryOrientation() : 0);
      if (product == 0)
        product = p;
      else if (p != product)
        ok = false;
    }
  }
  if (!ok) return;

  if (cellDimension == 1 && level >= SimplifyConsiderNonManifold1DThreshold()) {
    if (!body) {
      KyrOrxnull(__FILE__, __LINE__);
      return;
    }
    for (int i = 1; i < group->Size(); ++i)
      for (const Bounded& use : BoundedCells(group->Get(i), body)) {
        KyrVqDomain* useDomain =
            use.domain ? KyrOrxTopologyImpl::GetImplementVqDomain(use.domain) : nullptr;
        if (!useDomain) KyrSubdBlockThrowInternalError(0x2000d);
        if (useDomain->GetLocation() == kFull) return;
      }
  }

  LockAll(group, 1);
  KyrCell* created = nullptr;
  try {
    created = BuildMergedCell(group, vanishing);
  } catch (...) {
    LockAll(group, 0);
    throw;
  }
  if (!created) {
    LockAll(group, 0);
    return;
  }
  if (createdCells) createdCells->Insert(created);

  KyrListPtrKyrCell old;
  for (int i = 0; i < group->Size(); ++i) old.Append(group->Get(i));
  const KyrListPtrKyrIOrxObject firsts = ObjectsOf(old);
  KyrListPtrKyrIOrxObject lasts;
  lasts.Append(created);
  KyrOrxJournalList* journal = GetJournal();
  if (cellDimension == 1) {
    if (edgeReporting) edgeReporting->Report(25, firsts, lasts);
    if (journal) {
      KyrVqDomain* domainImpl = KyrOrxTopologyImpl::GetImplementVqDomain(domain);
      const int domainDimension = domainImpl ? domainImpl->GetDimension() : -1;
      const short location = domainImpl ? domainImpl->GetLocation() : 0;
      KyrVqCell* createdImpl = KyrOrxTopologyImpl::GetImplementVqCell(created);
      const bool reported =
          domainDimension == 1 || (domainDimension == 2 && location != -1 && location != 1 &&
                                   createdImpl && createdImpl->GetNbBoundedCells(body, 0) <= 1);
      if (reported) journal->Report(25, firsts, lasts);
    }
  } else if (journal) {
    if (cellDimension == 2 && level >= KyrOrxVersionLevel_Simplify_Journal_FacesWithConfusion)
      JournalFacesWithConfusion(old, journal);
    journal->Report(25, firsts, lasts);
  }
  LockAll(group, 0);
}

KyrCell* KyrSimplifyDomainOperator::BuildMergedCell(KyrCellTagHashTable* group,
                                                    KyrCellTagHashTable* vanishing) {
  if (!group || !vanishing) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  if (cellDimension == 0) return nullptr;
  if (!domain) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  const int k = cellDimension;
  KyrCell* first = group->Get(0);
  KyrVqCell* firstImpl = first ? KyrOrxTopologyImpl::GetImplementVqCell(first) : nullptr;
  if (!firstImpl) KyrSubdBlockThrowInternalError(0x2000d);
  short geometryOrientation = 0;
  KyrGeometry* geometry = k == 3 ? nullptr : firstImpl->GetGeometry(&geometryOrientation);
  const short firstOrientation = k == 1 ? geometryOrientation : OrientationIn(first, domain, body);
  if (k != 3 && (!geometry || (geometryOrientation != 1 && geometryOrientation != -1) ||
                 (firstOrientation != 1 && firstOrientation != -1)))
    KyrSubdBlockThrowInternalError();

  // Boundary cells met twice are inner; those already vanishing are recorded in R.
  KyrCellTagHashTable metHere(group->Size() * 4 + 4);
  std::unordered_map<const void*, int> count;
  // The p-curves of the uses of each boundary cell of a face step.
  std::unordered_map<const void*, std::vector<KyrPCurve*>> curvesOfUses;
  for (int i = 0; i < group->Size(); ++i)
    for (const auto& [b, side] : BoundaryCells(group->Get(i))) {
      if (vanishing->Locate(b)) metHere.Insert(b);
      ++count[KeyOf(b)];
      if (k != 2) continue;
      KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(b);
      curvesOfUses[KeyOf(b)].push_back(
          edge ? edge->GetGeometryOnFace(static_cast<KyrFace*>(group->Get(i)), side) : nullptr);
    }
  // In an edge step, the one vertex that stays on a chain closing on itself (every other
  // vertex vanishes) is both ends of the new edge.
  KyrCell* closingVertex = nullptr;
  if (k == 1) {
    bool single = true;
    for (int i = 0; i < group->Size(); ++i)
      for (const auto& use : BoundaryCells(group->Get(i))) {
        KyrCell* b = use.first;
        if (vanishing->Locate(b)) continue;
        if (closingVertex && b != closingVertex) single = false;
        closingVertex = b;
      }
    if (!single || !closingVertex || count[KeyOf(closingVertex)] != 2) closingVertex = nullptr;
  }
  // An edge that does not vanish and bounds the group on both its sides through two different
  // p-curves is a seam of the support: the new face keeps both its uses, as a face closed on
  // its support does.
  // In an edge step, the closing vertex is kept the same way.
  auto keptSeam = [&](KyrCell* b) {
    if (k == 1) return b == closingVertex;
    if (k != 2 || count[KeyOf(b)] != 2) return false;
    const std::vector<KyrPCurve*>& curves = curvesOfUses[KeyOf(b)];
    return curves.size() == 2 && curves[0] && curves[1] && curves[0] != curves[1];
  };

  // The boundary of the new cell, and the inner cells that must vanish with the merge: they
  // join the vanishing cells only once the new cell stands, so that a merge given up leaves
  // the table as it found it.
  KyrListPtrKyrCell cells, owners;
  KyrRawCollint orientations;
  KyrCellTagHashTable innerVanishing(8);
  for (int i = 0; i < group->Size(); ++i) {
    KyrCell* c = group->Get(i);
    const short oc = k == 1 ? OrientationIn(c, nullptr, body) : OrientationIn(c, domain, body);
    for (const auto& [b, ob] : BoundaryCells(c)) {
      if (vanishing->Locate(b) || innerVanishing.Locate(b)) continue;
      if (count[KeyOf(b)] > 1 && !keptSeam(b)) {
        if (!CanRemoveInnerBoundary(b)) return nullptr;
        innerVanishing.Insert(b);
        continue;
      }
      cells.Append(b);
      owners.Append(c);
      orientations.Append(oc == firstOrientation ? ob : -ob);
    }
  }

  KyrGeoFactory* factory = GetFactory();
  if (!body || !factory) KyrSubdBlockThrowInternalError();
  KyrCell* created = body->CreateCell(static_cast<short>(k));
  KyrVqCell* createdImpl = created ? KyrOrxTopologyImpl::GetImplementVqCell(created) : nullptr;
  if (!createdImpl) KyrSubdBlockThrowInternalError();
  if (geometry) createdImpl->SetGeometry(geometry, geometryOrientation);

  bool built = false;
  if (cells.Size() > 0) {
    try {
      built = BuildBoundary(created, geometry, geometryOrientation, cells, orientations, owners);
    } catch (...) {
      Discard(createdImpl);
      throw;
    }
  }
  if (!built) {
    Discard(createdImpl);
    return nullptr;
  }

  // The merge stands: the inner cells vanish with it.
  for (int i = 0; i < innerVanishing.Size(); ++i) {
    KyrCell* b = innerVanishing.Get(i);
    vanishing->Insert(b);
    if (level >= KyrOrxVersionLevel_Simplify_Edges_Advanced) metHere.Insert(b);
  }

  if (k == 1) {
    auto* newEdge = KyrOrxTopologyImpl::GetImplementVqEdge(created);
    for (int i = 1; i <= owners.Size(); ++i) {
      KyrVqEdge* owner = KyrOrxTopologyImpl::GetImplementVqEdge(owners[i]);
      if (owner && owner->HasSharpnessData()) {
        owner->DuplicateSharpnessData(newEdge, 0);
        break;
      }
    }
  }

  // The vanishing cells met here leave the tables; in a face step the edges leave the model.
  auto forgetVanishing = [&]() {
    KyrOrxJournalList* journal = GetJournal();
    while (metHere.Size() > 0) {
      KyrCell* b = metHere.Get(0);
      b->AddRef();
      vanishing->Remove(b);
      metHere.Remove(b);
      if (k == 3 && journal) {
        KyrListPtrKyrIOrxObject deleted;
        deleted.Append(b);
        journal->ReportDeletion(deleted);
      } else if (k == 2) {
        if (edgeReporting) {
          KyrListPtrKyrIOrxObject deleted;
          deleted.Append(b);
          edgeReporting->ReportDeletion(deleted);
        }
        if (remainingCells) remainingCells->Remove(b);
        if (KyrVqTopology* impl = ImplOf(b))
          if (KyrOrxContainer* container = impl->GetContainer()) container->Remove(impl);
      }
      b->Release();
    }
  };
  if (k >= 2) {
    short orientation = firstOrientation;
    KyrVqDomain* domainImpl = KyrOrxTopologyImpl::GetImplementVqDomain(domain);
    KyrCell* owning = domainImpl ? domainImpl->GetOwningCell(body) : nullptr;
    if (owning) {
      const short matter = firstImpl->GetMatterSide(owning);
      if (matter != 1 && matter != -1) KyrSubdBlockThrowInternalError(0x20006);
      orientation = matter;
    }
    TransferAttributes(group, created);
    for (int i = 0; i < group->Size(); ++i) {
      KyrCell* c = group->Get(i);
      KyrVqTopology* impl = ImplOf(c);
      if (remainingCells && impl && !impl->IsFrozen()) remainingCells->Remove(c);
      domainImpl->RemoveCell(c, 1);
      // The old face lets go of its edges now, while they are all live: the vanishing ones
      // leave the model below, and a loop must never hold an edge its factory let go.
      if (KyrVqFace* face = impl ? impl->CastToFace() : nullptr) ReleaseLoopsOf(face);
    }
    domainImpl->AddCell(created, orientation);
    forgetVanishing();
    return created;
  }
  forgetVanishing();
  // The cells that all the group's edges lie on are read while the edges are still there; the
  // new edge lies on their faces once it is in place.
  std::vector<KyrCell*> lyingOn;
  if (level >= KyrOrxVersionLevel_Simplify_Edges_Advanced && specialMode != 2)
    lyingOn = CommonLyingOnCells(group, body);
  KyrCell* merged = BuildMergedEdgeInDomain(created, first, group);
  if (merged) LieOnFaces(merged, lyingOn);
  return merged;
}

// The raw attributes of the group's cells go to the new cell, the first value of each key
// winning; in special mode 8 the attribute chosen for transfer moves instead of being copied.
void KyrSimplifyDomainOperator::TransferAttributes(KyrCellTagHashTable* group, KyrCell* created) {
  KyrVqTopology* target = ImplOf(created);
  if (!target) return;
  unsigned char transferOn = 0;
  int transferKey = 0;
  const KyrOrxAttrId* transferId = nullptr;
  KyrSimplifyOperator::GetAttributeKeyToTransfert(transferOn, transferKey, transferId);
  const bool moving = specialMode == 8 && transferOn;
  for (int i = 0; i < group->Size(); ++i) {
    KyrVqTopology* source = ImplOf(group->Get(i));
    if (!source) continue;
    std::vector<int> keys;
    KyrOrxGetRawAttributeKeys(source, keys);
    for (int key : keys) {
      if (moving && key == transferKey) continue;
      if (KyrOrxGetRawAttribute(target, key)) continue;
      KyrOrxPutRawAttribute(target, key, KyrOrxGetRawAttribute(source, key), 8);
    }
    if (moving) {
      if (const unsigned char* value = KyrOrxGetRawAttribute(source, transferKey)) {
        if (!KyrOrxGetRawAttribute(target, transferKey))
          KyrOrxPutRawAttribute(target, transferKey, value, 8);
        KyrOrxRemoveRawAttribute(source, transferKey);
      }
      // The attribute of the identifier moves too: the new cell keeps the first one met.
      if (transferId)
        if (KyrOrxStreamAttribute* attribute = KyrOrxStreamAttribute::FindOn(source, *transferId)) {
          attribute->AddRef();
          source->RemoveAttribute(attribute);
          if (!KyrOrxStreamAttribute::FindOn(target, *transferId)) target->AddAttribute(attribute);
          attribute->Release();
        }
    }
  }
}

// The new edge replaces the run of the group's edges in the wire, or in every loop that holds
// the first edge; the group's edges leave the domain and the factory.
KyrCell* KyrSimplifyDomainOperator::BuildMergedEdgeInDomain(KyrCell* created, KyrCell* first,
                                                            KyrCellTagHashTable* group) {
  KyrVqEdge* newEdge = KyrOrxTopologyImpl::GetImplementVqEdge(created);
  auto* newEdgeItf = dynamic_cast<KyrEdge*>(created);
  if (!newEdge || !newEdgeItf) KyrSubdBlockThrowInternalError(0x2000d);
  std::unordered_set<const void*> members;
  for (int i = 0; i < group->Size(); ++i) members.insert(KeyOf(group->Get(i)));
  KyrVqVertex *newStart = nullptr, *newEnd = nullptr;
  newEdge->GetVerticesImpl(&newStart, &newEnd);

  // The orientation of the new edge where it replaces `replaced` used with `o`.
  auto orientationFor = [&](KyrCell* replaced, short o) -> short {
    KyrVqEdge* r = KyrOrxTopologyImpl::GetImplementVqEdge(replaced);
    KyrVqVertex *rs = nullptr, *re = nullptr;
    if (r) r->GetVerticesImpl(&rs, &re);
    if (newStart == rs || newEnd == re) return o;
    if (newStart == re || newEnd == rs) return static_cast<short>(-o);
    // A new edge closed on a vertex that the replaced edge does not reach (a circle merged
    // back from its arcs, closed on the one vertex that stays): both lie on one curve, and
    // the new edge runs the way the replaced use runs along it.
    short replacedSense = 0, newSense = 0;
    KyrGeometry* replacedCurve = r ? r->GetGeometry(&replacedSense) : nullptr;
    KyrGeometry* newCurve = newEdge->GetGeometry(&newSense);
    if (newStart && newStart == newEnd && replacedCurve && replacedCurve == newCurve &&
        (replacedSense == 1 || replacedSense == -1) && (newSense == 1 || newSense == -1))
      return static_cast<short>(o * replacedSense * newSense);
    KyrSubdBlockThrowInternalError();
  };
  // The uses of an edge domain, in order.
  auto usesOf = [](KyrVqDomain* chain, std::vector<KyrCell*>& uses, std::vector<short>& sides) {
    for (int i = 1; i <= chain->GetNbCellUses(); ++i) {
      short o = 0;
      uses.push_back(chain->GetCell(i, &o));
      sides.push_back(o);
    }
  };
  // The position at which the new edge goes once the group's edges are out: after the uses
  // before the run that stay.
  auto insertionPosition = [&](const std::vector<KyrCell*>& uses, int runStart) {
    unsigned position = 1;
    for (int i = 1; i < runStart; ++i)
      if (!members.count(KeyOf(uses[i - 1]))) ++position;
    return position;
  };

  KyrVqDomain* domainImpl = KyrOrxTopologyImpl::GetImplementVqDomain(domain);
  if (domainImpl && domainImpl->GetDimension() == 1 && domainImpl->GetHighDimension() == 3) {
    KyrVqWire* wire = KyrOrxTopologyImpl::GetImplementVqWire(domain);
    if (!wire) KyrSubdBlockThrowInternalError(0x2000d);
    std::vector<KyrCell*> uses;
    std::vector<short> sides;
    usesOf(wire, uses, sides);
    const int start = RunStart(uses, members, wire->IsClosed() != 0);
    if (start == 0) KyrSubdBlockThrowInternalError(0x2000d);
    KyrCell* replaced = uses[start - 1];
    const short orientation = orientationFor(replaced, sides[start - 1]);
    const unsigned position = insertionPosition(uses, start);
    for (int i = 0; i < group->Size(); ++i) wire->RemoveCell(group->Get(i), 0);
    const bool atEnd = position > static_cast<unsigned>(wire->GetNbCellUses());
    wire->InsertEdge(newEdgeItf, position, orientation, atEnd ? 1 : 0);
  } else {
    const bool considerFull = level >= SimplifyConsiderFullThreshold();
    for (const Bounded& around : BoundedCells(first, body)) {
      auto* face = dynamic_cast<KyrFace*>(around.cell);
      KyrVqLoop* loop =
          around.domain ? KyrOrxTopologyImpl::GetImplementVqLoop(around.domain) : nullptr;
      if (!face || !loop) continue;
      // A loop may hold the run twice, once each way: the two sides of a seam that a vertex
      // split (a cylinder's seam cut where a ball touched the lateral face along a circle);
      // each run is replaced in turn, with the p-curve of its own side.
      for (int runs = 0; runs < 2; ++runs) {
        std::vector<KyrCell*> uses;
        std::vector<short> sides;
        usesOf(loop, uses, sides);
        const int start = RunStart(uses, members, true);
        if (start == 0) break;
        KyrCell* replaced = uses[start - 1];
        const short replacedSide = sides[start - 1];
        KyrVqEdge* replacedImpl = KyrOrxTopologyImpl::GetImplementVqEdge(replaced);
        KyrPCurve* pcurve =
            replacedImpl ? replacedImpl->GetGeometryOnFace(face, replacedSide) : nullptr;
        if (!pcurve) {
          KyrOrxnull(__FILE__, __LINE__);
          return nullptr;
        }
        const short orientation = orientationFor(replaced, replacedSide);
        // The position counts the uses before the run that stay: with the run held twice, the
        // other run's uses stay too.
        const std::vector<bool> inRun = RunOfUses(uses, start, members);
        unsigned position = 1;
        for (int i = 1; i < start; ++i)
          if (!inRun[i - 1]) ++position;
        const bool full = considerFull && loop->GetLocation() == kFull;
        if (full || !RemoveRunOfUses(loop, uses, inRun, group)) {
          for (int i = 0; i < group->Size(); ++i) {
            loop->RemoveCell(group->Get(i), 0);
            if (full) loop->RemoveCell(group->Get(i), 0);
          }
        }
        if (full) {
          loop->InsertEdge(newEdgeItf, 1, 1);
          loop->InsertEdge(newEdgeItf, 2, -1);
          loop->VqDone();
          newEdge->SetGeometryOnFace(face, 1, pcurve);
          newEdge->SetGeometryOnFace(face, -1, pcurve);
          break;
        }
        loop->InsertEdge(newEdgeItf, position, orientation);
        loop->Done();
        newEdge->SetGeometryOnFace(face, orientation, pcurve);
      }
    }
  }

  for (int i = group->Size() - 1; i >= 0; --i) {
    KyrCell* edge = group->Get(i);
    KyrVqTopology* impl = ImplOf(edge);
    if (!impl || impl->IsFrozen()) continue;
    if (remainingCells) remainingCells->Remove(edge);
    if (KyrOrxContainer* container = impl->GetContainer()) container->Remove(impl);
  }
  return created;
}

bool KyrSimplifyDomainOperator::CanRemoveInnerBoundary(KyrCell* cell) {
  if (!domain) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  KyrVqCell* impl = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  if (!impl) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  std::vector<Bounded> bounded = BoundedCells(cell, body);
  // One entry per cell bounded, whatever the number of uses.
  std::vector<KyrCell*> distinct;
  std::unordered_set<const void*> seen;
  for (const Bounded& b : bounded)
    if (seen.insert(KeyOf(b.cell)).second) distinct.push_back(b.cell);
  const bool isEdge = impl->GetDimension() == 1;
  if (distinct.size() < 2) return true;
  if (distinct.size() == 2) {
    if (!isEdge) return true;
    KyrVqEdge* edge = impl->CastToEdge();
    auto* f1 = dynamic_cast<KyrFace*>(distinct[0]);
    auto* f2 = dynamic_cast<KyrFace*>(distinct[1]);
    KyrPCurve* p1 = f1 && edge ? edge->GetGeometryOnFace(f1, 2) : nullptr;
    KyrPCurve* p2 = f2 && edge ? edge->GetGeometryOnFace(f2, 2) : nullptr;
    if (!p1 || !p2) {
      KyrOrxnull(__FILE__, __LINE__);
      return true;
    }
    if (p1 == p2) return true;
    int closure[2] = {0, 0};
    FindSeamDirections(dynamic_cast<KyrEdge*>(cell), p1, p2, f1->GetSurface(), f2->GetSurface(),
                       closure);
    return closure[0] == 0 && closure[1] == 0;
  }
  if (!isEdge) return false;
  // A non-manifold edge may go when the domain stays connected without it.
  KyrVqDomain* domainImpl = KyrOrxTopologyImpl::GetImplementVqDomain(domain);
  const int total = domainImpl ? domainImpl->GetNbCellUses() : 0;
  if (total == 0) return false;
  KyrCell* start = domainImpl->GetCell(1);
  std::unordered_set<const void*> reached = {KeyOf(start)};
  std::unordered_set<const void*> boundaryTaken = {KeyOf(cell)};
  std::vector<KyrCell*> work = {start};
  for (size_t w = 0; w < work.size(); ++w)
    for (const auto& [b, side] : BoundaryCells(work[w])) {
      (void)side;
      if (!boundaryTaken.insert(KeyOf(b)).second) continue;
      for (const Bounded& next : BoundedCells(b, body))
        if (reached.insert(KeyOf(next.cell)).second) work.push_back(next.cell);
    }
  return static_cast<int>(reached.size()) >= total;
}

int KyrSimplifyDomainOperator::CountCommonBoundedObjects(KyrCellTagHashTable* group) {
  if (!group || !body) {
    KyrOrxnull(__FILE__, __LINE__);
    return 1;
  }
  std::vector<const void*> common;
  for (int i = 0; i < group->Size(); ++i) {
    KyrVqCell* face =
        ImplOf(group->Get(i)) ? KyrOrxTopologyImpl::GetImplementVqCell(group->Get(i)) : nullptr;
    if (!face) {
      KyrOrxnull(__FILE__, __LINE__);
      return 1;
    }
    KyrTopology** objects = nullptr;
    unsigned char* sides = nullptr;
    const unsigned n = face->GetBoundedCellsAndSides(body, true, objects, false, sides);
    std::vector<const void*> mine;
    for (unsigned j = 0; j < n; ++j) mine.push_back(KeyOf(objects[j]));
    delete[] objects;
    delete[] sides;
    if (n > 3) {
      KyrOrxnull(__FILE__, __LINE__);
      return 1;
    }
    if (n == 0) return 0;
    if (i == 0) {
      common = mine;
    } else {
      std::vector<const void*> kept;
      for (const void* object : common)
        for (const void* other : mine)
          if (object == other) {
            kept.push_back(object);
            break;
          }
      common = kept;
    }
    if (common.empty()) return 0;
  }
  return static_cast<int>(common.size());
}

int KyrSimplifyDomainOperator::CheckNonManifold2D(KyrCellTagHashTable* group) {
  if (!group || !body) {
    KyrOrxnull(__FILE__, __LINE__);
    return 1;
  }
  std::unordered_set<const void*> members;
  for (int i = 0; i < group->Size(); ++i) members.insert(KeyOf(group->Get(i)));
  for (int i = 0; i < group->Size(); ++i)
    for (const auto& [edge, side] : BoundaryCells(group->Get(i))) {
      (void)side;
      if (DimensionOf(edge) != 1) continue;
      bool inFull = false;
      std::vector<Bounded> around = BoundedCells(edge, body);
      for (const Bounded& use : around) {
        KyrVqDomain* useDomain =
            use.domain ? KyrOrxTopologyImpl::GetImplementVqDomain(use.domain) : nullptr;
        if (!useDomain) KyrSubdBlockThrowInternalError(0x2000d);
        inFull = inFull || useDomain->GetLocation() == kFull;
      }
      if (!inFull) continue;
      int inside = 0, outside = 0;
      std::unordered_set<const void*> counted;
      for (const Bounded& use : around) {
        if (!counted.insert(KeyOf(use.cell)).second) continue;
        if (members.count(KeyOf(use.cell)))
          ++inside;
        else
          ++outside;
      }
      if (inside >= 2 && outside >= 1) return 0;
    }
  return 1;
}

void KyrSimplifyDomainOperator::JournalFacesWithConfusion(const KyrListPtrKyrCell& faces,
                                                          KyrOrxJournalList* journal) {
  if (!journal) return;
  const bool bis = level >= KyrOrxVersionLevel_Simplify_Journal_FacesWithConfusion_bis;
  std::vector<KyrOrxJournalItem*> taken;
  KyrListPtrKyrIOrxObject inputs;
  int facesTaken = 0;
  for (int i = 1; i <= faces.Size(); ++i) {
    KyrCell* face = faces[i];
    std::vector<KyrOrxJournalItem*> items;
    journal->SearchReportsAbout(face, &items);
    if (items.size() < 2) continue;
    bool subdivided = false;
    for (KyrOrxJournalItem* item : items) subdivided = subdivided || item->GetType() == 24;
    if (!subdivided) continue;
    bool any = false;
    for (KyrOrxJournalItem* item : items) {
      if (item->GetType() != 23) continue;
      if (bis && item->GetFirstObjs().Locate(face)) continue;
      taken.push_back(item);
      any = true;
      const KyrListPtrKyrIOrxObject& firsts = item->GetFirstObjs();
      for (int j = 1; j <= firsts.Size(); ++j)
        if (!inputs.Locate(firsts[j])) inputs.Append(firsts[j]);
    }
    if (any) ++facesTaken;
  }
  const int n = faces.Size();
  const bool correct = (facesTaken > 0 && facesTaken < n) ||
                       ((facesTaken == 0 || facesTaken == n) &&
                        level < KyrOrxVersionLevel_DistanceMin_BoundaryOnEdgeFace);
  if (!correct) return;
  if (inputs.Size() > 0) journal->ReportDeletion(inputs);
  for (KyrOrxJournalItem* item : taken) item->SetActiveMode(0);
}
