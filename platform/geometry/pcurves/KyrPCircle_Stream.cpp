/*
 * Writes and reads the record of a p-circle: one linked surface, then six doubles. The two methods
 * must keep the same fields in the same order.
 */
#include "KyrGeometricTypes.h"
#include "KyrGeometryStream.h"
#include "KyrOrxStream.h"
#include "KyrPCircle.h"
#include "KyrSurface.h"

using namespace KyrGeometryStream;

int KyrPCircle::GetType() const { return kPCircleType; }

int KyrPCircle::GetStreamPreferedRank() const { return kPCurveRank; }

void KyrPCircle::Stream(KyrOrxStream& stream) const {
  KyrOrxStreamImpl& out = *stream.GetImpl();
  out.WriteLinkedObjectsCount(this, 1, 0);
  out.WriteObject(nullptr, GetSurface(), "Surface", 0);
  out.WriteDouble(centre_.GetU(), "CentreU");
  out.WriteDouble(centre_.GetV(), "CentreV");
  out.WriteDouble(first_.GetU(), "FirstU");
  out.WriteDouble(first_.GetV(), "FirstV");
  out.WriteDouble(second_.GetU(), "SecondU");
  out.WriteDouble(second_.GetV(), "SecondV");
}

void KyrPCircle::UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) {
  KyrOrxStreamImpl& in = *stream.GetImpl();
  CheckCountEquals(linked.Size(), 1, "Surface");
  auto* surface = LinkedSurface(linked, 1, this, "Surface");
  // Named locals fix the order of the reads; as arguments of one call they could run in any order.
  const double centreU = ReadFinite(in, "CentreU");
  const double centreV = ReadFinite(in, "CentreV");
  const double firstU = ReadFinite(in, "FirstU");
  const double firstV = ReadFinite(in, "FirstV");
  const double secondU = ReadFinite(in, "SecondU");
  const double secondV = ReadFinite(in, "SecondV");
  const KyrMathVector2D first(firstU, firstV), second(secondU, secondV);
  // An exact test: (1, 0) and (2, 0) give 0 and are refused, as is a null axis, while nearly
  // parallel axes pass.
  if (first.Cross(second) == 0.0) Refuse(KyrOrxStreamError::kCountOutOfRange, "SecondU");
  // Members change only from here, after the last check that can refuse the record.
  SetSurface(surface);
  centre_ = KyrSurParam(centreU, centreV);
  first_ = first;
  second_ = second;
}
