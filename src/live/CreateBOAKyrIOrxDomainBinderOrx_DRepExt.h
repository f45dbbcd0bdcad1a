#pragma once

class KyrBaseUnknown;
class KyrMetaClass;

/// Creation function of the binding of KyrIOrxDomainBinder to the extension "Orx_DRepExt": a new
/// binder (one reference for the caller) whose domain name is "Orx_DRep"; null when there is no
/// memory.
extern "C" KyrBaseUnknown* CreateBOAKyrIOrxDomainBinderOrx_DRepExt(void* implementation,
                                                                   void* passThrough);

/// The meta object of the extension "Orx_DRepExt", retrieved once: kind 4 over KyrIOrxDomainBinder,
/// extending "Orx_DRep".
const KyrMetaClass* CreateBOAKyrIOrxDomainBinderOrx_DRepExt_MetaObject();
