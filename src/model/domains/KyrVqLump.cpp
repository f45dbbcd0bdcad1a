#include "KyrVqLump.h"

#include "KyrError.h"
#include "KyrIOrxContainer.h"
#include "KyrLump.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxArrayPtrs.h"
#include "KyrOrxTie.h"
#include "KyrVqVolume.h"

namespace {
/// Presents `KyrLump` on a `KyrVqLump`.
class TIEKyrLumpKyrVqLump : public KyrOrxTie<KyrLump> {
 public:
  explicit TIEKyrLumpKyrVqLump(KyrVqLump* impl) : KyrOrxTie<KyrLump>(impl) {}
};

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
  // A lump that dies still holding volumes (one its factory removed without clearing it) gives
  // back the use each volume counts for it, as the domain lists of the other topologies do when
  // they go: the volumes would be held for ever otherwise. A destructor raises no error: one met
  // on the way is dropped and the next volume is let go.
  while (count_ > 0) {
    --count_;
    KyrVqVolume* volume = volumes_[count_];
    if (!volume) continue;
    try {
      volume->RemovedFrom(this, KyrVqLinkType::Plain(), KyrIOrxContainer::kKeepDependancies);
    } catch (KyrError& error) {
      error.Flush();
    }
  }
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
  return KyrVqDomain::GetDynamicMemoryBytes() + (capacity_ != 0 ? capacity_ * 8 : 0);
}
