// The incidence queries between top objects: the boundary of a top object, the top objects it
// bounds in a body, and how it lies in the boundary of another one.

#include <memory>

#include "KyrBody.h"
#include "KyrOrxnull.h"
#include "KyrVqActivateTraces.h"
#include "KyrVqBody.h"
#include "KyrVqScanBoundaryTopObjects.h"
#include "KyrVqScanBoundedTopObjects.h"
#include "KyrVqTopObject.h"

int KyrVqTopObject::GetBoundaryTopObjects(KyrTopology** objects, short* orientations, int size,
                                          KyrDomain** domains, KyrGeometry** geometries) {
  std::unique_ptr<KyrVqScanBoundaryTopObjects> scanner(
      new KyrVqScanBoundaryTopObjects(this, objects, orientations, size, domains, geometries));
  if (!scanner) {
    KyrOrxnull();
    return 0;
  }
  // The scanner gathers its finds during the walk down, so the count from CopyResults has a
  // meaning only once Down has returned.
  Down(ScanSearch, ActionSearchPaths, scanner.get(), 5, 0, 0, nullptr);
  return scanner->CopyResults();
}

int KyrVqTopObject::GetBoundedTopObjects(KyrBody* body, KyrTopology** objects, short* orientations,
                                         int size, KyrDomain** domains, KyrGeometry** geometries) {
  if (!body) {
    KyrOrxnull();
    return 0;
  }
  if (IsATypeOf(kBodyCode)) return 0;
  KyrVqBody* impl = GetImplementVqBody(body);
  if (!impl) {
    KyrOrxnull();
    return 0;
  }
  // The walk up follows links that hold for one body at a time, so the body must be its own
  // context before the object's context is compared with it.
  if (impl->GetUpwardLinksBody() != impl)
    impl->EnsureInverseCache(impl, "OldGetBoundedTopObjects", 0);
  // Still in another context after that step, the object has no links to follow for this body.
  if (GetUpwardLinksBody() != impl) return 0;
  std::unique_ptr<KyrVqScanBoundedTopObjects> scanner(new KyrVqScanBoundedTopObjects(
      this, objects, orientations, size, domains, geometries, nullptr, 0));
  if (!scanner) {
    KyrOrxnull();
    return 0;
  }
  Up(ScanSearch, ActionSearchPaths, scanner.get(), 5, 3, 0);
  return scanner->CopyResults();
}

int KyrVqTopObject::IsBoundaryOfTopObject(KyrTopology* other, short* orientations, int size,
                                          KyrDomain** domains, KyrGeometry** geometries,
                                          unsigned char option) {
  KyrVqTopology* otherImpl = other ? GetControlledVqTopology(other, kTopObjectCode) : nullptr;
  if (!otherImpl) {
    KyrOrxnull();
    return 0;
  }
  const short d = GetDimension();
  const short h = GetHighDimension();
  const short od = otherImpl->GetDimension();
  const short oh = otherImpl->GetHighDimension();
  if (d == od && h == oh) return 0;
  if (d == 4) return 0;
  // Dimensions rule out impossible pairs before any scan. With both high dimensions 0, a dimension
  // 1 object against one of dimension 2 goes on, while 2 against 1 answers 0. Equal dimensions can
  // pass only when a high dimension differs from 0. An `other` of dimension 4 skips this filter.
  if (od != 4) {
    if (h != 0 && ((oh == 0 && d >= od) || h > od)) return 0;
    if (h == 0 && ((oh != 0 && d > od) || (oh == 0 && d >= od))) return 0;
  }
  // An `other` without a context is not rejected here; only one that has a context demands that
  // this object share it.
  if (otherImpl->GetUpwardLinksBody() && GetUpwardLinksBody() != otherImpl->GetUpwardLinksBody())
    return 0;

  // No array of objects is passed, since `other` is the one top object looked for; the entries
  // describe its separate uses of this object.
  std::unique_ptr<KyrVqScanBoundedTopObjects> scanner(new KyrVqScanBoundedTopObjects(
      this, nullptr, orientations, size, domains, geometries, otherImpl, option));
  if (!scanner) {
    KyrOrxnull();
    return 0;
  }
  // Going up needs upward links of a common context. Otherwise the walk starts from `other` and
  // looks for this object, with the same scanner collecting the uses in both cases.
  if (HasSameContextOfUpwardLinksWith(otherImpl))
    Up(ScanSearch, ActionSearchPaths, scanner.get(), otherImpl, 0);
  else {
    // The slow way, from the other object down: the activation traces count it.
    if (KyrVqBody::_KyrVqActivateTraces)
      KyrVqActivateTraces::Slow(nullptr, this, otherImpl, "IsBoundaryOfTopObject");
    otherImpl->Down(ScanSearch, ActionSearchPaths, scanner.get(), this, 0, nullptr);
  }
  return scanner->CopyResults();
}
