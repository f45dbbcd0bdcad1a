// The order of faces that share their smallest index: index lists, then boxes and boundary
// vertices compared under a tolerance, on the face's surface or in space.

#include <cmath>
#include <mutex>

#include "KyrFaceOrder.h"
#include "KyrGeoFactory.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrMathTools.h"
#include "KyrBody.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPoint.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdInternalError.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrVqBody.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

namespace {

// Comparison modes of GeometricSort: by level band (0 oldest, 1 index lists first, 2 each
// boundary from its own start), plus 10 when the faces lie on several surfaces.
constexpr int kSeveralSurfaces = 10;

// The level that overrides "FaceOrder_StabilizeSort", read once per process (-2: none).
int StabilizeSortOverride() {
  static int level = -2;
  static std::once_flag once;
  std::call_once(once, [] { level = Get_BOO_Versionning_OrxLevel("FaceOrder_StabilizeSort"); });
  return level;
}

// Tolerance of the comparison: from the factory of the first item's face; 0 without factory.
double ToleranceOf(const KyrFaceOrderItem* item, bool oneSurface) {
  KyrGeoFactory* factory = item && item->_Face ? item->_Face->GetFactory() : nullptr;
  if (!factory) return 0.0;
  // One surface: the length within which the engine's constructions are the same, of the order
  // of the resolution; several surfaces: the resolution itself.
  return oneSurface ? factory->GetTolerance().GetInternalTolerance() : factory->GetResolution();
}

// -1, 1 or 0 for `a` against `b` under `t`: a difference below t is no difference.
int CompareValues(double a, double b, double t) {
  if (std::fabs(a - b) < t || a == b) return 0;
  return a < b ? -1 : 1;
}

int CompareIndexes(const KyrFaceOrderItem* a, const KyrFaceOrderItem* b) {
  const int na = a->_Indexes ? a->_Indexes->Size() : 0;
  const int nb = b->_Indexes ? b->_Indexes->Size() : 0;
  for (int i = 1; i <= na && i <= nb; ++i) {
    const int va = (*a->_Indexes)[i], vb = (*b->_Indexes)[i];
    if (va != vb) return va < vb ? -1 : 1;
  }
  if (na != nb) return na < nb ? -1 : 1;
  return 0;
}

void ComputeParamBox(KyrFaceOrderItem* item) {
  if (item->_ParamBox) return;
  item->_ParamBox = new KyrRawColldouble(4);
  double lowU = 0, lowV = 0, highU = 0, highV = 0;
  const KyrSurLimits* limits = item->_Face ? item->_Face->Get2DBoundingBox() : nullptr;
  if (limits) limits->GetExtremities(lowU, lowV, highU, highV);
  KyrFaceOrder* owner = item->_Owner;
  // Kept in comparison order: low u, high u, low v, high v.
  item->_ParamBox->Append(owner->DiscretizeValue(lowU));
  item->_ParamBox->Append(owner->DiscretizeValue(highU));
  item->_ParamBox->Append(owner->DiscretizeValue(lowV));
  item->_ParamBox->Append(owner->DiscretizeValue(highV));
}

void ComputeSpaceBox(KyrFaceOrderItem* item) {
  if (item->_SpaceBox) return;
  item->_SpaceBox = new KyrRawColldouble(6);
  const KyrMathBox* box = item->_Face ? item->_Face->Get3DBoundingBox() : nullptr;
  KyrMathPoint low, high;
  if (box) {
    low = box->GetLow();
    high = box->GetHigh();
  }
  KyrFaceOrder* owner = item->_Owner;
  const double values[6] = {low.GetX(), high.GetX(), low.GetY(), high.GetY(), low.GetZ(), high.GetZ()};
  for (double v : values) item->_SpaceBox->Append(owner->DiscretizeValue(v));
}

int CompareBoxes(const KyrRawColldouble& a, const KyrRawColldouble& b, double t) {
  for (int i = 1; i <= a.Size() && i <= b.Size(); ++i)
    if (int c = CompareValues(a[i], b[i], t)) return c;
  return 0;
}

// The position of the first point whose first coordinate is below every earlier one by t.
int StartOf(const KyrRawColldouble& first, double t) {
  if (first.Size() < 1) return -1;
  int start = 1;
  double lowest = first[1];
  for (int i = 2; i <= first.Size(); ++i) {
    if (first[i] <= lowest - t && first[i] < lowest) start = i;
    if (first[i] < lowest) lowest = first[i];
  }
  return start;
}

// The start vertex of every edge use of every loop of the face, in loop and cycle order; each
// is given to `visit` as a model point. A vertex without point raises the engine's error.
template <class Visit>
void WalkBoundary(KyrVqFace* face, Visit&& visit) {
  KyrVqLocatedDomains* domains = face ? face->GetDomains() : nullptr;
  for (int d = 0; domains && d < domains->Size(); ++d) {
    KyrVqDomain* domain = (*domains)[d];
    KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
    if (!loop) continue;
    const int uses = loop->GetNbCellUses();
    for (int r = 0; r < uses; ++r) {
      KyrVqVertex* vertex = loop->GetVertexFromRank(r);
      KyrPoint* point = vertex ? vertex->GetPoint() : nullptr;
      if (!point) KyrSubdBlockThrowInternalError(0x2000d);
      visit(point->GetMathPoint());
    }
  }
}

void ComputeParamBoundary(KyrFaceOrderItem* item, double t) {
  if (item->_ParamU) return;
  item->_ParamU = new KyrRawColldouble();
  item->_ParamV = new KyrRawColldouble();
  KyrSurface* surface = item->_Face ? item->_Face->GetSurface() : nullptr;
  KyrFaceOrder* owner = item->_Owner;
  WalkBoundary(item->_Face, [&](const KyrMathPoint& point) {
    KyrSurParam param;
    if (!surface || !surface->InvertPoint(point, param)) KyrSubdBlockThrowInternalError(0x2000d);
    item->_ParamU->Append(owner->DiscretizeValue(param.GetU()));
    item->_ParamV->Append(owner->DiscretizeValue(param.GetV()));
  });
  item->_ParamStart = StartOf(*item->_ParamU, t);
}

void ComputeSpaceBoundary(KyrFaceOrderItem* item, double t, bool discretise) {
  if (item->_SpaceX) return;
  item->_SpaceX = new KyrRawColldouble();
  item->_SpaceY = new KyrRawColldouble();
  item->_SpaceZ = new KyrRawColldouble();
  KyrFaceOrder* owner = item->_Owner;
  WalkBoundary(item->_Face, [&](const KyrMathPoint& point) {
    double x = point.GetX(), y = point.GetY(), z = point.GetZ();
    if (discretise) {
      x = owner->DiscretizeValue(x);
      y = owner->DiscretizeValue(y);
      z = owner->DiscretizeValue(z);
    }
    item->_SpaceX->Append(x);
    item->_SpaceY->Append(y);
    item->_SpaceZ->Append(z);
  });
  item->_SpaceStart = StartOf(*item->_SpaceX, t);
}

// Walks the coordinate lists of both faces cyclically from their start positions; the face
// with fewer points goes first.
int CompareCycles(const KyrRawColldouble* const* a, int startA, const KyrRawColldouble* const* b,
                  int startB, int dimension, double t) {
  const int na = a[0]->Size(), nb = b[0]->Size();
  if (na != nb) return na < nb ? -1 : 1;
  if (na == 0) return 0;
  int pa = startA < 1 ? 1 : startA, pb = startB < 1 ? 1 : startB;
  for (int step = 0; step < na; ++step) {
    for (int c = 0; c < dimension; ++c)
      if (int r = CompareValues((*a[c])[pa], (*b[c])[pb], t)) return r;
    pa = pa % na + 1;
    pb = pb % nb + 1;
  }
  return 0;
}

int CompareParamBoundary(KyrFaceOrderItem* a, KyrFaceOrderItem* b, double t, bool ownStart) {
  ComputeParamBoundary(a, t);
  ComputeParamBoundary(b, t);
  const KyrRawColldouble* la[2] = {a->_ParamU, a->_ParamV};
  const KyrRawColldouble* lb[2] = {b->_ParamU, b->_ParamV};
  return CompareCycles(la, a->_ParamStart, lb, ownStart ? b->_ParamStart : a->_ParamStart, 2, t);
}

int CompareSpaceBoundary(KyrFaceOrderItem* a, KyrFaceOrderItem* b, double t, bool newest) {
  ComputeSpaceBoundary(a, t, newest);
  ComputeSpaceBoundary(b, t, newest);
  const KyrRawColldouble* la[3] = {a->_SpaceX, a->_SpaceY, a->_SpaceZ};
  const KyrRawColldouble* lb[3] = {b->_SpaceX, b->_SpaceY, b->_SpaceZ};
  return newest ? CompareCycles(la, a->_SpaceStart, lb, b->_SpaceStart, 3, t)
                : CompareCycles(la, 1, lb, 1, 3, t);
}

int CompareParamBox(KyrFaceOrderItem* a, KyrFaceOrderItem* b, double t) {
  ComputeParamBox(a);
  ComputeParamBox(b);
  return CompareBoxes(*a->_ParamBox, *b->_ParamBox, t);
}

int CompareSpaceBox(KyrFaceOrderItem* a, KyrFaceOrderItem* b, double t) {
  ComputeSpaceBox(a);
  ComputeSpaceBox(b);
  return CompareBoxes(*a->_SpaceBox, *b->_SpaceBox, t);
}

// The comparison of the platform's quick sort: the criteria of the owner's mode in turn, each
// answering only on a difference.
int CompareItems(const void* first, const void* second) {
  auto* a = static_cast<KyrFaceOrderItem*>(const_cast<void*>(first));
  auto* b = static_cast<KyrFaceOrderItem*>(const_cast<void*>(second));
  const int mode = a->_Owner->GetSortMode();
  const bool oneSurface = mode < kSeveralSurfaces;
  const int band = mode % kSeveralSurfaces;
  const double t = ToleranceOf(a, oneSurface);
  int c = 0;
  if (band >= 1 && (c = CompareIndexes(a, b))) return c;
  if (oneSurface) {
    if (band == 0) {
      if ((c = CompareParamBox(a, b, t))) return c;
      return CompareParamBoundary(a, b, t, false);
    }
    if ((c = CompareParamBoundary(a, b, t, band == 2))) return c;
    return CompareParamBox(a, b, t);
  }
  if (band == 0) {
    if ((c = CompareSpaceBox(a, b, t))) return c;
    return CompareSpaceBoundary(a, b, t, false);
  }
  if ((c = CompareSpaceBoundary(a, b, t, band == 2))) return c;
  return CompareSpaceBox(a, b, t);
}

}  // namespace

void KyrFaceOrder::GeometricSort(KyrRawCollPV* bucket) {
  if (!bucket || bucket->Size() < 2) return;
  auto* head = static_cast<KyrFaceOrderItem*>((*bucket)[1]);
  KyrSurface* surface = head && head->_Face ? head->_Face->GetSurface() : nullptr;
  bool oneSurface = surface != nullptr;
  for (int i = 2; oneSurface && i <= bucket->Size(); ++i) {
    auto* item = static_cast<KyrFaceOrderItem*>((*bucket)[i]);
    oneSurface = item && item->_Face && item->_Face->GetSurface() == surface;
  }
  int band = 2;
  if (level_ < KyrOrxVersionLevel_FaceOrder_NewEqualIndexSort)
    band = 0;
  else if (level_ < KyrOrxVersionLevel_FaceOrder_ErrorSort1)
    band = 1;
  sortMode_ = band + (oneSurface ? 0 : kSeveralSurfaces);
  bucket->QuickSort(&CompareItems);
}

double KyrFaceOrder::DiscretizeValue(double value) {
  if (stabilisation_ < 0) {
    stabilisation_ = 0;
    const int forced = StabilizeSortOverride();
    const int threshold = forced != -2 ? forced : KyrOrxVersionLevel_FaceOrder_StabilizeSort;
    KyrBody* first = inputs_ && inputs_->Size() > 0 ? (*inputs_)[1] : nullptr;
    KyrVqBody* body = first ? KyrOrxTopologyImpl::GetImplementVqBody(first) : nullptr;
    KyrGeoFactory* factory = body ? body->GetFactory() : nullptr;
    if (level_ >= threshold && factory) {
      stabilisation_ = 1;
      double power = 1.0;
      exponentOfTen_ = KyrMathTools::GetExponentOfTen(1.1 * factory->GetResolution(), power);
    }
  }
  return stabilisation_ == 1 ? KyrMathTools::RoundBaseOfTen(value, exponentOfTen_) : value;
}
