// The shell's class: its tie, identity and life.

#include "KyrVqShell.h"

#include <unordered_map>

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
    // Creation of an empty duplicate is refused for all arguments when asked through this
    // interface.
    KYR_THROW(KyrTopObjInternalError(KyrTopObjInternalError::kNotProvided));
  }

 private:
  // The cast relies on the constructor, which accepts nothing but a KyrVqShell.
  KyrVqShell* Shell() const { return static_cast<KyrVqShell*>(impl_); }
};

// Ties the implementation's class to the interface's during static initialisation, with the
// function below as the maker of the tie.
KyrFillDictionary sKyrShellBinding(KyrVqShell::MetaObject(), KyrShell::MetaObject(),
                                   &CreateTIEKyrShellKyrVqShell, nullptr, 1);
}  // namespace

KyrBaseUnknown* CreateTIEKyrShellKyrVqShell(void* implementation, void*) {
  return Tie_Construct<TIEKyrShellKyrVqShell, KyrVqShell>(implementation);
}

KYR_VQ_DEFINE_META(KyrVqShell, KyrVqDomain)
KYR_VQ_DEFINE_CONCRETE(KyrVqShell, 0x8123005u, kyrorxPoolTOPO, 50)

KyrVqShell::KyrVqShell(KyrOrxContainer* container) : KyrVqDomain(container, 2, 3, nullptr) {
  // The list is still empty, so this links nothing yet; from here on each face added is linked
  // into the shell and not just locked.
  faces_.SetOwner(this);
  BindTieFromDictionary(MetaObject());
}

namespace {
// The shells derived from each old shell, so that an old shell that goes clears their links to
// it (a plain pointer would dangle). Model objects are not shared between threads.
std::unordered_multimap<const KyrVqShell*, const KyrVqShell*>& DerivedShells() {
  // Built on first use, so it does not depend on the order in which source files are initialised.
  static std::unordered_multimap<const KyrVqShell*, const KyrVqShell*> derived;
  return derived;
}
}  // namespace

void KyrVqShell::SetIncrementalOldShell(KyrVqShell* oldShell, int sharedFaces) {
  // Dropping the former link first keeps at most one entry per derived shell in the map.
  ForgetIncrementalOldShell();
  if (!oldShell) return;
  oldShell_ = oldShell;
  sharedFaces_ = sharedFaces;
  DerivedShells().emplace(oldShell, this);
}

void KyrVqShell::ForgetIncrementalOldShell() const {
  if (oldShell_) {
    auto& derived = DerivedShells();
    auto [first, last] = derived.equal_range(oldShell_);
    // Several shells may derive from the same old shell, so the entry of this one has to be
    // searched for among equal keys. The loop ends right after the erase, which makes the iterator
    // invalid.
    for (auto it = first; it != last; ++it) {
      if (it->second == this) {
        derived.erase(it);
        break;
      }
    }
  }
  oldShell_ = nullptr;
  sharedFaces_ = 0;
}

void KyrVqShell::ForgetDerivedShells() {
  auto& derived = DerivedShells();
  auto [first, last] = derived.equal_range(this);
  for (auto it = first; it != last; ++it) {
    // The fields are reset directly, because ForgetIncrementalOldShell would erase entries from
    // the range being walked.
    it->second->oldShell_ = nullptr;
    it->second->sharedFaces_ = 0;
  }
  derived.erase(first, last);
}

KyrVqShell::~KyrVqShell() {
  // Both directions must go: the entry of this shell under its old shell, and the links of shells
  // derived from this one.
  ForgetIncrementalOldShell();
  ForgetDerivedShells();
  federator_ = nullptr;
  compositeShell_ = nullptr;
  adjacentLinks_ = nullptr;
  // The partner is changed only if it still points back here, so a pairing it has made since is
  // kept.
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
  // The inline slots are part of the object's static size, so the list adds bytes here only once
  // it has a heap block.
  return KyrVqDomain::GetDynamicMemoryBytes() + faces_.GetDynamicMemoryBytes();
}

void KyrVqShell::SetDuplicate(KyrVqShell* duplicate) {
  if (duplicate_ == duplicate) return;
  if (duplicate_ && duplicate_->origin_ == this) duplicate_->origin_ = nullptr;
  duplicate_ = duplicate;
  if (!duplicate) return;
  // A duplicate belongs to one origin. If A has B and C has D, A.SetDuplicate(D) clears B's origin
  // and C's duplicate, then makes A the origin of D.
  if (duplicate->origin_ && duplicate->origin_->duplicate_ == duplicate)
    duplicate->origin_->duplicate_ = nullptr;
  duplicate->origin_ = this;
}
