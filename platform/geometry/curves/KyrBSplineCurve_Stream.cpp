/*
 * Writes and reads the record of a B-spline curve, leaving the layout to KyrSplineStream.
 */
#include <vector>

#include "KyrBSplineCurve.h"
#include "KyrGeometryStream.h"
#include "KyrOrxStream.h"
#include "KyrSplineStream.h"

using namespace KyrGeometryStream;

int KyrBSplineCurve::GetType() const { return kBSplineCurveType; }

int KyrBSplineCurve::GetStreamPreferedRank() const { return kLineRank; }

void KyrBSplineCurve::Stream(KyrOrxStream& stream) const {
  KyrOrxStreamImpl& out = *stream.GetImpl();
  out.WriteLinkedObjectsCount(this, 0, 0);
  KyrSplineStream::Write(out, data_);
}

void KyrBSplineCurve::UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject&) {
  // Three coordinates per pole. The assignment runs only once Read has returned, so an exception
  // leaves the old spline in place.
  data_ = KyrSplineStream::Read(*stream.GetImpl(), 3);
}
