// Copies that the face order rewrites in place of a frozen body: a body with shells (and volumes)
// of its own, and a single shell copied into a body.

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrFaceOrder.h"
#include "KyrFaceOrderWalk.h"
#include "KyrGeoFactory.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrShell.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqShell.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrVqVolume.h"

namespace {

// Marks (or clears) as touched every volume of every lump of `body` and every shell of its walk.
// The lumps are marked too: a duplicator that reuses untouched domains would otherwise share a
// lump, and with it the frozen volumes and shells that must be copied.
void SetTouchedVolumesAndShells(KyrVqBody* body, bool on) {
  KyrVqLocatedDomains* domains = body->GetDomains();
  for (int d = 0; domains && d < domains->Size(); ++d) {
    KyrVqDomain* domain = (*domains)[d];
    if (!domain || !domain->CastToLump()) continue;
    domain->SetTouched(on);
    for (int c = 1; c <= domain->GetNbCellUses(); ++c) {
      KyrVqCell* cell = domain->GetCellImpl(c);
      if (cell && cell->CastToVolume()) cell->SetTouched(on);
    }
  }
  KyrFaceOrderWalk::ForEachShell(body, [on](KyrVqShell* shell) { shell->SetTouched(on); });
}

}  // namespace

KyrBody* KyrFaceOrder::DuplicateAllShells(KyrBody* body, KyrSoftwareConfiguration* configuration) {
  KyrVqBody* source = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  KyrGeoFactory* factory = source ? source->GetFactory() : nullptr;
  if (!source || !factory) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  SetTouchedVolumesAndShells(source, true);
  KyrBody* created = factory->CreateBody(1, "", __FILE__, __LINE__);
  if (!created) {
    SetTouchedVolumesAndShells(source, false);
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrVqBody* target = KyrOrxTopologyImpl::GetImplementVqBody(created);
  if (!target) {
    SetTouchedVolumesAndShells(source, false);
    KyrOrxnull(__FILE__, __LINE__);
    return created;
  }
  KyrVqSmartBodyDuplicator* duplicator = nullptr;
  try {
    if (configuration) {
      KyrTopData data(configuration, nullptr);
      duplicator = new KyrVqSmartBodyDuplicator(factory, source, target, data);
    } else {
      duplicator = new KyrVqSmartBodyDuplicator(factory, source, target,
                                                static_cast<KyrOrxJournalList*>(nullptr));
    }
    duplicator->RunOperator();
  } catch (...) {
    if (duplicator) duplicator->Release();
    SetTouchedVolumesAndShells(source, false);
    throw;
  }
  duplicator->Release();
  // The marks were only the duplicator's instructions: neither body keeps them.
  SetTouchedVolumesAndShells(source, false);
  SetTouchedVolumesAndShells(target, false);
  return created;
}

KyrShell* KyrFaceOrder::DuplicateShell(KyrShell* shell, KyrBody* body) {
  KyrVqShell* source = shell ? KyrOrxTopologyImpl::GetImplementVqShell(shell) : nullptr;
  KyrVqBody* target = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!source || !target) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrShell* copy = target->CreateShell(source->GetLocation());
  KyrVqShell* vqCopy = copy ? KyrOrxTopologyImpl::GetImplementVqShell(copy) : nullptr;
  if (!vqCopy) {
    KyrOrxnull(__FILE__, __LINE__);
    return copy;
  }
  for (int i = 1; i <= source->GetNbCellUses(); ++i) {
    short orientation = 2;
    KyrVqCell* cell = source->GetCellImpl(i, &orientation);
    auto* itf = cell ? dynamic_cast<KyrCell*>(cell->GetInterface()) : nullptr;
    if (!itf) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    vqCopy->AddCell(itf, orientation);
  }
  return copy;
}
