/*
 * Class-level allocation goes straight to the global operators, bypassing the base's pair.
 */
#include "KyrXBooleanFalse.h"

#include <new>

void* KyrXBooleanFalse::operator new(std::size_t size) { return ::operator new(size); }

void KyrXBooleanFalse::operator delete(void* p) { ::operator delete(p); }
