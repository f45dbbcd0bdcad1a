// The gap edge of a hermetised edge domain: identity, refusals and the surface it lies on.

#include "KyrSubdVirtualEdge.h"

#include <cstdio>

#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdInternalError.h"

KYR_SUBD_DEFINE_POOL(KyrSubdVirtualEdge);

namespace {

constexpr unsigned kNotOffered = 0x20002;

}  // namespace

KyrSubdVirtualEdge::KyrSubdVirtualEdge(KyrSubdBoundingVertex* start, KyrSubdBoundingVertex* end) {
  LinkStart(start);
  LinkEnd(end);
}

KyrSubdVirtualEdge::~KyrSubdVirtualEdge() { gapData_ = nullptr; }

std::size_t KyrSubdVirtualEdge::GetStaticMemoryBytes() const { return sizeof(KyrSubdVirtualEdge); }

uint32_t KyrSubdVirtualEdge::GetSubdType() const { return kVirtualEdgeType; }

const char* KyrSubdVirtualEdge::IsA() const { return "KyrSubdVirtualEdge"; }

void KyrSubdVirtualEdge::GetName(char* buffer, KyrSubdBoolean inLine) {
  if (!buffer) return;
  std::sprintf(buffer, "%s", inLine == KyrSubdBooleanTrue ? "VE" : "SubdVirtualEdge");
}

int KyrSubdVirtualEdge::GetOrxSubdType() const { return 680; }

KyrSubdBoolean KyrSubdVirtualEdge::IsVE() const { return KyrSubdBooleanTrue; }

KyrSubdBoolean KyrSubdVirtualEdge::IsModifiable() { return KyrSubdBooleanTrue; }

KyrSubdBoolean KyrSubdVirtualEdge::IsolateCleaner() {
  return KyrSubdBoundingEdge::IsolateCleaner() == KyrSubdBooleanFalse ? KyrSubdBooleanFalse
                                                                      : KyrSubdBooleanTrue;
}

KyrCurve* KyrSubdVirtualEdge::HasParametricSupport() {
  if (GetSupportCurve()) KyrSubdBlockThrowInternalError();
  return nullptr;
}

KyrSurface* KyrSubdVirtualEdge::RetrieveSurface() {
  KyrSubdBoundingVertex* start = GetStart();
  if (!IsLive(start)) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex* adjacent = start->GetAdjacentVertex();
  if (!IsLive(adjacent)) KyrSubdBlockThrowInternalError();
  return adjacent->RetrieveSurface();
}

KyrSubdBoundingBox* KyrSubdVirtualEdge::Calculate3DEdgeBox() { KyrSubdBlockThrowInternalError(); }

KyrEdgeCurve* KyrSubdVirtualEdge::RetrieveEdgeCurve(short*) {
  KyrSubdBlockThrowInternalError(kNotOffered);
}

void KyrSubdVirtualEdge::AttachPCurve(KyrPCurve*) { KyrSubdBlockThrowInternalError(kNotOffered); }

KyrPCurve* KyrSubdVirtualEdge::RetrievePCurve() { KyrSubdBlockThrowInternalError(kNotOffered); }

void KyrSubdVirtualEdge::BuildCutVertices(KyrSubdIntersectionVertex*, KyrSubdBoundingVertex*&,
                                          KyrSubdBoundingVertex*&) {
  KyrSubdBlockThrowInternalError(kNotOffered);
}

namespace {

// The gap's extremity `vertex`, which must be live.
KyrSubdBoundingVertex* LiveExtremity(KyrSubdBoundingVertex* vertex) {
  if (!KyrSubdOccurence::IsLive(vertex)) KyrSubdBlockThrowInternalError();
  return vertex;
}

}  // namespace

// A gap joins two junctions: each of its extremities hands its intersection vertices to the
// adjacent vertex across the junction, duplicates absorbed first.
void KyrSubdVirtualEdge::EliminateRedondancy() {
  KyrSubdBoundingVertex* start = LiveExtremity(GetStart());
  KyrSubdBoundingVertex* end = LiveExtremity(GetEnd());
  start->EliminateRedundancyWithAdjacent();
  end->EliminateRedundancyWithAdjacent();
}

// The same along a wire, duplicates found by the wire coincidence test.
void KyrSubdVirtualEdge::SingleEliminateRedondancy() {
  KyrSubdBoundingVertex* start = LiveExtremity(GetStart());
  KyrSubdBoundingVertex* end = LiveExtremity(GetEnd());
  start->EliminateRedundancyWithAdjacentFromWire();
  end->EliminateRedundancyWithAdjacentFromWire();
}

void KyrSubdVirtualEdge::SubdDumpDebug(KyrSubdBoolean inLine) {
  KyrSubdBoundingEdge::SubdDumpDebug(inLine);
  if (inLine != KyrSubdBooleanFalse) return;
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << "  _GapData              :  ";
  // The gap data (its curve and the points at its two ends) comes with the gap confusions,
  // which are not made yet: a virtual edge holds none.
  if (gapData_) KYR_NOT_YET_BUILT("KyrSubdVirtualEdge::SubdDumpDebug (the gap data's line)");
  out << "(NULL)" << KyrOrxEndl;
}

