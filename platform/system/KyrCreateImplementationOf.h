#pragma once

class KyrBaseUnknown;
class KyrMetaClass;

/// Asks the object model for the implementation of the interface `itf`: the object made by the
/// creation function of the first binding registered for `itf` (with no implementation and no
/// pass-through pointer). The caller owns the one reference of the answer; null when `itf` is
/// null, no binding names it or its creation gives null.
KyrBaseUnknown* KyrCreateImplementationOf(const KyrMetaClass* itf);
