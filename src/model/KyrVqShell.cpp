// The shell's class: its tie, identity and life.

#include "KyrVqShell.h"

#include "KyrError.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxTie.h"
#include "KyrShell.h"
#include "KyrTopObjInternalError.h"

namespace {
/// Presents `KyrShell` on a `KyrVqShell`.
class TIEKyrShellKyrVqShell : public KyrOrxTie<KyrShell> {
 public:
  explicit TIEKyrShellKyrVqShell(KyrVqShell* impl) : KyrOrxTie<KyrShell>(impl) {}

  unsigned char IsClosed() override { return Shell()->IsClosed() ? 1 : 0; }
  KyrShell* SmartDuplication(KyrBody* target, KyrListPtrKyrCell* cells, KyrOrxJournalList* journal,
                             KyrBody* input) override {
    return Shell()->SmartDuplication(target, cells, journal, input);
  }
  KyrShell* EmptySmartDuplication(KyrBody*, KyrListPtrKyrCell*, KyrOrxJournalList*,
                                  KyrBody*) override {
    KYR_THROW(KyrTopObjInternalError(KyrTopObjInternalError::kNotProvided));
  }

 private:
  // The cast is unchecked; it holds because the constructor takes nothing but a KyrVqShell.
  KyrVqShell* Shell() const { return static_cast<KyrVqShell*>(impl_); }
};

// A namespace-scope object, so its constructor registers the tie's creation function during static
// initialization, before any shell made later asks the dictionary for its tie.
KyrFillDictionary sKyrShellBinding(KyrVqShell::MetaObject(), KyrShell::MetaObject(),
                                   &CreateTIEKyrShellKyrVqShell, nullptr, 1);
}  // namespace

KyrBaseUnknown* CreateTIEKyrShellKyrVqShell(void* implementation, void*) {
  return Tie_Construct<TIEKyrShellKyrVqShell, KyrVqShell>(implementation);
}

KYR_VQ_DEFINE_META(KyrVqShell, KyrVqDomain)
KYR_VQ_DEFINE_CONCRETE(KyrVqShell, 0x8123005u, kyrorxPoolTOPO, 50)

KyrVqShell::KyrVqShell(KyrOrxContainer* container) : KyrVqDomain(container, 2, 3, nullptr) {
  faces_.SetOwner(this);
  BindTieFromDictionary(MetaObject());
}

KyrVqShell::~KyrVqShell() {
  federator_ = nullptr;
  compositeShell_ = nullptr;
  adjacentLinks_ = nullptr;
  // A partner is changed only if it still points back here, as it may since have been paired with
  // another shell. Without this step the surviving partner would keep a pointer to a destroyed
  // shell.
  if (origin_ && origin_->duplicate_ == this) origin_->duplicate_ = nullptr;
  if (duplicate_ && duplicate_->origin_ == this) duplicate_->origin_ = nullptr;
  origin_ = duplicate_ = nullptr;
}

bool KyrVqShell::_IsStreamable(int, unsigned char& flag) const {
  flag = 1;
  return true;
}

int KyrVqShell::GetType() const { return 520; }

int KyrVqShell::GetStaticMemoryBytes() const { return static_cast<int>(sizeof(KyrVqShell)); }

int KyrVqShell::GetDynamicMemoryBytes() const {
  return KyrVqDomain::GetDynamicMemoryBytes() + faces_.GetDynamicMemoryBytes();
}

// Keeps the two links mutual by releasing both former partners. With A paired to B and C to D,
// A.SetDuplicate(D) clears B's origin and C's duplicate, then pairs A with D. A null argument just
// dissolves the present pair.
void KyrVqShell::SetDuplicate(KyrVqShell* duplicate) {
  if (duplicate_ == duplicate) return;
  if (duplicate_ && duplicate_->origin_ == this) duplicate_->origin_ = nullptr;
  duplicate_ = duplicate;
  if (!duplicate) return;
  // The former origin is reachable only through this link, so it must be released before the link
  // is overwritten below.
  if (duplicate->origin_ && duplicate->origin_->duplicate_ == duplicate)
    duplicate->origin_->duplicate_ = nullptr;
  duplicate->origin_ = this;
}
