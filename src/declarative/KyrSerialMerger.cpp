#include "KyrSerialMerger.h"

#include "KyrEdge.h"
#include "KyrNotYetBuilt.h"
#include "KyrVertex.h"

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

void KyrSerialMerger::Merge() { KYR_NOT_YET_BUILT("KyrSerialMerger::Merge"); }
