/*
 * Keeps an axis-aligned box of the (u, v) plane, growing it point by point and testing it against
 * points and other boxes. The empty flag is checked before the corners count for anything; once a
 * point is in, low stays at or below high on both axes.
 */
#include "KyrMathBox2D.h"

#include <algorithm>

KyrMathBox2D::KyrMathBox2D(const KyrMathPoint2D& corner1, const KyrMathPoint2D& corner2) {
  AddInside(corner1);
  AddInside(corner2);
}

// Passing through the two-corner constructor orders each pair: (3, 0, 1, 2) gives u in [1, 3] and
// v in [0, 2].
KyrMathBox2D::KyrMathBox2D(double lowU, double lowV, double highU, double highV)
    : KyrMathBox2D(KyrMathPoint2D(lowU, lowV), KyrMathPoint2D(highU, highV)) {}

void KyrMathBox2D::SetToEmpty() { *this = KyrMathBox2D(); }

void KyrMathBox2D::GetExtremities(double& lowU, double& lowV, double& highU, double& highV) const {
  low_.GetCoord(lowU, lowV);
  high_.GetCoord(highU, highV);
}

void KyrMathBox2D::AddInside(const KyrMathPoint2D& point) {
  if (empty_) {
    low_ = point;
    high_ = point;
    empty_ = false;
    return;
  }
  low_.SetCoord(std::min(low_.GetU(), point.GetU()), std::min(low_.GetV(), point.GetV()));
  high_.SetCoord(std::max(high_.GetU(), point.GetU()), std::max(high_.GetV(), point.GetV()));
}

void KyrMathBox2D::AddInside(const KyrMathBox2D& other) {
  if (other.empty_) return;
  AddInside(other.low_);
  AddInside(other.high_);
}

bool KyrMathBox2D::Intersects(const KyrMathBox2D& other, double tolerance) const {
  if (empty_ || other.empty_) return false;
  // Only this box is widened, so a gap is bridged as soon as the tolerance equals it.
  return low_.GetU() - tolerance <= other.high_.GetU() &&
         other.low_.GetU() <= high_.GetU() + tolerance &&
         low_.GetV() - tolerance <= other.high_.GetV() &&
         other.low_.GetV() <= high_.GetV() + tolerance;
}

bool KyrMathBox2D::IsContaining(const KyrMathPoint2D& point, double tolerance) const {
  if (empty_) return false;
  return low_.GetU() - tolerance <= point.GetU() && point.GetU() <= high_.GetU() + tolerance &&
         low_.GetV() - tolerance <= point.GetV() && point.GetV() <= high_.GetV() + tolerance;
}

bool KyrMathBox2D::IsContaining(const KyrMathBox2D& other, double tolerance) const {
  // Must come first, since the (0, 0) corners of an empty box would otherwise be tested as real
  // points.
  if (other.empty_) return true;
  // Two opposite corners suffice because both boxes are aligned with the axes.
  return IsContaining(other.low_, tolerance) && IsContaining(other.high_, tolerance);
}

void KyrMathBox2D::Enlarge(double distance) {
  if (empty_) return;
  low_.SetCoord(low_.GetU() - distance, low_.GetV() - distance);
  high_.SetCoord(high_.GetU() + distance, high_.GetV() + distance);
  // Sides that meet leave a segment or a point; only crossed sides empty the box.
  if (low_.GetU() > high_.GetU() || low_.GetV() > high_.GetV()) SetToEmpty();
}

bool KyrMathBox2D::operator==(const KyrMathBox2D& other) const {
  if (empty_ || other.empty_) return empty_ == other.empty_;
  return low_ == other.low_ && high_ == other.high_;
}
