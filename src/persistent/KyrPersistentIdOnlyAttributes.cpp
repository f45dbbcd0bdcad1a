#include "KyrPersistentIdOnlyAttributes.h"

// Every attribute class of the persistent-manifold subsystem has files of its own now; the list
// holds no row.
