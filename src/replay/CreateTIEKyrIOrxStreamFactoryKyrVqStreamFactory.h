#pragma once

class KyrBaseUnknown;
class KyrMetaClass;

/// Creation function of the binding of KyrIOrxStreamFactory to the stream factory
/// KyrVqStreamFactory: makes the tie that presents the interface on `implementation` (a
/// KyrVqStreamFactory given as a KyrExtOrxReplay*); the tie holds a reference on it and
/// forwards every interface call to it. `passThrough` is not used. Null for a null
/// implementation (the factory's CreateItself gives none) or when the allocation fails.
extern "C" KyrBaseUnknown* CreateTIEKyrIOrxStreamFactoryKyrVqStreamFactory(void* implementation,
                                                                           void* passThrough);

/// The meta object of the stream factory (KyrVqStreamFactory::MetaObject()).
const KyrMetaClass* CreateTIEKyrIOrxStreamFactoryKyrVqStreamFactory_MetaObject();
