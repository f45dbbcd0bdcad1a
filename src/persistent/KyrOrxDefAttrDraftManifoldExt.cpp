/*
 * Answers questions about the extension's class by forwarding them to the meta object of the
 * binder's creation function. The constructor asks for that object too, so constructing an
 * extension already triggers its creation.
 */
#include "KyrOrxDefAttrDraftManifoldExt.h"

#include "CreateBOAKyrIOrxDomainBinderKyrOrxDefAttrDraftManifoldExt.h"
#include "KyrMetaClass.h"

KyrOrxDefAttrDraftManifoldExt::KyrOrxDefAttrDraftManifoldExt() { (void)MetaObject(); }

KyrOrxDefAttrDraftManifoldExt::~KyrOrxDefAttrDraftManifoldExt() = default;

const KyrMetaClass* KyrOrxDefAttrDraftManifoldExt::MetaObject() {
  return CreateBOAKyrIOrxDomainBinderKyrOrxDefAttrDraftManifoldExt_MetaObject();
}

const KyrGUID& KyrOrxDefAttrDraftManifoldExt::ClassId() const { return MetaObject()->ClassId(); }

int KyrOrxDefAttrDraftManifoldExt::IsAKindOf(const char* name) const {
  return MetaObject()->IsAKindOf(name);
}
