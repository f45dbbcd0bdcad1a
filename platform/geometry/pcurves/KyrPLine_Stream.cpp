/*
 * Writes and reads the record of a p-line: one linked surface, then the start and end as four
 * doubles, in an order that both directions share. The members change only after the last check.
 */
#include "KyrGeometricTypes.h"
#include "KyrGeometryStream.h"
#include "KyrOrxStream.h"
#include "KyrPLine.h"
#include "KyrSurface.h"

using namespace KyrGeometryStream;

int KyrPLine::GetType() const { return kPLineType; }

int KyrPLine::GetStreamPreferedRank() const { return kPCurveRank; }

void KyrPLine::Stream(KyrOrxStream& stream) const {
  KyrOrxStreamImpl& out = *stream.GetImpl();
  out.WriteLinkedObjectsCount(this, 1, 0);
  out.WriteObject(nullptr, GetSurface(), "Surface", 0);
  out.WriteDouble(start_.GetU(), "StartU");
  out.WriteDouble(start_.GetV(), "StartV");
  out.WriteDouble(end_.GetU(), "EndU");
  out.WriteDouble(end_.GetV(), "EndV");
}

void KyrPLine::UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) {
  KyrOrxStreamImpl& in = *stream.GetImpl();
  CheckCountEquals(linked.Size(), 1, "Surface");
  auto* surface = LinkedSurface(linked, 1, this, "Surface");
  const double startU = ReadFinite(in, "StartU");
  const double startV = ReadFinite(in, "StartV");
  const double endU = ReadFinite(in, "EndU");
  const double endV = ReadFinite(in, "EndV");
  const KyrSurParam start(startU, startV);
  const KyrSurParam end(endU, endV);
  // Equal ends give a zero length, by which GetLimits divides, and a null first derivative. The
  // comparison is made on the finished points, once all four values are read.
  if (start == end) Refuse(KyrOrxStreamError::kCountOutOfRange, "EndU");
  SetSurface(surface);
  start_ = start;
  end_ = end;
}
