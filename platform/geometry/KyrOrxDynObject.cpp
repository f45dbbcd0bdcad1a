/*
 * The field-free base has nothing to clear and reports itself useless unless a derived class
 * overrides that.
 */
#include "KyrOrxDynObject.h"

KyrOrxDynObject::~KyrOrxDynObject() = default;

void KyrOrxDynObject::Clear() {}

bool KyrOrxDynObject::IsUseless() const { return true; }
