#pragma once

#include "KyrGUID.h"

class KyrBaseUnknown;
class KyrMetaClass;

/// Allocates and constructs the object of an extension class; null when the allocation fails.
using KyrBOAConstructor = KyrBaseUnknown* (*)();

/// The creation step of a binding whose extension class presents the interface `iid` itself
/// (the object model hands the creation function an implementation and a pass-through pointer
/// that such an extension does not use). Answers the object made by `construct`, holding its
/// one reference; null when `meta` or `construct` is null or the allocation fails.
KyrBaseUnknown* ToCreateBOA(const KyrMetaClass* meta, const KyrIID& iid,
                            KyrBOAConstructor construct);
