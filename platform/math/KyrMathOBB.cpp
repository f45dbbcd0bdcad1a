/*
 * Keeps a box as centre, axes and half-sizes, and derives its enclosing box, its image and its
 * overlap test from them. A negative first half-size marks the undefined state, which each of
 * these operations checks before computing. The extents are sums of absolute projections, so the
 * direction in which an axis points does not matter.
 */
#include "KyrMathOBB.h"

#include <cmath>

#include "KyrMathTransformation.h"
#include "KyrOrxnull.h"

KyrMathOBB::KyrMathOBB(const KyrMathPoint& centre, const KyrMathVector& axis1,
                       const KyrMathVector& axis2, const KyrMathVector& axis3, double half1,
                       double half2, double half3)
    : centre_(centre), axes_{axis1, axis2, axis3}, halfSizes_{half1, half2, half3} {
  // A single negative value turns all three to -1, because IsDefined reads only the first.
  if (half1 < 0.0 || half2 < 0.0 || half3 < 0.0) SetToUndefined();
}

KyrMathOBB::KyrMathOBB(const KyrMathBox& box) {
  // Returning here leaves the member defaults, which are an undefined box.
  if (box.IsEmpty()) return;
  const KyrMathPoint& low = box.GetLow();
  const KyrMathPoint& high = box.GetHigh();
  centre_ = KyrMathPoint(0.5 * (low.GetX() + high.GetX()), 0.5 * (low.GetY() + high.GetY()),
                         0.5 * (low.GetZ() + high.GetZ()));
  halfSizes_[0] = 0.5 * (high.GetX() - low.GetX());
  halfSizes_[1] = 0.5 * (high.GetY() - low.GetY());
  halfSizes_[2] = 0.5 * (high.GetZ() - low.GetZ());
}

bool KyrMathOBB::IsDefined() const { return !(halfSizes_[0] < 0.0); }

void KyrMathOBB::SetToUndefined() {
  for (double& h : halfSizes_) h = -1.0;
}

const KyrMathVector& KyrMathOBB::GetAxis(int index) const {
  if (index < 0 || index > 2) {
    KyrOrxnull(__FILE__, __LINE__);
    return axes_[0];
  }
  return axes_[index];
}

double KyrMathOBB::GetHalfSize(int index) const {
  if (index < 0 || index > 2) {
    KyrOrxnull(__FILE__, __LINE__);
    return -1.0;
  }
  return halfSizes_[index];
}

// The extent of the box along a coordinate axis is the sum over its own axes of the half-size
// times the absolute coordinate of that axis.
KyrMathBox KyrMathOBB::GetAxisAlignedBox() const {
  if (!IsDefined()) return KyrMathBox();
  double extent[3] = {0.0, 0.0, 0.0};
  for (int i = 0; i < 3; ++i) {
    // With half-sizes 2 and 1 turned by 45 degrees about z, the x extent is (2 + 1) * 0.7071,
    // about 2.12.
    extent[0] += halfSizes_[i] * std::fabs(axes_[i].GetX());
    extent[1] += halfSizes_[i] * std::fabs(axes_[i].GetY());
    extent[2] += halfSizes_[i] * std::fabs(axes_[i].GetZ());
  }
  const KyrMathVector e(extent[0], extent[1], extent[2]);
  return KyrMathBox(centre_ - e, centre_ + e);
}

// The centre and axes count even for undefined boxes, so two of them can differ.
bool KyrMathOBB::operator==(const KyrMathOBB& other) const {
  if (!(centre_ == other.centre_)) return false;
  for (int i = 0; i < 3; ++i)
    if (!(axes_[i] == other.axes_[i]) || halfSizes_[i] != other.halfSizes_[i]) return false;
  return true;
}

KyrMathOBB operator*(const KyrMathTransformation& transformation, const KyrMathOBB& box) {
  if (!box.IsDefined() || !transformation.IsKeepingAngles()) return KyrMathOBB();
  KyrMathVector axes[3];
  double halves[3];
  for (int i = 0; i < 3; ++i) {
    axes[i] = transformation * box.GetAxis(i);
    // The length of the transformed unit axis is the scale: a ratio of 2 turns a half-size of 3
    // into 6.
    const double ratio = axes[i].Normalize();
    if (ratio == 0.0) return KyrMathOBB();
    halves[i] = box.GetHalfSize(i) * ratio;
  }
  return KyrMathOBB(transformation * box.GetCentre(), axes[0], axes[1], axes[2], halves[0],
                    halves[1], halves[2]);
}

// Separating axis test: two convex boxes are apart exactly when their projections on one of these
// 15 axes are apart.
bool KyrMathOBB::Intersects(const KyrMathOBB& other, double tolerance) const {
  if (!IsDefined() || !other.IsDefined()) return false;
  const KyrMathVector between = other.centre_ - centre_;
  // The projected half-extent of a box on `axis`, grown by the tolerance along each box axis.
  const auto extent = [tolerance](const KyrMathOBB& box, const KyrMathVector& axis) {
    double sum = 0.0;
    for (int i = 0; i < 3; ++i)
      sum += (box.halfSizes_[i] + tolerance) * std::fabs(box.axes_[i].Dot(axis));
    return sum;
  };
  const auto separates = [&](const KyrMathVector& axis) {
    if (axis.SquareNorm() == 0.0) return false;  // parallel edges give no axis
    // The axis need not be a unit vector, since both sides grow with its length. Half-sizes of 1
    // with centres 2 apart along x give 2 > 2, false, so touching boxes meet; at 2.5 apart they
    // are separated, unless the tolerance is at least 0.25.
    return std::fabs(between.Dot(axis)) > extent(*this, axis) + extent(other, axis);
  };
  for (int i = 0; i < 3; ++i)
    if (separates(axes_[i]) || separates(other.axes_[i])) return false;
  // Edge against edge contacts need the cross products; the face axes alone would miss some gaps.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (separates(axes_[i].Cross(other.axes_[j]))) return false;
  return true;
}
