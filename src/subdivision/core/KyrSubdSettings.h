#pragma once

#include "KyrSubdTypes.h"

class KyrGeoFactory;
class KyrSubdVisuGarbage;

// The engine-wide settings: the geometry factory in which the engine works (with its cached
// resolution), a target factory, the intersection threshold, and the holders of
// visualisation garbage. They are process-wide and unguarded: the engine runs on one thread.

/// The engine-wide factory. Raises the engine internal error 0x2000d when none is set.
KyrGeoFactory* GetFactory();
/// Sets the engine-wide factory (null allowed) and forgets the cached resolution.
void SetFactory(KyrGeoFactory* factory);
/// TRUE when an engine-wide factory is set, FALSE otherwise.
KyrSubdBoolean HasFactory();

/// The target factory, null when none is set.
KyrGeoFactory* GetTargetFactory();
/// Sets the target factory (null allowed).
void SetTargetFactory(KyrGeoFactory* factory);

/// The intersection threshold, 0.0 until set.
double GetIntersectionThreshold();
/// Sets the intersection threshold.
void SetIntersectionThreshold(double threshold);

/// The resolution of the engine-wide factory, asked once per factory and cached until the next
/// SetFactory; engine code uses it as the length tolerance of box tests. Raises the engine
/// internal error 0x2000d when it must be asked and no factory is set.
double GetFactoryResolution();

/// Deletes the engine-wide garbage object. The engine keeps none (no code makes one), so there
/// is nothing to delete; the call is kept for the callers that flush at their end.
void FlushGarbage();

/// The visualisation-garbage holder of `slot` (0 to 9), made empty on first use and kept to
/// the end of the process. Raises the engine internal error 0x2000d for a slot outside 0 to 9
/// (a negative slot is outside) or when the holder cannot be made.
KyrSubdVisuGarbage* GetVisuGarbage(short slot);

/// Test support of the engine-wide settings.
namespace KyrSubdSettingsHooks {
/// Clears the two factories, the cached resolution and the threshold (the garbage holders are
/// kept).
void Reset();
}  // namespace KyrSubdSettingsHooks
