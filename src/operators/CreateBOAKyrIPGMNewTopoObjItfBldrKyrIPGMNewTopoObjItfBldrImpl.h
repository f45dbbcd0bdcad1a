#pragma once

class KyrBaseUnknown;
class KyrMetaClass;

/// Creation function of the binding of KyrIPGMNewTopoObjItfBldr to the extension
/// "KyrIPGMNewTopoObjItfBldrImpl": a new builder, which answers the interface itself, with its one
/// reference (made through ToCreateBOA); null when it cannot be allocated.
extern "C" KyrBaseUnknown* CreateBOAKyrIPGMNewTopoObjItfBldrKyrIPGMNewTopoObjItfBldrImpl(
    void* implementation, void* passThrough);

/// The meta object of the extension "KyrIPGMNewTopoObjItfBldrImpl", retrieved once: kind 4 over
/// KyrIPGMNewTopoObjItfBldr, extending "KyrOrxObjectBuilder".
const KyrMetaClass* CreateBOAKyrIPGMNewTopoObjItfBldrKyrIPGMNewTopoObjItfBldrImpl_MetaObject();
