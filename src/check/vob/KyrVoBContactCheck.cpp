// The container of the contacts an operation recorded between cells of its input bodies, their
// clean-up, and the entry points that attach a volume-of-body operator to an operation.

#include "KyrVoBContactCheck.h"

#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrExtTopOperator.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrNewTopoSearchPointOnFaces.h"
#include "KyrCrvParam.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOperator.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVoBTool.h"
#include "KyrOrxnull.h"
#include "KyrSubdInternalError.h"
#include "KyrSurParam.h"
#include "KyrTopData.h"
#include "KyrTopJournalTools.h"
#include "KyrTopOperator.h"
#include "KyrTopVoBOperator.h"
#include "KyrTopologicalOperator.h"
#include "KyrVertex.h"

namespace {

constexpr const char* kSource = "CheckOperators/KyrVoBContactCheck";

// Frees both the parameters and the list that holds them, so a list passed here must be heap
// allocated and must not be used afterwards. Null is accepted.
void FreeParams(KyrListPtrKyrSurParam* params) {
  if (!params) return;
  for (KyrSurParam* param : *params) delete param;
  delete params;
}

}  // namespace

// What the copies of one check share: the contact cell lists and the parameter table.
struct KyrVoBContactCheck::Store {
  // Owns the inner lists but not the cells they point to: the destructor deletes each list and
  // leaves its cells alone.
  KyrListPtrListPOfKyrCell contacts;
  KyrOrxHashTableWithAssoc* params = nullptr;

  // Runs when the last check sharing this store lets go of it, so pointers obtained from one copy
  // stay valid while another copy lives. The table's associations are untyped, hence the cast back
  // to the parameter list before freeing; the cells used as keys are not deleted.
  ~Store() {
    for (KyrListPtrKyrCell* cells : contacts) delete cells;
    if (params) {
      for (int i = 0; i < params->Size(); ++i)
        FreeParams(static_cast<KyrListPtrKyrSurParam*>(params->GetAssoc(i)));
      delete params;
    }
  }
};

KyrVoBContactCheck::KyrVoBContactCheck() : store_(std::make_shared<Store>()) {}

// The copy shares the store but gets its own list of types: a contact added through one copy shows
// in the other, while a type added to one does not.
KyrVoBContactCheck::KyrVoBContactCheck(const KyrVoBContactCheck& other)
    : active_(other.active_), store_(other.store_), types_(other.types_) {}

KyrVoBContactCheck& KyrVoBContactCheck::operator=(const KyrVoBContactCheck& other) {
  if (this == &other) return *this;
  active_ = other.active_;
  store_ = other.store_;
  types_ = other.types_;
  return *this;
}

// Only the flag is reset here; the lists and parameters belong to the shared store and go with its
// last holder.
KyrVoBContactCheck::~KyrVoBContactCheck() { active_ = 0; }

void KyrVoBContactCheck::AddContactType(VoBContactType type) { types_.Append(type); }

void KyrVoBContactCheck::GetContactTypes(KyrRawCollint& types) const { types = types_; }

bool KyrVoBContactCheck::IsContactCellAdded(KyrCell* cell) const {
  return store_->params && store_->params->Locate(cell) != 0;
}

// Takes ownership of the parameters in every case. The table is created on first use, and when the
// cell is null or the insertion is refused the list is freed at once, so the caller must not touch
// it after the call.
void KyrVoBContactCheck::SetContactCellParam(KyrCell* cell, KyrListPtrKyrSurParam* params) {
  if (!store_->params) store_->params = new KyrOrxHashTableWithAssoc(10);
  if (!cell || !store_->params->Insert(cell, params)) FreeParams(params);
}

// The list passes to the store, which deletes it later; a null list is ignored and takes no
// position.
void KyrVoBContactCheck::SetVoBContactCells(KyrListPtrKyrCell* cells) {
  if (cells) store_->contacts.Append(cells);
}

// Gives the live list, not a copy: edits made through it reach every check that shares the store.
KyrListPtrListPOfKyrCell* KyrVoBContactCheck::GetVoBContactCells() const {
  return &store_->contacts;
}

KyrOrxHashTableWithAssoc* KyrVoBContactCheck::GetContactCellsWithParamsHT() const {
  return store_->params;
}

KyrListPtrKyrSurParam* KyrVoBContactCheck::GetContactCellParams(KyrCell* cell) const {
  return store_->params ? static_cast<KyrListPtrKyrSurParam*>(store_->params->LocateAssoc(cell))
                        : nullptr;
}

// Positions count from 1, and one out of range is ignored. The cell list is deleted before its
// slot is removed, so later contacts move down by one: after removing position 2 of 3, the former
// third is at 2. Parameters recorded for the cells stay in the table.
void KyrVoBContactCheck::RemoveContact(int position) {
  KyrListPtrListPOfKyrCell& contacts = store_->contacts;
  if (position < 1 || position > contacts.Size()) return;
  delete contacts[position];
  contacts.RemovePosition(position);
  // The types follow the contacts one to one; a list of types that is already shorter keeps
  // its order and loses nothing that belongs to another contact.
  if (position <= types_.Size()) types_.RemovePosition(position);
}

// Reduces a contact of exactly one face, one edge and one vertex to the face and the edge. Any
// other makeup is left as it is: two faces and an edge also count three cells, but no vertex is
// found and nothing is removed.
void CleanVoBContactCellSet(KyrListPtrKyrCell* cells) {
  if (!cells || cells->Size() != 3) return;
  KyrCell* face = nullptr;
  KyrCell* edge = nullptr;
  KyrCell* vertex = nullptr;
  for (KyrCell* cell : *cells) {
    if (!cell) KyrSubdBlockThrowInternalError();
    if (dynamic_cast<KyrFace*>(cell))
      face = cell;
    else if (dynamic_cast<KyrEdge*>(cell))
      edge = cell;
    else if (dynamic_cast<KyrVertex*>(cell))
      vertex = cell;
  }
  if (face && edge && vertex) cells->RemoveValue(vertex);
}

// Hands the parameters over to the new key without freeing them. Nothing moves when the target
// already has an entry, so its own parameters are not displaced.
void KyrVoBContactCheck::MoveContactCellParams(KyrCell* from, KyrCell* to) {
  KyrOrxHashTableWithAssoc* table = store_->params;
  if (!table || from == to || !table->Locate(from) || table->Locate(to)) return;
  // The pointer must be read before the entry is removed, since the key no longer leads to it
  // afterwards.
  void* params = table->LocateAssoc(from);
  table->Remove(from);
  table->Insert(to, params);
}

void CleanVoBContactCells(KyrVoBContactCheck* check) {
  if (!check) return;
  for (KyrListPtrKyrCell* cells : *check->GetVoBContactCells()) CleanVoBContactCellSet(cells);
}

// Brings the contacts back to the cells the journal starts from. A cell with exactly one first
// that is another cell is replaced by it; a cell that is its own first and was produced by the
// operation makes the whole contact go. With no first, or several, the cell stays.
void CheckOriginalContactCell(KyrTopOperator* op, KyrVoBContactCheck* check) {
  KyrListPtrListPOfKyrCell* contacts = check ? check->GetVoBContactCells() : nullptr;
  KyrOrxJournalList* journal = op ? op->GetJournal() : nullptr;
  if (!contacts || contacts->Size() == 0 || !journal) return;
  journal->Dump(KyrOrxOutput::GetOut());

  // One table for the items that produce cells (creation, modification, subdivision,
  // absorption); the cells that a keep item names were not produced by the operation.
  KyrOrxHashTable produced(2);
  KyrOrxHashTable* tables[6] = {&produced, &produced, &produced, &produced, nullptr, nullptr};
  KyrTopJournalTools::GetAllGeometries(journal, 0, tables, nullptr, 1, 1, 0, 0);

  int position = 1;
  while (position <= contacts->Size()) {
    KyrListPtrKyrCell* cells = (*contacts)[position];
    bool dropped = false;
    // A dropped contact's list is gone: the walk of its cells stops before reading it again.
    for (int i = 1; !dropped && cells && i <= cells->Size(); ++i) {
      KyrCell* cell = (*cells)[i];
      if (!cell) continue;
      KyrListPtrKyrIOrxObject firsts;
      journal->FindFirsts(cell, firsts, 2);
      if (firsts.Size() != 1) continue;
      auto* first = dynamic_cast<KyrCell*>(firsts[1]);
      if (first && first != cell) {
        // The list entry and the parameter key change together, so a lookup by the cell now in the
        // contact still finds its parameters.
        cells->Replace(i, first);
        check->MoveContactCellParams(cell, first);
      } else if (firsts[1] == cell && produced.Locate(static_cast<KyrIOrxObject*>(cell))) {
        check->RemoveContact(position);
        dropped = true;
      }
    }
    // After a drop the next contact already sits at this position, so advancing would skip it.
    if (!dropped) ++position;
  }
}

namespace {

// The topological data of a volume-of-body operator made for an operation: the operation's
// configuration and no journal.
KyrTopVoBOperatorProItf* CreateOperatorFor(KyrExtTopOperator* extension, KyrOrxVoBTool* tool) {
  // Callers check the extension and the tool beforehand; both are dereferenced here without a
  // test.
  KyrTopData data(extension->GetTopData().GetSoftwareConfiguration(), nullptr);
  return KyrCreateTopVoBOperatorProItf(extension->GetFactory(), &data, nullptr, tool->options);
}

bool WarningsOn(KyrExtTopOperator* extension) {
  KyrOrxOperator* op = extension->GetOperator();
  return op && op->GetWarningMode() == kKyrOrxWarningOn;
}

}  // namespace

// Without a tool, nothing is attached unless forced, in which case a tool with three checks on is
// set first. An existing tool keeps its own options even when forced.
bool CreateVoBForBooleanOperator(KyrExtTopOperator* extension, KyrTopologicalOperator* toolbox,
                                 bool force) {
  if (!extension) {
    KyrOrxnull(kSource, __LINE__);
    return false;
  }
  KyrOrxVoBTool* tool = extension->GetVoBTool();
  if (!tool) {
    if (!force) return false;
    KyrOrxVoBTool all;
    all.options.intersectionBetweenCells = 1;
    all.options.geometricSelfIntersection = 1;
    all.options.nonManifoldCreation = 1;
    all.background = 0;
    extension->SetVoBTool(&all);
    // The tool is read back from the extension, so the operator is built from what the extension
    // holds rather than from the local one.
    tool = extension->GetVoBTool();
    if (!tool) return false;
  }
  KyrTopVoBOperatorProItf* op = CreateOperatorFor(extension, tool);
  if (!op) return false;
  KyrVoBContactCheck* check = op->CreateVoBContactCheck();
  // The toolbox receives the contact check of the new operator, which is how contacts recorded
  // during the operation reach it.
  if (toolbox && check) toolbox->SetVoBContactCheck(check);
  if (WarningsOn(extension)) op->ActivateVoBWarnings();
  extension->ReplaceVoBOperator(op);
  return true;
}

// An existing tool is accepted only if its non-manifold check is already on; its options are never
// changed here.
bool CreateVoBForNonManifoldWarning(KyrExtTopOperator* extension, KyrListPtrKyrBody* bodies) {
  if (!extension) {
    KyrOrxnull(kSource, __LINE__);
    return false;
  }
  KyrOrxVoBTool* tool = extension->GetVoBTool();
  if (!tool) {
    KyrOrxVoBTool nonManifold;
    nonManifold.options.nonManifoldCreation = 1;
    nonManifold.background = 0;
    extension->SetVoBTool(&nonManifold);
    tool = extension->GetVoBTool();
    if (!tool) {
      KyrOrxnull(kSource, __LINE__);
      return false;
    }
  } else if (!tool->options.nonManifoldCreation) {
    KyrOrxnull(kSource, __LINE__);
    return false;
  }
  KyrTopVoBOperatorProItf* op = CreateOperatorFor(extension, tool);
  if (!op) {
    KyrOrxnull(kSource, __LINE__);
    return false;
  }
  if (WarningsOn(extension)) op->ActivateVoBWarnings();
  if (bodies) op->SetInputBodies(bodies);
  extension->ReplaceVoBOperator(op);
  return true;
}

// Answers 1 or 0, with 0 also for a null argument. With the vertex on an edge of the face, the
// index is positive and the edge is set, so the answer is 1 only if onBoundary is nonzero.
unsigned char IsVertexInsideFace(KyrGeoFactory* factory, KyrTopData* data, KyrVertex* vertex,
                                 KyrFace* face, double tolerance, unsigned char onBoundary) {
  if (!factory || !data || !vertex || !face) return 0;
  KyrListPtrKyrFace faces;
  faces.Append(face);
  KyrSurParam surface;
  KyrCrvParam curve;
  int index = 0;
  KyrEdge* edge = nullptr;
  // The search gets the address of the by-value tolerance, so the caller's variable cannot change.
  KyrNewTopoSearchPointOnFaces(factory, data, faces, vertex, surface, index, curve, edge,
                               &tolerance);
  // Found on the face; on one of its edges only counts when the boundary does.
  return index > 0 && (onBoundary || !edge) ? 1 : 0;
}
