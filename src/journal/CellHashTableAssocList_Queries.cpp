// Queries of a cell association table: associated and adjacent cells, the cells to follow and
// the cells a journal reports on.

#include <memory>

#include "CellHashTableAssocList.h"
#include "KyrAdaptiveHashTable.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdInternalError.h"
#include "KyrTopImprintCellServices.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"

namespace {
// Indexed by dimension, 0 to 3. DimensionOf returns the index and PassesFilter uses the dimension
// as one, so the order must not change.
constexpr unsigned kCellCodeOfDimension[4] = {
    KyrOrxTopologyImpl::kVertexCode, KyrOrxTopologyImpl::kEdgeCode, KyrOrxTopologyImpl::kFaceCode,
    KyrOrxTopologyImpl::kVolumeCode};

// The dimension of a cell from its type (0 vertex to 3 volume), -1 for anything else.
int DimensionOf(const KyrIOrxObject* object) {
  if (!object) return -1;
  for (int d = 0; d < 4; ++d)
    if (object->IsImplementationOfType(kCellCodeOfDimension[d])) return d;
  return -1;
}

// Whether `cell` passes the dimension filter of GetAllAssocCells: -1 keeps all, 0 to 3 keep the
// cells of that type, any other value keeps none.
bool PassesFilter(const KyrCell* cell, int dimension) {
  if (dimension == -1) return true;
  // Keeps the array index below within 0 to 3.
  if (dimension < 0 || dimension > 3) return false;
  return cell->IsImplementationOfType(kCellCodeOfDimension[dimension]) != 0;
}

// Positions in `list` start at 1, so callers loop from 1 to Size().
KyrCell* AssocAt(const KyrListPtrOrxVoid& list, int pos) {
  return static_cast<KyrCell*>(list[pos]);
}
}  // namespace

// Goes down to the bounding cells, then up again through their lists in this table. For a face F1
// with an edge whose list is F1 F2, F2 is inserted. The table must hold upward links with
// dimension d-1 kept; bounding cells that are not keys contribute nothing.
void CellHashTableAssocList::GetAdjacentCellsOfSameDimension(KyrCell* cell,
                                                             KyrAdaptiveHashTable& adjacent) const {
  KyrVqCell* impl = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  if (!impl) return;
  const short dimension = impl->GetDimension();
  if (dimension <= 0) return;
  KyrListPtrKyrCell below;
  impl->GetAllCells(below, static_cast<short>(dimension - 1));
  for (KyrCell* bounding : below) {
    const KyrListPtrOrxVoid* assoc = LocateAssoc(bounding);
    if (!assoc) continue;
    for (int i = 1; i <= assoc->Size(); ++i) {
      KyrCell* other = AssocAt(*assoc, i);
      // The cell normally appears in the lists of its own bounding cells, hence the second test.
      if (other && other != cell) adjacent.Insert(other);
    }
  }
}

void CellHashTableAssocList::GetAllAssocCells(KyrCell* cell, KyrAdaptiveHashTable& assocCells,
                                              int dimension) const {
  const KyrListPtrOrxVoid* assoc = cell ? LocateAssoc(cell) : nullptr;
  if (!assoc) return;
  for (int i = 1; i <= assoc->Size(); ++i) {
    KyrCell* other = AssocAt(*assoc, i);
    if (other && PassesFilter(other, dimension)) assocCells.Insert(other);
  }
}

void CellHashTableAssocList::GetAllAssocCells(KyrCell* cell, KyrListPtrKyrCell& assocCells,
                                              int dimension) const {
  const KyrListPtrOrxVoid* assoc = cell ? LocateAssoc(cell) : nullptr;
  if (!assoc) return;
  for (int i = 1; i <= assoc->Size(); ++i) {
    KyrCell* other = AssocAt(*assoc, i);
    if (other && PassesFilter(other, dimension)) assocCells.Append(other);
  }
}

bool CellHashTableAssocList::IsCellToFollow(KyrCell* cell) const {
  // The IsInside test matters because GetNbAssoc answers 0 for a non-key, which would make an
  // unknown edge pass the test below.
  if (!cell || !IsInside(cell)) return false;
  switch (DimensionOf(cell)) {
    case 2:
      return true;
    case 0:
    case 1:
      // An edge with one face in its list is followed, one with two is not. In a table built with
      // duplicates, a seam edge lists its face twice, counts 2 and is not followed.
      return GetNbAssoc(cell) < 2;
    default:
      return false;
  }
}

void CellHashTableAssocList::RetrieveCellsToFollow(bool allBelowVolumes, KyrListPtrKyrCell& cells,
                                                   bool imprintOnly, bool withVolumes) const {
  for (int i = 0; i < Size(); ++i) {
    auto* key = static_cast<KyrCell*>(Get(i));
    if (!key) continue;
    bool taken = false;
    if (imprintOnly) {
      taken = KyrTopImprintCellServices::HasImprintAttribut(key);
    } else {
      const int dimension = DimensionOf(key);
      // Volumes depend on `withVolumes` alone, and that flag does not exclude the other keys: with
      // `allBelowVolumes` also set, keys of all four dimensions are taken.
      if (dimension == 3)
        taken = withVolumes;
      else if (allBelowVolumes)
        taken = dimension >= 0;
      else
        taken = IsCellToFollow(key);
    }
    if (taken) cells.Append(key);
  }
}

void CellHashTableAssocList::RetrieveCellsWithNoAssoc(KyrListPtrKyrCell& cells,
                                                      short* lowestDimension,
                                                      short* highestDimension) const {
  // Both start values lie outside 0 to 3, so the first key of known dimension replaces them. An
  // edge and a face without associated cells give 1 and 2; if no such key is found, the caller
  // gets 4 and -1.
  short lowest = 4;
  short highest = -1;
  for (int i = 0; i < Size(); ++i) {
    auto* key = static_cast<KyrCell*>(Get(i));
    if (!key || GetNbAssoc(key) != 0) continue;
    cells.Append(key);
    const auto dimension = static_cast<short>(DimensionOf(key));
    // A key of unknown type is still appended but leaves the range alone.
    if (dimension < 0) continue;
    if (dimension < lowest) lowest = dimension;
    if (dimension > highest) highest = dimension;
  }
  if (lowestDimension) *lowestDimension = lowest;
  if (highestDimension) *highestDimension = highest;
}

// Climbs breadth first. A vertex listing two edges is not to follow, so both edges are queued; if
// each lists two faces, the climb goes on and the faces are what is appended.
void CellHashTableAssocList::RetrieveValidCells(KyrCell* cell,
                                                KyrListPtrKyrCell& validCells) const {
  if (!cell || !IsInside(cell)) return;
  KyrListPtrKyrCell work;
  work.Append(cell);
  KyrAdaptiveHashTable met;
  met.Insert(cell);
  // Size() is read again on each turn because the body appends to `work`.
  for (int w = 1; w <= work.Size(); ++w) {
    KyrCell* current = work[w];
    if (!current) KyrSubdBlockThrowInternalError(0x2000d);
    const int dimension = DimensionOf(current);
    // A volume ends its branch of the climb without being reported.
    if (dimension == 3) continue;
    if (IsCellToFollow(current)) {
      // `met` already keeps this walk free of repeats; the search covers cells the caller's list
      // held on entry, so results of several calls can be gathered in one list.
      if (validCells.Locate(current) == 0) validCells.Append(current);
      continue;
    }
    if (dimension != 0 && dimension != 1) continue;
    const KyrListPtrOrxVoid* assoc = LocateAssoc(current);
    if (!assoc) continue;
    for (int i = 1; i <= assoc->Size(); ++i) {
      KyrCell* upper = AssocAt(*assoc, i);
      // The result of Insert tells whether the cell is new, so a face reached through two edges is
      // queued once.
      if (upper && met.Insert(upper)) work.Append(upper);
    }
  }
}

// The lowest domain dimension tells what a journal must report: faces alone for a body of
// volumes; otherwise the faces and the edges and vertices that are not inside the body's skin.
void CellHashTableAssocList::GetCellsForReporting(KyrBody* body, KyrListPtrKyrCell& cells) {
  cells.RemoveAll();
  if (!body) return;
  const int nbDomains = body->GetNbDomains();
  if (nbDomains <= 0) return;
  short lowest = 4;
  // Stops early at dimension 0, since nothing lower can be found.
  for (int i = 1; i <= nbDomains && lowest > 0; ++i) {
    KyrVqDomain* domain = KyrOrxTopologyImpl::GetImplementVqDomain(body->GetDomain(i));
    if (domain && domain->GetDimension() < lowest) lowest = domain->GetDimension();
  }
  if (lowest >= 4) return;
  // The lowest dimension is 3 only when no domain found is of lower dimension, so the faces can be
  // read from the body without a table.
  if (lowest == 3) {
    body->GetAllCells(cells, 2);
    return;
  }
  // Vertices become keys only when some domain is below dimension 2; for a body of faces alone
  // they are never reported. Duplicates are on so that a seam edge counts its face twice and is
  // left out like an edge between two faces, while an edge with a single face counts 1 and is
  // reported.
  std::unique_ptr<CellHashTableAssocList> table(
      CreateFromTopology(body, lowest < 2, true, true, false, true));
  if (!table) KyrSubdBlockThrowInternalError(0x2000d);
  for (int i = 0; i < table->Size(); ++i) {
    KyrCell* key = table->GetItem(i);
    const int dimension = DimensionOf(key);
    if (dimension == 2 || ((dimension == 0 || dimension == 1) && table->GetNbAssoc(key) < 2))
      cells.Append(key);
  }
}
