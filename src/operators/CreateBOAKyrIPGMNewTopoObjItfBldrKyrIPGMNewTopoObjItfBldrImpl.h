#pragma once

class KyrBaseUnknown;
class KyrMetaClass;

/// Creation function of the binding of KyrIPGMNewTopoObjItfBldr to the extension
/// "KyrIPGMNewTopoObjItfBldrImpl": the extension, which answers the interface itself. Reports the
/// operation as not built yet.
extern "C" KyrBaseUnknown* CreateBOAKyrIPGMNewTopoObjItfBldrKyrIPGMNewTopoObjItfBldrImpl(
    void* implementation, void* passThrough);

/// The meta object of the extension "KyrIPGMNewTopoObjItfBldrImpl", retrieved once: kind 4 over
/// KyrIPGMNewTopoObjItfBldr, extending "KyrOrxObjectBuilder".
const KyrMetaClass* CreateBOAKyrIPGMNewTopoObjItfBldrKyrIPGMNewTopoObjItfBldrImpl_MetaObject();
