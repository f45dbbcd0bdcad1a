/*
 * Ties a cell and the body it was tested in to a test attribute, and answers connectivity
 * questions about the pair. The constructor takes references and attaches the record to the cell's
 * implementation when that is a KyrVqTopology; IsValid, GetCell, GetBody and IsInternal all depend
 * on that extension link. Questions about such a cell are handed over to KyrVqCell, while
 * GetBoundedInternalCells walks iterators itself for other implementations.
 */
#include "KyrGMTopUntrivialConnectivity.h"

#include <memory>

#include "KyrBody.h"
#include "KyrBoundedCellsIterator.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrGMTopUntrivialBridge.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrechAttribute.h"

KyrGMTopUntrivialConnectivity::KyrGMTopUntrivialConnectivity(KyrBody* body, KyrCell* cell,
                                                             KyrechAttribute* attribute)
    : KyrTopUntrivialConnectivity(body, cell), body_(body), cell_(cell), attribute_(attribute) {
  // Each reference taken here is given back in the destructor; null arguments take none, which
  // MetaInstance relies on.
  if (body_) body_->AddRef();
  if (cell_) cell_->AddRef();
  if (attribute_) attribute_->AddRef();

  KyrOrxTopologyImpl* cellImpl = cell ? KyrOrxTopologyImpl::GetControlledOrxTopologyImpl(
                                            cell, KyrOrxTopologyImpl::kTopologyCode)
                                      : nullptr;
  if (!cellImpl) {
    KyrOrxnull(__FILE__, __LINE__);
  } else if (cellImpl->CastToKyrVqTopology()) {
    KyrOrxExclusive::ExtensionAdd(cellImpl, this);
  }
  KyrOrxTopologyImpl* bodyImpl = body ? KyrOrxTopologyImpl::GetControlledOrxTopologyImpl(
                                            body, KyrOrxTopologyImpl::kTopologyCode)
                                      : nullptr;
  if (!bodyImpl) {
    KyrOrxnull(__FILE__, __LINE__);
  } else if (KyrVqTopology* topology = bodyImpl->CastToKyrVqTopology()) {
    if (KyrVqBody* vqBody = topology->CastToBody())
      vqBody->SetStateFlags(KyrVqBody::kHoldsConnectivityRecords);
  }
}

KyrGMTopUntrivialConnectivity::~KyrGMTopUntrivialConnectivity() {
  if (body_) body_->Release();
  body_ = nullptr;
  if (cell_) cell_->Release();
  cell_ = nullptr;
  if (attribute_) attribute_->Release();
  attribute_ = nullptr;
}

KyrGMTopUntrivialConnectivity* KyrGMTopUntrivialConnectivity::MetaInstance() {
  static KyrGMTopUntrivialConnectivity* meta =
      new KyrGMTopUntrivialConnectivity(nullptr, nullptr, nullptr);
  return meta;
}

const KyrOrxExclusive* KyrGMTopUntrivialConnectivity::GetMeta() const { return MetaInstance(); }

bool KyrGMTopUntrivialConnectivity::IsInternal() {
  if (!GetExtensionLink() || !cell_ || !body_) return false;
  KyrVqCell* vqCell = KyrOrxTopologyImpl::GetControlledVqCell(cell_);
  if (!vqCell || vqCell->IsBeingRemoved()) return false;
  return vqCell->IsInternalCell(body_);
}

bool KyrGMTopUntrivialConnectivity::GetBoundedInternalCells(KyrListPtrKyrCell& cells) {
  // Emptied before the tests, so an early false never leaves cells of a previous call behind.
  cells.RemoveAll();
  if (!cell_ || !body_) return false;
  KyrOrxTopologyImpl* impl =
      KyrOrxTopologyImpl::GetControlledOrxTopologyImpl(cell_, KyrOrxTopologyImpl::kTopologyCode);
  if (!impl) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  if (impl->CastToKyrVqTopology()) {
    KyrVqCell* vqCell = KyrOrxTopologyImpl::GetControlledVqCell(cell_);
    if (!GetExtensionLink() || !vqCell || vqCell->IsBeingRemoved()) return false;
    return vqCell->HasBoundedInternalCells(body_, cells);
  }
  // Another implementation: the first face the cell bounds whose own walk goes through more
  // than one shell.
  std::unique_ptr<KyrBoundedCellsIterator> bounded(
      KyrGMTopUntrivialBridge::CreateBoundedCellsIterator(cell_, body_));
  if (!bounded) return false;
  while (KyrCell* face = bounded->Next(nullptr, nullptr)) {
    // Cells that are not faces are passed over without starting a second walk.
    if (!face->IsImplementationOfType(KyrOrxTopologyImpl::kFaceCode)) continue;
    std::unique_ptr<KyrBoundedCellsIterator> volumes(
        KyrGMTopUntrivialBridge::CreateBoundedCellsIterator(face, body_));
    if (!volumes) continue;
    // The count starts again for each face, so shells met around different faces never add up: two
    // faces with one shell step each give no result, one face with two shell steps does.
    int shells = 0;
    KyrDomain* domain = nullptr;
    while (volumes->Next(nullptr, &domain)) {
      if (domain && domain->IsImplementationOfType(KyrOrxTopologyImpl::kShellCode) &&
          ++shells > 1) {
        cells.Append(face);
        return true;
      }
      // Cleared so that a step that sets no domain is not counted with the shell of the step
      // before.
      domain = nullptr;
    }
  }
  return false;
}

bool KyrGMTopUntrivialConnectivity::HasRole(const KyrechMeta& role) {
  // GetTechValue answers 0 when the role could be read, so 0 means present; no attribute means no
  // role.
  return attribute_ && attribute_->GetTechValue(role) == 0;
}

bool KyrGMTopUntrivialConnectivity::IsValid() { return GetExtensionLink() != nullptr; }

KyrCell* KyrGMTopUntrivialConnectivity::GetCell() {
  KyrOrxObject* link = GetExtensionLink();
  // The pointer is returned without AddRef, so it is only sure to last while this record holds its
  // reference; a caller keeping it longer takes its own.
  return link && body_ && cell_ && link->GetInterface() ? cell_ : nullptr;
}

KyrBody* KyrGMTopUntrivialConnectivity::GetBody() {
  KyrOrxObject* link = GetExtensionLink();
  return link && body_ && cell_ && link->GetInterface() ? body_ : nullptr;
}
