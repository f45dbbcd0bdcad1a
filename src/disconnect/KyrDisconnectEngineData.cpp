/*
 * Maintains the singly linked chain of disco domains and writes the engine data as text. Appending
 * works at the tail and takes the next number from it, while unlinking walks from the head, so
 * firstDomain and lastDomain have to stay in step. The destructor deletes the domains but not the
 * cells held in the lists.
 */
#include "KyrDisconnectEngineData.h"

#include "KyrDiscoDomain.h"
#include "KyrDisconnectCell.h"
#include "KyrOrxOutput.h"
#include "KyrSkinCell.h"

KyrDisconnectEngineData::KyrDisconnectEngineData() = default;

KyrDisconnectEngineData::~KyrDisconnectEngineData() { DeleteAllDomains(); }

void KyrDisconnectEngineData::DeleteAllDomains() {
  while (firstDomain) delete firstDomain;  // each domain unlinks itself from the chain
  lastDomain = nullptr;
}

int KyrDisconnectEngineData::AppendDomain(KyrDiscoDomain* domain) {
  // The number is returned without being stored here, and the next call reads it back from the
  // tail: after domains 1, 2 and 3 the next one gets 4.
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
    // Without this step a removed tail would stay in lastDomain and the next append would link
    // onto it. Removing the sole domain leaves both ends null.
    if (lastDomain == d) lastDomain = previous;
    d->SetNext(nullptr);
    return;
  }
}

void KyrDisconnectEngineData::Dump(KyrOrxOutput& out) {
  out << KyrOrxEndl << "------------------------------------------------------------" << KyrOrxEndl
      << "DISCONNECT ENGINE DATA :" << KyrOrxEndl << "======================" << KyrOrxEndl
      << pendingSkinCells.Size() << " SkinCells restant a integrer !";
  if (pendingSkinCells.Size() > 0) {
    out << "| ";
    for (int i = 0; i < pendingSkinCells.Size(); ++i) {
      auto* cell = static_cast<KyrSkinCell*>(pendingSkinCells[i]);
      if (cell)
        cell->Dump(0);
      else
        out << " NULL ";
      out << " | ";
    }
    out << KyrOrxEndl;
  }
  for (int i = 0; i < disconnectCells.Size(); ++i)
    if (auto* cell = static_cast<KyrDisconnectCell*>(disconnectCells[i])) cell->DumpData(out);
  for (KyrDiscoDomain* d = firstDomain; d; d = d->GetNext()) d->Dump(out);
}
