// The face equality manager: its record of shared faces, its creation and initialisation (shared
// cells, working body, mirrored domains), its level and its clean-up.

#include "KyrBooleanFaceEqualityManager.h"

#include <exception>

#include "KyrAdaptiveHashTable.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrCloneManager.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdVolumeDuplicationMemory.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVolume.h"
#include "KyrVqVolume.h"

namespace {

// The name under which the working body's inverse-link cache is made.
constexpr const char* kActivationName = "KyrTopOperator_ActivateBodies";

// The earlier hot-fix levels between which the incompatibility of shared cells was already
// honoured before it became general (both bounds included): the two levels just below it, which
// no level of the table takes (the table's levels are ten apart).
int HotFixWindowLow() { return KyrOrxVersionLevel_Boolean_FEM_AddAdjacentIncompatibleEdges - 2; }
int HotFixWindowHigh() { return KyrOrxVersionLevel_Boolean_FEM_AddAdjacentIncompatibleEdges - 1; }

// Null goes in and null comes out, so callers can pass the result of a failed cast without testing
// it first.
KyrCell* PublicCell(KyrVqCell* cell) {
  return cell ? static_cast<KyrCell*>(cell->GetInterface()) : nullptr;
}
KyrDomain* PublicDomain(KyrVqDomain* domain) {
  return domain ? static_cast<KyrDomain*>(domain->GetInterface()) : nullptr;
}

// The public cells of `topology` of `dimension` (-1: every dimension), as a new table.
KyrCellHashTable* CellsOf(KyrVqTopology* topology, short dimension) {
  KyrListPtrKyrCell cells;
  topology->GetAllCells(cells, dimension);
  // The table is made with new and belongs to the caller; here it ends up in a field of the
  // manager that Clear deletes. The cell list counts from 1, while the tables of this code are
  // walked from 0.
  auto* table = new KyrCellHashTable(cells.Size());
  for (int i = 1; i <= cells.Size(); ++i) table->Insert(cells[i]);
  return table;
}

void Freeze(KyrVqTopology* topology) { topology->SetStateBits(KyrOrxObject::kFrozen1); }

}  // namespace

// ---- Shared-face record ------------------------------------------------------------------

void KyrSubdSharedFaceRecord::Append(KyrDomain* shell, short orientation, short operand) {
  // The three containers grow together, one element each per call, so that one index describes one
  // use of the face. The shell list counts from 1 and the two vectors from 0: entry 3 is
  // shells_[3], orientations_[2] and operands_[2].
  shells_.Append(shell);
  orientations_.push_back(orientation);
  operands_.push_back(operand);
}

// Entries are numbered from 1. An index out of range leaves the outputs as the caller set them, so
// they need a starting value if the index may be wrong. A null output pointer means that value is
// not wanted.
void KyrSubdSharedFaceRecord::GetEntry(int i, KyrDomain** shell, short* orientation,
                                       short* operand) const {
  if (i < 1 || i > Size()) return;
  if (shell) *shell = shells_[i];
  if (orientation) *orientation = orientations_[i - 1];
  if (operand) *operand = operands_[i - 1];
}

// Only the shell changes: the orientation and operand stored for the entry stay with it. An index
// out of range changes nothing.
void KyrSubdSharedFaceRecord::ReplaceShell(int i, KyrDomain* shell) {
  if (i < 1 || i > Size()) return;
  shells_[i] = shell;
}

// ---- Creation, current manager, clean-up -------------------------------------------------

KyrBooleanFaceEqualityManager::~KyrBooleanFaceEqualityManager() {
  // Clear removes the working body through the factory; a destructor must not throw.
  try {
    Clear();
  } catch (...) {
  }
}

// Takes ownership of `firstCells` on every path: it is deleted here when there are no session
// parameters, and otherwise by the manager's Clear. Answers 1 when a manager was made and 0
// without parameters; in that case `out` is not written.
int KyrBooleanFaceEqualityManager::Create(KyrVqBody* first, KyrVqBody* second,
                                          KyrCellHashTable* firstCells,
                                          KyrBooleanFaceEqualityManager** out) {
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  if (!parameters) {
    delete firstCells;
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  auto* manager = new KyrBooleanFaceEqualityManager();
  manager->firstBody_ = first;
  manager->secondBody_ = second;
  manager->firstCells_ = firstCells;
  manager->parameters_ = parameters;
  // The manager is published in the parameters only after Initialise returns. If that throws,
  // deleting the manager frees the tables made so far and the working body, and GetCurrent never
  // hands out a half-made one.
  try {
    manager->Initialise();
  } catch (...) {
    delete manager;
    throw;
  }
  parameters->_FaceEqualityManager = manager;
  if (out) *out = manager;
  return 1;
}

// The session is tested before its parameters are asked for. Null means either no session or a
// session without a manager, and callers cannot tell the two apart.
KyrBooleanFaceEqualityManager* KyrBooleanFaceEqualityManager::GetCurrent() {
  if (KyrSubdSession::IsOutsideAnySubdSession()) return nullptr;
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  return parameters ? parameters->_FaceEqualityManager : nullptr;
}

// Can be run more than once: each field is set to null as it is deleted, because the lambda takes
// the field by reference. The destructor relies on this when Clear has already run.
void KyrBooleanFaceEqualityManager::Clear() {
  auto drop = [](auto*& field) {
    delete field;
    field = nullptr;
  };
  drop(insertedSharedFaces_);
  drop(incompatibleCells_);
  drop(sharedCells_);
  drop(sharedFaces_);
  drop(sharedEdges_);
  drop(sharedVertices_);
  drop(firstWorkingDomains_);
  drop(secondWorkingDomains_);
  // The table holds the records as plain associated pointers, so they are deleted one by one while
  // the table still exists; dropping the table first would lose the only way to reach them.
  if (records_) {
    for (int i = 0; i < records_->Size(); ++i)
      delete static_cast<KyrSubdSharedFaceRecord*>(records_->GetAssoc(i));
  }
  drop(records_);
  drop(boundaryEdges_);
  drop(changedShells_);
  drop(firstWorkingShells_);
  drop(secondWorkingShells_);
  drop(firstLoops_);
  drop(firstCells_);
  drop(secondCells_);
  drop(firstFaces_);
  drop(secondFaces_);
  RemoveWorkingBody();
}

void KyrBooleanFaceEqualityManager::RemoveWorkingBody() {
  if (!workingBody_) return;
  KyrVqBody* body = workingBody_;
  // The field is cleared before the calls below, so a second call returns at once, even if one of
  // them throws. This matters because CleanMultiVolumes removes the body before the destructor's
  // Clear asks for it again.
  workingBody_ = nullptr;
  // The operands' cells are active in the working body and hold it: they leave it first, or the
  // body would die later under the first of them made active elsewhere.
  body->Inactivate(0);
  if (KyrGeoFactory* factory = body->GetFactory()) factory->Remove(body);
}

// ---- Levels ------------------------------------------------------------------------------

int KyrBooleanFaceEqualityManager::CachedLevel() {
  // 65535 marks a level not read yet. The level read is clamped to 0..65534 so that it can never
  // equal the mark: -3 is kept as 0 and 70000 as 65534. The configuration is therefore asked once
  // per manager, and a later change of level is not seen.
  if (cachedLevel_ == 65535) {
    KyrSoftwareConfiguration* configuration =
        parameters_ ? parameters_->_SoftwareConfiguration : nullptr;
    const int level = configuration ? configuration->GetOrxLevel("") : 0;
    cachedLevel_ = static_cast<uint16_t>(level < 0 ? 0 : (level > 65534 ? 65534 : level));
  }
  return cachedLevel_;
}

bool KyrBooleanFaceEqualityManager::InHotFixWindow(int level) const {
  return level >= HotFixWindowLow() && level <= HotFixWindowHigh();
}

// Answers 1 for a cell that is not shared, and also for null or before the shared table exists; a
// shared cell gives 0. From the incompatible-edges level on, or inside the hot-fix window, a
// shared cell that is also recorded as incompatible gives 1 again, as if it were not shared.
int KyrBooleanFaceEqualityManager::LocateFace(KyrCell* cell) {
  if (!sharedCells_ || !cell || !sharedCells_->Locate(cell)) return 1;
  const int level = CachedLevel();
  if (level < KyrOrxVersionLevel_Boolean_FEM_AddAdjacentIncompatibleEdges && !InHotFixWindow(level))
    return 0;
  return incompatibleCells_ && incompatibleCells_->Locate(cell) ? 1 : 0;
}

// Null means the face has no record yet, or the record table is not made. FillShell uses the first
// case to decide when to create one.
KyrSubdSharedFaceRecord* KyrBooleanFaceEqualityManager::GetRecord(KyrCell* face) const {
  return records_ ? static_cast<KyrSubdSharedFaceRecord*>(records_->LocateAssoc(face)) : nullptr;
}

// ---- Initialisation ----------------------------------------------------------------------

void KyrBooleanFaceEqualityManager::Initialise() {
  // Without both bodies and the first cell table nothing is built and nothing is thrown. The
  // tables then stay null, which LocateFace, GetRecord and Clear allow for.
  if (!firstBody_ || !secondBody_ || !firstCells_) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  sharedCells_ = new KyrAdaptiveHashTable();
  sharedFaces_ = new KyrAdaptiveHashTable();
  insertedSharedFaces_ = new KyrAdaptiveHashTable();
  boundaryEdges_ = new KyrAdaptiveHashTable();
  sharedEdges_ = new KyrAdaptiveHashTable();
  sharedVertices_ = new KyrAdaptiveHashTable();
  changedShells_ = new KyrAdaptiveHashTable();
  incompatibleCells_ = new KyrAdaptiveHashTable();
  firstWorkingDomains_ = new KyrListPtrKyrDomain(firstBody_->GetNbDomains());
  secondWorkingDomains_ = new KyrListPtrKyrDomain(secondBody_->GetNbDomains());
  firstWorkingShells_ = new KyrListPtrKyrDomain();
  secondWorkingShells_ = new KyrListPtrKyrDomain();
  firstLoops_ = new KyrListPtrKyrDomain();

  // The shared cells: the smaller table is walked, the larger one probed.
  secondCells_ = CellsOf(secondBody_, -1);
  firstFaces_ = CellsOf(firstBody_, 2);
  secondFaces_ = CellsOf(secondBody_, 2);
  // With 10 cells on one side and 1000 on the other, this makes 10 probes instead of 1000. The
  // result is the same set either way, since a cell is kept only when both tables hold it; on
  // equal sizes the first table is walked.
  const bool firstSmaller = firstCells_->Size() <= secondCells_->Size();
  KyrCellHashTable* walked = firstSmaller ? firstCells_ : secondCells_;
  KyrCellHashTable* probed = firstSmaller ? secondCells_ : firstCells_;
  for (int i = 0; i < walked->Size(); ++i) {
    KyrCell* cell = walked->Get(i);
    if (probed->Locate(cell)) sharedCells_->Insert(cell);
  }
  // Has to come before the record table, which is sized by the number of shared faces, and before
  // the mirroring, which asks sharedFaces_ about every face it meets.
  SortSharedCells();

  records_ = new KyrOrxHashTableWithAssoc(sharedFaces_->Size());
  // Gathered before the mirroring because FillShell compares the loops of the second operand's
  // faces with this list; if it were empty then, no face would be cloned.
  firstBody_->GetAllDomains(1, 2, *firstLoops_);

  factory_ = firstBody_->GetFactory();
  KyrBody* made = factory_ ? factory_->CreateBody(1, "", __FILE__, __LINE__) : nullptr;
  workingBody_ = KyrOrxTopologyImpl::GetImplementVqBody(made);
  if (!workingBody_) KyrSubdBlockThrowInternalError();

  // The first operand goes first, so in the record of a shared face the entries of operand 1 come
  // before those of operand 2.
  MirrorDomains(firstBody_, 1);
  MirrorDomains(secondBody_, 2);
  workingBody_->EnsureInverseCache(workingBody_, kActivationName, 0);
}

// Splits the shared cells by dimension. Shared volumes get no table of their own and stay in
// sharedCells_ only. A cell without implementation is reported and passed over.
void KyrBooleanFaceEqualityManager::SortSharedCells() {
  for (int i = 0; i < sharedCells_->Size(); ++i) {
    auto* cell = static_cast<KyrCell*>(sharedCells_->Get(i));
    KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(cell);
    if (!vq) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    switch (vq->GetDimension()) {
      case 0:
        sharedVertices_->Insert(cell);
        break;
      case 1:
        sharedEdges_->Insert(cell);
        break;
      case 2: {
        sharedFaces_->Insert(cell);
        KyrListPtrKyrCell edges;
        vq->GetAllCells(edges, 1);
        // Every edge of a shared face goes in, without asking whether the edge is itself in
        // sharedCells_.
        for (int e = 1; e <= edges.Size(); ++e) boundaryEdges_->Insert(edges[e]);
        break;
      }
      default:
        break;
    }
  }
}

// Rebuilds the operand's structure in the working body. Lumps, volumes and shells are new objects,
// but the faces put into the shells are the operand's own, apart from those FillShell leaves out
// or clones. A lump is copied volume by volume and shell by shell; a shell that is directly a
// domain of the body is mirrored straight into the working body.
void KyrBooleanFaceEqualityManager::MirrorDomains(KyrVqBody* body, short operand) {
  KyrListPtrKyrDomain* workingDomains = operand == 1 ? firstWorkingDomains_ : secondWorkingDomains_;
  KyrSubdVolumeDuplicationMemory* memory =
      parameters_ ? parameters_->_VolumeDuplicationMemory : nullptr;
  for (int d = 1; d <= body->GetNbDomains(); ++d) {
    KyrVqDomain* domain = KyrOrxTopologyImpl::GetImplementVqDomain(body->GetDomain(d));
    if (!domain) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    if (KyrVqLump* lump = domain->CastToLump()) {
      KyrVqLump* newLump = workingBody_->CreateLumpInContainer();
      workingBody_->AddDomain(PublicDomain(newLump), 3);
      for (int v = 1; v <= lump->GetNbCellUses(); ++v) {
        KyrVqCell* cell = lump->GetCellImpl(v);
        KyrVqVolume* volume = cell ? cell->CastToVolume() : nullptr;
        if (!volume) continue;
        KyrVqVolume* newVolume =
            KyrOrxTopologyImpl::GetImplementVqVolume(workingBody_->CreateVolume());
        if (!newVolume) KyrSubdBlockThrowInternalError();
        newLump->AddCellImpl(newVolume, 1);
        for (int s = 1; s <= volume->GetNbDomains(); ++s) {
          short location = 1;
          // The location is read from the operand's volume and used twice, to create the working
          // shell and to add it to the new volume, so both agree with the original.
          KyrVqShell* shell = KyrOrxTopologyImpl::GetImplementVqShell(volume->GetDomain(s, &location));
          if (!shell) continue;
          KyrVqShell* working = MirrorShell(shell, operand, location);
          newVolume->AddDomain(PublicDomain(working), location);
        }
        // The boolean's memory learns that the working volume stands for the operand's.
        if (memory && memory->GetTable() &&
            memory->GetTable()->Locate(PublicCell(volume)))
          memory->Transfer(PublicCell(volume), PublicCell(newVolume));
        // Frozen only after its shells are in; the lump is likewise frozen after its last volume.
        Freeze(newVolume);
      }
      Freeze(newLump);
      workingDomains->Append(PublicDomain(newLump));
    } else if (KyrVqShell* shell = domain->CastToShell()) {
      KyrVqShell* working = MirrorShell(shell, operand, 3);
      workingBody_->AddDomain(PublicDomain(working), 3);
      workingDomains->Append(PublicDomain(working));
    }
  }
}

KyrVqShell* KyrBooleanFaceEqualityManager::MirrorShell(KyrVqShell* shell, short operand,
                                                       short location) {
  KyrVqShell* working = workingBody_->CreateShellInContainer(location);
  if (!working) KyrSubdBlockThrowInternalError();
  (operand == 1 ? firstWorkingShells_ : secondWorkingShells_)->Append(PublicDomain(working));
  FillShell(working, shell, operand);
  // The counts differ when FillShell left cells out. A shell of 6 faces, 2 of them shared, gives a
  // working shell of 4 and is recorded as changed. A cloned face replaces its original one for one
  // and does not count as a change.
  if (working->GetNbCellUses() != shell->GetNbCellUses()) changedShells_->Insert(PublicDomain(working));
  return working;
}

void KyrBooleanFaceEqualityManager::FillShell(KyrVqShell* working, KyrVqShell* shell,
                                              short operand) {
  KyrOrxJournalList* journal = parameters_ ? parameters_->_Journal : nullptr;
  KyrSubdContextForFastRunExt* context = parameters_ ? parameters_->_ContextForFastRun : nullptr;
  for (int f = 1; f <= shell->GetNbCellUses(); ++f) {
    short orientation = 1;
    KyrVqCell* cell = shell->GetCellImpl(f, &orientation);
    KyrVqFace* face = cell ? cell->CastToFace() : nullptr;
    if (!face) continue;
    KyrCell* publicFace = PublicCell(face);
    // A shared face is not added to the working shell. Its record gets one entry per use instead,
    // so a face met in one shell of each operand ends with two entries, each with its own shell
    // and orientation.
    if (sharedFaces_->Locate(publicFace)) {
      auto* record = GetRecord(publicFace);
      if (!record) {
        record = new KyrSubdSharedFaceRecord();
        records_->Insert(publicFace, record);
      }
      record->Append(PublicDomain(working), orientation, operand);
      continue;
    }
    // Faces of the first operand go in as they are; the loop test below concerns the second
    // operand only, as the list holds the first body's loops.
    if (operand == 1) {
      working->AddCellImpl(face, orientation);
      continue;
    }
    // A face of the second operand that holds loops of the first is cloned with those loops.
    KyrListPtrKyrDomain loops;
    for (int l = 1; l <= face->GetNbDomains(); ++l) {
      KyrDomain* loop = face->GetDomain(l);
      // The two bodies can have a loop in common without sharing the face that carries it: shared
      // faces have already been handled above.
      if (loop && firstLoops_->Locate(loop)) loops.Append(loop);
    }
    if (loops.Size() == 0) {
      working->AddCellImpl(face, orientation);
      continue;
    }
    KyrCloneManager clones(factory_, KyrCloneManager::kCloneType,
                           parameters_ ? parameters_->_SoftwareConfiguration : nullptr);
    clones.Add(static_cast<KyrIOrxObject*>(publicFace));
    // The loops are named to the clone manager along with the face, so that the clone gets loops
    // of its own instead of going on using those of the first operand.
    for (int l = 1; l <= loops.Size(); ++l) clones.Add(static_cast<KyrIOrxObject*>(loops[l]));
    clones.Run();
    KyrVqFace* clone = KyrOrxTopologyImpl::GetImplementVqFace(
        clones.ReadImage(static_cast<KyrIOrxObject*>(publicFace)));
    if (!clone) KyrSubdBlockThrowInternalError();
    KyrCell* publicClone = PublicCell(clone);
    if (CachedLevel() >= KyrOrxVersionLevel_BFE_UpdateHTableAllCells) {
      for (KyrCellHashTable* table : {firstCells_, secondCells_}) {
        // The clone goes only into a table that held the face, so neither table gains a cell it
        // had no counterpart for. Below this level both tables keep the original face.
        if (table->Remove(publicFace)) table->Insert(publicClone);
      }
    }
    // The fast run's analysis of the second operand learns that the clone stands for the face.
    if (context) context->IntegrateOneDuplication(2, face, clone, sharedCells_->Size());
    // The clone takes the orientation that the original face has in the operand's shell.
    working->AddCellImpl(clone, orientation);
    Freeze(clone);
    // Reported with the same code, 23, that JournalRemovedSkins uses for a face modified into
    // another, here from the operand's face to its clone. Without a journal the cloning itself is
    // unchanged.
    if (journal) {
      KyrListPtrKyrIOrxObject from, to;
      from.Append(publicFace);
      to.Append(publicClone);
      journal->Report(23, from, to);
    }
  }
}
