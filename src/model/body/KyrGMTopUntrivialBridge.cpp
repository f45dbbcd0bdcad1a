/*
 * Answers whether a cell is connected in a non-trivial way within a body, and wraps each positive
 * answer in a KyrGMTopUntrivialConnectivity record. The single-cell query picks between the cell's
 * own test and the static interface-level tests, while the whole-body query runs the cells' own
 * test on each cell it can resolve. Both make sure the body's inverse cache is in place before
 * those own tests run. A creator function, registered by name during static initialization,
 * supplies the bridge object.
 */
#include "KyrGMTopUntrivialBridge.h"

#include <new>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrGMTopUntrivialConnectivity.h"
#include "KyrOrxFunctionRegistry.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrechAttribute.h"

KyrGMTopUntrivialBridge::~KyrGMTopUntrivialBridge() = default;

const KyrTopUntrivialConnectivity* KyrGMTopUntrivialBridge::GetMetaInstance() {
  return KyrGMTopUntrivialConnectivity::MetaInstance();
}

bool KyrGMTopUntrivialBridge::HasNonTrivialConnectivity(KyrBody* body, KyrCell* cell,
                                                        KyrTopUntrivialConnectivity*& record,
                                                        unsigned char detectionOnly) {
  // Cleared before the checks, so every early return leaves the caller with null rather than a
  // stale pointer.
  record = nullptr;
  if (!body || !cell) return false;
  KyrOrxTopologyImpl* cellImpl =
      KyrOrxTopologyImpl::GetControlledOrxTopologyImpl(cell, KyrOrxTopologyImpl::kTopologyCode);
  KyrOrxTopologyImpl* bodyImpl =
      KyrOrxTopologyImpl::GetControlledOrxTopologyImpl(body, KyrOrxTopologyImpl::kTopologyCode);
  if (!cellImpl || !bodyImpl) return false;
  KyrVqTopology* vqCell = cellImpl->CastToKyrVqTopology();
  KyrVqTopology* vqBodyTopology = bodyImpl->CastToKyrVqTopology();
  if ((vqCell && vqCell->IsBeingRemoved()) || (vqBodyTopology && vqBodyTopology->IsBeingRemoved()))
    return false;

  KyrechAttribute* attribute = nullptr;
  bool found = false;
  KyrVqBody* vqBody = vqBodyTopology ? vqBodyTopology->CastToBody() : nullptr;
  if (vqCell && vqBody) {
    // The cache must be settled before the next check, which compares the cell's upward-links body
    // with this one to decide whether the cell is active here.
    if (vqBody->GetUpwardLinksBody() != vqBody)
      vqBody->EnsureInverseCache(vqBody, "HasNonTrivialConnectivity", 1);
    if (vqCell->GetUpwardLinksBody() != vqBody) return false;
    found = vqCell->_HasNonTrivialConnectivity(detectionOnly, attribute);
  } else if (cell->IsImplementationOfType(KyrOrxTopologyImpl::kFaceCode)) {
    // Reached also when just one of the two casts above failed, for example a cell of this library
    // in a foreign body.
    found = FaceHasNonTrivialConnectivity(cell, body, detectionOnly, attribute);
  } else if (cell->IsImplementationOfType(KyrOrxTopologyImpl::kEdgeCode)) {
    found = EdgeHasNonTrivialConnectivity(cell, body, detectionOnly, attribute);
  } else if (cell->IsImplementationOfType(KyrOrxTopologyImpl::kVertexCode)) {
    found = VertexHasNonTrivialConnectivity(cell, body, detectionOnly, attribute);
  }
  // The attribute can still be null here: in detection-only mode the edge and vertex tests answer
  // true without making one.
  if (found) record = new (std::nothrow) KyrGMTopUntrivialConnectivity(body, cell, attribute);
  if (attribute) attribute->Release();
  // Tests the record, not `found`, so a positive test whose allocation failed answers false.
  return record != nullptr;
}

bool KyrGMTopUntrivialBridge::HasBeenDetectedWithUntrivialConnectivity(KyrBody* body,
                                                                       KyrCell* cell) {
  KyrVqBody* vqBody = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  // Reads the state left by earlier detection; no connectivity test is run here.
  if (!vqBody || !(vqBody->GetStateFlags() & KyrVqBody::kDetectedConnectivity)) return false;
  return vqBody->HasBeenDetectedWithUntrivialConnectivity(cell);
}

bool KyrGMTopUntrivialBridge::GetUntrivialConnectivities(KyrBody* body, KyrListPtrOrxVoid& records,
                                                         unsigned char detectionOnly) {
  records.RemoveAll();
  if (!body) return false;
  KyrVqBody* vqBody = KyrOrxTopologyImpl::GetControlledVqBody(body);
  if (!vqBody || vqBody->IsBeingRemoved()) return false;
  if (!vqBody->GetUpwardLinksBody())
    vqBody->EnsureInverseCache(vqBody, "GetUntrivialConnectivities", 1);
  KyrListPtrKyrCell cells;
  body->GetAllCells(cells, -1);
  for (KyrCell* cell : cells) {
    KyrVqCell* vqCell = cell ? KyrOrxTopologyImpl::GetControlledVqCell(cell) : nullptr;
    // Unlike the single-cell query, there is no fallback to the interface-level tests: such a cell
    // is skipped.
    if (!vqCell) continue;
    KyrechAttribute* attribute = nullptr;
    if (vqCell->_HasNonTrivialConnectivity(detectionOnly, attribute))
      records.Append(new KyrGMTopUntrivialConnectivity(body, cell, attribute));
    if (attribute) attribute->Release();
  }
  // True means the body was examined: with no positive cell the list is empty and the answer is
  // still true.
  return true;
}

extern "C" KyrTopUntrivialBridge* KyrTopUntrivialTower_CREATOR() {
  return new (std::nothrow) KyrGMTopUntrivialBridge();
}

namespace {
// The variable exists for its initializer, whose side effect is the registration.
[[maybe_unused]] const bool gCreatorRegistered = [] {
  KyrOrxFunctionRegistry::Register("KyrTopologicalObjects", "KyrTopUntrivialTower_CREATOR",
                                   reinterpret_cast<void*>(&KyrTopUntrivialTower_CREATOR));
  return true;
}();
}  // namespace
