#include "KyrSubdContextForFastRunExt.h"

// The context keeps no table of shared faces of its own: nothing of the fast run records one.
// The face-equality manager reads a null table as "none held", so that every shared face it
// inserted is kept, as in a boolean without fast-run context.
KyrAdaptiveHashTable* KyrSubdContextForFastRunExt::GetSharedFaces() { return nullptr; }
