// What the boolean context does once the engine has intersected the operands: the old journal
// copied into the fast journal (duplications of the analyses integrated, dirty items put out),
// the working tables made and filled, the incompatible items found, the fast journal cleaned of
// what will be recomputed, and the table of the persistent faces that are still up to date,
// which follows the engine's duplications and splits of those faces.

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDebugUtilitiesForFastUpdate.h"
#include "KyrFastRunDbgTools.h"
#include "KyrHashTableWithIntAssoc.h"
#include "KyrIOrxObject.h"
#include "KyrMultiPAD.h"
#include "KyrNewHashTable2Entries.h"
#include "KyrOrxContainer.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPAD.h"
#include "KyrShell.h"
#include "KyrSubdArrayBoolean.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdContextForFastRunExt_JournalItems.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdOccurence.h"
#include "KyrTopology.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqTopology.h"
#include "KyrVq_NOrx.h"
#include "SubdTracesInNOrx.h"

namespace {

using KyrFastRunJournalItems::OldAndNewObjects;

[[noreturn]] void InternalError() { KyrSubdBlockThrowInternalError(0x2000d); }

bool Traces() { return KyrDebugUtilitiesForFastUpdate::Is_Orx_Topo_FastRun_Traces(); }

bool IsTreatedKind(int type) {
  return type == KyrOrxJournal::Creation || type == KyrOrxJournal::Modification ||
         type == KyrOrxJournal::Subdivision || type == KyrOrxJournal::Absorption ||
         type == KyrOrxJournal::Deletion;
}

std::vector<KyrOrxJournalItem*> ItemsOf(KyrOrxJournalList& journal) {
  std::vector<KyrOrxJournalItem*> items;
  journal.CollectItems(items);
  return items;
}

KyrSubdBoundingFace* BoundingFaceOf(KyrTopology* face) {
  KyrVqFace* vqFace = KyrOrxTopologyImpl::GetImplementVqFace(face);
  return vqFace ? vqFace->GetSubdFace() : nullptr;
}

// Whether `object` has left its factory (an engine's working copy or piece, gone with the run).
bool LeftTheFactory(KyrIOrxObject* object) {
  KyrOrxObject* impl = object ? object->GetImpl() : nullptr;
  return !impl || !impl->GetContainer();
}

// The old run worked on copies of its operands' touched cells: each copy is a modification of
// one operand cell into one cell that has left the factory, and later items name the copy, or
// pieces of it that a deletion then removed. Read item by item, those items would name neither
// operand cells nor result cells. Here each item is rewritten to name the operand cell instead
// of its copy and to drop the pieces that the old run made and deleted again; the copies and those
// deletions are deactivated. An item whose new objects were all deleted again becomes the
// deletion of its old objects (a creation is dropped). Answers whether something changed.
bool FollowOldRunCopies(KyrOrxJournalList& journal, KyrSoftwareConfiguration* configuration) {
  const std::vector<KyrOrxJournalItem*> items = ItemsOf(journal);
  std::unordered_map<KyrIOrxObject*, KyrIOrxObject*> originalOf;
  std::vector<KyrOrxJournalItem*> copies;
  // The objects some item made, gathered, then sorted for the look-ups below.
  std::vector<KyrIOrxObject*> produced;
  // The lists of each item, their room kept from one item to the next.
  KyrListPtrKyrIOrxObject oldObjects;
  KyrListPtrKyrIOrxObject newObjects;
  for (KyrOrxJournalItem* item : items) {
    if (!IsTreatedKind(item->GetType())) continue;
    oldObjects.RemoveAll();
    newObjects.RemoveAll();
    OldAndNewObjects(*item, oldObjects, newObjects);
    for (KyrIOrxObject* object : newObjects) produced.push_back(object);
    if (item->GetType() != KyrOrxJournal::Modification || oldObjects.Size() != 1 ||
        newObjects.Size() != 1 || !oldObjects[1] || oldObjects[1] == newObjects[1] ||
        !LeftTheFactory(newObjects[1]) || originalOf.count(newObjects[1]))
      continue;
    originalOf[newObjects[1]] = oldObjects[1];
    copies.push_back(item);
  }
  std::sort(produced.begin(), produced.end());
  produced.erase(std::unique(produced.begin(), produced.end()), produced.end());
  const auto madeByAnItem = [&](KyrIOrxObject* object) {
    return std::binary_search(produced.begin(), produced.end(), object);
  };
  // The deletions of objects that an item of the old run made: the pieces it dropped again.
  std::unordered_set<KyrIOrxObject*> deletedAgain;
  std::vector<KyrOrxJournalItem*> dropped;
  for (KyrOrxJournalItem* item : items) {
    if (item->GetType() != KyrOrxJournal::Deletion) continue;
    // The deleted objects (a deletion's first objects) are read in place.
    const KyrListPtrKyrIOrxObject& deleted = item->GetFirstObjs();
    bool piecesOnly = deleted.Size() > 0;
    for (KyrIOrxObject* object : deleted)
      piecesOnly = piecesOnly && madeByAnItem(object) && !originalOf.count(object);
    if (!piecesOnly) continue;
    for (KyrIOrxObject* object : deleted) deletedAgain.insert(object);
    dropped.push_back(item);
  }
  if (copies.empty() && dropped.empty()) return false;
  const auto original = [&](KyrIOrxObject* object) {
    std::size_t steps = 0;
    for (auto found = originalOf.find(object); found != originalOf.end() && steps <= copies.size();
         found = originalOf.find(object), ++steps)
      object = found->second;
    return object;
  };
  for (KyrOrxJournalItem* item : copies) item->SetActiveMode(0);
  for (KyrOrxJournalItem* item : dropped) item->SetActiveMode(0);
  auto* reported = new KyrOrxJournalList(configuration);
  KyrListPtrKyrIOrxObject origins;
  KyrListPtrKyrIOrxObject kept;
  for (KyrOrxJournalItem* item : items) {
    if (!item->IsActive() || !IsTreatedKind(item->GetType())) continue;
    oldObjects.RemoveAll();
    newObjects.RemoveAll();
    OldAndNewObjects(*item, oldObjects, newObjects);
    bool changed = false;
    origins.RemoveAll();
    for (KyrIOrxObject* object : oldObjects) {
      KyrIOrxObject* origin = original(object);
      changed = changed || origin != object;
      if (!origins.Locate(origin)) origins.Append(origin);
    }
    kept.RemoveAll();
    for (KyrIOrxObject* object : newObjects) {
      if (deletedAgain.count(object)) {
        changed = true;
        continue;
      }
      kept.Append(object);
    }
    if (!changed) continue;
    item->SetActiveMode(0);
    const int type = item->GetType();
    const bool allDeletedAgain = newObjects.Size() > 0 && kept.Size() == 0;
    if (type == KyrOrxJournal::Creation) {
      // A cell made and deleted again by the old run leaves its construction cells as they were.
      if (!allDeletedAgain) reported->ReportCreation(origins, kept.Size() ? kept[1] : nullptr);
    } else if (type == KyrOrxJournal::Deletion || allDeletedAgain) {
      reported->ReportDeletion(origins);
    } else {
      reported->Report(type, origins, kept);
    }
  }
  journal.InsertJournal(reported);
  journal.Tass();
  return true;
}

}  // namespace

// The driver.

namespace {
// Removes the trace bodies of `bodies` from their factory and empties the list.
void RemoveTraceBodies(KyrListPtrKyrIOrxObject& bodies) {
  for (int i = 1; i <= bodies.Size(); ++i) {
    KyrOrxObject* impl = bodies[i] ? bodies[i]->GetBoundImplementation() : nullptr;
    if (impl && impl->GetContainer() && !impl->IsBeingRemoved()) impl->GetContainer()->Remove(impl);
  }
  bodies.RemoveAll();
}
}  // namespace

bool KyrSubdContextForFastRunExt::PostInterTopoProcessingForFastRun(
    KyrSubdArrayOccurenceP* intersections) {
  if (Traces())
    KyrOrxOutput::GetOut() << " >>>> KyrSubdContextForFastRunExt::PostInterTopoProcessingForFastRun"
                           << "\n";
  const short level = GetLevelToExecute();
  if (!intersections) InternalError();
  interTopoResult_ = intersections;
  bool result = false;
  // The engine's debug switch traces the intersections as they appeared, as regenerated from the
  // old run and as recomputed, into a model dump with the bodies of both runs. The trace bodies
  // are removed whatever happens; the bodies of the runs stay.
  KyrVq_NOrx* traces = KyrVq_NOrx::GetDebug("IntersectTopologyMultiTraces");
  KyrListPtrKyrIOrxObject traceBodies;
  struct TraceRemoval {
    KyrListPtrKyrIOrxObject& bodies;
    ~TraceRemoval() { RemoveTraceBodies(bodies); }
  } traceRemoval{traceBodies};
  SubdTracesBuildWireTrace(traces, &traceBodies, intersections, "AppearedIntersections", 0, 1);
  if (GetStatus() != KyrFastRunImpossible) {
    CleanTablesOfIntersectedComposites();
    CreateWorkingTables();
    // The pairs of persistent faces that the engine's face cutting registered.
    TreatPersistentFacesToIntersect();
    const bool incompatible = FindIncompatibilities();
    // From the level that delays it, the derived context touches the shells before the smart
    // duplication.
    result = level < KyrOrxVersionLevel_BooleanFastRun_RetardShellTouching
                 ? SetToTouchedOfOldOperandShells()
                 : AreTherePersistentOperands();
    CreateNavigatorInOldResult();
    if (level >= KyrOrxVersionLevel_BooleanFastRun_Perfos) CreateNavigatorInOldOperands();
    if (incompatible) {
      const bool confusions = level >= KyrOrxVersionLevel_BooleanFastRun_LBConfusionTreatment;
      PropagateAppearedResultWithDeleted();
      if (confusions) FilteredConfusionTreatment();
      PropagateFalsePersistenceResult();
      if (regeneratedIntersections_ && regeneratedIntersections_->GetCount() > 0) result = true;
      SubdTracesBuildWireTrace(traces, &traceBodies, regeneratedIntersections_,
                               "RegeneratedIntersections", 0, 1);
      UpdateTableOfOldOperands();
      result = FinishFalsePersistentIntersections() || result;
      if (confusions) RegenerateFilteredConfusions();
      CleanFastJournal();
    }
    CreatePersistentUpToDateTable();
    // Every registered pair must have been intersected by now.
    if (persistentFacesToIntersect_ &&
        nbPersistentFacesToIntersectTreated_ < persistentFacesToIntersect_->Size())
      InternalError();
    // The engine's intersection left out the pairs of persistent faces, counting on the old
    // result to bring them back. When the old run brings no intersection and nothing of its
    // result can be reused, nothing will: only the whole intersection gives the right body.
    if (!result && !FastJournalContainsSomething())
      SetFastRunStatusImpossible(" Nothing of the old result can be reused. ");
  }
  if (GetStatus() != KyrFastRunImpossible) {
    StartPtVolumesCounting();
    KyrFastRunDbgTools::IncrementeNbFastRunEffectifs();
  } else {
    backUpMode_ = true;
    if (Traces())
      KyrOrxOutput::GetOut()
          << " >> Situation inattendue entrainant un Fast Run Impossible (mode BackUp)"
          << "\n";
  }
  if (traces) {
    SubdTracesBuildWireTrace(traces, &traceBodies, intersections, "RecomputedIntersections", 0, 1);
    // The bodies of both runs, each once (an input kept from the old run is both an old and a
    // new input), then the traces.
    KyrListPtrKyrIOrxObject saved;
    auto save = [&saved](KyrIOrxObject* object) {
      if (object && saved.Locate(object) == 0) saved.Append(object);
    };
    for (KyrBody* body : GetNewInputList()) save(body);
    for (KyrBody* body : GetOldInputList()) save(body);
    save(GetOldResult(1));
    for (int i = 1; i <= traceBodies.Size(); ++i) save(traceBodies[i]);
    traces->SaveObjects(saved);
  }
  return result;
}

void KyrSubdContextForFastRunExt::CleanTablesOfIntersectedComposites() {
  for (short operand = 1; operand <= 2; ++operand) {
    KyrListPtrKyrShell shells;
    RetrieveOperandShells(operand, shells);
    for (KyrShell* shell : shells) {
      KyrVqShell* vqShell = KyrOrxTopologyImpl::GetImplementVqShell(shell);
      if (!vqShell) InternalError();
      if (KyrSubdCompositeShell* composite = vqShell->GetComposite())
        composite->GetNeighbours().Reset();
    }
  }
}

// Working tables.

void KyrSubdContextForFastRunExt::CreateWorkingTables() {
  const bool traces = Traces();
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  if (traces)
    out << " >>>> KyrSubdContextForFastRunExt::CreateWorkingTables"
        << "\n";
  KyrOrxJournalList* old = GetOldJournal(1);
  KyrOrxJournalList* journal = old ? old->Duplicate() : nullptr;
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  if (!old || !journal || !configuration) {
    delete journal;
    InternalError();
  }
  try {
    journal->Tass();
    if (traces) {
      out << " >> On a tasse le Old Journal avant de l'interpreter et voici le resultat du Tass :"
          << "\n";
      journal->Dump(out);
    }
    if (FollowOldRunCopies(*journal, configuration) && traces) {
      out << " >> Ordres du Fast Journal relus a travers les copies de l'ancien calcul :"
          << "\n";
      journal->Dump(out);
    }
    auto* reported = new KyrOrxJournalList(configuration);
    const bool duplications = WereDuplicationsMadeInKyrPAD();
    int nbOld = 0;
    int nbNew = 0;
    // The lists of each item, their room kept from one item to the next.
    KyrListPtrKyrIOrxObject oldObjects;
    KyrListPtrKyrIOrxObject newObjects;
    for (KyrOrxJournalItem* item : ItemsOf(*journal)) {
      const int type = item->GetType();
      if (!IsTreatedKind(type)) {
        if (!traces) {
          delete reported;
          InternalError();
        }
        out << " >> Ordre jounral non traite"
            << "\n";
        continue;
      }
      oldObjects.RemoveAll();
      newObjects.RemoveAll();
      OldAndNewObjects(*item, oldObjects, newObjects);
      if (type != KyrOrxJournal::Deletion) nbOld += oldObjects.Size();
      nbNew += newObjects.Size();
      if (!duplications) continue;
      // Each old object stands for what the analyses duplicated it into.
      KyrListPtrKyrIOrxObject replaced;
      bool changed = false;
      for (KyrIOrxObject* object : oldObjects) {
        KyrListPtrKyrIOrxObject upToDate;
        RetrieveUpToDateObjects(object, upToDate);
        if (upToDate.Size() == 1 && upToDate[1] == object) {
          replaced.Append(object);
          continue;
        }
        changed = true;
        replaced.Append(upToDate);
      }
      if (!changed) continue;
      item->SetActiveMode(0);
      if (type == KyrOrxJournal::Creation)
        reported->ReportCreation(replaced, newObjects.Size() ? newObjects[1] : nullptr);
      else if (type == KyrOrxJournal::Deletion)
        reported->ReportDeletion(replaced);
      else
        reported->Report(type, replaced, newObjects);
    }
    if (reported->GetNumberOfChildren() > 0) {
      if (traces) {
        out << " >> Ordre(s) du Fast Journal recre(s) pour la duplication :"
            << "\n";
        reported->Dump(out);
      }
      journal->InsertJournal(reported);
      journal->Tass();
    } else {
      delete reported;
    }
    if (GetLevelToExecute() >= KyrOrxVersionLevel_BooleanFastRun_CleanDirtyJournal) {
      KyrMultiPAD* analyses = GetMultiPAD();
      if (!analyses) InternalError();
      CleanDirtyJournal(journal, analyses, traces);
    }
    DeleteListTable(operandOldRun_);
    DeleteListTable(resultOldRun_);
    DeleteListTable(fpInputObjects_);
    DeleteListTable(fpOperandInputObjects_);
    DeleteListTable(simplifiedSupports_);
    DeleteListTable(falsePersistentOldResult_);
    delete operandOldDeleted_;
    delete tableOfLockedFaces_;
    const int operandSize = (3 * nbOld) / 2;
    const int resultSize = (3 * nbNew) / 2;
    operandOldRun_ = new KyrOrxHashTableWithAssoc(operandSize);
    operandOldDeleted_ = new KyrOrxHashTable(operandSize);
    fpInputObjects_ = new KyrOrxHashTableWithAssoc(operandSize);
    fpOperandInputObjects_ = new KyrOrxHashTableWithAssoc(operandSize);
    tableOfLockedFaces_ = new KyrOrxHashTable(operandSize);
    simplifiedSupports_ = new KyrOrxHashTableWithAssoc(operandSize);
    resultOldRun_ = new KyrOrxHashTableWithAssoc(resultSize);
    falsePersistentOldResult_ = new KyrOrxHashTableWithAssoc(resultSize);
    if (!falsePersistentIntersections_)
      falsePersistentIntersections_ = new KyrOrxHashTableWithAssoc(resultSize);
  } catch (...) {
    delete journal;
    throw;
  }
  SetFastJournal(journal);
}

void KyrSubdContextForFastRunExt::CleanDirtyJournal(KyrOrxJournalList* journal,
                                                    KyrMultiPAD* analyses, bool traces) {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  journal->Tass();
  bool deactivated = false;
  // The lists of each item, their room kept from one item to the next.
  KyrListPtrKyrIOrxObject oldObjects;
  KyrListPtrKyrIOrxObject newObjects;
  for (KyrOrxJournalItem* item : ItemsOf(*journal)) {
    if (!IsTreatedKind(item->GetType())) {
      if (!traces) InternalError();
      out << " >> Ordre jounral non traite"
          << "\n";
      continue;
    }
    oldObjects.RemoveAll();
    newObjects.RemoveAll();
    OldAndNewObjects(*item, oldObjects, newObjects);
    int unknown = 0;
    for (KyrIOrxObject* object : oldObjects) {
      auto* topology = dynamic_cast<KyrTopology*>(object);
      if (!analyses->IsDisappeared(topology) && !analyses->IsPersistent(topology)) ++unknown;
    }
    bool dirty = false;
    if (unknown > 0 && unknown < oldObjects.Size())
      out << " >> WARNING : On a des inputs ni Persistent ni Disappeared dans un ordre multiple "
             "du journal (absorption)"
          << "\n";
    if (unknown > 0 && unknown == oldObjects.Size()) dirty = true;
    int absent = 0;
    for (KyrIOrxObject* object : newObjects) {
      if (!object) InternalError();
      KyrOrxObject* impl = object->GetImpl();
      if (!impl || !impl->GetContainer()) ++absent;
    }
    if (newObjects.Size() > 0 && absent == newObjects.Size()) dirty = true;
    if (absent > 0 && absent < newObjects.Size())
      out << " >> WARNING : On a des results absents de la factory dans un ordre multiple du "
             "journal (subdivision)"
          << "\n";
    if (dirty) {
      if (traces) {
        out << " >> WARNING Dirty Journal, desactivation de : ";
        item->Dump(out);
      }
      item->SetActiveMode(0);
      deactivated = true;
    } else if (absent > 0) {
      out << " >> ERROR : On ne nettoie pas un ordre pareil, on le montre du doigt ! ";
      item->Dump(out);
      InternalError();
    }
  }
  if (!deactivated) return;
  journal->Tass();
  if (traces) {
    out << " >> On a re-tasse le Old Journal apres nettoyage et voici le resultat du Tass :"
        << "\n";
    journal->Dump(out);
  }
}

bool KyrSubdContextForFastRunExt::AreTherePersistentOperands() {
  if (!operandOldRun_) InternalError();
  const bool setToTouched = GetLevelToExecute() >= KyrOrxVersionLevel_BooleanFastRun_SetToTouched;
  for (int i = 0; i < operandOldRun_->Size(); ++i) {
    if (!operandOldRun_->GetAssoc(i)) continue;
    auto* key = static_cast<KyrTopology*>(static_cast<KyrCell*>(operandOldRun_->GetKey(i)));
    KyrSubdBoundingFace* face = BoundingFaceOf(key);
    if (!KyrSubdOccurence::IsLive(face)) continue;
    if (setToTouched && IsDisappearedForFastRun(key, nullptr)) continue;
    return true;
  }
  return false;
}

void KyrSubdContextForFastRunExt::CleanFastJournal() {
  const bool traces = Traces();
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  if (traces)
    out << " >>>> KyrSubdContextForFastRunExt::CleanFastJournal"
        << "\n";
  KyrOrxJournalList* journal = GetFastJournal();
  if (!journal || !falsePersistentOldResult_) InternalError();
  for (KyrOrxJournalItem* item : ItemsOf(*journal)) {
    const int type = item->GetType();
    if (type == 0) continue;
    if (type == KyrOrxJournal::Deletion || !IsTreatedKind(type)) {
      if (traces)
        out << " >> Ordre jounral inconnu ou non encore traite"
            << "\n";
      InternalError();
    }
    KyrListPtrKyrIOrxObject oldObjects;
    KyrListPtrKyrIOrxObject newObjects;
    OldAndNewObjects(*item, oldObjects, newObjects);
    for (KyrIOrxObject* object : newObjects) {
      auto* cell = dynamic_cast<KyrCell*>(object);
      if (falsePersistentOldResult_->Locate(cell) ||
          (subResultsWithContainer_ && subResultsWithContainer_->Locate(cell))) {
        item->SetActiveMode(0);
        break;
      }
    }
  }
  if (traces) {
    out << " >> Dump du Fast Journal en sortie du PostInterTopoProcessing"
        << "\n";
    journal->Dump(out);
  }
}

// Persistent faces still up to date.

void KyrSubdContextForFastRunExt::CreatePersistentUpToDateTable() {
  if (persistentUpToDate_) InternalError();
  KyrMultiPAD* analyses = GetMultiPAD();
  if (!analyses) {
    KyrOrxnull();
    return;
  }
  KyrListPtrKyrCell faces;
  for (int operand = 1; operand <= analyses->Size(); ++operand) {
    if (!analyses->GetPAD(operand)) InternalError();
    KyrRawCollPV persistent;
    analyses->GetAllCells(persistent, 12, 0, operand, 0);
    for (int i = 1; i <= persistent.Size(); ++i) {
      auto* topology = static_cast<KyrTopology*>(persistent[i]);
      KyrVqTopology* vq = topology ? KyrOrxTopologyImpl::GetImplementVqTopology(topology) : nullptr;
      if (!vq) continue;
      if (KyrOrxTopologyImpl::GetImplementVqFace(topology)) {
        faces.Append(static_cast<KyrCell*>(topology));
      } else if (vq->GetDimension() >= 2) {
        KyrListPtrKyrCell contained;
        vq->GetAllCells(contained, 2);
        faces.Append(contained);
      }
    }
  }
  persistentUpToDate_ = new KyrOrxHashTableWithAssoc(3 * faces.Size());
  for (KyrCell* face : faces) {
    KyrSubdBoundingFace* bounding = BoundingFaceOf(face);
    if (!KyrSubdOccurence::IsLive(bounding)) InternalError();
    persistentUpToDate_->Insert(bounding, bounding);
  }
}

bool KyrSubdContextForFastRunExt::IsPersistentUpToDate(KyrSubdBoundingFace* face) {
  if (!persistentUpToDate_ || !KyrSubdOccurence::IsLive(face)) InternalError();
  return persistentUpToDate_->Locate(face) != 0;
}

KyrSubdBoundingFace* KyrSubdContextForFastRunExt::GetOriginalPersistentFace(
    KyrSubdBoundingFace* face) {
  if (!persistentUpToDate_ || !KyrSubdOccurence::IsLive(face)) InternalError();
  return static_cast<KyrSubdBoundingFace*>(persistentUpToDate_->LocateAssoc(face));
}

void KyrSubdContextForFastRunExt::UpdatePersistentUpToDate(KyrSubdBoundingFace* oldFace,
                                                           KyrSubdBoundingFace* newFace) {
  if (!persistentUpToDate_ || !newFace) return;
  if (void* original = persistentUpToDate_->LocateAssoc(oldFace))
    persistentUpToDate_->Insert(newFace, original);
}

void KyrSubdContextForFastRunExt::UpdatePersistentUpToDate(KyrSubdBoundingFace* face,
                                                           KyrSubdArrayOccurenceP* pieces) {
  if (!persistentUpToDate_ || !pieces) return;
  void* original = persistentUpToDate_->LocateAssoc(face);
  if (!original) return;
  for (int i = 0; i < pieces->GetCount(); ++i) {
    if (!(*pieces)[i]) InternalError();
    persistentUpToDate_->Insert((*pieces)[i], original);
  }
}

// The engine's duplications and splits of bounding faces.

void KyrSubdContextForFastRunExt::IntegrateFaceDuplication(KyrSubdBoundingFace* oldFace,
                                                           KyrSubdBoundingFace* newFace) {
  UpdatePersistentUpToDate(oldFace, newFace);
  if (!fpTouchedByRegenerated_ || !fpOperandTouchedByRegenerated_ || !fpResultToRegenerate_) return;
  if (!KyrSubdOccurence::IsLive(oldFace) || !KyrSubdOccurence::IsLive(newFace)) return;
  KyrCell* oldCell = oldFace->GetClassItf();
  KyrCell* newCell = newFace->GetClassItf();
  if (oldCell == newCell) return;
  KyrOrxHashTableWithAssoc* table = fpTouchedByRegenerated_;
  auto* results = static_cast<KyrListPtrKyrCell*>(table->LocateAssoc(oldCell));
  if (!results) {
    table = fpOperandTouchedByRegenerated_;
    results = static_cast<KyrListPtrKyrCell*>(table->LocateAssoc(oldCell));
  }
  if (!results) return;
  table->Remove(oldCell);
  table->Insert(newCell, results);
  for (KyrCell* result : *results) {
    auto* operands = static_cast<KyrListPtrKyrCell*>(fpResultToRegenerate_->LocateAssoc(result));
    if (!operands) InternalError();
    for (int i = 1; i <= operands->Size(); ++i)
      if ((*operands)[i] == oldCell) operands->Replace(i, newCell);
  }
}

void KyrSubdContextForFastRunExt::IntegrateShellDisconnection(KyrSubdBoundingFace* face,
                                                              KyrSubdArrayOccurenceP* pieces) {
  UpdatePersistentUpToDate(face, pieces);
}

// A Boundary answer of a ray on an up-to-date persistent face.

int KyrSubdContextForFastRunExt::TakeADecisionAfterBoundaryPtVolume(KyrSubdBoundingFace* face,
                                                                    KyrSubdBoundingFace* hit) {
  if (!KyrSubdOccurence::IsLive(face) || !KyrSubdOccurence::IsLive(hit)) InternalError();
  KyrSubdIntersectionSkin* skin = face->GetShared();
  if (!KyrSubdOccurence::IsLive(skin) || !persistentUpToDate_) InternalError();
  auto* original = static_cast<KyrSubdBoundingFace*>(persistentUpToDate_->LocateAssoc(face));
  if (!original || !persistentUpToDate_->LocateAssoc(hit)) return KyrSubdPositionBoundary;
  if (!fpOperandInputObjects_ || !operandOldRun_ || !operandOldDeleted_ || !fpInputObjects_)
    InternalError();
  KyrCell* cell = original->GetClassItf();
  if (!cell) InternalError();
  KyrSubdPosition decision = KyrSubdPositionKeep;
  if (operandOldDeleted_->Locate(cell))
    decision = KyrSubdPositionRemove;
  else if (fpInputObjects_->Locate(cell) || fpOperandInputObjects_->Locate(cell) ||
           operandOldRun_->Locate(cell))
    return KyrSubdPositionBoundary;
  // A decision is the skin's propagated position and its action; the raw position holds
  // geometric answers only.
  skin->SetPropagPosiVs3DDisco(decision);
  skin->SetAction(decision);
  return decision;
}

// Regenerated intersections.

void KyrSubdContextForFastRunExt::IntegratePositionningOfRegeneration() {
  if (Traces())
    KyrOrxOutput::GetOut()
        << " >>>> KyrSubdContextForFastRunExt::IntegratePositionningOfRegeneration"
        << "\n";
  if (!regeneratedIntersections_ || !regeneratedOriVsKeptFace_ || !regeneratedHTable_) return;
  // The entries are read in table order; those positioned leave the pending list, so that the
  // disconnection of each shell reads only what is left.
  if (!pendingRegeneratedMade_) {
    pendingRegenerated_.clear();
    for (int position = 0; position < regeneratedHTable_->Size(); ++position)
      pendingRegenerated_.push_back(position);
    pendingRegeneratedMade_ = true;
  }
  for (const int position : pendingRegenerated_) {
    const int index = regeneratedHTable_->GetIntegerAt(position);
    if (index < 0 || index >= regeneratedOriVsKeptFace_->GetCount()) continue;
    const KyrSubdBoolean orientation = (*regeneratedOriVsKeptFace_)[index];
    if (orientation != KyrSubdBooleanTrue && orientation != KyrSubdBooleanFalse) continue;
    auto* cell = static_cast<KyrCell*>(regeneratedHTable_->Get(position));
    auto* edge = dynamic_cast<KyrVqEdge*>(KyrOrxTopologyImpl::GetImplementVqCell(cell));
    if (!edge || edge->GetSubdEdgesCount() != 3) continue;
    // A regenerated edge positioned here is the border of the kept face and of its twin: three
    // occurrences, none of them an intersection edge.
    KyrSubdArrayOccurenceP occurrences;
    edge->GetOccurences(occurrences);
    bool intersected = false;
    KyrSubdEdgeCurve* border = nullptr;
    KyrSubdEdgeCurve* twin = nullptr;
    for (int k = 0; k < occurrences.GetCount(); ++k) {
      KyrSubdOccurence* occurrence = occurrences[k];
      if (!occurrence) InternalError();
      if (occurrence->CastToIntersectionEdge()) intersected = true;
      KyrSubdEdgeCurve* curve = occurrence->CastToEdgeCurve();
      if (border || !curve) continue;
      KyrSubdEdgeCurve* other = curve->GetTwin(KyrSubdBooleanFalse);
      if (other && KyrSubdOccurence::IsLive(other)) {
        border = curve;
        twin = other;
      }
    }
    if (intersected || !border || !KyrSubdOccurence::IsLive(border)) continue;

    // The side of the border against the kept face.
    int side;
    KyrVqEdgeDomain* domain = border->RetrieveEdgeDomain();
    if (domain && domain->IsLoop() == KyrSubdBooleanTrue) {
      side = border->GetSubdSide(nullptr, 0) != -1 ? 1 : -1;
    } else {
      side = edge->GetGeometryOrientation() != -1 ? 1 : -1;
      if (border->GetOriVsClass() < 0) side = -side;
      if (border->GetOriVsEdgeDomain() < 0) side = -side;
    }
    const bool outside = orientation * side == 1;
    border->SetPositionVs3DDisconnector(outside ? KyrSubdPositionOut : KyrSubdPositionIn);
    twin->SetPositionVs3DDisconnector(outside ? KyrSubdPositionIn : KyrSubdPositionOut);
    (*regeneratedOriVsKeptFace_)[index] = static_cast<KyrSubdBoolean>(2);
  }
  std::erase_if(pendingRegenerated_, [&](int position) {
    const int index = regeneratedHTable_->GetIntegerAt(position);
    return index >= 0 && index < regeneratedOriVsKeptFace_->GetCount() &&
           (*regeneratedOriVsKeptFace_)[index] == 2;
  });
}
