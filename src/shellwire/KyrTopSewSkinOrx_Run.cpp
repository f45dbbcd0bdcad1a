// The run of the sewing of a skin: one subdivision session in which the skin is activated
// against the trimming body, both are filled into multi-volumes, the edge mappings are made and
// the engine sews, selects and transfers; then the journal is caught up, the result frozen and
// optionally checked. After a failure the engine data is cleaned off both bodies and the skin
// restored before the error goes on.

#include <exception>
#include <vector>

#include "KyrBody.h"
#include "KyrBodyInputElementAttribute.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrDuplicatedWireJournal.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayEdgePP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayVolumeP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdBooleanCleaner.h"
#include "KyrSubdEdge.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdParameters.h"
#include "KyrSubdPerfo.h"
#include "KyrSubdSession.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopCheckJournal.h"
#include "KyrTopData.h"
#include "KyrTopOpErrorConverter.h"
#include "KyrTopOpInError.h"
#include "KyrTopOperator.h"
#include "KyrTopSewSkinOrx.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"

namespace {

constexpr unsigned int kVertexType = 0x8010005;
constexpr unsigned int kEdgeType = 0x8011005;
constexpr unsigned int kFaceType = 0x8012005;

// Appends the active items of `journal` and of its nested journals, in order.
void CollectItems(KyrOrxJournalList* journal, std::vector<KyrOrxJournalItem*>& items) {
  for (KyrOrxJournal* child = journal->Next(); child; child = journal->Next(child)) {
    if (KyrOrxJournalList* nested = child->CastToReportList()) {
      CollectItems(nested, items);
    } else if (auto* item = dynamic_cast<KyrOrxJournalItem*>(child)) {
      items.push_back(item);
    }
  }
}

// Whether `objects` holds exactly one object and it is of `type`.
bool OneOfType(const KyrListPtrKyrIOrxObject& objects, unsigned int type) {
  return objects.Size() == 1 && objects[1] && objects[1]->IsImplementationOfType(type);
}

// The modifications that the activation of the skin journalled: the copied edges join
// `copies`, the copied faces become creations and the vertex items are put aside.
void ReworkActivationJournal(KyrOrxJournalList* journal, KyrListPtrKyrIOrxObject& copies) {
  std::vector<KyrOrxJournalItem*> items;
  CollectItems(journal, items);
  for (KyrOrxJournalItem* item : items) {
    if (item->GetType() != 23) continue;
    const KyrListPtrKyrIOrxObject& olds = item->GetFirstObjs();
    const KyrListPtrKyrIOrxObject& news = item->GetLastObjs();
    const KyrIOrxObject* about = olds.Size() > 0 ? olds[1] : (news.Size() > 0 ? news[1] : nullptr);
    if (!about) continue;
    if (about->IsImplementationOfType(kEdgeType)) {
      if (news.Size() == 1) copies.Append(news[1]);
    } else if (about->IsImplementationOfType(kFaceType)) {
      if (OneOfType(olds, kFaceType)) item->ChangeType(21);
    } else if (about->IsImplementationOfType(kVertexType)) {
      item->SetActiveMode(0);
    }
  }
}

// The edge of `skin` that the engine replaced by the run-made `edge`: a frozen skin edge that the
// sewing must change is replaced by a modifiable copy on the same edge curve, which takes over
// its occurrences. Null when `edge` is a cell of `skin` itself, or when not exactly one edge of
// `skin` carries its curve.
KyrVqEdge* ReplacedSkinEdge(KyrVqEdge* edge, const KyrListPtrKyrCell& skinEdges) {
  KyrEdgeCurve* curve = edge->GetCurve();
  KyrVqEdge* replaced = nullptr;
  int found = 0;
  for (int i = 1; i <= skinEdges.Size(); ++i) {
    auto* skinEdge = dynamic_cast<KyrVqEdge*>(KyrOrxTopologyImpl::GetImplementVqCell(skinEdges[i]));
    if (!skinEdge) continue;
    if (skinEdge == edge) return nullptr;
    if (curve && skinEdge->GetCurve() == curve) {
      replaced = skinEdge;
      ++found;
    }
  }
  return found == 1 ? replaced : nullptr;
}

// Whether `cells` holds `object`.
bool Holds(const KyrListPtrKyrCell& cells, KyrIOrxObject* object) {
  auto* cell = dynamic_cast<KyrCell*>(object);
  return cell && cells.Locate(cell) != 0;
}

// The border edges of `body` (those bounding fewer than two of its faces), each held until
// `ReleaseAll`: the sewing may absorb them into the edges it makes.
struct BorderEdges {
  std::vector<KyrIOrxObject*> edges;
  void Collect(KyrVqBody* body) {
    KyrListPtrKyrCell cells;
    body->GetAllCells(cells, 1);
    KyrBody* itf = static_cast<KyrBody*>(body->GetInterface());
    for (int i = 1; i <= cells.Size(); ++i) {
      KyrVqCell* edge = KyrOrxTopologyImpl::GetImplementVqCell(cells[i]);
      if (!edge || edge->GetNbBoundedCells(itf, 1) >= 2) continue;
      cells[i]->AddRef();
      edges.push_back(cells[i]);
    }
  }
  // The border edges that the sewing closed leave the result: each one that is not in `result`
  // is reported deleted in `journal`, unless an item of the journal already carries it into
  // `result` (a border edge that the sewing closed over a part only is subdivided into the
  // pieces that stay borders).
  void ReportClosed(KyrVqBody* result, KyrOrxJournalList* journal) {
    KyrListPtrKyrCell kept;
    result->GetAllCells(kept, 1);
    std::vector<KyrOrxJournalItem*> items;
    CollectItems(journal, items);
    auto carried = [&](const KyrIOrxObject* edge) {
      for (const KyrOrxJournalItem* item : items) {
        const int type = item->GetType();
        if (!item->IsActive() || type < KyrOrxJournal::Modification ||
            type > KyrOrxJournal::Absorption || !item->HasFirst(edge))
          continue;
        const KyrListPtrKyrIOrxObject& news = item->GetLastObjs();
        for (int i = 1; i <= news.Size(); ++i)
          if (Holds(kept, news[i])) return true;
      }
      return false;
    };
    KyrListPtrKyrIOrxObject deleted;
    for (KyrIOrxObject* edge : edges)
      if (!Holds(kept, edge) && !carried(edge)) deleted.Append(edge);
    if (deleted.Size() > 0) journal->ReportDeletion(deleted);
  }
  void ReleaseAll() {
    for (KyrIOrxObject* edge : edges) edge->Release();
    edges.clear();
  }
  ~BorderEdges() { ReleaseAll(); }
};

}  // namespace

int KyrTopSewSkinOrx::RunOperator() {
  const int previousStatus = resultStatus_;
  resultStatus_ = 1;
  if (runCount_ > 1) KyrSubdBlockThrowInternalError();
  if (!surfacic_ || !trimming_) KyrSubdBlockThrowInternalError();
  KyrSubdMultiVolume* trimmingVolumes = new KyrSubdMultiVolume();
  KyrSubdMultiVolume* skinVolumes = new KyrSubdMultiVolume();
  if (!KyrSubdOccurence::IsLive(trimmingVolumes) || !KyrSubdOccurence::IsLive(skinVolumes))
    KyrSubdBlockThrowInternalError();
  KyrBody* skinItf = Itf(surfacic_);
  KyrBody* trimmingItf = Itf(trimming_);
  KyrGeoFactory* factory = GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError();

  auto* session = new KyrSubdSession(KyrSubdBooleanTrue, 1);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSubdGarbageCollector* ownCollector = nullptr;
  KyrTopData* runData = nullptr;
  // In live mode, the result body lists the input bodies for the time of the run.
  KyrBodyInputElementAttribute* inputElements = nullptr;
  auto removeInputElements = [&] {
    if (inputElements && result_) result_->RemoveAttribute(inputElements);
    inputElements = nullptr;
  };
  KyrListPtrKyrIOrxObject* activatedCopies = new KyrListPtrKyrIOrxObject();
  std::vector<KyrSubdArrayArrayEdgePP*> freeEdges;
  BorderEdges borderEdges;
  KyrSubdArrayVolumeP* touchedVolumes = nullptr;
  KyrSubdArrayVqShellP* touchedShells = nullptr;
  std::exception_ptr kept;
  bool keptIsSameInputCandidate = false;
  bool throughDisconnection = false;
  try {
    if (!parameters) KyrSubdBlockThrowInternalError();
    parameters->_CallingOperator = GetTopOperator();
    if (!parameters->_GarbageCollector) {
      ownCollector = new KyrSubdGarbageCollector();
      parameters->_GarbageCollector = ownCollector;
    }
    KyrSubdPerfoMeasureStart("KyrTopSewSkinOrx::Run");
    KyrSubdPerfoCumulMeasureStart(1);
    runData = new KyrTopData(GetTopData());
    KyrSoftwareConfiguration* configuration = runData->GetSoftwareConfiguration();

    // The previous run's result goes, unless the caller took it: it is the caller's then.
    if (result_) {
      if (previousStatus < 2) factory->Remove(result_);
      result_ = nullptr;
    }
    KyrBody* made = factory->CreateBody(1, "KyrTopSewSkinOrx");
    result_ = KyrOrxTopologyImpl::GetImplementVqBody(made);
    if (!result_) KyrSubdBlockThrowInternalError();

    delete ownJournal_;
    ownJournal_ = new KyrOrxJournalList(configuration);

    parameters->_NoSimplification = -simplification_;
    parameters->_ContainerBody = result_;
    parameters->_Journal = ownJournal_;
    parameters->SetConfiguration(configuration);
    parameters->_SewingGaps = &gaps_;
    parameters->_SewingTrimmingKind = trimmingKind_;
    parameters->_OperationType = KyrSubdOperationSewing;
    // The projection report of the touch-down couples the vertices of the faces it cut.
    if (!parameters->_CouplingCriterion)
      parameters->_CouplingCriterion = &KyrSubdIntersectionVertex::AreCompatibleForCoupling;
    runData->SetJournal(ownJournal_);

    // Activation of the skin against the trimming body: the skin is copied when they share
    // cells.
    {
      auto* booleanOp = new KyrTopBooleanOperator(factory, runData, made);
      try {
        KyrDomain* noDomain = nullptr;
        skinActivated_ =
            booleanOp->ActivateBodies(skinItf, trimmingItf, noDomain, nullptr, nullptr, nullptr);
      } catch (KyrError&) {
        booleanOp->Release();
        // An activation that fails after making its copy of the skin leaves the copy in the
        // factory: it goes, and the skin stays the one given.
        if (skinItf != Itf(surfacic_)) {
          if (KyrVqBody* copy = KyrOrxTopologyImpl::GetImplementVqBody(skinItf))
            factory->Remove(copy);
          skinItf = Itf(surfacic_);
        }
        throw;
      }
      booleanOp->Release();
    }
    if (skinActivated_) {
      ReworkActivationJournal(ownJournal_, *activatedCopies);
      surfacic_ = KyrOrxTopologyImpl::GetImplementVqBody(skinItf);
    }
    if (!surfacic_) KyrSubdBlockThrowInternalError();
    surfacic_->EnsureInverseCache(result_, "KyrTopSewSkinOrx", 1);
    trimming_->EnsureInverseCache(result_, "KyrTopSewSkinOrx", 1);
    if (liveMode_) {
      KyrBody* resultItf = Itf(result_);
      inputElements = KyrBodyInputElementAttribute::CreateBodyInputElementAttribute(resultItf);
      KyrListPtrKyrBody inputs;
      inputs.Append(skinItf);
      inputs.Append(trimmingItf);
      if (inputElements) inputElements->AddInputElements(inputs);
    }

    trimmingVolumes->FillWithBody(trimming_);
    skinVolumes->FillWithBody(surfacic_);
    KyrSubdArrayEdgeP* mappings = ApplyEdgeMappings();

    const int level = configuration
                          ? configuration->GetOrxLevel("Orx_Versionning_Sewing_KeepAbsorptionOrder")
                          : 0;
    // The trimming body's border edges, before the sewing closes some of them.
    if (level >= KyrOrxVersionLevel_Sewing_JournalShellShell) borderEdges.Collect(trimming_);
    throughDisconnection = level >= KyrOrxVersionLevel_SewSkin_via_Disco3D &&
                           trimmingVolumes->GetVolumes().GetCount() > 0;
    try {
      trimmingVolumes->CompatibleSewing(skinVolumes,
                                        static_cast<KyrSubdBoolean>(disableGeometricProjection_),
                                        tolerance_, mappings, throughDisconnection ? 1 : 0);
    } catch (...) {
      delete mappings;
      throw;
    }
    delete mappings;

    if (level >= KyrOrxVersionLevel_Sewing_JournalShellShell) {
      KyrSubdArrayVqShellP& shells = skinVolumes->GetShells();
      for (int i = 0; i < shells.GetCount(); ++i) {
        KyrVqShell* shell = shells[i];
        if (!shell) KyrSubdBlockThrowInternalError();
        auto* sets = new KyrSubdArrayArrayEdgePP();
        freeEdges.push_back(sets);
        shell->RetrieveFreeEdges(configuration, sets, 0);
      }
    }
    skinVolumes->SelectSewing(static_cast<KyrSubdBoolean>(selectionSide_));

    const bool touchedNonSewn = level >= KyrOrxVersionLevel_MultiVolume_TouchedNonSew;
    try {
      touchedVolumes = new KyrSubdArrayVolumeP();
      touchedShells = new KyrSubdArrayVqShellP();
      if (touchedNonSewn) trimmingVolumes->RetriveTouchedNonSewn(touchedVolumes, touchedShells);
      trimmingVolumes->TransferNonTouched(result_, touchedVolumes, touchedShells);
      resultIsClosed_ = skinVolumes->AnalyseSewingResult(configuration,
                                                         static_cast<KyrSubdBoolean>(logDeletion_));
      if (level >= KyrOrxVersionLevel_Sewing_JournalShellShell) {
        // A free edge that the engine made to replace a frozen skin edge is that skin edge
        // modified, not a cell kept.
        KyrListPtrKyrCell skinEdges;
        surfacic_->GetAllCells(skinEdges, 1);
        for (KyrSubdArrayArrayEdgePP* sets : freeEdges) {
          if (!sets) KyrSubdBlockThrowInternalError();
          for (int k = 0; k < sets->GetCount(); ++k) {
            KyrSubdArrayEdgeP* edges = (*sets)[k];
            if (!edges) KyrSubdBlockThrowInternalError();
            for (int e = 0; e < edges->GetCount(); ++e) {
              KyrSubdEdge* edge = (*edges)[e];
              if (!edge) KyrSubdBlockThrowInternalError();
              auto* modelEdge = dynamic_cast<KyrVqEdge*>(edge->GetClass());
              if (!modelEdge || modelEdge->GetSubdEdgesCount() != 1) continue;
              if (KyrVqEdge* replaced = ReplacedSkinEdge(modelEdge, skinEdges)) {
                KyrListPtrKyrIOrxObject from;
                KyrListPtrKyrIOrxObject to;
                from.Append(replaced->GetInterface());
                to.Append(modelEdge->GetInterface());
                ownJournal_->Report(KyrOrxJournal::Modification, from, to);
              } else {
                ownJournal_->ReportKeeping(modelEdge->GetInterface());
              }
            }
          }
        }
      }
      trimmingVolumes->DestroyComposites(KyrSubdBooleanFalse);
      if (touchedNonSewn)
        trimmingVolumes->DestroyForSew(touchedVolumes, touchedShells);
      else
        trimmingVolumes->Destroy();
      skinVolumes->DestroyComposites(KyrSubdBooleanTrue);
      KyrSubdOccurence* occurrence = trimmingVolumes;
      trimmingVolumes = nullptr;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
      occurrence = skinVolumes;
      skinVolumes = nullptr;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
    } catch (KyrError&) {
      delete touchedVolumes;
      touchedVolumes = nullptr;
      delete touchedShells;
      touchedShells = nullptr;
      throw;
    }

    if (ownJournal_) {
      if (!givenSurfacic_) KyrSubdBlockThrowInternalError();
      const unsigned char keepAbsorption =
          journalingMode_ == -1 && level >= KyrOrxVersionLevel_Sewing_KeepAbsorptionOrder ? 1 : 0;
      // A skin sewn on its copy: the items that start from the copy's cells start from the
      // skin's cells that they were made from.
      if (surfacic_ != givenSurfacic_)
        KyrChainDuplicationItems(ownJournal_, surfacic_, givenSurfacic_);
      if (activatedCopies->Size() > 0) ownJournal_->ReportDeletion(*activatedCopies);
      if (level >= KyrOrxVersionLevel_Sewing_JournalShellShell) {
        std::vector<KyrIOrxObject*> inputEdges = borderEdges.edges;
        KyrListPtrKyrCell skinEdges;
        surfacic_->GetAllCells(skinEdges, 1);
        for (int i = 1; i <= skinEdges.Size(); ++i) inputEdges.push_back(skinEdges[i]);
        // The pieces of input edges that the sewing merged into the edges it sewed.
        KyrDropPiecesLeftOut(ownJournal_, result_, inputEdges, 1);
      }
      borderEdges.ReportClosed(result_, ownJournal_);
      ownJournal_->Tass();
      KyrTopBooleanOperator::RattrapJournal(runData, Itf(givenSurfacic_), made, keepAbsorption);
    }
    if (!result_ || !result_->GetDomains() || result_->GetDomains()->Size() < 1)
      KyrSubdBlockThrowInternalError();
    if (GetFreezeMode() == KyrBodyFreezeMode_On) result_->CompletedFreeze(GetTopOperator());

    if (checkJournal_ == 1 && result_) {
      KyrOrxOutput& out = KyrOrxOutput::GetOut();
      ownJournal_->Dump(out);
      if (!trimming_ || !givenSurfacic_) KyrSubdBlockThrowInternalError();
      KyrTopData checkData(GetTopData().GetSoftwareConfiguration(), ownJournal_);
      // The checking form of the checker (no report): the four-argument form is the replay's
      // reference, which takes the journal as its own and would delete the run's journal.
      auto* checker = new KyrTopCheckJournal(nullptr, nullptr, checkData, made, nullptr, 0,
                                             nullptr, nullptr, 0, 0, 0, 0);
      KyrTopCheckJournal::SetThrowOnError(2);
      try {
        checker->AddInputBody(trimmingItf, KyrTopCheckJournalType_CopyMode);
        checker->AddInputBody(Itf(givenSurfacic_), KyrTopCheckJournalType_NoCopyMode);
        checker->Check();
      } catch (KyrError&) {
        removeInputElements();
        KyrTopCheckJournal::UnsetThrowOnError();
        checker->Release();
        throw;
      }
      KyrTopCheckJournal::UnsetThrowOnError();
      checker->Release();
    }
    if (KyrVqLocatedDomains* domains = result_->GetDomains()) {
      for (int i = 1; i <= domains->Size(); ++i)
        if (KyrVqDomain* domain = result_->GetDomainImpl(i)) domain->SetTouched(false);
    }

    ++runCount_;
    KyrSubdPerfoCumulMeasureStop(1);
    KyrSubdPerfoMeasureStop();
    if (ownCollector) {
      parameters->_GarbageCollector = nullptr;
      parameters->_CallingOperator = nullptr;
    }
    removeInputElements();
    session->SubdCleaner(nullptr);
    delete session;
    session = nullptr;
  } catch (KyrError& error) {
    auto* internal = dynamic_cast<KyrSubdInternalError*>(&error);
    keptIsSameInputCandidate = internal && internal->GetId() == 0x2000d;
    session->SubdCleaner(&error);
    delete session;
    session = new KyrSubdSession(KyrSubdBooleanTrue, 1);
    KyrSubdParameters* cleanup = KyrSubdSession::GetParameters();
    if (cleanup && ownCollector) cleanup->_GarbageCollector = ownCollector;
    try {
      if (trimmingVolumes) {
        trimmingVolumes->DestroyComposites(KyrSubdBooleanFalse);
        trimmingVolumes->Destroy();
      }
      if (skinVolumes) skinVolumes->DestroyComposites(KyrSubdBooleanFalse);
      KyrSubdOccurence* occurrence = trimmingVolumes;
      trimmingVolumes = nullptr;
      if (occurrence) KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
      occurrence = skinVolumes;
      skinVolumes = nullptr;
      if (occurrence) KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
      KyrSubdBooleanCleaner(trimming_, surfacic_, 1, GetTopOperator(), nullptr,
                            throughDisconnection ? 1 : 0);
      session->SubdCleaner(nullptr);
    } catch (KyrError& again) {
      session->SubdCleaner(&again);
      delete session;
      session = nullptr;
      throw;
    }
    delete session;
    session = nullptr;
    if (skinActivated_) {
      DeleteGapRecords();
      if (surfacic_ && surfacic_ != givenSurfacic_) factory->Remove(surfacic_);
    }
    surfacic_ = givenSurfacic_;
    skinActivated_ = 0;
    kept = std::current_exception();
  }

  delete activatedCopies;
  if (ownCollector) {
    ownCollector->Flush();
    delete ownCollector;
  }
  delete touchedVolumes;
  delete touchedShells;
  for (KyrSubdArrayArrayEdgePP* sets : freeEdges) {
    if (!sets) KyrSubdBlockThrowInternalError();
    // The edge arrays of the sets are the run's too.
    for (int k = 0; k < sets->GetCount(); ++k) delete (*sets)[k];
    delete sets;
  }
  delete runData;

  if (kept) {
    if (keptIsSameInputCandidate && trimmingItf == skinItf)
      kept = std::make_exception_ptr(
          KyrTopOpInError("TopOpInSameInput_ERR_5050", "KyrTopologicalOperators"));
    std::rethrow_exception(KyrTopOpErrorConverter(kept));
  }
  return 0;
}
