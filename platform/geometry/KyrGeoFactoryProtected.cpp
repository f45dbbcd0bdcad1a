/*
 * Sets the factory's private ready flag as its friend; GetImplContainer reads it.
 */
#include "KyrGeoFactoryProtected.h"

#include "KyrGeoFactory.h"

void KyrGeoFactoryProtected::InitRootContainer(KyrGeoFactory* factory) {
  if (factory) factory->rootContainerReady_ = true;
}
