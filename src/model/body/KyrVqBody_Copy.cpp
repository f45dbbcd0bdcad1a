// Copies and moves of the body through the clone and transformation managers. The body copies
// nothing itself: its domains' images come from the manager, and the copies of domains and cells
// made meanwhile join the body named by _CloneBody.

#include <vector>

#include "KyrCloneManager.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrOrxContainer.h"
#include "KyrOrxnull.h"
#include "KyrTransfoManager.h"
#include "KyrVqBody.h"
#include "KyrVqCopySteps.h"
#include "KyrVqDomain.h"

KyrVqBody* KyrVqBody::_CloneBody = nullptr;

namespace {

// Domains that take the place of others in a move lie in 3D space.
constexpr short kMovedLocation = 3;

// Names the body being cloned for the life of the guard, and clears it on every way out.
class CloneBodyScope {
 public:
  explicit CloneBodyScope(KyrVqBody* body) { KyrVqBody::_CloneBody = body; }
  ~CloneBodyScope() { KyrVqBody::_CloneBody = nullptr; }
  CloneBodyScope(const CloneBodyScope&) = delete;
  CloneBodyScope& operator=(const CloneBodyScope&) = delete;
};

// What a box kept through a transformation becomes: the box moved by the translation when the
// matrix is exactly the identity (the box itself for a zero translation), an empty box for any
// other transformation. `kept` is false when the box cannot be kept because the manager gives no
// linear transformation (a null report).
KyrMathBox BoxThrough(const KyrTransfoManager& manager, const KyrMathBox& box, bool& kept) {
  kept = true;
  if (manager.GetMathNonLinearTransformation()) return KyrMathBox();
  const KyrMathTransformation* linear = manager.GetMathTransformation();
  if (!linear) {
    KyrOrxnull(__FILE__, __LINE__);
    kept = false;
    return KyrMathBox();
  }
  double c[12];
  linear->GetCoef(c);
  const bool identity = c[0] == 1.0 && c[1] == 0.0 && c[2] == 0.0 && c[3] == 0.0 && c[4] == 1.0 &&
                        c[5] == 0.0 && c[6] == 0.0 && c[7] == 0.0 && c[8] == 1.0;
  if (!identity) return KyrMathBox();
  if (c[9] == 0.0 && c[10] == 0.0 && c[11] == 0.0) return box;
  const KyrMathVector shift(c[9], c[10], c[11]);
  return KyrMathBox(box.GetLow() + shift, box.GetHigh() + shift);
}

}  // namespace

// The copy shared by Clone and CloneAndMove3D: `transfo` is the transformation manager of the
// latter, null for a plain copy. A copy that cannot be completed is removed from its factory, so
// that a failed copy leaves no half-made body behind.
KyrIOrxObject* KyrVqBody::CopyInto(KyrCloneManager& manager, KyrTransfoManager* transfo,
                                   const char* caller) {
  KyrVqBody& source = *this;
  KyrVqTopology* made = KyrVqCopyCreate(source, manager);
  KyrVqBody* copy = made ? made->CastToBody() : nullptr;
  if (!copy) {
    if (made) KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrVqCopyReportAttributes(source, manager, copy);

  const bool boxValid = source.GetCachedBoxStatus() == KyrVqTopology::CachedBoxToReset;
  const bool keepBox = manager.OnlyBodiesInInput() && boxValid;
  const KyrMathBox savedBox = keepBox ? source.GetBox3D() : KyrMathBox();

  auto discard = [copy]() {
    if (KyrOrxContainer* container = copy->GetContainer()) container->Remove(copy);
  };
  {
    CloneBodyScope scope(copy);
    try {
      copy->EnsureInverseCache(copy, caller, 1);
      const int nbDomains = source.GetNbDomains();
      for (int i = 1; i <= nbDomains; ++i) {
        KyrVqDomain* domain = source.GetDomainImpl(i);
        KyrVqTopology* image = domain ? KyrVqImageOf(manager, domain) : nullptr;
        KyrVqDomain* imageDomain = image ? image->CastToDomain() : nullptr;
        if (!imageDomain) {
          KyrOrxnull(__FILE__, __LINE__);
          discard();
          return nullptr;
        }
        copy->AddDomainImpl(imageDomain, imageDomain->GetLocation());
        if (imageDomain == domain) imageDomain->EnsureInverseCache(copy, caller, 1);
      }
    } catch (KyrError&) {
      discard();
      throw;
    }
  }

  if (keepBox) {
    KyrMathBox box = savedBox;
    if (transfo) {
      bool kept = true;
      box = BoxThrough(*transfo, savedBox, kept);
      if (!kept) {
        discard();
        return nullptr;
      }
    }
    copy->box3D_ = box;
  }
  const KyrGeoFactory* sourceFactory = source.GetFactory();
  copy->ReframeDesignRange(sourceFactory ? sourceFactory->GetScale() : 1.0, manager);
  return copy->GetInterface();
}

KyrIOrxObject* KyrVqBody::Clone(KyrCloneManager& manager) {
  return CopyInto(manager, nullptr, "Clone");
}

// The factory's scale is passed to the reframing, as for the plain copy: the transformation's
// own change of scale is told by the manager (FactoryScaleIsChanging).
KyrIOrxObject* KyrVqBody::CloneAndMove3D(KyrTransfoManager& manager) {
  return CopyInto(manager, &manager, "CloneAndMove3D");
}

KyrOrxAttribute* KyrVqBody::ReframeDesignLimits(double, KyrCloneManager*) {
  ResetBoundingBox();
  return nullptr;
}

// The domains are read first: replacing one rewrites the located domains. The body being moved
// is named for the whole move and cleared on every way out.
void KyrVqBody::Move3D(KyrTransfoManager& manager) {
  CloneBodyScope scope(this);
  KyrVqCopyReportAttributes(*this, manager, nullptr);
  const bool boxValid = GetCachedBoxStatus() == CachedBoxToReset;
  const KyrMathBox savedBox = boxValid ? box3D_ : KyrMathBox();

  struct Entry {
    KyrVqDomain* domain;
    short location;
  };
  std::vector<Entry> domains;
  for (int i = 1; i <= GetNbDomains(); ++i) {
    Entry entry{nullptr, 0};
    entry.domain = GetDomainImpl(i, &entry.location);
    domains.push_back(entry);
  }
  // The domain taken out for its image: an error while the image is added puts it back, so that
  // a failed move does not lose it from the body.
  Entry out{nullptr, 0};
  try {
    for (const Entry& entry : domains) {
      if (!entry.domain) continue;
      KyrVqTopology* image = KyrVqImageOf(manager, entry.domain);
      KyrVqDomain* imageDomain = image ? image->CastToDomain() : nullptr;
      if (!imageDomain) {
        KyrOrxnull(__FILE__, __LINE__);
        continue;
      }
      if (imageDomain == entry.domain) continue;
      RemoveDomainImpl(entry.domain, 0);
      out = entry;
      AddDomainImpl(imageDomain, kMovedLocation);
      out.domain = nullptr;
    }
  } catch (KyrError&) {
    if (out.domain) AddDomainImpl(out.domain, out.location);
    throw;
  }
  Down(ScanClosure, ActionResetBoxes, nullptr, static_cast<KyrVqTopology*>(nullptr), 1, nullptr);

  if (boxValid) {
    bool kept = true;
    const KyrMathBox box = BoxThrough(manager, savedBox, kept);
    if (kept) box3D_ = box;
  }
  IsModified();
}
