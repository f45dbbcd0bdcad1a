#include "KyrCellManifoldAttributeManager.h"

#include <iterator>

KyrCellManifoldAttributeManager::KyrCellManifoldAttributeManager() = default;

KyrCellManifoldAttributeManager::~KyrCellManifoldAttributeManager() = default;

void KyrCellManifoldAttributeManager::AttachCellManifoldToKyrCell(KyrCellManifold* manifold,
                                                                  KyrCell* cell, int) {
  if (cell) attached_[cell] = manifold;
}

void KyrCellManifoldAttributeManager::DetachCellManifold(const KyrCellManifold* manifold) {
  for (auto it = attached_.begin(); it != attached_.end();)
    it = it->second == manifold ? attached_.erase(it) : std::next(it);
}

KyrCellManifold* KyrCellManifoldAttributeManager::GetCellManifold(KyrCell* cell) const {
  auto found = cell ? attached_.find(cell) : attached_.end();
  return found == attached_.end() ? nullptr : found->second;
}

const char* KyrCellManifoldAttributeManager::GetClassNameW() const {
  return "KyrCellManifoldAttributeManager";
}
