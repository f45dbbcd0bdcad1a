/*
 * Saves, restores, copies and moves an offset surface through its two links, the host and the
 * reference. Stream and UnStream agree on the order of the links, host first. Clone,
 * CloneAndMove3D and Move3D share ImagesThrough, which fetches both images before a copy is built
 * or a link replaced, so a missing image leaves the links of this surface as they were.
 */
#include "KyrAnalyticOffset.h"
#include "KyrCone.h"
#include "KyrCylinder.h"
#include "KyrGeometricTypes.h"
#include "KyrGeometryCopy.h"
#include "KyrGeometryStream.h"
#include "KyrOrxStream.h"
#include "KyrPlane.h"
#include "KyrSphere.h"
#include "KyrTorus.h"
#include "KyrTransfoManager.h"

using namespace KyrGeometryStream;
using namespace KyrGeometryCopy;

int KyrAnalyticOffset::GetType() const { return kAnalyticOffsetType; }

// Above the reference: the offset of a surface on a host is read after that surface.
int KyrAnalyticOffset::GetStreamPreferedRank() const {
  // A null reference gets kLineRank too: the pointer is tested before its rank is asked.
  return reference_ && reference_->GetStreamPreferedRank() >= kLineRank ? kOffsetOfHostedRank
                                                                       : kLineRank;
}

void KyrAnalyticOffset::Stream(KyrOrxStream& stream) const {
  KyrOrxStreamImpl& out = *stream.GetImpl();
  out.WriteLinkedObjectsCount(this, 2, 0);
  out.WriteObject(nullptr, host_, "Host", 0);
  out.WriteObject(nullptr, reference_, "Reference", 0);
}

void KyrAnalyticOffset::UnStream(KyrOrxStream&, KyrListPtrKyrIOrxObject& linked) {
  CheckCountEquals(linked.Size(), 2, "Host");
  auto* host = Linked<KyrSurface>(linked, 1, KyrGeometricTypes::kSurface, this, "Host");
  // A host of no listed kind fails the five casts, as a null one would, and is refused before
  // SetParts touches this object.
  if (!dynamic_cast<KyrPlane*>(host) && !dynamic_cast<KyrCylinder*>(host) &&
      !dynamic_cast<KyrSphere*>(host) && !dynamic_cast<KyrCone*>(host) &&
      !dynamic_cast<KyrTorus*>(host))
    Refuse(KyrOrxStreamError::kBadReference, "Host");
  auto* reference = Linked<KyrSurface>(linked, 2, KyrGeometricTypes::kSurface, this, "Reference");
  SetParts(host, reference);
}

bool KyrAnalyticOffset::ImagesThrough(KyrCloneManager& manager, KyrSurface*& host,
                                      KyrSurface*& reference) {
  const KyrMathTransformation2D* uv = nullptr;
  host = SupportImage(manager, host_, uv);
  reference = ImageOf(manager, reference_);
  if (!host || !reference) return false;
  // The map is recorded under this source surface, not under its image, and only when both images
  // exist.
  if (uv) manager.SetTransfoUV(this, *uv);
  return true;
}

KyrIOrxObject* KyrAnalyticOffset::Clone(KyrCloneManager& manager) {
  KyrGeoFactory* target = Target(manager);
  KyrSurface* host = nullptr;
  KyrSurface* reference = nullptr;
  if (!target || !ImagesThrough(manager, host, reference)) return nullptr;
  return Answer(new KyrAnalyticOffset(target, host, reference));
}

KyrIOrxObject* KyrAnalyticOffset::CloneAndMove3D(KyrTransfoManager& manager) {
  KyrGeoFactory* target = Target(manager);
  KyrSurface* host = nullptr;
  KyrSurface* reference = nullptr;
  if (!target || !ImagesThrough(manager, host, reference)) return nullptr;
  auto* copy = new KyrAnalyticOffset(target, host, reference);
  // The one difference from Clone: the moved copy is marked modified.
  copy->IsModified();
  return Answer(copy);
}

void KyrAnalyticOffset::Move3D(KyrTransfoManager& manager) {
  // Comes first because ImagesThrough may already record a map in the manager.
  CheckModifiable("AnalyticOffsetMove3D");
  KyrSurface* host = nullptr;
  KyrSurface* reference = nullptr;
  if (!ImagesThrough(manager, host, reference)) return;
  SetParts(host, reference);
  IsModified();
}
