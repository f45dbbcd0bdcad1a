#pragma once

class KyrBaseUnknown;
class KyrMetaClass;

/// Creation function of the binding of KyrIOrxDomainBinder to the extension "KyrVqOrxDomainBinder":
/// the extension, which answers the interface itself and names the model's attribute domain
/// "Topology". Null when the binder cannot be allocated.
extern "C" KyrBaseUnknown* CreateBOAKyrIOrxDomainBinderKyrVqOrxDomainBinder(void* implementation,
                                                                            void* passThrough);

/// The meta object of the extension "KyrVqOrxDomainBinder", retrieved once: kind 4 over
/// KyrIOrxDomainBinder, extending "KyrOrxTopology".
const KyrMetaClass* CreateBOAKyrIOrxDomainBinderKyrVqOrxDomainBinder_MetaObject();
