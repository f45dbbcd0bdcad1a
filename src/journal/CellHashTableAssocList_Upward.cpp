// Upward links of cells: each cell of a kept dimension is associated with the cells of the next
// higher kept dimension that it bounds.

#include <memory>
#include <vector>

#include "CellHashTableAssocList.h"
#include "KyrAdaptiveHashTable.h"
#include "KyrBody.h"
#include "KyrBoundaryIterator.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrIOrxObject.h"
#include "KyrListTypes.h"
#include "KyrOrxObject.h"
#include "KyrOrxObjectHashTable.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdInternalError.h"
#include "KyrTopology.h"
#include "KyrVqScanCellToUpper.h"
#include "KyrVqTopology.h"

namespace {
constexpr int kTopologyTableSize = 107;

// The dimension of a cell from its type (0 vertex to 3 volume), -1 for anything else.
int DimensionOf(const KyrIOrxObject* object) {
  if (!object) return -1;
  if (object->IsImplementationOfType(KyrOrxTopologyImpl::kVertexCode)) return 0;
  if (object->IsImplementationOfType(KyrOrxTopologyImpl::kEdgeCode)) return 1;
  if (object->IsImplementationOfType(KyrOrxTopologyImpl::kFaceCode)) return 2;
  if (object->IsImplementationOfType(KyrOrxTopologyImpl::kVolumeCode)) return 3;
  return -1;
}

// Whether `object` is of the kind named by `code` itself: the type test also answers true for
// the parents of that kind (a plain topology passes the body's test), so the object's own code
// must be at least as deep as `code` (depth: the low hexadecimal digit).
bool IsOfKind(const KyrOrxObject* object, unsigned code) {
  return object && object->IsATypeOf(code) && (object->GetVolatileType() & 0xFu) >= (code & 0xFu);
}

bool IsKept(int dimension, const bool keep[4]) {
  return dimension >= 0 && dimension <= 3 && keep[dimension];
}

// The dimension of a domain: its own for a domain of this library; for another implementation,
// the one its type code carries (the fourth hexadecimal digit from the top, as in the codes of
// loops, wires, shells and lumps); -1 without implementation.
int DomainDimensionOf(KyrTopology* domain) {
  const KyrOrxObject* impl = domain ? domain->GetBoundImplementation() : nullptr;
  if (!impl) return -1;
  if (KyrVqTopology* vq = KyrOrxTopologyImpl::GetImplementVqTopology(domain))
    return vq->GetDimension();
  return static_cast<int>((impl->GetVolatileType() >> 16) & 0xFu);
}

// Whether a topology of another implementation has no part of `dimension`: for a body, none of
// its domains is of that dimension; for a cell or a domain, its own dimension is another one.
// Any other kind of topology is the engine's internal error.
bool Lacks(KyrTopology* topology, int dimension) {
  const KyrOrxObject* impl = topology->GetBoundImplementation();
  if (IsOfKind(impl, KyrOrxTopologyImpl::kBodyCode)) {
    auto* body = dynamic_cast<KyrBody*>(topology);
    if (!body) KyrSubdBlockThrowInternalError(0x2000d);
    const int count = body->GetNbDomains();
    for (int i = 1; i <= count; ++i)
      if (DomainDimensionOf(body->GetDomain(i)) == dimension) return false;
    return true;
  }
  if (IsOfKind(impl, KyrOrxTopologyImpl::kCellCode)) return DimensionOf(topology) != dimension;
  if (IsOfKind(impl, KyrOrxTopologyImpl::kDomainCode))
    return DomainDimensionOf(topology) != dimension;
  KyrSubdBlockThrowInternalError(0x2000d);
}

// The cells of `dimension` (every dimension for -1) below a topology of another implementation:
// a body's own collection; for a cell or a domain, the cells among every topology below it that
// its implementation gives.
std::vector<KyrCell*> CellsOf(KyrTopology* topology, int dimension) {
  std::vector<KyrCell*> cells;
  if (IsOfKind(topology->GetBoundImplementation(), KyrOrxTopologyImpl::kBodyCode)) {
    if (auto* body = dynamic_cast<KyrBody*>(topology)) {
      KyrListPtrKyrCell list;
      body->GetAllCells(list, static_cast<short>(dimension));
      cells.assign(list.begin(), list.end());
    }
    return cells;
  }
  KyrOrxTopologyImpl* impl =
      KyrOrxTopologyImpl::GetImplementOrxTopo(topology, KyrOrxTopologyImpl::kTopologyCode);
  std::unique_ptr<KyrOrxObjectHashTable> below(impl ? impl->GetAllTopologies() : nullptr);
  if (!below) return cells;
  for (int i = 0; i < below->Size(); ++i) {
    KyrOrxObject* object = below->Get(i);
    if (!IsOfKind(object, KyrOrxTopologyImpl::kCellCode)) continue;
    auto* cell = dynamic_cast<KyrCell*>(object->GetInterface());
    if (cell && (dimension < 0 || DimensionOf(cell) == dimension)) cells.push_back(cell);
  }
  return cells;
}
}  // namespace

void CellHashTableAssocList::AddUpwardLinksToHashTable(KyrCell* cell, bool keepVertex,
                                                       bool keepEdge, bool keepFace,
                                                       bool keepVolume) {
  if (!cell) KyrSubdBlockThrowInternalError(0x2000d);
  const bool keep[4] = {keepVertex, keepEdge, keepFace, keepVolume};
  if (!IsKept(DimensionOf(cell), keep)) return;
  // The boundary walk of the cell's implementation, of this library or of another one.
  KyrOrxTopologyImpl* impl =
      KyrOrxTopologyImpl::GetImplementOrxTopo(cell, KyrOrxTopologyImpl::kTopologyCode);
  AddAssoc(cell, nullptr);
  std::unique_ptr<KyrBoundaryIterator> boundary(impl ? impl->CreateBoundaryIterator() : nullptr);
  if (!boundary) return;
  while (KyrCell* bounding = boundary->Next(nullptr, nullptr, nullptr)) {
    if (IsKept(DimensionOf(bounding), keep)) AddAssoc(bounding, cell);
  }
}

// Topologies of this library are walked by one downward scan whose visitor records each
// parent-child link. The cells of a topology implemented by another library are collected into
// a set (only those of the dimension that can have kept links when the topology lacks the
// others) and linked one by one through their boundary walks.
CellHashTableAssocList* CellHashTableAssocList::CreateFromTopology(
    const KyrListPtrKyrTopology& topologies, bool keepVertex, bool keepEdge, bool keepFace,
    bool keepVolume, bool withDuplicates) {
  auto table = std::make_unique<CellHashTableAssocList>(kTopologyTableSize);
  table->SetDuplicataAutorized(withDuplicates ? 1 : 0);
  std::unique_ptr<KyrVqScanCellToUpper> scanner(
      new KyrVqScanCellToUpper(table.get(), keepVertex, keepEdge, keepFace, keepVolume));
  if (!scanner) KyrSubdBlockThrowInternalError(0x2000d);
  const bool keep[4] = {keepVertex, keepEdge, keepFace, keepVolume};
  KyrAdaptiveHashTable foreignCells;
  const int keptCount = keepVertex + keepEdge + keepFace + keepVolume;
  int singleDimension = -1;
  for (int d = 0; d < 4 && keptCount == 1; ++d)
    if (keep[d]) singleDimension = d;

  for (KyrTopology* topology : topologies) {
    if (!topology) continue;
    KyrVqTopology* impl = KyrOrxTopologyImpl::GetImplementVqTopology(topology);
    if (!impl) {
      const KyrOrxObject* foreign = topology->GetBoundImplementation();
      if (!IsOfKind(foreign, KyrOrxTopologyImpl::kBodyCode) &&
          !IsOfKind(foreign, KyrOrxTopologyImpl::kCellCode) &&
          !IsOfKind(foreign, KyrOrxTopologyImpl::kDomainCode))
        KyrSubdBlockThrowInternalError(0x2000d);
      int dimension = -1;
      if (singleDimension >= 0)
        dimension = singleDimension;
      else if (!keepVertex && !keepEdge)
        dimension = Lacks(topology, 2) ? 3 : -1;
      else if (keepEdge && !keepVertex && !keepVolume)
        dimension = Lacks(topology, 1) ? 2 : -1;
      else if (!keepFace && !keepVolume)
        dimension = Lacks(topology, 0) ? 1 : -1;
      if (IsOfKind(foreign, KyrOrxTopologyImpl::kCellCode))
        foreignCells.Insert(dynamic_cast<KyrCell*>(topology));
      for (KyrCell* cell : CellsOf(topology, dimension))
        if (cell) foreignCells.Insert(cell);
      continue;
    }
    if (impl->CastToCell() && IsKept(impl->GetDimension(), keep))
      table->AddAssoc(static_cast<KyrCell*>(impl->GetInterface()), nullptr);
    scanner->ResetPath();
    KyrVqTopology* roots[1] = {impl};
    KyrVqTopology::DownMany(1, roots, KyrVqTopology::ScanActivation,
                            KyrVqTopology::ActionAskScanner, scanner.get(), 0,
                            static_cast<short>(scanner->GetLowestDimension()), 1, nullptr);
  }
  scanner.reset();
  for (int i = 0; i < foreignCells.Size(); ++i)
    if (auto* cell = static_cast<KyrCell*>(foreignCells.Get(i)))
      table->AddUpwardLinksToHashTable(cell, keepVertex, keepEdge, keepFace, keepVolume);
  return table.release();
}

CellHashTableAssocList* CellHashTableAssocList::CreateFromTopology(KyrTopology* topology,
                                                                   bool keepVertex, bool keepEdge,
                                                                   bool keepFace, bool keepVolume,
                                                                   bool withDuplicates) {
  KyrListPtrKyrTopology topologies;
  topologies.Append(topology);
  return CreateFromTopology(topologies, keepVertex, keepEdge, keepFace, keepVolume, withDuplicates);
}

CellHashTableAssocList* CreateCellHashTableAssocListFromBody(KyrBody* body, bool keepVertex,
                                                             bool keepEdge, bool keepFace,
                                                             bool keepVolume) {
  return CellHashTableAssocList::CreateFromTopology(body, keepVertex, keepEdge, keepFace,
                                                    keepVolume, false);
}
