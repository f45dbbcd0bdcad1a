// Homogenisation of the cuttings of a face.

#include "KyrNotYetBuilt.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayCrvParam.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"




















// A point inside the other face is placed against this one at half the resolution; without such
// a point the position is unknown.
KyrSubdPosition KyrSubdFace::PositionFaceVsFace(KyrSubdFace* other) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSurParam inside;
  if (other->ReturnPointInside(inside) != KyrSubdBooleanTrue) return KyrSubdPositionUnknown;
  KyrSubdArrayBoundingEdgeP edges(4);
  KyrSubdArrayCrvParam params(4);
  KyrSubdBoolean onBoundary = KyrSubdBooleanUnset;
  return MathematicalCalculatePosition(inside, KyrSubdBooleanFalse, 0.5 * GetFactoryResolution(),
                                       &edges, &params, &onBoundary, nullptr);
}

// Every loop is recomputed, so that each model edge has its report-done field cleared.
void KyrSubdFace::CalculateTouched(KyrSubdFace* face, KyrSoftwareConfiguration* configuration,
                                   KyrSubdBoolean flag) {
  if (!face || face->_FaceDomains.Size() <= 0) KyrSubdBlockThrowInternalError(0x2000d);
  bool anyLoopTouched = false;
  for (int i = 0; i < face->_FaceDomains.Size(); ++i) {
    KyrVqDomain* domain = face->_FaceDomains[i];
    KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
    if (!loop) continue;
    loop->CalculateTouched(configuration, flag);
    if (loop->IsTouched()) anyLoopTouched = true;
  }
  const bool touched = face->IsTouched() == KyrSubdBooleanTrue || anyLoopTouched;
  if (face->_Class) face->_Class->SetTouched(touched);
}


