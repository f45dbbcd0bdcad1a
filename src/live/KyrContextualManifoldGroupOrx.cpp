/*
 * Keeps a list of context manifolds, with optional types, beside the members of a manifold group,
 * and rebuilds both when the group is copied, moved or carried into an operation's result.
 * SetContexts and CopyContentTo change the contexts through ReplaceHeld, which takes the list and
 * its types together so that they stay paired by position. Clone and CloneAndMove3D share NewCopy,
 * while Move3D runs the same content copy with the group as its own target. CreateImageGroup
 * builds a fresh group through the live body from what the antecedents' contexts became.
 */
#include "KyrContextualManifoldGroupOrx.h"

#include <cstdio>

#include "KyrCloneManager.h"
#include "KyrDeclarativeManifoldAgent.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrLiveCopyOf.h"
#include "KyrLiveDumpLists.h"
#include "KyrManifoldGroupTie.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrString.h"
#include "KyrTransfoManager.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrManifoldGroups.h"

namespace {
/// Presents KyrContextualManifoldGroup on a KyrContextualManifoldGroupOrx.
class TIEKyrContextualManifoldGroupKyrContextualManifoldGroupOrx
    : public KyrManifoldGroupTie<KyrContextualManifoldGroup, KyrContextualManifoldGroupOrx> {
 public:
  explicit TIEKyrContextualManifoldGroupKyrContextualManifoldGroupOrx(
      KyrContextualManifoldGroupOrx* impl)
      : KyrManifoldGroupTie(impl) {}
  void GetContextsOfType(short type, KyrListPtrKyrDeclarativeManifold& contexts) override {
    Self()->GetContextsOfType(type, contexts);
  }
  void GetContexts(KyrListPtrKyrDeclarativeManifold& contexts, KyrListValShort& types) override {
    Self()->GetContexts(contexts, types);
  }
  void GetContexts(KyrListPtrKyrDeclarativeManifold& contexts) override {
    Self()->GetContexts(contexts);
  }
};

// The declarative manifolds of the result that are the images of `manifold` through the
// carrier `agent` (the agent's image query: the owners of the images of the manifold's cell
// manifolds); none without agent or manifold.
void DeclarativeManifoldImages(KyrDeclarativeManifoldAgent* agent,
                               KyrDeclarativeManifold* manifold,
                               KyrListPtrKyrDeclarativeManifold& images) {
  // The list is emptied before the null test, so without an agent the caller sees no context
  // images and still makes a group from its members.
  images.RemoveAll();
  if (!agent || !manifold) return;
  agent->GetDeclarativeManifoldImage(manifold, images);
}
}  // namespace

KYR_LIVE_DEFINE_TIE_BINDING(KyrContextualManifoldGroup, KyrContextualManifoldGroupOrx)

KYR_VQ_DEFINE_META(KyrContextualManifoldGroupOrx, KyrManifoldGroupOrx)
KYR_LIVE_DEFINE_CONCRETE(KyrContextualManifoldGroupOrx, 0x1310004u, 0x245)

KyrContextualManifoldGroupOrx::KyrContextualManifoldGroupOrx(KyrOrxContainer* container)
    : KyrManifoldGroupOrx(container) {
  BindTieFromDictionary(MetaObject());
}

KyrContextualManifoldGroupOrx::~KyrContextualManifoldGroupOrx() {
  // The references on the contexts are given back here; the members are not touched by this
  // destructor.
  ReleaseHeld(contexts_, contextTypes_);
}

KyrContextualManifoldGroup* KyrContextualManifoldGroupOrx::GetAsContextualManifoldGroup() {
  return dynamic_cast<KyrContextualManifoldGroup*>(GetInterface());
}

long KyrContextualManifoldGroupOrx::SetMembersAndContexts(
    const KyrListPtrKyrDeclarativeManifold& members, const KyrListValShort* memberTypes,
    const KyrListPtrKyrDeclarativeManifold& contexts, const KyrListValShort* contextTypes) {
  long status = SetMembers(members, memberTypes);
  // Contexts are tried once the members are in. If three contexts come with two types, SetContexts
  // fails and the members just set are dropped as well; the group's earlier content is not
  // restored.
  if (status == KYR_S_OK) status = SetContexts(contexts, contextTypes);
  if (status == KYR_S_OK) return KYR_S_OK;
  SetMembers(KyrListPtrKyrDeclarativeManifold(), nullptr);
  SetContexts(KyrListPtrKyrDeclarativeManifold(), nullptr);
  return status;
}

void KyrContextualManifoldGroupOrx::GetContextsOfType(
    short type, KyrListPtrKyrDeclarativeManifold& contexts) const {
  HeldOfType(contexts_, contextTypes_, type, contexts);
}

void KyrContextualManifoldGroupOrx::GetContexts(KyrListPtrKyrDeclarativeManifold& contexts,
                                                KyrListValShort& types) const {
  contexts = contexts_;
  types.RemoveAll();
  // An untyped group answers an empty type list beside a possibly non-empty context list.
  // CreateImageGroup relies on that difference in size to notice missing types.
  if (contextTypes_) types = *contextTypes_;
}

void KyrContextualManifoldGroupOrx::GetContexts(KyrListPtrKyrDeclarativeManifold& contexts) const {
  contexts = contexts_;
}

long KyrContextualManifoldGroupOrx::SetContexts(const KyrListPtrKyrDeclarativeManifold& contexts,
                                                const KyrListValShort* types) {
  KyrListPtrKyrDeclarativeManifold kept;
  for (int i = 1; i <= contexts.Size(); ++i)
    if (contexts[i]) kept.Append(contexts[i]);
  // Types are counted against the list without nulls: contexts {A, null, B} need two types, and
  // three are refused. The test precedes the replacement, so a refusal leaves the group as it was.
  if (types && types->Size() != kept.Size()) return KYR_E_FAIL;
  ReplaceHeld(contexts_, contextTypes_, kept, types);
  return KYR_S_OK;
}

void KyrContextualManifoldGroupOrx::CopyContentTo(KyrCloneManager& manager,
                                                  KyrContextualManifoldGroupOrx* target) {
  if (!target) return;
  // Members are copied first and stay copied even if the contexts are then left out below.
  CopyMembersTo(manager, target);
  const KyrListPtrKyrDeclarativeManifold images = ImagesOfHeld(manager, contexts_);
  // Types are matched by position, so a lost image would shift them. With three types and two
  // images the target keeps the contexts it already had, which for a new copy means none.
  if (contextTypes_ && contextTypes_->Size() != images.Size()) return;
  ReplaceHeld(target->contexts_, target->contextTypes_, images, contextTypes_);
}

KyrIOrxObject* KyrContextualManifoldGroupOrx::NewCopy(KyrCloneManager& manager, bool move) {
  KyrGeoFactory* target = manager.GetTargetFactory();
  auto* copy = KyrNewOfSameType<KyrContextualManifoldGroupOrx>(*this, target);
  if (!copy) return nullptr;
  CopyContentTo(manager, copy);
  if (KyrManifoldAttribute* attribute = GetManifoldAttribute())
    copy->TakeManifoldAttribute(
        move ? attribute->CloneAndMove3D(static_cast<KyrTransfoManager&>(manager))
             : attribute->Clone(manager));
  return copy->GetInterface();
}

KyrIOrxObject* KyrContextualManifoldGroupOrx::Clone(KyrCloneManager& manager) {
  return NewCopy(manager, false);
}

KyrIOrxObject* KyrContextualManifoldGroupOrx::CloneAndMove3D(KyrTransfoManager& manager) {
  return NewCopy(manager, true);
}

void KyrContextualManifoldGroupOrx::Move3D(KyrTransfoManager& manager) {
  // With the group as its own target, the images are gathered into a separate list before the held
  // contexts are replaced.
  CopyContentTo(manager, this);
  if (KyrManifoldAttribute* attribute = GetManifoldAttribute()) attribute->Move3D(manager);
}

void KyrContextualManifoldGroupOrx::GetLinksOrx(KyrListPtrKyrIOrxObject& links, int,
                                                KyrRawCollint* integers,
                                                KyrListValKyrString* names) const {
  // The lists that are given grow in step, so entry i of each describes the same link. Members
  // come first, and the context names start again at 1.
  links.RemoveAll();
  if (integers) integers->RemoveAll();
  if (names) names->RemoveAll();
  AppendMemberLinks(links, integers, names);
  for (int i = 1; i <= contexts_.Size(); ++i) {
    links.Append(contexts_[i]);
    if (integers) integers->Append(2);
    if (names) {
      // Enough for "Context " plus the longest 32-bit int and the terminator: 8 + 11 + 1 = 20
      // characters.
      char text[32];
      std::snprintf(text, sizeof text, "Context %d", i);
      names->Append(KyrString(text));
    }
  }
}

void KyrContextualManifoldGroupOrx::Dump(KyrOrxOutput& out) const {
  KyrManifoldGroupOrx::Dump(out);
  out << "       Context : ";
  KyrLiveDumpObjects(out, contexts_);
  if (contextTypes_) {
    out << " with type ";
    KyrLiveDumpShorts(out, *contextTypes_);
  } else {
    out << " with no type";
  }
  out << "\n";
  if (KyrManifoldAttribute* attribute =
          const_cast<KyrContextualManifoldGroupOrx*>(this)->GetManifoldAttribute()) {
    out << "       Attribute : ";
    attribute->Dump(out);
  }
}

void KyrContextualManifoldGroupOrx::Clear() {
  SetContexts(KyrListPtrKyrDeclarativeManifold(), nullptr);
  KyrManifoldGroupOrx::Clear();
}

// The contexts of the image group are the images of the antecedents' contexts that touch the
// image manifolds; a context met twice keeps the types only when both carry the same type.
KyrManifoldGroup* KyrContextualManifoldGroupOrx::CreateImageGroup(
    KyrLiveBody* liveBody, KyrListPtrKyrManifoldGroup& antecedents,
    KyrListPtrKyrDeclarativeManifold& images, KyrListValShort* types,
    KyrDeclarativeManifoldAgent* agent) {
  if (images.Size() == 0) return nullptr;
  // The neighbourhood query and the group creation are called on the implementation class, so a
  // body of another class gives no group.
  auto* live = dynamic_cast<KyrLiveBodyOrx*>(liveBody);
  if (!live) return nullptr;
  KyrListPtrKyrDeclarativeManifold connected;
  if (live->GetConnectedDeclarativeManifolds(images, connected, false, nullptr) == KYR_E_FAIL)
    return nullptr;
  KyrListPtrKyrDeclarativeManifold contexts;
  KyrListValShort contextTypes;
  // While this is true, contextTypes has one entry for each entry of contexts. Once false it stays
  // false, and the group is then made without context types.
  bool consistent = true;
  for (int g = 1; g <= antecedents.Size(); ++g) {
    KyrContextualManifoldGroup* group =
        antecedents[g] ? antecedents[g]->GetAsContextualManifoldGroup() : nullptr;
    if (!group) continue;
    KyrListPtrKyrDeclarativeManifold own;
    KyrListValShort ownTypes;
    group->GetContexts(own, ownTypes);
    // One antecedent with two contexts and no types is enough to drop the types for the whole
    // image group, though its contexts are still collected.
    if (own.Size() != ownTypes.Size()) consistent = false;
    for (int i = 1; i <= own.Size(); ++i) {
      KyrListPtrKyrDeclarativeManifold contextImages;
      DeclarativeManifoldImages(agent, own[i], contextImages);
      const bool typed = i <= ownTypes.Size();
      for (int k = 1; k <= contextImages.Size(); ++k) {
        KyrDeclarativeManifold* image = contextImages[k];
        // A context image that does not touch the image members is left out, even if it survived
        // the operation.
        if (!image || !connected.Locate(image)) continue;
        // Locate answers a position counted from 1, and 0 when absent, so the result serves both
        // as a test and as an index into contextTypes.
        const int at = contexts.Locate(image);
        if (!at) {
          contexts.Append(image);
          if (consistent && typed) contextTypes.Append(ownTypes[i]);
          if (!typed) consistent = false;
        } else if (consistent) {
          // An image reached from two contexts is listed once. Types 3 and 3 agree and are kept; 3
          // and 5 conflict and clear the flag.
          consistent = typed && at <= contextTypes.Size() && contextTypes[at] == ownTypes[i];
        }
      }
    }
  }
  KyrContextualManifoldGroup* made = live->CreateContextualManifoldGroup(
      images, types, contexts, consistent ? &contextTypes : nullptr);
  if (!made) return nullptr;
  // The attribute is made after the group exists, so a failed creation leaves no attribute without
  // an owner.
  if (KyrManifoldAttribute* attribute = MakeImageManifoldAttribute(liveBody, antecedents))
    if (KyrManifoldGroupOrx* impl = Implementation(made)) impl->TakeManifoldAttribute(attribute);
  return made;
}
