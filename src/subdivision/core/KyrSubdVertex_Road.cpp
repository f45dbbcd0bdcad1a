// The boundary step of a vertex's disconnection: a vertex bounds nothing smaller than itself.

#include "KyrSubdVertex.h"

void KyrSubdVertex::DisconnectBoundary(KyrSubdBoolean) {}
