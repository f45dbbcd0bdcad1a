/*
 * Writes a helix as origin, two directions, radius, pitch and turns, and rebuilds it from such a
 * record after checking the frame and the pitch. The axis is not written, since it follows from
 * the two directions, and reading computes it again. Reading takes the fields in the order writing
 * puts them, so a change on one side needs the same change on the other.
 */
#include <cmath>

#include "KyrGeometryStream.h"
#include "KyrHelix.h"
#include "KyrOrxStream.h"

using namespace KyrGeometryStream;

namespace {
// How far from orthonormal the directions of a record may be (rounding of the writer's values).
constexpr double kFrameSlack = 1.0e-9;
}  // namespace

int KyrHelix::GetType() const { return kHelixType; }

int KyrHelix::GetStreamPreferedRank() const { return kLineRank; }

void KyrHelix::Stream(KyrOrxStream& stream) const {
  KyrOrxStreamImpl& out = *stream.GetImpl();
  out.WriteLinkedObjectsCount(this, 0, 0);
  WriteVector(out, origin_ - KyrMathPoint(), "OriginX", "OriginY", "OriginZ");
  WriteVector(out, first_, "FirstX", "FirstY", "FirstZ");
  WriteVector(out, second_, "SecondX", "SecondY", "SecondZ");
  out.WriteDouble(radius_, "Radius");
  out.WriteDouble(pitch_, "Pitch");
  out.WriteDouble(turns_, "Turns");
}

void KyrHelix::UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject&) {
  KyrOrxStreamImpl& in = *stream.GetImpl();
  const KyrMathVector origin = ReadVector(in, "OriginX", "OriginY", "OriginZ");
  const KyrMathVector first = ReadVector(in, "FirstX", "FirstY", "FirstZ");
  const KyrMathVector second = ReadVector(in, "SecondX", "SecondY", "SecondZ");
  const double radius = ReadPositive(in, "Radius");
  const double pitch = ReadFinite(in, "Pitch");
  const double turns = ReadPositive(in, "Turns");
  // Only zero is refused here: a negative pitch is valid, as Move3D produces one for a mirrored
  // helix.
  if (pitch == 0.0) Refuse(KyrOrxStreamError::kCountOutOfRange, "Pitch");
  // A first direction of norm 1 + 5e-10 passes, one of norm 1 + 2e-9 is refused.
  if (std::fabs(first.Norm() - 1.0) > kFrameSlack || std::fabs(second.Norm() - 1.0) > kFrameSlack ||
      std::fabs(first.Dot(second)) > kFrameSlack) {
    Refuse(KyrOrxStreamError::kCountOutOfRange, "SecondX");
  }
  // The members change only after the last check, so a refused record leaves the helix as it was.
  origin_ = KyrMathPoint() + origin;
  first_ = first;
  second_ = second;
  // The slack allowed above can leave this product slightly off unit length, hence the
  // normalisation.
  axis_ = first.Cross(second);
  axis_.Normalize();
  radius_ = radius;
  pitch_ = pitch;
  turns_ = turns;
}
