#include "KyrTopoDebug.h"

// A debug object that does not watch the local manifold checks ignores them.
void KyrTopoDebug::isLocallyManifold(KyrBody*, int, unsigned char, unsigned char, KyrListPtrKyrCell,
                                     KyrListPtrKyrCell) {}
