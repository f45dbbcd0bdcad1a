// The gap edge of a hermetised edge domain: identity, refusals and the surface it lies on.

#include "KyrSubdVirtualEdge.h"

#include <cstdio>

#include "KyrCurve.h"
#include "KyrOrxOutput.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeModelDump.h"
#include "KyrSubdGapCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrVqDumpSubd.h"

// Holds the plain part of the gap edge: what it answers about itself, which geometric requests it
// refuses, and how it is cleaned up and dumped. Having no geometry of its own, it reaches its
// surface and its redundancy work through its two end vertices and the vertices adjacent to them,
// so those links must be live before either is asked for. The gap data starts null, is filled by
// the confusion calculations, and is only deleted and printed here.
KYR_SUBD_DEFINE_POOL(KyrSubdVirtualEdge);

namespace {

constexpr unsigned kNotOffered = 0x20002;

}  // namespace

KyrSubdVirtualEdge::KyrSubdVirtualEdge(KyrSubdBoundingVertex* start, KyrSubdBoundingVertex* end) {
  LinkStart(start);
  LinkEnd(end);
}

KyrSubdVirtualEdge::~KyrSubdVirtualEdge() {
  // Each gap deletes its own data, even when a confusion between two gaps worked with both; null
  // is fine for a gap that never had one.
  delete gapData_;
  gapData_ = nullptr;
}

std::size_t KyrSubdVirtualEdge::GetStaticMemoryBytes() const { return sizeof(KyrSubdVirtualEdge); }

uint32_t KyrSubdVirtualEdge::GetSubdType() const { return kVirtualEdgeType; }

const char* KyrSubdVirtualEdge::IsA() const { return "KyrSubdVirtualEdge"; }

void KyrSubdVirtualEdge::GetName(char* buffer, KyrSubdBoolean inLine) {
  if (!buffer) return;
  // The buffer must hold at least 16 bytes: the 15 letters of the longer name plus the terminator.
  // An unset flag also gets the longer name.
  std::sprintf(buffer, "%s", inLine == KyrSubdBooleanTrue ? "VE" : "SubdVirtualEdge");
}

int KyrSubdVirtualEdge::GetOrxSubdType() const { return 680; }

KyrSubdBoolean KyrSubdVirtualEdge::IsVE() const { return KyrSubdBooleanTrue; }

KyrSubdBoolean KyrSubdVirtualEdge::IsModifiable() { return KyrSubdBooleanTrue; }

KyrSubdBoolean KyrSubdVirtualEdge::IsolateCleaner() {
  // Folds a three-state answer into two, so an unset result from the base class comes out as TRUE.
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
  // Only the start side is consulted. When the neighbours lie on different surfaces this is the
  // previous edge's one, so the intersection code tests NeighboursOnSameSurface before relying on
  // it.
  return adjacent->RetrieveSurface();
}

// CalculateBoxOnSupport ends up here when the neighbours' surfaces differ, so such a gap raises an
// error instead of yielding a box.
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
  // Both ends are checked before either is worked on, so a dead end vertex raises the error while
  // the start is still untouched.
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

void KyrSubdVirtualEdge::Dump(KyrOrxOutput& out) {
  KyrSubdDumpLimitEdgeHeader(out, *this);
  if (KyrSubdEdge* confused = GetConfusedEdge()) {
    out << " 1.) EC with ConfusedEdge [ ";
    KyrVqDumpSubdOccurence(out, confused);
    out << " ]." << KyrOrxEndl;
  }
}

void KyrSubdVirtualEdge::SubdDumpDebug(KyrSubdBoolean inLine) {
  KyrSubdBoundingEdge::SubdDumpDebug(inLine);
  // An unset flag stops here too; only an explicit FALSE prints the gap line.
  if (inLine != KyrSubdBooleanFalse) return;
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << "  _GapData              :  ";
  if (!gapData_) {
    out << "(NULL)" << KyrOrxEndl;
    return;
  }
  // The curve and each point may be missing independently, so each has its own null marker and the
  // line keeps its layout.
  if (KyrCurve* curve = gapData_->GetCurve())
    out << curve->IsA() << "[" << curve->GetTag() << "]";
  else
    out << "crv_NULL";
  if (KyrPointOnEdgeCurve* start = gapData_->GetStartPoint())
    out << "  StartPoec[" << start->GetTag() << "] ->";
  else
    out << "  StartPoec_NULL ->";
  if (KyrPointOnEdgeCurve* end = gapData_->GetEndPoint())
    out << " EndPoec[" << end->GetTag() << "]";
  else
    out << " EndPoec_NULL";
  out << KyrOrxEndl;
}
