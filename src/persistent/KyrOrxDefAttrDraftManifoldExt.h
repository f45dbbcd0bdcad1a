#pragma once

#include "KyrIOrxDomainBinder.h"

class KyrGUID;
class KyrMetaClass;

/// The extension that binds the domain of the draft-manifold attribute for the platform: a
/// domain binder whose domain is "KyrOrxDefAttrDraftManifold". Its meta object is the
/// extension's ("KyrOrxDefAttrDraftManifoldExt", kind 4 over KyrIOrxDomainBinder), made on
/// first use.
class KyrOrxDefAttrDraftManifoldExt : public KyrIOrxDomainBinder {
 public:
  KyrOrxDefAttrDraftManifoldExt();
  ~KyrOrxDefAttrDraftManifoldExt() override;

  /// The extension's meta object.
  static const KyrMetaClass* MetaObject();
  const KyrMetaClass* GetMetaObject() const { return MetaObject(); }
  /// The class identifier of the meta object.
  const KyrGUID& ClassId() const;
  /// 1 when the meta object is, or derives from, the class named `name`.
  int IsAKindOf(const char* name) const;

  /// "KyrOrxDefAttrDraftManifold".
  const char* GetDomainName() const override { return "KyrOrxDefAttrDraftManifold"; }
};
