#pragma once

class KyrBaseUnknown;
class KyrMetaClass;

/// Creation function of the binding of KyrICreateInstance to the extension
/// "KyrVqStreamFactoryCreate": the tie that presents the interface on the extension. Reports the
/// operation as not built yet.
extern "C" KyrBaseUnknown* CreateTIEKyrICreateInstanceKyrVqStreamFactoryCreate(void* implementation,
                                                                               void* passThrough);

/// The meta object of the extension "KyrVqStreamFactoryCreate", retrieved once: kind 3 over
/// KyrBaseUnknown, extending "KyrVqStreamFactory".
const KyrMetaClass* CreateTIEKyrICreateInstanceKyrVqStreamFactoryCreate_MetaObject();
