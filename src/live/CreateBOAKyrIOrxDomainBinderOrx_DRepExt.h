#pragma once

class KyrBaseUnknown;
class KyrMetaClass;

/// Creation function of the binding of KyrIOrxDomainBinder to the extension "Orx_DRepExt": the
/// extension, which answers the interface itself. Reports the operation as not built yet.
extern "C" KyrBaseUnknown* CreateBOAKyrIOrxDomainBinderOrx_DRepExt(void* implementation,
                                                                   void* passThrough);

/// The meta object of the extension "Orx_DRepExt", retrieved once: kind 4 over KyrIOrxDomainBinder,
/// extending "Orx_DRep".
const KyrMetaClass* CreateBOAKyrIOrxDomainBinderOrx_DRepExt_MetaObject();
