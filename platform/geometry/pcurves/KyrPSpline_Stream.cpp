/*
 * Writes a KyrPSpline as one linked surface followed by its spline data, and reads the two back.
 */
#include "KyrGeometricTypes.h"
#include "KyrGeometryStream.h"
#include "KyrOrxStream.h"
#include "KyrPSpline.h"
#include "KyrSplineStream.h"
#include "KyrSurface.h"

using namespace KyrGeometryStream;

int KyrPSpline::GetType() const { return kPSplineType; }

int KyrPSpline::GetStreamPreferedRank() const { return kPCurveRank; }

void KyrPSpline::Stream(KyrOrxStream& stream) const {
  KyrOrxStreamImpl& out = *stream.GetImpl();
  out.WriteLinkedObjectsCount(this, 1, 0);
  out.WriteObject(nullptr, GetSurface(), "Surface", 0);
  KyrSplineStream::Write(out, data_);
}

void KyrPSpline::UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) {
  KyrOrxStreamImpl& in = *stream.GetImpl();
  CheckCountEquals(linked.Size(), 1, "Surface");
  auto* surface = LinkedSurface(linked, 1, this, "Surface");
  KyrSplineData data = KyrSplineStream::Read(in, 2);
  // Everything the record must give has been obtained by now, so a record refused earlier leaves
  // the surface and data_ as they were.
  SetSurface(surface);
  data_ = std::move(data);
}
