/*
 * Hands out the located domains held by the face's surface occurrence, or null while the face has
 * no occurrence.
 */
#include "KyrDomain.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSubdFaceSurface.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqThrowModelError.h"

KyrVqLocatedDomains* KyrVqFace::GetDomains() const {
  return subdFace_ ? subdFace_->GetDomains() : nullptr;
}
