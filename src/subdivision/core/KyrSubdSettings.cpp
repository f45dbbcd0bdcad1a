/*
 * Keeps the engine's shared settings in file-local variables behind plain functions. The
 * resolution and the garbage holders are made on first demand and then kept. SetFactory and Reset
 * both drop the cached resolution, because it belongs to the factory that was set when it was
 * asked.
 */
#include "KyrSubdSettings.h"

#include <new>

#include "KyrGeoFactory.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdVisuGarbage.h"

namespace {
constexpr unsigned kVisuGarbageSlots = 10;

KyrGeoFactory* theFactory = nullptr;
KyrGeoFactory* theTargetFactory = nullptr;
double theIntersectionThreshold = 0.0;
double theFactoryResolution = 0.0;  // 0.0: not asked yet
KyrSubdVisuGarbage* theVisuGarbage[kVisuGarbageSlots] = {};
}  // namespace

KyrGeoFactory* GetFactory() {
  if (!theFactory) KyrSubdBlockThrowInternalError();
  return theFactory;
}

void SetFactory(KyrGeoFactory* factory) {
  theFactory = factory;
  theFactoryResolution = 0.0;
}

KyrSubdBoolean HasFactory() { return theFactory ? KyrSubdBooleanTrue : KyrSubdBooleanFalse; }

KyrGeoFactory* GetTargetFactory() { return theTargetFactory; }

void SetTargetFactory(KyrGeoFactory* factory) { theTargetFactory = factory; }

double GetIntersectionThreshold() { return theIntersectionThreshold; }

void SetIntersectionThreshold(double threshold) { theIntersectionThreshold = threshold; }

double GetFactoryResolution() {
  // With no factory set, GetFactory raises before the assignment, so the cache stays at 0.0 and a
  // later call asks again.
  if (theFactoryResolution == 0.0) theFactoryResolution = GetFactory()->GetResolution();
  return theFactoryResolution;
}

void FlushGarbage() {}

KyrSubdVisuGarbage* GetVisuGarbage(short slot) {
  // The unsigned conversion turns -1 into 65535, so the single upper-bound test below also rejects
  // negative slots.
  const unsigned index = static_cast<unsigned short>(slot);
  if (index >= kVisuGarbageSlots) KyrSubdBlockThrowInternalError();
  if (!theVisuGarbage[index]) {
    // The nothrow form answers null on failed allocation, which lets the next line report it as an
    // engine error.
    theVisuGarbage[index] = new (std::nothrow) KyrSubdVisuGarbage();
    if (!theVisuGarbage[index]) KyrSubdBlockThrowInternalError();
  }
  return theVisuGarbage[index];
}

namespace KyrSubdSettingsHooks {
void Reset() {
  theFactory = nullptr;
  theTargetFactory = nullptr;
  theIntersectionThreshold = 0.0;
  theFactoryResolution = 0.0;
}
}  // namespace KyrSubdSettingsHooks
