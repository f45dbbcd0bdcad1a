// A point inside a face, found by the face's engine face in a subdivision session of its own.

#include "KyrFace.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSubdCleanSession.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrSurParam.h"
#include "KyrTopBooleanOperator.h"
#include "KyrVqFace.h"

bool KyrTopBooleanOperator::ReturnPointInside(KyrFace* face, KyrSurParam& parameter) {
  if (!face) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  bool found = false;
  KyrSubdRunWithOwnCollector(GetSoftwareConfiguration(), [&](KyrSubdParameters*) {
    KyrVqFace* vqFace = KyrOrxTopologyImpl::GetImplementVqFace(face);
    KyrSubdFaceSurface* engineFace = vqFace ? vqFace->GetSubdFace() : nullptr;
    if (!KyrSubdOccurence::IsLive(engineFace)) KyrSubdBlockThrowInternalError();
    found = engineFace->ReturnPointInside(parameter) == KyrSubdBooleanTrue;
  });
  return found;
}
