/*
 * Finds groups of result edges or faces that come from the same input cells, yet lie on several
 * geometries with no sharp junction between them. Run makes a tracker and passes it to
 * RunWithTracker, which takes the steps in a fixed order, each one narrowing or splitting what the
 * former left. The arrays of lists and supports are all indexed by the position of the input body.
 * The lists in byInputs_ are keyed by input cells, those in byOutputs_ and crossBodies_ by output
 * cells, and an item can stand in several lists, which count their references to it.
 */
#include "KyrOrxUnsmartGeometryChecker.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrEdge.h"
#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGeometry.h"
#include "KyrListPtrOf.h"
#include "KyrOrxCellTracker.h"
#include "KyrOrxConnectedCellsSameSupport.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxTrackData_Owed.h"
#include "KyrOrxnull.h"
#include "KyrPersistentUtilities.h"
#include "KyrRawCollKyrLONG32.h"
#include "KyrReadOnce.h"
#include "KyrString.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOperator.h"
#include "KyrTopSharpness.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

KYR_DEFINE_POOL(KyrOrxUnsmartItem, kyrorxPoolTEMP, 3)
KYR_DEFINE_POOL(KyrOrxUnsmartList, kyrorxPoolTEMP, 3)
KYR_DEFINE_POOL(KyrOrxUnsmartGeometryChecker, kyrorxPoolTEMP, 3)

namespace {
// The value is negative as an int, which sets it apart from the 0 of a completed run.
constexpr int kFailure = static_cast<int>(0x80004005u);
// Half a degree: the junction angle below which two cells meet smoothly.
constexpr double kSharpAngle = 0.0087266463;

KyrReadOnce<int> gLevel;
KyrReadOnce<bool> gNoInputIntersection;

KyrVqCell* VqOf(const KyrCell* cell) {
  return cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
}

short DimensionOf(const KyrCell* cell) {
  const KyrVqCell* vq = VqOf(cell);
  // No real cell has dimension -1, so CollectCandidates passes over a result cell that has no
  // implementation.
  return vq ? vq->GetDimension() : -1;
}

// Sets count from 1. An empty set gives true, as nothing in it is missing.
bool Holds(const KyrCellHashTable& table, const KyrOrxSetOfCells& set) {
  for (int i = 1; i <= set.Size(); ++i)
    if (!table.Locate(set.Get(i))) return false;
  return true;
}

// The result body's connected groups of `set`: the grouped cells and the group sizes.
KyrListPtrKyrCell Groups(KyrBody* body, const KyrOrxSetOfCells& set, KyrRawCollKyrLONG32& sizes) {
  KyrListPtrKyrCell cells;
  set.ToList(cells);
  // The cells come back group after group, so callers walk them with a running position: sizes 2
  // and 1 mean that cells 1 and 2 form the first group and cell 3 the second.
  return body->GroupCells(&cells, sizes);
}
}  // namespace

// Items and lists.

KyrOrxUnsmartItem::KyrOrxUnsmartItem(const KyrOrxSetOfCells& inputCells,
                                     const KyrOrxSetOfCells& outputCells)
    : input_(inputCells), output_(outputCells) {}

// Geometries are compared by pointer with that of the first cell, so two equal but separate
// geometries count as different. An empty set, or a cell without geometry, gives false, and
// DropUnsmartFree then does not drop the group at this test.
bool KyrOrxUnsmartItem::AllOnOneGeometry(int selector) const {
  const KyrOrxSetOfCells& set = Get(selector);
  if (set.Size() == 0) return false;
  KyrGeometry* first = nullptr;
  for (int i = 1; i <= set.Size(); ++i) {
    KyrVqCell* vq = VqOf(set.Get(i));
    KyrGeometry* geometry = vq ? vq->GetGeometry() : nullptr;
    if (!geometry) {
      KyrOrxnull(__FILE__, __LINE__);
      return false;
    }
    if (i == 1) first = geometry;
    if (geometry != first) return false;
  }
  return true;
}

// The key chooses the set that Insert and Locate compare: 0 for the input cells, 1 for the output
// cells. The initial size merely reserves room.
KyrOrxUnsmartList::KyrOrxUnsmartList(int key, int initialSize) : key_(key) {
  if (initialSize > 0) items_.reserve(static_cast<size_t>(initialSize));
}

// Items leave through Remove, so that the reference counts go down and an item still held by
// another list survives.
KyrOrxUnsmartList::~KyrOrxUnsmartList() {
  while (!items_.empty()) Remove(items_.back());
}

// On 0 the list has not taken the item, and a caller that has just made it must delete it. The key
// set is compared at insertion only; a later change to an item's set is not checked again.
int KyrOrxUnsmartList::Insert(KyrOrxUnsmartItem* item) {
  if (!item) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  if (Locate(item->Get(key_))) return 0;
  items_.push_back(item);
  ++item->referenceCount;
  return 1;
}

// The item may be deleted here, so a caller must not use it afterwards unless another list still
// holds it.
int KyrOrxUnsmartList::Remove(KyrOrxUnsmartItem* item) {
  auto it = std::find(items_.begin(), items_.end(), item);
  if (!item || it == items_.end()) return 0;
  items_.erase(it);
  if (--item->referenceCount == 0) delete item;
  return 1;
}

KyrOrxUnsmartItem* KyrOrxUnsmartList::Locate(const KyrOrxSetOfCells& set) const {
  for (KyrOrxUnsmartItem* item : items_)
    if (item->Compare(key_, set) == 0) return item;
  return nullptr;
}

// Compares the output cells whatever the key of the list is.
KyrOrxUnsmartItem* KyrOrxUnsmartList::LocateByOutput(const KyrOrxSetOfCells& set) const {
  for (KyrOrxUnsmartItem* item : items_)
    if (item->Compare(1, set) == 0) return item;
  return nullptr;
}

// The checker.

int KyrOrxUnsmartGeometryChecker::GetUnsmartGeometryLevel() {
  return gLevel.Get([] {
    if (!KyrOrxDebugAvailable()) return 0;
    const char* value = KyrGetEnv("KyrOrxUnsmartGeometry");
    // Text that is not a number gives 0 as well, which leaves the check off.
    return value ? std::atoi(value) : 0;
  });
}

bool KyrOrxUnsmartGeometryChecker::IsUnsmartGeometryCheckActive() {
  const int level = GetUnsmartGeometryLevel();
  return level == 1 || level == 2;
}

bool KyrOrxUnsmartGeometryChecker::IsUnsmartCheckPertinent(const KyrString* operatorId) {
  // A missing operator name counts as not pertinent; the comparison is exact, upper and lower case
  // included.
  return operatorId && std::strcmp(operatorId->CastToCharPtr(), "BodyDatumiser") != 0;
}

KyrOrxUnsmartGeometryChecker::KyrOrxUnsmartGeometryChecker(KyrTopOperator* op,
                                                           const KyrListPtrKyrBody& inputs,
                                                           KyrBody* result)
    : operator_(op), result_(result) {
  // The result must not be null, which Create checks. Each AddRef here is matched by a Release in
  // the destructor.
  result_->AddRef();
  for (KyrBody* body : inputs) {
    // Null bodies are skipped, so an index means the position in inputBodies_ and not in the
    // caller's list: for A, null, B the body B has index 1.
    if (!body) continue;
    body->AddRef();
    inputBodies_.Append(body);
  }
  // The arrays get their size once, here; later code writes by index, and ClearLists sets elements
  // to null without shortening them.
  const size_t n = static_cast<size_t>(inputBodies_.Size());
  byInputs_.assign(n, nullptr);
  byOutputs_.assign(n, nullptr);
  crossBodies_.assign(n, nullptr);
  supports_.assign(n, nullptr);
}

KyrOrxUnsmartGeometryChecker* KyrOrxUnsmartGeometryChecker::Create(KyrTopOperator* op,
                                                                   KyrListPtrKyrBody& inputBodies,
                                                                   KyrBody* result) {
  if (!op || !result) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  // The caller's own list is shortened, since it comes by reference.
  inputBodies.RemoveDuplicates();
  auto* checker = new KyrOrxUnsmartGeometryChecker(op, inputBodies, result);
  if (!checker) KYR_THROW(KyrOrxNoMoreMemory());
  return checker;
}

// Each pointer is set to null after its deletion, so this can run before every new run and again
// in the destructor.
void KyrOrxUnsmartGeometryChecker::ClearLists() {
  for (auto* lists : {&byInputs_, &byOutputs_, &crossBodies_}) {
    for (KyrOrxUnsmartList*& list : *lists) {
      delete list;
      list = nullptr;
    }
  }
  for (KyrOrxConnectedCellsSameSupport*& support : supports_) {
    delete support;
    support = nullptr;
  }
}

KyrOrxUnsmartGeometryChecker::~KyrOrxUnsmartGeometryChecker() {
  // The lists by outputs share items with the lists by inputs: both are deleted, each item
  // going with its last list.
  ClearLists();
  // The bodies are released last, after the lists that name their cells and the tracker are gone.
  delete tracker_;
  if (result_) result_->Release();
  for (KyrBody* body : inputBodies_) body->Release();
}

int KyrOrxUnsmartGeometryChecker::Run() {
  if (inputBodies_.Size() == 0 || !operator_ || !result_) return 0;
  KyrOrxCellTracker* tracker = nullptr;
  try {
    tracker = KyrOrxTrackDataOwed::CreateUnsmartTracker(operator_);
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    // Any other error is treated like a missing tracker and ends in the failure code below.
    error.Flush();
    tracker = nullptr;
  }
  if (!tracker) {
    KyrOrxOutput::GetOut() << "Cell Tracker Creation Failed (No Journal)"
                           << "\n";
    return kFailure;
  }
  return RunWithTracker(tracker);
}

const KyrOrxUnsmartList* KyrOrxUnsmartGeometryChecker::GetAnomalies(int index) const {
  // The index counts from 0. The answer is also null before the first run, when the lists are not
  // made yet.
  if (index < 0 || index >= static_cast<int>(byOutputs_.size())) return nullptr;
  return byOutputs_[static_cast<size_t>(index)];
}

int KyrOrxUnsmartGeometryChecker::GetNbAnomalies() const {
  if (bodyOrder_.empty()) return 0;
  const size_t first = static_cast<size_t>(bodyOrder_[0]);
  const KyrOrxUnsmartList* list = byOutputs_[first];
  if (!list) return 0;
  // Counting the first body is enough after IntersectBodies, which leaves the same output groups
  // in all bodies. The cross groups come on top: 3 common groups and 1 cross group give 4.
  int count = list->Size();
  if (hasCrossBodies_) {
    const KyrOrxUnsmartList* cross = crossBodies_[first];
    // CrossBodies gives every body an item for each group it accepts, so once the flag is set an
    // empty list here is unexpected and is reported.
    if (!cross || cross->Size() == 0) {
      KyrOrxnull(__FILE__, __LINE__);
    } else {
      count += cross->Size();
    }
  }
  return count;
}

int KyrOrxUnsmartGeometryChecker::RunWithTracker(KyrOrxCellTracker* tracker) {
  if (!tracker) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFailure;
  }
  // The checker owns the tracker from here on. It must not be the one already held, which is
  // deleted first.
  delete tracker_;
  tracker_ = tracker;
  tracker_->SetMultiDimensionTrack(1);
  // The results of a former run are dropped, so that the same checker can run again.
  ClearLists();
  hasCrossBodies_ = 0;
  bodyOrder_.clear();
  const int n = inputBodies_.Size();
  if (n == 0) return 0;

  for (int i = 0; i < n; ++i) {
    supports_[static_cast<size_t>(i)] =
        KyrOrxConnectedCellsSameSupport::Create(inputBodies_[i + 1]);
    if (supports_[static_cast<size_t>(i)]) supports_[static_cast<size_t>(i)]->Compute();
  }
  // One table for each body, holding the result cells for which that body has no source; step 5
  // fills them and step 11 reads them.
  std::vector<KyrCellHashTable*> noSource(static_cast<size_t>(n), nullptr);
  for (int i = 0; i < n; ++i) {
    byInputs_[static_cast<size_t>(i)] = new KyrOrxUnsmartList(0);
    noSource[static_cast<size_t>(i)] = new KyrCellHashTable(1);
  }
  CollectCandidates(noSource);
  for (int i = 0; i < n; ++i) RefineByInputs(*byInputs_[static_cast<size_t>(i)]);
  // The lists by outputs are made only now, because RefineByInputs changes the output sets that
  // serve as their key.
  for (int i = 0; i < n; ++i) {
    KyrOrxUnsmartList* byInput = byInputs_[static_cast<size_t>(i)];
    auto* byOutput = new KyrOrxUnsmartList(1, byInput->Size());
    // Both lists now share the item. None is refused, since RefineByInputs has merged the items
    // with equal outputs; and when SplitByOutputs takes one out, the list by inputs still holds
    // it.
    for (int k = 0; k < byInput->Size(); ++k) byOutput->Insert(byInput->Get(k));
    byOutputs_[static_cast<size_t>(i)] = byOutput;
    SplitByOutputs(*byOutput);
  }
  // This has to come before the dropping below: a small group already dropped could no longer
  // serve to split a larger one.
  if (n >= 2) HarmoniseBodies();
  for (int i = 0; i < n; ++i) DropUnsmartFree(*byOutputs_[static_cast<size_t>(i)]);
  // Step 11 looks for groups that lie wholly in one of these tables, and a table of one cell
  // cannot hold a group of two.
  bool crossNeeded = false;
  for (KyrCellHashTable* table : noSource)
    if (table->Size() >= 2) crossNeeded = true;
  if (crossNeeded) CrossBodies(noSource);
  // Until this is filled, GetNbAnomalies answers 0, also when an earlier step has thrown.
  for (int i = 0; i < n; ++i) bodyOrder_.push_back(i);
  const bool noIntersection = gNoInputIntersection.Get([] {
    return KyrOrxDebugAvailable() &&
           KyrMathDebug::_stringGetEnv("KyrOrxUnsmartNoInputIntersection") != nullptr;
  });
  // With the variable set in a debug environment, each body keeps its own groups, and the lists
  // may then differ from body to body.
  if (!noIntersection) IntersectBodies();

  operator_->EnableCellTracker(false);
  for (KyrCellHashTable* table : noSource) delete table;
  // Only step 5 uses the supports, so they are not kept for the results.
  for (KyrOrxConnectedCellsSameSupport*& support : supports_) {
    delete support;
    support = nullptr;
  }
  return 0;
}

// Step 5: for every edge and face of the result, its sources in each input body, widened to
// their patches on one support.
void KyrOrxUnsmartGeometryChecker::CollectCandidates(std::vector<KyrCellHashTable*>& noSource) {
  KyrListPtrKyrCell cells;
  result_->GetAllCells(cells, -1);
  const int n = inputBodies_.Size();
  for (KyrCell* cell : cells) {
    const short dimension = DimensionOf(cell);
    if (dimension != 1 && dimension != 2) continue;
    for (int i = 0; i < n; ++i) {
      KyrOrxUnsmartList& list = *byInputs_[static_cast<size_t>(i)];
      KyrOrxConnectedCellsSameSupport* support = supports_[static_cast<size_t>(i)];
      KyrListPtrKyrCell sources;
      tracker_->GetSource(cell, inputBodies_[i + 1], result_, sources);
      // Result cells that come from the same patch gather in one item. If the faces F and G both
      // come from S alone, the first call makes {S} with {F}, and the second finds it and extends
      // it to {F, G}.
      auto addUnder = [&list, cell](const KyrOrxSetOfCells& patch) {
        if (KyrOrxUnsmartItem* item = list.Locate(patch)) {
          item->Add(1, cell);
          return;
        }
        auto* item = new KyrOrxUnsmartItem(patch, KyrOrxSetOfCells(cell));
        if (!list.Insert(item)) delete item;
      };
      // The number of sources decides what counts. A single source brings its patch even when that
      // is just the source itself; with several sources, a patch of one cell is left out. For
      // sources S1 with patch {S1} and S2 with patch {S2, S3}, only the second gives an item.
      if (sources.Size() == 0) {
        noSource[static_cast<size_t>(i)]->Insert(cell);
      } else if (sources.Size() == 1) {
        // A volume as the source says nothing about a common support and is ignored.
        if (DimensionOf(sources[1]) < 3 && support) {
          KyrOrxSetOfCells patch;
          support->GetSetOfCell(sources[1], patch);
          addUnder(patch);
        }
      } else {
        for (KyrCell* source : sources) {
          if (!support) break;
          KyrOrxSetOfCells patch;
          support->GetSetOfCell(source, patch);
          if (patch.Size() > 1) addUnder(patch);
        }
      }
    }
  }
}

// Step 6: shared isolated cells, then fewer than two output cells, then equal output cells.
void KyrOrxUnsmartGeometryChecker::RefineByInputs(KyrOrxUnsmartList& list) {
  // A single result cell cannot be a split. The walk runs backwards, so a removal does not shift
  // the positions still to come.
  auto dropSmall = [&list] {
    for (int k = list.Size() - 1; k >= 0; --k)
      if (list.Get(k)->Size(1) < 2) list.Remove(list.Get(k));
  };
  // Items are taken in position order; removals may shift the positions, so the walk takes
  // each time the first item not yet examined.
  std::vector<const KyrOrxUnsmartItem*> examined;
  // Items are recognised by address. No item is made during this walk, so the address of a deleted
  // one cannot come back as an unexamined item.
  for (;;) {
    KyrOrxUnsmartItem* item = nullptr;
    for (int k = 0; k < list.Size() && !item; ++k)
      if (std::find(examined.begin(), examined.end(), list.Get(k)) == examined.end())
        item = list.Get(k);
    if (!item) break;
    examined.push_back(item);
    // One collection for each output cell of the item that other items hold too, listing all its
    // holders, this item among them.
    std::vector<std::vector<KyrOrxUnsmartItem*>> collections;
    KyrOrxSetOfCells shared;
    for (int c = 1; c <= item->Size(1); ++c) {
      KyrCell* cell = item->Get(1).Get(c);
      std::vector<KyrOrxUnsmartItem*> holders;
      for (int k = 0; k < list.Size(); ++k)
        if (list.Get(k)->Get(1).Locate(cell) != 0) holders.push_back(list.Get(k));
      if (holders.size() > 1) {
        collections.push_back(holders);
        shared.Add(cell);
      }
    }
    if (shared.Size() == 0) continue;
    // The shared cells must all be held by exactly the same items; if one has other holders,
    // nothing is taken out for this item.
    bool same = true;
    for (const auto& collection : collections) {
      if (collection.size() != collections[0].size()) same = false;
      for (KyrOrxUnsmartItem* member : collections[0])
        if (std::find(collection.begin(), collection.end(), member) == collection.end())
          same = false;
    }
    if (same) {
      KyrRawCollKyrLONG32 sizes;
      KyrListPtrKyrCell grouped = Groups(result_, shared, sizes);
      if (sizes.Size() > 1) {
        int position = 1;
        for (int g = 1; g <= sizes.Size(); ++g) {
          // A shared cell that touches no other shared cell is taken out of all its holders. With
          // sizes 2 and 1 the position reaches 3 at the second group, and the third cell goes,
          // while the joined pair stays.
          if (sizes[g] == 1 && position <= grouped.Size()) {
            for (KyrOrxUnsmartItem* member : collections[0])
              member->Get(1).Remove(grouped[position]);
          }
          position += sizes[g];
        }
      }
    }
    // The item itself may be deleted here; afterwards only its address is used, for comparison.
    dropSmall();
  }
  dropSmall();
  // Items with equal outputs become one that unites their inputs: {S} with {F, G} and {T} with {F,
  // G} give {S, T} with {F, G}. The later item is the one removed, so position p stays valid.
  for (int p = 0; p < list.Size(); ++p) {
    KyrOrxUnsmartItem* first = list.Get(p);
    for (int k = list.Size() - 1; k > p; --k) {
      KyrOrxUnsmartItem* later = list.Get(k);
      if (later->Get(1).Compare(first->Get(1)) != 0) continue;
      first->Get(0).Append(later->Get(0));
      list.Remove(later);
    }
  }
}

// Step 8: split by dimension, by geometry type, by connexity.
void KyrOrxUnsmartGeometryChecker::SplitByOutputs(KyrOrxUnsmartList& list) {
  auto replace = [&list](int p, const std::vector<KyrOrxSetOfCells*>& parts) {
    KyrOrxUnsmartItem* item = list.Get(p);
    // The inputs are copied because Remove may delete the item they belong to.
    const KyrOrxSetOfCells inputs = item->Get(0);
    list.Remove(item);
    for (KyrOrxSetOfCells* part : parts) {
      auto* made = new KyrOrxUnsmartItem(inputs, *part);
      // New items go to the end of the list, so the same pass examines them too. A part that
      // another item already has as its outputs is refused and deleted.
      if (!list.Insert(made)) delete made;
      delete part;
    }
  };
  for (int pass = 0; pass < 3; ++pass) {
    for (int p = 0; p < list.Size();) {
      KyrOrxUnsmartItem* item = list.Get(p);
      const KyrOrxSetOfCells& outputs = item->Get(1);
      std::vector<KyrOrxSetOfCells*> parts;
      if (pass == 0 && outputs.GetCommonDimension() == -1 && outputs.Size() > 0) {
        outputs.SplitByDimension(parts);
      } else if (pass == 1 && !outputs.HaveSameGeometryType()) {
        outputs.SplitByGeometryType(parts);
      } else if (pass == 2) {
        KyrRawCollKyrLONG32 sizes;
        KyrListPtrKyrCell grouped = Groups(result_, outputs, sizes);
        // Cells that touch no other cell of the group are dropped here. Sizes 3 and 1 leave one
        // part of three cells, and sizes 1 and 1 leave none, so the item disappears. That is why
        // the replacement does not wait for two parts as the test below does.
        if (sizes.Size() >= 2) {
          int position = 1;
          for (int g = 1; g <= sizes.Size(); ++g) {
            if (sizes[g] > 1) {
              auto* part = new KyrOrxSetOfCells;
              for (int k = 0; k < sizes[g]; ++k) part->Add(grouped[position + k]);
              parts.push_back(part);
            }
            position += sizes[g];
          }
          replace(p, parts);
          continue;
        }
      }
      if (parts.size() > 1) {
        replace(p, parts);
        // Position p is not advanced after a replacement, since the next item has moved into it.
        continue;
      }
      for (KyrOrxSetOfCells* part : parts) delete part;
      ++p;
    }
  }
}

// Step 9: a group of one body that other bodies see as several smaller groups is split the same
// way in every body that has it.
void KyrOrxUnsmartGeometryChecker::HarmoniseBodies() {
  // The distinct output groups of all bodies, copied so that the changes to the lists below do not
  // touch them.
  std::vector<KyrOrxSetOfCells> collected;
  for (KyrOrxUnsmartList* list : byOutputs_) {
    for (int k = 0; k < list->Size(); ++k) {
      const KyrOrxSetOfCells& outputs = list->Get(k)->Get(1);
      bool present = false;
      for (const KyrOrxSetOfCells& set : collected)
        if (set.Compare(outputs) == 0) present = true;
      if (!present) collected.push_back(outputs);
    }
  }
  for (size_t x = 0; x < collected.size(); ++x) {
    const KyrOrxSetOfCells X = collected[x];
    // A group of two has only single cells as strict subsets, so there is nothing to split it
    // into.
    if (X.Size() < 3) continue;
    std::vector<KyrOrxSetOfCells> parts;
    KyrOrxSetOfCells united;
    for (size_t y = 0; y < collected.size(); ++y) {
      if (y == x || !collected[y].IsStrictSubsetOf(X)) continue;
      parts.push_back(collected[y]);
      united.Append(collected[y]);
    }
    // As all parts lie inside X, equal sizes mean that they cover it. For X = {a, b, c, d}, the
    // parts {a, b} and {c, d} unite to 4 cells and pass; {a, b} alone gives 2, and X stays whole.
    if (parts.empty() || united.Size() != X.Size()) continue;
    bool failed = false;
    std::vector<KyrOrxUnsmartItem*> holders(byOutputs_.size(), nullptr);
    // Each body must hold either X itself or every one of the parts; one body with neither leaves
    // X unsplit everywhere.
    for (size_t j = 0; j < byOutputs_.size() && !failed; ++j) {
      holders[j] = byOutputs_[j]->Locate(X);
      if (holders[j]) continue;
      for (const KyrOrxSetOfCells& part : parts)
        if (!byOutputs_[j]->Locate(part)) failed = true;
    }
    if (failed) continue;
    for (size_t j = 0; j < byOutputs_.size(); ++j) {
      KyrOrxUnsmartItem* item = holders[j];
      if (!item) continue;
      std::vector<KyrOrxUnsmartItem*> made;
      bool refused = false;
      for (const KyrOrxSetOfCells& part : parts) {
        // Each piece keeps all the input cells of the group it came from, as these are not divided
        // among the parts.
        auto* piece = new KyrOrxUnsmartItem(item->Get(0), part);
        if (!byOutputs_[j]->Insert(piece)) {
          delete piece;
          refused = true;
          break;
        }
        made.push_back(piece);
      }
      if (!refused) byOutputs_[j]->Remove(item);
    }
    collected.erase(collected.begin() + static_cast<long>(x));
    // The next group has moved into position x. At x = 0 the unsigned value wraps round and the
    // loop's increment brings it back to 0. X is a copy, so the erase does not affect it.
    --x;
  }
}

// Step 10: groups on one geometry are no anomaly; groups with a sharp junction are no anomaly
// either.
void KyrOrxUnsmartGeometryChecker::DropUnsmartFree(KyrOrxUnsmartList& list) {
  // Geometry is compared first, so the sharpness of cell pairs is evaluated only for the groups
  // that are left.
  for (int p = list.Size() - 1; p >= 0; --p)
    if (list.Get(p)->AllOnOneGeometry(1)) list.Remove(list.Get(p));
  for (int p = list.Size() - 1; p >= 0; --p) {
    const KyrOrxSetOfCells& outputs = list.Get(p)->Get(1);
    // Each pair is tried once, at most 6 pairs for 4 cells, and a single sharp pair is enough to
    // drop the whole group.
    bool sharp = false;
    for (int a = 1; a <= outputs.Size() && !sharp; ++a)
      for (int b = a + 1; b <= outputs.Size() && !sharp; ++b)
        sharp = SharpLinked(outputs.Get(a), outputs.Get(b));
    if (sharp) list.Remove(list.Get(p));
  }
}

// Two edges are compared at their common vertices, two faces along their common edges, and the
// first sharp junction decides. A pair that does not touch, or that mixes dimensions, gives false
// and so does not clear a group.
bool KyrOrxUnsmartGeometryChecker::SharpLinked(KyrCell* a, KyrCell* b) const {
  KyrVqCell* vqA = VqOf(a);
  KyrVqCell* vqB = VqOf(b);
  if (!vqA || !vqB) return false;
  if (vqA->GetDimension() == 1 && vqB->GetDimension() == 1) {
    KyrListPtrKyrCell verticesA, verticesB;
    vqA->GetAllCells(verticesA, 0);
    vqB->GetAllCells(verticesB, 0);
    auto* edgeA = dynamic_cast<KyrEdge*>(a);
    auto* edgeB = dynamic_cast<KyrEdge*>(b);
    for (KyrCell* vertex : verticesA) {
      if (verticesB.Locate(vertex) == 0) continue;
      auto* vq = dynamic_cast<KyrVqVertex*>(VqOf(vertex));
      if (!vq || !edgeA || !edgeB) continue;
      short continuity = 0;
      vq->EvalSharpness(edgeA, edgeB, continuity, nullptr, nullptr, nullptr, kSharpAngle, 1);
      if (continuity == KyrTopSharpness::kSharp) return true;
    }
    return false;
  }
  if (vqA->GetDimension() == 2 && vqB->GetDimension() == 2) {
    KyrListPtrKyrCell edges;
    KyrPersistentUtilities::GetCommonEdges(a, b, edges);
    KyrTopData data;
    operator_->GetTopData(data);
    auto* faceA = dynamic_cast<KyrFace*>(a);
    auto* faceB = dynamic_cast<KyrFace*>(b);
    for (KyrCell* edge : edges) {
      auto* vq = dynamic_cast<KyrVqEdge*>(VqOf(edge));
      if (!vq || !faceA || !faceB) continue;
      KyrTopSharpness sharpness{};
      vq->GetGlobalSharpness(&data, faceA, faceB, sharpness, nullptr, nullptr, 1, 0, nullptr,
                             kSharpAngle);
      if (sharpness.sharpness == KyrTopSharpness::kSharp) return true;
    }
  }
  return false;
}

// Step 11: result cells with no source in some bodies.
void KyrOrxUnsmartGeometryChecker::CrossBodies(const std::vector<KyrCellHashTable*>& noSource) {
  const size_t n = byOutputs_.size();
  // Every body gets a list even if it stays empty; when this step is skipped the lists remain
  // null.
  for (size_t i = 0; i < n; ++i) crossBodies_[i] = new KyrOrxUnsmartList(1, 1);
  std::vector<KyrOrxSetOfCells> seen;
  for (size_t i = 0; i < n; ++i) {
    KyrOrxUnsmartList* list = byOutputs_[i];
    for (int p = 0; p < list->Size(); ++p) {
      const KyrOrxSetOfCells X = list->Get(p)->Get(1);
      bool already = false;
      for (const KyrOrxSetOfCells& set : seen)
        if (set.Compare(X) == 0) already = true;
      // A group found again in a later body has been dealt with already, for all bodies at once.
      if (already) continue;
      seen.push_back(X);
      // Marks the bodies in which no cell of X has a source.
      std::vector<bool> inR(n, false);
      bool any = false;
      for (size_t j = 0; j < n; ++j) {
        if (j == i || !Holds(*noSource[j], X)) continue;
        inR[j] = true;
        any = true;
      }
      if (!any) continue;
      // All remaining bodies must have X among their own groups. With three bodies, X found in
      // body 0 and without sources in body 1, body 2 must hold X too, or it is no cross group.
      bool agreed = true;
      for (size_t k = 0; k < n; ++k)
        if (k != i && !inR[k] && !byOutputs_[k]->Locate(X)) agreed = false;
      if (!agreed) continue;
      hasCrossBodies_ = 1;
      for (size_t k = 0; k < n; ++k) {
        if (inR[k]) {
          // The empty input set shows that this body contributes nothing to the group.
          auto* item = new KyrOrxUnsmartItem(KyrOrxSetOfCells(), X);
          if (!crossBodies_[k]->Insert(item)) delete item;
        } else if (KyrOrxUnsmartItem* item = byOutputs_[k]->Locate(X)) {
          // This is the item of byOutputs_, now shared. Step 12 may take X out of that list
          // because a marked body lacks it there; the reference held here keeps the item alive. If
          // the insertion is refused there is nothing to delete, as byOutputs_ still owns the
          // item.
          crossBodies_[k]->Insert(item);
        }
      }
    }
  }
}

// Step 12: anomalies are kept only when the first body and every other body agree.
void KyrOrxUnsmartGeometryChecker::IntersectBodies() {
  if (byOutputs_.size() < 2) return;
  KyrOrxUnsmartList* first = byOutputs_[static_cast<size_t>(bodyOrder_[0])];
  // The first list is cut down to what all bodies share before it serves as the measure for the
  // others; otherwise the second body could keep a group that the third lacks. With {P, Q} and {Q,
  // R}, both end with Q.
  for (int p = first->Size() - 1; p >= 0; --p) {
    KyrOrxUnsmartItem* item = first->Get(p);
    for (size_t j = 1; j < bodyOrder_.size(); ++j) {
      if (!byOutputs_[static_cast<size_t>(bodyOrder_[j])]->Locate(item->Get(1))) {
        first->Remove(item);
        // The item may be gone after Remove, so the search through the other bodies has to stop
        // here.
        break;
      }
    }
  }
  for (size_t j = 1; j < bodyOrder_.size(); ++j) {
    KyrOrxUnsmartList* other = byOutputs_[static_cast<size_t>(bodyOrder_[j])];
    for (int p = other->Size() - 1; p >= 0; --p)
      if (!first->Locate(other->Get(p)->Get(1))) other->Remove(other->Get(p));
  }
}
