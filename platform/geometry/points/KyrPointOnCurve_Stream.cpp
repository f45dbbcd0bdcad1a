/*
 * Writes a point on curve as one linked curve and one double, and reads it back.
 */
#include "KyrCurve.h"
#include "KyrGeometricTypes.h"
#include "KyrGeometryStream.h"
#include "KyrOrxStream.h"
#include "KyrPointOnCurve.h"

using namespace KyrGeometryStream;

int KyrPointOnCurve::GetType() const { return kPointOnCurveType; }

int KyrPointOnCurve::GetStreamPreferedRank() const { return kPointOnCurveRank; }

void KyrPointOnCurve::Stream(KyrOrxStream& stream) const {
  KyrOrxStreamImpl& out = *stream.GetImpl();
  out.WriteLinkedObjectsCount(this, 1, 0);
  out.WriteObject(nullptr, support_, "Curve", 0);
  out.WriteDouble(param_.GetParam(), "Param");
}

void KyrPointOnCurve::UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) {
  KyrOrxStreamImpl& in = *stream.GetImpl();
  // Checked before link 1 is resolved, so a record with no link or several is refused.
  CheckCountEquals(linked.Size(), 1, "Curve");
  auto* curve = Linked<KyrCurve>(linked, 1, KyrGeometricTypes::kCurve, this, "Curve");
  const double param = ReadFinite(in, "Param");
  // Curve and parameter are set together, after both were accepted, so the old parameter is never
  // paired with the new curve.
  SetSupport(curve, KyrCrvParam(param));
}
