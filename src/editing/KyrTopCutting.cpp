// The frame of the cuttings between bodies: the walk over a body's domains and cells and the
// subdivision session in which each cell switches its cuttings.

#include "KyrTopCutting.h"

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSubdCleanSession.h"
#include "KyrSubdInternalError.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"

namespace {

// Runs `work` on the model cell of `cell` in a subdivision session of its own, with the
// enclosing collector or one made and flushed for the call; an error goes on with `line`.
template <class Work>
void InCellSession(KyrCell* cell, int line, Work&& work) {
  KyrVqCell* vq = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  if (!vq) {
    KyrOrxnull("KyrTopCutting", line);
    return;
  }
  try {
    KyrSubdRunWithOwnCollector(nullptr, [&](KyrSubdParameters*) { work(vq); });
  } catch (KyrError& error) {
    error.SetSource("KyrTopCutting", line);
    throw;
  }
}

KyrVqBody* Resolved(KyrBody* body) {
  if (!body) return nullptr;
  KyrVqBody* vq = KyrOrxTopologyImpl::GetImplementVqBody(body);
  if (!vq) KyrSubdBlockThrowInternalError();
  return vq;
}

// Every cell of `domain` (from 1), a null domain reported.
template <class Visit>
void ForEachCell(KyrDomain* domain, int line, Visit&& visit) {
  KyrVqDomain* vq = domain ? KyrOrxTopologyImpl::GetImplementVqDomain(domain) : nullptr;
  if (!vq) {
    KyrOrxnull("KyrTopCutting", line);
    return;
  }
  for (int i = 1; i <= vq->GetNbCellUses(); ++i) visit(vq->GetCell(i));
}

// Every domain of `body` (from 1), a null body or domain reported.
template <class Visit>
void ForEachDomain(KyrBody* body, int line, Visit&& visit) {
  if (!body) {
    KyrOrxnull("KyrTopCutting", line);
    return;
  }
  for (int i = 1; i <= body->GetNbDomains(); ++i) {
    KyrDomain* domain = body->GetDomain(i);
    if (!domain) {
      KyrOrxnull("KyrTopCutting", line);
      continue;
    }
    visit(domain);
  }
}

}  // namespace

void KyrTopCutting::ActivateCutting(KyrCell* cell, KyrBody* on, int mode) {
  if (!on && mode == 0) KyrSubdBlockThrowInternalError();
  KyrVqBody* other = Resolved(on);
  InCellSession(cell, 106, [&](KyrVqCell* vq) { vq->ActivateCutting(other, mode); });
}

void KyrTopCutting::ActivateCutting(KyrDomain* domain, KyrBody* on, int mode) {
  if (!on && mode == 0) KyrSubdBlockThrowInternalError();
  ForEachCell(domain, 106, [&](KyrCell* cell) { ActivateCutting(cell, on, mode); });
}

void KyrTopCutting::ActivateCutting(KyrBody* body, KyrBody* on, int mode) {
  if (!on && mode == 0) KyrSubdBlockThrowInternalError();
  ForEachDomain(body, 106, [&](KyrDomain* domain) { ActivateCutting(domain, on, mode); });
}

void KyrTopCutting::DesactivateCutting(KyrCell* cell) {
  InCellSession(cell, 185, [](KyrVqCell* vq) { vq->DesactivateCutting(); });
}

void KyrTopCutting::DesactivateCutting(KyrDomain* domain) {
  ForEachCell(domain, 185, [](KyrCell* cell) { DesactivateCutting(cell); });
}

void KyrTopCutting::DesactivateCutting(KyrBody* body) {
  ForEachDomain(body, 185, [](KyrDomain* domain) { DesactivateCutting(domain); });
}

void KyrTopCutting::DestroyCutting(KyrCell* cell, KyrBody* on) {
  KyrVqBody* other = Resolved(on);
  InCellSession(cell, 265, [&](KyrVqCell* vq) { vq->DestroyCutting(other); });
}

void KyrTopCutting::DestroyCutting(KyrDomain* domain, KyrBody* on) {
  ForEachCell(domain, 265, [&](KyrCell* cell) { DestroyCutting(cell, on); });
}

void KyrTopCutting::DestroyCutting(KyrBody* body, KyrBody* on) {
  ForEachDomain(body, 265, [&](KyrDomain* domain) { DestroyCutting(domain, on); });
}
