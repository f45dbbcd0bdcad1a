/*
 * Keeps the membership list of one component and ends its hold on the attributes, on destruction
 * or through Settle. The group recorded in each attribute mirrors the list, so Join and MemberOf
 * test membership without a search. Settle belongs after the domains are made, since it empties
 * the list they are made from.
 */
#include "KyrTopToolsAttrGroup.h"

#include "KyrCell.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrTopToolsAttr.h"
#include "KyrVqCell.h"

namespace {
constexpr size_t kInitialCapacity = 20;
}  // namespace

KyrTopToolsAttrGroup::KyrTopToolsAttrGroup() { members_.reserve(kInitialCapacity); }

// Each member's attribute goes with its cell's chain: the list is copied first because taking
// an attribute off destroys it.
KyrTopToolsAttrGroup::~KyrTopToolsAttrGroup() {
  std::vector<KyrCell*> cells;
  cells.reserve(members_.size());
  for (KyrTopToolsAttr* attr : members_) cells.push_back(attr->GetCell());
  members_.clear();
  for (KyrCell* cell : cells) KyrTopToolsAttr::TakeOff(cell);
}

void KyrTopToolsAttrGroup::Join(KyrTopToolsAttr* attr) {
  if (!attr) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  if (attr->GetGroup() == this) return;
  attr->SetGroup(this);
  members_.push_back(attr);
}

KyrTopToolsAttr* KyrTopToolsAttrGroup::Get(int index) const {
  if (index < 0 || index >= Size()) return nullptr;
  return members_[static_cast<size_t>(index)];
}

KyrTopToolsAttr* KyrTopToolsAttrGroup::MemberOf(const KyrCell* cell) const {
  KyrTopToolsAttr* attr = KyrTopToolsAttr::GetOn(cell);
  return attr && attr->GetGroup() == this ? attr : nullptr;
}

void KyrTopToolsAttrGroup::Settle(short dimension) {
  std::vector<KyrCell*> built;
  for (KyrTopToolsAttr* attr : members_) {
    const KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(attr->GetCell());
    if (vq && vq->GetDimension() == dimension) {
      built.push_back(attr->GetCell());
      continue;
    }
    // With no group recorded, MemberOf answers null for this attribute, while GetOn still finds it
    // on the cell.
    attr->SetGroup(nullptr);
    attr->SetLabel(0);
    attr->SetNonManifold(0);
    attr->SetSettled(true);
  }
  // The list goes before TakeOff runs, so it never holds pointers to destroyed attributes.
  members_.clear();
  for (KyrCell* cell : built) KyrTopToolsAttr::TakeOff(cell);
}
