// The tolerant comparison of surfaces of one canonical kind, remembered in the equivalence
// classes of the running tolerant simplification.

#include "KyrSimplifyTolerantSurfacesOperator.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "KyrDistanceMinPtSur.h"
#include "KyrElementarySurface.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrIdenticalSurSur.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation2D.h"
#include "KyrMathVector.h"
#include "KyrOrxnull.h"
#include "KyrPlane.h"
#include "KyrSimplifyEquivalenceClasses.h"
#include "KyrSubdInternalError.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrToleranceError.h"

namespace {

constexpr unsigned kPlaneType = 0x6090004;
constexpr unsigned kCylinderType = 0x6051005;
constexpr unsigned kConeType = 0x6053005;
constexpr unsigned kSphereType = 0x6052005;
constexpr unsigned kTorusType = 0x6054005;
// The kinds, in the order they are tried.
constexpr unsigned kKinds[] = {kPlaneType, kCylinderType, kConeType, kSphereType, kTorusType};
// Half a degree, in radians.
constexpr double kParallelAngle = 0.0087266463;

// Missing input and a missing canonical form both end as one null report and a null result, so
// callers must test the result or pass it to something that copes with null.
KyrSurface* CanonicalOf(KyrSurface* surface) {
  if (!surface) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrSurface* canonical = surface->GetCanonicalSurface();
  if (!canonical) KyrOrxnull(__FILE__, __LINE__);
  return canonical;
}

// A surface with no canonical form counts as being of no kind, so one such surface in a list makes
// every kind fail in FindCommonType.
bool IsOfKind(KyrSurface* surface, unsigned kind) {
  KyrSurface* canonical = CanonicalOf(surface);
  return canonical && canonical->IsATypeOf(kind) != 0;
}

// The tolerance object whose values T (the resolution, that of the simplification's tolerance
// check) and F (the length epsilon, the smallest length told apart from 0) set the comparison's
// thresholds.
const KyrTolerance& ToleranceOf(KyrGeoFactory* factory) {
  const KyrTolerance& tolerance = factory ? factory->GetTolerance() : KyrGetDefaultTolerance();
  KyrToleranceError(tolerance);
  return tolerance;
}

// The normal of the canonical frame of `surface`.
KyrMathVector FrameNormal(KyrSurface* surface) {
  KyrSurface* canonical = CanonicalOf(surface);
  if (auto* plane = dynamic_cast<KyrPlane*>(canonical))
    return plane->GetFirstDirection() ^ plane->GetSecondDirection();
  if (auto* elementary = dynamic_cast<KyrElementarySurface*>(canonical))
    return elementary->GetFirstDirection() ^ elementary->GetSecondDirection();
  KyrSubdBlockThrowInternalError(0x2000d);
}

}  // namespace

// The two tolerances are copied once here, so a later change in the equivalence classes does not
// reach this operator. Without classes they stay 0 and Run refuses to work.
KyrSimplifyTolerantSurfacesOperator::KyrSimplifyTolerantSurfacesOperator(
    KyrGeoFactory* factory, const KyrTopData* data, KyrSimplifyEquivalenceClasses* classes)
    : KyrTopOperator(factory, data, KyrBodyFreezeMode_On), equivalenceClasses(classes) {
  if (!classes) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  lengthTolerance = classes->GetLengthTolerance();
  totalTolerance = classes->GetTotalTolerance();
}

// Only the flag array belongs to the operator. The list and its surfaces are the caller's, so the
// pointer is just dropped.
KyrSimplifyTolerantSurfacesOperator::~KyrSimplifyTolerantSurfacesOperator() {
  delete[] accepted;
  accepted = nullptr;
  surfaces = nullptr;
  count = 0;
}

// Returns the first kind that all surfaces share, or 0 for a missing, empty or mixed list. The
// inner loop stops at the first surface that does not fit, and list indices start at 1.
unsigned int KyrSimplifyTolerantSurfacesOperator::FindCommonType() const {
  if (!surfaces || surfaces->Size() == 0) return 0;
  for (unsigned kind : kKinds) {
    bool all = true;
    for (int i = 1; all && i <= surfaces->Size(); ++i) all = IsOfKind((*surfaces)[i], kind);
    if (all) return kind;
  }
  return 0;
}

int KyrSimplifyTolerantSurfacesOperator::SetSurfaces(KyrListPtrKyrSurface* list) {
  if (!list || list->Size() == 0) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  // FindCommonType reads the member, so the new list is installed before it is tested and the
  // former one is put back on failure. The kind and grid size are written only after success, so
  // they keep matching whichever list is held.
  KyrListPtrKyrSurface* former = surfaces;
  surfaces = list;
  const unsigned int kind = FindCommonType();
  if (!kind) {
    surfaces = former;
    return 0;
  }
  commonType = kind;
  // Points per parameter direction in ComparePair: a plane is sampled at the 4 corners of the
  // region, a curved kind at 8 points, the corners and the middles of the sides.
  gridSize = kind == kPlaneType ? 2 : 3;
  return 1;
}

// Compares directions only, not positions; the distance d in ComparePair covers those. A normal of
// zero length has no direction and is refused before the division.
bool KyrSimplifyTolerantSurfacesOperator::ParallelFrames(KyrSurface* a, KyrSurface* b) const {
  const KyrMathVector na = FrameNormal(a);
  const KyrMathVector nb = FrameNormal(b);
  const double lengths = na.Norm() * nb.Norm();
  if (lengths <= 0.0) return false;
  const double cosine = na.Dot(nb) / lengths;
  if (cosine == 0.0) return false;  // orthogonal normals
  // Rounding can push the cosine of two parallel normals slightly past 1, for example to
  // 1.0000000000000002, where acos would give NaN; the clamp prevents that.
  double angle = std::acos(std::clamp(cosine, -1.0, 1.0));
  // Opposite normals count as parallel: at 179.7 degrees the angle becomes 0.3 degrees and passes
  // the half-degree limit.
  if (cosine < 0.0) angle = M_PI - angle;
  return angle <= kParallelAngle;
}

// The comparison is not symmetric: b is sampled, distances are measured to a, and a's recorded
// tolerance is added. Swapping the arguments can change both results. The grid size must have been
// set by SetSurfaces.
void KyrSimplifyTolerantSurfacesOperator::ComparePair(KyrSurface* a, KyrSurface* b,
                                                      unsigned char& acceptedPair,
                                                      double& deviation) {
  acceptedPair = 0;
  deviation = 0.0;
  KyrGeoFactory* factory = GetFactory();
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  KyrIdenticalSurSur* identical = KyrCreateIdentical(factory, configuration, a, b, 1);
  if (!identical) KyrSubdBlockThrowInternalError(0x2000d);
  try {
    identical->Run();
    if (identical->IsIdentical()) {
      // Identical surfaces skip the sampling and keep the deviation of 0, so a's recorded
      // tolerance is not added for them.
      acceptedPair = 1;
      identical->Remove();
      return;
    }

    // Sample b over its recorded region (its own limits without one); the centre of a 3 x 3
    // grid is left out.
    KyrSurLimits region;
    if (const KyrSurLimits* recorded = equivalenceClasses->GetRegion(b))
      region = *recorded;
    else
      b->GetLimits(region);
    KyrSurLimits limitsOfA;
    if (const KyrSurLimits* recorded = equivalenceClasses->GetRegion(a))
      limitsOfA = *recorded;
    else
      a->GetLimits(limitsOfA);
    double lowU, lowV, highU, highV;
    region.GetExtremities(lowU, lowV, highU, highV);
    double d = 0.0;
    for (int ku = 0; ku < gridSize; ++ku)
      for (int kv = 0; kv < gridSize; ++kv) {
        if (gridSize == 3 && ku == 1 && kv == 1) continue;
        // The range is a double and is multiplied before the division, so no integer division
        // occurs. With limits 0 to 6 and a grid of 3, ku gives 0, 3 and 6.
        const double u = lowU + (highU - lowU) * ku / (gridSize - 1);
        const double v = lowV + (highV - lowV) * kv / (gridSize - 1);
        const KyrMathPoint point = b->EvalPoint(KyrSurParam(u, v));
        KyrDistanceMinPtSur* distance =
            KyrCreateDistanceMinLim(factory, configuration, point, a, limitsOfA, 1, 1, 1);
        // The distance operator is released on both paths: here before the error travels on, and
        // below after a normal run. The outer handler then releases the identity operator.
        try {
          distance->Run();
          d = std::max(d, distance->GetDistance());
        } catch (...) {
          distance->Remove();
          throw;
        }
        distance->Remove();
      }
    // The deviation is set for rejected pairs too, because Run adds it to the ordering sum. With a
    // recorded tolerance of 0.002 and d of 0.003 it is 0.005, which is tested against the total
    // tolerance while d alone is tested against the length tolerance.
    deviation = equivalenceClasses->GetSupportTolerance(a) + d;
    acceptedPair =
        ParallelFrames(a, b) && deviation <= totalTolerance && d <= lengthTolerance ? 1 : 0;
  } catch (...) {
    identical->Remove();
    throw;
  }
  identical->Remove();
}

// The margin under which Run treats two deviation sums as equal. A length epsilon of 0.001 and a
// resolution of 0.01 would give 0.001 * 0.01 * 100 = 0.001.
double KyrSimplifyTolerantSurfacesOperator::OrderingThreshold() const {
  const KyrTolerance& tolerance = ToleranceOf(GetFactory());
  return tolerance.GetEpsgForLengthTest() * tolerance.GetResolution() * 100.0;
}

int KyrSimplifyTolerantSurfacesOperator::Run() {
  // The caller owns the list and may have changed it since SetSurfaces, so the common kind is
  // worked out again and must still match the stored one.
  if (!equivalenceClasses || !surfaces || surfaces->Size() == 0 || FindCommonType() != commonType) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  if (!commonType) return 0;
  const int n = surfaces->Size();
  delete[] accepted;
  accepted = new unsigned char[n];
  count = n;
  // A single surface has nothing to be compared with and is accepted at once.
  if (n == 1) {
    accepted[0] = 1;
    allAccepted = 1;
    return 0;
  }

  struct Record {
    double sum;
    KyrSurface* surface;
    int index;
    unsigned char accepted;
  };
  std::vector<Record> records;
  records.reserve(n);
  for (int i = 1; i <= n; ++i) {
    KyrSurface* si = (*surfaces)[i];
    double sum = 0.0;
    unsigned char acceptance = 1;
    // Visits each ordered pair, so three surfaces give six lookups. Surface i takes the role of a,
    // the candidate to replace the others, and its sum measures how far it is from them.
    for (int j = 1; j <= n; ++j) {
      if (j == i) continue;
      KyrSurface* sj = (*surfaces)[j];
      unsigned char pairAccepted = 0;
      double deviation = 0.0;
      int hasTransformation = 0;
      // Only a pair with no recorded relation is compared. It is recorded with a null
      // transformation, which ComputeTransformation fills in later when the map is wanted.
      if (!equivalenceClasses->GetRelation(si, sj, pairAccepted, deviation, nullptr,
                                           hasTransformation)) {
        ComparePair(si, sj, pairAccepted, deviation);
        equivalenceClasses->SetRelation(si, sj, pairAccepted, deviation, nullptr);
      }
      sum += deviation;
      // One rejected pair is enough to reject surface i, but the loop goes on so that its sum
      // covers all the others.
      acceptance = acceptance && pairAccepted ? 1 : 0;
    }
    records.push_back(Record{sum, si, i, acceptance});
  }

  // By increasing deviation sum; runs of practically equal sums keep their list order.
  const double threshold = OrderingThreshold();
  // Closeness within a threshold is not transitive and cannot serve as a sort comparator. The
  // exact sort comes first, and the runs of close sums are then put back in list order.
  std::stable_sort(records.begin(), records.end(),
                   [](const Record& x, const Record& y) { return x.sum < y.sum; });
  for (size_t start = 0; start < records.size();) {
    size_t end = start + 1;
    // Each sum is compared with its neighbour, not with the start of the run. With a threshold of
    // 0.01, the sums 1.000, 1.008 and 1.016 form one run although its ends are 0.016 apart.
    while (end < records.size() && std::fabs(records[end].sum - records[end - 1].sum) <= threshold)
      ++end;
    std::sort(records.begin() + start, records.begin() + end,
              [](const Record& x, const Record& y) { return x.index < y.index; });
    start = end;
  }

  allAccepted = 1;
  for (int k = 0; k < n; ++k) {
    const Record& record = records[k];
    // The flags follow the order the list will have afterwards. For sums 5, 1, 3 the records come
    // out as surfaces 2, 3, 1: with reordering, surface 2's flag goes to position 0, otherwise to
    // position 1.
    const int position = reorder == 1 ? k : record.index - 1;
    accepted[position] = record.accepted;
    if (!record.accepted) allAccepted = 0;
  }
  // Overwrites the caller's list, so indices given to later calls refer to the new order.
  if (reorder == 1)
    for (int k = 0; k < n; ++k) (*surfaces)[k + 1] = records[k].surface;
  return 0;
}

unsigned char KyrSimplifyTolerantSurfacesOperator::GetAcceptance(unsigned char all,
                                                                 unsigned char* flags) const {
  // The array must hold as many flags as the list had surfaces at the last Run. Before any Run the
  // count is 0 and nothing is written.
  if (flags)
    for (int k = 0; k < count; ++k) flags[k] = accepted[k];
  if (all == 1) return allAccepted;
  for (int k = 0; k < count; ++k)
    if (accepted[k]) return 1;
  return 0;
}

void KyrSimplifyTolerantSurfacesOperator::ParameterMap(KyrSurface* s1, KyrSurface* s2,
                                                       KyrMathTransformation2D& map) const {
  auto* e1 = dynamic_cast<KyrElementarySurface*>(CanonicalOf(s1));
  auto* e2 = dynamic_cast<KyrElementarySurface*>(CanonicalOf(s2));
  if (e1 && e2) {
    // The angles are radians and the heights lengths on both surfaces (scale 1): the matrix
    // holds signs. u turns about the cross product of the first two directions, v (a height,
    // or an angle about the centre) follows the third direction.
    const KyrMathVector n1 = e1->GetFirstDirection() ^ e1->GetSecondDirection();
    const KyrMathVector n2 = e2->GetFirstDirection() ^ e2->GetSecondDirection();
    const double uSign = n1.Dot(n2) < 0.0 ? -1.0 : 1.0;
    const double vSign = e1->GetThirdDirection().Dot(e2->GetThirdDirection()) < 0.0 ? -1.0 : 1.0;
    const KyrMathVector& first = e1->GetFirstDirection();
    // The angle of s1's first direction measured in the frame of s2, which is where u = 0 of s1
    // lands. If that direction equals s2's second direction the shift is pi/2; if it is the
    // opposite, atan2 gives -pi/2 and the next step makes it 3 pi/2.
    double uShift =
        std::atan2(first.Dot(e2->GetSecondDirection()), first.Dot(e2->GetFirstDirection()));
    if (uShift < 0.0) uShift += 2.0 * M_PI;
    double vShift = 0.0;
    // Only these two kinds have a height as v, so only they need the distance between the origins
    // along s2's axis. For an angular v the shift stays 0.
    if (IsOfKind(s2, kCylinderType) || IsOfKind(s2, kConeType))
      vShift = (e1->GetOrigin() - e2->GetOrigin()).Dot(e2->GetThirdDirection());
    map = KyrMathTransformation2D(uSign, 0.0, 0.0, vSign, uShift, vShift);
    return;
  }
  auto* p1 = dynamic_cast<KyrPlane*>(CanonicalOf(s1));
  auto* p2 = dynamic_cast<KyrPlane*>(CanonicalOf(s2));
  if (!p1 || !p2) KyrSubdBlockThrowInternalError(0x2000d);
  KyrMathVector first = p2->GetFirstDirection();
  KyrMathVector second = p2->GetSecondDirection();
  // Dividing by the squared length turns a dot product into a parameter even when the direction is
  // not a unit vector. With a direction of length 2, a point 6 away along it gives 2 * 6 / 4 = 3.
  // This relies on the two directions being perpendicular.
  first = first * (1.0 / first.SquareNorm());
  second = second * (1.0 / second.SquareNorm());
  const KyrMathVector shift = p1->GetOrigin() - p2->GetOrigin();
  map = KyrMathTransformation2D(
      first.Dot(p1->GetFirstDirection()), first.Dot(p1->GetSecondDirection()),
      second.Dot(p1->GetFirstDirection()), second.Dot(p1->GetSecondDirection()), first.Dot(shift),
      second.Dot(shift));
}

int KyrSimplifyTolerantSurfacesOperator::ComputeTransformation(
    KyrMathTransformation2D* transformation, int i, int j, unsigned char check,
    const KyrSurLimits* limitsI, const KyrSurLimits* limitsJ) {
  (void)limitsI;
  (void)limitsJ;
  const int n = surfaces ? surfaces->Size() : 0;
  if (!transformation || i < 1 || i > n || j < 1 || j > n || !equivalenceClasses) {
    KyrOrxnull(__FILE__, __LINE__);
    return 1;
  }
  KyrSurface* si = (*surfaces)[i];
  KyrSurface* sj = (*surfaces)[j];
  if (!IsOfKind(si, commonType) || !IsOfKind(sj, commonType)) {
    KyrOrxnull(__FILE__, __LINE__);
    return 1;
  }
  unsigned char pairAccepted = 0;
  double deviation = 0.0;
  int hasTransformation = 0;
  const bool known = equivalenceClasses->GetRelation(si, sj, pairAccepted, deviation,
                                                     transformation, hasTransformation);
  // A relation recorded by Run has its acceptance and deviation but no map. The map is added and
  // both values are written back unchanged; the comparison runs only for an unknown pair.
  if (!known || !hasTransformation) {
    if (!known) ComparePair(si, sj, pairAccepted, deviation);
    ParameterMap(si, sj, *transformation);
    equivalenceClasses->SetRelation(si, sj, pairAccepted, deviation, transformation);
  }
  // The answer concerns the map alone: a pair rejected by the comparison still gets its
  // transformation and a 1 here.
  if (check != 1) return 1;
  if (commonType == kPlaneType) return 1;
  if (commonType != kCylinderType && commonType != kSphereType && commonType != kConeType &&
      commonType != kTorusType)
    return 0;
  // The rectangle of i, carried onto j, must lie in the rectangle of j modulo j's periods.
  KyrSurLimits rectangleI;
  KyrSurLimits rectangleJ;
  if (limitsI)
    rectangleI = *limitsI;
  else
    si->GetLimits(rectangleI);
  if (limitsJ)
    rectangleJ = *limitsJ;
  else
    sj->GetLimits(rectangleJ);
  KyrSurLimits full;
  // The periods come from j's own full limits, not from rectangleJ, which may cover only part of a
  // turn. A direction that is not closed gets period 0.
  sj->GetLimits(full);
  double lowU, lowV, highU, highV;
  full.GetExtremities(lowU, lowV, highU, highV);
  const double periodU = sj->IsClosedU() ? highU - lowU : 0.0;
  const double periodV = sj->IsClosedV() ? highV - lowV : 0.0;
  const KyrTolerance& tolerance = ToleranceOf(GetFactory());
  // A closed u with period 6.28 and a resolution of 0.001 gives a slack of 0.00628. With no u
  // period the length epsilon takes its place, so the slack does not drop to 0.
  const double slack =
      std::max(periodU, tolerance.GetEpsgForLengthTest()) * tolerance.GetResolution();
  return rectangleJ.IsContaining(rectangleI, *transformation, periodU, periodV, slack) ? 1 : 0;
}

// For elementary surfaces the determinant is the product of the two signs, so reversing u alone
// gives -1 and reversing both gives 1. The call can also record the pair and its map in the
// equivalence classes.
int KyrSimplifyTolerantSurfacesOperator::GetOrientation(int i, int j) {
  KyrMathTransformation2D map;
  ComputeTransformation(&map, i, j, 0, nullptr, nullptr);
  const double determinant = map.GetDeterminant();
  return determinant > 0.0 ? 1 : determinant < 0.0 ? -1 : 0;
}
