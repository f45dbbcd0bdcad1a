/*
 * Backs a domain with a plain list of cell uses, from which counting, indexed reading and border
 * iteration are answered. The iterator keeps a position rather than a copy of the list, and
 * fetches each use through GetCellImpl, so changes to the list show up in a walk already under
 * way.
 */
#include "KyrTestDomain.h"

#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrOrxTie.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdBoundingBoxXYZ.h"
#include "KyrTestDomainTypeCode.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqCell.h"
#include "KyrVqScanData.h"

namespace {
// Being noreturn lets the bool member _IsStreamable end in this call with no return statement.
[[noreturn]] void NotProvided(const char* member) {
  KYR_THROW(KyrTopObjInternalError(KyrTopObjInternalError::kNotProvided, member, "KyrTestDomain"));
}
}  // namespace

KyrTestDomain::KyrTestDomain(KyrOrxContainer* container, short dimension, short highDimension,
                             short location)
    : KyrVqDomain(container, dimension, highDimension, nullptr, location) {
  BindTie(new KyrOrxTie<KyrDomain>(this));
}

KyrTestDomain::~KyrTestDomain() = default;

void KyrTestDomain::AddCellImpl(KyrVqCell* cell, short orientation) {
  uses_.push_back({cell, orientation});
}

void KyrTestDomain::RemoveCellImpl(KyrVqCell* cell, unsigned char) {
  // Later uses of the same cell stay, and those behind the erased one move down: after removing A
  // from A, B, A, index 1 gives B.
  for (auto it = uses_.begin(); it != uses_.end(); ++it)
    if (it->cell == cell) {
      uses_.erase(it);
      return;
    }
}

KyrVqCell* KyrTestDomain::GetCellImpl(int index, short* orientation) {
  // Out of range, the caller's orientation is left untouched.
  if (index < 1 || index > static_cast<int>(uses_.size())) return nullptr;
  if (orientation) *orientation = uses_[index - 1].orientation;
  return uses_[index - 1].cell;
}

KyrVqDomainBrdrIter* KyrTestDomain::CreateBrdrIter() { return new KyrTestDomainBrdrIter(this); }

KyrSubdBoundingBox* KyrTestDomain::CalculateBoxOnSupport() {
  // The box is built once, so a support box set later has no effect while a cached one is in
  // place.
  if (!GetCachedBox()) SetCachedBox(new KyrSubdBoundingBoxXYZ(supportBox_));
  return GetCachedBox();
}

int KyrTestDomain::IsATypeOf(unsigned int code) const {
  return KyrOrxTopologyImpl::IsTypeCodeOf(GetVolatileType(), code);
}

unsigned int KyrTestDomain::GetVolatileType() const {
  return KyrTestDomainTypeCode(GetDimension(), GetHighDimension(), KyrOrxTopologyImpl::kDomainCode);
}

KyrOrxObject* KyrTestDomain::NewSameType(KyrOrxContainer* container) const {
  // Only the dimensions carry over: the new domain has the default location, no uses and an empty
  // support box.
  return new KyrTestDomain(container, GetDimension(), GetHighDimension());
}

bool KyrTestDomain::_IsStreamable(int, unsigned char&) const { NotProvided("_IsStreamable"); }
void KyrTestDomain::Stream(KyrOrxStream&) const { NotProvided("Stream"); }
void KyrTestDomain::UnStream(KyrOrxStream&, KyrListPtrKyrIOrxObject&) { NotProvided("UnStream"); }

void KyrTestDomain::GetDownwardLink(int, KyrVqTopology*&, KyrVqLinkType&) {
  InvalidUpwardModelisation();
}

int KyrTestDomain::DOWNWARD(KyrVqDOWN_DATA& record) {
  int result = 0;
  if (beginDown(record, result)) return result;
  return endDown(record);
}

KyrCell* KyrTestDomainBrdrIter::Next(short* orientation) {
  short useOrientation = 2;
  KyrVqCell* cell = domain_->GetCellImpl(index_ + 1, &useOrientation);
  if (!cell) {
    if (orientation) *orientation = 2;
    return nullptr;
  }
  // The position moves only when a use was found, so calls at the end keep answering null with
  // orientation 2.
  ++index_;
  if (orientation) *orientation = useOrientation;
  return static_cast<KyrCell*>(cell->GetInterface());
}
