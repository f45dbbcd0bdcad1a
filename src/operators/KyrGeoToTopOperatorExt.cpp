/*
 * Carries the steps shared by operators that build topology from geometry: it takes a tolerance
 * from the factory, keeps a built body beside the caller's result, merges the one into the other
 * and journals what was made from what. A subclass sets and fills the built body, then PlaceResult
 * hands it over; a built body that did not become the result is removed by the destructor. The
 * journal lives in the topological data, so that data must be set before anything is reported. The
 * geometry option ties Report, which filters by it, to CheckOutput, which verifies the journal
 * against it.
 */
#include "KyrGeoToTopOperatorExt.h"

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrExtOrxReplay.h"
#include "KyrGeoFactory.h"
#include "KyrGeoTools.h"
#include "KyrIOrxObject.h"
#include "KyrListTypes.h"
#include "KyrMetaClass.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPCurve.h"
#include "KyrPLine.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTopData.h"
#include "KyrTopJournalTools.h"
#include "KyrTopOpInError.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"

KYR_DEFINE_POOL(KyrGeoToTopOperatorExt, kyrorxPoolTEMP, 16)

namespace {
constexpr const char* kCatalog = "KyrTopologicalOperators";
// The type code of the cells of the model.
constexpr unsigned int kCellTypeCode = 0x8010004;

// A null object counts as no cell, so callers that treat nulls differently must test for them
// first.
bool IsCell(const KyrIOrxObject* object) {
  return object && object->IsImplementationOfType(kCellTypeCode) != 0;
}
}  // namespace

// Without a factory the tolerance keeps its initial 0.0. The constructors call this after
// SetFactory, since the resolution is read through GetFactory.
void KyrGeoToTopOperatorExt::InitTolerance() {
  if (KyrGeoFactory* factory = GetFactory()) tolerance_ = factory->GetResolution();
}

KyrGeoToTopOperatorExt::KyrGeoToTopOperatorExt(KyrGeoFactory* factory, KyrBody* target,
                                               KyrBodyFreezeMode freezeMode,
                                               KyrOrxJournalList* journal)
    : KyrExtTopOperator(nullptr) {
  SetFactory(factory);
  SetFreezeMode(freezeMode);
  GetTopData().SetJournal(journal);
  InitTolerance();
  SetResult(target);
}

KyrGeoToTopOperatorExt::KyrGeoToTopOperatorExt(KyrGeoFactory* factory, const KyrTopData& data)
    : KyrExtTopOperator(nullptr) {
  SetTopData(data);
  SetFactory(factory);
  // Raised before anything is built. The destructor of this class does not run for a constructor
  // that throws, so no cleanup that depends on it may be needed by then.
  if (!factory) KYR_THROW(KyrTopOpInError("TopOpInNull", kCatalog));
  InitTolerance();
}

KyrGeoToTopOperatorExt::KyrGeoToTopOperatorExt(KyrGeoFactory* factory, const KyrTopData& data,
                                               KyrBody* target)
    : KyrExtTopOperator(nullptr) {
  SetTopData(data);
  SetFactory(factory);
  InitTolerance();
  SetResult(target);
}

KyrGeoToTopOperatorExt::~KyrGeoToTopOperatorExt() {
  // After a merge into a caller's target the built body is still a separate body and goes away
  // here. When PlaceResult made it the result, the two pointers are equal and it stays.
  if (builtBody_ && builtBody_ != GetResult()) {
    KyrGeoFactory* factory = builtBody_->GetFactory();
    KyrOrxObject* impl = builtBody_->GetImpl(1);
    if (factory && impl) factory->Remove(impl);
  }
  builtBody_ = nullptr;
  delete cleaner_;
  cleaner_ = nullptr;
  // Only the pointer is dropped; the domain was created in a body and is not deleted by the
  // extension.
  builtDomain_ = nullptr;
  parentJournal_ = nullptr;
}

void KyrGeoToTopOperatorExt::Report(int type, KyrOrxObject* from, KyrOrxObject* to,
                                    KyrOrxJournalInfo* info) {
  KyrOrxJournalList* journal = GetTopData().GetJournal();
  if (!journal) return;
  KyrListPtrKyrIOrxObject firsts;
  KyrListPtrKyrIOrxObject lasts;
  KyrIOrxObject* fromItf = from ? from->GetInterface() : nullptr;
  KyrIOrxObject* toItf = to ? to->GetInterface() : nullptr;
  // The two ends are filtered differently. With the option at 0, surface to face gives an empty
  // first list and {face}, while surface to p-line gives two empty lists, and the item is still
  // reported. A first object is left out at 0 even when it is a cell.
  if (fromItf && useGeometriesInJournal_ == 1) firsts.Append(fromItf);
  if (toItf && (useGeometriesInJournal_ == 1 || IsCell(toItf))) lasts.Append(toItf);
  journal->Report(type, firsts, lasts, info);
}

void KyrGeoToTopOperatorExt::FillResultBody() {
  KyrBody* result = GetResult();
  if (!result || !builtBody_) return;
  KyrListPtrKyrDomain held;
  for (int i = 1; i <= result->GetNbDomains(); ++i) held.Append(result->GetDomain(i));
  KyrListPtrKyrDomain added;
  for (int i = 1; i <= builtBody_->GetNbDomains(); ++i) {
    KyrDomain* domain = builtBody_->GetDomain(i);
    // Domains are compared by pointer. A result holding {D1} and a built body holding {D1, D2} add
    // only D2, and a second call then adds nothing.
    if (domain && held.Locate(domain) == 0) added.Append(domain);
  }
  // Added after the walk: the built body's domains are read before the result changes.
  for (int i = 1; i <= added.Size(); ++i) result->AddDomain(added[i], 3);
}

// Making the built body the result is also what protects it from removal in the destructor.
void KyrGeoToTopOperatorExt::PlaceResult() {
  if (!GetResult() || GetResult() == builtBody_)
    SetResult(builtBody_);
  else
    FillResultBody();
}

void KyrGeoToTopOperatorExt::EnsureBuiltShell(KyrBody& body) {
  // The test looks only at the domain pointer, not at the body it belongs to: once a domain is
  // set, by this method or by SetBuiltDomain, a call with another body creates nothing.
  if (builtDomain_) return;
  KyrDomain* shell = body.CreateDomain(2, 3, 3);
  body.AddDomain(shell, 3);
  builtDomain_ = shell;
}

void KyrGeoToTopOperatorExt::MakeSideLines(KyrSurface* surface, const KyrSurLimits& limits,
                                           std::vector<KyrPCurve*>& pcurves) {
  KyrGeoFactory* factory = GetFactory();
  double lowU = 0, lowV = 0, highU = 0, highV = 0;
  limits.GetExtremities(lowU, lowV, highU, highV);
  // The sides form a closed loop, each starting where the previous one ends. For u from 0 to 2 and
  // v from 0 to 1 they run (0,0) to (2,0), to (2,1), to (0,1) and back to (0,0).
  const KyrSurParam a(lowU, lowV), b(lowU, highV), c(highU, lowV), d(highU, highV);
  const KyrSurParam sides[4][2] = {{a, c}, {c, d}, {d, b}, {b, a}};
  KyrSoftwareConfiguration* configuration = GetTopData().GetSoftwareConfiguration();
  for (const auto& side : sides) {
    // Different parameters can give the same point in space, as along the pole of a sphere, where
    // a side would have no length. The caller can therefore get fewer than four lines and must not
    // index them by side.
    if (KyrGeoTools::KyrGetConfusion(factory, configuration, side[0], side[1], surface,
                                     factory->GetResolution()))
      continue;
    KyrPLine* pline = factory->CreatePLine(surface, side[0], side[1]);
    if (!pline) continue;
    pcurves.push_back(pline);
    Report(21, surface, pline);
  }
}

void KyrGeoToTopOperatorExt::SetLog(int /*unused*/) {
  if (parentJournal_) {
    GetTopData().SetJournal(new KyrOrxJournalList(GetTopData().GetSoftwareConfiguration()));
    return;
  }
  // Without a result the journal stays in place. Past this test the pointer is cleared whether or
  // not the journal was deleted, so later calls of Report do nothing.
  if (!GetResult()) return;
  // The journal is the caller's unless the extension made it itself: only a journal of its own
  // is deleted, a given one is let go.
  if (IsSelfReportingActivated()) delete GetTopData().GetJournal();
  GetTopData().SetJournal(nullptr);
}

void KyrGeoToTopOperatorExt::AssociateOperatorAndExtensible(KyrExtTopOperator*& held,
                                                            KyrExtTopOperator* made,
                                                            KyrTopOperator* op) {
  // Leaving when both are the same matters: the two releases below would otherwise let go of the
  // very extension that is to be kept.
  if (!op || !op->IsTopological() || held == made) return;
  // The configuration of the old extension outlives it: the new one may take it over.
  KyrSoftwareConfiguration* configuration = nullptr;
  if (held) {
    configuration = held->GetTopData().GetSoftwareConfiguration();
    if (configuration) configuration->AddRef();
    // The old extension is detached only while it still points to this operator; a link to another
    // operator is left alone.
    if (held->GetOperator() == op) held->SetOperator(nullptr);
    // The reference of the association and the creation reference.
    held->Release();
    held->Release();
  }
  held = made;
  if (made) {
    if (!made->GetTopData().GetSoftwareConfiguration())
      made->GetTopData().SetSoftwareConfiguration(configuration);
    // Adds the association's reference to the creation reference the new extension came with.
    // These are the two that a later replacement releases.
    made->AddRef();
    if (made->GetOperator() != op) made->SetOperator(op);
  }
  // Gives back the temporary reference taken above, once the new extension has had its chance to
  // take the configuration over.
  if (configuration) configuration->Release();
}

int KyrGeoToTopOperatorExt::CheckOutput(KyrOrxOutput& out) {
  KyrGeoFactory* factory = GetFactory();
  KyrExtOrxReplay* replay = factory ? KyrExtOrxReplay::GetExtOrxReplay(factory) : nullptr;
  if (useGeometriesInJournal_ == 1 && replay) {
    out << "KyrGeoToTopOperatorExt::CheckOutputExt --> deactivating journal check because option "
           "UseGeometriesInJournalItems=1 (non-cell objects could appear in journal).\n";
    // Must come before the base check, which runs with the filter already in place.
    replay->SetAsynchronousFilter(2);
    return KyrExtTopOperator::CheckOutput(out);
  }
  int diagnostic = KyrExtTopOperator::CheckOutput(out);
  KyrOrxJournalList* journal = GetTopData().GetJournal();
  // The cell check belongs to the option value 0 alone; with any other value, or without a
  // journal, the base diagnostic stands.
  if (useGeometriesInJournal_ != 0 || !journal) return diagnostic;
  journal->Tass();
  KyrListPtrKyrOrxJournal items;
  KyrTopJournalTools::GetAllItemsWithoutTass(*journal, items);
  bool failed = false;
  // Goes through the whole list instead of stopping at the first hit, so each non-cell object gets
  // its own line. An object without an implementation is printed as "?" with tag 0.
  auto check = [&](const KyrListPtrKyrIOrxObject& objects) {
    for (int i = 1; i <= objects.Size(); ++i) {
      KyrIOrxObject* object = objects[i];
      if (!object || IsCell(object)) continue;
      failed = true;
      KyrOrxObject* impl = object->GetImpl();
      out << "CheckNoGeometriesInJournalItems >>KO<< because "
          << (impl && impl->GetMetaObject() ? impl->GetMetaObject()->ClassName() : "?") << " "
          << (impl ? impl->GetPersistentTag() : 0) << " is in journal!\n";
    }
  };
  for (int i = 1; i <= items.Size(); ++i) {
    KyrOrxJournal* entry = items[i];
    KyrOrxJournalItem* item = entry ? entry->CastToReportItem() : nullptr;
    if (!item) continue;
    check(item->GetFirstObjs());
    check(item->GetLastObjs());
  }
  KyrOrxOutput::GetStatus() << (failed ? "   CheckNoGeometriesInJournalItems : KO"
                                       : "   CheckNoGeometriesInJournalItems : OK")
                            << "\n";
  // A failed cell check replaces the base diagnostic even when that was already non-zero: base 1
  // becomes 2 with a geometry in the journal and stays 1 without.
  return failed ? 2 : diagnostic;
}

void KyrGeoToTopOperatorExt::Dump(KyrOrxOutput& out) {
  KyrExtTopOperator::Dump(out);
  out << "\n";
  out << "General KyrGeoToTopOperator information:\n";
  // Prints the current value, which SetTolerance may have moved away from the factory's
  // resolution.
  out << "Tolerance : " << tolerance_ << "\n";
}

void KyrGeoToTopOperatorExt::CompleteFreezeOfResult(KyrOrxObject* made) {
  KyrBody* result = GetResult();
  // The null test comes first because the frozen state is asked of the cell itself. A cell that is
  // already frozen leaves the result body untouched.
  if (!made || made->IsFrozen() || GetFreezeMode() == KyrBodyFreezeMode_Off || !result) return;
  KyrVqBody* body = KyrOrxTopologyImpl::GetImplementVqBody(result);
  if (!body) return;
  if (KyrTopOperator* op = GetTopOperator())
    body->CompletedFreeze(op);
  else
    body->Completed(1, "", nullptr);
}
