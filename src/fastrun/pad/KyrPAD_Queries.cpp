/*
 * Answers what became of an object, how many objects changed and whether a kind changed, by
 * lookups in the tables the runs fill. Queries that may ask about a kind not yet reached lower the
 * level to go, run the analysis deeper and then read the tables, so they can change the state and
 * its stamp; the const ones read the tables as they stand. Recorded duplications add two opposite
 * associations, replaced to copy and copy to replaced, through which Is() carries a question about
 * a copy back to the object that was analysed.
 */
#include "KyrAdaptiveHashTable.h"
#include "KyrFace.h"
#include "KyrIOrxObject.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrPAD.h"
#include "KyrPADTopologyAccess.h"
#include "KyrTopology.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrVqTopology.h"

namespace {

bool Contains(const KyrAdaptiveHashTable* table, const void* object) {
  return table && table->Locate(const_cast<void*>(object)) != nullptr;
}

bool IsNotEmpty(const KyrAdaptiveHashTable* table) { return table && table->Size() > 0; }

// Follows an association chain to its end. A chain never visits more objects than the table
// holds, so a cycle left by inconsistent insertions ends the walk instead of looping.
KyrTopology* FollowChain(const KyrOrxHashTableWithAssoc* table, KyrTopology* object) {
  if (!table || !object) return object;
  KyrTopology* current = object;
  // A chain through all the entries visits one object more than the table holds, hence the <=.
  // With a to b and b to c, size 2, the third pass finds no entry for c and returns it; with a to
  // b and b to a, the passes run out after three and the report follows.
  for (int steps = 0; steps <= table->Size(); ++steps) {
    if (!table->Locate(current)) return current;
    auto* next = static_cast<KyrTopology*>(table->LocateAssoc(current));
    if (!next || next == current) return current;
    current = next;
  }
  KyrOrxnull(__FILE__, __LINE__);
  return current;
}

// The association tables are keyed by public interface because the queries look objects up that
// way; an implementation pointer used as key would not be found.
KyrTopology* InterfaceOf(KyrVqTopology* object) {
  return object ? static_cast<KyrTopology*>(object->GetInterface()) : nullptr;
}

}  // namespace

// Kind 12 is the table of all of the class; a kind outside 1..12 is a null report and has no
// table.
const KyrAdaptiveHashTable* KyrPAD::ResultTable(int comparison, int type) const {
  if (type == KyrPAD_AllTypes) return GetAll(comparison);
  if (type >= KyrPAD_Vertex && type <= KyrPAD_Body) return Record(type).GetResultTable(comparison);
  KyrOrxnull(__FILE__, __LINE__);
  return nullptr;
}

int KyrPAD::GetNbElements(int comparison, int type) const {
  const KyrAdaptiveHashTable* table = ResultTable(comparison, type);
  return table ? table->Size() : 0;
}

KyrTopology* KyrPAD::GetIthElement(int i, int comparison, int type,
                                   unsigned char followDuplicates) const {
  const KyrAdaptiveHashTable* table = ResultTable(comparison, type);
  if (!table) return nullptr;
  auto* element = static_cast<KyrTopology*>(table->Get(i));
  if (element && followDuplicates == 1) element = GetDuplicate(element);
  return element;
}

KyrTopology* KyrPAD::GetDuplicate(KyrTopology* object) const {
  return FollowChain(duplicates_, object);
}

KyrTopology* KyrPAD::GetOriginal(KyrTopology* object) const {
  return FollowChain(originals_, object);
}

unsigned char KyrPAD::IsOriginal(KyrTopology* object) {
  return IsOriginal(KyrPAD_Persistent, object, 1) || IsOriginal(KyrPAD_Appeared, object, 1) ||
         IsOriginal(KyrPAD_Disappeared, object, 1);
}

// A replaced object is no longer part of the analysed state: it answers 0 when duplicated
// objects count as removed, and its copy answers in its place.
unsigned char KyrPAD::Is(int comparison, KyrTopology* object, unsigned char reRun) {
  if (!object) return 0;
  // If b replaced a, asking about a answers 0 here, while b goes on and is answered with the class
  // of a. With the switch off, a is looked up as itself.
  if (considerDuplicatedAsRemoved_ && duplicates_ && duplicates_->Locate(object)) return 0;
  return IsOriginal(comparison, GetOriginal(object), reRun);
}

void KyrPAD::IsOfEachClass(KyrTopology* object, unsigned char answers[3]) const {
  answers[0] = answers[1] = answers[2] = 0;
  if (!object) return;
  if (considerDuplicatedAsRemoved_ && duplicates_ && duplicates_->Locate(object)) return;
  KyrTopology* original = GetOriginal(object);
  if (!original) return;
  for (int comparison : {KyrPAD_Disappeared, KyrPAD_Persistent, KyrPAD_Appeared})
    answers[comparison - KyrPAD_Disappeared] = Contains(GetAll(comparison), original) ? 1 : 0;
}

unsigned char KyrPAD::IsOriginal(int comparison, KyrTopology* object, unsigned char reRun) {
  if (!object) return 0;
  if (comparison < KyrPAD_Disappeared || comparison > KyrPAD_Appeared) {
    KyrOrxnull(__FILE__, __LINE__);
    comparison = KyrPAD_Persistent;
  }
  const KyrAdaptiveHashTable* all = GetAll(comparison);
  if (!all) return 0;
  if (Contains(all, object)) return 1;
  if (reRun != 1) return 0;
  // Every dimension is at least 0: once the vertices are reached (or nothing was), no re-run
  // can follow, and the object's dimension need not be read.
  const int reached = TypeToDimension(levelReached_);
  if (reached <= 0) return 0;
  // Anything that is neither a domain nor a cell counts as dimension 4, which is never below the
  // level reached, so it starts no run. An edge, 1, asked when the faces, 2, are reached does
  // start one; a face at that point does not, as its kind is already done.
  const int dimension =
      KyrPADTopologyAccess::IsDomain(object) || KyrPADTopologyAccess::IsCell(object)
          ? KyrPADTopologyAccess::Dimension(object)
          : 4;
  if (dimension >= reached) return 0;
  // The lower level to go stays in force after the query, and the state stamp changes with it.
  SetDimensionToGo(dimension);
  Run();
  // The table is fetched again rather than read through `all`, so the answer does not depend on
  // the run having kept the same table.
  return Contains(GetAll(comparison), object) ? 1 : 0;
}

// The class of the face is asked first: when it takes the analysis down to the faces, the
// positive-face tables that the descent fills are read afterwards.
short KyrPAD::GetOrientationInShell(KyrFace* face, unsigned char inOld) {
  const int side = inOld == 1 ? KyrPAD_Disappeared : KyrPAD_Appeared;
  if (!IsOriginal(KyrPAD_Persistent, face, automaticReRun_) &&
      !IsOriginal(side, face, automaticReRun_)) {
    return 2;
  }
  const KyrAdaptiveHashTable* positive = inOld == 1 ? oldPositiveFaces_ : newPositiveFaces_;
  if (!positive) return 2;
  // The table compares untyped addresses, so the face must be turned into its KyrTopology base
  // before it becomes a void pointer; the two addresses may differ.
  return Contains(positive, static_cast<KyrTopology*>(face)) ? 1 : -1;
}

unsigned char KyrPAD::IsThereNotPersistentCell(int dimension) {
  if (dimension < 0 || dimension > 4) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  // Before the first run the level reached converts to -1, so no descent starts from here.
  if (dimension < TypeToDimension(levelReached_)) {
    SetDimensionToGo(dimension);
    Run();
  }
  const PAD_HTablesOfTopologies& record = Record(DimensionToType(dimension));
  const unsigned char changed = IsNotEmpty(record.appeared_) || IsNotEmpty(record.disappeared_);
  if (changed) SaveBodiesWhenAsked("KyrPAD_NotEqualInputBodies");
  return changed;
}

unsigned char KyrPAD::IsThereNotPersistentDomainOfHighestDimensions() {
  if (lowestDimension_ < TypeToDimension(levelReached_)) {
    SetDimensionToGo(lowestDimension_);
    Run();
  }
  // Loops and vertices in faces are left out: their high dimension is 2, below that of the domains
  // listed.
  for (int type : {KyrPAD_Lump, KyrPAD_Shell, KyrPAD_Wire, KyrPAD_VertexInVolume}) {
    const PAD_HTablesOfTopologies& record = Record(type);
    if (IsNotEmpty(record.appeared_) || IsNotEmpty(record.disappeared_)) return 1;
  }
  return 0;
}

void KyrPAD::IntegrateDuplication(KyrVqSmartBodyDuplicator* duplicator) {
  NewStateStamp();
  if (!duplicator) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrListPtrOf<KyrVqTopology> touched;
  duplicator->GetTouchedCells(touched);
  const int count = touched.Size();
  // Leaves before the tables are created, so their getters still answer null when nothing was
  // touched.
  if (count == 0) return;
  if (!duplicates_) duplicates_ = new KyrOrxHashTableWithAssoc(3 * count / 2);
  if (!originals_) originals_ = new KyrOrxHashTableWithAssoc(3 * count / 2);
  for (KyrVqTopology* cell : touched) {
    KyrVqTopology* copy = cell ? duplicator->FindNext(cell) : nullptr;
    if (!cell || !copy) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    // An entry for an unchanged cell would make Is() take it for a replaced object and answer 0
    // while duplicates count as removed.
    if (cell == copy) continue;
    KyrTopology* replaced = InterfaceOf(cell);
    KyrTopology* duplicate = InterfaceOf(copy);
    if (!duplicates_->Insert(replaced, duplicate)) KyrOrxnull(__FILE__, __LINE__);
    if (!originals_->Insert(duplicate, replaced)) KyrOrxnull(__FILE__, __LINE__);
  }
}

void KyrPAD::IntegrateDuplication(KyrVqTopology* replaced, KyrVqTopology* copy, int nbExpected) {
  NewStateStamp();
  if (!replaced || !copy) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  if (replaced == copy) return;
  // Leaves half as much room again, 6 for 4 expected pairs. The size counts only for the call that
  // creates the tables; later calls insert into the existing ones.
  const int size = nbExpected > 0 ? 3 * nbExpected / 2 : 0;
  if (!duplicates_) duplicates_ = new KyrOrxHashTableWithAssoc(size);
  if (!originals_) originals_ = new KyrOrxHashTableWithAssoc(size);
  KyrTopology* replacedItf = InterfaceOf(replaced);
  KyrTopology* copyItf = InterfaceOf(copy);
  if (!duplicates_->Insert(replacedItf, copyItf)) KyrOrxnull(__FILE__, __LINE__);
  if (!originals_->Insert(copyItf, replacedItf)) KyrOrxnull(__FILE__, __LINE__);
}

void KyrPAD::StreamResult(KyrOrxOutput& output) const {
  struct Count {
    int dimension = -1;
    int number = 0;
  };
  auto countHighest = [](const KyrAdaptiveHashTable* table) {
    Count count;
    for (int i = 0; table && i < table->Size(); ++i) {
      auto* object = static_cast<KyrTopology*>(table->Get(i));
      // Other objects get -2, below the starting -1, so they neither raise the dimension nor add
      // to the number. An edge, two faces, a vertex and a loop give dimension 1 number 1, then 2
      // and 1, then 2 and 2, and the last two change nothing.
      const int dimension =
          KyrPADTopologyAccess::IsCell(object) ? KyrPADTopologyAccess::Dimension(object) : -2;
      if (dimension > count.dimension) {
        count.dimension = dimension;
        count.number = 1;
      } else if (dimension == count.dimension) {
        ++count.number;
      }
    }
    return count;
  };
  const Count appeared = countHighest(allAppeared_);
  const Count disappeared = countHighest(allDisappeared_);
  if (appeared.dimension < 0 && disappeared.dimension < 0) {
    output << "PAD : OK";
    return;
  }
  const int dimension =
      appeared.dimension > disappeared.dimension ? appeared.dimension : disappeared.dimension;
  output << "PAD : KO Dimension : " << dimension;
  // A side whose highest dimension is lower is not written: two faces appeared and one edge
  // disappeared give dimension 2 with only the appeared count, 2.
  if (appeared.dimension == dimension) output << " , Appeared : " << appeared.number;
  if (disappeared.dimension == dimension) output << " , DisAppeared : " << disappeared.number;
}
