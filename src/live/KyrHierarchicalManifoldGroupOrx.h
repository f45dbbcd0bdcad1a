#pragma once

#include "KyrLiveClassMacros.h"
#include "KyrManifoldGroupOrx.h"

class KyrHierarchicalManifoldGroup;
class KyrTransfoManager;

/// The implementation of KyrHierarchicalManifoldGroup: a manifold group whose members are set
/// from outside. It makes no image of its own and writes nothing in dumps.
class KyrHierarchicalManifoldGroupOrx : public KyrManifoldGroupOrx {
  KYR_VQ_DECLARE_META();
  KYR_LIVE_DECLARE_CONCRETE();

 public:
  explicit KyrHierarchicalManifoldGroupOrx(KyrOrxContainer* container);
  ~KyrHierarchicalManifoldGroupOrx() override;

  /// Null.
  KyrManifoldGroup* CreateImageGroup(KyrLiveBody* liveBody, KyrListPtrKyrManifoldGroup& antecedents,
                                     KyrListPtrKyrDeclarativeManifold& images,
                                     KyrListValShort* types,
                                     KyrDeclarativeManifoldAgent* agent) override;
  /// The base SetMembers.
  virtual long SetMembers(const KyrListPtrKyrDeclarativeManifold& members,
                          const KyrListValShort* types);

  /// A new group of the target factory with the images of the members; the attribute is not
  /// carried (null, with a null report, when no group can be made).
  KyrIOrxObject* Clone(KyrCloneManager& manager) override;
  /// The same as Clone.
  KyrIOrxObject* CloneAndMove3D(KyrTransfoManager& manager) override;
  /// The members replaced in place by their images.
  void Move3D(KyrTransfoManager& manager) override;
  /// The members ("Rep <i>"), each of kind 2; the three lists are emptied first.
  void GetLinksOrx(KyrListPtrKyrIOrxObject& links, int linkType, KyrRawCollint* integers,
                   KyrListValKyrString* names) const;
  /// Writes nothing.
  void Dump(KyrOrxOutput& out) const override;

  // Stream records (KyrManifoldRecords.cpp).
  /// Written from level 1316 on (flag 1), not below (flag 0).
  bool _IsStreamable(int level, unsigned char& flag) const override;
  void Stream(KyrOrxStream& stream) const override;
  void UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) override;
};
