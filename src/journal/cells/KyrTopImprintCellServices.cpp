/*
 * Puts a factory's shared imprint attribute on cells, takes it off, and answers whether cells,
 * bodies or factories hold it. The attribute sits on a cell's bound implementation object, and
 * that object's factory leads to the container holding the shared one. SetImprint succeeds only if
 * the cell ends up with that very object, so the other queries can rely on one object per factory.
 * Environment switches widen what may be imprinted, and the remaining code reports to journals,
 * dumps imprinted cells or spends look-ups for timing.
 */
#include "KyrTopImprintCellServices.h"

#include <cstdlib>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrEnvironment.h"
#include "KyrGeoFactory.h"
#include "KyrOrxAttributeContainer.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrReadOnce.h"
#include "KyrTopImprintCellAttribute.h"
#include "KyrVqBody.h"

namespace {
KyrOrxObject* ImplOf(const KyrCell* cell) {
  return cell ? cell->GetBoundImplementation() : nullptr;
}

// The factory's shared attribute, null when the factory, its container or the attribute is
// missing.
KyrTopImprintCellAttribute* SharedOf(KyrGeoFactory* factory) {
  // Asks with mode 0 instead of kCreateMode, since a mere question needs no container to be made.
  return KyrTopImprintCellAttribute::GetShared(KyrOrxAttributeContainer::GetContainer(factory, 0));
}
}  // namespace

bool KyrTopImprintCellServices::IsImprint_DecorateSeamEdges() {
  static KyrReadOnce<bool> decorateOnce;
  // Only presence counts, so a variable defined as 0 also turns the switch on. Changes to the
  // environment after the first call have no effect.
  const bool decorate =
      decorateOnce.Get([&] { return KyrGetEnv("Imprint_DecorateSeamEdges") != nullptr; });
  return decorate;
}

bool KyrTopImprintCellServices::IsImprint_OrxReplay() {
  static KyrReadOnce<bool> replay;
  return replay.Get([] { return KyrGetEnv("Imprint_OrxReplay") != nullptr; });
}

bool KyrTopImprintCellServices::CanThisCellBeImprinted(KyrCell* cell) {
  if (!cell) return false;
  if (cell->IsImplementationOfType(KyrOrxTopologyImpl::kEdgeCode)) return true;
  return IsImprint_DecorateSeamEdges() &&
         cell->IsImplementationOfType(KyrOrxTopologyImpl::kVertexCode);
}

long KyrTopImprintCellServices::SetImprint(KyrCell* cell) {
  if (!CanThisCellBeImprinted(cell)) return kFailure;
  KyrOrxObject* impl = ImplOf(cell);
  KyrOrxAttributeContainer* container =
      impl ? KyrOrxAttributeContainer::GetContainer(impl->GetFactory(),
                                                    KyrOrxAttributeContainer::kCreateMode)
           : nullptr;
  if (!container) return kFailure;
  KyrTopImprintCellAttribute* shared = KyrTopImprintCellAttribute::GetShared(container);
  if (!shared) shared = KyrTopImprintCellAttribute::CreateKyrTopImprintCellAttribute(container);
  if (!shared) return kFailure;
  // Checked before adding, so a cell never gets the shared object on top of another one of the
  // same class.
  if (KyrTopImprintCellAttribute* carried = KyrTopImprintCellAttribute::GetOn(impl))
    return carried == shared ? 0 : kFailure;
  impl->AddAttribute(shared);
  // Success is read back from the cell, not assumed from the call to AddAttribute.
  return KyrTopImprintCellAttribute::GetOn(impl) == shared ? 0 : kFailure;
}

long KyrTopImprintCellServices::SetImprint(const KyrListPtrKyrCell& cells) {
  long status = 0;
  // Null entries are skipped and do not spoil the status, although SetImprint on a single null
  // cell fails. An empty list gives 0.
  for (KyrCell* cell : cells)
    if (cell && SetImprint(cell) != 0) status = kFailure;
  return status;
}

long KyrTopImprintCellServices::UnSetImprint(KyrCell* cell) {
  KyrOrxObject* impl = ImplOf(cell);
  KyrTopImprintCellAttribute* carried = KyrTopImprintCellAttribute::GetOn(impl);
  if (!carried) return kFailure;
  return impl->RemoveAttribute(carried) ? 0 : kFailure;
}

bool KyrTopImprintCellServices::HasImprintAttribut(KyrCell* cell) {
  return KyrTopImprintCellAttribute::GetOn(ImplOf(cell)) != nullptr;
}

bool KyrTopImprintCellServices::HasImprintAttribut(KyrGeoFactory* factory) {
  return SharedOf(factory) != nullptr;
}

bool KyrTopImprintCellServices::HasImprintAttribut(KyrBody* body) {
  KyrOrxObject* impl = body ? body->GetBoundImplementation() : nullptr;
  // Without a shared attribute in the factory the answer is no, and the edges need not be
  // collected.
  if (!impl || !SharedOf(impl->GetFactory())) return false;
  KyrListPtrKyrCell edges;
  body->GetAllCells(edges, 1);
  for (KyrCell* edge : edges)
    if (HasImprintAttribut(edge)) return true;
  return false;
}

bool KyrTopImprintCellServices::HasImprintAttribut(const KyrListPtrKyrBody& bodies) {
  for (KyrBody* body : bodies)
    if (body && HasImprintAttribut(body)) return true;
  return false;
}

bool KyrTopImprintCellServices::GetExpectedCell_Simul_SearchImprintInBody() {
  const char* value = KyrGetEnv("GetExpectedCell_Simul_SearchImprintInBody");
  // 1 and 65537 answer true; 2, 0 and text that does not start with a number answer false.
  return value && std::atol(value) % 65536 == 1;
}

bool KyrTopImprintCellServices::PerfSimul_BodyHasImprintAttribut(KyrBody* body, int mode) {
  KyrOrxObject* impl = body ? body->GetBoundImplementation() : nullptr;
  if (!impl) {
    KyrOrxnull();
    return false;
  }
  int found = SharedOf(impl->GetFactory()) ? 1 : 0;
  if (mode == 5) found += KyrTopImprintCellAttribute::GetOn(impl) ? 1 : 0;
  // Every cell is looked up with no early exit, unlike HasImprintAttribut on a body, which stops
  // at the first hit.
  if (mode >= 1 && mode <= 3) {
    KyrListPtrKyrCell cells;
    body->GetAllCells(cells, mode == 3 ? 2 : 1);
    for (KyrCell* cell : cells) found += HasImprintAttribut(cell) ? 1 : 0;
  } else if (mode == 4) {
    for (short dimension : {2, 3}) {
      KyrListPtrKyrDomain domains;
      body->GetAllDomains(dimension, 3, domains);
      for (KyrDomain* domain : domains) {
        KyrOrxObject* domainImpl = domain ? domain->GetBoundImplementation() : nullptr;
        found += KyrTopImprintCellAttribute::GetOn(domainImpl) ? 1 : 0;
      }
    }
  }
  (void)found;  // the answer is fixed: only the cost of the look-ups is simulated
  return false;
}

long KyrTopImprintCellServices::Report(KyrOrxJournalList* journal, int type,
                                       const KyrListPtrKyrIOrxObject& firsts,
                                       const KyrListPtrKyrIOrxObject& lasts,
                                       KyrOrxJournalInfo* info) {
  if (!journal) return kFailure;
  // Once a journal is given the status is 0; it says nothing about the item itself.
  journal->ReportInternal(type, firsts, lasts, info);
  return 0;
}

void KyrTopImprintCellServices::DumpImprintCells(KyrBody* body, KyrOrxOutput& out,
                                                 short cellsPerLine, short indent) {
  if (!body) return;
  // A count below 1 would otherwise make the modulo below divide by zero or misbehave.
  const int perLine = cellsPerLine < 1 ? 1 : cellsPerLine;
  auto writeIndent = [&] {
    for (short i = 0; i < indent; ++i) out << ' ';
  };
  writeIndent();
  KyrListPtrKyrCell cells;
  body->GetAllCells(cells, -1);
  int written = 0;
  for (KyrCell* cell : cells) {
    if (!HasImprintAttribut(cell)) continue;
    KyrOrxObject* impl = ImplOf(cell);
    out << (impl ? impl->IsA() : "NULL") << ' ' << (impl ? impl->GetPersistentTag() : 0);
    // Only written cells are counted. With 2 per line, three cells give two on the first line,
    // then the indent and the third.
    if (++written % perLine == 0) {
      out << "\n";
      writeIndent();
    } else {
      out << ' ';
    }
  }
  out << "\n";
}
