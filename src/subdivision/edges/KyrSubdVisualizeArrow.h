#pragma once

class KyrSurface;
class KyrSurParam;

/// Draws an arrow head on `plane` at the parameter `at`: four p-lines of the engine factory
/// (GetFactory) kept by the display holder of slot 1. For `direction` 1 the head points along u
/// through (u - size, v + size), (u - size, v - size) and (u + 2 size, v); for -1 against u
/// through (u + size, v + size), (u + size, v - size) and (u - 2 size, v); the lines join the
/// first point to the second, the second to the third, the third to `at` and `at` to the first.
/// Any other direction draws nothing. A null plane, a missing factory or a line that cannot be
/// made (a size too small, a point outside the plane's limits) raises the engine internal error
/// 0x2000d; the lines made before it stay in the holder.
void KyrSubdVisualizeArrow(KyrSurface* plane, const KyrSurParam& at, double size, int direction);
