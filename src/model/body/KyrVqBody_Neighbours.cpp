// The grouping of a body's cells into connected groups and the neighbours of a connected set of
// edges or faces.

#include <memory>
#include <unordered_set>
#include <vector>

#include "CellHashTableAssocList.h"
#include "KyrActivateAndTestOwnership.h"
#include "KyrAdaptiveHashTable.h"
#include "KyrBody.h"
#include "KyrBoundaryIterator.h"
#include "KyrCell.h"
#include "KyrFace.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrRawCollKyrLONG32.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopGN_IsConnectingBorderCell.h"
#include "KyrTopGenericNamingUtilities.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopoDebug.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqConnectedCells.h"
#include "KyrVqStartUpSwitches.h"

namespace {
// Sorts cells into connected groups and finds the cells around a connected set of edges or faces.
// Both answers are a flat list of cells plus a list of sizes that cuts it into runs, so the two
// have to be filled in the same order. Groupings of one or two cells are settled here, larger ones
// by KyrVqConnectedCells, which also supplies the border chains and raw neighbours for the search.
// The cell lists count from 1, and the sets that the grouping hands back have to be deleted here.
[[noreturn]] void ThrowNotConnected() {
  KYR_THROW(KyrTopObjInternalError(KyrTopObjInternalError::kLinkChangeRefused));
}

KyrVqCell* ImplOf(KyrCell* cell) {
  return cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
}

/// The cells of the boundary of `cell`, as its boundary iterator gives them, in order.
KyrListPtrKyrCell BoundaryOf(KyrVqCell* cell) {
  KyrListPtrKyrCell cells;
  std::unique_ptr<KyrBoundaryIterator> it(cell ? cell->CreateBoundaryIterator() : nullptr);
  if (!it) return cells;
  short side = 0;
  KyrDomain* domain = nullptr;
  int newDomain = 0;
  while (KyrCell* c = it->Next(&side, &domain, &newDomain)) {
    KyrVqCell* impl = ImplOf(c);
    // Cells are replaced by the interface of their implementation, so that the same cell reached
    // from two sides compares equal as a pointer.
    cells.Append(impl ? static_cast<KyrCell*>(impl->GetInterface()) : c);
  }
  return cells;
}

/// Deletes the sets of `groups` and empties the list.
void DeleteGroups(KyrListPtrKyrConnectedCellsIterator& groups) {
  for (int i = 1; i <= groups.Size(); ++i) delete groups[i];
  groups.RemoveAll();
}

/// The hooks of the debug recorder are held back while a cell-neighbours call runs: the
/// outermost call takes the recorder's temporary inactivation (when it is not taken already) and
/// gives it back on every way out, so that nested calls and the queries they make do not report.
class OutermostNeighboursCall {
 public:
  OutermostNeighboursCall() : owner_(KyrTopoDebug::IsTemporaryInactive() == 0) {
    if (owner_) KyrTopoDebug::SetTemporaryInactive(1);
  }
  ~OutermostNeighboursCall() {
    if (owner_) KyrTopoDebug::SetTemporaryInactive(0);
  }
  OutermostNeighboursCall(const OutermostNeighboursCall&) = delete;
  OutermostNeighboursCall& operator=(const OutermostNeighboursCall&) = delete;

 private:
  bool owner_;
};

KyrRawCollint IntsOf(const KyrRawCollKyrLONG32* values) {
  KyrRawCollint ints;
  for (int i = 1; values && i <= values->Size(); ++i) ints.Append(static_cast<int>((*values)[i]));
  return ints;
}
}  // namespace

// Group cells -----------------------------------------------------------------------------------

void KyrVqBody::GroupCells_Kernel(const KyrListPtrKyrCell* cells, KyrRawCollKyrLONG32& sizes,
                                  KyrListPtrKyrCell& grouped, unsigned char checkShared,
                                  unsigned char imprint, KyrSoftwareConfiguration*) {
  KyrBody* body = static_cast<KyrBody*>(GetInterface());
  if (!body || IsBeingRemoved() || !cells) KyrOrxnull();
  // sizes starts afresh, while grouped is only appended to; cells the caller left in it stay in
  // front.
  sizes.RemoveAll();
  if (!cells || cells->Size() == 0) return;
  if (cells->Size() == 1) {
    sizes.Append(1);
    grouped.Append((*cells)[1]);
    return;
  }
  // Two cells need only a look at their common boundary, so the general grouping is bypassed. The
  // sizes are 2 when they are connected and 1, 1 when not; grouped holds both in the given order
  // either way.
  if (cells->Size() == 2) {
    KyrCell* c1 = (*cells)[1];
    KyrCell* c2 = (*cells)[2];
    const bool withSupports = KyrVqStartUpSwitches::Integer("GrpCells_2Elems_ForceActivations") == 0 &&
                              checkShared && GetUpwardLinksBody() == nullptr;
    // Without upward links of its own, the body tells the connection test which of its cells
    // lie on the supports of the shared cells.
    std::unique_ptr<KyrAdaptiveHashTable> supports;
    if (withSupports) supports = std::make_unique<KyrAdaptiveHashTable>();
    const KyrListPtrKyrCell first = BoundaryOf(ImplOf(c1));
    std::unordered_set<KyrCell*> seen(first.begin(), first.end());
    const KyrListPtrKyrCell second = BoundaryOf(ImplOf(c2));
    KyrListPtrKyrCell shared;
    for (KyrCell* c : second) {
      // insert fails for a cell met before: with a, b, c around the first cell and c, d around the
      // second, c ends up shared.
      if (!seen.insert(c).second) {
        shared.Append(c);
        // Without the shared-cell test, one common cell already proves the connection; with it,
        // the list must be complete, since the first cell may fail the test and a later one pass.
        if (!checkShared) break;
        if (supports) AddSharedCellSupports(c, *supports);
      }
    }
    bool connected = false;
    if (!checkShared) {
      connected = shared.Size() > 0;
    } else {
      std::unique_ptr<CellHashTableAssocList> associations;
      if (supports) {
        associations = std::make_unique<CellHashTableAssocList>(31);
        FillUpwardLinksOnSupports(body, *supports, *associations);
      }
      for (int i = 1; i <= shared.Size() && !connected; ++i)
        connected = KyrTopGN_IsConnectingBorderCell(shared[i], body, cells, imprint,
                                                    associations.get()) == 1;
    }
    if (connected) {
      sizes.Append(2);
    } else {
      sizes.Append(1);
      sizes.Append(1);
    }
    grouped.Append(c1);
    grouped.Append(c2);
    return;
  }
  KyrListPtrKyrConnectedCellsIterator groups;
  try {
    KyrVqConnectedCells::GroupCells(*cells, body, groups, nullptr, 1, nullptr, 0, checkShared,
                                    imprint);
  } catch (...) {
    DeleteGroups(groups);
    throw;
  }
  KyrVqCell* firstImpl = ImplOf((*cells)[1]);
  KyrCell* firstCell =
      firstImpl ? static_cast<KyrCell*>(firstImpl->GetInterface()) : (*cells)[1];
  for (int g = 1; g <= groups.Size(); ++g) {
    KyrConnectedCellsIterator* group = groups[g];
    sizes.Append(group->Size());
    KyrListPtrKyrCell members;
    group->BeginningCell();
    while (KyrCell* c = group->Next()) members.Append(c);
    const int at = members.Locate(firstCell);
    // Rotates the group that holds the first input cell so that this cell opens it. For members A,
    // B, C, D and first cell C, at is 3 and the positions read are 3, 4, 1, 2; in a group without
    // that cell, at is 0 and the order stays.
    for (int i = 0; i < members.Size(); ++i)
      grouped.Append(members[at > 0 ? (at - 1 + i) % members.Size() + 1 : i + 1]);
  }
  DeleteGroups(groups);
}

// Cell neighbours -------------------------------------------------------------------------------

KyrListPtrKyrCell KyrVqBody::NewCellNeighbours(const KyrListPtrKyrCell* cells,
                                               const KyrRawCollKyrLONG32* orientations,
                                               KyrRawCollKyrLONG32& runSizes,
                                               unsigned char& ambiguous, short mode) {
  KyrListPtrKyrCell neighbours;
  NewCellNeighbours_Helper(cells, orientations, runSizes, ambiguous, mode, neighbours, nullptr);
  return neighbours;
}

// Refuses cells of mixed dimension, returns an empty list for anything but edges and faces, then
// runs find under the recorder guard. runSizes is emptied only once the cells have proved to be
// one group, so an earlier return leaves it as it came.
void KyrVqBody::NewCellNeighbours_Kernel(const KyrListPtrKyrCell* cells,
                                         const KyrRawCollKyrLONG32* orientations,
                                         KyrRawCollKyrLONG32& runSizes, unsigned char& ambiguous,
                                         short mode, KyrListPtrKyrCell& neighbours,
                                         KyrSoftwareConfiguration* configuration) {
  KyrBody* body = static_cast<KyrBody*>(GetInterface());
  if (!body || IsBeingRemoved()) KyrOrxnull();
  neighbours.RemoveAll();
  ambiguous = 0;
  if (!cells || !orientations || cells->Size() == 0) {
    KyrOrxnull();
    return;
  }
  KyrVqCell* first = ImplOf((*cells)[1]);
  if (!first) {
    KyrOrxnull();
    return;
  }
  const short dimension = first->GetDimension();
  for (int i = 2; i <= cells->Size(); ++i) {
    KyrVqCell* impl = ImplOf((*cells)[i]);
    if (!impl || impl->GetDimension() != dimension) ThrowNotConnected();
  }
  if (dimension != 1 && dimension != 2) return;
  const KyrRawCollKyrLONG32* used = orientations->Size() > 0 ? orientations : nullptr;
  // The search proper; the debug recorder is held back while it runs.
  const auto find = [&] {
    // Has to come before the loop below, which throws for a cell whose upward links do not belong
    // to this body.
    if (GetUpwardLinksBody() != this) EnsureInverseCache(this, "NewCellNeighbours", 1);
    for (int i = 1; i <= cells->Size(); ++i) {
      KyrVqCell* impl = ImplOf((*cells)[i]);
      if (impl->GetUpwardLinksBody() != this)
        KyrVqThrowCellNotInBody(impl, this, "Body::CellNeighbours(...)");
    }

    KyrListPtrKyrConnectedCellsIterator groups;
    try {
      KyrVqConnectedCells::GroupCells(*cells, body, groups, nullptr, 1, used, 0, 0, 0);
    } catch (...) {
      DeleteGroups(groups);
      throw;
    }
    // More than one group means that the input is not connected, and the search works on a single
    // connected set.
    if (groups.Size() != 1) {
      DeleteGroups(groups);
      ThrowNotConnected();
    }
    // The group changes owner here. The list is then emptied without deleting, so the set is freed
    // once, by the pointer.
    std::unique_ptr<KyrVqConnectedCells> group(static_cast<KyrVqConnectedCells*>(groups[1]));
    groups.RemoveAll();
    runSizes.RemoveAll();

    if (dimension == 1) {
      KyrListPtrKyrCell sides[2];
      group->NeighboursOfEdges(sides[0], sides[1], mode);
      for (KyrListPtrKyrCell& side : sides) {
        // From mode 2 on, vertices are taken out of a side that also has other cells: 3 other
        // cells and 1 vertex leave 3. A side made of vertices alone stays as it is, for otherwise
        // nothing would be left of it.
        if (side.Size() >= 2 && mode >= 2) {
          KyrListPtrKyrCell vertices;
          for (KyrCell* c : side)
            if (KyrVqCell* impl = ImplOf(c); impl && impl->GetDimension() == 0) vertices.Append(c);
          if (vertices.Size() > 0 && vertices.Size() < side.Size()) {
            const int before = side.Size();
            for (KyrCell* v : vertices) side.RemoveValue(v);
            if (side.Size() != before - vertices.Size()) ThrowNotConnected();
          }
        }
        if (side.Size() > 0) {
          neighbours.Append(side);
          runSizes.Append(side.Size());
        }
      }
      return;
    }

    KyrListPtrKyrConnectedCellsIterator chains;
    group->ConnectedBoundaries(chains, group.get(), 0);
    struct ChainsOwner {
      KyrListPtrKyrConnectedCellsIterator& chains;
      ~ChainsOwner() { DeleteGroups(chains); }
    } chainsOwner{chains};
    const bool reorderLevel =
        !configuration ||
        configuration->GetOrxLevel("CellNeighbours_NonManifoldFaceOrdering") >=
            KyrOrxVersionLevel_CellNeighbours_NonManifoldFaceOrdering;
    for (int c = 1; c <= chains.Size(); ++c) {
      auto* chain = static_cast<KyrVqConnectedCells*>(chains[c]);
      KyrRawCollKyrLONG32 a;
      KyrListPtrKyrCell f;
      KyrListPtrKyrCell g;
      group->NewNeighboursForFaces(*chain, a, f, g);
      const int n = f.Size();
      if (n == 0) continue;
      KyrListPtrKyrConnectedCellsIterator runs;
      struct RunsOwner {
        KyrListPtrKyrConnectedCellsIterator& runs;
        ~RunsOwner() { DeleteGroups(runs); }
      } runsOwner{runs};
      // The neighbours found along one border chain are grouped in turn, with a as their
      // orientations; these groups become the runs whose sizes go into s.
      KyrVqConnectedCells::GroupCells(f, body, runs, nullptr, 1, &a, 0, 0, 0);
      KyrListPtrKyrCell r;
      KyrRawCollKyrLONG32 s;
      for (int k = 1; k <= runs.Size(); ++k) {
        KyrConnectedCellsIterator* run = runs[k];
        const int size = run->Size();
        if (size == 1) {
          r.Append((*run)[1]);
        } else if (run->GetDimension() == 2) {
          for (int pos = 1; pos <= n; ++pos)
            if (run->Locate(f[pos]) > 0) r.Append(f[pos]);
        } else {
          run->AppendIntoList(r);
        }
        s.Append(size);
        if (run->GetDimension() == 2) {
          int repeated = 0;
          for (int i = 1; i <= size; ++i) repeated += g.Locate((*run)[i]) > 0 ? 1 : 0;
          // Looks at how many faces of the run are not in g: 4 faces with 2 in g leave 2 and are
          // ambiguous, 5 with 2 in g leave 3 and are not.
          if (repeated > 0 && size - repeated < 3) ambiguous = 1;
          if (size == 2 && runs.Size() == 1) ambiguous = 1;
        }
      }
      if (runs.Size() >= 2) {
        // Rotate F until the run that holds its first cell opens it.
        int rotations = 0;
        bool exhausted = false;
        // Seeks a start at which no run is cut by the end of f. With f = A B C D E and the runs A,
        // E and B, C, D, the run of A does not fill the first two places, so A goes to the back;
        // B, C, D then open the list after one rotation.
        while (true) {
          int holder = 0;
          for (int k = 1; k <= runs.Size() && holder == 0; ++k)
            if (runs[k]->Locate(f[1]) > 0) holder = k;
          if (holder == 0) break;
          const int size = runs[holder]->Size();
          bool aligned = true;
          for (int i = 1; i <= size && aligned; ++i) aligned = runs[holder]->Locate(f[i]) > 0;
          if (aligned) break;
          KyrCell* head = f[1];
          f.RemovePosition(1);
          f.Append(head);
          // After a full turn f is back where it started and no start fits; r is then kept as
          // built from the runs.
          if (++rotations == n) {
            exhausted = true;
            break;
          }
        }
        if (!exhausted) {
          bool mismatch = false;
          for (int i = 1; i <= r.Size() && !mismatch; ++i) {
            const int at = f.Locate(r[i]);
            if (at == 0) break;
            // Compares successors round the circle, so that a different starting cell alone is no
            // mismatch. For r = A E B C D and f = B C D E A, A is followed by E in one and by B in
            // the other, so r is replaced by f.
            KyrCell* afterInR = r[i == r.Size() ? 1 : i + 1];
            KyrCell* afterInF = f[at == n ? 1 : at + 1];
            mismatch = afterInR != afterInF;
          }
          if (mismatch) {
            r = f;
            // The sizes follow the rotation by one place: 2, 3 for the runs A, E and B, C, D
            // becomes 3, 2 to fit B C D E A.
            if (rotations > 0 && s.Size() > 0) {
              const int32_t head = s[1];
              s.RemovePosition(1);
              s.Append(head);
            }
          }
        }
      }
      if (!ambiguous && reorderLevel) {
        // The edges of the chain share this cursor and it only moves forward, so the walk relies
        // on r listing its faces in chain order. A face that is not on the current edge ends that
        // edge's share and is tried again for the next edge.
        int cursor = 1;
        for (int e = 1; e <= chain->Size(); ++e) {
          KyrVqCell* edge = ImplOf((*chain)[e]);
          if (!edge) continue;
          KyrListPtrKyrCell collected;
          std::vector<int> positions;
          while (cursor <= r.Size()) {
            KyrVqCell* face = ImplOf(r[cursor]);
            if (!face || face->GetDimension() != 2) {
              ++cursor;
              continue;
            }
            if (!edge->IsOnBorder(r[cursor], nullptr, nullptr, body)) break;
            collected.Append(r[cursor]);
            // Positions are kept because skipped cells leave gaps: for face, vertex, face they are
            // 1 and 3, and the reordered faces go back to just those places.
            positions.push_back(cursor);
            ++cursor;
          }
          if (collected.Size() <= 1) continue;
          // The first input cell that borders the edge serves as the reference; it stays null when
          // none does.
          KyrCell* reference = nullptr;
          for (int i = 1; i <= cells->Size() && !reference; ++i)
            if (edge->IsOnBorder((*cells)[i], nullptr, nullptr, body)) reference = (*cells)[i];
          KyrListPtrKyrCell reordered;
          KyrCell* edgeItf = static_cast<KyrCell*>(edge->GetInterface());
          if (KyrTopGenericNamingUtilities::FaceReorderingOfEdge(collected, edgeItf, reference,
                                                                 reordered) != 1) {
            // The faces keep their former order when the reordering fails, and the caller learns
            // of it through ambiguous. The remaining edges of this chain are still handled, but
            // later chains are no longer reordered.
            ambiguous = 1;
            continue;
          }
          if (reordered.Size() == collected.Size())
            for (int i = 1; i <= reordered.Size(); ++i) r[positions[i - 1]] = reordered[i];
          if (KyrTopGenericNamingUtilities::_StoreReoderingResult_On == 1) {
            KyrListPtrKyrCell stored;
            stored.Append(edgeItf);
            stored.Append(reference);
            stored.Append(reordered);
            KyrTopGenericNamingUtilities::AddNonManifoldReorderingResult(stored);
          }
        }
      }
      for (int i = 1; i <= s.Size(); ++i) runSizes.Append(s[i]);
      neighbours.Append(r);
    }
  };
  {
    // The inner block ends the guard before the recorder is asked; otherwise this call would still
    // find it temporarily inactive and report nothing. An exception from find also ends the guard,
    // but skips the report.
    OutermostNeighboursCall outermost;
    find();
  }
  // The outermost call, the inactivation given back, tells the debug recorder what it found.
  if (KyrTopoDebug::IsActive() && !KyrTopoDebug::IsTemporaryInactive()) {
    KyrListPtrKyrCell input = *cells;
    KyrRawCollint usedInts = IntsOf(used);
    KyrRawCollint runInts = IntsOf(&runSizes);
    KyrTopoDebug::_Debug->DebugBodyCellNeighbours(body, input, usedInts, mode, neighbours, runInts);
  }
}

// Edge selection --------------------------------------------------------------------------------

void KyrVqBody::SelectEdgesFromFaces_Kernel(const KyrListPtrKyrFace* faces,
                                            KyrListPtrKyrCell& edges, unsigned char mergeA,
                                            unsigned char mergeB, KyrSoftwareConfiguration*) {
  KyrBody* body = static_cast<KyrBody*>(GetInterface());
  if (!body || IsBeingRemoved() || !faces) KyrOrxnull();
  // Emptied before the test, so that null or empty faces give an empty answer instead of the
  // caller's old cells.
  edges.RemoveAll();
  if (!faces || faces->Size() == 0) return;
  KyrVqConnectedCells::SelectEdgesFromFaces(body, *faces, edges, mergeA, mergeB);
}
