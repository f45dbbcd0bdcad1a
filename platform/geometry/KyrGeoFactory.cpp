/*
 * Sets the model's tolerances, and closes the container while the factory's own members still
 * exist.
 */
#include "KyrGeoFactory.h"

KyrGeoFactory::KyrGeoFactory() : tolerance_(KyrTolerance::Default()) {}

KyrGeoFactory::KyrGeoFactory(const KyrTolerance& tolerance) : tolerance_(tolerance) {}

KyrGeoFactory::~KyrGeoFactory() { CloseFromDestructor(); }
