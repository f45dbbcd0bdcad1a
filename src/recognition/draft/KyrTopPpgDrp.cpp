/*
 * Checks whether a ring of planes, possibly separated by cylinders, shares one draft, and writes
 * that draft to the skin it was built on. Propagate picks triples of planes around the ring and
 * passes them to SolveDraft, which stores an angle and a vector for each triple that agrees with
 * the earlier ones. Finish averages the stored results into the skin unless the ring was refused.
 * CommitSkin must follow Propagate, since the refusal flag it reads starts out false.
 */
#include "KyrTopPpgDrp.h"

#include <algorithm>
#include <cmath>

#include "KyrOrxnull.h"
#include "KyrTopPpgDraftSolve.h"
#include "KyrTopRecFac.h"
#include "KyrTopRecSki.h"

KYR_DEFINE_POOL(KyrTopPpgDrp, kyrorxPoolTEMP, 4)

namespace {
constexpr double kPi = 3.14159265358979323846;
// The right-hand value of the three-plane system: x = u (c / cos theta).
constexpr double kRightHand = 0.7;

// A zero vector gives 0, the same as parallel vectors, so SolveDraft rejects a plane with a null
// normal through its parallelism test.
double AngleBetween(const KyrMathVector& a, const KyrMathVector& b) {
  const double na = a.Norm(), nb = b.Norm();
  if (na == 0.0 || nb == 0.0) return 0.0;
  return std::acos(std::clamp(a.Dot(b) / (na * nb), -1.0, 1.0));
}

}  // namespace

KyrTopPpgDrp::KyrTopPpgDrp(KyrTopRecContainer* container, KyrTopRecSki* skin)
    : KyrTopPpgExt(container, skin) {
  initialised_ = false;
  ringWithCylinders_ = skin && skin->IsRingWithCylinders();
  if (skin && !ringWithCylinders_ && !skin->IsAllPlanar()) RaiseInvalidInput();
}

void KyrTopPpgDrp::Init() {
  if (faces_.Size() < 3) RaiseInvalidInput();
  initialised_ = true;
}

// Every three consecutive planes of the ring must agree on one pulling direction and one draft
// angle; the first disagreement refuses the ring.
void KyrTopPpgDrp::Propagate() {
  // One run only: a second would append the same results to the stored angles and vectors again.
  if (done_) return;
  if (!initialised_) Init();
  const int n = faces_.Size();
  // Three planes form a single triple, which the cyclic loop below would solve three times over.
  if (n == 3) {
    refused_ = ringWithCylinders_ || !SolveDraft(1, 2, 3);
  } else if (!ringWithCylinders_) {
    // Indices wrap around the ring. Four faces give the triples (1,2,3), (2,3,4), (3,4,1) and
    // (4,1,2).
    for (int i = 1; i <= n && !refused_; ++i)
      if (!SolveDraft(i, i % n + 1, (i + 1) % n + 1)) refused_ = true;
  } else {
    refused_ = !SolveRingWithCylinders();
  }
  Finish();
  done_ = true;
}

bool KyrTopPpgDrp::SolveDraft(int i, int j, int k) {
  if (!sourceSkin_) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  KyrMathVector rows[3];
  const int positions[3] = {i, j, k};
  for (int m = 0; m < 3; ++m) {
    KyrTopRecFac* face = sourceSkin_->GetRecFace(positions[m]);
    if (!face) {
      KyrOrxnull(__FILE__, __LINE__);
      return false;
    }
    if (ringWithCylinders_ && !face->IsPlanar()) RaiseInvalidInput();
    KyrMathVector normal;
    face->GetPlaneNormal(normal);
    short orientation = 1;
    face->GetSurface(&orientation);
    // Normals follow the face's orientation on its surface, since a flipped row would change the
    // solution of the system.
    if (orientation == -1) normal = -normal;
    if (normal.Norm() != 0.0) normal.Normalize();
    rows[m] = normal;
  }
  for (int a = 0; a < 3; ++a)
    for (int b = a + 1; b < 3; ++b) {
      // Parallel or opposite normals leave the system without a unique solution.
      const double w = AngleBetween(rows[a], rows[b]);
      if (w < 1e-6 || w > kPi - 1e-6) return false;
    }
  // A column of zeros also makes the matrix singular, as when all three normals are perpendicular
  // to the Z axis.
  for (int column = 0; column < 3; ++column) {
    double sum = 0.0;
    for (const KyrMathVector& row : rows)
      sum += std::fabs(column == 0 ? row.GetX() : column == 1 ? row.GetY() : row.GetZ());
    if (sum < 1e-6) return false;
  }
  int diagnostic = 1;
  // The solution x has the same dot product, 0.7, with each unit normal, so it makes one angle
  // theta with all three, where cos theta = 0.7 / |x|. Normals along the X, Y and Z axes give x =
  // (0.7, 0.7, 0.7), of length about 1.212, and theta about 0.955.
  const KyrMathVector x =
      KyrTopPpgDraftSolve::Solve(KyrTopPpgDraftSolve::MatrixOf(rows), kRightHand, diagnostic);
  if (diagnostic != 0 || x.Norm() == 0.0) return false;
  const double theta = std::acos(std::clamp(kRightHand / x.Norm(), -1.0, 1.0));
  const double t = GetAngularTol();
  // The new result is compared with every stored one, not just the last, so small differences
  // cannot add up around the ring. It is stored only after both tests pass.
  for (double stored : angles_)
    if (std::fabs(stored - theta) > t) return false;
  for (const KyrMathVector& stored : vectors_)
    if (AngleBetween(stored, x) > t) return false;
  angles_.push_back(theta);
  vectors_.push_back(x);
  return true;
}

// A ring of planes with cylinders between them: the faces alternate between cylindrical and
// not, and every plane is solved with the next two planes of the ring, the cylinders between
// them skipped. False (refused) at the first failure.
bool KyrTopPpgDrp::SolveRingWithCylinders() {
  if (!sourceSkin_) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  const int n = faces_.Size();
  // Three planes with a cylinder after each make six faces, the smallest ring that can be solved.
  if (n < 6) return false;
  const auto cylindrical = [this](int i) {
    KyrTopRecFac* face = sourceSkin_->GetRecFace(i);
    return face && face->IsCylindrical();
  };
  for (int i = 2; i <= n; ++i)
    if (cylindrical(i) == cylindrical(i - 1)) return false;
  const auto next = [n](int i) { return i % n + 1; };
  for (int s = 1; s <= n; ++s) {
    // Steps from a cylinder to the plane after it. With planes at 1, 3 and 5 of six faces, the
    // triples are (1,3,5), (3,5,1) and (5,1,3), and the cylinder at 6 ends the loop.
    if (cylindrical(s) && ++s > n) break;
    int t = next(s);
    if (cylindrical(t)) t = next(t);
    int u = next(t);
    if (cylindrical(u)) u = next(u);
    if (!SolveDraft(s, t, u)) return false;
  }
  return true;
}

void KyrTopPpgDrp::Finish() {
  // A refused ring leaves the skin's attributes untouched, even if some triples had been solved.
  if (refused_ || !sourceSkin_ || angles_.empty()) return;
  double mean = 0.0;
  KyrMathVector sum(0.0, 0.0, 0.0);
  for (size_t k = 0; k < angles_.size(); ++k) {
    mean += angles_[k];
    sum += vectors_[k];
  }
  mean /= static_cast<double>(angles_.size());
  if (sum.Norm() == 0.0)
    sum = KyrMathVector(1.0, 0.0, 0.0);
  else
    sum.Normalize();
  sourceSkin_->SetStraight(false);
  // The mean is an angle to the normals, whereas the draft angle is measured from the plane
  // itself: a mean of 1.4708 gives about 0.1.
  sourceSkin_->SetDraftAngle(std::fabs(kPi / 2.0 - mean));
  sourceSkin_->SetDirection(sum);
  sourceSkin_->SetProfileKind(4);
}

bool KyrTopPpgDrp::CommitSkin() {
  if (!sourceSkin_) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  if (refused_) {
    sourceSkin_->SetAbandoned();
    return false;
  }
  skin_ = sourceSkin_;
  sourceSkin_->SetPropagatorSeeded();
  return true;
}
