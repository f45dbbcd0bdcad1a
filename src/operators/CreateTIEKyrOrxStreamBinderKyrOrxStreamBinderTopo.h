#pragma once

class KyrBaseUnknown;
class KyrMetaClass;

/// Creation function of the binding of KyrOrxStreamBinder to the extension
/// "KyrOrxStreamBinderTopo": the tie that presents the interface on the extension. Reports the
/// operation as not built yet.
extern "C" KyrBaseUnknown* CreateTIEKyrOrxStreamBinderKyrOrxStreamBinderTopo(void* implementation,
                                                                             void* passThrough);

/// The meta object of the extension "KyrOrxStreamBinderTopo", retrieved once: kind 1 over
/// KyrOrxStreamBinder, extending "KyrTopologicalObjects".
const KyrMetaClass* CreateTIEKyrOrxStreamBinderKyrOrxStreamBinderTopo_MetaObject();
