// The manifolder's older algorithm, through the public interfaces: the full cells of the faces,
// the high-level cells (cells that bound nothing) they link, and the classification of the lumps
// and shells by those links. The rebuild of lumps and shells needs the boolean operator's full
// cleaner of shells, which is not there yet.

#include <memory>

#include "KyrBody.h"
#include "KyrBoundedCellsIterator.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrExtTopManifolder.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

namespace {

constexpr const char* kSource = "KyrExtTopManifolder";

// A null cell gives null, so callers need one test for both a missing cell and a missing
// implementation.
KyrVqCell* VqOf(KyrCell* cell) {
  return cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
}

// Keeps the list free of nulls and duplicates, which matters because the climbs below can reach
// one cell by several paths.
void AddOnce(KyrListPtrKyrCell& cells, KyrCell* cell) {
  if (cell && !cells.Locate(cell)) cells.Append(cell);
}

// The climb of the bounded-cells relation from `cell` in `body` (see
// RetrieveHLCellsContainingCell).
void Climb(KyrBody* body, KyrCell* cell, KyrListPtrKyrCell& cells, int dimension) {
  KyrVqCell* vq = VqOf(cell);
  // Without an implementation or a body there is no iterator, and the cell then counts as its own
  // top.
  std::unique_ptr<KyrBoundedCellsIterator> it(vq && body ? vq->CreateBoundedCellsIterator(body)
                                                         : nullptr);
  if (!it) {
    AddOnce(cells, cell);
    return;
  }
  it->Reset();
  KyrCell* bounded = it->Next(nullptr, nullptr);
  // A cell that bounds nothing is the end of the climb and is itself the answer, even when its
  // dimension is below the one asked for.
  if (!bounded) {
    AddOnce(cells, cell);
    return;
  }
  for (; bounded; bounded = it->Next(nullptr, nullptr)) {
    KyrVqCell* up = VqOf(bounded);
    // A bounded cell without an implementation counts as dimension 3, so a climb limited to a
    // dimension of 0 to 3 records it and goes no further.
    const int upDimension = up ? up->GetDimension() : 3;
    // With -1 the climb goes on until cells bound nothing. Otherwise it passes only through cells
    // below `dimension`: from a vertex with dimension 2, an edge (1) is climbed further and a face
    // (2) is recorded.
    if (dimension == -1 || dimension > upDimension)
      Climb(body, bounded, cells, dimension);
    else
      AddOnce(cells, bounded);
  }
}

}  // namespace

int KyrExtTopManifolder::FillFullCells(KyrListPtrKyrCell* cells) {
  if (!cells) {
    KyrOrxnull(kSource, __LINE__);
    return 0;
  }
  // The list is a member and outlives the call; a list left by an earlier call is used again.
  if (!fullCells_) fullCells_ = new KyrListPtrKyrCell;
  KyrSubdBooleanOperators::RetrieveFullCells(inputBody_, inputBody_, *fullCells_, cells);
  const int count = fullCells_->Size();
  // An empty list is freed, so after this call a non-null fullCells_ means there is at least one
  // full cell.
  if (count == 0) {
    delete fullCells_;
    fullCells_ = nullptr;
  }
  return count;
}

void KyrExtTopManifolder::RetrieveHLCellsContainingCell(KyrCell* cell, KyrListPtrKyrCell& cells,
                                                        int dimension) {
  Climb(inputBody_, cell, cells, dimension);
}

// The same climb as RetrieveHLCellsContainingCell, but in the caller's body instead of inputBody_;
// the domain list is left as it came.
void KyrExtTopManifolder::FindOwnerCellsAndDoms(KyrBody* body, KyrCell* cell,
                                                KyrListPtrKyrCell& cells, KyrListPtrKyrDomain&,
                                                int dimension) {
  Climb(body, cell, cells, dimension);
}

// Answers whether a loop of the face owns an edge ending at the vertex: the cells the vertex
// bounds are gathered first, then looked up in the face's loops. A vertex lying inside the face
// without such an edge gives false.
bool KyrExtTopManifolder::IsVertexBoardingFace(KyrCell* vertex, KyrCell* face) {
  KyrVqCell* vqFace = VqOf(face);
  KyrVqCell* vqVertex = VqOf(vertex);
  if (!vqFace || !vqVertex || !inputBody_) return false;
  KyrListPtrKyrCell edges;
  {
    std::unique_ptr<KyrBoundedCellsIterator> it(vqVertex->CreateBoundedCellsIterator(inputBody_));
    if (it) {
      it->Reset();
      while (KyrCell* edge = it->Next(nullptr, nullptr)) AddOnce(edges, edge);
    }
  }
  KyrVqLocatedDomains* domains = vqFace->GetDomains();
  for (int i = 0; domains && i < domains->Size(); ++i) {
    KyrVqDomain* domain = nullptr;
    short location = 0;
    domains->Access(i, domain, location);
    // Only loops located -1 (inner) or 1 (outer) make up the boundary; a domain with another
    // location, such as full (2), does not count.
    if (!domain || !domain->CastToLoop() || (location != -1 && location != 1)) continue;
    // The cell lists are indexed from 1, while the located domains above are indexed from 0.
    for (int e = 1; e <= edges.Size(); ++e)
      if (domain->Owns(edges[e])) return true;
  }
  return false;
}

void KyrExtTopManifolder::RetrieveInternsVerticesAndFullCuttingEdges(KyrCell* face,
                                                                     KyrListPtrKyrCell& cells) {
  KyrSoftwareConfiguration* configuration = GetTopData().GetSoftwareConfiguration();
  // Without a configuration the level is 0, the lowest answer for the version test at the end of
  // the loop.
  const int level =
      configuration ? configuration->GetOrxLevel("Orx_Versionning_IR172001_FullEdgeCuttingFace")
                    : 0;
  KyrListPtrKyrCell full;
  KyrListPtrKyrCell discarded;
  KyrSubdBooleanOperators::RetrieveFullCells(inputBody_, face, full, &discarded);
  for (int i = 1; i <= full.Size(); ++i) {
    KyrVqCell* vq = VqOf(full[i]);
    if (!vq) continue;
    // A full vertex lies in the face by itself and needs no boundary test.
    if (vq->GetDimension() == 0) {
      AddOnce(cells, full[i]);
      continue;
    }
    KyrVqEdge* edge = vq->CastToEdge();
    if (!edge) continue;
    KyrVqVertex* ends[2] = {nullptr, nullptr};
    edge->GetVerticesImpl(&ends[0], &ends[1]);
    // Counts the ends of the full edge that touch the face's boundary; an end that does not is an
    // internal vertex and is recorded. An edge with one end on the boundary thus gives only its
    // other end.
    int onBoundary = 0;
    for (KyrVqVertex* end : ends) {
      auto* itf = end ? dynamic_cast<KyrCell*>(end->GetInterface()) : nullptr;
      if (!itf) continue;
      if (IsVertexBoardingFace(itf, face))
        ++onBoundary;
      else
        AddOnce(cells, itf);
    }
    // An edge with both ends on the boundary yields no internal vertex, so the cut it makes would
    // go unseen unless the edge itself is recorded. This is done only from the named version level
    // on.
    if (onBoundary == 2 && level >= KyrOrxVersionLevel_IR172001_FullEdgeCuttingFace)
      AddOnce(cells, full[i]);
  }
}

// Works face by face: the internal cells of each face are found, then climbed to the cells they
// finally bound. The results gather in one list without duplicates.
void KyrExtTopManifolder::RetrieveHLCellsLinkedByFull(KyrCell* cell, KyrListPtrKyrCell& cells) {
  KyrVqCell* vq = VqOf(cell);
  if (!vq) return;
  KyrListPtrKyrCell faces;
  // A face stands for itself; for another cell its cells of dimension 2 are collected.
  if (vq->GetDimension() == 2)
    faces.Append(cell);
  else
    vq->GetAllCells(faces, 2);
  for (int f = 1; f <= faces.Size(); ++f) {
    KyrListPtrKyrCell inner;
    RetrieveInternsVerticesAndFullCuttingEdges(faces[f], inner);
    // The -1 lifts the dimension limit, so the climb stops only at cells that bound nothing.
    for (int i = 1; i <= inner.Size(); ++i) RetrieveHLCellsContainingCell(inner[i], cells, -1);
  }
}

// Takes ownership of `cells` on every path: the list is freed on a null domain, merged and freed
// for a known domain, or stored. The caller must not use it afterwards.
void KyrExtTopManifolder::AddCellsToIsolate(KyrDomain* domain, KyrListPtrKyrCell* cells) {
  if (!domain || !cells) {
    KyrOrxnull(kSource, __LINE__);
    delete cells;
    return;
  }
  // domainsToIsolate_ and cellsToIsolate_ run in parallel: the domain at list position n, counted
  // from 1, has its cells at array index n - 1.
  if (!domainsToIsolate_) {
    domainsToIsolate_ = new KyrListPtrKyrDomain;
    cellsToIsolateCapacity_ = 2;
    cellsToIsolate_ = new KyrListPtrKyrCell*[cellsToIsolateCapacity_]();
  }
  // Locate answers a position from 1, or 0 when the domain is not in the list yet.
  const int at = domainsToIsolate_->Locate(domain);
  if (at != 0) {
    KyrListPtrKyrCell* own = cellsToIsolate_[at - 1];
    for (int i = 1; i <= cells->Size(); ++i) AddOnce(*own, (*cells)[i]);
    delete cells;
    return;
  }
  domainsToIsolate_->Append(domain);
  if (cellsToIsolateCount_ == cellsToIsolateCapacity_) {
    // The array is full, so it grows: a capacity of 2 becomes 6, then 14.
    const int capacity = 2 * cellsToIsolateCount_ + 2;
    auto** grown = new KyrListPtrKyrCell*[capacity]();
    // Only the pointers move to the new array; the cell lists stay where they are, so deleting the
    // old array frees none of them.
    for (int i = 0; i < cellsToIsolateCount_; ++i) grown[i] = cellsToIsolate_[i];
    delete[] cellsToIsolate_;
    cellsToIsolate_ = grown;
    cellsToIsolateCapacity_ = capacity;
  }
  // The slot filled here matches the domain appended above; both must be added together to keep
  // the indexes in step.
  cellsToIsolate_[cellsToIsolateCount_++] = cells;
}

void KyrExtTopManifolder::ClassifyHLDomains(bool) {
  KYR_NOT_YET_BUILT("KyrExtTopManifolder::ClassifyHLDomains");
}

void KyrExtTopManifolder::ClassifyLump(KyrDomain*) {
  KYR_NOT_YET_BUILT("KyrExtTopManifolder::ClassifyLump");
}

void KyrExtTopManifolder::ClassifyHLShell(KyrDomain*) {
  KYR_NOT_YET_BUILT("KyrExtTopManifolder::ClassifyHLShell");
}

KyrCell* KyrExtTopManifolder::ManifoldiseVolume(KyrCell*, KyrBody*, KyrTopOperator*) {
  KYR_NOT_YET_BUILT("KyrExtTopManifolder::ManifoldiseVolume (the full cleaner of shells)");
}

void KyrExtTopManifolder::Manifoldise_OldAlgo(KyrOrxJournalList*, KyrListPtrKyrCell*) {
  KYR_NOT_YET_BUILT("KyrExtTopManifolder::Manifoldise_OldAlgo (the full cleaner of shells)");
}
