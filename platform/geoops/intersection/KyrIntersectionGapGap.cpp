/*
 * Compares the ends of two gaps in the parameter plane and keeps each pair that coincides within
 * the factory's resolution. The constructor stores the four ends and solves at once, so Run has
 * nothing left to compute. The signature and crossing depend only on the two directions, so all
 * solutions of one operator share them. Reading goes through a cursor that NextPoint must first
 * move onto a solution.
 */
#include "KyrIntersectionGapGap.h"

#include <cmath>

#include "KyrGeoFactory.h"
#include "KyrGeoOperatorsError.h"

namespace {

// Bound on the sine between the two unit directions; at or below it they count as parallel.
constexpr double kSineOfRunningTogether = 1e-6;

}  // namespace

KyrIntersectionGapGap::KyrIntersectionGapGap(KyrGeoFactory* factory, const KyrSurParam& first1,
                                             const KyrSurParam& second1, const KyrSurParam& first2,
                                             const KyrSurParam& second2, int skill)
    : KyrGeoOperator(factory, nullptr, "KyrIntersectionGapGap", skill) {
  if (!factory)
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, "KyrCreateIntersection");
  gaps_[0][0] = first1;
  gaps_[0][1] = second1;
  gaps_[1][0] = first2;
  gaps_[1][1] = second2;
  // Solve reads gaps_, so all four ends must be stored first.
  Solve();
}

KyrIntersectionGapGap::~KyrIntersectionGapGap() = default;

KyrIntersectionGapGap* KyrCreateIntersection(KyrGeoFactory* factory, const KyrSurParam& first1,
                                             const KyrSurParam& second1, const KyrSurParam& first2,
                                             const KyrSurParam& second2, int skill) {
  auto* intersection = new KyrIntersectionGapGap(factory, first1, second1, first2, second2, skill);
  intersection->Run();
  return intersection;
}

// Solve has already filled solutions_; doing nothing here leaves the list and the cursor as they
// are.
int KyrIntersectionGapGap::RunOperator() { return 0; }

void KyrIntersectionGapGap::Solve() {
  solutions_.clear();
  cursor_ = -1;
  const double r = GetFactory()->GetResolution();
  double du[2];
  double dv[2];
  double length[2];
  for (int side = 0; side < 2; ++side) {
    du[side] = gaps_[side][1].GetU() - gaps_[side][0].GetU();
    dv[side] = gaps_[side][1].GetV() - gaps_[side][0].GetV();
    length[side] = std::hypot(du[side], dv[side]);
  }
  // Template for every solution: it keeps the default codes 5 unless both gaps are longer than r,
  // which also keeps the division below away from zero lengths.
  Solution model;
  if (length[0] > r && length[1] > r) {
    // For D1 = (1, 0) and D2 = (0, 2) this is (1 * 2 - 0 * 0) / (1 * 2) = 1, giving signatures 1
    // and 2; swapping the gaps gives -1 and signatures 2 and 1.
    const double sine = (du[0] * dv[1] - dv[0] * du[1]) / (length[0] * length[1]);
    if (std::fabs(sine) > kSineOfRunningTogether) {
      model.signature[0] = sine > 0.0 ? 1 : 2;
      model.signature[1] = sine > 0.0 ? 2 : 1;
      model.crossing = 1;
    } else {
      // Only the sign counts, so the lengths are not divided out: (1, 0) against (-3, 0) gives -3,
      // hence signature 4.
      const double dot = du[0] * du[1] + dv[0] * dv[1];
      model.signature[0] = model.signature[1] = dot > 0.0 ? 3 : 4;
      model.crossing = 4;
    }
  }
  for (int i = 0; i < 2; ++i) {
    // A gap whose ends compare equal has one place only; trying its second end would repeat
    // solutions. The test is ==, not the distance r.
    if (i == 1 && gaps_[0][1] == gaps_[0][0]) break;
    for (int j = 0; j < 2; ++j) {
      if (j == 1 && gaps_[1][1] == gaps_[1][0]) break;
      const KyrSurParam& a = gaps_[0][i];
      const KyrSurParam& b = gaps_[1][j];
      // A distance of exactly r still counts as the same place.
      if (std::hypot(a.GetU() - b.GetU(), a.GetV() - b.GetV()) > r) continue;
      Solution solution = model;
      solution.ends[0] = a;
      solution.ends[1] = b;
      solutions_.push_back(solution);
    }
  }
}

bool KyrIntersectionGapGap::NextPoint() {
  if (cursor_ + 1 >= static_cast<int>(solutions_.size())) {
    // Parking the cursor past the end makes further calls answer false and makes Current throw,
    // instead of leaving the last solution readable. With two solutions it goes -1, 0, 1, 2.
    cursor_ = static_cast<int>(solutions_.size());
    return false;
  }
  ++cursor_;
  return true;
}

const KyrIntersectionGapGap::Solution& KyrIntersectionGapGap::Current(int side,
                                                                      const char* member) const {
  // Checked for every reading, since callers index with side - 1; the crossing is the same on both
  // sides, yet a wrong side raises there too.
  if (side != 1 && side != 2)
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, member);
  if (cursor_ < 0 || cursor_ >= static_cast<int>(solutions_.size()))
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, member);
  return solutions_[cursor_];
}

KyrSurParam KyrIntersectionGapGap::GetSurParam(int side) const {
  return Current(side, "KyrIntersectionGapGap::GetSurParam").ends[side - 1];
}

short KyrIntersectionGapGap::GetPointSignature(int side) const {
  return Current(side, "KyrIntersectionGapGap::GetPointSignature").signature[side - 1];
}

short KyrIntersectionGapGap::GetPointCrossing(int side) const {
  return Current(side, "KyrIntersectionGapGap::GetPointCrossing").crossing;
}
