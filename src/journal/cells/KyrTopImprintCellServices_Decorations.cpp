// Decorations of imprint cells for tests and debugging, and the switches that steer imprints.

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "CellHashTableAssocList.h"
#include "KyrAdaptiveHashTable.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrEnvironment.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopImprintCellServices.h"
#include "KyrTopOperator.h"
#include "KyrTopOrxAttributeCells.h"

namespace Cells = KyrTopOrxAttributeCells;

namespace {
// Only the presence of the variable counts, not its value: setting it to 0 still turns the switch
// on.
bool Defined(const char* name) { return KyrGetEnv(name) != nullptr; }

// A named level read through the platform, -2 (not set) counting as 32000.
int LevelOf(const char* name) {
  const int value = Get_BOO_Versionning_OrxLevel(name);
  return value == -2 ? 32000 : value;
}

// Gives 0 for a missing variable and also for text that does not start with a number, as atoi
// does. Callers can therefore treat 0 as not set, but cannot tell it from an explicit 0.
int IntegerOf(const char* name) {
  const char* value = KyrGetEnv(name);
  return value ? std::atoi(value) : 0;
}

// The cells sorted by increasing persistent tag (null cells dropped).
// The persistent tag of `cell` (0 for a cell without implementation): the decorations order and
// pick cells by the tag a recorded model keeps, not by the factory's tag of the run.
int PersistentTagOf(KyrCell* cell) {
  const KyrOrxObject* impl = cell ? cell->GetBoundImplementation() : nullptr;
  return impl ? impl->GetPersistentTag() : 0;
}

KyrListPtrKyrCell SortedByTag(const KyrListPtrKyrCell& cells) {
  std::vector<KyrCell*> sorted;
  for (KyrCell* cell : cells)
    if (cell) sorted.push_back(cell);
  // The sort is stable, so cells with equal tags, such as several cells without implementation
  // that all count as 0, keep their order from the input list.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](KyrCell* a, KyrCell* b) { return PersistentTagOf(a) < PersistentTagOf(b); });
  KyrListPtrKyrCell out;
  for (KyrCell* cell : sorted) out.Append(cell);
  return out;
}

bool MayDecorate() {
  return KyrTopImprintCellServices::IsImprint_DecorateSeamEdges() ||
         KyrTopImprintCellServices::IsImprint_DecorateInputs(0x7fffffff);
}
}  // namespace

// The holder is a function-local static, so it lives across calls. Each switch has its own holder,
// since a shared one would mix up the values of different names.
bool KyrTopImprintCellServices::IsImprint_DecorateExtrudedShape() {
  static KyrReadOnce<bool> value;
  return value.Get([] { return Defined("Imprint_DecorateExtrudedShape"); });
}

bool KyrTopImprintCellServices::IsImprint_DecorateInputs(int level) {
  static KyrReadOnce<int> thresholdOnce;
  const int threshold =
      thresholdOnce.Get([] { return LevelOf("Imprint_DecorateOrxReplayInputs"); });
  // The threshold itself is included. With a threshold of 3, level 3 gives true and level 2 gives
  // false; with the name not set the threshold is 32000, so level 3 gives false.
  return level >= threshold;
}

bool KyrTopImprintCellServices::IsImprint_ForceActivation() {
  static KyrReadOnce<bool> value;
  return value.Get([] { return Defined("KyrTopForceImprintActivation"); });
}

bool KyrTopImprintCellServices::IsImprint_ForceImprintSimplification() {
  static KyrReadOnce<bool> value;
  return value.Get([] { return Defined("Imprint_ForceImprintSimplification"); });
}

bool KyrTopImprintCellServices::IsImprint_SharpEdges() {
  static KyrReadOnce<bool> value;
  return value.Get([] { return Defined("Imprint_SharpEdges"); });
}

bool KyrTopImprintCellServices::Is_BM_UnableCheckSameImprint() {
  static KyrReadOnce<bool> value;
  return value.Get([] { return Defined("BM_UnableCheckSameImprint"); });
}

bool KyrTopImprintCellServices::Is_BM_UnableMapping() {
  static KyrReadOnce<bool> value;
  return value.Get([] { return Defined("BM_UnableMapping"); });
}

bool KyrTopImprintCellServices::Is_JM_UnableMapping() {
  static KyrReadOnce<bool> value;
  return value.Get([] { return Defined("JM_UnableMapping"); });
}

bool KyrTopImprintCellServices::Is_JM_UnableMappingImprintJ() {
  static KyrReadOnce<bool> value;
  return value.Get([] { return Defined("JM_UnableMappingImprintJ"); });
}

// The variable is consulted only when KyrOrxDebugAvailable() holds; otherwise the answer is 0, the
// same as for a variable that is not set.
int KyrTopImprintCellServices::Is_OldImprintSubstitution_Requested() {
  static KyrReadOnce<int> value;
  return value.Get(
      [] { return KyrOrxDebugAvailable() ? IntegerOf("KyrTopOldImprintSubstitution") : 0; });
}

// Read through LevelOf, so a name that is not set gives 32000 and not 0. Callers must not test for
// zero to find out whether it was set.
int KyrTopImprintCellServices::ModelNumber_ForPerfoTest() {
  static KyrReadOnce<int> value;
  return value.Get([] { return LevelOf("Imprint_DecorateBorderFaces"); });
}

// Sets the imprint on all the cells, then reports one Creation per cell, numbered from 1 in tag
// order so that the numbers do not depend on the order of the input. Without a journal only the
// imprints are set.
void KyrTopImprintCellServices::DecorateForDebug(const KyrListPtrKyrCell& cells,
                                                 KyrOrxJournalList* journal) {
  if (cells.Size() == 0 || !MayDecorate()) return;
  const KyrListPtrKyrCell sorted = SortedByTag(cells);
  SetImprint(sorted);
  if (!journal) return;
  int number = 0;
  for (KyrCell* cell : sorted) {
    KyrListPtrKyrIOrxObject lasts;
    lasts.Append(cell);
    auto* info = new KyrOrxJournalInfo(++number);
    journal->ReportInternal(KyrOrxJournal::Creation, KyrListPtrKyrIOrxObject(), lasts, info);
    // Gives up the reference obtained from new, once the report has been made; info must not be
    // used after this.
    info->Release();
  }
}

// Copies the filled slots of the table into a list, skipping null ones, and hands over to the list
// overload. The slot order matters only between cells of equal tag, as that overload sorts.
void KyrTopImprintCellServices::DecorateForDebug(const KyrAdaptiveHashTable& cells,
                                                 KyrOrxJournalList* journal) {
  KyrListPtrKyrCell list;
  for (int i = 0; i < cells.Size(); ++i)
    if (auto* cell = static_cast<KyrCell*>(cells.Get(i))) list.Append(cell);
  DecorateForDebug(list, journal);
}

// The manifold edges of the bodies (edges between exactly two faces), numbered in order, of
// which the switches select a range or one tag, are imprinted as DecorateForDebug does.
void KyrTopImprintCellServices::DecorateForTests(const KyrListPtrKyrIOrxObject& bodies,
                                                 int level) {
  if (!IsImprint_DecorateInputs(level)) return;
  KyrListPtrKyrCell candidates;
  for (KyrIOrxObject* object : bodies) {
    auto* body = dynamic_cast<KyrBody*>(object);
    if (!body) continue;
    CellHashTableAssocList* table =
        CellHashTableAssocList::CreateFromTopology(body, false, true, true, false, false);
    KyrListPtrKyrCell edges;
    body->GetAllCells(edges, 1);
    // An edge with one face (a border) or with three or more is left out. The Locate test keeps an
    // edge shared by two bodies from being numbered twice, which would shift the positions used by
    // the range below.
    for (KyrCell* edge : edges)
      if (table && table->GetNbAssoc(edge) == 2 && !candidates.Locate(edge))
        candidates.Append(edge);
    delete table;
  }
  if (candidates.Size() == 0) return;
  static KyrReadOnce<int> startReadOnce;
  const int startRead = startReadOnce.Get([] { return IntegerOf("Imprint_ElemToDecorate_Start"); });
  static KyrReadOnce<int> endReadOnce;
  const int endRead = endReadOnce.Get([] { return IntegerOf("Imprint_ElemToDecorate_End"); });
  static KyrReadOnce<int> uniqueReadOnce;
  const int uniqueRead =
      uniqueReadOnce.Get([] { return IntegerOf("Imprint_ElemToDecorate_Uniq"); });
  // A start or end of 0 means not set, and the range then covers the list from its first to its
  // last candidate. With 10 candidates, start 3 and no end select 3 to 10, and start 8 with end 20
  // selects 8 to 10.
  const int start = startRead == 0 ? 1 : startRead;
  const int end = endRead == 0 ? candidates.Size() : endRead;
  KyrListPtrKyrCell selection;
  // A unique element takes precedence over the range. It is matched against the persistent tag of
  // the edge, not its position, and when no candidate has that tag nothing is decorated.
  if (uniqueRead != 0) {
    for (KyrCell* cell : candidates)
      if (PersistentTagOf(cell) == uniqueRead) {
        selection.Append(cell);
        break;
      }
  } else {
    // The list is indexed from 1, so a negative start is walked through without selecting anything
    // until i reaches 1.
    for (int i = start; i <= end && i <= candidates.Size(); ++i)
      if (i >= 1) selection.Append(candidates[i]);
  }
  if (selection.Size() > 0) DecorateForDebug(selection, nullptr);
}

void KyrTopImprintCellServices::DecorateForTests(KyrTopOperator* op) {
  KyrSoftwareConfiguration* configuration = op ? op->GetSoftwareConfiguration() : nullptr;
  if (!configuration) return;
  const int level = configuration->GetOrxLevel("");
  // Tested before the inputs are read, so an operator below the threshold does not pay for
  // ReadInputBodies.
  if (!IsImprint_DecorateInputs(level)) return;
  KyrListPtrKyrBody copied;
  KyrListPtrKyrBody notCopied;
  op->ReadInputBodies(copied, notCopied);
  KyrListPtrKyrIOrxObject bodies;
  // Only the copied inputs are decorated. The others are read because the call fills both lists,
  // and they are left untouched.
  for (KyrBody* body : copied) bodies.Append(body);
  DecorateForTests(bodies, level);
}
