/*
 * Writes and reads the record of a p-ellipse: one linked surface, then eight doubles for the
 * centre, sweep and axes. Reader and writer must keep the same names in the same order. Reading
 * gathers the values in locals and assigns the members only once the checks have passed.
 */
#include "KyrGeometricTypes.h"
#include "KyrGeometryStream.h"
#include "KyrOrxStream.h"
#include "KyrPEllipse.h"
#include "KyrSurface.h"

using namespace KyrGeometryStream;

int KyrPEllipse::GetType() const { return kPEllipseType; }

int KyrPEllipse::GetStreamPreferedRank() const { return kPCurveRank; }

void KyrPEllipse::Stream(KyrOrxStream& stream) const {
  KyrOrxStreamImpl& out = *stream.GetImpl();
  out.WriteLinkedObjectsCount(this, 1, 0);
  out.WriteObject(nullptr, GetSurface(), "Surface", 0);
  out.WriteDouble(centre_.GetU(), "CentreU");
  out.WriteDouble(centre_.GetV(), "CentreV");
  out.WriteDouble(sweep_.GetU(), "SweepU");
  out.WriteDouble(sweep_.GetV(), "SweepV");
  out.WriteDouble(first_.GetU(), "FirstU");
  out.WriteDouble(first_.GetV(), "FirstV");
  out.WriteDouble(second_.GetU(), "SecondU");
  out.WriteDouble(second_.GetV(), "SecondV");
}

void KyrPEllipse::UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) {
  KyrOrxStreamImpl& in = *stream.GetImpl();
  CheckCountEquals(linked.Size(), 1, "Surface");
  auto* surface = LinkedSurface(linked, 1, this, "Surface");
  const double centreU = ReadFinite(in, "CentreU");
  const double centreV = ReadFinite(in, "CentreV");
  const double sweepU = ReadFinite(in, "SweepU");
  const double sweepV = ReadFinite(in, "SweepV");
  const double firstU = ReadFinite(in, "FirstU");
  const double firstV = ReadFinite(in, "FirstV");
  const double secondU = ReadFinite(in, "SecondU");
  const double secondV = ReadFinite(in, "SecondV");
  const KyrMathVector2D sweep(sweepU, sweepV), first(firstU, firstV), second(secondU, secondV);
  // The axes matter only when the sweep is null: first (0, 1) with second (0, 0) has a zero cross
  // product and is refused, yet the same axes with sweep (1, 0) are accepted. Both tests are
  // against exact zero.
  if (sweepU == 0.0 && sweepV == 0.0 && first.Cross(second) == 0.0)
    Refuse(KyrOrxStreamError::kCountOutOfRange, "SecondU");
  // Nothing is refused from here on, so the old state is replaced as a whole.
  SetSurface(surface);
  centre_ = KyrSurParam(centreU, centreV);
  sweep_ = sweep;
  first_ = first;
  second_ = second;
}
