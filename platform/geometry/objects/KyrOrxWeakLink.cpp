/*
 * Keeps the weak-link base's destructor out of line, in one translation unit.
 */
#include "KyrOrxWeakLink.h"

KyrOrxWeakLink::~KyrOrxWeakLink() = default;
