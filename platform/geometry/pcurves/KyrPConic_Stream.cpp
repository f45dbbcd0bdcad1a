/*
 * Writes a p-conic to a stream and reads it back, both in one order: surface link, height kind,
 * nappe, the three vectors, then the map. Reading gathers and checks everything in locals before
 * it touches the object, then rebuilds the derived winding and angle data, which the record does
 * not hold.
 */
#include <algorithm>
#include <cmath>

#include "KyrGeometricTypes.h"
#include "KyrGeometryStream.h"
#include "KyrOrxStream.h"
#include "KyrPConic.h"
#include "KyrSurface.h"

using namespace KyrGeometryStream;

namespace {
// Row by row as in `map_`, with the translations at indices 2 and 5.
const char* const kMapLabels[6] = {"MapUU", "MapUV", "MapU", "MapVU", "MapVV", "MapV"};
}  // namespace

int KyrPConic::GetType() const { return kPConicType; }

int KyrPConic::GetStreamPreferedRank() const { return kPCurveRank; }

void KyrPConic::Stream(KyrOrxStream& stream) const {
  KyrOrxStreamImpl& out = *stream.GetImpl();
  out.WriteLinkedObjectsCount(this, 1, 0);
  out.WriteObject(nullptr, GetSurface(), "Surface", 0);
  out.WriteLong(latitude_ ? 1 : 0, "Latitude");
  out.WriteLong(nappe_, "Nappe");
  WriteVector(out, centre_, "CentreX", "CentreY", "CentreZ");
  WriteVector(out, first_, "FirstX", "FirstY", "FirstZ");
  WriteVector(out, second_, "SecondX", "SecondY", "SecondZ");
  for (int i = 0; i < 6; ++i) out.WriteDouble(map_[i], kMapLabels[i]);
}

void KyrPConic::UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) {
  KyrOrxStreamImpl& in = *stream.GetImpl();
  CheckCountEquals(linked.Size(), 1, "Surface");
  auto* surface = LinkedSurface(linked, 1, this, "Surface");
  const bool latitude = ReadCount(in, "Latitude", 0, 1) == 1;
  const int nappe = ReadCount(in, "Nappe", -1, 1);
  // The range -1 to 1 lets 0 through, which is no side of the apex.
  if (nappe == 0) Refuse(KyrOrxStreamError::kCountOutOfRange, "Nappe");
  const KyrMathVector centre = ReadVector(in, "CentreX", "CentreY", "CentreZ");
  const KyrMathVector first = ReadVector(in, "FirstX", "FirstY", "FirstZ");
  const KyrMathVector second = ReadVector(in, "SecondX", "SecondY", "SecondZ");
  double map[6];
  for (int i = 0; i < 6; ++i) map[i] = ReadFinite(in, kMapLabels[i]);
  // The translations play no part: rows (1, 2) and (2, 4) give 4 - 4 = 0 and are refused, the
  // identity gives 1.
  if (map[0] * map[4] - map[1] * map[3] == 0.0)
    Refuse(KyrOrxStreamError::kCountOutOfRange, "MapVV");
  int winding = 0;
  if (!Follows(centre, first, second, 0.0, winding))
    Refuse(KyrOrxStreamError::kCountOutOfRange, "SecondX");
  SetSurface(surface);
  centre_ = centre;
  first_ = first;
  second_ = second;
  latitude_ = latitude;
  nappe_ = nappe;
  std::copy(map, map + 6, map_);
  // Must follow the assignment of the conic, from which it derives its values; `winding` above
  // serves the check only.
  Prepare();
}
