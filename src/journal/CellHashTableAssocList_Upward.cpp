// Upward links of cells: each cell of a kept dimension is associated with the cells of the next
// higher kept dimension that it bounds.

#include <memory>

#include "CellHashTableAssocList.h"
#include "KyrBody.h"
#include "KyrBoundaryIterator.h"
#include "KyrCell.h"
#include "KyrIOrxObject.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdInternalError.h"
#include "KyrTopology.h"
#include "KyrVqCell.h"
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
}  // namespace

void CellHashTableAssocList::AddUpwardLinksToHashTable(KyrCell* cell, bool keepVertex,
                                                       bool keepEdge, bool keepFace,
                                                       bool keepVolume) {
  if (!cell) KyrSubdBlockThrowInternalError(0x2000d);
  const bool keep[4] = {keepVertex, keepEdge, keepFace, keepVolume};
  if (!IsKept(DimensionOf(cell), keep)) return;
  KyrVqCell* impl = KyrOrxTopologyImpl::GetImplementVqCell(cell);
  if (!impl)
    KYR_NOT_YET_BUILT(
        "CellHashTableAssocList::AddUpwardLinksToHashTable (a cell without implementation)");
  AddAssoc(cell, nullptr);
  std::unique_ptr<KyrBoundaryIterator> boundary(impl->CreateBoundaryIterator());
  if (!boundary) return;
  while (KyrCell* bounding = boundary->Next(nullptr, nullptr, nullptr)) {
    if (IsKept(DimensionOf(bounding), keep)) AddAssoc(bounding, cell);
  }
}

// Topologies of this library are walked by one downward scan whose visitor records each
// parent-child link. Topologies implemented by another library would need their cells collected
// and linked one by one through boundary iterators; no such implementation exists yet.
CellHashTableAssocList* CellHashTableAssocList::CreateFromTopology(
    const KyrListPtrKyrTopology& topologies, bool keepVertex, bool keepEdge, bool keepFace,
    bool keepVolume, bool withDuplicates) {
  auto table = std::make_unique<CellHashTableAssocList>(kTopologyTableSize);
  table->SetDuplicataAutorized(withDuplicates ? 1 : 0);
  std::unique_ptr<KyrVqScanCellToUpper> scanner(
      new KyrVqScanCellToUpper(table.get(), keepVertex, keepEdge, keepFace, keepVolume));
  if (!scanner) KyrSubdBlockThrowInternalError(0x2000d);
  const bool keep[4] = {keepVertex, keepEdge, keepFace, keepVolume};

  for (KyrTopology* topology : topologies) {
    if (!topology) continue;
    KyrVqTopology* impl = KyrOrxTopologyImpl::GetImplementVqTopology(topology);
    if (!impl) {
      const KyrOrxObject* foreign = topology->GetBoundImplementation();
      if (!IsOfKind(foreign, KyrOrxTopologyImpl::kBodyCode) &&
          !IsOfKind(foreign, KyrOrxTopologyImpl::kCellCode) &&
          !IsOfKind(foreign, KyrOrxTopologyImpl::kDomainCode))
        KyrSubdBlockThrowInternalError(0x2000d);
      KYR_NOT_YET_BUILT(
          "CellHashTableAssocList::CreateFromTopology (a topology of another implementation)");
    }
    if (impl->CastToCell() && IsKept(impl->GetDimension(), keep))
      table->AddAssoc(static_cast<KyrCell*>(impl->GetInterface()), nullptr);
    scanner->ResetPath();
    KyrVqTopology* roots[1] = {impl};
    KyrVqTopology::DownMany(1, roots, KyrVqTopology::ScanActivation,
                            KyrVqTopology::ActionAskScanner, scanner.get(), 0,
                            static_cast<short>(scanner->GetLowestDimension()), 1, nullptr);
  }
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
