// The run of the smartification extension: the exactness check, the substitution of the
// identical cells by one of three modes chosen by level, the result bodies, the substitution
// journals, the per-body caches the modes share, and the rewrite of journals through the
// substitutes.
#include <memory>
#include <string>
#include <utility>

#include "HashTableAssocList.h"
#include "HashTableAssocUpwardLinks.h"
#include "KyrAdaptiveHashTable.h"
#include "KyrAssociation.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCompareTopoContext.h"
#include "KyrDebugUtilitiesForFastUpdate.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrOrxCheckBehavior.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxReplayRecord.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSmartifyBodyExt.h"
#include "KyrSmartifyTools.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdInternalError.h"
#include "KyrSubstituteManager.h"
#include "KyrSubstituteTransfo.h"
#include "KyrSurface.h"
#include "KyrTopJournalTools.h"
#include "KyrTopology.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqVolume.h"
#include "UpwardLinksManagerForSmartify.h"

namespace {

// Whether the comma-separated text `fields` holds the field `field` (a field starting with it
// for "SAVE=", which carries a value).
bool HasTraceField(const std::string& fields, const std::string& field, bool prefix) {
  // Cuts the text at its commas and compares piece by piece. In "DUMP,SAVE=abc", "DUMP" matches
  // the first piece whole and "SAVE=" matches the start of the second, while "DUMPALL" would not
  // match "DUMP". Spaces are not trimmed.
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = fields.find(',', start);
    const std::string one =
        fields.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // When the piece is shorter than the field, compare sees only what is there and answers
    // nonzero, so no length test is needed.
    if (prefix ? one.compare(0, field.size(), field) == 0 : one == field) return true;
    // The last piece has no comma after it. An empty text is one empty piece and ends here at
    // once.
    if (end == std::string::npos) return false;
    start = end + 1;
  }
}

// The image of `cell` in `manager` as a cell: the cell itself when it has none.
KyrCell* ImageOfCell(KyrSubstituteManager* manager, KyrCell* cell) {
  // The manager knows implementations while callers hold interfaces, so the cell is turned into
  // its implementation, looked up, and the image turned back. A null cell comes back null.
  KyrVqTopology* impl = cell ? KyrOrxTopologyImpl::GetImplementVqTopology(cell) : nullptr;
  if (impl == nullptr) return cell;
  auto* image = dynamic_cast<KyrVqTopology*>(manager->ReadImage(impl));
  // The cast down relies on the image of a cell being a cell too.
  return image ? static_cast<KyrCell*>(image->GetInterface()) : cell;
}

// The image of a journal object: its cell's image, or the object itself when it is no cell.
KyrIOrxObject* ImageOfObject(KyrSubstituteManager* manager, KyrIOrxObject* object) {
  auto* cell = dynamic_cast<KyrCell*>(object);
  if (cell == nullptr) return object;
  return ImageOfCell(manager, cell);
}

// -1 marks a null cell or one without implementation. It lies below every real dimension, so a
// minimum-dimension test rejects it.
int DimensionOf(KyrCell* cell) {
  KyrVqTopology* impl = cell ? KyrOrxTopologyImpl::GetImplementVqTopology(cell) : nullptr;
  return impl ? impl->GetDimension() : -1;
}

// The cells that make up the domains of `body`: faces of its shells (those of its volumes too),
// edges of its wires, vertices of its vertex domains.
void CollectDomainCells(KyrBody* body, KyrAdaptiveHashTable& cells) {
  // The table is added to, not cleared, which lets GetReferenceDomainCells merge several bodies
  // into one table.
  if (body == nullptr) return;
  for (int d = 1; d <= body->GetNbDomains(); ++d) {
    KyrVqDomain* domain = KyrOrxTopologyImpl::GetImplementVqDomain(body->GetDomain(d));
    if (domain == nullptr) {
      KyrOrxnull(__FILE__, __LINE__);
      // A domain without implementation is reported and skipped; the others are still collected.
      continue;
    }
    for (int use = 1; use <= domain->GetNbCellUses(); ++use) {
      KyrCell* cell = domain->GetCell(use);
      KyrVqTopology* impl = cell ? KyrOrxTopologyImpl::GetImplementVqTopology(cell) : nullptr;
      if (impl == nullptr) continue;
      // A volume is not inserted itself: the faces of its shells stand for it. A cell of another
      // kind goes in directly.
      KyrVqVolume* volume = impl->CastToVolume();
      if (volume == nullptr) {
        cells.Insert(cell);
        continue;
      }
      KyrVqLocatedDomains* shells = volume->GetDomains();
      // Shells count from 0 here, whereas the cell uses of a domain count from 1.
      for (int s = 0; shells && s < shells->Size(); ++s) {
        KyrVqDomain* shell = (*shells)[s];
        for (int f = 1; shell && f <= shell->GetNbCellUses(); ++f) {
          if (KyrCell* face = shell->GetCell(f)) cells.Insert(face);
        }
      }
    }
  }
}

void FillUpwardLinks(HashTableAssocUpwardLinks& table, const KyrListPtrKyrBody& bodies) {
  KyrListPtrKyrTopology topologies;
  // Null bodies are left out, so a list of nulls simply gives a table without links.
  for (int i = 1; i <= bodies.Size(); ++i)
    if (bodies[i]) topologies.Append(bodies[i]);
  table.AddLinksBelow(topologies, 9973, 1);
}

}  // namespace

// Common entry of the per-body caches. It throws on an index outside 1 to the number of bodies,
// sizes the cache, and returns the entry, null when nothing is computed yet. The pointer is
// returned by value, so the caller must store what it builds in the cache itself.
template <typename T>
T* KyrSmartifyBodyExt::CacheSlot(std::vector<T*>& cache, int i) {
  if (i < 1 || i > bodies_.Size()) KyrSubdBlockThrowInternalError(0x2000d);
  // Done before the caller writes, so that its cache[i - 1] exists. Growing keeps the entries
  // already computed and fills the new ones with null.
  if (cache.size() != static_cast<size_t>(bodies_.Size())) cache.resize(bodies_.Size(), nullptr);
  return cache[i - 1];
}

// Built on the first request and then reused, so a body changed afterwards would still show its
// former cells.
KyrAdaptiveHashTable* KyrSmartifyBodyExt::GetDomainCells(int i) {
  if (KyrAdaptiveHashTable* cells = CacheSlot(domainCells_, i)) return cells;
  auto* cells = new KyrAdaptiveHashTable(107);
  CollectDomainCells(bodies_[i], *cells);
  // Stored only once the table is filled, so the cache does not hold a half-collected one.
  return domainCells_[i - 1] = cells;
}

// The cells of all references of body i share one table, without trace of which reference each
// came from.
KyrAdaptiveHashTable* KyrSmartifyBodyExt::GetReferenceDomainCells(int i) {
  if (KyrAdaptiveHashTable* cells = CacheSlot(referenceDomainCells_, i)) return cells;
  auto* cells = new KyrAdaptiveHashTable(107);
  const KyrListPtrKyrBody& references = *references_[i];
  for (int j = 1; j <= references.Size(); ++j) CollectDomainCells(references[j], *cells);
  return referenceDomainCells_[i - 1] = cells;
}

// The body is wrapped in a list of one, because the links are filled from a list. The reference
// variant below passes its whole list.
HashTableAssocUpwardLinks* KyrSmartifyBodyExt::GetUpwardLinks(int i) {
  if (HashTableAssocUpwardLinks* table = CacheSlot(upwardLinks_, i)) return table;
  auto* table = new HashTableAssocUpwardLinks(9973);
  KyrListPtrKyrBody one;
  one.Append(bodies_[i]);
  FillUpwardLinks(*table, one);
  return upwardLinks_[i - 1] = table;
}

HashTableAssocUpwardLinks* KyrSmartifyBodyExt::GetReferenceUpwardLinks(int i) {
  if (HashTableAssocUpwardLinks* table = CacheSlot(referenceUpwardLinks_, i)) return table;
  auto* table = new HashTableAssocUpwardLinks(9973);
  FillUpwardLinks(*table, *references_[i]);
  return referenceUpwardLinks_[i - 1] = table;
}

short KyrSmartifyBodyExt::GetLowestDomainDimension(int i) {
  if (i < 1 || i > bodies_.Size()) KyrSubdBlockThrowInternalError(0x2000d);
  // 4 is one above the highest cell dimension, so it can serve as the start value of every entry.
  if (lowestDimension_.size() != static_cast<size_t>(bodies_.Size()))
    lowestDimension_.resize(bodies_.Size(), 4);
  short& lowest = lowestDimension_[i - 1];
  // 4 is also the mark of an entry not yet computed: a body without domain asks again.
  if (lowest == 4 && bodies_[i]) lowest = KyrSmartifyTools::GetLowestDomainDimension(bodies_[i]);
  return lowest;
}

// The lowest domain dimension picks the two flags: 3 gives false and false, 2 gives true and
// false, 1 or 0 gives true and true. A body without domain has 4 and also gets false twice.
KyrListPtrKyrCell* KyrSmartifyBodyExt::GetCandidateCells(int i) {
  if (KyrListPtrKyrCell* cells = CacheSlot(candidateCells_, i)) return cells;
  auto* cells = new KyrListPtrKyrCell;
  const short lowest = GetLowestDomainDimension(i);
  GetUpwardLinks(i)->CollectBorderCells(*cells, lowest < 3, lowest < 2);
  return candidateCells_[i - 1] = cells;
}

KyrAdaptiveHashTable* KyrSmartifyBodyExt::GetJournalCellsToSmartifyOf(int i) {
  if (KyrAdaptiveHashTable* cells = CacheSlot(journalCells_, i)) return cells;
  KyrAdaptiveHashTable* cells = GetJournalCellsToSmartify(i);
  // Null cannot be stored, since it marks an entry not yet computed; a null table is therefore an
  // error and not an empty set.
  if (cells == nullptr) KyrSubdBlockThrowInternalError(0x2000d);
  return journalCells_[i - 1] = cells;
}

// Same caching as for the cells to smartify; LocalScanMode builds the upward links of the
// references from these tables.
KyrAdaptiveHashTable* KyrSmartifyBodyExt::GetJournalCellsOfReferenceOf(int i) {
  if (KyrAdaptiveHashTable* cells = CacheSlot(journalCellsOfReference_, i)) return cells;
  KyrAdaptiveHashTable* cells = GetJournalCellsOfReference(i);
  if (cells == nullptr) KyrSubdBlockThrowInternalError(0x2000d);
  return journalCellsOfReference_[i - 1] = cells;
}

// The union over all bodies, in which a cell shared by two bodies appears once. Its size also sets
// the capacity of the manager from the local scan level on.
KyrAdaptiveHashTable* KyrSmartifyBodyExt::GetAllJournalCellsToSmartify() {
  if (allJournalCells_) return allJournalCells_;
  allJournalCells_ = new KyrAdaptiveHashTable;
  for (int i = 1; i <= bodies_.Size(); ++i) {
    KyrAdaptiveHashTable* cells = GetJournalCellsToSmartifyOf(i);
    for (int k = 0; k < cells->Size(); ++k) allJournalCells_->Insert(cells->Get(k));
  }
  return allJournalCells_;
}

// Computed once for all bodies together. As in the other caches, null means not yet computed and
// may not be the answer.
KyrAdaptiveHashTable* KyrSmartifyBodyExt::GetUntouchedCells() {
  if (untouched_) return untouched_;
  untouched_ = ComputeUntouchedCells();
  if (untouched_ == nullptr) KyrSubdBlockThrowInternalError(0x2000d);
  return untouched_;
}

namespace {

// The points that the vertex uses of `bodies` hold: from their upward links below the local
// scan level, from a downward scan from it on.
void CollectPointsOfBodies(const KyrListPtrKyrBody& bodies, short level,
                           KyrAdaptiveHashTable& points) {
  // The upward links table is temporary here: it serves only to gather the points and is not the
  // cached one of GetUpwardLinks.
  if (level < KyrOrxVersionLevel_Smartification_LocalScan) {
    HashTableAssocUpwardLinks table(9973);
    FillUpwardLinks(table, bodies);
    table.CollectUppersOfVertices(points);
    return;
  }
  KyrListPtrKyrTopology topologies;
  for (int i = 1; i <= bodies.Size(); ++i)
    if (bodies[i]) topologies.Append(bodies[i]);
  KyrSmartifyTools::CollectPointsOfTopologies(topologies, points);
}

}  // namespace

// The version level is read at the first call only; the points found then are kept.
KyrAdaptiveHashTable* KyrSmartifyBodyExt::GetPointsOfBodiesToSmartify() {
  if (pointsOfBodies_) return pointsOfBodies_;
  pointsOfBodies_ = new KyrAdaptiveHashTable;
  CollectPointsOfBodies(bodies_, level_, *pointsOfBodies_);
  return pointsOfBodies_;
}

KyrAdaptiveHashTable* KyrSmartifyBodyExt::GetPointsOfReferences() {
  if (pointsOfReferences_) return pointsOfReferences_;
  pointsOfReferences_ = new KyrAdaptiveHashTable;
  KyrListPtrKyrBody all;
  // The references of all bodies are joined into one list, so the points are not told apart by
  // body.
  for (int i = 1; i <= references_.Size(); ++i) all.Append(*references_[i]);
  CollectPointsOfBodies(all, level_, *pointsOfReferences_);
  return pointsOfReferences_;
}

// Only LocalScanMode fills these tables. In the other modes, before the run, or for an index out
// of range the answer is null, which callers must test; nothing is computed here.
KyrAdaptiveHashTable* KyrSmartifyBodyExt::GetLocalScanCells(int i) const {
  if (i < 1 || i > static_cast<int>(localScanCells_.size())) return nullptr;
  return localScanCells_[i - 1];
}

// An object that is not a surface is reported, but the whole list is stored all the same. A later
// reader must therefore still expect null entries and other kinds of objects.
void KyrSmartifyBodyExt::SetObjectsToKeep(const KyrListPtrKyrIOrxObject& objects) {
  for (int i = 1; i <= objects.Size(); ++i) {
    KyrIOrxObject* object = objects[i];
    KyrOrxObject* impl = object ? object->GetImpl() : nullptr;
    // The cast of a null implementation is null too, so null objects are reported as "NULL 0".
    if (dynamic_cast<KyrSurface*>(impl)) continue;
    KyrOrxOutput& out = KyrOrxOutput::GetOut();
    out << "ERROR ERROR ERROR ERROR ERROR ERROR -> you called "
           "KyrSmartifyBodyExt::SetObjectsToKeep with an object which is not a surface: "
        << (impl ? impl->IsA() : "NULL") << " " << (impl ? impl->GetPersistentTag() : 0) << "\n";
    KyrOrxnull(__FILE__, __LINE__);
  }
  objectsToKeep_ = objects;
}

// Counts the distinct cells on the first side of the couples. With the lists {f1, f2} and {f2, f3}
// the answer is 3, not 4. Before any couple is prepared it is 0.
int KyrSmartifyBodyExt::GetNbComparedCells() const {
  if (couplesA_ == nullptr) return 0;
  KyrAdaptiveHashTable cells;
  for (int k = 1; k <= couplesA_->Size(); ++k) {
    const KyrListPtrKyrCell& list = *(*couplesA_)[k];
    for (int j = 1; j <= list.Size(); ++j)
      if (list[j]) cells.Insert(list[j]);
  }
  return cells.Size();
}

// The count is not available at this level: the call is reported and -1 returned, which no real
// count can be.
int KyrSmartifyBodyExt::GetNbNonPersistentJournalCells() {
  KyrOrxnull(__FILE__, __LINE__);
  return -1;
}

// This body leaves the journal as it is, so the updated journals that CheckResultStability
// compares are then plain duplicates.
void KyrSmartifyBodyExt::UpdateJournalItems(KyrOrxJournalList*) {}

// Dumps if asked, checks the inputs, prepares and compares the couples, substitutes, then dumps
// again. The return value is 0 even when the smartification is impossible; the outcome is in
// status_ and its reason.
int KyrSmartifyBodyExt::RunOperator() {
  const KyrUnicodeString traces = KyrDebugUtilitiesForFastUpdate::Get_Smartification_Traces();
  // A null text becomes an empty one, because a std::string cannot be built from a null pointer.
  const std::string fields = traces.CastToCharPtr() ? traces.CastToCharPtr() : "";
  const bool dump = HasTraceField(fields, "DUMP", false);
  const bool save = HasTraceField(fields, "SAVE=", true);
  if (dump) Dump_BeforeRun(KyrOrxOutput::GetOut());
  if (save) SaveTestScenarioBeforeRun();
  if (status_ != KyrSmartificationImpossible) {
    bool exact = true;
    // Both loops stop at the first inexact body, be it a body to smartify or a reference.
    for (int i = 1; i <= bodies_.Size() && exact; ++i) {
      exact = KyrOrxTopologyImpl::IsOrxExact(bodies_[i]) != 0;
      const KyrListPtrKyrBody& references = *references_[i];
      for (int j = 1; j <= references.Size() && exact; ++j)
        exact = KyrOrxTopologyImpl::IsOrxExact(references[j]) != 0;
    }
    if (!exact) SetStatusImpossible("At least one input body is not an exact topology");
  }
  if (status_ != KyrSmartificationImpossible) PrepareCouplesToCompare();
  CompareCouples();
  // Called even when the status is already impossible, because it is what then sets the input
  // bodies as results.
  Substitute();
  if (dump) Dump_AfterRun(KyrOrxOutput::GetOut());
  if (save) SaveTestScenarioAfterRun();
  return 0;
}

namespace {

// The configuration may override the level. The answer -2 means that no override is given, and the
// built-in level applies.
int LyingOnLevel() {
  const int level = Get_BOO_Versionning_OrxLevel("Smartification_KeepSameLyingOn");
  return level == -2 ? KyrOrxVersionLevel_Smartification_KeepSameLyingOn : level;
}

bool HasLyingOnLinks(KyrCell* cell) {
  auto* impl =
      cell ? dynamic_cast<KyrVqCell*>(KyrOrxTopologyImpl::GetImplementVqTopology(cell)) : nullptr;
  if (impl == nullptr) return false;
  KyrListPtrKyrCell lyingOn;
  // Only the presence of links counts for the caller, so the list is dropped after its size is
  // read.
  impl->GetLyingOn(lyingOn, nullptr);
  return lyingOn.Size() > 0;
}

}  // namespace

// Each stage first tests the status, so a failure at any point skips the remaining stages and
// reaches the end, where the inputs become the results. Stages may only turn the status to
// impossible; MakeResults alone sets it to done.
void KyrSmartifyBodyExt::Substitute() {
  if (status_ != KyrSmartificationImpossible) {
    if (configuration_ == nullptr) KyrSubdBlockThrowInternalError(0x2000d);
    if (GetNbIdenticalPairs() == 0) SetStatusImpossible("No identical cells detected");
  }
  if (status_ != KyrSmartificationImpossible && level_ >= LyingOnLevel()) {
    // Cells lying on others are only replaced when every cell is: a partial replacement would
    // leave lying-on links between old and new cells.
    bool found = false;
    // The costlier test on all cells is made only if at least one domain cell lies on another; the
    // search stops at the first.
    for (int i = 1; i <= bodies_.Size() && !found; ++i) {
      KyrAdaptiveHashTable* cells = GetDomainCells(i);
      for (int k = 0; k < cells->Size() && !found; ++k)
        found = HasLyingOnLinks(static_cast<KyrCell*>(cells->Get(k)));
    }
    if (found) {
      KyrAdaptiveHashTable pairedA;
      for (int k = 1; k <= GetNbIdenticalPairs(); ++k) {
        // A pair whose two cells are the same object replaces nothing, so its cell does not count
        // as replaced.
        if (GetIdenticalB(k) && GetIdenticalB(k) != GetIdenticalA(k))
          pairedA.Insert(GetIdenticalA(k));
      }
      bool total = true;
      for (int i = 1; i <= bodies_.Size() && total; ++i) {
        KyrAdaptiveHashTable* cells = GetDomainCells(i);
        KyrAdaptiveHashTable* journal = GetJournalCellsToSmartifyOf(i);
        // Each domain cell must be both allowed for replacement and paired with a different cell.
        // With six faces of which five are paired, the whole smartification is given up.
        for (int k = 0; k < cells->Size() && total; ++k)
          total = journal->Locate(cells->Get(k)) && pairedA.Locate(cells->Get(k));
      }
      if (!total)
        SetStatusImpossible("Partial smartification not allowed on bodies with Lying-On links");
    }
  }
  if (status_ != KyrSmartificationImpossible) {
    // The manager belongs to a single run, so a second substitution on the same extension is an
    // error.
    if (manager_) KyrSubdBlockThrowInternalError(0x2000d);
    long capacity = 0;
    if (level_ < KyrOrxVersionLevel_Smartification_UntouchedAreInvariant) {
      capacity = 0;
    } else if (level_ < KyrOrxVersionLevel_Smartification_LocalScan) {
      // Ten places per entry of the upward links: two bodies with 300 and 500 entries give 8000.
      for (int i = 1; i <= bodies_.Size(); ++i) capacity += 10L * GetUpwardLinks(i)->Size();
    } else {
      // A hundred places per replaceable cell, counted over all bodies without duplicates: 40
      // cells give 4000.
      capacity = 100L * GetAllJournalCellsToSmartify()->Size();
    }
    if (capacity <= 0) capacity = 0;
    manager_ = new KyrSubstituteManager(configuration_, static_cast<int>(capacity));
    // The manager works in the factory that the extension's factory designates.
    if (factory_) manager_->SetTargetFactory(factory_->GetFactory());
    // Below the local clone level whole bodies are cloned, from it on only the cells concerned are
    // treated, and from the local scan level on the links are also found by a scan limited to
    // those cells.
    if (level_ >= KyrOrxVersionLevel_Smartification_LocalClone) {
      for (int k = 1; k <= objectsToKeep_.Size(); ++k) {
        KyrOrxObject* object = objectsToKeep_[k] ? objectsToKeep_[k]->GetImpl() : nullptr;
        // An object entered as its own substitute is meant to stay in place. This is done before
        // the mode enters its own substitutes, and CheckObjectsToKeep verifies the outcome after
        // the run.
        if (object) manager_->SetSubstitute(object, object, 0, nullptr);
      }
      if (level_ < KyrOrxVersionLevel_Smartification_LocalScan) {
        LocalCloneMode();
      } else {
        LocalScanMode();
      }
    } else {
      WholeBodyCloneMode();
    }
  }
  if (status_ != KyrSmartificationImpossible) {
    // A mode may find nothing to treat, as when LocalCloneMode returns early. An empty association
    // table then ends the run as impossible instead of building results equal to the inputs.
    if (manager_->GetAssociationTable() == nullptr || manager_->GetAssociationTable()->Size() == 0)
      SetStatusImpossible("No elements added to Clone Manager");
  }
  if (status_ != KyrSmartificationImpossible) {
    // The options must be set before MakeResults, which runs the transformation.
    SetSubstitutionOptions();
    MakeResults();
  }
  if (status_ == KyrSmartificationImpossible) {
    // The results are the input bodies themselves, not copies, so callers get a body for each
    // index whatever the outcome. Comparing the pointers tells whether anything was replaced.
    results_.assign(bodies_.Size(), nullptr);
    for (int i = 1; i <= bodies_.Size(); ++i) results_[i - 1] = bodies_[i];
  }
}

void KyrSmartifyBodyExt::WholeBodyCloneMode() {
  // The manager and its transformation work on model objects: the topologies found the same
  // come from the context as public interfaces and are entered as their implementations, the
  // geometries as they are.
  delete sameObjects_;
  sameObjects_ = new HashTableAssocList;
  // First the topologies, then the geometries: the two flags are opposite, so each pass asks the
  // context for one kind only.
  for (bool topologies : {true, false}) {
    HashTableAssocList* same =
        GetCompareContext()->CreateSameObjectsAssocList(topologies, !topologies);
    auto model = [topologies](void* object) -> void* {
      if (!topologies || object == nullptr) return object;
      return static_cast<KyrIOrxObject*>(object)->GetImpl();
    };
    // The context may give no list for a kind, and that kind then adds nothing.
    for (int k = 0; same && k < same->Size(); ++k) {
      void* key = same->Get(k);
      KyrListPtrOrxVoid* others = same->LocateAssoc(key);
      for (int j = 1; others && j <= others->Size(); ++j)
        sameObjects_->AddAssoc(model(key), model((*others)[j]));
    }
    // The pairs have been copied into sameObjects_, so the list made for this pass can go.
    delete same;
  }
  for (int i = 1; i <= bodies_.Size(); ++i) {
    KyrVqBody* body = KyrOrxTopologyImpl::GetImplementVqBody(bodies_[i]);
    if (body == nullptr) KyrSubdBlockThrowInternalError(0x2000d);
    // The whole body is entered for treatment, and MakeResults later reads the image of this same
    // implementation as the result.
    manager_->AddObjectToTreat(body, 1);
  }
  KyrAdaptiveHashTable* untouched = GetUntouchedCells();
  for (int k = 0; k < untouched->Size(); ++k) {
    KyrVqTopology* impl =
        KyrOrxTopologyImpl::GetImplementVqTopology(static_cast<KyrCell*>(untouched->Get(k)));
    // An untouched cell is its own substitute, so the copy of the body is built on it directly.
    if (impl) manager_->SetSubstitute(impl, impl, 0, nullptr);
  }
  for (int k = 1; k <= GetNbIdenticalPairs(); ++k) {
    KyrVqTopology* a =
        GetIdenticalA(k) ? KyrOrxTopologyImpl::GetImplementVqTopology(GetIdenticalA(k)) : nullptr;
    KyrVqTopology* b =
        GetIdenticalB(k) ? KyrOrxTopologyImpl::GetImplementVqTopology(GetIdenticalB(k)) : nullptr;
    if (!a || !b) KyrSubdBlockThrowInternalError(0x2000d);
    // The cell of the body to smartify is replaced by its identical cell from the reference side;
    // the direction matters, since the image is read from the first.
    manager_->SetSubstitute(a, b, 0, nullptr);
  }
  // The manager gets the pointer only. The table stays with the extension and must live until the
  // transformation has run in MakeResults.
  manager_->sameObjects_ = sameObjects_;
}

// Treats only the domain cells that are not untouched, with the cached upward links of the full
// bodies and references, and leaves the substitution itself to SubstituteLocally.
void KyrSmartifyBodyExt::LocalCloneMode() {
  KyrAdaptiveHashTable* untouched = GetUntouchedCells();
  KyrAdaptiveHashTable toTreat;
  for (int i = 1; i <= bodies_.Size(); ++i) {
    KyrAdaptiveHashTable* cells = GetDomainCells(i);
    for (int k = 0; k < cells->Size(); ++k)
      if (!untouched->Locate(cells->Get(k))) toTreat.Insert(cells->Get(k));
  }
  // With nothing to treat, the manager holds no more than the objects to keep entered earlier;
  // Substitute then decides on the size of the table.
  if (toTreat.Size() == 0) return;
  delete sameObjects_;
  // Only topologies are asked for, and the list is used as the context made it, without the
  // conversion to implementations that WholeBodyCloneMode needs.
  sameObjects_ = GetCompareContext()->CreateSameObjectsAssocList(true, false);
  UpwardLinksManagerForSmartifyList upward;
  KyrRawCollPV referenceTables;
  for (int i = 1; i <= bodies_.Size(); ++i) {
    // The links already exist, so the manager gets the cached table and no body. The tables remain
    // in the caches, and only the managers made here are released below.
    upward.Append(new UpwardLinksManagerForSmartify(nullptr, GetUpwardLinks(i)));
    referenceTables.Append(GetReferenceUpwardLinks(i));
  }
  KyrListPtrKyrCell firstCells;
  // Copied from the first cells of the identical pairs; without pairs the list stays empty.
  if (pairsA_) firstCells = *pairsA_;
  try {
    KyrSmartifyTools::SubstituteLocally(manager_, GetCompareContext(), &upward, &referenceTables,
                                        toTreat, *untouched, firstCells, *sameObjects_);
  } catch (...) {
    // The managers are released on both paths, and the error goes on to the caller.
    upward.DeleteAll();
    throw;
  }
  upward.DeleteAll();
}

// Like LocalCloneMode, but the upward links come from a scan around the replaceable cells instead
// of the full bodies. Its tables are made for this call, so they must be deleted here.
void KyrSmartifyBodyExt::LocalScanMode() {
  const int n = bodies_.Size();
  KyrAdaptiveHashTable* all = GetAllJournalCellsToSmartify();
  KyrRawCollPV replaceable;
  for (int i = 1; i <= n; ++i) {
    replaceable.Append(GetJournalCellsToSmartifyOf(i));
    // Fills the cache of domain cells ahead of the scan; the loop over the cells to treat reads it
    // again.
    GetDomainCells(i);
  }
  KyrAdaptiveHashTable outside;
  KyrRawCollPV upwardTables, localScan;
  KyrSmartifyTools::DistributeLocalScan(bodies_, *all, replaceable, outside, upwardTables,
                                        localScan);
  // Kept after the run, because FillSubstitutionJournal takes its cells from these tables. A body
  // for which the scan gave no table keeps a null entry.
  localScanCells_.assign(n, nullptr);
  for (int i = 1; i <= n && i <= localScan.Size(); ++i)
    localScanCells_[i - 1] = static_cast<KyrAdaptiveHashTable*>(localScan[i]);
  KyrAdaptiveHashTable toTreat;
  // Here a domain cell is treated when it is in the table of replaceable cells; in LocalCloneMode
  // it is treated when it is not in the untouched table.
  for (int i = 1; i <= n; ++i) {
    KyrAdaptiveHashTable* cells = GetDomainCells(i);
    for (int k = 0; k < cells->Size(); ++k)
      if (all->Locate(cells->Get(k))) toTreat.Insert(cells->Get(k));
  }
  delete sameObjects_;
  sameObjects_ = GetCompareContext()->CreateSameObjectsAssocList(true, false);
  UpwardLinksManagerForSmartifyList upward;
  for (int i = 1; i <= n; ++i) {
    auto* table = i <= upwardTables.Size()
                      ? static_cast<HashTableAssocUpwardLinks*>(upwardTables[i])
                      : nullptr;
    // Exactly one of the two arguments is set: the table when the scan made one, otherwise the
    // implementation of the body.
    upward.Append(new UpwardLinksManagerForSmartify(
        table ? nullptr : KyrOrxTopologyImpl::GetImplementVqBody(bodies_[i]), table));
  }
  KyrRawCollPV referenceSets, referenceTables;
  for (int i = 1; i <= n; ++i) referenceSets.Append(GetJournalCellsOfReferenceOf(i));
  // The reference links cover only the journal cells of each reference, not the full reference
  // bodies.
  KyrSmartifyTools::BuildUpwardLinksTables(referenceSets, referenceTables);
  KyrListPtrKyrCell firstCells;
  if (pairsA_) firstCells = *pairsA_;
  // The managers go first, since they were built on the tables. The collections hold untyped
  // pointers, so each must be cast back to its type for its destructor to run.
  auto release = [&] {
    upward.DeleteAll();
    for (int i = 1; i <= upwardTables.Size(); ++i)
      delete static_cast<HashTableAssocUpwardLinks*>(upwardTables[i]);
    for (int i = 1; i <= referenceTables.Size(); ++i)
      delete static_cast<HashTableAssocUpwardLinks*>(referenceTables[i]);
  };
  try {
    KyrSmartifyTools::SubstituteLocally(manager_, GetCompareContext(), &upward, &referenceTables,
                                        toTreat, outside, firstCells, *sameObjects_);
  } catch (...) {
    release();
    throw;
  }
  release();
}

namespace {

// The manager's association table as the map a transformation walks. A manager of small
// capacity keeps the plain table its base made: its entries move, in their order, to a map that
// takes its place (the associations themselves stay with the manager).
KyrMapGeoToAssoc* AssociationMapOf(KyrSubstituteManager* manager) {
  // A manager without table gives null, which is passed on to the transformation as it is.
  KyrOrxHashTableWithAssoc* table = manager->GetAssociationTable();
  if (!table) return nullptr;
  if (auto* map = dynamic_cast<KyrMapGeoToAssoc*>(table)) return map;
  // The size has to be read before the move, after which the old table no longer holds its
  // entries.
  auto* map = new KyrMapGeoToAssoc(table->Size());
  // Assigned through the base class, so only the common table part is moved and the part proper to
  // the map stays as constructed.
  static_cast<KyrOrxHashTableWithAssoc&>(*map) = std::move(*table);
  manager->ReplaceAssociationTable(map);
  return map;
}

}  // namespace

// Runs the transformation, reads or builds one result per body, fills the journals, counts the
// retrieved pairs and sets the status to done. The order matters: everything after the run reads
// the images that the run settled.
void KyrSmartifyBodyExt::MakeResults() {
  const int n = bodies_.Size();
  results_.assign(n, nullptr);
  // From Smartification_LessInvasive the manager runs inside the check behaviour of context
  // 0xC002 over the kind in force (a vertex in face without point and useless geometry are kept
  // by the clones), put back when the results are built or an error passes.
  std::unique_ptr<KyrOrxCheckBehavior> behaviour;
  if (level_ >= KyrOrxVersionLevel_Smartification_LessInvasive)
    behaviour =
        std::make_unique<KyrOrxCheckBehavior>(KyrOrxCheckBehavior::GetCurrentKind(), 0xC002u);
  // The manager runs: its substitution transformation settles the associations (which objects
  // take their substitutes, which are rebuilt) on the association table.
  if (KyrSubstituteTransfo* transformation = manager_->GetSubstituteTransformation()) {
    // Must come before any image is read below; without a transformation the associations stay as
    // the mode entered them.
    transformation->Run(AssociationMapOf(manager_), 0);
  }
  for (int i = 1; i <= n; ++i) {
    if (level_ < KyrOrxVersionLevel_Smartification_LocalClone) {
      // The image that the run settled for the whole body: its copy, built on the substitutes
      // of its cells.
      KyrVqBody* body = KyrOrxTopologyImpl::GetImplementVqBody(bodies_[i]);
      // A body without implementation, or whose image is not a topology, gets a null result.
      auto* image = body ? dynamic_cast<KyrVqTopology*>(manager_->ReadImage(body)) : nullptr;
      results_[i - 1] = image ? static_cast<KyrBody*>(image->GetInterface()) : nullptr;
    } else {
      // In the local modes the body itself was not entered in the manager, only its cells were.
      // The new body is therefore built from the settled cells.
      results_[i - 1] = KyrSmartifyTools::BuildSmartifiedBody(configuration_, manager_, bodies_[i]);
    }
  }
  // Ended here on purpose, so that the journals and the count below run under the former behaviour
  // again. If an error passes earlier, the unique_ptr ends it.
  behaviour.reset();
  // Without journaling the list stays empty, and GetSubstitutionJournal answers null for each
  // index.
  if (doJournaling_) {
    substitutionJournals_.assign(n, nullptr);
    for (int i = 1; i <= n; ++i) {
      substitutionJournals_[i - 1] = new KyrOrxJournalList(configuration_);
      FillSubstitutionJournal(i);
    }
  }
  nbRetrieved_ = 0;
  for (int k = 1; k <= GetNbIdenticalPairs(); ++k) {
    // A pair counts only when the image of its first cell is exactly its second. If 8 of 10 pairs
    // took their substitute the count is 8. A pair made of one same cell counts too when it has no
    // image, because ImageOfCell then returns the cell itself.
    if (ImageOfCell(manager_, GetIdenticalA(k)) == GetIdenticalB(k)) ++nbRetrieved_;
  }
  status_ = KyrSmartificationDone;
}

// Reports each replaced cell of body i with its image, down to one dimension below its lowest
// domain.
void KyrSmartifyBodyExt::FillSubstitutionJournal(int i) {
  KyrOrxJournalList* journal = GetSubstitutionJournal(i);
  if (manager_ == nullptr || journal == nullptr) KyrSubdBlockThrowInternalError(0x2000d);
  // A body of volumes has lowest dimension 3, so faces and above are reported; a wire body has 1,
  // so vertices are included. Dimension 0 would give -1 and is brought back to 0. A body without
  // domain has 4, which gives 3 and ends the method.
  int d = GetLowestDomainDimension(i) - 1;
  if (d < 0) d = 0;
  if (d >= 3) return;
  KyrListPtrKyrCell visited;
  // The cells come from the full candidate list below the local scan level, and from what the scan
  // kept from it on. If the scan left no table, nothing is reported.
  if (level_ < KyrOrxVersionLevel_Smartification_LocalScan) {
    visited = *GetCandidateCells(i);
  } else if (KyrAdaptiveHashTable* scanned = GetLocalScanCells(i)) {
    for (int k = 0; k < scanned->Size(); ++k)
      visited.Append(static_cast<KyrCell*>(scanned->Get(k)));
  }
  for (int k = 1; k <= visited.Size(); ++k) {
    KyrCell* cell = visited[k];
    if (cell == nullptr || DimensionOf(cell) < d) continue;
    KyrCell* image = ImageOfCell(manager_, cell);
    // A cell that is its own image was not replaced, so it gets no item.
    if (image == nullptr || image == cell) continue;
    KyrListPtrKyrIOrxObject from, to;
    from.Append(cell);
    to.Append(image);
    // One item per replaced cell, with one object on each side, so that each replacement can be
    // followed separately.
    journal->Report(23, from, to);
  }
}

// Null for an index out of range, before a run, without journaling, and after TakeSingleResult has
// handed the journal over. The extension keeps ownership of what is returned.
KyrOrxJournalList* KyrSmartifyBodyExt::GetSubstitutionJournal(int i) const {
  if (i < 1 || i > static_cast<int>(substitutionJournals_.size())) return nullptr;
  return substitutionJournals_[i - 1];
}

KyrBody* KyrSmartifyBodyExt::GetSmartifiedResult(int i) const {
  if (i < 1 || i > bodies_.Size()) KyrSubdBlockThrowInternalError(0x2000d);
  // A wrong index is an error of the caller, but a valid index before the run is not: it simply
  // has no result yet.
  if (i > static_cast<int>(results_.size())) return nullptr;
  return results_[i - 1];
}

KyrBody* KyrSmartifyBodyExt::GetSmartifiedBody(int i, KyrOrxJournalList* journal) const {
  KyrBody* result = GetSmartifiedResult(i);
  KyrOrxJournalList* substitution = GetSubstitutionJournal(i);
  // A duplicate is inserted, so the stored journal remains and the method can be called again with
  // another journal.
  if (journal && substitution) journal->InsertJournal(substitution->Duplicate());
  return result;
}

// Only for a single body; any other number gives null. Unlike GetSmartifiedBody it hands over the
// stored journal itself instead of a duplicate.
KyrBody* KyrSmartifyBodyExt::TakeSingleResult(KyrOrxJournalList* journal) {
  if (bodies_.Size() != 1) return nullptr;
  KyrOrxJournalList* substitution = GetSubstitutionJournal(1);
  if (substitution && journal) {
    journal->InsertJournal(substitution);
    // The journal now belongs to the list it was inserted in. Clearing the entry keeps it from
    // being used twice, and a later call inserts nothing.
    substitutionJournals_[0] = nullptr;
  }
  return GetSmartifiedResult(1);
}

// Goes through the active items and replaces the objects of the chosen sides by their images. A
// changed item is reported anew and the old one deactivated. Returns the number of items
// rewritten.
int KyrSmartifyBodyExt::RewriteJournalThroughSubstitutes(KyrOrxJournalList* journal,
                                                         KyrSubstituteManager* manager,
                                                         unsigned char firsts, unsigned char lasts,
                                                         KyrOrxJournalList** rewritten) {
  // At least one side must be asked for; otherwise the call is reported and 0 returned, with the
  // journal unchanged.
  if (journal == nullptr || manager == nullptr || journal->GetConfiguration() == nullptr ||
      (!firsts && !lasts)) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  journal->Tass();
  KyrOrxJournalList* made = nullptr;
  int count = 0;
  for (KyrOrxJournal* element = journal->Next(); element; element = journal->Next(element)) {
    KyrOrxJournalItem* item = element->CastToReportItem();
    if (item == nullptr) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    // Inactive items are passed over, and so are those that an earlier call has already replaced.
    if (!item->IsActive()) continue;
    bool replaced = false;
    auto rewrite = [&](const KyrListPtrKyrIOrxObject& objects, unsigned char on) {
      KyrListPtrKyrIOrxObject out;
      for (int k = 1; k <= objects.Size(); ++k) {
        KyrIOrxObject* object = objects[k];
        // A side that was not asked for is copied unchanged, so the new item still holds both
        // sides complete.
        KyrIOrxObject* image = on && object ? ImageOfObject(manager, object) : object;
        // The flag is shared by both sides: one replaced object among them is enough to rewrite
        // the item.
        if (image && image != object) replaced = true;
        out.Append(image ? image : object);
      }
      return out;
    };
    const KyrListPtrKyrIOrxObject newFirsts = rewrite(item->GetFirstObjs(), firsts);
    const KyrListPtrKyrIOrxObject newLasts = rewrite(item->GetLastObjs(), lasts);
    if (!replaced) continue;
    // Made at the first change only, so a journal without replaced objects costs no new list. New
    // items go there and not into the journal being walked, so the loop does not meet them.
    if (made == nullptr) made = new KyrOrxJournalList(journal->GetConfiguration());
    KyrTopJournalTools::ReportSameTypeSameInfo(made, newFirsts, newLasts, *item);
    // The old item is kept but made inactive, so it no longer counts beside its replacement.
    item->SetActiveMode(0);
    ++count;
  }
  if (made) {
    // The caller who passes a pointer receives the new items and owns them. The pointer is written
    // only when something was rewritten, so it should be set to null beforehand. Otherwise the new
    // items join the journal itself.
    if (rewritten) {
      *rewritten = made;
    } else {
      journal->InsertJournal(made);
    }
  }
  return count;
}

// Declares the bodies, their references and the objects to keep to the operator base, each with
// the mode that fits its role.
void KyrSmartifyBodyExt::RequireDefinitionOfInputAndOutputObjects() {
  for (int i = 1; i <= bodies_.Size(); ++i) {
    if (bodies_[i] == nullptr) {
      KyrOrxnull(__FILE__, __LINE__);
      // A null body is reported and its references are left undeclared as well.
      continue;
    }
    AddInputBody(bodies_[i], KyrTopCheckJournalType_CopyMode);
    const KyrListPtrKyrBody& references = *references_[i];
    for (int j = 1; j <= references.Size(); ++j)
      if (references[j]) AddInputBody(references[j], KyrTopCheckJournalType_OtherInput);
  }
  // The walk over all cells is made only while recording, since a plain run does not need these
  // extra inputs.
  if (KyrOrxReplayRecord::IsRecording()) {
    // A record must hold what the cells are linked to (the lying-on cells among them).
    KyrAdaptiveHashTable linked;
    for (int i = 1; i <= bodies_.Size(); ++i) {
      if (bodies_[i]) KyrSubdBooleanOperators::CollectCellsOfTopologies(bodies_[i], linked);
      const KyrListPtrKyrBody& references = *references_[i];
      for (int j = 1; j <= references.Size(); ++j)
        if (references[j]) KyrSubdBooleanOperators::CollectCellsOfTopologies(references[j], linked);
    }
    // The table gives untyped pointers, so each goes back to a topology first and only then to the
    // interface; a direct cast could give a wrong address.
    for (int k = 0; k < linked.Size(); ++k)
      AddInputObject(static_cast<KyrIOrxObject*>(static_cast<KyrTopology*>(linked.Get(k))),
                     KyrTopCheckJournalType_NoCopyMode);
  }
  for (int k = 1; k <= objectsToKeep_.Size(); ++k)
    if (objectsToKeep_[k]) AddInputObject(objectsToKeep_[k], KyrTopCheckJournalType_NoCopyMode);
  // Called last, when the inputs of this class are already declared.
  KyrExtTopOperator::RequireDefinitionOfInputAndOutputObjects();
}
