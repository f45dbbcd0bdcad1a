#include "KyrSerialMerger.h"

#include "KyrEdge.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrTopCutting.h"
#include "KyrTopData.h"
#include "KyrTopologicalOperator.h"
#include "KyrVertex.h"
#include "KyrVqCell.h"

KyrSerialMerger::KyrSerialMerger(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                                 KyrBody* target, KyrOrxJournalList* journal)
    : factory_(factory), configuration_(configuration), target_(target), journal_(journal) {}

KyrSerialMerger::~KyrSerialMerger() {
  for (EdgePair& pair : edges_) {
    if (pair.first) pair.first->Release();
    if (pair.second) pair.second->Release();
  }
  for (VertexPair& pair : vertices_) {
    if (pair.first) pair.first->Release();
    if (pair.second) pair.second->Release();
  }
}

void KyrSerialMerger::AddEdgesToMerge(KyrEdge* first, KyrEdge* second, int value) {
  if (first) first->AddRef();
  if (second) second->AddRef();
  edges_.push_back({first, second, value});
}

void KyrSerialMerger::AddVerticesToMerge(KyrVertex* first, KyrVertex* second) {
  if (first) first->AddRef();
  if (second) second->AddRef();
  vertices_.push_back({first, second});
}

namespace {
// Whether `vertex` still lies in a geometry factory (an earlier merge may have absorbed it).
bool InFactory(KyrVertex* vertex) {
  KyrVqCell* vq = vertex ? KyrOrxTopologyImpl::GetImplementVqCell(vertex) : nullptr;
  return vq && vq->GetContainer();
}
}  // namespace

// Every vertex pair first, so that the edge merges find their ends already one; an error of a
// merge goes to the caller.
void KyrSerialMerger::Merge() {
  KyrTopData data(configuration_, journal_);
  KyrTopologicalOperator toolbox(factory_, &data, target_, nullptr);
  for (VertexPair& pair : vertices_)
    if (InFactory(pair.first) && InFactory(pair.second))
      toolbox.MergeVertices(pair.first, pair.second, 0, target_, nullptr);
  for (EdgePair& pair : edges_) {
    KyrTopCutting::ActivateCutting(static_cast<KyrCell*>(pair.second), nullptr, 1);
    KyrTopCutting::DestroyCutting(static_cast<KyrCell*>(pair.second), nullptr);
    toolbox.MergeEdges(pair.first, pair.second, pair.value, target_, nullptr);
  }
}
