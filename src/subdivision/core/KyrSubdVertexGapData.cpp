#include "KyrSubdVertexGapData.h"

#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdArrayReal.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

constexpr int kCapacityHint = 4;

}  // namespace

KyrSubdVertexGapData::KyrSubdVertexGapData(KyrVqVertex* vertex, KyrVqShell* shell)
    : KyrSubdGapData(vertex, shell) {}

KyrSubdVertexGapData::~KyrSubdVertexGapData() { FreeArrays(); }

void KyrSubdVertexGapData::FreeArrays() {
  delete edges_;
  edges_ = nullptr;
  delete edgeGaps_;
  edgeGaps_ = nullptr;
}

double KyrSubdVertexGapData::ComputeGap() {
  KyrVqVertex* vertex = cell_ ? cell_->CastToVertex() : nullptr;
  if (!vertex) KyrSubdBlockThrowInternalError();
  gap_ = shell_ ? vertex->ComputeGap(shell_) : vertex->ComputeGap();
  return gap_;
}

int KyrSubdVertexGapData::IsGapWithinTolerance() { return 1; }

KyrVqVertex* KyrSubdVertexGapData::GetVertex() { return cell_ ? cell_->CastToVertex() : nullptr; }

void KyrSubdVertexGapData::CollectEdgeGaps() {
  KyrVqVertex* vertex = cell_ ? cell_->CastToVertex() : nullptr;
  if (!vertex) KyrSubdBlockThrowInternalError();
  FreeArrays();
  edges_ = new KyrSubdArrayVqEdgeP(kCapacityHint);
  edgeGaps_ = new KyrSubdArrayReal(kCapacityHint);
  KyrSubdArrayMemVertexP& occurrences = vertex->GetSubdVertices();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdVertex* occurrence = occurrences[i];
    if (!occurrence) KyrSubdBlockThrowInternalError();
    KyrSubdBoundingVertex* bounding = occurrence->CastToBoundingVertex();
    if (!bounding) continue;
    if (!KyrSubdOccurence::IsLive(bounding)) KyrSubdBlockThrowInternalError();
    KyrSubdEdge* edge = bounding->GetEdge();
    if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError();
    if (shell_ && edge->BelongsToShell(shell_) != KyrSubdBooleanTrue) continue;
    KyrVqEdge* model = edge->GetVqEdge();
    if (!model || edges_->Find(model) >= 0) continue;
    edges_->Add(model);
    edgeGaps_->Add(vertex->ComputeGap(model));
  }
}

double KyrSubdVertexGapData::GetMaxEdgeGap(KyrSubdArrayVqEdgeP* edges, KyrSubdArrayReal* gaps) {
  if ((edges == nullptr) != (gaps == nullptr)) KyrSubdBlockThrowInternalError();
  if (!cell_ || !edges_ || !edgeGaps_) KyrSubdBlockThrowInternalError();
  double maximum = 0.0;
  for (int i = 0; i < edges_->GetCount(); ++i) {
    KyrVqEdge* edge = (*edges_)[i];
    if (!edge) KyrSubdBlockThrowInternalError();
    const double gap = (*edgeGaps_)[i];
    if (gap > maximum) maximum = gap;
    if (edges) {
      edges->Add(edge);
      gaps->Add(gap);
    }
  }
  return maximum;
}
