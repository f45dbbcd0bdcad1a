#pragma once

class KyrBaseUnknown;
class KyrMetaClass;

/// Creation function of the binding of KyrICreateInstance to the companion
/// KyrVqStreamFactoryCreate: makes the tie that presents the interface on `implementation` (a
/// KyrVqStreamFactoryCreate*; null: a new companion made by its CreateItself). The tie holds a
/// reference on the companion and forwards CreateInstance to it. `passThrough` is not used.
/// Null when an allocation fails.
extern "C" KyrBaseUnknown* CreateTIEKyrICreateInstanceKyrVqStreamFactoryCreate(void* implementation,
                                                                               void* passThrough);

/// The meta object of the companion (KyrVqStreamFactoryCreate::MetaObject()).
const KyrMetaClass* CreateTIEKyrICreateInstanceKyrVqStreamFactoryCreate_MetaObject();
