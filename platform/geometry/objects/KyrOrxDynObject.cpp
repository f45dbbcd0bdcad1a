/*
 * Ties the block's extension chain to its lifetime; the block is useless only without extensions.
 */
#include "KyrOrxDynObject.h"

#include "KyrOrxExclusive.h"

KyrOrxDynObject::~KyrOrxDynObject() { KyrOrxExclusive::ReleaseChain(firstExtension_); }

void KyrOrxDynObject::Clear() {}

bool KyrOrxDynObject::IsUseless() const { return firstExtension_ == nullptr; }
