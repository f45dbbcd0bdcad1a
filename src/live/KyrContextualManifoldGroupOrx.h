#pragma once

#include "KyrLiveClassMacros.h"
#include "KyrManifoldGroupOrx.h"

class KyrTransfoManager;

/// The implementation of KyrContextualManifoldGroup: a manifold group with context declarative
/// manifolds (no null entry, each with an optional 16-bit type), which makes its own image in
/// the result of an operation. The group holds a reference on each context.
///
/// Made empty by the body (KyrVqBody::CreateContextualManifoldGroup); the live body fills it
/// through SetMembersAndContexts.
class KyrContextualManifoldGroupOrx : public KyrManifoldGroupOrx {
  KYR_VQ_DECLARE_META();
  KYR_LIVE_DECLARE_CONCRETE();

 public:
  explicit KyrContextualManifoldGroupOrx(KyrOrxContainer* container);
  ~KyrContextualManifoldGroupOrx() override;

  /// The group's interface.
  KyrContextualManifoldGroup* GetAsContextualManifoldGroup() override;
  /// The image group: the members are `images`, the contexts the images of the antecedents'
  /// contexts that touch them, and the attribute made from the antecedents'. Null without
  /// images, when the neighbourhood query fails or when the live body makes no group.
  KyrManifoldGroup* CreateImageGroup(KyrLiveBody* liveBody, KyrListPtrKyrManifoldGroup& antecedents,
                                     KyrListPtrKyrDeclarativeManifold& images,
                                     KyrListValShort* types,
                                     KyrDeclarativeManifoldAgent* agent) override;

  /// SetMembers then SetContexts: 0; on a failure both lists are left empty without types and
  /// the failing status is answered.
  virtual long SetMembersAndContexts(const KyrListPtrKyrDeclarativeManifold& members,
                                     const KyrListValShort* memberTypes,
                                     const KyrListPtrKyrDeclarativeManifold& contexts,
                                     const KyrListValShort* contextTypes);
  /// `contexts` is emptied, then receives the contexts of context type `type`.
  virtual void GetContextsOfType(short type, KyrListPtrKyrDeclarativeManifold& contexts) const;
  /// Both are emptied; then the contexts and their types.
  virtual void GetContexts(KyrListPtrKyrDeclarativeManifold& contexts,
                           KyrListValShort& types) const;
  /// `contexts` is emptied, then receives the contexts.
  virtual void GetContexts(KyrListPtrKyrDeclarativeManifold& contexts) const;

  /// Sets the contexts (nulls dropped) and their types (null: none): 0, or 0x80004005 and no
  /// change when types are given in another number than the contexts without nulls.
  long SetContexts(const KyrListPtrKyrDeclarativeManifold& contexts, const KyrListValShort* types);
  /// CopyMembersTo, then the manager's images of the contexts (nulls dropped) with this group's
  /// context types; the contexts are not copied when the types do not match the images.
  void CopyContentTo(KyrCloneManager& manager, KyrContextualManifoldGroupOrx* target);

  /// A new group of the target factory with the images and the attribute's clone, every time.
  KyrIOrxObject* Clone(KyrCloneManager& manager) override;
  /// A new group with the images and the attribute's moved clone.
  KyrIOrxObject* CloneAndMove3D(KyrTransfoManager& manager) override;
  /// The content replaced in place by its images, then the attribute moved.
  void Move3D(KyrTransfoManager& manager) override;
  /// The members ("Rep <i>"), then the contexts ("Context <i>"), each of kind 2; the three
  /// lists are emptied first.
  void GetLinksOrx(KyrListPtrKyrIOrxObject& links, int linkType, KyrRawCollint* integers,
                   KyrListValKyrString* names) const;
  /// The base line, "       Context : {...}" with the types, and the attribute's dump.
  void Dump(KyrOrxOutput& out) const override;
  /// Lets the contexts go, then the base clear.
  void Clear() override;

  // Stream records (KyrManifoldRecords.cpp).
  /// Written from level 1316 on (flag 1), not below (flag 0).
  bool _IsStreamable(int level, unsigned char& flag) const override;
  void Stream(KyrOrxStream& stream) const override;
  void UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) override;

 private:
  KyrIOrxObject* NewCopy(KyrCloneManager& manager, bool move);

  KyrListPtrKyrDeclarativeManifold contexts_;
  KyrListValShort* contextTypes_ = nullptr;
};
