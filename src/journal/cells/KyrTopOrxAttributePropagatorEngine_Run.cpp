// The run of the propagation engine: preparation of the tracker, the journal scan that finds the
// output cells that may inherit attributes, and the propagation pass over them.

#include <memory>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrError.h"
#include "KyrExtTopMultiResult.h"
#include "KyrExtTopOperator.h"
#include "KyrOrxCellTrackerImp.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxnull.h"
#include "KyrTopCellWithOrxAttribute.h"
#include "KyrTopCellWithOrxAttributesState.h"
#include "KyrTopHashTableOfCellWithOrxAttributesState.h"
#include "KyrTopJournalToolsCells.h"
#include "KyrTopMultiResult.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOperator.h"
#include "KyrTopOrxAttributeCells.h"
#include "KyrTopOrxAttributePropagatorEngine.h"
#include "KyrTopOrxAttributePropagatorEngine_Work.h"

namespace Cells = KyrTopOrxAttributeCells;

namespace {
bool IsOperator(KyrTopOperator* op, const char* name) {
  // A missing operator or identifier matches no name. The comparison covers the whole text, so
  // KyrRemoveFace does not match KyrRemoveFacePlus and both have to be tested.
  const char* id = op ? op->GetOperatorId() : nullptr;
  return id && std::string(id) == name;
}

KyrCell* LiveCell(KyrIOrxObject* object) {
  KyrCell* cell = KyrTopJournalToolsCells::AsCell(object);
  return cell && Cells::InFactory(cell) ? cell : nullptr;
}

// The labels of `labels` that `mask` holds.
void KeepLabelsOf(int mask, KyrRawCollint& labels) {
  // The index moves on only when a label is kept, because a removal brings the next label to the
  // same position. Labels 1, 2, 4 with mask 5 keep 1, drop 2 at position 2, then test 4 there and
  // keep it.
  for (int i = 1; i <= labels.Size();) {
    if (labels[i] & mask)
      ++i;
    else
      labels.RemovePosition(i);
  }
}
}  // namespace

KyrCellHashTable* KyrTopOrxAttributePropagatorEngine::StoredCellsOf(int inputIndex) {
  // The index counts from 1. Anything outside the slots made by Prepare gives null.
  if (inputIndex < 1 || inputIndex > static_cast<int>(storedCells_.size())) return nullptr;
  KyrCellHashTable*& stored = storedCells_[static_cast<std::size_t>(inputIndex - 1)];
  if (!stored && tracker_) {
    KyrCellHashTable* cells = nullptr;
    // The table is fetched from the tracker at the first demand and kept for the rest of the run.
    // When the fetch fails the slot stays null and the next call tries again.
    if (tracker_->GetStoredCellsOfBody(inputs_[inputIndex], cells) == 0) stored = cells;
  }
  return stored;
}

const KyrListPtrKyrCell& KyrTopOrxAttributePropagatorEngine::BoundingCellsOfAncestor(KyrCell* cell,
                                                                                     bool& first) {
  // The lists are held through unique pointers, so a returned reference stays valid while the
  // vector grows. The flag is true only for the call that computes the list, which lets
  // ExamineOutputCell inform the tracker once.
  for (auto& [known, cells] : ancestorBounding_)
    if (known == cell) {
      first = false;
      return *cells;
    }
  auto cells = std::make_unique<KyrListPtrKyrCell>();
  Cells::LowerCells(cell, *cells);
  ancestorBounding_.emplace_back(cell, std::move(cells));
  first = true;
  return *ancestorBounding_.back().second;
}

const KyrListPtrKyrCell& KyrTopOrxAttributePropagatorEngine::BoundingCellsOfOutput(OutputWork& work,
                                                                                   KyrCell* cell) {
  // The same scheme is kept per output body. The lists gathered here also feed
  // BuildPartialHashTableOfEdgesWithItsIncidFaces, which takes its faces from them.
  for (auto& [known, cells] : work.bounding)
    if (known == cell) return *cells;
  auto cells = std::make_unique<KyrListPtrKyrCell>();
  Cells::LowerCells(cell, *cells);
  work.bounding.emplace_back(cell, std::move(cells));
  return *work.bounding.back().second;
}

// Steps 1 to 7 of the preparation: the label list, the tracker and its options, the working
// tables, the managers' context and the journals of the run.
long KyrTopOrxAttributePropagatorEngine::Prepare() {
  KyrTopOrxAttributeLabelTable::LabelsOfMask(labelMask_, labels_);

  if (operator_) {
    KyrOrxCellTrackerImp* made = nullptr;
    try {
      made = operator_->CreateCellTracker();
    } catch (KyrError& error) {
      // An internal error saying that something is not yet built goes on to the caller. Other
      // errors caught here are flushed and leave no tracker, which ends the preparation with
      // kFailure.
      if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
      error.Flush();
      made = nullptr;
    }
    // The operator may hand back the tracker already held, and deleting it then would leave the
    // member dangling.
    if (tracker_ != made) delete tracker_;
    tracker_ = made;
  } else {
    // The counter exceeds 1 once a first run has handed its output table to the tracker. From then
    // on the tracker is kept and loses only its output data; before that it is rebuilt, which
    // needs a configuration.
    if (runCounter_ > 1 && tracker_) {
      tracker_->ClearOutputData();
    } else {
      delete tracker_;
      tracker_ = configuration_ ? new KyrOrxCellTrackerImp(configuration_) : nullptr;
    }
    if (tracker_) {
      if (!useTassedJournal_) tracker_->SetUseTassedJournal(0);
      // The tracker receives every output body, with a null journal for those beyond the end of
      // the journal list.
      for (int i = 1; i <= outputs_.Size(); ++i)
        tracker_->AddOutputBody(outputs_[i], i <= journals_.Size() ? journals_[i] : nullptr);
    }
  }
  // The option calls below use the tracker directly, so the lack of one has to stop the
  // preparation here.
  if (!tracker_) return kFailure;
  if (operator_ && !useTassedJournal_) tracker_->SetUseTassedJournal(0);

  runConfiguration_ = operator_ ? operator_->GetSoftwareConfiguration() : configuration_;

  tracker_->SetMultiDimensionTrack(1);
  tracker_->SetAllowTrackIfImageAdjFacesNotFaces(1);
  tracker_->SetAllowTrackVertexByAdjEdges(1);
  tracker_->SetSingleRespIfCardEquivAdjacFacesEqualOne(1);
  tracker_->SetAllowMultipleRespIfAmbiguityPersist(ambiguityByGeometry_ ? 2 : 1);
  tracker_->SetSpecialOptionForHSManager(1);
  if (operator_) {
    tracker_->SetAllowCardEquivAdjFacesInfThanCardAdjFaces(1);
    tracker_->SetAllowMultipleRespIfAmbiguityPersistForVertex(1);
    tracker_->SetAllowIntersectAdjFacesToFindCommonVertexInCaseOfEdge(1);
  } else {
    tracker_->SetAllowMultipleRespIfAmbiguityPersistForVertex(1);
    tracker_->SetAllowCardEquivAdjFacesInfThanCardAdjFaces(1);
  }
  tracker_->SetOperatorType();
  if (IsOperator(operator_, "KyrRemoveFace") || IsOperator(operator_, "KyrRemoveFacePlus"))
    tracker_->SetAllowTrackVertexIfIntersectionOfEquivFacesIsEmpty(1);
  if (runCounter_ > 0 && checkSmartCells_ && outputs_.Size() == 1)
    tracker_->SetCheckIfCellIsSmartInOutputBody(outputs_[1], 1);

  // Each input gets one empty slot. Pointers from an earlier run must not survive, since the
  // tracker that supplied them may have been deleted or replaced above.
  storedCells_.assign(static_cast<std::size_t>(inputs_.Size()), nullptr);
  // The ancestor states and bounding lists are shared by all output bodies of one run and start
  // afresh with the next, so labels found earlier cannot leak into it.
  ancestorStates_ = std::make_unique<KyrTopHashTableOfCellWithOrxAttributesState>(32);
  ancestorBounding_.clear();

  KyrTopOrxAttributeManager::SetCellTracker(tracker_);
  KyrTopOrxAttributeManager::SetSoftwareConfiguration(runConfiguration_);
  KyrTopOrxAttributeManager::SetTopOperator(operator_);
  KyrTopOrxAttributeManager::SetMustHSAttributeOnEachInputBody(
      IsOperator(operator_, "DynSolidBoolean") || forceTracking_);
  return 0;
}

long KyrTopOrxAttributePropagatorEngine::Run() {
  long status = Prepare();
  if (status != 0) {
    CleaningDataMembers();
    return status;
  }
  KyrListPtrKyrOrxJournal journals;
  // For this operator the journals come from the multi-result extension instead of the member
  // list. If the cast or the extension is missing, the list stays empty, each output is skipped
  // below and the run ends with status 0.
  if (IsOperator(operator_, "TopCompatible")) {
    auto* multi = dynamic_cast<KyrTopMultiResult*>(operator_);
    KyrExtTopOperator* extension = operator_->GetTopExtensible(false);
    KyrExtTopMultiResult* multiExtension =
        extension ? extension->GetMultiResultExtension() : nullptr;
    if (multi && multiExtension)
      for (int i = 1; i <= multi->GetNumberOfResults(); ++i)
        if (KyrOrxJournalList* journal = multiExtension->GetNumReportForCellTracker(i))
          journals.Append(journal);
  } else {
    journals = journals_;
  }
  // An output without a body or a journal list is skipped and is not an error. The first failing
  // output stops the loop, but the cleaning after it still takes place.
  for (int i = 1; i <= outputs_.Size() && status == 0; ++i) {
    KyrOrxJournal* journal = i <= journals.Size() ? journals[i] : nullptr;
    KyrOrxJournalList* list = journal ? journal->CastToReportList() : nullptr;
    if (!outputs_[i] || !list) continue;
    status = RunOnOutputBody(i, outputs_[i], list);
  }
  // Prepare may have switched this on for the present run, so it is switched off again even when
  // an output has failed.
  KyrTopOrxAttributeManager::SetMustHSAttributeOnEachInputBody(false);
  CleaningDataMembers();
  return status;
}

// One output goes through the journal scan, which decides which cells may inherit which labels,
// then three passes that propagate, then the optional imprint completion. The OutputWork carries
// the cell table, the pertinent states and the imprint map from one stage to the next.
long KyrTopOrxAttributePropagatorEngine::RunOnOutputBody(int index, KyrBody* output,
                                                         KyrOrxJournalList* journal) {
  OutputWork work;
  work.index = index;
  work.body = output;
  work.cells = new KyrCellHashTable(32);
  {
    KyrListPtrKyrCell cells;
    // For a body of dimension 1 just its cells of dimension 1 are requested. The scan examines
    // only cells found in this table, and it adds bounding cells to the table as it meets them.
    output->GetAllCells(cells, GetDimBody(output) == 1 ? 1 : -1);
    for (KyrCell* cell : cells) work.cells->Insert(cell);
  }

  if (!RetrievePertinentCellsFromJournal(work, journal)) {
    delete work.cells;
    return kFailure;
  }
  // Failures met deeper in the journal are reported through this field and not through the result
  // of the scan, so both have to be tested.
  if (work.failed != 0) {
    delete work.cells;
    return work.failed;
  }

  // This has to follow the scan, which computes the bounding lists it uses, and come before the
  // passes.
  if (work.pertinent.Size() > 0) BuildPartialHashTableOfEdgesWithItsIncidFaces(work);

  KyrTopHashTableOfCellWithOrxAttributesState faces(32);
  KyrTopHashTableOfCellWithOrxAttributesState edges(32);
  KyrTopHashTableOfCellWithOrxAttributesState others(32);
  // The three tables hold the same state pointers as the pertinent table. The states may therefore
  // be deleted only after the last pass, and through the pertinent table alone.
  for (int i = 0; i < work.pertinent.Size(); ++i) {
    KyrTopCellWithOrxAttributesState* state = work.pertinent.Get(i);
    const int dimension = Cells::Dim(state->GetCell());
    (dimension == 2 ? faces : dimension == 1 ? edges : others).Insert(state);
  }
  // Faces are treated first, then edges, then the remaining cells. Each pass receives all three
  // tables, and a failure prevents the later ones.
  long status = PropagationPass(work, faces, &faces, &edges, &others);
  if (status == 0) status = PropagationPass(work, edges, &faces, &edges, &others);
  if (status == 0) status = PropagationPass(work, others, &faces, &edges, &others);
  work.pertinent.DeleteAll();

  if (status == 0 && activateImprintJournaling_ && labels_.Locate(KyrTopOrxAttributeLabel_Imprint))
    status = CompleteImprints(work, journal);

  // On this path the tracker takes the cell table as its target, so the table is not deleted here.
  // Raising the counter to 2 makes the next Prepare keep that tracker. In the other cases the
  // table ends with this call.
  if (runCounter_ == 1 && status == 0) {
    tracker_->SetTargetHashTableAndTargetBody(output, work.cells);
    ++runCounter_;
  } else {
    delete work.cells;
  }
  work.cells = nullptr;
  return status;
}

// The tracker's table of the output body's edges with their incident faces, completed with the
// faces whose bounding cells the scan computed; the tracker is told the table is partial.
void KyrTopOrxAttributePropagatorEngine::BuildPartialHashTableOfEdgesWithItsIncidFaces(
    OutputWork& work) {
  KyrOrxHashTableWithAssoc* edgeFaces = tracker_->GetHashTabOfEdgesWithItsIncidentFaces(work.body);
  if (!edgeFaces) return;
  // The bounding lists also contain edges with their vertices, so entries that are not faces are
  // left out.
  for (auto& [face, boundary] : work.bounding) {
    if (Cells::Dim(face) != 2) continue;
    for (KyrCell* edge : *boundary) {
      auto* faces = static_cast<KyrListPtrKyrCell*>(edgeFaces->LocateAssoc(edge));
      if (!faces) {
        // The new list is handed to the tracker's table and is not released here.
        faces = new KyrListPtrKyrCell();
        edgeFaces->Insert(edge, faces);
      }
      // A face can already be listed for the edge, or meet it twice in its own boundary. A second
      // mention would wrongly raise the number of incident faces that CheckSeamCases reads.
      if (!faces->Locate(face)) faces->Append(face);
    }
  }
  tracker_->SetPartialHashTabEdgesWithItsIncidFacesComputed(1);
}

bool KyrTopOrxAttributePropagatorEngine::GetLabelsOfManagedOrxAttributeOfCell(
    KyrCell* cell, KyrCellHashTable* storedCells, int labelMask, const KyrRawCollint& labelList,
    int& foundMask, KyrRawCollint& foundList) {
  foundMask = 0;
  foundList.RemoveAll();
  if (!cell || !ancestorStates_) {
    KyrOrxnull();
    return false;
  }
  // The state of an ancestor is kept for the whole run, so a cell met again from another output
  // cell reuses it. False means that no state could be had; finding no label still gives true,
  // with an empty mask and list.
  KyrTopCellWithOrxAttributesState* state = ancestorStates_->LocateOrCreate(cell);
  if (!state) return false;
  state->SetRequested(labelMask, labelList);
  state->Test(labelMask, storedCells);
  foundMask = state->GetFoundAmong(labelMask);
  state->GetFoundLabelsAmong(labelList, foundList);
  return true;
}

int KyrTopOrxAttributePropagatorEngine::UpdateTableOfPertinentCells(
    KyrTopHashTableOfCellWithOrxAttributesState& pertinent, KyrCell* cell, KyrBody* body,
    const KyrRawCollint& labels) const {
  if (!cell) {
    KyrOrxnull();
    return 0;
  }
  KyrTopCellWithOrxAttributesState* own = pertinent.LocateOrCreate(cell);
  if (!own) return 0;
  for (int f = 1; f <= labels.Size(); ++f) {
    const int label = labels[f];
    if (!own->IsRequested(label) && KyrTopOrxAttributeManager::IsCellAdmissibleToCarryOrxAttribute(
                                        cell, body, label, propagateImprintOnFaces_))
      own->AddRequested(label);
  }
  // The mask covers all labels requested on the cell so far, not just those added now. If 1 was
  // already requested and 2 is admitted, the result is 3, and the caller stops searching for both.
  return own->GetRequestedMask();
}

int KyrTopOrxAttributePropagatorEngine::UpdateTableOfPertinentCells(
    KyrTopHashTableOfCellWithOrxAttributesState& pertinent, const KyrListPtrKyrCell& cells,
    const KyrRawCollint& labels, KyrRawCollint& requested) const {
  requested.RemoveAll();
  if (cells.Size() == 0) return 0;
  // Admissibility is tested on the first cell alone and applied to the whole list, so the cells
  // passed together must be of the same kind. The callers pass the bounding cells of one cell, or
  // a set of vertices.
  for (int l = 1; l <= labels.Size(); ++l)
    if (KyrTopOrxAttributeManager::IsCellAdmissibleToCarryOrxAttribute(cells[1], nullptr, labels[l],
                                                                       propagateImprintOnFaces_))
      requested.Append(labels[l]);
  int mask = 0;
  for (int l = 1; l <= requested.Size(); ++l) mask |= requested[l];
  for (KyrCell* cell : cells)
    if (KyrTopCellWithOrxAttributesState* state = pertinent.LocateOrCreate(cell))
      state->AddRequested(mask, requested);
  return mask;
}

void KyrTopOrxAttributePropagatorEngine::CalculateAttrFlagsForBoderedCells(
    KyrCell* cell, const KyrRawCollint& labels, int foundMask, KyrRawCollint& boundingLabels,
    KyrRawCollint& secondLevelLabels) const {
  boundingLabels.RemoveAll();
  secondLevelLabels.RemoveAll();
  for (int l = 1; l <= labels.Size(); ++l) {
    int second = 0;
    // The second-level list is always a subset of the bounding list. It holds the labels that must
    // also be sought one step further down, from a face to the vertices of its edges.
    if (KyrTopOrxAttributeManager::CheckIfSearchRequiredForBoderedCells(
            cell, labels[l], foundMask, checkImprintOnVertex_, second)) {
      boundingLabels.Append(labels[l]);
      if (second) secondLevelLabels.Append(labels[l]);
    }
  }
}

bool KyrTopOrxAttributePropagatorEngine::RetrievePertinentCellsFromJournal(
    OutputWork& work, KyrOrxJournalList* journal) {
  if (!journal) {
    KyrOrxnull();
    return false;
  }
  const bool pcs = IsAttributePropagationPCSActivated() != 0;
  if (pcs) tracker_->SetOriginCellBelongToJournal(1);
  for (KyrOrxJournal* entry = journal->Next(); entry && work.failed == 0;
       entry = journal->Next(entry)) {
    // An inactive entry is skipped as a whole, including everything nested in it.
    if (!entry->IsActive()) continue;
    if (KyrOrxJournalList* nested = entry->CastToReportList()) {
      // The result of the nested call is not needed, since a failure inside it sets the failed
      // field that ends this loop.
      RetrievePertinentCellsFromJournal(work, nested);
    } else {
      RetrievePertinentCellsFromJournalItem(work, entry);
    }
  }
  if (pcs) tracker_->SetOriginCellBelongToJournal(0);
  return true;
}

bool KyrTopOrxAttributePropagatorEngine::RetrievePertinentCellsFromJournalItem(
    OutputWork& work, KyrOrxJournal* entry) {
  KyrOrxJournalItem* item = entry ? entry->CastToReportItem() : nullptr;
  if (!item) {
    KyrOrxnull();
    return false;
  }
  const int type = item->GetType();
  // The range test relies on the order of the item types. It comes before the early return below
  // so that the first objects of deletions are recorded too; CompleteImprints looks among them for
  // vanished imprint edges in copy mode.
  if (type >= KyrOrxJournal::Modification && type <= KyrOrxJournal::Deletion)
    for (KyrIOrxObject* object : item->GetFirstObjs())
      if (KyrCell* cell = LiveCell(object)) work.modifiedInputs.Insert(cell);
  if (type == KyrOrxJournal::Keep || type == KyrOrxJournal::Deletion) return true;
  for (KyrIOrxObject* object : item->GetLastObjs()) {
    KyrCell* cell = LiveCell(object);
    // Several items may name the same result, and the examined table makes sure that it is studied
    // once.
    if (!cell || !work.cells->Locate(cell) || work.examined.Locate(cell)) continue;
    work.examined.Insert(cell);
    const long status = ExamineOutputCell(work, cell);
    if (status != 0) {
      work.failed = status;
      return false;
    }
  }
  return true;
}

// Step 3 of the journal scan for one output cell: the labels found on its ancestors (and on the
// cells bounding them) become the labels it, or the cells bounding it, may inherit.
long KyrTopOrxAttributePropagatorEngine::ExamineOutputCell(OutputWork& work, KyrCell* o) {
  // The label list and the mask are local copies that shrink together as labels find a carrier.
  // With labels 1, 2, 4 and mask 7, an ancestor that gives 2 to the cell leaves mask 5 and labels
  // 1 and 4 for the following ancestors and inputs.
  KyrRawCollint labels = labels_;
  int mask = labelMask_;
  for (int in = 1; in <= inputs_.Size() && mask != 0; ++in) {
    KyrListPtrKyrCell ancestors;
    tracker_->GetSource(o, inputs_[in], work.body, ancestors, nullptr, nullptr);
    if (ancestors.Size() == 0) continue;
    KyrCellHashTable* stored = StoredCellsOf(in);
    for (int k = 1; k <= ancestors.Size() && mask != 0; ++k) {
      KyrCell* a = ancestors[k];
      if (!a) continue;
      int found = 0;
      KyrRawCollint foundList;
      if (!GetLabelsOfManagedOrxAttributeOfCell(a, stored, mask, labels, found, foundList))
        return kFailure;
      const bool gives = found != 0 && foundList.Size() > 0;
      const int ownMask =
          gives ? UpdateTableOfPertinentCells(work.pertinent, o, work.body, foundList) : 0;
      KyrRawCollint boundingLabels;
      KyrRawCollint secondLevel;
      // The lookup cannot be null, because the successful call above located or created the state.
      // The lists are derived from the labels as they were before this ancestor's own labels are
      // taken out, and are narrowed afterwards.
      CalculateAttrFlagsForBoderedCells(a, labels, ancestorStates_->Locate(a)->GetFoundMask(),
                                        boundingLabels, secondLevel);
      if (gives) {
        // Only labels admitted on the output cell are struck off. One found on the ancestor but
        // refused for this cell stays in the search and may still reach its bounding cells.
        mask &= ~ownMask;
        KeepLabelsOf(mask, labels);
      }
      KeepLabelsOf(mask, boundingLabels);
      KeepLabelsOf(mask, secondLevel);
      if (boundingLabels.Size() == 0) continue;

      bool firstTime = false;
      const KyrListPtrKyrCell& bounding = BoundingCellsOfAncestor(a, firstTime);
      // The added cells and the notices to the tracker are tied to the first computation of the
      // list, so meeting the same ancestor again does not repeat them.
      if (firstTime && GetDimBody(inputs_[in]) == 3) {
        KyrCellHashTable copy(bounding.Size());
        for (KyrCell* b : bounding) {
          if (stored) stored->Insert(b);
          copy.Insert(b);
        }
        tracker_->ArchiveCellAsItsBorderedCellsComputed(a);
        tracker_->StockListOfBorderedCells(a, &copy);
      }
      for (int bi = 1; bi <= bounding.Size() && boundingLabels.Size() > 0; ++bi) {
        KyrCell* b = bounding[bi];
        KyrTopCellWithOrxAttributesState* bState = ancestorStates_->LocateOrCreate(b);
        if (!bState) return kFailure;
        int boundingMask = 0;
        // The mask is rebuilt for each bounding cell, since the label list may have shrunk at the
        // previous one.
        for (int l = 1; l <= boundingLabels.Size(); ++l) boundingMask |= boundingLabels[l];
        bState->Test(boundingMask, stored);
        KyrRawCollint foundOnB;
        bState->GetFoundLabelsAmong(boundingLabels, foundOnB);
        if (foundOnB.Size() == 0) continue;
        // The label was found on a cell bounding the ancestor, so it is requested on the cells
        // bounding the output cell. This reference stays valid although the calls for the edges
        // below add further lists.
        const KyrListPtrKyrCell& ownBounding = BoundingCellsOfOutput(work, o);
        for (KyrCell* c : ownBounding) work.cells->Insert(c);
        KyrRawCollint admissible;
        const int admissibleMask =
            UpdateTableOfPertinentCells(work.pertinent, ownBounding, foundOnB, admissible);
        if (Cells::Dim(o) == 2) {
          KyrRawCollint secondFound;
          for (int l = 1; l <= foundOnB.Size(); ++l)
            if (secondLevel.Locate(foundOnB[l])) secondFound.Append(foundOnB[l]);
          // For a face the second-level labels go on to the vertices of its edges. Each vertex is
          // gathered once, although neighbouring edges share it.
          if (secondFound.Size() > 0) {
            KyrListPtrKyrCell vertices;
            for (KyrCell* edge : ownBounding) {
              const KyrListPtrKyrCell& ends = BoundingCellsOfOutput(work, edge);
              for (KyrCell* v : ends)
                if (!vertices.Locate(v)) vertices.Append(v);
            }
            for (KyrCell* v : vertices) work.cells->Insert(v);
            KyrRawCollint vertexLabels;
            UpdateTableOfPertinentCells(work.pertinent, vertices, secondFound, vertexLabels);
          }
        }
        // Labels now requested on the bounding cells leave the search at every level, so neither
        // the next bounding cell nor the next ancestor is tested for them.
        mask &= ~admissibleMask;
        KeepLabelsOf(~admissibleMask, boundingLabels);
        KeepLabelsOf(mask, labels);
      }
    }
  }
  return 0;
}

// The propagation pass over one working table: the records of each cell's ancestors, per input
// body, handed to the managers.
long KyrTopOrxAttributePropagatorEngine::PropagationPass(
    OutputWork& work, KyrTopHashTableOfCellWithOrxAttributesState& cells,
    KyrTopHashTableOfCellWithOrxAttributesState* faces,
    KyrTopHashTableOfCellWithOrxAttributesState* edges,
    KyrTopHashTableOfCellWithOrxAttributesState* others) {
  for (int i = 0; i < cells.Size(); ++i) {
    KyrTopCellWithOrxAttributesState* state = cells.Get(i);
    if (!state) return kFailure;
    KyrCell* o = state->GetCell();
    if (!o) return kFailure;
    if (state->GetRequestedMask() == 0 || state->GetRequestedLabels().Size() == 0) continue;
    // This mask does not change while the inputs are visited, so a label found in one input is
    // still sought in the next and the manager sees the ancestors from each.
    const int remaining = state->GetRequestedMask();
    const KyrRawCollint all = state->GetRequestedLabels();
    int foundMask = 0;
    KyrListPtrKyrTopCellWithOrxAttribute records;
    // The records belong to this method until they are released. The record of the current input
    // is not yet in the list when a failure occurs, so those exits delete it separately.
    auto release = [&] {
      for (KyrTopCellWithOrxAttribute* record : records) delete record;
      records.RemoveAll();
    };
    for (int in = 1; in <= inputs_.Size() && remaining != 0; ++in) {
      auto* record = new KyrTopCellWithOrxAttribute();
      KyrCellHashTable* stored = StoredCellsOf(in);
      if (!stored) {
        delete record;
        release();
        return kFailure;
      }
      KyrListPtrKyrCell ancestors;
      tracker_->GetSource(o, inputs_[in], work.body, ancestors, nullptr, nullptr);
      const bool self = ancestors.Locate(o) != 0;
      // When the output cell is among its own ancestors, it alone counts as the source. The other
      // ancestors are dropped, and the break at the end of the loop leaves out the remaining
      // inputs.
      if (self) {
        ancestors.RemoveAll();
        ancestors.Append(o);
      }
      KyrRawCollint labelsHere = all;
      int remainingHere = remaining;
      for (int k = 1; k <= ancestors.Size() && remainingHere != 0; ++k) {
        KyrCell* a = ancestors[k];
        if (!a) {
          delete record;
          release();
          return kFailure;
        }
        // A label that need not be tracked over all source cells is removed once found, and the
        // index stays where it is because the next label moves into that position. An ancestor
        // without the label is still recorded, with mark 0.
        for (int l = 1; l <= labelsHere.Size();) {
          const int label = labelsHere[l];
          if (KyrTopOrxAttributeManager::IsOrxAttribute(a, label, stored)) {
            record->AddCell(a, label);
            foundMask |= label;
            if (!KyrTopOrxAttributeManager::IsTrackingOverAllSrcCells(label)) {
              labelsHere.RemovePosition(l);
              remainingHere &= ~label;
              continue;
            }
          } else {
            record->AddCell(a, 0);
          }
          ++l;
        }
      }
      records.Append(record);
      if (self) break;
    }
    if (foundMask != 0)
      KyrTopOrxAttributeManager::PropagateOrxAttribute(propagateFromVertexToEdge_, o, work.body,
                                                       work.cells, records, foundMask, faces, edges,
                                                       others);
    if (foundMask & KyrTopOrxAttributeLabel_Imprint) {
      KyrListPtrKyrCell marked;
      for (KyrTopCellWithOrxAttribute* record : records)
        record->GetCellsWithMark(KyrTopOrxAttributeLabel_Imprint, marked);
      // An output cell that is itself marked already carried the imprint, so it gets no entry.
      // CompleteImprints thus sees just the cells that received the imprint from other cells, with
      // those cells as ancestors.
      if (!marked.Locate(o)) work.imprintMap.emplace_back(o, marked);
    }
    release();
  }
  return 0;
}
