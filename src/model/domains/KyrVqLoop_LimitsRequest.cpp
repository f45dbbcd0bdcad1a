// A loop's answer to a limits request. A loop keeps no limits of its own: its cached box on the
// surface is rebuilt from its edges, so the request only reads the state of that box.

#include "KyrMathBox.h"
#include "KyrOrxLimitsRequest.h"
#include "KyrSurLimits.h"
#include "KyrVqLoop.h"

void KyrVqLoop::DoLimitsRequest(KyrOrxLimitsRequest& request, KyrOrxQueryManager*) {
  if (request.GetKind() != 2) return;
  KyrSurLimits limits;
  KyrSurface* surface = nullptr;
  int mode = 0;
  KyrMathBox box;
  HasStreamableBox(limits, surface, mode, box);
}
