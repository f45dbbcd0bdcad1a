#include "KyrDisconnectEngineData.h"

#include "KyrDiscoDomain.h"

KyrDisconnectEngineData::KyrDisconnectEngineData() = default;

KyrDisconnectEngineData::~KyrDisconnectEngineData() { DeleteAllDomains(); }

void KyrDisconnectEngineData::DeleteAllDomains() {
  while (firstDomain) delete firstDomain;  // each domain unlinks itself from the chain
  lastDomain = nullptr;
}

int KyrDisconnectEngineData::AppendDomain(KyrDiscoDomain* domain) {
  const int number = lastDomain ? lastDomain->GetNumber() + 1 : 1;
  if (lastDomain)
    lastDomain->SetNext(domain);
  else
    firstDomain = domain;
  lastDomain = domain;
  domain->SetNext(nullptr);
  return number;
}

void KyrDisconnectEngineData::UnlinkDomain(KyrDiscoDomain* domain) {
  KyrDiscoDomain* previous = nullptr;
  for (KyrDiscoDomain* d = firstDomain; d; previous = d, d = d->GetNext()) {
    if (d != domain) continue;
    if (previous)
      previous->SetNext(d->GetNext());
    else
      firstDomain = d->GetNext();
    if (lastDomain == d) lastDomain = previous;
    d->SetNext(nullptr);
    return;
  }
}
