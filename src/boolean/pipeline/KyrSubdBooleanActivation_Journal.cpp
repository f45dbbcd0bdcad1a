// The activation of a boolean's operands with the journal of the duplicate: each edge of a
// duplicated wire is journalled as made from its source edge, and the free ends of the wire as
// kept or made from their sources.

#include <exception>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOpenWireEnds.h"
#include "KyrSubdOccurence.h"
#include "KyrTopBooleanOperator.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"
#include "KyrWire.h"

namespace {

// The type code is tested before the static_cast, so a null domain or one of another type gives
// null and callers can test the result directly.
KyrWire* AsWire(KyrDomain* domain) {
  return domain && domain->IsImplementationOfType(KyrOrxTopologyImpl::kWireCode)
             ? static_cast<KyrWire*>(domain)
             : nullptr;
}

KyrListPtrKyrIOrxObject One(KyrIOrxObject* object) {
  KyrListPtrKyrIOrxObject list;
  list.Append(object);
  return list;
}

}  // namespace

// The activation runs with a private journal in place of the operator's; what it recorded is then
// traced back to its sources and written to the operator's journal. A zero result reports nothing.
int KyrTopBooleanOperator::ActivateBodiesAndJournal(KyrBody*& b1, KyrBody* b2, KyrDomain*& d1,
                                                    KyrDomain* d2, int logExtremities) {
  KyrOrxJournalList* journal = GetJournal();
  KyrSoftwareConfiguration* configuration = GetConfig();
  KyrSoftwareConfiguration* madeConfiguration = nullptr;
  const int level =
      configuration ? configuration->GetOrxLevel("Orx_Versionning_LayDown_AdmissibleWire") : 0;
  // A missing configuration counts as level 0. Below the threshold a fresh configuration serves
  // the local journal only; the operator keeps its own.
  if (level < KyrOrxVersionLevel_SmartProject_AllerRetour) {
    madeConfiguration = new KyrSoftwareConfiguration();
    configuration = madeConfiguration;
  }
  auto* local = new KyrOrxJournalList(configuration);
  int result = 0;
  std::exception_ptr kept;
  try {
    // Read before the activation, which may replace d1; this wire is the fallback when d1 is no
    // wire afterwards.
    KyrWire* duplicatedWire = AsWire(d1);
    SetJournal(local);
    try {
      result = ActivateBodies(b1, b2, d1, d2, nullptr, nullptr);
    } catch (...) {
      // The operator needs its own journal back on failure too, because the local one is deleted
      // below and would be left dangling in it.
      SetJournal(journal);
      throw;
    }
    SetJournal(journal);
    if (result != 0) {
      if (KyrWire* wire = AsWire(d1)) duplicatedWire = wire;
      if (journal) {
        if (duplicatedWire)
          ReportCreationOnDuplicatedDomain(duplicatedWire, local, logExtremities);
        else
          ReportCreationOnDuplicatedBody(b1, local, logExtremities);
      }
    }
  } catch (KyrError&) {
    result = 0;
    // The error is held until the local journal and the made configuration are released, then
    // thrown on, so a platform error does not turn into a return value.
    kept = std::current_exception();
  }
  delete local;
  if (madeConfiguration) madeConfiguration->Release();
  if (kept) std::rethrow_exception(kept);
  return result;
}

void KyrTopBooleanOperator::ReportCreationOnDuplicatedBody(KyrBody* body,
                                                           KyrOrxJournalList* journal, int mode) {
  if (!body) KyrSubdBlockThrowInternalError();
  for (int i = 1; i <= body->GetNbDomains(); ++i)
    if (KyrWire* wire = AsWire(body->GetDomain(i)))
      ReportCreationOnDuplicatedDomain(wire, journal, mode);
}

void KyrTopBooleanOperator::ReportCreationOnDuplicatedDomain(KyrWire* wire,
                                                             KyrOrxJournalList* journal,
                                                             int mode) {
  KyrOrxJournalList* operatorJournal = GetJournal();
  KyrVqWire* vq = wire ? KyrOrxTopologyImpl::GetImplementVqWire(wire) : nullptr;
  if (!vq || !operatorJournal || !journal) KyrSubdBlockThrowInternalError();
  KyrSoftwareConfiguration* configuration = GetConfig();
  // From this level on, an edge whose first source is itself is skipped; below it, an edge that is
  // its own only source is journalled as made from itself.
  const bool skipSelf =
      configuration && configuration->GetOrxLevel("Orx_Versionning_LayDown_EqualDuplicated") >=
                           KyrOrxVersionLevel_LayDown_EqualDuplicated;
  for (int i = 1; i <= vq->GetNbCellUses(); ++i) {
    KyrVqCell* cell = vq->GetCellImpl(i);
    auto* edge = cell ? dynamic_cast<KyrIOrxObject*>(cell->GetInterface()) : nullptr;
    if (!edge) KyrSubdBlockThrowInternalError();
    KyrListPtrKyrIOrxObject firsts;
    // Example: when the local journal traces edge E2 back to E1 alone, firsts is {E1} and the
    // operator's journal receives E2 as made from E1. Apart from the skip below, no source or
    // several sources is an internal error.
    journal->FindFirsts(edge, firsts, 0);
    if (skipSelf && firsts.Size() > 0 && firsts[1] == edge) continue;
    if (firsts.Size() != 1) KyrSubdBlockThrowInternalError();
    operatorJournal->ReportCreation(firsts, edge);
  }
  // Mode 0 withholds the local journal, so the ends are then described by their extreme edges
  // alone.
  LogDuplicatedExtremities(wire, mode >= 1 ? journal : nullptr);
}

void KyrTopBooleanOperator::LogDuplicatedExtremities(KyrWire* wire, KyrOrxJournalList* journal) {
  KyrOrxJournalList* operatorJournal = GetJournal();
  KyrVqWire* vq = wire ? KyrOrxTopologyImpl::GetImplementVqWire(wire) : nullptr;
  if (!vq || !operatorJournal) KyrSubdBlockThrowInternalError();
  KyrSubdOpenWireEnds ends;
  if (!KyrSubdRetrieveOpenWireEnds(vq, ends)) return;

  // A free end is kept or made from its source when the local journal knows one, else made
  // from the extreme edge, the information telling which end.
  auto logEnd = [&](KyrVqVertex* vertex, KyrSubdBoundingEdge* edge, int which) {
    // A vertex that is not used by this wire alone gets no entry.
    if (vertex->OnlyUsedBy(vq) != KyrSubdBooleanTrue) return;
    auto* itf = dynamic_cast<KyrIOrxObject*>(vertex->GetInterface());
    if (journal) {
      KyrListPtrKyrIOrxObject firsts;
      journal->FindFirsts(itf, firsts, 0);
      // With no source or several, no single origin can be named and the end falls through to the
      // extreme edge.
      if (firsts.Size() == 1) {
        if (firsts[1] == itf)
          operatorJournal->ReportKeeping(itf);
        else
          operatorJournal->ReportCreation(firsts, itf);
        return;
      }
    }
    KyrVqEdge* model = edge->GetVqEdge();
    auto* edgeItf = model ? dynamic_cast<KyrIOrxObject*>(model->GetInterface()) : nullptr;
    if (!edgeItf) KyrSubdBlockThrowInternalError();
    auto* info = new KyrOrxJournalInfo(which);
    operatorJournal->ReportCreation(One(edgeItf), itf, info);
    info->Release();
  };
  // Without a local source, a wire of edges A, B, C has its start made from A with information 1
  // and its end from C with information 2. When one edge carries both ends, only the number tells
  // them apart.
  logEnd(ends.start, ends.first, 1);
  logEnd(ends.end, ends.last, 2);
}
