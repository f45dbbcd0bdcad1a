/*
 * Keeps a manifold group's declarative manifolds, the optional list of their types and one
 * attribute hung on the group. Changes to the list go through ReplaceHeld and ReleaseHeld, which
 * move the references and the owned type list together. These static helpers take both lists as
 * arguments, so a derived class can keep a second list by the same rules. The attribute is cached
 * beside its identifier, and GetManifoldAttribute finds it from the identifier when only that is
 * set.
 */
#include "KyrManifoldGroupOrx.h"

#include <cstdio>

#include "KyrCloneManager.h"
#include "KyrError.h"
#include "KyrLiveClassMacros.h"
#include "KyrLiveDumpLists.h"
#include "KyrMathBox.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxOutput.h"
#include "KyrRawColl.h"
#include "KyrString.h"
#include "live/KyrDeclarativeManifold.h"

namespace {
constexpr unsigned kManifoldGroupType = 0x1300003u;

// An object listed twice gets two references, which LetGoAll gives back one by one; null entries
// are skipped.
void HoldAll(const KyrListPtrKyrDeclarativeManifold& objects) {
  for (int i = 1; i <= objects.Size(); ++i)
    if (objects[i]) objects[i]->AddRef();
}
void LetGoAll(const KyrListPtrKyrDeclarativeManifold& objects) {
  for (int i = 1; i <= objects.Size(); ++i)
    if (objects[i]) objects[i]->Release();
}
}  // namespace

KYR_VQ_DEFINE_META(KyrManifoldGroupOrx, KyrLiveGeometryOrxMeta)

KyrManifoldGroupOrx::KyrManifoldGroupOrx(KyrOrxContainer* container) : KyrGeometry(container) {}

KyrManifoldGroupOrx::~KyrManifoldGroupOrx() {
  ReleaseHeld(members_, memberTypes_);
  // The attribute is only forgotten here; taking it off the group is the work of Clear.
  attribute_ = nullptr;
  attributeId_ = nullptr;
}

KyrManifoldGroupOrx* KyrManifoldGroupOrx::Implementation(KyrIOrxObject* group) {
  return group ? dynamic_cast<KyrManifoldGroupOrx*>(
                     group->GetImplementationForType(kManifoldGroupType))
               : nullptr;
}

void KyrManifoldGroupOrx::GetMembersOfType(short type,
                                           KyrListPtrKyrDeclarativeManifold& members) const {
  HeldOfType(members_, memberTypes_, type, members);
}

void KyrManifoldGroupOrx::GetMembers(KyrListPtrKyrDeclarativeManifold& members,
                                     KyrListValShort& types) const {
  members = members_;
  types.RemoveAll();
  if (memberTypes_) types = *memberTypes_;
}

void KyrManifoldGroupOrx::GetMembers(KyrListPtrKyrDeclarativeManifold& members) const {
  members = members_;
}

void KyrManifoldGroupOrx::SetManifoldAttribute(KyrManifoldAttribute* attribute) {
  // The getter also finds an attribute known only by its identifier, so that one too is compared
  // and removed.
  KyrManifoldAttribute* current = GetManifoldAttribute();
  if (attribute == current) return;
  if (current) RemoveAttribute(current);
  attribute_ = attribute;
  // Reset before the null test: otherwise the next GetManifoldAttribute would look up the
  // attribute just removed.
  attributeId_ = nullptr;
  if (!attribute) return;
  AddAttribute(attribute);
  // Kept by address, not copied, so the identifier must outlive its use by the group.
  attributeId_ = &attribute->GetOrxAttrId();
}

void KyrManifoldGroupOrx::TakeManifoldAttribute(KyrManifoldAttribute* attribute) {
  SetManifoldAttribute(attribute);
  // Released only once the attribute is hung on the group, and also when it was already the
  // group's: the caller must own a reference at each call.
  if (attribute) attribute->Release();
}

KyrManifoldAttribute* KyrManifoldGroupOrx::GetManifoldAttribute() {
  // A lookup that finds nothing, or another class, leaves attribute_ null and is tried again at
  // the next call.
  if (!attribute_ && attributeId_)
    attribute_ =
        dynamic_cast<KyrManifoldAttribute*>(KyrOrxStreamAttribute::FindOn(this, *attributeId_));
  return attribute_;
}

KyrContextualManifoldGroup* KyrManifoldGroupOrx::GetAsContextualManifoldGroup() { return nullptr; }

KyrMathBox KyrManifoldGroupOrx::GetBoundingBox() {
  KyrMathBox box;
  GetBoundingBox(box);
  return box;
}

long KyrManifoldGroupOrx::SetMembers(const KyrListPtrKyrDeclarativeManifold& members,
                                     const KyrListValShort* types) {
  if (types && types->Size() != members.Size()) return KYR_E_FAIL;
  KyrListPtrKyrDeclarativeManifold kept;
  for (int i = 1; i <= members.Size(); ++i)
    if (members[i]) kept.Append(members[i]);
  ReplaceHeld(members_, memberTypes_, kept, types);
  return KYR_S_OK;
}

void KyrManifoldGroupOrx::CopyMembersTo(KyrCloneManager& manager, KyrManifoldGroupOrx* target) {
  if (!target) return;
  const KyrListPtrKyrDeclarativeManifold images = ImagesOfHeld(manager, members_);
  if (memberTypes_ && memberTypes_->Size() != members_.Size()) return;
  ReplaceHeld(target->members_, target->memberTypes_, images, memberTypes_);
}

void KyrManifoldGroupOrx::ReplaceHeld(KyrListPtrKyrDeclarativeManifold& held,
                                      KyrListValShort*& heldTypes,
                                      const KyrListPtrKyrDeclarativeManifold& objects,
                                      const KyrListValShort* types) {
  // Copied before the delete below, since `types` may be the very list `heldTypes` points to, as
  // when CopyMembersTo is given its own group as target.
  KyrListValShort* copy = types ? new KyrListValShort(*types) : nullptr;
  // The new objects are held before the old ones are let go. A member in both lists with one
  // reference goes from 1 to 2 and back to 1; the other order would take it to 0 first.
  HoldAll(objects);
  LetGoAll(held);
  held = objects;
  delete heldTypes;
  heldTypes = copy;
}

void KyrManifoldGroupOrx::ReleaseHeld(KyrListPtrKyrDeclarativeManifold& held,
                                      KyrListValShort*& heldTypes) {
  LetGoAll(held);
  // The emptied list and the null types make a second call harmless, as when the destructor
  // follows Clear.
  held.RemoveAll();
  delete heldTypes;
  heldTypes = nullptr;
}

void KyrManifoldGroupOrx::HeldOfType(const KyrListPtrKyrDeclarativeManifold& held,
                                     const KyrListValShort* heldTypes, short type,
                                     KyrListPtrKyrDeclarativeManifold& result) {
  // Emptied before `held` is read, so `result` must be a different list.
  result.RemoveAll();
  if (!heldTypes) return;
  // Entry i goes with type i, up to the end of the shorter list. Types 5, 7, 5 asked for 5 give
  // the first and third objects.
  for (int i = 1; i <= held.Size() && i <= heldTypes->Size(); ++i)
    if ((*heldTypes)[i] == type) result.Append(held[i]);
}

KyrListPtrKyrDeclarativeManifold KyrManifoldGroupOrx::ImagesOfHeld(
    KyrCloneManager& manager, const KyrListPtrKyrDeclarativeManifold& held) {
  KyrListPtrKyrDeclarativeManifold images;
  for (int i = 1; i <= held.Size(); ++i)
    if (auto* image = dynamic_cast<KyrDeclarativeManifold*>(
            manager.ComputeImage(static_cast<KyrIOrxObject*>(held[i]))))
      images.Append(image);
  return images;
}

KyrManifoldAttribute* KyrManifoldGroupOrx::MakeImageManifoldAttribute(
    KyrLiveBody* liveBody, const KyrListPtrKyrManifoldGroup& groups) {
  KyrListPtrKyrManifoldAttribute attributes;
  for (int i = 1; i <= groups.Size(); ++i)
    if (groups[i])
      if (KyrManifoldAttribute* attribute = groups[i]->GetManifoldAttribute())
        attributes.Append(attribute);
  if (attributes.Size() == 0) return nullptr;
  // Lists count from 1, so this is the first attribute found; the test above ensures it exists.
  return attributes[1]->CreateImageManifoldAttribute(liveBody, attributes);
}

void KyrManifoldGroupOrx::GetBoundingBox(KyrMathBox& box) {
  box.SetToEmpty();
  for (int i = members_.Size(); i >= 1; --i) {
    KyrMathBox own;
    // Needs no null test, because SetMembers and ImagesOfHeld leave nulls out.
    members_[i]->GetBoundingBox(own);
    box.AddInside(own);
  }
}

void KyrManifoldGroupOrx::AppendMemberLinks(KyrListPtrKyrIOrxObject& links, KyrRawCollint* integers,
                                            KyrListValKyrString* names) const {
  for (int i = 1; i <= members_.Size(); ++i) {
    links.Append(members_[i]);
    if (integers) integers->Append(2);
    if (names) {
      char text[32];
      std::snprintf(text, sizeof text, "Rep %d", i);
      names->Append(KyrString(text));
    }
  }
}

void KyrManifoldGroupOrx::Dump(KyrOrxOutput& out) const {
  out << " " << IsA() << "#" << GetTag() << " : Rep = ";
  KyrLiveDumpObjects(out, members_);
  if (memberTypes_) {
    out << " with type ";
    KyrLiveDumpShorts(out, *memberTypes_);
  } else {
    out << " with no type";
  }
  out << "\n";
}

void KyrManifoldGroupOrx::Clear() {
  ReleaseHeld(members_, memberTypes_);
  // Caught here so that the identifier is still reset and KyrGeometry::Clear still runs when the
  // lookup or the removal raises a KyrError.
  try {
    if (KyrManifoldAttribute* attribute = GetManifoldAttribute()) {
      RemoveAttribute(attribute);
      attribute_ = nullptr;
    }
  } catch (KyrError& error) {
    error.Flush();
  }
  attributeId_ = nullptr;
  KyrGeometry::Clear();
}


