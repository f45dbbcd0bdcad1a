/*
 * Allocation and release use the global operators directly, not the base's pair.
 */
#include "KyrXBooleanTrue.h"

#include <new>

void* KyrXBooleanTrue::operator new(std::size_t size) { return ::operator new(size); }

void KyrXBooleanTrue::operator delete(void* p) { ::operator delete(p); }
