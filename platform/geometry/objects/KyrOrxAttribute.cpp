/*
 * Stores the attribute's name and supplies a cache invalidation that does nothing.
 */
#include "KyrOrxAttribute.h"

KyrOrxAttribute::KyrOrxAttribute(std::string name) : name_(std::move(name)) {}

KyrOrxAttribute::~KyrOrxAttribute() = default;

void KyrOrxAttribute::InvalidateCaches() {}
