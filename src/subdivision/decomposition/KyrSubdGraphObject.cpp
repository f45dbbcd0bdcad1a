/*
 * Gives the graph operations raising bodies, so a derived class without its own override fails
 * when called, not when compiled.
 */
#include "KyrSubdGraphObject.h"

#include "KyrSubdInternalError.h"

KyrSubdGraphObject::~KyrSubdGraphObject() = default;

void KyrSubdGraphObject::PropagatePosition(KyrSubdConnectedBarSet*) {
  KyrSubdBlockThrowInternalError(0x20002);
}

void KyrSubdGraphObject::SetCell(KyrVqCell*) { KyrSubdBlockThrowInternalError(0x20002); }

void KyrSubdGraphObject::Isolate() { KyrSubdBlockThrowInternalError(0x20002); }
