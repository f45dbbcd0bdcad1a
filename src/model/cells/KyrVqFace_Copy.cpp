// Copies and moves of the face through the clone and transformation managers. The face takes the
// image of its surface and the images of its domains; a loop copied for the face being cloned is
// made on the images of its edges with the images of their p-curves, so that the copy's uses
// carry their geometry on the copy's surface when the loop is added.

#include <vector>

#include "KyrCloneManager.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrIOrxObject.h"
#include "KyrMathTransformation2D.h"
#include "KyrOrxnull.h"
#include "KyrSurface.h"
#include "KyrTopObjInternalError.h"
#include "KyrTransfoManager.h"
#include "KyrVqCopySteps.h"
#include "KyrVqDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"

KyrVqFace* KyrVqFace::_CloneFace = nullptr;

namespace {

// Names the face being cloned for the life of the guard, and clears it on every way out.
class CloneFaceScope {
 public:
  explicit CloneFaceScope(KyrVqFace* face) { KyrVqFace::_CloneFace = face; }
  ~CloneFaceScope() { KyrVqFace::_CloneFace = nullptr; }
  CloneFaceScope(const CloneFaceScope&) = delete;
  CloneFaceScope& operator=(const CloneFaceScope&) = delete;
};

KyrVqDomain* DomainOf(KyrOrxObject* object) {
  KyrVqTopology* topology = object ? object->CastToKyrVqTopology() : nullptr;
  return topology ? topology->CastToDomain() : nullptr;
}

// The face's domains, read before any of them changes.
std::vector<KyrVqDomain*> DomainsOf(const KyrVqFace& face) {
  std::vector<KyrVqDomain*> domains;
  if (const KyrVqLocatedDomains* located = face.GetDomains())
    for (int i = 0; i < located->Size(); ++i) domains.push_back((*located)[i]);
  return domains;
}

// The empty copy of `face` with its clonable attributes reported, and its interface; null after a
// null report.
KyrVqFace* NewCopy(KyrVqFace& face, KyrCloneManager& manager) {
  if (!manager.GetTargetFactory()) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrVqTopology* made = KyrVqCopyCreate(face, manager);
  KyrVqFace* copy = made ? made->CastToFace() : nullptr;
  if (!copy) return nullptr;
  KyrVqCopyReportAttributes(face, manager, copy);
  if (!copy->GetInterface()) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  return copy;
}

}  // namespace

KyrIOrxObject* KyrVqFace::Clone(KyrCloneManager& manager) {
  KyrVqFace* copy = NewCopy(*this, manager);
  if (!copy) return nullptr;
  CloneFaceScope scope(copy);
  KyrVqCopyRegister(copy);
  copy->SetGeometryOrientationFrom(this);
  copy->SetInfinite(infinite_);
  short orientation = 1;
  if (KyrSurface* surface = GetSurface(&orientation)) {
    auto* image = dynamic_cast<KyrSurface*>(manager.ComputeImage(surface));
    if (!image) {
      KyrOrxnull(__FILE__, __LINE__);
      return nullptr;
    }
    copy->SetSurface(image, orientation);
  }
  for (KyrVqDomain* domain : DomainsOf(*this)) {
    KyrVqDomain* image = domain ? DomainOf(manager.ComputeImage(domain)) : nullptr;
    if (!image) {
      KyrOrxnull(__FILE__, __LINE__);
      return nullptr;
    }
    copy->AddDomain(static_cast<KyrDomain*>(image->GetInterface()), 3);
    if (KyrVqLoop* loop = image->CastToLoop()) loop->VqDone();
  }
  return copy->GetInterface();
}

// The orientation change of the surface is the transformation's (its determinant's sign) times
// the sign of the determinant of the surface's parameter map.
KyrIOrxObject* KyrVqFace::CloneAndMove3D(KyrTransfoManager& manager) {
  KyrVqFace* copy = NewCopy(*this, manager);
  if (!copy) return nullptr;
  KyrVqCopyRegister(copy);
  copy->SetGeometryOrientationFrom(this);
  copy->SetInfinite(infinite_);

  const bool flip = manager.GetOrientationChange() == -1;
  short orientation = 1;
  if (KyrSurface* surface = GetSurface(&orientation)) {
    const KyrMathTransformation2D* uv = nullptr;
    KyrSurface* image = manager.ComputeUV(surface, uv);
    if (!image) {
      KyrOrxnull(__FILE__, __LINE__);
      return nullptr;
    }
    copy->SetSurface(image, orientation);
    const int change = manager.GetOrientationChange() * (uv ? uv->GetDeterminantSign() : 1);
    if (change == -1) copy->SetGeometryOrientation(static_cast<short>(-orientation));
  }
  const bool copyTurned = copy->GetGeometryOrientation() == -1;

  for (KyrVqDomain* domain : DomainsOf(*this)) {
    if (!domain) {
      KyrOrxnull(__FILE__, __LINE__);
      return nullptr;
    }
    KyrVqDomain* known = DomainOf(manager.ReadImage(domain));
    const bool computed = !known || known == domain;
    KyrVqDomain* image = computed ? DomainOf(manager.Compute(domain)) : known;
    if (!image) {
      KyrOrxnull(__FILE__, __LINE__);
      return nullptr;
    }
    copy->AddDomain(static_cast<KyrDomain*>(image->GetInterface()), 3);
    if (image == domain) RemoveDomain(static_cast<KyrDomain*>(domain->GetInterface()), 0);
    KyrVqLoop* loop = image->CastToLoop();
    if (loop && computed && flip != copyTurned) loop->Invert();
    if (loop) loop->VqDone();
  }
  return copy->GetInterface();
}

void KyrVqFace::Move3D(KyrTransfoManager& manager) {
  KyrVqCopyReportAttributes(*this, manager, nullptr);
  const short remembered = orientation_;
  bool surfaceReplaced = false;
  bool turned = false;
  short orientation = 1;
  if (KyrSurface* surface = GetSurface(&orientation)) {
    const KyrMathTransformation2D* uv = nullptr;
    KyrSurface* image = manager.ComputeUV(surface, uv);
    if (!image) {
      KyrOrxnull(__FILE__, __LINE__);
    } else {
      surfaceReplaced = image != surface;
      if (surfaceReplaced) SetSurface(image, orientation);
      const int change = manager.GetOrientationChange() * (uv ? uv->GetDeterminantSign() : 1);
      if (change == -1) {
        // The loops are handled with the domains below; only the orientation and the shells turn.
        if (GetNumberOfUpwardLinks(0) > 0) InvertShell();
        orientation_ = static_cast<short>(-orientation_);
        turned = true;
      }
    }
  }

  struct Pair {
    KyrVqDomain* domain;
    KyrVqDomain* image;
  };
  std::vector<Pair> pairs;
  const int nbDomains = GetNbDomains();
  for (int i = 1; i <= nbDomains; ++i) {
    KyrDomain* itf = GetDomain(i);
    KyrOrxObject* impl = itf ? itf->GetBoundImplementation() : nullptr;
    KyrVqDomain* domain = DomainOf(impl);
    pairs.push_back({domain, domain ? DomainOf(manager.Compute(domain)) : nullptr});
  }
  KyrVqLocatedDomains* located = GetDomains();
  if (!located)
    KYR_THROW(KyrTopObjInternalError(KyrTopObjInternalError::kNotProvided, "Move3D", "KyrVqFace"));
  for (const Pair& pair : pairs) {
    if (!pair.domain || !pair.image) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    KyrVqLoop* loop = pair.image->CastToLoop();
    if (pair.image != pair.domain) {
      if (loop) loop->VqDone();
      located->Replace(pair.domain, pair.image);
      if (loop && remembered == -1) loop->Invert();
    } else if (loop && surfaceReplaced && turned) {
      loop->Invert();
    }
  }
}
