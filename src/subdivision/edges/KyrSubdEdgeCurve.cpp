#include "KyrSubdEdgeCurve.h"

#include <cstdio>

#include "KyrNotYetBuilt.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrVqEdgeDomain.h"

namespace {

constexpr unsigned kBrokenLink = 0x2000c;
constexpr int kModifiableShift = 20;

}  // namespace

KYR_SUBD_DEFINE_POOL(KyrSubdEdgeCurve);

KyrSubdEdgeCurve::KyrSubdEdgeCurve() = default;

KyrSubdEdgeCurve::KyrSubdEdgeCurve(KyrCurve* support, KyrPointOnEdgeCurve* start,
                                   KyrPointOnEdgeCurve* end)
    : KyrSubdBoundingEdge(support, start, end) {}

KyrSubdEdgeCurve::~KyrSubdEdgeCurve() { twinData_ = nullptr; }

std::size_t KyrSubdEdgeCurve::GetStaticMemoryBytes() const { return sizeof(KyrSubdEdgeCurve); }

uint32_t KyrSubdEdgeCurve::GetSubdType() const { return kEdgeCurveType; }

const char* KyrSubdEdgeCurve::IsA() const { return "KyrSubdEdgeCurve"; }

void KyrSubdEdgeCurve::GetName(char* buffer, KyrSubdBoolean inLine) {
  if (!buffer) return;
  std::sprintf(buffer, "%s", inLine == KyrSubdBooleanTrue ? "EC" : "SubdEdgeCurve");
}

int KyrSubdEdgeCurve::GetOrxSubdType() const { return 679; }

KyrSubdBoolean KyrSubdEdgeCurve::IsHiddenOccurence() { return KyrSubdBooleanFalse; }

KyrSubdBoolean KyrSubdEdgeCurve::IsEC() const { return KyrSubdBooleanTrue; }

KyrSubdEdgeCurve* KyrSubdEdgeCurve::CastToEdgeCurve() { return this; }

KyrVqTopology* KyrSubdEdgeCurve::GetVqTopologyLeader() { return ReturnEdgeDomain(); }

void KyrSubdEdgeCurve::GetLinkedToDuplicateWith(KyrSubdArrayOccurenceP& linked) {
  linked.Add(GetStart());
  linked.Add(GetEnd());
}

KyrSubdBoolean KyrSubdEdgeCurve::IsModifiable() { return GetNibble(kModifiableShift); }

// Making an edge curve of a domain in its plain state (not being defined) unmodifiable first
// repairs its boundary: its model vertices are bound to its extremities.
void KyrSubdEdgeCurve::SetIsModifiable(KyrSubdBoolean state) {
  const KyrSubdBoolean before = GetNibble(kModifiableShift);
  SetNibble(kModifiableShift, state);
  const KyrSubdBoolean after = GetNibble(kModifiableShift);
  if (after == before) return;
  KyrVqEdgeDomain* domain = ReturnEdgeDomain();
  constexpr uint32_t kBeingDefined =
      KyrOrxObject::kTemporaryChange1 | KyrOrxObject::kTemporaryChange2;
  if (IsInsertedInDomain() && after == KyrSubdBooleanFalse && domain &&
      !domain->HasStateBits(kBeingDefined)) {
    SetNibble(kModifiableShift, before);
    RepairBoundary(0);
    SetNibble(kModifiableShift, after);
  }
}

void KyrSubdEdgeCurve::TwinDataNeeded(const char* member) const {
  if (!twinData_) KyrSubdBlockThrowInternalError(kBrokenLink);
  KYR_NOT_YET_BUILT(member);
}

KyrSubdEdgeCurve* KyrSubdEdgeCurve::GetTwin(KyrSubdBoolean strict) {
  if (!twinData_ && strict != KyrSubdBooleanTrue) return nullptr;
  TwinDataNeeded("KyrSubdTwinEdgeData::GetTwin");
}

KyrSubdEdgeCurve* KyrSubdEdgeCurve::GetLeft() { TwinDataNeeded("KyrSubdTwinEdgeData::GetLeft"); }

KyrSubdEdgeCurve* KyrSubdEdgeCurve::GetRight() { TwinDataNeeded("KyrSubdTwinEdgeData::GetRight"); }

void KyrSubdEdgeCurve::SetTwin(KyrSubdEdgeCurve*) {
  TwinDataNeeded("KyrSubdTwinEdgeData::SetTwin");
}

void KyrSubdEdgeCurve::SetLeft(KyrSubdEdgeCurve*) {
  TwinDataNeeded("KyrSubdTwinEdgeData::SetLeft");
}

void KyrSubdEdgeCurve::SetRight(KyrSubdEdgeCurve*) {
  TwinDataNeeded("KyrSubdTwinEdgeData::SetRight");
}

KyrSubdIntersectionEdge* KyrSubdEdgeCurve::GetInter() {
  TwinDataNeeded("KyrSubdTwinEdgeData::GetInter");
}

void KyrSubdEdgeCurve::SetInter(KyrSubdIntersectionEdge*) {
  TwinDataNeeded("KyrSubdTwinEdgeData::SetInter");
}
