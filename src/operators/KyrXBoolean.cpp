/*
 * Forwards class-level allocation and release to the global operators.
 */
#include "KyrXBoolean.h"

#include <new>

void* KyrXBoolean::operator new(std::size_t size) { return ::operator new(size); }

void KyrXBoolean::operator delete(void* p) { ::operator delete(p); }
