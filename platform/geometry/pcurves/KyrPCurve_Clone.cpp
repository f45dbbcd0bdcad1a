/*
 * Changes the surface reference through the same Hold as the constructor.
 */
#include "KyrPCurve.h"
#include "KyrSurface.h"

void KyrPCurve::SetSurface(KyrSurface* surface) { Hold(surface_, surface); }
