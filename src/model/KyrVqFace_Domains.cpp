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

void KyrVqFace::AddDomain(KyrDomain* domainItf, short) {
  CheckFreeze("FaceAddDomain");
  KyrVqDomain* domain = KyrOrxTopologyImpl::GetImplementVqDomain(domainItf);
  if (!domain) {
    KyrOrxnull();
    return;
  }
  if (domain->GetHighDimension() != 2) KYR_VQ_THROW_MODEL_ERROR(0x20003);
  const short location = domain->GetLocation();
  if (location == 3) KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kBrokenInvariant);
  // A loop is added to the engine face with its location and the orientation that its reversed
  // flag gives; the loop's flags are read with the loops themselves.
  if (domain->CastToLoop()) KYR_NOT_YET_BUILT("KyrVqFace::AddDomain(loops)");
  if (domain->GetDimension() == 0) {
    if (location != 2) KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kBrokenInvariant);
    KyrVqLocatedDomains* domains = GetDomains();
    if (!domains) KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kBadOrientation);
    domains->Add(domain, 2, 1);
    return;
  }
  KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kBrokenInvariant);
}

void KyrVqFace::AddDomainImpl(KyrVqDomain* domain, short location) {
  // The base's checks of the location come first; a loop that passes them needs the loops.
  const short own = domain ? domain->GetLocation() : 0;
  if (domain && domain->GetDimension() == 1 && (location == 10 || location == own) && own != 3 &&
      own != 4)
    KYR_NOT_YET_BUILT("KyrVqFace::AddDomainImpl(loops)");
  KyrVqCell::AddDomainImpl(domain, location);
}

double KyrVqFace::CalcArea() {
  const KyrVqLocatedDomains* domains = GetDomains();
  double area = 0.0;
  for (int i = 0; domains && i < domains->Size(); ++i) {
    const KyrVqDomain* domain = (*domains)[i];
    // A loop adds its own area; an isolated vertex adds nothing.
    if (domain && domain->CastToLoop()) KYR_NOT_YET_BUILT("KyrVqFace::CalcArea(loops)");
  }
  return area;
}
