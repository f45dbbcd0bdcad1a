/*
 * Writes and reads the record of a point on a surface: one linked surface, then u and v, in the
 * same order both ways.
 */
#include "KyrGeometricTypes.h"
#include "KyrGeometryStream.h"
#include "KyrOrxStream.h"
#include "KyrPointOnSurface.h"
#include "KyrSurface.h"

using namespace KyrGeometryStream;

int KyrPointOnSurface::GetType() const { return kPointOnSurfaceType; }

int KyrPointOnSurface::GetStreamPreferedRank() const { return kPointRank; }

void KyrPointOnSurface::Stream(KyrOrxStream& stream) const {
  KyrOrxStreamImpl& out = *stream.GetImpl();
  out.WriteLinkedObjectsCount(this, 1, 0);
  out.WriteObject(nullptr, support_, "Surface", 0);
  out.WriteDouble(param_.GetU(), "U");
  out.WriteDouble(param_.GetV(), "V");
}

void KyrPointOnSurface::UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) {
  KyrOrxStreamImpl& in = *stream.GetImpl();
  CheckCountEquals(linked.Size(), 1, "Surface");
  auto* surface = LinkedSurface(linked, 1, this, "Surface");
  // Separate statements fix the order, as function arguments may be evaluated in either one. Both
  // values are read before SetSupport, so a refusal leaves the point unchanged.
  const double u = ReadFinite(in, "U");
  const double v = ReadFinite(in, "V");
  SetSupport(surface, KyrSurParam(u, v));
}
