#include "KyrSubdBoundingVertex.h"

#include <cstdio>

#include "KyrGeometricTypes.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdPrinters.h"

KYR_SUBD_DEFINE_POOL(KyrSubdBoundingVertex);

KyrSubdBoundingVertex::KyrSubdBoundingVertex() = default;

KyrSubdBoundingVertex::KyrSubdBoundingVertex(KyrPointOnEdgeCurve* point) : KyrSubdVertex(point) {}

KyrSubdBoundingVertex::~KyrSubdBoundingVertex() {
  edge_ = nullptr;
  adjacentVertex_ = nullptr;
  twinData_ = nullptr;
}

std::size_t KyrSubdBoundingVertex::GetStaticMemoryBytes() const {
  return sizeof(KyrSubdBoundingVertex);
}

uint32_t KyrSubdBoundingVertex::GetSubdType() const { return kBoundingVertexType; }

const char* KyrSubdBoundingVertex::IsA() const { return "KyrSubdBoundingVertex"; }

void KyrSubdBoundingVertex::GetName(char* buffer, KyrSubdBoolean inLine) {
  if (!buffer) return;
  std::sprintf(buffer, "%s", inLine == KyrSubdBooleanTrue ? "BV" : "SubdBoundingVertex");
}

int KyrSubdBoundingVertex::GetOrxSubdType() const { return 668; }

KyrSubdBoolean KyrSubdBoundingVertex::IsBV() const { return KyrSubdBooleanTrue; }

KyrSubdBoundingVertex* KyrSubdBoundingVertex::CastToBoundingVertex() { return this; }

void KyrSubdBoundingVertex::SetEdge(KyrSubdEdge* edge) {
  if (edge_ && edge_ != edge) {
    if (edge_->GetStart() == this)
      edge_->SetStart(nullptr);
    else if (edge_->GetEnd() == this)
      edge_->SetEnd(nullptr);
  }
  edge_ = edge;
}

KyrSubdOccurence* KyrSubdBoundingVertex::GetSupportOccurence() { return edge_; }

KyrSubdBoolean KyrSubdBoundingVertex::IsTouched() {
  return GetIsoDimContentsCount() > 0 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

KyrSubdBoolean KyrSubdBoundingVertex::IsModifiable() {
  if (!IsLive(edge_)) KyrSubdBlockThrowInternalError();
  return edge_->IsModifiable();
}

void KyrSubdBoundingVertex::Isolate() {
  KyrSubdVertex::Isolate();
  if (adjacentVertex_ && adjacentVertex_->adjacentVertex_ == this)
    adjacentVertex_->adjacentVertex_ = nullptr;
  if (edge_) {
    if (oriVsEdge_ == KyrSubdBooleanTrue) {
      if (edge_->GetStart() == this) edge_->SetStart(nullptr);
    } else if (oriVsEdge_ == KyrSubdBooleanFalse) {
      if (edge_->GetEnd() == this) edge_->SetEnd(nullptr);
    } else {
      KyrSubdBlockThrowInternalError();
    }
  }
  if (twinData_) KYR_NOT_YET_BUILT("KyrSubdTwinVertexData::Unlink");
}

KyrSubdBoolean KyrSubdBoundingVertex::IsHiddenOccurence() {
  return edge_ ? edge_->IsHiddenOccurence() : KyrSubdBooleanTrue;
}

KyrSubdBoolean KyrSubdBoundingVertex::BelongsToLyingOn(KyrSubdBoolean& representation) {
  representation = KyrSubdBooleanFalse;
  if (!edge_) return KyrSubdBooleanFalse;
  return edge_->BelongsToLyingOn(representation);
}

KyrVqTopology* KyrSubdBoundingVertex::GetVqTopologyLeader() {
  return edge_ ? edge_->GetVqTopologyLeader() : KyrSubdVertex::GetVqTopologyLeader();
}

void KyrSubdBoundingVertex::GetLinkedToDuplicateWith(KyrSubdArrayOccurenceP& linked) {
  if (edge_) linked.Add(edge_);
}

KyrPointOnEdgeCurve* KyrSubdBoundingVertex::GetPOEC() {
  KyrPoint* point = GetSupportPoint();
  if (!point || !point->IsATypeOf(KyrGeometricTypes::kPointOnEdgeCurve)) return nullptr;
  return static_cast<KyrPointOnEdgeCurve*>(point);
}

// Twin data records come with the meeting of the operands: a vertex without them answers the
// "no twin" values, one with them needs the twin-data class.
KyrSubdIntersectionVertex* KyrSubdBoundingVertex::GetTwinInter() {
  if (!twinData_) return nullptr;
  KYR_NOT_YET_BUILT("KyrSubdBoundingVertex::GetTwinInter");
}

KyrSubdIntersectionVertex* KyrSubdBoundingVertex::RetrieveInterVertex() {
  if (!twinData_) return nullptr;
  KYR_NOT_YET_BUILT("KyrSubdBoundingVertex::RetrieveInterVertex");
}

KyrSubdBoolean KyrSubdBoundingVertex::IsMultiConfused() {
  if (!twinData_) return KyrSubdBooleanFalse;
  KYR_NOT_YET_BUILT("KyrSubdBoundingVertex::IsMultiConfused");
}

void KyrSubdBoundingVertex::SetMultiConfused(KyrSubdBoolean) {
  if (!twinData_) return;
  KYR_NOT_YET_BUILT("KyrSubdBoundingVertex::SetMultiConfused");
}

void KyrSubdBoundingVertex::CleanTwin(KyrSubdBoolean) {
  if (!twinData_) return;
  KYR_NOT_YET_BUILT("KyrSubdBoundingVertex::CleanTwin");
}

void KyrSubdBoundingVertex::SubdDumpDebug(KyrSubdBoolean inLine) {
  KyrSubdVertex::SubdDumpDebug(inLine);
  if (inLine != KyrSubdBooleanFalse) return;
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << "  _Edge                 :  ";
  if (edge_)
    edge_->SubdDumpDebug(KyrSubdBooleanTrue);
  else
    out << "(NULL)";
  out << KyrOrxEndl;
  out << "  _OriVsEdge            =  ";
  KyrSubdDumpBoolean(oriVsEdge_);
  out << KyrOrxEndl;
  out << "  _AdjacentVertex       :  ";
  if (adjacentVertex_)
    adjacentVertex_->SubdDumpDebug(KyrSubdBooleanTrue);
  else
    out << "(NULL)";
  out << KyrOrxEndl;
  out << "  _TwinData             :  ";
  if (!twinData_) {
    out << "(NULL)" << KyrOrxEndl;
    return;
  }
  KYR_NOT_YET_BUILT("KyrSubdBoundingVertex::SubdDumpDebug");
}
