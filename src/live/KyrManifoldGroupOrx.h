#pragma once

#include "KyrGeometry.h"
#include "KyrListTypes.h"
#include "KyrVqClassMacros.h"
#include "live/KyrManifoldAttribute.h"
#include "live/KyrManifoldGroups.h"

class KyrCloneManager;
class KyrContextualManifoldGroup;
class KyrDeclarativeManifoldAgent;
class KyrLiveBody;
class KyrMathBox;
class KyrOrxContainer;
class KyrOrxOutput;
class KyrRawCollint;

/// The abstract implementation base of the manifold groups: declarative manifolds of a live
/// body that belong together (the members, no null entry, each with an optional 16-bit type)
/// and a feature attribute hung on the group. The group holds a reference on each member.
///
/// Errors: SetMembers answers 0x80004005 on a type count mismatch without raising; errors of
/// the platform error class raised while Clear lets the attribute go are discarded.
class KyrManifoldGroupOrx : public KyrGeometry {
  KYR_VQ_DECLARE_META();

 public:
  ~KyrManifoldGroupOrx() override;

  /// The group implementation behind `group` (its cast to the type 0x1300003), or null.
  static KyrManifoldGroupOrx* Implementation(KyrIOrxObject* group);

  // Virtual operations.
  /// `members` is emptied, then receives the members of member type `type` (none without
  /// member types).
  virtual void GetMembersOfType(short type, KyrListPtrKyrDeclarativeManifold& members) const;
  /// Copies of the members and of their types (types emptied when the group has none).
  virtual void GetMembers(KyrListPtrKyrDeclarativeManifold& members, KyrListValShort& types) const;
  /// A copy of the members.
  virtual void GetMembers(KyrListPtrKyrDeclarativeManifold& members) const;
  /// Replaces the feature attribute when it differs from the group's: the former leaves the
  /// group, the new one (when not null) is hung on it and its identifier kept.
  virtual void SetManifoldAttribute(KyrManifoldAttribute* attribute);
  /// The feature attribute, looked up once from its identifier; null when none.
  virtual KyrManifoldAttribute* GetManifoldAttribute();
  /// Null: the contextual group answers its interface.
  virtual KyrContextualManifoldGroup* GetAsContextualManifoldGroup();
  /// The members' box, computed into an empty box.
  virtual KyrMathBox GetBoundingBox();
  /// The image group of `antecedents` in `liveBody` for the image declarative manifolds
  /// `images` (their types or null), asked by the carrier `agent`; null when none.
  virtual KyrManifoldGroup* CreateImageGroup(KyrLiveBody* liveBody,
                                             KyrListPtrKyrManifoldGroup& antecedents,
                                             KyrListPtrKyrDeclarativeManifold& images,
                                             KyrListValShort* types,
                                             KyrDeclarativeManifoldAgent* agent) = 0;

  // Non-virtual members.
  /// SetManifoldAttribute with a new attribute whose maker's reference passes to the group.
  void TakeManifoldAttribute(KyrManifoldAttribute* attribute);
  /// Sets the members (nulls dropped) and their types (null: none): 0, or 0x80004005 and no
  /// change when types are given in another number than the list's entries, nulls counted.
  long SetMembers(const KyrListPtrKyrDeclarativeManifold& members, const KyrListValShort* types);
  /// Gives `target` the manager's images of the members (nulls dropped) and this group's
  /// member types; nothing without target, or when this group's types do not match its members.
  void CopyMembersTo(KyrCloneManager& manager, KyrManifoldGroupOrx* target);
  /// The attribute of an image group: the first attribute found among `groups` makes it from
  /// all their attributes; null when none carries one.
  static KyrManifoldAttribute* MakeImageManifoldAttribute(KyrLiveBody* liveBody,
                                                          const KyrListPtrKyrManifoldGroup& groups);

  /// The union, from the last member to the first, of the members' boxes into `box` (emptied
  /// first).
  void GetBoundingBox(KyrMathBox& box);
  /// The interface's check: 0.
  long Check() { return 0; }
  /// " <class>#<tag> : Rep = {...}" with " with type {...}" or " with no type", and a new line.
  void Dump(KyrOrxOutput& out) const override;
  /// Lets the members, their types and the attribute go, then the platform clear.
  void Clear() override;

  // Stream records (KyrManifoldRecords.cpp).
  /// Keeps `id` as the identifier of the feature attribute (read from a record): the attribute
  /// is looked up from it on first use.
  void SetManifoldAttributeId(const KyrOrxAttrId* id);

 protected:
  explicit KyrManifoldGroupOrx(KyrOrxContainer* container);
  /// Appends the members to `links`, named "Rep <i>" with the integer 2 when asked.
  void AppendMemberLinks(KyrListPtrKyrIOrxObject& links, KyrRawCollint* integers,
                         KyrListValKyrString* names) const;
  /// The members' own record (for the kinds' links and copies).
  const KyrListPtrKyrDeclarativeManifold& Members() const { return members_; }
  const KyrListValShort* MemberTypes() const { return memberTypes_; }

  // A held list: declarative manifolds each held by a reference, with the list of their types
  // that it owns (null for none). The members are one; the contextual group's contexts another.
  /// `held` and `heldTypes` become `objects`, each held by a reference (the former ones let go),
  /// and a copy of `types` (none when null).
  static void ReplaceHeld(KyrListPtrKyrDeclarativeManifold& held, KyrListValShort*& heldTypes,
                          const KyrListPtrKyrDeclarativeManifold& objects,
                          const KyrListValShort* types);
  /// Lets every object of `held` go, empties it and deletes its types.
  static void ReleaseHeld(KyrListPtrKyrDeclarativeManifold& held, KyrListValShort*& heldTypes);
  /// `result` becomes the objects of `held` whose type is `type` (none without types).
  static void HeldOfType(const KyrListPtrKyrDeclarativeManifold& held,
                         const KyrListValShort* heldTypes, short type,
                         KyrListPtrKyrDeclarativeManifold& result);
  /// The images through `manager` of the objects of `held` that have a declarative image, in
  /// order.
  static KyrListPtrKyrDeclarativeManifold ImagesOfHeld(
      KyrCloneManager& manager, const KyrListPtrKyrDeclarativeManifold& held);

 private:
  KyrListPtrKyrDeclarativeManifold members_;
  KyrListValShort* memberTypes_ = nullptr;
  KyrManifoldAttribute* attribute_ = nullptr;
  const KyrOrxAttrId* attributeId_ = nullptr;
};
