#include "KyrSerialMerger.h"

#include "KyrEdge.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrTopCutting.h"
#include "KyrTopData.h"
#include "KyrTopologicalOperator.h"
#include "KyrVertex.h"
#include "KyrVqCell.h"

KYR_DEFINE_POOL(KyrSerialMerger, kyrorxPoolTEMP, 4)

KyrSerialMerger::KyrSerialMerger(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                                 KyrBody* target, KyrOrxJournalList* journal)
    : factory_(factory), configuration_(configuration), target_(target), journal_(journal) {}

KyrSerialMerger::~KyrSerialMerger() {
  target_ = nullptr;
  journal_ = nullptr;
  configuration_ = nullptr;
  for (EdgePair& pair : edges_) {
    pair.first->Release();
    pair.second->Release();
  }
  for (VertexPair& pair : vertices_) {
    pair.first->Release();
    pair.second->Release();
  }
  edges_.clear();
  vertices_.clear();
}

// A pair with a null cell could never be merged and would break the pairing of the lists: it
// is reported and left out, so every recorded pair holds two cells.
void KyrSerialMerger::AddEdgePair(KyrEdge* first, KyrEdge* second, int option) {
  if (!first || !second) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  first->AddRef();
  second->AddRef();
  edges_.push_back({first, second, option});
}

void KyrSerialMerger::AddVertexPair(KyrVertex* first, KyrVertex* second) {
  if (!first || !second) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  first->AddRef();
  second->AddRef();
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
void KyrSerialMerger::Run() {
  KyrTopData data(configuration_, journal_);
  KyrTopologicalOperator toolbox(factory_, &data, target_, nullptr);
  for (VertexPair& pair : vertices_)
    if (InFactory(pair.first) && InFactory(pair.second))
      toolbox.MergeVertices(pair.first, pair.second, 0, target_, nullptr);
  for (EdgePair& pair : edges_) {
    KyrTopCutting::ActivateCutting(static_cast<KyrCell*>(pair.second), nullptr, 1);
    KyrTopCutting::DestroyCutting(static_cast<KyrCell*>(pair.second), nullptr);
    toolbox.MergeEdges(pair.first, pair.second, pair.option, target_, nullptr);
  }
}
