#pragma once

class KyrBaseUnknown;
class KyrMetaClass;

/// Creation function of the binding of KyrOrxStreamBinder to the extension
/// "KyrOrxStreamBinderTopo": a new tie (one reference for the caller) standing for the binder; the
/// registration of the model classes (KyrOrxStreamBinderTopo::Register) has run when it answers.
/// Both arguments are unused. Null only when the allocation fails.
extern "C" KyrBaseUnknown* CreateTIEKyrOrxStreamBinderKyrOrxStreamBinderTopo(void* implementation,
                                                                             void* passThrough);

/// The meta object of the extension "KyrOrxStreamBinderTopo", retrieved once: kind 1 over
/// KyrOrxStreamBinder, extending "KyrTopologicalObjects".
const KyrMetaClass* CreateTIEKyrOrxStreamBinderKyrOrxStreamBinderTopo_MetaObject();
