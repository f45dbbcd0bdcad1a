/*
 * Keeps a map from cell to cell manifold, written by attaching, read by the lookup and swept when
 * a manifold is detached. The lookup answers only once a live body is set, and the ownership check
 * on attaching goes through that lookup. Entries hold plain pointers, and nothing here deletes the
 * cells or manifolds.
 */
#include "KyrCellManifoldAttributeManager.h"

#include <iterator>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrVqThrowModelError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrLiveBody.h"

KyrCellManifoldAttributeManager::KyrCellManifoldAttributeManager() = default;

KyrCellManifoldAttributeManager::~KyrCellManifoldAttributeManager() = default;

void KyrCellManifoldAttributeManager::AttachCellManifoldToKyrCell(KyrCellManifold* manifold,
                                                                  KyrCell* cell, int check) {
  if (!cell) return;
  // With check zero or no live body, owner stays null and an existing entry is simply overwritten.
  // With the check on, attaching a cell again is refused even for the same manifold.
  KyrCellManifold* owner = check && liveBody_ ? GetCellManifold(cell) : nullptr;
  if (owner) {
    const KyrOrxObject* impl = cell->GetImpl();
    KyrBody* body = liveBody_->GetBody();
    const KyrOrxObject* bodyImpl = body ? body->GetImpl() : nullptr;
    KyrOrxOutput::GetOut() << "Throw in KyrLiveBody::AddCellManifold : Cell#"
                           << (impl ? impl->GetTag() : 0) << " already belongs to CellManifold#"
                           << owner->GetPersistentTag() << " inside KyrBody#"
                           << (bodyImpl ? bodyImpl->GetTag() : 0) << "\n";
    KyrVqThrowModelError(0x2000a);
  }
  attached_[cell] = manifold;
}

void KyrCellManifoldAttributeManager::DetachCellManifold(const KyrCellManifold* manifold) {
  // The map is keyed by cell, so finding a manifold's entries takes a full scan; erase returns the
  // next valid iterator, which keeps the loop going after a removal.
  for (auto it = attached_.begin(); it != attached_.end();)
    it = it->second == manifold ? attached_.erase(it) : std::next(it);
}

KyrCellManifold* KyrCellManifoldAttributeManager::GetCellManifold(KyrCell* cell) const {
  // Entries are keyed by the live body the manager works for: without one there is none to
  // read, whatever was attached before the live body was given.
  if (!liveBody_) return nullptr;
  auto found = cell ? attached_.find(cell) : attached_.end();
  return found == attached_.end() ? nullptr : found->second;
}

const char* KyrCellManifoldAttributeManager::GetClassNameW() const {
  return "KyrCellManifoldAttributeManager";
}
