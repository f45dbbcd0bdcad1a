#include "KyrClusterizer.h"

KyrClusterizer::KyrClusterizer(int estimatedElements)
    : elements_(2 * (estimatedElements > 0 ? estimatedElements : 0)),
      clusters_(estimatedElements) {}

KyrClusterizer::~KyrClusterizer() { RemoveAll(); }

void KyrClusterizer::AddCouple(void* first, void* second) {
  if (first == nullptr || second == nullptr) return;
  auto* firstCluster = static_cast<KyrAdaptiveHashTable*>(elements_.LocateAssoc(first));
  auto* secondCluster = static_cast<KyrAdaptiveHashTable*>(elements_.LocateAssoc(second));
  if (firstCluster && !secondCluster) {
    firstCluster->Insert(second);
    elements_.Insert(second, firstCluster);
  } else if (!firstCluster && secondCluster) {
    secondCluster->Insert(first);
    elements_.Insert(first, secondCluster);
  } else if (!firstCluster && !secondCluster) {
    auto* cluster = new KyrAdaptiveHashTable(0);
    clusters_.Insert(cluster);
    cluster->Insert(first);
    cluster->Insert(second);
    elements_.Insert(first, cluster);
    elements_.Insert(second, cluster);
  } else if (firstCluster != secondCluster) {
    if (elements_.KeyLocate(first) >= elements_.KeyLocate(second)) {
      Merge(firstCluster, secondCluster);
    } else {
      Merge(secondCluster, firstCluster);
    }
  }
}

void KyrClusterizer::Merge(KyrAdaptiveHashTable* from, KyrAdaptiveHashTable* into) {
  for (int i = 0; i < from->Size(); ++i) {
    void* member = from->Get(i);
    into->Insert(member);
    elements_.ReplaceAssoc(member, into);
  }
  clusters_.Remove(from);
  delete from;
}

void KyrClusterizer::AddElement(void* element) {
  if (element == nullptr || elements_.Locate(element)) return;
  auto* cluster = new KyrAdaptiveHashTable(0);
  clusters_.Insert(cluster);
  cluster->Insert(element);
  elements_.Insert(element, cluster);
}

void KyrClusterizer::RemoveAll() {
  elements_.RemoveAll();
  for (int i = 0; i < clusters_.Size(); ++i)
    delete static_cast<KyrAdaptiveHashTable*>(clusters_.Get(i));
  clusters_.RemoveAll();
}

KyrAdaptiveHashTable* KyrClusterizer::GetCluster(int position) const {
  return static_cast<KyrAdaptiveHashTable*>(clusters_.Get(position));
}

KyrAdaptiveHashTable* KyrClusterizer::GetCluster(void* element) const {
  return static_cast<KyrAdaptiveHashTable*>(elements_.LocateAssoc(element));
}
