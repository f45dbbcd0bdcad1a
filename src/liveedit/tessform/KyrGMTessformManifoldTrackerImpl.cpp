// The manifold tracker's work: the manifolds to track, each followed through the journal of
// cell manifolds of an edit to the manifolds of the current bodies, and its dump.

#include "KyrGMTessformManifoldTrackerImpl.h"

#include <memory>

#include "KyrBody.h"
#include "KyrCellManifoldPatternNavigator.h"
#include "KyrDRepNavigator.h"
#include "KyrError.h"
#include "KyrIOrxObject.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrTopCheckJournalType.h"
#include "KyrtfoBodyUtil.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoJournalUtil.h"
#include "KyrtfoUtilDebug.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifold.h"
#include "live/KyrCellManifoldGroupNavigator.h"
#include "live/KyrManifoldGroups.h"

KYR_DEFINE_POOL(KyrGMTessformManifoldTrackerImpl, kyrorxPoolTEMP, 3)

const KyrString KyrGMTessformManifoldTrackerImpl::_OperatorName("GMTessformManifoldTracker");

namespace {
// The report kind of a deletion.
constexpr int kDeletion = 26;

}  // namespace

// The lists are copied and the journal is duplicated, so the caller may delete its own journal as
// soon as the constructor returns, as KyrLoadGMTessformManifoldTracker does.
KyrGMTessformManifoldTrackerImpl::KyrGMTessformManifoldTrackerImpl(
    const KyrListPtrKyrBody& previous, const KyrListPtrKyrBody& current,
    const KyrOrxJournalList* journal, const KyrListPtrKyrManifold& manifolds,
    const KyrRawCollKyrULONG32& types)
    : previous_(previous),
      current_(current),
      journal_(journal ? journal->Duplicate() : nullptr),
      manifolds_(manifolds),
      types_(types) {}

KyrGMTessformManifoldTrackerImpl::~KyrGMTessformManifoldTrackerImpl() { delete journal_; }

const char* KyrGMTessformManifoldTrackerImpl::GetOperatorId() const {
  return _OperatorName.CastToCharPtr();
}

// Serves as a guard as well as a getter: Track calls it before its search, so a missing output
// journal is an error even when there turns out to be nothing to report.
KyrOrxJournalList* KyrGMTessformManifoldTrackerImpl::OperatorJournal() const {
  KyrOrxJournalList* journal = GetTopData().GetJournal();
  if (!journal) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  return journal;
}

// Given manifolds take precedence; the types matter only when that list is empty. The result is
// left in the operator's journal, which is also dumped on the general output at each run. Failures
// leave as exceptions, so the return value is 0 whenever the method returns.
int KyrGMTessformManifoldTrackerImpl::RunOperator() {
  KyrListPtrKyrManifold tracked = manifolds_;
  // With neither manifolds nor an input journal the list stays empty and Track, which raises the
  // error for a null journal, is not called.
  if (tracked.Size() == 0 && journal_) {
    KyrListPtrKyrCellManifold last;
    KyrtfoJournalUtil::FindLastManifold(journal_, last, 2);
    // The default goes into a copy, so types_ keeps what the caller gave.
    KyrRawCollKyrULONG32 types = types_;
    if (types.Size() == 0) types.Append(kDefaultType);
    // The status is not needed: without any last cell manifold the call returns its failure code,
    // `tracked` stays empty and the run reports nothing.
    SelectManifolds(last, types, tracked);
  }
  for (KyrManifold* manifold : tracked) Track(manifold);
  KyrOrxJournalList* journal = OperatorJournal();
  journal->Tass();
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << "Manifold Journal from KyrGMTessformManifoldTracker" << "\n";
  journal->Dump(out);
  return 0;
}

long KyrGMTessformManifoldTrackerImpl::SelectManifolds(const KyrListPtrKyrCellManifold& candidates,
                                                       const KyrRawCollKyrULONG32& types,
                                                       KyrListPtrKyrManifold& selected) {
  if (candidates.Size() == 0 || types.Size() == 0) return 0x80004005L;
  selected.RemoveAll();
  KyrListPtrKyrCellManifold present;
  // First pass: collects the cell manifolds that patterns of the current live bodies hold. The
  // second pass leaves these out.
  for (KyrBody* body : current_) {
    if (!body || !KyrLiveBody::GetLiveBody(body)) continue;
    std::unique_ptr<KyrDRepNavigator> navigator(
        KyrCreateDRepNavigatorInterface(GetTopData().GetSoftwareConfiguration(), body));
    if (!navigator) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
    KyrListPtrKyrCellManifoldPatternNavigator patterns;
    navigator->GetCellManifoldPatternNavigatorsItf(patterns);
    for (KyrCellManifoldPatternNavigator* pattern : patterns) {
      if (!pattern) continue;
      KyrListPtrKyrCellManifold own;
      pattern->GetAllCellManifolds(own);
      present.Append(own);
    }
  }
  for (KyrCellManifold* candidate : candidates) {
    KyrDeclarativeManifold* owner = candidate ? candidate->GetDeclarativeManifold() : nullptr;
    // Several candidates can share one declarative manifold; Locate gives 0 for an absent element,
    // so an owner already selected is skipped here.
    if (!owner || selected.Locate(owner) != 0) continue;
    bool typed = false;
    // These collections count from 1. The loop stops at the first type that matches.
    for (int i = 1; i <= types.Size() && !typed; ++i)
      typed = owner->IsImplementationOfType(types[i]) != 0;
    // The pattern test is on the candidate, not on its owner. If an owner has candidate A in a
    // pattern and candidate B outside, it is refused at A and still selected at B.
    if (typed && present.Locate(candidate) == 0) selected.Append(owner);
  }
  return 0;
}

// Raises the reports about single cell manifolds to the level of the manifold that owns them. Each
// non-deletion report naming one of them is passed on at once through ReportToImages, while
// deletions are collected and judged together at the end.
void KyrGMTessformManifoldTrackerImpl::Track(KyrManifold* manifold) {
  if (!journal_) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  KyrListPtrKyrCellManifold own;
  if (manifold && manifold->GetAsCellManifoldGroup()) {
    manifold->GetAllCellManifolds(own);
  } else if (KyrDeclarativeManifold* declarative =
                 manifold ? manifold->GetAsDeclarativeManifold() : nullptr) {
    declarative->GetCellManifolds(own);
  } else {
    KYR_THROW(KyrtfoCreateInvalidInputDataError(__FILE__, __LINE__));
  }
  // Called for its check alone; the journal it returns is fetched again where a report is made.
  OperatorJournal();
  KyrListPtrKyrCellManifold deleted;
  for (KyrCellManifold* cell : own) {
    std::vector<KyrOrxJournalItem*> items;
    journal_->SearchReportsAbout(cell, &items);
    for (KyrOrxJournalItem* item : items) {
      if (!item) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
      const int kind = item->GetType();
      // The loss of one cell manifold does not mean the loss of the whole manifold, so a deletion
      // is only noted here.
      if (kind == kDeletion) {
        deleted.Append(cell);
        continue;
      }
      // The images are taken from the side opposite to the cell manifold, yet the tracked manifold
      // is always written as the first object of the new report. A cell manifold present on both
      // sides is handled as a first object only.
      if (item->HasFirst(cell))
        ReportToImages(manifold, item->GetLastObjs(), kind);
      else if (item->HasLast(cell))
        ReportToImages(manifold, item->GetFirstObjs(), kind);
    }
  }
  // Needed for the count below: with cell manifolds A and B, two deletion reports about A alone
  // would otherwise give 2 == 2 and declare the manifold deleted.
  deleted.RemoveDuplicates();
  // With three cell manifolds of which two are deleted, 2 differs from 3 and nothing is reported;
  // the third makes it 3 == 3. The size test keeps a manifold without cell manifolds from passing
  // as deleted through 0 == 0.
  if (own.Size() > 0 && deleted.Size() == own.Size()) {
    KyrListPtrKyrIOrxObject gone;
    gone.Append(manifold);
    OperatorJournal()->ReportDeletion(gone);
  }
}

// Objects of the same manifold are merged into one image: X1 and X2 of manifold M, with X3 that
// has no image, give the single image M. The report is made even when the image list is empty.
void KyrGMTessformManifoldTrackerImpl::ReportToImages(KyrManifold* manifold,
                                                      const KyrListPtrKyrIOrxObject& objects,
                                                      int kind) {
  KyrOrxJournalList* journal = OperatorJournal();
  KyrListPtrKyrIOrxObject images;
  for (KyrIOrxObject* object : objects) {
    if (!object) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
    KyrManifold* image = ImageOf(object, manifold);
    if (image && images.Locate(image) == 0) images.Append(image);
  }
  KyrListPtrKyrIOrxObject firsts;
  firsts.Append(manifold);
  journal->Report(kind, firsts, images);
}

// Objects that are not cell manifolds have no image. The answer depends on the kind of the tracked
// manifold: a declarative manifold or a group.
KyrManifold* KyrGMTessformManifoldTrackerImpl::ImageOf(KyrIOrxObject* object,
                                                       KyrManifold* manifold) {
  if (!object || !manifold) return nullptr;
  auto* cell = dynamic_cast<KyrCellManifold*>(object);
  // For a declarative manifold the cell manifold itself knows the answer, and the current bodies
  // are not consulted.
  if (manifold->GetAsDeclarativeManifold()) return cell ? cell->GetDeclarativeManifold() : nullptr;
  if (KyrCellManifoldGroup* tracked = manifold->GetAsCellManifoldGroup()) {
    for (KyrBody* body : current_) {
      KyrLiveBody* live = body ? KyrLiveBody::GetLiveBody(body) : nullptr;
      // An answer of 0 from Contains lets the search go on in this body; any other moves to the
      // next one.
      if (!live || !cell || live->Contains(cell) != 0) continue;
      std::unique_ptr<KyrDRepNavigator> navigator(
          KyrCreateDRepNavigatorInterface(GetTopData().GetSoftwareConfiguration(), body));
      if (!navigator) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
      KyrListPtrKyrCellManifoldGroupNavigator navigators;
      navigator->GetGroupNavigators(navigators);
      for (KyrCellManifoldGroupNavigator* groupNavigator : navigators) {
        if (!groupNavigator) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
        KyrCellManifoldGroup* group = nullptr;
        groupNavigator->GetNetworkGroup(group);
        if (!group) continue;
        KyrListPtrKyrCellManifold own;
        group->CollectAllCellManifolds(own);
        // A cell manifold can be in a group with another attribute, so membership alone is not
        // enough. The group is recognised by its manifold attribute, not by its address, and the
        // first match is returned.
        if (own.Locate(cell) > 0 && group->HasSameManifoldAttribute(tracked->GetManifoldAttribute()))
          return group;
      }
    }
  }
  return nullptr;
}

void KyrGMTessformManifoldTrackerImpl::RequireDefinitionOfInputAndOutputObjects() {
  // Keeps the bodies from being added a second time once the definition is complete.
  if (IsFullyDefinedForInputAndOutputObjects()) return;
  for (KyrBody* body : previous_) AddInputObject(body, KyrTopCheckJournalType_CopyMode);
  for (KyrBody* body : current_) AddInputObject(body, KyrTopCheckJournalType_OtherInput);
  KyrExtTopOperator::RequireDefinitionOfInputAndOutputObjects();
}

// Input block, after the framework's common section, in one stream header block: Short
// "iVersion" 1, the previous and the current bodies, the input journal on the operator's
// factory, the manifolds to track. The types are not written.
void KyrGMTessformManifoldTrackerImpl::WriteInput(KyrOrxStream& stream) {
  KyrExtTopOperator::WriteInput(stream);
  // KyrLoadGMTessformManifoldTracker reads these items in the same order and refuses a version
  // other than 1, so any change of layout has to be made in both places.
  stream.OpenWriteStreamHeader(1);
  stream.WriteShort(1, "iVersion");
  KyrtfoBodyUtil::StreamBodyList(previous_, stream);
  KyrtfoBodyUtil::StreamBodyList(current_, stream);
  KyrtfoBodyUtil::StreamJournal(journal_, stream, GetFactory());
  // As the types are left out, a reloaded tracker has none and falls back on kDefaultType when
  // this list is empty too.
  KyrtfoBodyUtil::StreamManifoldList(manifolds_, stream);
  stream.CloseWriteStreamHeader();
}

// The types are not shown either, so an empty PreviousManifoldList in the dump does not tell which
// types select the manifolds.
void KyrGMTessformManifoldTrackerImpl::Dump(KyrOrxOutput& out) {
  KyrExtTopOperator::Dump(out);
  out << "\n";
  out << "# ------------------------------------------------" << "\n";
  out << "#     KyrGMTessformManifoldTracker               " << "\n";
  out << "# ------------------------------------------------" << "\n";
  KyrtfoUtilDebug::DumpList(out, previous_, "PreviousBodyList");
  out << "\n";
  KyrtfoUtilDebug::DumpList(out, current_, "CurrentBodyList");
  out << "\n";
  KyrtfoUtilDebug::DumpList(out, manifolds_, "PreviousManifoldList");
  if (journal_) {
    out << " \x95 Input CMJournal : ";
    journal_->Tass();
    journal_->Dump(out);
  }
  out << "\n";
}
