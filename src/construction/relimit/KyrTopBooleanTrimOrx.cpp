// The boolean trim: creation, construction with its cut, designations, previews of the cut
// volumes and of the selection, result and destruction.

#include "KyrTopBooleanTrimOrx.h"

#include <memory>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrError.h"
#include "KyrExtTopOperator.h"
#include "KyrGeoFactory.h"
#include "KyrObjectModel.h"
#include "KyrOrxContainer.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxRemoveWithDependencies.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdTypes.h"
#include "KyrSubdVolume.h"
#include "KyrTopBooleanTrimOrx_Designations.h"
#include "KyrTopConvertSubdErrorToIncompleteSplit.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOpInError.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"

namespace {

// The factory that holds `body` (null for none).
KyrGeoFactory* FactoryOf(KyrBody* body) {
  KyrOrxObject* impl = body ? body->GetImpl() : nullptr;
  return impl ? impl->GetFactory() : nullptr;
}

// A body of the operator leaves its factory with the cells and geometry that only it held: its
// cells keep their context body, so a plain removal would leave the body and all of them alive.
void RemoveFromItsFactoryWithContents(KyrBody* body) {
  KyrOrxObject* impl = body ? body->GetImpl() : nullptr;
  if (KyrOrxContainer* container = impl ? impl->GetContainer() : nullptr)
    KyrOrxRemoveWithDependencies(container, impl);
}

// The extension through which the framework's run reaches the operator's own run.
class KyrTopBooleanTrimExt : public KyrExtTopOperator {
 public:
  int RunOperator() override {
    auto* op = dynamic_cast<KyrTopBooleanTrimOrx*>(GetTopOperator());
    if (!op) {
      KyrOrxnull("KyrTopBooleanTrimOrx", __LINE__);
      return 1;
    }
    return op->RunOperator();
  }
};

}  // namespace

std::exception_ptr KyrTopBooleanTrimConvertedError(KyrGeoFactory* factory, KyrError& error) {
  KyrError* converted = KyrTopConvertSubdErrorToIncompleteSplit(factory, &error);
  if (converted == &error) return std::current_exception();
  std::unique_ptr<KyrError> owned(converted);
  if (auto* visible = dynamic_cast<KyrTopOpInError*>(converted))
    return std::make_exception_ptr(*visible);
  return std::make_exception_ptr(*converted);
}

// ---- Public class and creation -----------------------------------------------------------

KyrTopBooleanTrim::KyrTopBooleanTrim(KyrGeoFactory* factory, const KyrTopData& data)
    : KyrTopOperator(factory, &data, KyrBodyFreezeMode_On, new KyrTopBooleanTrimExt()) {}

KyrTopBooleanTrim* KyrCreateTopBooleanTrim(KyrGeoFactory* factory, const KyrTopData& data,
                                           KyrBody* first, KyrBody* second) {
  KyrGeoFactory* found = first ? FactoryOf(first) : second ? FactoryOf(second) : factory;
  if (!found || !factory) KyrSubdBlockThrowInternalError();
  if (first && second) {
    KyrGeoFactory* other = FactoryOf(second);
    if (!other) KyrSubdBlockThrowInternalError();
    if (other != found) return nullptr;
  }
  if (found != factory) return nullptr;
  auto* trim = new KyrTopBooleanTrimOrx(found, data, first, second);
  trim->SetCreationThrows();
  if (const std::exception_ptr error = trim->GetConstructionError()) {
    trim->Release();
    std::rethrow_exception(error);
  }
  return trim;
}

// ---- Implementation ------------------------------------------------------------------------

const KyrOrxVirtualMetaClass* KyrTopBooleanTrimOrx::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = new KyrOrxVirtualMetaClass(
      "KyrTopBooleanTrimOrx", KyrTopOperator::StaticMetaClass());  // kept until the process ends
  return meta;
}

const KyrOrxVirtualMetaClass* KyrTopBooleanTrimOrx::GetMetaClass() const {
  return StaticMetaClass();
}

// With both bodies the cut is made at once, so that its volumes and the selection can be looked
// at before any run; an error of the cut is kept for the creation function to throw.
KyrTopBooleanTrimOrx::KyrTopBooleanTrimOrx(KyrGeoFactory* factory, const KyrTopData& data,
                                           KyrBody* first, KyrBody* second)
    : KyrTopBooleanTrim(factory, data), firstBody_(first), secondBody_(second) {
  try {
    if (first && second) {
      bodyMode_ = 1;
      KyrSoftwareConfiguration* configuration = data.GetSoftwareConfiguration();
      cutJournal_ = new KyrOrxJournalList(configuration);
      KyrTopData cutData(configuration, cutJournal_);
      {
        KyrTopologicalOperator toolbox(factory, &cutData, nullptr, nullptr);
        cutBody_ = toolbox.CutBodies(first, second, cutCells_[0], cutCells_[1], cutCells_[2]);
      }
      if (!KyrSubdSession::IsOutsideAnySubdSession()) {
        if (KyrSubdParameters* p = KyrSubdSession::GetParameters()) p->_ContainerBody = nullptr;
      }
      Clean(cutBody_, 1);
      KyrVqBody* cutVq = cutBody_ ? KyrOrxTopologyImpl::GetImplementVqBody(cutBody_) : nullptr;
      if (!cutVq) KyrSubdBlockThrowInternalError();
      // What the cut made and left unused (the shells and loops of its skins, points it replaced)
      // goes now, while everything newer than the cut body is the cut's own.
      cutVq->CleanNewerUnused(0);
      cutVq->Completed(KyrSubdBooleanTrue, "KyrTopBooleanTrimOrx", &cutData);
    } else if (first || second) {
      bodyMode_ = 2;
    }
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    constructionError_ = KyrTopBooleanTrimConvertedError(factory, error);
  }
}

KyrTopBooleanTrimOrx::~KyrTopBooleanTrimOrx() {
  // The journals go first: their items hold the cut's cells, which must be left to the cut body
  // alone for its removal to take them with it.
  delete cutJournal_;
  cutJournal_ = nullptr;
  delete resultJournal_;
  resultJournal_ = nullptr;
  try {
    if (cutBody_) {
      Clean(cutBody_, 0);
      RemoveFromItsFactoryWithContents(cutBody_);
    }
  } catch (KyrError& error) {
    error.Flush();
  }
  cutBody_ = nullptr;
  try {
    if (intermediateBody_) {
      Clean(intermediateBody_, 0);
      RemoveFromItsFactoryWithContents(intermediateBody_);
    }
  } catch (KyrError& error) {
    error.Flush();
  }
  intermediateBody_ = nullptr;
  firstBody_ = secondBody_ = nullptr;
  if (ownsLists_) {
    delete _CellsToRemove;
    delete _CellsToKeep;
    delete _CellsToRemoveByAdjacent;
    delete _CellsAdjacentForRemove;
    delete _CellsForRemoveSelection;
    delete _CellsToKeepByAdjacent;
    delete _CellsAdjacentForKeep;
    delete _CellsForKeepSelection;
  }
  _CellsToRemove = _CellsToKeep = _CellsToRemoveByAdjacent = _CellsAdjacentForRemove = nullptr;
  _CellsToKeepByAdjacent = _CellsAdjacentForKeep = nullptr;
  _CellsForRemoveSelection = _CellsForKeepSelection = nullptr;
  runCount_ = 0;
  resultBody_ = nullptr;
  // A construction error that the creation function did not throw ends here.
  constructionError_ = nullptr;
}

// ---- Designations --------------------------------------------------------------------------

void KyrTopBooleanTrimOrx::SetCells(KyrListPtrKyrCell* cellsToRemove,
                                    KyrListPtrKyrCell* cellsToKeep,
                                    KyrListPtrKyrCell* cellsToRemoveByAdjacent,
                                    KyrListPtrKyrCell* cellsAdjacentForRemove,
                                    KyrRawCollint* cellsForRemoveSelection,
                                    KyrListPtrKyrCell* cellsToKeepByAdjacent,
                                    KyrListPtrKyrCell* cellsAdjacentForKeep,
                                    KyrRawCollint* cellsForKeepSelection) {
  _CellsToRemove = cellsToRemove;
  _CellsToKeep = cellsToKeep;
  _CellsToRemoveByAdjacent = cellsToRemoveByAdjacent;
  _CellsAdjacentForRemove = cellsAdjacentForRemove;
  _CellsForRemoveSelection = cellsForRemoveSelection;
  _CellsToKeepByAdjacent = cellsToKeepByAdjacent;
  _CellsAdjacentForKeep = cellsAdjacentForKeep;
  _CellsForKeepSelection = cellsForKeepSelection;
}

void KyrTopBooleanTrimOrx::SetCells(KyrListPtrKyrCell* cellsToRemove,
                                    KyrListPtrKyrCell* cellsToKeep,
                                    KyrListPtrKyrCell* cellsToRemoveByAdjacent,
                                    KyrListPtrKyrCell* cellsAdjacentForRemove,
                                    KyrListPtrKyrCell* cellsToKeepByAdjacent,
                                    KyrListPtrKyrCell* cellsAdjacentForKeep) {
  SetCells(cellsToRemove, cellsToKeep, cellsToRemoveByAdjacent, cellsAdjacentForRemove, nullptr,
           cellsToKeepByAdjacent, cellsAdjacentForKeep, nullptr);
}

// The arrays of the toolbox's trim selection: each kind of pairs has no group without its pair
// list, the sizes of its group-size list with one, or one group of all its pairs without sizes.
void KyrTopBooleanTrimOrx::FillDesignations(KyrTopBooleanTrimDesignations& d) const {
  auto cells = [](const KyrListPtrKyrCell* list, std::vector<KyrCell*>& out) {
    for (int i = 1; list && i <= list->Size(); ++i) out.push_back((*list)[i]);
  };
  auto pairs = [&](const KyrListPtrKyrCell* firsts, const KyrListPtrKyrCell* seconds,
                   const KyrRawCollint* sizes, KyrTopBooleanTrimDesignations::Side& side) {
    if (!firsts) return;
    if (!seconds || seconds->Size() != firsts->Size()) KyrSubdBlockThrowInternalError();
    cells(firsts, side.firsts);
    cells(seconds, side.seconds);
    if (sizes) {
      for (int i = 1; i <= sizes->Size(); ++i) side.groups.push_back((*sizes)[i]);
    } else {
      side.groups.push_back(firsts->Size());
    }
  };
  cells(_CellsToRemove, d.remove.cells);
  pairs(_CellsToRemoveByAdjacent, _CellsAdjacentForRemove, _CellsForRemoveSelection, d.remove);
  cells(_CellsToKeep, d.keep.cells);
  pairs(_CellsToKeepByAdjacent, _CellsAdjacentForKeep, _CellsForKeepSelection, d.keep);
}

// ---- Queries -------------------------------------------------------------------------------

KyrBody* KyrTopBooleanTrimOrx::GetResult(KyrOrxJournalList*& journal) {
  if (resultJournal_ && journal) {
    journal->InsertJournal(resultJournal_);
    resultJournal_ = nullptr;
  }
  return resultBody_;
}

KyrBody* KyrTopBooleanTrimOrx::GetIntermediateBody(KyrOrxJournalList* journal) {
  if (!cutBody_) KyrSubdBlockThrowInternalError();
  if (!intermediateBody_) {
    // The engine duplicates volumes inside a subdivision session.
    KyrTopBooleanTrimSession session;
    KyrTopData data;
    GetTopData(data);
    data.SetJournal(nullptr);
    KyrTopologicalOperator toolbox(GetFactory(), &data, nullptr, nullptr);
    intermediateBody_ =
        toolbox.Duplicate(cutBody_, 0, cutCells_[0], cutCells_[1], cutCells_[2],
                          intermediateCells_[0], intermediateCells_[1], intermediateCells_[2]);
    KyrVqBody* vq =
        intermediateBody_ ? KyrOrxTopologyImpl::GetImplementVqBody(intermediateBody_) : nullptr;
    if (!vq) KyrSubdBlockThrowInternalError();
    vq->CompletedFreeze(this);
    session.Close(nullptr);
  }
  if (journal && cutJournal_) journal->InsertJournal(cutJournal_->Duplicate());
  return intermediateBody_;
}

void KyrTopBooleanTrimOrx::GetSelectedVolumes(KyrListPtrKyrCell& kept,
                                              KyrListPtrKyrCell& removed) {
  KyrGeoFactory* factory = GetFactory();
  KyrVqBody* vq =
      intermediateBody_ ? KyrOrxTopologyImpl::GetImplementVqBody(intermediateBody_) : nullptr;
  if (!factory || !vq) KyrSubdBlockThrowInternalError();
  KyrTopBooleanTrimDesignations d;
  FillDesignations(d);
  KyrTopData data;
  GetTopData(data);
  data.SetJournal(cutJournal_);
  KyrTopologicalOperator toolbox(factory, &data, intermediateBody_, nullptr);
  vq->EnsureInverseCache(vq, "KyrTopBooleanTrimOrx", 0);
  // The volumes of the two operands start undecided.
  for (int l = 0; l < 2; ++l) {
    for (int i = 1; i <= intermediateCells_[l].Size(); ++i) {
      KyrCell* cell = intermediateCells_[l][i];
      KyrVqCell* cellVq = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
      KyrSubdOccurence* occurrence = cellVq ? GetOccurence(cellVq) : nullptr;
      if (!KyrSubdOccurence::IsLive(occurrence)) KyrSubdBlockThrowInternalError();
      occurrence->SetSelection(static_cast<KyrSubdBoolean>(0));
    }
  }
  KyrSubdTrimApplySpecifications(&toolbox, intermediateBody_, intermediateCells_[0],
                                 intermediateCells_[1], intermediateCells_[2], d.Remove(),
                                 d.Keep());
  KyrListPtrKyrCell volumes;
  vq->GetAllCells(volumes, 3);
  for (int i = 1; i <= volumes.Size(); ++i) {
    KyrVqCell* cellVq = volumes[i] ? KyrOrxTopologyImpl::GetImplementVqCell(volumes[i]) : nullptr;
    KyrSubdOccurence* occurrence = cellVq ? GetOccurence(cellVq) : nullptr;
    if (!KyrSubdOccurence::IsLive(occurrence)) KyrSubdBlockThrowInternalError();
    const int mark = occurrence->RetrieveSelection();
    if (mark == 0 || mark == 1)
      kept.Append(volumes[i]);
    else if (mark == -1)
      removed.Append(volumes[i]);
    else
      KyrSubdBlockThrowInternalError();
  }
}
