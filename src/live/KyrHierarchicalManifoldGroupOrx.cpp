/*
 * Implements a manifold group whose members are handed in by its users, and presents it through a
 * tie that forwards SetMembers to the implementation. Member storage stays in the base class:
 * cloning, moving and link listing all work through its CopyMembersTo and AppendMemberLinks. The
 * group adds no geometry of its own, so moving it means replacing its members by their images.
 */
#include "KyrHierarchicalManifoldGroupOrx.h"

#include "KyrCloneManager.h"
#include "KyrGeoFactory.h"
#include "KyrLiveCopyOf.h"
#include "KyrManifoldGroupTie.h"
#include "KyrObjectModel.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrString.h"
#include "KyrTransfoManager.h"
#include "live/KyrManifoldGroups.h"

namespace {
/// Presents KyrHierarchicalManifoldGroup on a KyrHierarchicalManifoldGroupOrx.
class TIEKyrHierarchicalManifoldGroupKyrHierarchicalManifoldGroupOrx
    : public KyrManifoldGroupTie<KyrHierarchicalManifoldGroup, KyrHierarchicalManifoldGroupOrx> {
 public:
  explicit TIEKyrHierarchicalManifoldGroupKyrHierarchicalManifoldGroupOrx(
      KyrHierarchicalManifoldGroupOrx* impl)
      : KyrManifoldGroupTie(impl) {}
  long SetMembers(const KyrListPtrKyrDeclarativeManifold& members,
                  const KyrListValShort* types) override {
    return Self()->SetMembers(members, types);
  }
};
}  // namespace

KYR_LIVE_DEFINE_TIE_BINDING(KyrHierarchicalManifoldGroup, KyrHierarchicalManifoldGroupOrx)

KYR_VQ_DEFINE_META(KyrHierarchicalManifoldGroupOrx, KyrManifoldGroupOrx)
KYR_LIVE_DEFINE_CONCRETE(KyrHierarchicalManifoldGroupOrx, 0x1320004u, 0x249)

KyrHierarchicalManifoldGroupOrx::KyrHierarchicalManifoldGroupOrx(KyrOrxContainer* container)
    : KyrManifoldGroupOrx(container) {
  // The tie is looked up from the meta object, which the binding macro above serves for this
  // class.
  BindTieFromDictionary(MetaObject());
}

KyrHierarchicalManifoldGroupOrx::~KyrHierarchicalManifoldGroupOrx() = default;

KyrManifoldGroup* KyrHierarchicalManifoldGroupOrx::CreateImageGroup(
    KyrLiveBody*, KyrListPtrKyrManifoldGroup&, KyrListPtrKyrDeclarativeManifold&, KyrListValShort*,
    KyrDeclarativeManifoldAgent*) {
  return nullptr;
}

long KyrHierarchicalManifoldGroupOrx::SetMembers(const KyrListPtrKyrDeclarativeManifold& members,
                                                 const KyrListValShort* types) {
  return KyrManifoldGroupOrx::SetMembers(members, types);
}

KyrIOrxObject* KyrHierarchicalManifoldGroupOrx::Clone(KyrCloneManager& manager) {
  KyrGeoFactory* target = manager.GetTargetFactory();
  auto* copy = KyrNewOfSameType<KyrHierarchicalManifoldGroupOrx>(*this, target);
  if (!copy) return nullptr;
  // The transformation manager also passes as a clone manager, so under CloneAndMove3D the member
  // images are asked of that manager.
  CopyMembersTo(manager, copy);
  return copy->GetInterface();
}

KyrIOrxObject* KyrHierarchicalManifoldGroupOrx::CloneAndMove3D(KyrTransfoManager& manager) {
  return Clone(manager);
}

void KyrHierarchicalManifoldGroupOrx::Move3D(KyrTransfoManager& manager) {
  // The group is source and target at once: no new group is made, and its interface stays the same
  // while the members change.
  CopyMembersTo(manager, this);
}

void KyrHierarchicalManifoldGroupOrx::GetLinksOrx(KyrListPtrKyrIOrxObject& links, int,
                                                  KyrRawCollint* integers,
                                                  KyrListValKyrString* names) const {
  // AppendMemberLinks adds to what it is given, so a list reused from an earlier call must be
  // emptied to keep old links out.
  links.RemoveAll();
  if (integers) integers->RemoveAll();
  if (names) names->RemoveAll();
  AppendMemberLinks(links, integers, names);
}

void KyrHierarchicalManifoldGroupOrx::Dump(KyrOrxOutput&) const {}
