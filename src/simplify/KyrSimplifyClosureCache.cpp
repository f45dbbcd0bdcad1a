// The closure answers of the simplification, cached on the geometry as raw attributes under keys
// of the cache's own, so that every surface and curve is asked once however many groups lie on
// it. The cache lists each geometry it marked, with a reference of its own, so that Clear can
// take its attributes off even when the model let the geometry go meanwhile.

#include "KyrSimplifyClosureCache.h"

#include "KyrCrvLimits.h"
#include "KyrCurve.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrGeometricTypes.h"
#include "KyrMathPoint.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxRawAttribute.h"
#include "KyrOrxnull.h"
#include "KyrPLine.h"
#include "KyrSurParam.h"
#include "KyrRawColl.h"
#include "KyrSubdInternalError.h"
#include "KyrSurface.h"
#include "KyrSurfaceClosure.h"

namespace {

// Lists `geometry` once in `list` (created on first use with room for 10, with its key),
// taking a reference while it is listed.
void ListOnce(KyrRawCollPV*& list, int32_t& key, KyrOrxObject* geometry) {
  if (!list) {
    list = new KyrRawCollPV(10);
    key = KyrGiveUniqueAttributeKey();
  }
  if (list->Locate(geometry)) return;
  list->Append(geometry);
  geometry->AddRef();
}

// Takes the attribute under `key` off every geometry of `list`, lets the geometry go and
// deletes the list.
void Unlist(KyrRawCollPV*& list, int32_t& key) {
  if (list) {
    for (int i = 1; i <= list->Size(); ++i) {
      auto* geometry = static_cast<KyrOrxObject*>((*list)[i]);
      KyrOrxRemoveRawAttribute(geometry, key);
      geometry->Release();
    }
    delete list;
  }
  list = nullptr;
  key = 0;
}

KyrGeoFactory* FactoryOf(const KyrOrxObject* geometry) {
  KyrGeoFactory* factory = geometry->GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError();
  return factory;
}

}  // namespace

KyrSimplifyClosureCache::~KyrSimplifyClosureCache() { Clear(); }

void KyrSimplifyClosureCache::Init() {
  surfacesMarkedInU = surfacesMarkedInV = curvesMarked = nullptr;
  squaredResolution = 0.0;
  uKey = vKey = curveKey = 0;
  for (int i = 0; i < 8; ++i) trueValue[i] = falseValue[i] = 0;
  trueValue[0] = 1;
}

// One direction of a surface: its own closure first; a plane never closes and is not marked;
// otherwise the cached answer, computed once by a surface closure of that iso-parameter type.
static bool IsSurfaceClosed(KyrSimplifyClosureCache& cache, KyrSurface* surface, int type,
                            KyrRawCollPV*& list, int32_t& key) {
  if (!surface) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  if (type == 1 ? surface->IsClosedU() : surface->IsClosedV()) return true;
  KyrSurface* underlying = surface->GetUnderlyingSurface();
  if (underlying && underlying->IsATypeOf(KyrGeometricTypes::kPlane)) return false;
  if (key != 0)
    if (const unsigned char* data = KyrOrxGetRawAttribute(surface, key)) return data[0] != 0;
  KyrSurfaceClosure closure(FactoryOf(surface), surface, type);
  closure.Run();
  const bool closed = closure.IsClosedG0();
  ListOnce(list, key, surface);
  KyrOrxPutRawAttribute(surface, key, closed ? cache.trueValue : cache.falseValue, 8);
  return closed;
}

bool KyrSimplifyClosureCache::IsClosedInU(KyrSurface* surface) {
  return IsSurfaceClosed(*this, surface, 1, surfacesMarkedInU, uKey);
}

bool KyrSimplifyClosureCache::IsClosedInV(KyrSurface* surface) {
  return IsSurfaceClosed(*this, surface, 2, surfacesMarkedInV, vKey);
}

// The closure a curve answers for itself, whatever its limits: a p-line that runs along a
// direction in which its surface closes (its other parameter fixed) closes after one period,
// though its limits, those of an unbounded line, end at two different points. An edge curve
// answers through the curve it is made on.
static bool ClosesByItself(KyrCurve* curve) {
  if (auto* edgeCurve = dynamic_cast<KyrEdgeCurve*>(curve))
    if (KyrCurve* reference = edgeCurve->GetReferenceCurve()) curve = reference;
  auto* line = dynamic_cast<KyrPLine*>(curve);
  KyrSurface* surface = line ? line->GetSurface() : nullptr;
  if (!surface) return false;
  const KyrSurParam& start = line->GetStartParam();
  const KyrSurParam& end = line->GetEndParam();
  const bool alongU = start.GetV() == end.GetV() && start.GetU() != end.GetU();
  const bool alongV = start.GetU() == end.GetU() && start.GetV() != end.GetV();
  return (alongU && surface->IsClosedU()) || (alongV && surface->IsClosedV());
}

bool KyrSimplifyClosureCache::IsCurveClosed(KyrCurve* curve) {
  if (!curve) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  if (ClosesByItself(curve)) return true;
  KyrCrvLimits limits;
  curve->GetLimits(limits);
  // The curve an edge curve is made on answers for it.
  KyrCurve* underlying = curve;
  if (auto* edgeCurve = dynamic_cast<KyrEdgeCurve*>(curve))
    if (KyrCurve* reference = edgeCurve->GetReferenceCurve()) underlying = reference;
  if (underlying->IsATypeOf(KyrGeometricTypes::kLine)) return false;
  if (curveKey != 0)
    if (const unsigned char* data = KyrOrxGetRawAttribute(curve, curveKey)) return data[0] != 0;
  if (squaredResolution == 0.0) {
    const double resolution = FactoryOf(curve)->GetResolution();
    squaredResolution = resolution * resolution;
  }
  const KyrMathPoint low = curve->EvalPoint(limits.GetLow());
  const KyrMathPoint high = curve->EvalPoint(limits.GetHigh());
  const bool closed = low.SquareDistanceTo(high) < squaredResolution;
  ListOnce(curvesMarked, curveKey, curve);
  KyrOrxPutRawAttribute(curve, curveKey, closed ? trueValue : falseValue, 8);
  return closed;
}

// Records "closed" for `surface` under the key of `list`.
static void MarkClosed(KyrSimplifyClosureCache& cache, KyrSurface* surface, KyrRawCollPV*& list,
                       int32_t& key) {
  if (!surface) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  ListOnce(list, key, surface);
  KyrOrxPutRawAttribute(surface, key, cache.trueValue, 8);
}

void KyrSimplifyClosureCache::SetClosedInU(KyrSurface* surface) {
  MarkClosed(*this, surface, surfacesMarkedInU, uKey);
}

void KyrSimplifyClosureCache::SetClosedInV(KyrSurface* surface) {
  MarkClosed(*this, surface, surfacesMarkedInV, vKey);
}

void KyrSimplifyClosureCache::Clear() {
  Unlist(surfacesMarkedInU, uKey);
  Unlist(surfacesMarkedInV, vKey);
  Unlist(curvesMarked, curveKey);
}
