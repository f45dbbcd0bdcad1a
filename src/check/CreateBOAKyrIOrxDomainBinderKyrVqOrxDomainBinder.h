#pragma once

class KyrBaseUnknown;
class KyrMetaClass;

/// Creation function of the binding of KyrIOrxDomainBinder to the extension "KyrVqOrxDomainBinder":
/// the extension, which answers the interface itself. Reports the operation as not built yet.
extern "C" KyrBaseUnknown* CreateBOAKyrIOrxDomainBinderKyrVqOrxDomainBinder(void* implementation,
                                                                            void* passThrough);

/// The meta object of the extension "KyrVqOrxDomainBinder", retrieved once: kind 4 over
/// KyrIOrxDomainBinder, extending "KyrOrxTopology".
const KyrMetaClass* CreateBOAKyrIOrxDomainBinderKyrVqOrxDomainBinder_MetaObject();
