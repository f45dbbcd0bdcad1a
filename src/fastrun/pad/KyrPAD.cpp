/*
 * Holds the state of a comparison between an old and a new topology and brings it to a known
 * starting point. Construction, reset and destruction share one routine, which releases the bodies
 * and destroys the tables before it clears the pointers. The setters then store inputs and
 * options, and each takes a new state stamp first, so a result remembered under the previous stamp
 * is not taken for current. The static conversions between kinds, dimensions and domain bounds
 * serve the setters as well as the queries and the topology walks.
 */
#include "KyrPAD.h"

#include <atomic>

#include "HashTableAssocList.h"
#include "KyrAdaptiveHashTable.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxnull.h"
#include "KyrPADTopologyAccess.h"
#include "KyrVq_NOrx.h"

namespace {

// Takes the pointer by reference and nulls it, so a second call on the same field does nothing, as
// does a call for a table never created.
template <typename T>
void DestroyTable(T*& table) {
  if (!table) return;
  table->RemoveAll();
  delete table;
  table = nullptr;
}

}  // namespace

KyrPAD::KyrPAD() { InitOrResetData(); }

KyrPAD::KyrPAD(KyrBody* oldBody, KyrBody* newBody) {
  InitOrResetData();
  SetOldBody(oldBody);
  SetNewBody(newBody);
}

KyrPAD::KyrPAD(const KyrListPtrKyrCell& oldCells, const KyrListPtrKyrCell& newCells) {
  InitOrResetData();
  oldCells_.Append(oldCells);
  newCells_.Append(newCells);
}

KyrPAD::~KyrPAD() { InitOrResetData(); }

void KyrPAD::NewStateStamp() {
  static std::atomic<unsigned long long> sequence{0};
  // fetch_add returns the value before the addition, so the first stamp is 1 and 0 stays for a
  // field not yet stamped. Relaxed order is enough because only the uniqueness of the number
  // matters; no other data is published through it.
  stateStamp_ = sequence.fetch_add(1, std::memory_order_relaxed) + 1;
}

// Releases and destroys everything the analysis holds, then puts every field at its initial
// value; the constructors start from here too (their pointers are first made null).
void KyrPAD::InitOrResetData() {
  NewStateStamp();
  if (oldBody_) oldBody_->Release();
  if (newBody_) newBody_->Release();
  DestroyTable(oldPositiveFaces_);
  DestroyTable(newPositiveFaces_);
  DestroyTable(allPersistent_);
  DestroyTable(allAppeared_);
  DestroyTable(allDisappeared_);
  DestroyTable(duplicates_);
  DestroyTable(originals_);
  DestroyTable(facesBySurface_);
  // Must follow the releases above: it overwrites the pointers without looking at them, and a body
  // still referenced would leak.
  InitPointers();
  oldCells_.RemoveAll();
  newCells_.RemoveAll();
  for (int type = KyrPAD_Vertex; type <= KyrPAD_Body; ++type) {
    PAD_HTablesOfTopologies& record = records_[type - 1];
    record.Reset();
    record.SetType(static_cast<KyrPAD_TopologyType>(type));
  }
  runCount_ = 0;
  lowestDimension_ = 4;
  levelToGo_ = KyrPAD_Vertex;
  levelReached_ = kKyrPAD_NoTypeReached;
  compareFaceOrientations_ = 1;
  automaticReRun_ = 1;
  considerDuplicatedAsRemoved_ = 1;
  fillStartType_ = KyrPAD_Body;
}

void KyrPAD::InitPointers() {
  oldBody_ = nullptr;
  newBody_ = nullptr;
  oldPositiveFaces_ = nullptr;
  newPositiveFaces_ = nullptr;
  allPersistent_ = nullptr;
  allAppeared_ = nullptr;
  allDisappeared_ = nullptr;
  duplicates_ = nullptr;
  originals_ = nullptr;
  facesBySurface_ = nullptr;
}

// A kind outside 1 to 11 is served by the body record, which keeps the index within 0 to 10: the
// face kind 7 reads index 6, and kind 12 reads index 10 as kind 11 does.
PAD_HTablesOfTopologies& KyrPAD::Record(int type) {
  return records_[(type >= KyrPAD_Vertex && type <= KyrPAD_Body ? type : KyrPAD_Body) - 1];
}

const PAD_HTablesOfTopologies& KyrPAD::Record(int type) const {
  return records_[(type >= KyrPAD_Vertex && type <= KyrPAD_Body ? type : KyrPAD_Body) - 1];
}

// Setters are meant before the first run: a later call is reported and still acts.
unsigned char KyrPAD::IsAfterRun() const {
  if (runCount_ == 0) return 0;
  KyrOrxnull(__FILE__, __LINE__);
  return 1;
}

void KyrPAD::SetOldBody(KyrBody* body) {
  NewStateStamp();
  IsAfterRun();
  if (body == oldBody_) return;
  // The new body is referenced before the old one is released, so it survives even if that release
  // destroys an object that held it.
  if (body) body->AddRef();
  if (oldBody_) oldBody_->Release();
  oldBody_ = body;
}

void KyrPAD::SetNewBody(KyrBody* body) {
  NewStateStamp();
  IsAfterRun();
  if (body == newBody_) return;
  if (body) body->AddRef();
  if (newBody_) newBody_->Release();
  newBody_ = body;
}

void KyrPAD::SetOldCellsList(const KyrListPtrKyrCell& cells) {
  NewStateStamp();
  IsAfterRun();
  oldCells_.Append(cells);
}

void KyrPAD::SetNewCellsList(const KyrListPtrKyrCell& cells) {
  NewStateStamp();
  IsAfterRun();
  newCells_.Append(cells);
}

void KyrPAD::SetCellInOldCellsList(KyrCell* cell) {
  NewStateStamp();
  IsAfterRun();
  oldCells_.Append(cell);
}

void KyrPAD::SetCellInNewCellsList(KyrCell* cell) {
  NewStateStamp();
  IsAfterRun();
  newCells_.Append(cell);
}

// Makes no report after a run, because the queries call it between runs to ask for a deeper
// descent. They pass at most 3, since they need a dimension below the one reached.
void KyrPAD::SetDimensionToGo(int dimension) {
  NewStateStamp();
  if (dimension > 3) KyrOrxnull(__FILE__, __LINE__);
  levelToGo_ = DimensionToType(dimension);
}

void KyrPAD::SetTypeToGo(int type) {
  NewStateStamp();
  if (type < KyrPAD_Vertex || type > KyrPAD_AllTypes) KyrOrxnull(__FILE__, __LINE__);
  levelToGo_ = type;
}

void KyrPAD::SetNoAutomaticReRun(unsigned char noReRun) {
  NewStateStamp();
  automaticReRun_ = noReRun != 1;
}

void KyrPAD::SetNoConsiderDuplicatedAsRemoved(unsigned char noConsider) {
  NewStateStamp();
  considerDuplicatedAsRemoved_ = noConsider != 1;
}

void KyrPAD::SetNoFaceOrientationsComparison() {
  NewStateStamp();
  compareFaceOrientations_ = 0;
}

int KyrPAD::TypeToDimension(int type) {
  if (type >= KyrPAD_Vertex && type <= KyrPAD_VertexInVolume) return 0;
  if (type >= KyrPAD_Edge && type <= KyrPAD_Wire) return 1;
  if (type == KyrPAD_Face || type == KyrPAD_Shell) return 2;
  if (type == KyrPAD_Volume || type == KyrPAD_Lump) return 3;
  if (type == KyrPAD_Body || type == KyrPAD_AllTypes) return 4;
  return -1;
}

int KyrPAD::DimensionToType(int dimension) {
  switch (dimension) {
    case 0:
      return KyrPAD_Vertex;
    case 1:
      return KyrPAD_Edge;
    case 2:
      return KyrPAD_Face;
    case 3:
      return KyrPAD_Volume;
    case 4:
      return KyrPAD_Body;
    default:
      return KyrPAD_AllTypes;
  }
}

int KyrPAD::DomainType(int low, int high) {
  // Raises a high bound that is too low to one above the low bound: low 1 with high 0 is read as 1
  // and 2, a loop, and low 3 with high 3 as 3 and 4, a lump. Low 0 with high 1 fits no case and
  // gives 12.
  const int effectiveHigh = high > low + 1 ? high : low + 1;
  switch (low) {
    case 0:
      if (effectiveHigh == 2) return KyrPAD_VertexInFace;
      if (effectiveHigh == 3) return KyrPAD_VertexInVolume;
      break;
    case 1:
      if (effectiveHigh == 2) return KyrPAD_Loop;
      if (effectiveHigh == 3 || effectiveHigh == 4) return KyrPAD_Wire;
      break;
    case 2:
      if (effectiveHigh == 3 || effectiveHigh == 4) return KyrPAD_Shell;
      break;
    case 3:
      if (effectiveHigh == 4) return KyrPAD_Lump;
      break;
    case 4:
      if (effectiveHigh == 4) return KyrPAD_Body;
      break;
    default:
      break;
  }
  return KyrPAD_AllTypes;
}

// The dump of the analysed bodies is a debugging aid: while the model-dump switch of that name
// is on, the old and the new body are saved together in one model dump named after the switch.
// An analysis of two lists of cells has no body to save.
void KyrPAD::SaveBodiesWhenAsked(const char* switchName) const {
  KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug(switchName);
  if (!dump || (!oldBody_ && !newBody_)) return;
  dump->Save(oldBody_, newBody_);
}
