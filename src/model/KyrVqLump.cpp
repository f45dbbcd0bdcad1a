/*
 * Gives the lump its run-time type, its pooled allocation, its tie to KyrLump and the accounting
 * of its volume array. The array starts in the inline slot, and a capacity of 0 marks that state
 * for both the destructor and the memory count.
 */
#include "KyrVqLump.h"

#include "KyrLump.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxArrayPtrs.h"
#include "KyrOrxTie.h"

namespace {
/// Presents `KyrLump` on a `KyrVqLump`.
class TIEKyrLumpKyrVqLump : public KyrOrxTie<KyrLump> {
 public:
  explicit TIEKyrLumpKyrVqLump(KyrVqLump* impl) : KyrOrxTie<KyrLump>(impl) {}
};

// This static object pairs the two classes with the creation function during static
// initialization.
KyrFillDictionary sKyrLumpBinding(KyrVqLump::MetaObject(), KyrLump::MetaObject(),
                                  &CreateTIEKyrLumpKyrVqLump, nullptr, 1);
}  // namespace

KyrBaseUnknown* CreateTIEKyrLumpKyrVqLump(void* implementation, void*) {
  return Tie_Construct<TIEKyrLumpKyrVqLump, KyrVqLump>(implementation);
}

KYR_VQ_DEFINE_META(KyrVqLump, KyrVqDomain)
KYR_VQ_DEFINE_CONCRETE(KyrVqLump, 0x8133005u, kyrorxPoolTOPO, 50)

KyrVqLump::KyrVqLump(KyrOrxContainer* container)
    : KyrVqDomain(container, 3, 3, nullptr), volumes_(&inline_) {
  BindTieFromDictionary(MetaObject());
}

KyrVqLump::~KyrVqLump() {
  // With a capacity of 0 there is no separately allocated array to give back.
  if (capacity_ != 0)
    KyrOrxArrayPtrsDel(reinterpret_cast<void**>(volumes_), static_cast<unsigned>(capacity_));
  volumes_ = nullptr;
  count_ = 0;
  inline_ = nullptr;
  capacity_ = 0;
}

bool KyrVqLump::_IsStreamable(int, unsigned char& flag) const {
  flag = 1;
  return true;
}

int KyrVqLump::GetType() const { return 525; }

int KyrVqLump::GetStaticMemoryBytes() const { return static_cast<int>(sizeof(KyrVqLump)); }

int KyrVqLump::GetDynamicMemoryBytes() const {
  // The inline slot is part of the object's static size and adds nothing here. A capacity of 10
  // adds 10 * 8 = 80 bytes to the base class's figure, however many entries are in use.
  return KyrVqDomain::GetDynamicMemoryBytes() + (capacity_ != 0 ? capacity_ * 8 : 0);
}
