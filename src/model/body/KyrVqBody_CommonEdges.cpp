// The edges that two lists of faces of a body have in common: the body's query, the older
// algorithm, and the frame of the newer one.

#include <memory>

#include "KyrBaseUnknown.h"
#include "KyrBody.h"
#include "KyrBoundaryIterator.h"
#include "KyrBoundedCellsIterator.h"
#include "KyrCell.h"
#include "KyrConnectedCellsIterator.h"
#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrRawCollKyrLONG32.h"
#include "KyrReadOnce.h"
#include "KyrTopGN_CommonEdges.h"
#include "KyrTopObjInternalError.h"
#include "KyrTrace.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqConnectedCells.h"
#include "KyrVqDebugTraces.h"
#include "KyrVqEdge.h"
#include "KyrVqSwitch.h"
#include "KyrVqVertex.h"

namespace {
// The trace "KyrTOPGN135630" ("CommonEdges Rattrap Orientations"), made once at first need
// through the debug facility and switched on by its debug setting (debugging available); while
// it is on a failed stabilisation of the newer kernel takes the recovery path.
bool ForcedRecovery() {
  static KyrReadOnce<bool> once;
  return once.Get([] {
    // The inner static keeps one trace for the whole process; a null trace counts as switched off.
    static KyrTrace* trace =
        KyrVqDebugTraces::Make("KyrTOPGN135630", "CommonEdges Rattrap Orientations",
                               KyrVqSwitch::DebugTextPresent("KyrTOPGN135630"));
    return trace && trace->IsActive();
  });
}

// Null passes through, so callers can chain the conversion and test just the final result.
KyrVqCell* ImplOf(KyrCell* cell) {
  return cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
}

KyrCell* ItfOf(KyrVqCell* cell) {
  return cell ? static_cast<KyrCell*>(cell->GetInterface()) : nullptr;
}

// The list holds raw pointers, so the iterators are deleted before it is emptied; a second call on
// the same list then finds nothing to delete.
void DeleteGroups(KyrListPtrKyrConnectedCellsIterator& groups) {
  for (int i = 1; i <= groups.Size(); ++i) delete groups[i];
  groups.RemoveAll();
}

/// Whether `cell` is in `cells`, by pointer or as the same model cell.
bool Holds(const KyrListPtrKyrCell& cells, KyrCell* cell) {
  if (cells.Locate(cell) > 0) return true;
  KyrVqCell* impl = ImplOf(cell);
  for (KyrCell* c : cells)
    if (impl && ImplOf(c) == impl) return true;
  return false;
}
}  // namespace

KyrListPtrKyrCell KyrVqBody::CommonEdges(const KyrListPtrKyrCell* first,
                                         const KyrListPtrKyrCell* second,
                                         KyrRawCollKyrLONG32& orientations,
                                         KyrRawCollKyrLONG32& sizes) {
  KyrListPtrKyrCell result;
  KyrBody* body = static_cast<KyrBody*>(GetInterface());
  if (!first || !second || IsBeingRemoved() || !body) {
    KyrOrxnull();
    return result;
  }
  // The shared service fills a domain list too, but this query has no output for it and drops it.
  KyrListPtrKyrDomain domains;
  if (KyrFailed(KyrTopGN_CommonEdges(body, first, second, result, orientations, domains, sizes,
                                     KyrOrxVersionCommonEdges_Old, 0, nullptr))) {
    result.RemoveAll();
    KyrOrxnull();
  }
  return result;
}

void KyrVqBody::OldCommonEdges(const KyrListPtrKyrCell* first, const KyrListPtrKyrCell* second,
                               KyrListPtrKyrCell& edges, KyrRawCollKyrLONG32& orientations,
                               KyrRawCollKyrLONG32& sizes) {
  KyrBody* body = static_cast<KyrBody*>(GetInterface());
  if (!first || !second || !body) {
    KyrOrxnull();
    return;
  }
  orientations.RemoveAll();
  sizes.RemoveAll();

  KyrListPtrKyrCell working;
  KyrRawCollKyrLONG32 workingOrientations;
  // Each edge of a face of `first` is kept when a face of `second` lies on its other side.
  // `working` and `workingOrientations` grow in step, so one index serves both.
  for (KyrCell* face : *first) {
    KyrVqCell* f = ImplOf(face);
    if (!f) {
      KyrOrxnull();
      continue;
    }
    // The face's orientation in the domain (shell) that holds it.
    short faceOrientation = 1;
    std::unique_ptr<KyrBoundedCellsIterator> bounded(f->CreateBoundedCellsIterator(body));
    if (bounded) {
      short side = 2;
      KyrDomain* domain = nullptr;
      KyrCell* cell = bounded->Next(&side, &domain);
      // With neither cell nor domain there is nothing to read a side from, and the default
      // orientation 1 stays.
      if (!cell && !domain) {
        KyrOrxnull();
      } else {
        faceOrientation = side;
        // A domain without a cell calls for a second look: if another domain gives a different
        // side, the disagreement is reported, but the side read first is still the one used.
        if (!cell) {
          short again = 2;
          KyrDomain* otherDomain = nullptr;
          bounded->Next(&again, &otherDomain);
          if (otherDomain && again != side) KyrOrxnull();
        }
      }
    }
    std::unique_ptr<KyrBoundaryIterator> boundary(f->CreateBoundaryIterator());
    short edgeOrientation = 2;
    KyrDomain* loop = nullptr;
    int newDomain = 0;
    while (boundary) {
      KyrCell* edge = boundary->Next(&edgeOrientation, &loop, &newDomain);
      if (!edge) break;
      KyrVqCell* e = ImplOf(edge);
      if (!e || e->GetDimension() != 1) continue;
      KyrListPtrKyrCell around;
      e->SensitiveGetBoundedCellsOnSide(2, body, around);
      for (KyrCell* g : around) {
        // The face itself is skipped, so a face present in both lists has no common edge with
        // itself. An edge is appended once per matching neighbour and can therefore occur several
        // times.
        if (ImplOf(g) == f || !Holds(*second, g)) continue;
        working.Append(ItfOf(e));
        const int16_t product =
            static_cast<int16_t>(static_cast<int16_t>(edgeOrientation) * faceOrientation);
        // The recorded orientation is opposite to the edge's sense in the shell: edge 1 on a face
        // of side 1 gives product 1 and records -1, while edge 1 on side -1 gives -1 and records
        // 1.
        workingOrientations.Append(product == 1 ? -1 : 1);
      }
    }
  }

  // Duplicates go before grouping. With faces F and G in both lists, their shared edge is found
  // from F and again from G, but must appear once in the result.
  KyrListPtrKyrCell unique = working;
  unique.RemoveDuplicates();
  KyrListPtrKyrCell result;
  // Fewer than two edges need no grouping: one edge is a chain of size 1, and none leaves `sizes`
  // empty.
  if (unique.Size() < 2) {
    result = unique;
    if (unique.Size() == 1) sizes.Append(1);
  } else {
    GroupCells_Kernel(&unique, sizes, result, 0, 0, nullptr);
  }
  edges.RemoveAll();
  const int start = 0;
  for (KyrCell* edge : result) {
    // Grouping changes the order, so the orientation is looked up again by edge. Locate counts
    // from 1 and gives the first occurrence, so the first face that found the edge decides; 0
    // means that grouping returned an edge never gathered.
    const int at = working.Locate(edge);
    if (at == 0) KYR_THROW(KyrTopObjInternalError(KyrTopObjInternalError::kWrongDimension));
    edges.Append(edge);
    orientations.Append(workingOrientations[at]);
  }
  // A chain runs from the free end of its first edge: one whose start (end, for -1) touches the
  // second edge is reversed.
  int offset = 0;
  // `offset` counts the edges of the chains already passed: for sizes 2 and 3, the second chain
  // has offset 2 and covers positions 3 to 5.
  for (int g = 1; g <= sizes.Size(); ++g) {
    const int count = sizes[g];
    if (count >= 2) {
      const int firstAt = offset + 1;
      KyrVqEdge* a = ImplOf(edges[start + firstAt]) ? ImplOf(edges[start + firstAt])->CastToEdge()
                                                    : nullptr;
      KyrVqEdge* b = ImplOf(edges[start + firstAt + 1])
                         ? ImplOf(edges[start + firstAt + 1])->CastToEdge()
                         : nullptr;
      KyrVqVertex* aStart = nullptr;
      KyrVqVertex* aEnd = nullptr;
      KyrVqVertex* bStart = nullptr;
      KyrVqVertex* bEnd = nullptr;
      if (a) a->GetVerticesImpl(&aStart, &aEnd);
      if (b) b->GetVerticesImpl(&bStart, &bEnd);
      const int16_t o = static_cast<int16_t>(orientations[firstAt]);
      // The vertex where the oriented first edge begins. If the second edge also has it, the chain
      // is listed from the wrong end.
      KyrVqVertex* v = o == 1 ? aStart : (o == -1 ? aEnd : nullptr);
      if (v && (v == bStart || v == bEnd)) {
        // Swaps from both ends towards the middle: offset 2 and count 4 exchange 3 with 6, then 4
        // with 5; an odd count leaves its middle edge in place. Orientations move with their edges
        // and keep their signs.
        for (int i = 0; i < count / 2; ++i) {
          const int x = firstAt + i;
          const int y = offset + count - i;
          edges.Swap(start + x, start + y);
          const int32_t t = orientations[x];
          orientations[x] = orientations[y];
          orientations[y] = t;
        }
      }
    }
    offset += count;
  }
}

void KyrVqBody::NewCommonEdges(const KyrListPtrKyrCell* first, const KyrListPtrKyrCell* second,
                               KyrListPtrKyrCell& edges, KyrRawCollKyrLONG32& orientations,
                               KyrListPtrKyrDomain& domains, KyrRawCollKyrLONG32& sizes,
                               KyrOrxVersionCommonEdges version, unsigned char option,
                               KyrListPtrKyrConnectedCellsIterator* borders) {
  KyrBody* body = static_cast<KyrBody*>(GetInterface());
  if (!first || !second || !body) {
    KyrOrxnull();
    return;
  }
  edges.RemoveAll();
  orientations.RemoveAll();
  sizes.RemoveAll();
  // An empty list is a valid question with an empty answer, so it returns without a report, after
  // the earlier results have been cleared.
  if (first->Size() == 0 || second->Size() == 0) return;
  if (version == KyrOrxVersionCommonEdges_Old) KyrOrxnull();

  KyrListPtrKyrCell candidates;
  KyrVqConnectedCells::CommonEdges_Select(this, *first, *second, version, option, candidates);
  if (candidates.Size() == 0) return;

  KyrListPtrKyrConnectedCellsIterator groups;
  // Deletes the iterators on every way out, exceptions included. It holds a reference, so it
  // covers whatever `groups` contains at that moment, even after the list is replaced below.
  struct GroupsOwner {
    KyrListPtrKyrConnectedCellsIterator& groups;
    ~GroupsOwner() { DeleteGroups(groups); }
  } owner{groups};
  KyrVqConnectedCells::GroupCells(candidates, body, groups, nullptr, 1, nullptr);
  // Borders apply one after another, each filtering what the previous one left. A null entry is
  // skipped silently, one of another type with a report.
  for (int i = 1; borders && i <= borders->Size(); ++i) {
    if (!(*borders)[i]) continue;
    auto* border = dynamic_cast<KyrVqConnectedCells*>((*borders)[i]);
    if (!border) {
      KyrOrxnull();
      continue;
    }
    KyrListPtrKyrConnectedCellsIterator filtered;
    try {
      border->FilterByBorder(groups, filtered);
    } catch (...) {
      // The owner does not cover `filtered` until it is assigned to `groups`, so a failure has to
      // free its iterators here.
      DeleteGroups(filtered);
      throw;
    }
    // The old iterators are deleted before their pointers are overwritten. This relies on
    // `filtered` holding iterators of its own, none shared with `groups`.
    DeleteGroups(groups);
    groups = filtered;
  }
  bool recover = false;
  try {
    KyrVqConnectedCells::CommonEdges_Stabilize(this, groups, *first, *second, edges, orientations,
                                               domains, sizes, version, option);
  } catch (KyrTopObjInternalError& error) {
    // This code is passed on even when recovery is allowed. Other errors lead to recovery just for
    // the version with recovery or under the forcing trace.
    if (error.GetCode() == KyrTopObjInternalError::kNotProvided) throw;
    if (version != KyrOrxVersionCommonEdges_NewWithRecovery && !ForcedRecovery()) throw;
    error.Flush();
    recover = true;
  } catch (KyrError& error) {
    if (version != KyrOrxVersionCommonEdges_NewWithRecovery && !ForcedRecovery()) throw;
    error.Flush();
    recover = true;
  }
  // Recovery runs outside the handlers, so an error from the second stabilisation reaches the
  // caller instead of starting another attempt.
  if (recover) {
    // The chains of the connected grouping could not be oriented: regroup the candidates into
    // the largest chains whose orientations agree and stabilise those.
    DeleteGroups(groups);
    KyrRawCollint noOrientations;
    int conflicts = 0;
    KyrVqConnectedCells::MinimalPartitionForOrientableSolutions(candidates, noOrientations, body,
                                                                groups, conflicts);
    // The failed attempt may have left partial chains in these lists.
    edges.RemoveAll();
    orientations.RemoveAll();
    sizes.RemoveAll();
    KyrVqConnectedCells::CommonEdges_Stabilize(this, groups, *first, *second, edges, orientations,
                                               domains, sizes,
                                               KyrOrxVersionCommonEdges_NewWithRecovery, option);
  }
  static KyrReadOnce<bool> oldVersionOnce;
  const bool oldVersion =
      oldVersionOnce.Get([&] { return KyrGetEnv("KyrTopGN_CommonEdges_OldVersion") != nullptr; });
  if (oldVersion)
    for (int i = 1; i <= groups.Size(); ++i)
      if (KyrDomain* domain = groups[i]->GetReferenceDomain()) domains.Append(domain);
}
