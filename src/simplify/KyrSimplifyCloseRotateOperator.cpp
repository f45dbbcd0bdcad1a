/*
 * Finds merge groups whose faces lie on both sides of the seam of a closed support, and has those
 * supports turned so that the seam stops cutting the group. SimplifyGroups is the entry: for each
 * group it collects the supports that can be turned, sorts them into classes through
 * AreEquivalentSupports and hands each class to TreatClass. TreatClass measures the faces'
 * parameter boxes against the range of the first support of the class, and calls TurnClass only
 * when StraddlesSeam finds a seam crossed in u or v. The entry stores the groups, the vanishing
 * table and the equivalence classes in fields before any class is treated, because the later steps
 * work on them.
 */
#include "KyrSimplifyCloseRotateOperator.h"

#include <cmath>
#include <vector>

#include "KyrCell.h"
#include "KyrCellTagHashTable.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrGeometricTypes.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrIdenticalSurSur.h"
#include "KyrNotYetBuilt.h"
#include "KyrOffsetSurface.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrSimplifyFaceSurfaces.h"
#include "KyrSimplifyTolerantSurfacesOperator.h"
#include "KyrSurLimits.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrTopData.h"
#include "KyrVqFace.h"

using KyrSimplifyFaceSurfaces::SupportOf;

namespace {

// The parameter interval of `face` in direction 1 (u) or 0 (v) from its parameter box; false
// for a face without box.
bool IntervalOf(KyrCell* face, int direction, double& low, double& high) {
  KyrVqFace* impl = face ? KyrOrxTopologyImpl::GetImplementVqFace(face) : nullptr;
  const KyrSurLimits* box = impl ? impl->Get2DBoundingBox() : nullptr;
  // An empty box has no usable extremities, so it counts as no box and the outputs stay untouched.
  if (!box || box->IsEmpty()) return false;
  double lowU, lowV, highU, highV;
  box->GetExtremities(lowU, lowV, highU, highV);
  low = direction == 1 ? lowU : lowV;
  high = direction == 1 ? highU : highV;
  return true;
}

// Whether the faces of a group straddle the seam of one closed direction of their support,
// whose range is [min, max]: they touch both ends, and after one of them (whose end no other
// face passes from within a step) a face starts more than a step further.
bool StraddlesSeam(const std::vector<KyrCell*>& faces, int direction, double min, double max,
                   double step, double touch) {
  struct Interval {
    double low;
    double high;
  };
  std::vector<Interval> intervals;
  for (KyrCell* face : faces) {
    Interval interval{};
    if (IntervalOf(face, direction, interval.low, interval.high)) intervals.push_back(interval);
  }
  bool start = false;
  bool end = false;
  for (const Interval& interval : intervals) {
    start = start || interval.low < min + touch;
    end = end || interval.high > max - touch;
  }
  // A group that leaves either end of the range free is not cut by the seam, whatever gaps it has
  // inside.
  if (!start || !end) return false;
  // With the range [0, 6.28] and a step of 0.314, faces over [0, 1] and [5, 6.28] straddle:
  // nothing passes the end at 1, and 5 lies beyond 1.314. Faces over [0, 3] and [3, 6.28] do not,
  // since the second carries on past 3. A single face over the whole range has no other face to
  // leave a gap before, so the answer is false.
  for (size_t i = 0; i < intervals.size(); ++i) {
    const double high = intervals[i].high;
    bool passed = false;
    bool after = false;
    for (size_t j = 0; j < intervals.size(); ++j) {
      if (j == i) continue;
      // The comparison of the ends is strict, so two faces that end at the same value do not hide
      // the gap after them.
      passed = passed || (intervals[j].low - step <= high && intervals[j].high > high);
      after = after || intervals[j].low > high + step;
    }
    if (!passed && after) return true;
  }
  return false;
}

}  // namespace

KyrSimplifyCloseRotateOperator::KyrSimplifyCloseRotateOperator(
    KyrGeoFactory* factory, const KyrTopData* data, KyrBody* body_, KyrDomain* domain_,
    KyrOrxJournalList* modificationJournal_, short level_, unsigned char tolerant_)
    : KyrTopOperator(factory, data, KyrBodyFreezeMode_On),
      body(body_),
      domain(domain_),
      modificationJournal(modificationJournal_),
      level(level_),
      tolerant(tolerant_) {}

// The pointers are only cleared, not deleted: the operator owns none of these objects.
KyrSimplifyCloseRotateOperator::~KyrSimplifyCloseRotateOperator() {
  body = nullptr;
  domain = nullptr;
  modificationJournal = nullptr;
  equivalenceClasses = nullptr;
  groups = nullptr;
  vanishing = nullptr;
}

// Each group gathers the closed elementary supports of its faces, sorts them into classes of
// equivalent supports and treats each class: a class whose faces straddle its seam is turned.
void KyrSimplifyCloseRotateOperator::SimplifyGroups(KyrRawCollPV* groups,
                                                    KyrCellTagHashTable* vanishing,
                                                    KyrSimplifyEquivalenceClasses* classes) {
  // The turns replace faces and edges in the groups and in the table of vanishing cells.
  this->groups = groups;
  this->vanishing = vanishing;
  if (tolerant && !classes) KyrOrxnull(__FILE__, __LINE__);
  // A null argument leaves the classes of an earlier call in place.
  if (classes) equivalenceClasses = classes;
  if (!groups) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrGeoFactory* factory = GetFactory();
  const KyrTolerance& tolerance = factory ? factory->GetTolerance() : KyrGetDefaultTolerance();
  // The second phase does two things: it admits tori and spheres, and it lets equivalent supports
  // share a class.
  const bool phase2 = level >= KyrOrxVersionLevel_Simplify_RotateClosedSurface_Phase2;
  // The collection of groups counts from 1, while the cells inside a group count from 0.
  for (int g = 1; g <= groups->Size(); ++g) {
    auto* group = static_cast<KyrCellTagHashTable*>((*groups)[g]);
    if (!group) continue;
    // 1. The distinct supports, until one that cannot be turned.
    KyrListPtrKyrSurface gathered;
    for (int i = 0; i < group->Size(); ++i) {
      KyrSurface* support = SupportOf(group->Get(i));
      if (!support || gathered.Locate(support)) continue;
      // An offset is judged by its reference surface, but the offset itself is what gets gathered.
      KyrSurface* under = support;
      if (KyrGeometricTypes::IsTypeCodeOf(support->GetVolatileType(),
                                          KyrGeometricTypes::kOffsetSurface)) {
        auto* offset = dynamic_cast<KyrOffsetSurface*>(support);
        under = offset ? offset->GetReferenceSurface() : nullptr;
        if (!under) break;
      }
      const unsigned type = under->GetVolatileType();
      const bool turning =
          type == KyrGeometricTypes::kCylinder || type == KyrGeometricTypes::kCone ||
          (phase2 && (type == KyrGeometricTypes::kTorus || type == KyrGeometricTypes::kSphere));
      // This leaves only the loop over the cells: supports gathered before this one are still
      // sorted and treated, later ones are not looked at.
      if (!turning) break;
      if ((type == KyrGeometricTypes::kCylinder || type == KyrGeometricTypes::kCone) &&
          std::fabs(under->GetParamTransformationScale() - 1.0) >
              tolerance.GetEpsgForRelativeTest())
        break;
      gathered.Append(support);
    }
    if (gathered.Size() == 0) continue;
    // 2. The classes: below the second phase each support is a class of its own.
    std::vector<KyrListPtrKyrSurface> sorted;
    for (int i = 1; i <= gathered.Size(); ++i) {
      KyrSurface* support = gathered[i];
      bool placed = false;
      // A support is compared with the first member of each class only, and joins the first class
      // that matches.
      if (phase2)
        for (KyrListPtrKyrSurface& members : sorted)
          if (AreEquivalentSupports(members[1], support)) {
            members.Append(support);
            placed = true;
            break;
          }
      if (!placed) {
        sorted.emplace_back();
        sorted.back().Append(support);
      }
    }
    // An error is given its source here and passed on, which ends the whole entry; turns already
    // made for earlier classes are not undone here.
    try {
      for (KyrListPtrKyrSurface& members : sorted) TreatClass(group, members);
    } catch (KyrError& error) {
      error.SetSource("BOOPER/KyrSimplifyCloseRotateOperator", __LINE__);
      throw;
    }
  }
}

bool KyrSimplifyCloseRotateOperator::AreEquivalentSupports(KyrSurface* representative,
                                                           KyrSurface* candidate) {
  if (tolerant) {
    if (!equivalenceClasses) {
      KyrOrxnull(__FILE__, __LINE__);
      return false;
    }
    KyrTopData data;
    GetTopData(data);
    KyrSimplifyTolerantSurfacesOperator comparison(GetFactory(), &data, equivalenceClasses);
    KyrListPtrKyrSurface pair;
    pair.Append(representative);
    pair.Append(candidate);
    // When the tolerant comparison does not take the pair, control falls through to the
    // identical-surfaces test below.
    if (comparison.SetSurfaces(&pair) == 1) {
      comparison.Run();
      return comparison.GetAcceptance(1, nullptr) == 1 && comparison.GetOrientation(1, 2) == 1;
    }
  }
  KyrIdenticalSurSur* identical =
      KyrCreateIdentical(GetFactory(), GetSoftwareConfiguration(), representative, candidate, 1);
  if (!identical) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  bool same = false;
  try {
    KyrSurLimits limits;
    representative->GetLimits(limits);
    identical->SetLimits(representative, limits);
    candidate->GetLimits(limits);
    identical->SetLimits(candidate, limits);
    identical->Run();
    // The same surface with the opposite orientation is refused, so it starts or joins another
    // class.
    same = identical->IsIdentical() && identical->GetOrientation() == 1;
  } catch (...) {
    // The comparison object must be removed on this path too, before the error goes on, or it
    // would outlive the call.
    identical->Remove();
    throw;
  }
  identical->Remove();
  return same;
}

void KyrSimplifyCloseRotateOperator::TreatClass(KyrCellTagHashTable* group,
                                                const KyrListPtrKyrSurface& members) {
  // The first member stands for the class: its closure and its limits decide for the faces on all
  // the members.
  KyrSurface* support = members[1];
  const bool closedU = support->IsClosedU();
  const bool closedV = support->IsClosedV();
  KyrSurLimits limits;
  support->GetLimits(limits);
  double uMin, vMin, uMax, vMax;
  limits.GetExtremities(uMin, vMin, uMax, vMax);
  std::vector<KyrCell*> faces;
  for (int i = 0; i < group->Size(); ++i)
    if (members.Locate(SupportOf(group->Get(i)))) faces.push_back(group->Get(i));
  KyrGeoFactory* factory = GetFactory();
  const double touch =
      (factory ? factory->GetTolerance() : KyrGetDefaultTolerance()).GetEpsgForLengthTest();
  // The step is a twentieth of the range, about 0.314 for a range of 2 pi, so narrower gaps do not
  // count. The closure test comes first because the ends of an open direction are no seam.
  const bool turnU = closedU && StraddlesSeam(faces, 1, uMin, uMax, (uMax - uMin) / 20.0, touch);
  const bool turnV = closedV && StraddlesSeam(faces, 0, vMin, vMax, (vMax - vMin) / 20.0, touch);
  if (!turnU && !turnV) return;
  // Both directions go in one call, since a support closed in u and v can be straddled in both.
  TurnClass(group, members, turnU, turnV);
}
