#include "KyrSubdFace.h"
#include "KyrVqDomain.h"
#include "KyrVqLoop.h"

// The first located loop whose edges report a bad curve settles the answer.
int KyrSubdFace::CheckLoopCurves() {
  for (int i = 0; i < _FaceDomains.Size(); ++i) {
    KyrVqDomain* domain = _FaceDomains[i];
    KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
    if (loop && loop->CheckCurve() == KyrSubdBooleanTrue) return 1;
  }
  return -1;
}
