#pragma once

class KyrBaseUnknown;
class KyrMetaClass;

/// Creation function of the binding of KyrIOrxDomainBinder to the extension
/// "KyrOrxDefAttrDraftManifoldExt": a new extension (one reference for the caller), which answers
/// the interface itself; null when there is no memory.
extern "C" KyrBaseUnknown* CreateBOAKyrIOrxDomainBinderKyrOrxDefAttrDraftManifoldExt(
    void* implementation, void* passThrough);

/// The meta object of the extension "KyrOrxDefAttrDraftManifoldExt", retrieved once: kind 4 over
/// KyrIOrxDomainBinder, extending "KyrOrxDefAttrDraftManifold".
const KyrMetaClass* CreateBOAKyrIOrxDomainBinderKyrOrxDefAttrDraftManifoldExt_MetaObject();
