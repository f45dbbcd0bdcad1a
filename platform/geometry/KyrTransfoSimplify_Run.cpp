#include <vector>

#include "KyrAssociation.h"
#include "KyrCurve.h"
#include "KyrOrxLinkQuery.h"
#include "KyrOrxObject.h"
#include "KyrOrxnull.h"
#include "KyrSimplifyManager.h"
#include "KyrSurface.h"

namespace {

KyrAssociation* AssociationIn(KyrMapGeoToAssoc* map, KyrOrxObject* object) {
  return map && object ? static_cast<KyrAssociation*>(map->LocateAssoc(object)) : nullptr;
}

std::vector<KyrOrxObject*> LinksOf(const KyrOrxObject* object) {
  std::vector<KyrOrxObject*> links;
  KyrOrxLinkQuery::GetLinks(object, kKyrOrxLinkTypeBuiltOn, links);
  return links;
}

// Compute of `object`, whose output must be a `T`, with in `param` the parameter map of the
// output when that settles it: none (null) when there is no output or the output is the object
// itself, the map of its association (of kind `Association`) when that gives one; answers
// whether it did settle it, false leaving `param` null for the caller to find the map.
template <class Association, class T, class ParamMap>
bool ComputeWithGivenMap(KyrTransfoSimplify& simplify, T* object, KyrMapGeoToAssoc* map, T*& output,
                         const ParamMap*& param) {
  param = nullptr;
  KyrOrxObject* image = nullptr;
  simplify.Compute(object, map, image);
  output = dynamic_cast<T*>(image);
  if (image && output == nullptr) KyrOrxnull(__FILE__, __LINE__);
  if (output == nullptr || output == object) return true;
  if (auto* association = dynamic_cast<Association*>(AssociationIn(map, object))) {
    if (association->GetTransformation()) {
      param = association->GetTransformation();
      return true;
    }
  }
  return false;
}

}  // namespace

void KyrTransfoSimplify::Run(KyrMapGeoToAssoc* map, int) {
  if (map == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // Entries that Compute adds (links met on the way) come after these and are settled through
  // the objects that reach them.
  const int count = map->Size();
  for (int index = 0; index < count; ++index) {
    auto* association = static_cast<KyrAssociation*>(map->GetAssoc(index));
    if (association == nullptr || association->GetIn() == nullptr) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    KyrOrxObject* output = nullptr;
    Compute(association->GetIn(), map, output);
  }
}

void KyrTransfoSimplify::Compute(KyrOrxObject* object, KyrMapGeoToAssoc* map,
                                 KyrOrxObject*& output) {
  output = nullptr;
  if (object == nullptr || map == nullptr || manager_ == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrAssociation* association = AssociationIn(map, object);
  if (association == nullptr) {
    output = object;
    return;
  }
  if (association->GetOut()) {
    output = association->GetOut();
    return;
  }
  // An object to treat (mode 1) keeps itself when nothing it is built on changes; an object
  // replaced by its output (mode 0) that has none takes its image.
  if (association->GetModification() != 0 && IsInvariant(association) &&
      CheckInvarianceOfLinks(object, association, map) == 1) {
    association->SetModification(0);
    association->SetOut(object);
    output = object;
    return;
  }
  // The links are settled first, so that the copy is built on their outputs (the manager answers
  // a settled output as the image of an object) and an invariant link keeps itself. Links lie
  // below the object in dependency dimension: the walk ends.
  for (KyrOrxObject* link : LinksOf(object)) {
    KyrAssociation* linkAssociation = AssociationIn(map, link);
    if (linkAssociation == nullptr || linkAssociation->GetOut()) continue;
    KyrOrxObject* linkOutput = nullptr;
    Compute(link, map, linkOutput);
  }
  output = manager_->ComputeImage(object);
  if (output == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  association->SetOut(output);
}

void KyrTransfoSimplify::ComputeUV(KyrSurface* surface, KyrMapGeoToAssoc* map, KyrSurface*& output,
                                   const KyrMathTransformation2D*& uv) {
  if (ComputeWithGivenMap<KyrAssociation2D>(*this, surface, map, output, uv)) return;
  // The map the manager knows for the image (identity for a replacement given without one).
  manager_->ComputeUV(surface, uv);
}

void KyrTransfoSimplify::ComputeW(KyrCurve* curve, KyrMapGeoToAssoc* map, KyrCurve*& output,
                                  const KyrMathTransformation1D*& w) {
  if (ComputeWithGivenMap<KyrAssociation1D>(*this, curve, map, output, w)) return;
  manager_->ComputeImage(curve);
  const KyrMathTransformation1D* known = manager_->RetrieveTransfoW(curve);
  if (known && !known->IsIdentity()) w = known;
}

int KyrTransfoSimplify::CheckInvarianceOfLinks(KyrOrxObject* object, KyrAssociation* association,
                                               KyrMapGeoToAssoc* map) {
  if (association == nullptr || map == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  const short known = association->GetInvarianceOfLinks();
  if (known == 0 || known == 1) return known;
  int result = 1;
  for (KyrOrxObject* link : LinksOf(object)) {
    KyrAssociation* linkAssociation = AssociationIn(map, link);
    if (linkAssociation == nullptr) continue;
    if (KyrOrxObject* linkOutput = linkAssociation->GetOut()) {
      if (linkOutput != link) result = 0;
    } else if (!IsInvariant(linkAssociation) ||
               CheckInvarianceOfLinks(link, linkAssociation, map) != 1) {
      result = 0;
    }
    if (result == 0) break;
  }
  association->SetInvarianceOfLinks(static_cast<short>(result));
  return result;
}
