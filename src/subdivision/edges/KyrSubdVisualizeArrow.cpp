// The arrow head the engine draws on a plane to show a direction in the debug display.

#include "KyrSubdVisualizeArrow.h"

#include "KyrGeoFactory.h"
#include "KyrPLine.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVisuGarbage.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"

void KyrSubdVisualizeArrow(KyrSurface* plane, const KyrSurParam& at, double size, int direction) {
  if (!plane) KyrSubdBlockThrowInternalError();
  if (direction != 1 && direction != -1) return;
  KyrGeoFactory* factory = GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError();
  const double u = at.GetU();
  const double v = at.GetV();
  // The base lies one size behind `at` and the tip two sizes ahead: with u = 10 and size 1,
  // direction 1 puts them at 9 and 12, direction -1 at 11 and 8.
  const double back = u - direction * size;
  const KyrSurParam corners[4] = {KyrSurParam(back, v + size), KyrSurParam(back, v - size),
                                  KyrSurParam(u + direction * 2 * size, v), at};
  KyrSubdVisuGarbage* garbage = GetVisuGarbage(1);
  for (int i = 0; i < 4; ++i) {
    // The modulo closes the outline: for i = 3 the line runs from `at` back to corner 0.
    KyrPLine* line = factory->CreatePLine(plane, corners[i], corners[(i + 1) % 4]);
    if (!line) KyrSubdBlockThrowInternalError();
    garbage->Append(line);
  }
}
