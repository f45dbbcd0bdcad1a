#pragma once

class KyrBaseUnknown;
class KyrMetaClass;

/// Creation function of the binding of KyrIOrxDomainBinder to the extension
/// "KyrOrxDefAttrDraftManifoldExt": the extension, which answers the interface itself. Reports the
/// operation as not built yet.
extern "C" KyrBaseUnknown* CreateBOAKyrIOrxDomainBinderKyrOrxDefAttrDraftManifoldExt(
    void* implementation, void* passThrough);

/// The meta object of the extension "KyrOrxDefAttrDraftManifoldExt", retrieved once: kind 4 over
/// KyrIOrxDomainBinder, extending "KyrOrxDefAttrDraftManifold".
const KyrMetaClass* CreateBOAKyrIOrxDomainBinderKyrOrxDefAttrDraftManifoldExt_MetaObject();
