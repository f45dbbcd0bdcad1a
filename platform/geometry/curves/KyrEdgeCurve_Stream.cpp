#include <vector>

#include "KyrEdgeCurve.h"
#include "KyrGeometricTypes.h"
#include "KyrGeometryStream.h"
#include "KyrOrxStream.h"

using namespace KyrGeometryStream;

int KyrEdgeCurve::GetType() const { return kEdgeCurveType; }

int KyrEdgeCurve::GetStreamPreferedRank() const { return kEdgeCurveRank; }

void KyrEdgeCurve::Stream(KyrOrxStream& stream) const {
  KyrOrxStreamImpl& out = *stream.GetImpl();
  // The stream does not use the writer\'s interface: its tie is not fetched for it.
  const KyrIOrxObject* owner = nullptr;
  out.WriteLinkedObjectsCount(this, GetNumberOfCurves(), 0);
  for (const Member& member : members_) out.WriteObject(owner, member.curve, "Curve", 0);
  out.WriteLong(GetNumberOfCurves(), "NbCurves");
  for (const Member& member : members_) {
    out.WriteDouble(member.map.GetScale(), "Scale");
    out.WriteDouble(member.map.GetOffset(), "Offset");
  }
}

// The members come back as they were written, without the check that each runs along the
// reference curve: a nested edge curve (a member of the same rank) may not be read yet. What the
// evaluations rely on is checked: curves of their kind, each once, invertible maps, and no member
// that holds this edge curve (a cycle would make every walk of the members endless).
void KyrEdgeCurve::UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) {
  KyrOrxStreamImpl& in = *stream.GetImpl();
  const int count = ReadCount(in, "NbCurves", 1, linked.Size());
  CheckCountEquals(count, linked.Size(), "NbCurves");
  CheckBytesLeft(in, count * 2 * kDoubleFieldBytes, "NbCurves");
  std::vector<Member> members;
  members.reserve(count);
  for (int i = 1; i <= count; ++i) {
    auto* curve = Linked<KyrCurve>(linked, i, KyrGeometricTypes::kCurve, this, "Curve");
    bool twice = curve == this;
    for (const Member& member : members) twice = twice || member.curve == curve;
    if (!twice && curve->IsATypeOf(KyrGeometricTypes::kEdgeCurve)) {
      twice = static_cast<const KyrEdgeCurve*>(curve)->HasCurve(this);
    }
    if (twice) Refuse(KyrOrxStreamError::kBadReference, "Curve");
    members.push_back({curve, KyrMapX()});
  }
  for (Member& member : members) {
    const double scale = ReadFinite(in, "Scale");
    const double offset = ReadFinite(in, "Offset");
    member.map = KyrMapX(scale, offset);
    if (!member.map.IsInvertible()) Refuse(KyrOrxStreamError::kCountOutOfRange, "Scale");
  }
  for (const Member& member : members) member.curve->AddRef();
  ReleaseMembers();
  members_ = std::move(members);
}
