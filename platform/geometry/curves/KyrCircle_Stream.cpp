/*
 * Writes a circle as its centre, two directions and radius, and reads it back. Both members must
 * keep the same order of values.
 */
#include <cmath>

#include "KyrCircle.h"
#include "KyrGeometryStream.h"
#include "KyrOrxStream.h"

using namespace KyrGeometryStream;

namespace {
// How far from orthonormal the directions of a record may be (rounding of the writer's values).
constexpr double kFrameSlack = 1.0e-9;
}  // namespace

int KyrCircle::GetType() const { return kCircleType; }

int KyrCircle::GetStreamPreferedRank() const { return kLineRank; }

void KyrCircle::Stream(KyrOrxStream& stream) const {
  KyrOrxStreamImpl& out = *stream.GetImpl();
  out.WriteLinkedObjectsCount(this, 0, 0);
  WriteVector(out, centre_ - KyrMathPoint(), "CentreX", "CentreY", "CentreZ");
  WriteVector(out, first_, "FirstX", "FirstY", "FirstZ");
  WriteVector(out, second_, "SecondX", "SecondY", "SecondZ");
  out.WriteDouble(radius_, "Radius");
}

void KyrCircle::UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject&) {
  KyrOrxStreamImpl& in = *stream.GetImpl();
  // Everything is read into locals and checked before the first member changes, so a refused
  // record leaves the circle as it was.
  const KyrMathVector centre = ReadVector(in, "CentreX", "CentreY", "CentreZ");
  const KyrMathVector first = ReadVector(in, "FirstX", "FirstY", "FirstZ");
  const KyrMathVector second = ReadVector(in, "SecondX", "SecondY", "SecondZ");
  const double radius = ReadPositive(in, "Radius");
  // A first direction of length 1.0000001 is off by 1e-7 and is refused.
  if (std::fabs(first.Norm() - 1.0) > kFrameSlack || std::fabs(second.Norm() - 1.0) > kFrameSlack ||
      std::fabs(first.Dot(second)) > kFrameSlack) {
    Refuse(KyrOrxStreamError::kCountOutOfRange, "SecondX");
  }
  centre_ = KyrMathPoint() + centre;
  first_ = first;
  second_ = second;
  // The normal is not in the record. It is made unit again because directions within the slack can
  // give a cross product slightly off length 1.
  normal_ = first.Cross(second);
  normal_.Normalize();
  radius_ = radius;
}
