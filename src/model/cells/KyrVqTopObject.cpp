/*
 * Manages the domains and attributes of a top object and tests its bounding box against the
 * factory's infinite limits. The public domain calls turn an interface into the model's own
 * object, then go through the virtual Impl methods, so a derived class can replace the storing
 * step while keeping the entry checks. The domains themselves stay in the located domains returned
 * by GetDomains, which may be null and is fetched anew on each call. The attribute list, by
 * contrast, belongs to this class: it is created on demand and freed at the latest by the
 * destructor.
 */
#include "KyrVqTopObject.h"

#include <cmath>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrMathBox.h"
#include "KyrMathConstants.h"
#include "KyrOrxAttribute.h"
#include "KyrOrxnull.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqDomain.h"
#include "KyrVqLocatedDomains.h"

KYR_VQ_DEFINE_META(KyrVqTopObject, KyrVqTopology)

namespace {
[[noreturn]] void ThrowModelError(int code, const char* member) {
  KYR_THROW(KyrTopObjInternalError(code, member, "KyrVqTopObject"));
}
}  // namespace

KyrVqTopObject::KyrVqTopObject(KyrOrxContainer* container, short dimension, KyrVqBody* body)
    : KyrVqTopology(container, dimension, 0, body) {}

KyrVqTopObject::~KyrVqTopObject() { FreeAllAttributes(); }

// Domains --------------------------------------------------------------------------------------

void KyrVqTopObject::AddDomainWithLocation(KyrDomain* domain, short location) {
  KyrVqDomain* impl = domain ? GetImplementVqDomain(domain) : nullptr;
  if (!impl) {
    KyrOrxnull();
    return;
  }
  AddDomainImpl(impl, location);
}

void KyrVqTopObject::RemoveDomain(KyrDomain* domain, unsigned char removeFromFactory) {
  KyrVqDomain* impl = domain ? GetImplementVqDomain(domain) : nullptr;
  if (!impl) {
    KyrOrxnull();
    return;
  }
  RemoveDomainImpl(impl, removeFromFactory);
}

void KyrVqTopObject::AddDomainImpl(KyrVqDomain* domain, short location) {
  if (!domain) {
    KyrOrxnull();
    return;
  }
  if (GetDimension() < 2) ThrowModelError(KyrTopObjInternalError::kWrongDimension, "AddDomainImpl");
  const short own = domain->GetLocation();
  // The unknown location means "use the domain's own"; any other value must equal it. The 3D and
  // 2D space locations are refused even when the caller's argument agrees with them.
  if ((location != KyrLocationUnknown && own != location) || own == KyrLocationIn3DSpace ||
      own == KyrLocationIn2DSpace)
    ThrowModelError(KyrTopObjInternalError::kBrokenInvariant, "AddDomainImpl");
  KyrVqLocatedDomains* domains = GetDomains();
  if (!domains) ThrowModelError(KyrTopObjInternalError::kNotProvided, "AddDomainImpl");
  domains->Add(domain, own, 0);
}

void KyrVqTopObject::RemoveDomainImpl(KyrVqDomain* domain, unsigned char removeFromFactory) {
  if (GetDimension() < 2)
    ThrowModelError(KyrTopObjInternalError::kWrongDimension, "RemoveDomainImpl");
  KyrVqLocatedDomains* domains = GetDomains();
  if (!domains) ThrowModelError(KyrTopObjInternalError::kNotProvided, "RemoveDomainImpl");
  domains->Remove(domain, removeFromFactory);
}

int KyrVqTopObject::GetNbDomains() const {
  const KyrVqLocatedDomains* domains = GetDomains();
  return domains && domains->Size() > 0 ? domains->Size() : 0;
}

KyrDomain* KyrVqTopObject::GetDomain(int index, short* location) const {
  const KyrVqLocatedDomains* domains = GetDomains();
  if (!domains || index < 1 || index > domains->Size())
    ThrowModelError(KyrTopObjInternalError::kPositionOutOfRange, "GetDomain");
  KyrVqDomain* domain = nullptr;
  short stored = 0;
  // Callers count from 1 and the located domains from 0: with 3 domains, index 3 reads slot 2,
  // while 0 and 4 have already thrown.
  domains->Access(index - 1, domain, stored);
  if (!domain) ThrowModelError(KyrTopObjInternalError::kPositionOutOfRange, "GetDomain");
  // Written only after the last check, so a throw leaves the caller's variable as it was.
  if (location) *location = stored;
  return static_cast<KyrDomain*>(domain->GetInterface());
}

// Attributes -----------------------------------------------------------------------------------

KyrListPtrKyrOrxAttribute* KyrVqTopObject::RetrieveFirstAttribute(unsigned char create) {
  // The object keeps ownership of the list: callers must not delete it, nor hold the pointer
  // across FreeAllAttributes.
  if (!attributes_ && create) attributes_ = new KyrListPtrKyrOrxAttribute;
  return attributes_;
}

void KyrVqTopObject::FreeAllAttributes() {
  KyrListPtrKyrOrxAttribute* attributes = attributes_;
  if (!attributes) return;
  // Detached before any release, so a call that comes back here meanwhile finds no list and cannot
  // release the attributes twice.
  attributes_ = nullptr;
  for (int i = attributes->Size(); i >= 1; --i) {
    KyrOrxAttribute* attribute = (*attributes)[i];
    if (!attribute) {
      KyrOrxnull();
      continue;
    }
    attribute->Release();
  }
  delete attributes;
}

// Infinite geometry ----------------------------------------------------------------------------

// The platform keeps no infinite flag on modeler objects: only the box tells here. The model's
// "operation not provided" error is not flushed with the others, so that a box that cannot be
// computed yet is never taken for a finite one.
unsigned char KyrVqTopObject::HasBoundingBoxInfiniteGeometry() {
  KyrGeoFactory* factory = GetFactory();
  if (!factory) return 0;
  try {
    KyrMathBox box;
    GetBoundingBox(box);
    if (box.IsEmpty()) return 0;

    const double infinite = factory->GetTolerance().GetInfiniteLength();
    const double modelSize = factory->GetModelSize();
    const double resolution = factory->GetResolution();
    const KyrMathBox cube(KyrMathPoint(-infinite, -infinite, -infinite),
                          KyrMathPoint(infinite, infinite, infinite));
    if (!cube.IsContaining(box.GetLow(), 0.0) || !cube.IsContaining(box.GetHigh(), 0.0)) return 1;

    // The model size is kept as a margin unless a corner at that size on all three axes would
    // reach the limit. With infinite 1000, resolution 1 and model size 100, the limit is 899, as
    // 173.2 lies below it; with model size 400, 692.8 passes 599 and the limit becomes 999.
    double limit = infinite - modelSize - resolution;
    if (modelSize * KyrSQRT3 >= limit) limit = infinite - resolution;

    auto farther = [](double low, double high) {
      return std::fabs(low) > std::fabs(high) ? low : high;
    };
    // Choosing per axis gives the farthest corner: low (-5, 1, 0) and high (3, 2, 4) give (-5, 2,
    // 4), whose squared distance is 45. The sign is lost in the squares.
    const double x = farther(box.GetLow().GetX(), box.GetHigh().GetX());
    const double y = farther(box.GetLow().GetY(), box.GetHigh().GetY());
    const double z = farther(box.GetLow().GetZ(), box.GetHigh().GetZ());
    return x * x + y * y + z * z >= limit * limit ? 1 : 0;
  } catch (KyrTopObjInternalError& error) {
    // An operation that the model does not provide yet is no geometric failure: it passes.
    if (error.GetCode() == KyrTopObjInternalError::kNotProvided) throw;
    error.Flush();
    return 0;
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    return 0;
  }
}
