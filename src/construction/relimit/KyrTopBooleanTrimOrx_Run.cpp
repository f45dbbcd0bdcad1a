// The run of the boolean trim in its three body modes, the warning on volumes designated both
// to keep and to remove, and the clean-up of the subdivision data that the cut leaves on a body
// with the journal of the input faces that bound the intersection skins.

#include <exception>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrListTypes.h"
#include "KyrObjectModel.h"
#include "KyrOrxContainer.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOperator.h"
#include "KyrOrxRemoveWithDependencies.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBooleanCleaner.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdVolume.h"
#include "KyrTopBooleanTrimOrx.h"
#include "KyrTopBooleanTrimOrx_Designations.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

namespace {

constexpr int kModification = 23;
constexpr const char* kLevelName = "KyrTopBooleanTrimOrx::Clean";

// The level from which a skin bounding input faces may hold several faces: the override of
// "Boolean_AllowMultiFaceBoundarySkins" when one is set, else the constant (read once).
int MultiFaceBoundarySkinsLevel() {
  static KyrReadOnce<int> once;
  return once.Get([] {
    const int read = Get_BOO_Versionning_OrxLevel("Boolean_AllowMultiFaceBoundarySkins");
    return read == -2 ? KyrOrxVersionLevel_Boolean_AllowMultiFaceBoundarySkins : read;
  });
}

int CleanLevel(const KyrSoftwareConfiguration* configuration) {
  return configuration ? configuration->GetOrxLevel(kLevelName) : 0;
}

bool IsNewOrder(int level) {
  return level >= KyrOrxVersionLevel_Trim_SearchModifyOrderForSimplifiedFaces;
}

// The removal mode 1 of a result: the body leaves its factory with the cells and geometry that
// only it held (its cells keep their context body, so a plain removal would leave them all).
void RemoveFromItsFactory(KyrBody* body) {
  KyrOrxObject* impl = body ? body->GetImpl() : nullptr;
  if (KyrOrxContainer* container = impl ? impl->GetContainer() : nullptr)
    KyrOrxRemoveWithDependencies(container, impl);
}

// Among the active items of `journal` about `oldFace`, the first modification with exactly one
// old object, `oldFace`, and one new object, `newFace`; null when none.
KyrOrxJournalItem* FindModification(KyrOrxJournalList* journal, KyrIOrxObject* oldFace,
                                    KyrIOrxObject* newFace) {
  std::vector<KyrOrxJournalItem*> items;
  journal->SearchReportsAbout(oldFace, &items);
  for (KyrOrxJournalItem* item : items) {
    if (item->GetType() != kModification) continue;
    const KyrListPtrKyrIOrxObject& firsts = item->GetFirstObjs();
    const KyrListPtrKyrIOrxObject& lasts = item->GetLastObjs();
    if (firsts.Size() == 1 && lasts.Size() == 1 && firsts[1] == oldFace && lasts[1] == newFace)
      return item;
  }
  return nullptr;
}

// The modification of `oldFace` into `newFace` becomes the deletion of `oldFace`; answers
// whether the item was found.
bool TurnModificationIntoDeletion(KyrOrxJournalList* journal, KyrIOrxObject* oldFace,
                                  KyrIOrxObject* newFace) {
  KyrOrxJournalItem* item = FindModification(journal, oldFace, newFace);
  if (!item) return false;
  item->SetActiveMode(0);
  KyrListPtrKyrIOrxObject deleted;
  deleted.Append(oldFace);
  journal->ReportDeletion(deleted);
  return true;
}

// The public face of the model face of the live bounding face `face`; otherwise the engine
// internal error.
KyrIOrxObject* ModelFaceOf(KyrSubdBoundingFace* face) {
  if (!KyrSubdOccurence::IsLive(face)) KyrSubdBlockThrowInternalError();
  KyrVqCell* cell = face->GetClass();
  KyrIOrxObject* itf = cell ? cell->GetInterface() : nullptr;
  if (!itf) KyrSubdBlockThrowInternalError();
  return itf;
}

// The live engine volume of the model volume `cell`, null when it has none.
KyrSubdVolume* LiveEngineVolume(KyrCell* cell) {
  KyrVqCell* vq = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  KyrSubdOccurence* occurrence = vq ? GetOccurence(vq) : nullptr;
  return KyrSubdOccurence::IsLive(occurrence) ? occurrence->CastToVolume() : nullptr;
}

}  // namespace

// ---- Run -----------------------------------------------------------------------------------

int KyrTopBooleanTrimOrx::RunOperator() {
  resultBody_ = nullptr;
  const bool newOrder = IsNewOrder(CleanLevel(GetSoftwareConfiguration()));
  if (bodyMode_ == 0) return 1;
  if (bodyMode_ == 2) {
    RunOneBody();
    if (newOrder) {
      FixBoundaryFaceJournal();
      SetJournal(resultJournal_);
      SetResult(resultBody_);
    }
    return 0;
  }

  ++runCount_;
  KyrVqBody* cutVq = cutBody_ ? KyrOrxTopologyImpl::GetImplementVqBody(cutBody_) : nullptr;
  if (!cutVq) KyrSubdBlockThrowInternalError();
  if (cutVq->GetNbDomains() == 0) return 0;

  KyrListPtrKyrCell scratch[3];
  std::vector<KyrCell*> referenced;
  std::exception_ptr failure;
  {
    KyrTopBooleanTrimSession session;
    try {
      KyrTopData data;
      GetTopData(data);
      delete resultJournal_;
      resultJournal_ = new KyrOrxJournalList(data.GetSoftwareConfiguration());
      if (!cutJournal_) KyrSubdBlockThrowInternalError();
      resultJournal_->InsertJournal(cutJournal_->Duplicate());
      data.SetJournal(resultJournal_);
      KyrTopologicalOperator toolbox(GetFactory(), &data, nullptr, nullptr);

      resultBody_ = toolbox.Duplicate(cutBody_, 1, cutCells_[0], cutCells_[1], cutCells_[2],
                                      scratch[0], scratch[1], scratch[2]);
      const int duplicateTag = resultBody_ ? resultBody_->GetImpl()->GetTag() : 0;
      for (KyrListPtrKyrCell& list : scratch) {
        for (int i = 1; i <= list.Size(); ++i) {
          if (!list[i]) continue;
          list[i]->AddRef();
          referenced.push_back(list[i]);
        }
      }
      if (resultBody_) {
        KyrTopBooleanTrimDesignations d;
        FillDesignations(d);
        const KyrSubdTrimDesignation remove = d.Remove();
        const KyrSubdTrimDesignation keep = d.Keep();
        if (!remove.IsEmpty() && !keep.IsEmpty() && GetWarningMode() == kKyrOrxWarningOn)
          WarnKeepAndDelete(&toolbox, d);
        KyrSubdTrimApplySpecifications(&toolbox, resultBody_, scratch[0], scratch[1],
                                       scratch[2], remove, keep);
        resultBody_ = toolbox.BuildTrimmedBody(resultBody_, complementMode_);
      }
      if (resultBody_ && resultBody_->GetNbDomains() == 0) {
        RemoveFromItsFactory(resultBody_);
        resultBody_ = nullptr;
      }
      if (newOrder) {
        FixBoundaryFaceJournal();
        SetJournal(resultJournal_);
        SetResult(resultBody_);
      }
      cutBody_->Freeze();
      for (KyrCell* cell : referenced) cell->Release();
      referenced.clear();
      // What the run made and left unused (the shells of the volumes it dropped) goes with it:
      // everything newer than the duplicate is the run's own.
      if (duplicateTag > 0) GetFactory()->RemoveUnusedAfter(duplicateTag);
      session.Close(nullptr);
    } catch (KyrError& error) {
      session.Close(&error);
      // The cells still referenced lose their engine data and their reference.
      for (KyrCell* cell : referenced) {
        KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(cell);
        KyrSubdOccurence* occurrence = vq ? GetOccurence(vq) : nullptr;
        try {
          if (KyrSubdOccurence::IsLive(occurrence))
            occurrence->DestroyComposites(KyrSubdBooleanFalse);
        } catch (KyrError& cleanup) {
          cleanup.Flush();
        }
        cell->Release();
      }
      referenced.clear();
      // The operands are cleaned while the result still stands: their upward links may still
      // be the result's, and giving those up must not be what deletes it.
      try {
        KyrVqBody* a = firstBody_ ? KyrOrxTopologyImpl::GetImplementVqBody(firstBody_) : nullptr;
        KyrVqBody* b = secondBody_ ? KyrOrxTopologyImpl::GetImplementVqBody(secondBody_) : nullptr;
        KyrSubdBooleanCleaner(a, b, 1, nullptr, nullptr, 1);
      } catch (KyrError& cleanup) {
        cleanup.Flush();
      }
      RemoveFromItsFactory(resultBody_);
      resultBody_ = nullptr;
      // A member not built yet goes on as it is; other errors as the operator's own.
      failure = KyrTopObjInternalError::IsNotYetBuilt(error)
                    ? std::current_exception()
                    : KyrTopBooleanTrimConvertedError(GetFactory(), error);
    }
  }
  complementMode_ = 0;
  if (failure) std::rethrow_exception(failure);
  return 0;
}

// The volumes that the remove designations and the keep designations resolve to, on the
// duplicate of the cut; one volume in both is worth a warning. The check never stops the run.
void KyrTopBooleanTrimOrx::WarnKeepAndDelete(KyrTopologicalOperator* toolbox,
                                             KyrTopBooleanTrimDesignations& d) {
  KyrOrxDiagnosis* diagnosis = nullptr;
  try {
    KyrSubdArrayOccurenceP removed;
    KyrSubdArrayOccurenceP kept;
    KyrSubdTrimFindSpecifiedVolumes(toolbox, resultBody_, d.Remove(), removed);
    KyrSubdTrimFindSpecifiedVolumes(toolbox, resultBody_, d.Keep(), kept);
    bool both = false;
    for (int i = 0; i < removed.GetCount() && !both; ++i) both = kept.Find(removed[i]) >= 0;
    if (both) {
      diagnosis =
          new KyrOrxDiagnosis("TopObInBoolWarningKeepAndDelete_ERR_4707", "KyrTopologicalObjects");
      AppendWarning(diagnosis);
      diagnosis->Release();
      diagnosis = nullptr;
    }
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    if (diagnosis) diagnosis->Release();
    error.Flush();
  }
}

int KyrTopBooleanTrimOrx::RunOneBody() {
  KyrTopBooleanTrimSession session;
  try {
    KyrTopData data;
    GetTopData(data);
    delete resultJournal_;
    resultJournal_ = new KyrOrxJournalList(data.GetSoftwareConfiguration());
    data.SetJournal(resultJournal_);
    KyrTopologicalOperator toolbox(GetFactory(), &data, nullptr, nullptr);
    KyrBody* body = firstBody_ ? firstBody_ : secondBody_;
    std::vector<KyrCell*> removed;
    std::vector<KyrCell*> kept;
    for (int i = 1; _CellsToRemove && i <= _CellsToRemove->Size(); ++i)
      removed.push_back((*_CellsToRemove)[i]);
    for (int i = 1; _CellsToKeep && i <= _CellsToKeep->Size(); ++i)
      kept.push_back((*_CellsToKeep)[i]);
    resultBody_ = toolbox.RemoveLump(body, removed.empty() ? nullptr : removed.data(),
                                     static_cast<int>(removed.size()),
                                     kept.empty() ? nullptr : kept.data(),
                                     static_cast<int>(kept.size()));
  } catch (KyrError& error) {
    session.Close(&error);
    resultBody_ = nullptr;
    throw;
  }
  session.Close(nullptr);
  return 0;
}

// ---- Clean-up of the cut -------------------------------------------------------------------

void KyrTopBooleanTrimOrx::Clean(KyrBody* body, int mode) {
  KyrVqBody* vq = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!vq) KyrSubdBlockThrowInternalError();
  KyrListPtrKyrCell volumes;
  vq->GetAllCells(volumes, 3);
  KyrTopBooleanTrimSession session;
  try {
    const int level = CleanLevel(GetSoftwareConfiguration());
    const bool newOrder = IsNewOrder(level);
    const bool multiFace = level >= MultiFaceBoundarySkinsLevel();
    for (int v = 1; v <= volumes.Size(); ++v) {
      KyrSubdVolume* engine = LiveEngineVolume(volumes[v]);
      if (!engine) continue;
      if (mode == 0) {
        KyrVqLocatedDomains* located = engine->GetDomains();
        for (int k = 0; located && k < located->Size(); ++k) {
          KyrVqShell* shell = (*located)[k] ? (*located)[k]->CastToShell() : nullptr;
          KyrSubdCompositeShell* composite = shell ? shell->GetComposite() : nullptr;
          if (!composite) continue;
          KyrSubdArrayComponentShellP& components = composite->GetComponents();
          for (int c = 0; c < components.GetCount(); ++c) {
            KyrSubdIntersectionSkin* skin = components[c] ? components[c]->GetSkin() : nullptr;
            if (!skin) continue;
            KyrSubdArrayBoundingFaceP& boundary = skin->GetEquivalentFaces();
            for (int f = 0; f < boundary.GetCount(); ++f) {
              if (!boundary[f]) continue;
              boundary[f]->SetShared(nullptr);
              boundary[f]->SetOriVsShared(KyrSubdBooleanUnset);
            }
          }
        }
        engine->DestroyComposites(KyrSubdBooleanFalse);
        continue;
      }
      KyrVqLocatedDomains* located = engine->GetDomains();
      KyrVqDomain* first = located ? located->FirstShellFound() : nullptr;
      KyrVqShell* shell = first ? first->CastToShell() : nullptr;
      KyrSubdCompositeShell* composite = shell ? shell->GetComposite() : nullptr;
      if (!composite) KyrSubdBlockThrowInternalError();
      KyrSubdArrayComponentShellP& components = composite->GetComponents();
      for (int c = 0; c < components.GetCount(); ++c) {
        KyrSubdIntersectionSkin* skin = components[c] ? components[c]->GetSkin() : nullptr;
        if (!skin) KyrSubdBlockThrowInternalError();
        skin->ReleaseScars(mode, nullptr, shell);
        KyrSubdArrayBoundingFaceP& boundary = skin->GetEquivalentFaces();
        KyrSubdArrayBoundingFaceP& faces = skin->GetSharedFaces();
        if (boundary.GetCount() == 0) continue;
        if (!cutJournal_) KyrSubdBlockThrowInternalError();
        if (!multiFace && faces.GetCount() != 1) KyrSubdBlockThrowInternalError();
        for (int f = 0; f < boundary.GetCount(); ++f) {
          KyrSubdBoundingFace* boundaryFace = boundary[f];
          KyrSubdBoundingFace* skinFace = f < faces.GetCount() ? faces[f] : nullptr;
          if (!boundaryFace || !skinFace) KyrSubdBlockThrowInternalError();
          KyrIOrxObject* oldFace = ModelFaceOf(boundaryFace);
          KyrIOrxObject* newFace = ModelFaceOf(skinFace);
          if (newOrder) {
            oldBoundaryFaces_.Append(static_cast<KyrCell*>(oldFace));
            newBoundaryFaces_.Append(static_cast<KyrCell*>(newFace));
          } else if (!TurnModificationIntoDeletion(cutJournal_, oldFace, newFace)) {
            KyrSubdBlockThrowInternalError();
          }
          boundaryFace->IsolateAndDelete();
        }
        boundary.Reset();
      }
    }
  } catch (KyrError& error) {
    session.Close(&error);
    throw;
  }
  session.Close(nullptr);
}

void KyrTopBooleanTrimOrx::FixBoundaryFaceJournal() {
  if (!resultJournal_ || oldBoundaryFaces_.Size() != newBoundaryFaces_.Size())
    KyrSubdBlockThrowInternalError();
  for (int i = 1; i <= oldBoundaryFaces_.Size(); ++i) {
    KyrCell* oldFace = oldBoundaryFaces_[i];
    KyrCell* newFace = newBoundaryFaces_[i];
    if (!oldFace || !newFace) KyrSubdBlockThrowInternalError();
    TurnModificationIntoDeletion(resultJournal_, oldFace, newFace);
  }
}
