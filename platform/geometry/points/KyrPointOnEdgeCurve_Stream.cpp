#include <vector>

#include "KyrEdgeCurve.h"
#include "KyrGeometricTypes.h"
#include "KyrGeometryStream.h"
#include "KyrOrxStream.h"
#include "KyrPointOnEdgeCurve.h"

using namespace KyrGeometryStream;

int KyrPointOnEdgeCurve::GetType() const { return kPointOnEdgeCurveType; }

int KyrPointOnEdgeCurve::GetStreamPreferedRank() const { return kPointOnCurveRank; }

void KyrPointOnEdgeCurve::Stream(KyrOrxStream& stream) const {
  KyrOrxStreamImpl& out = *stream.GetImpl();
  // The stream does not use the writer\'s interface: its tie is not fetched for it.
  const KyrIOrxObject* owner = nullptr;
  out.WriteLinkedObjectsCount(this, 1 + GetNumberOfPairs(), 0);
  out.WriteObject(owner, GetEdgeCurve(), "EdgeCurve", 0);
  for (const Pair& pair : pairs_) out.WriteObject(owner, pair.curve, "Curve", 0);
  out.WriteLong(GetNumberOfPairs(), "NbPairs");
  out.WriteDouble(GetParam().GetParam(), "Param");
  for (const Pair& pair : pairs_) out.WriteDouble(pair.param.GetParam(), "PairParam");
}

// The pairs are checked against the edge curve, whose record comes first (lower rank): each
// curve must be a curve of the edge curve at any depth, and appear once.
void KyrPointOnEdgeCurve::UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) {
  KyrOrxStreamImpl& in = *stream.GetImpl();
  const int count = ReadCount(in, "NbPairs", 1, kMaxPairs);
  CheckCountEquals(count + int64_t{1}, linked.Size(), "NbPairs");
  CheckBytesLeft(in, (count + int64_t{1}) * kDoubleFieldBytes, "NbPairs");
  auto* edgeCurve =
      Linked<KyrEdgeCurve>(linked, 1, KyrGeometricTypes::kEdgeCurve, this, "EdgeCurve");
  std::vector<Pair> pairs;
  pairs.reserve(count);
  for (int i = 0; i < count; ++i) {
    auto* curve = Linked<KyrCurve>(linked, i + 2, KyrGeometricTypes::kCurve, this, "Curve");
    bool twice = false;
    for (const Pair& pair : pairs) twice = twice || pair.curve == curve;
    if (twice || !edgeCurve->HasCurve(curve)) Refuse(KyrOrxStreamError::kBadReference, "Curve");
    pairs.push_back({curve, KyrCrvParam()});
  }
  const double param = ReadFinite(in, "Param");
  for (Pair& pair : pairs) pair.param = KyrCrvParam(ReadFinite(in, "PairParam"));
  for (const Pair& pair : pairs) pair.curve->AddRef();
  ReleasePairs();
  pairs_ = std::move(pairs);
  SetSupport(edgeCurve, KyrCrvParam(param));
}
