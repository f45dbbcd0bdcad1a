#pragma once

class KyrBaseUnknown;
class KyrMetaClass;

/// Creation function of the binding of KyrIOrxStreamFactory to the extension "KyrVqStreamFactory":
/// the tie that presents the interface on the extension. Reports the operation as not built yet.
extern "C" KyrBaseUnknown* CreateTIEKyrIOrxStreamFactoryKyrVqStreamFactory(void* implementation,
                                                                           void* passThrough);

/// The meta object of the extension "KyrVqStreamFactory", retrieved once: kind 1 over
/// KyrExtOrxReplay, extending "KyrNull".
const KyrMetaClass* CreateTIEKyrIOrxStreamFactoryKyrVqStreamFactory_MetaObject();
