/*
 * Ties the bodies that an object has in different thread contexts to the persistent cells that
 * represent their cells. A body is set for a context first, since this also creates the table
 * without which AddPersistentCell does nothing; AddKyrCell then attaches the body's cells to
 * existing persistent cells or to new ones. Queries on boundaries, border edges and reported cells
 * are computed on first use and kept in tables and lists owned here. A queue of cells lets
 * boundary queries fill that store for further cells as they go. Clear gives back the
 * representations, the stored results and the references on the bodies.
 */
#include "KyrPersistentBody.h"

#include "KyrAutoBaseThreadContext.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFaceHashTable.h"
#include "KyrGMTopoUtilities.h"
#include "KyrListPtrOf.h"
#include "KyrOrxContainer.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxTransaction.h"
#include "KyrOrxnull.h"
#include "KyrPersistentCell.h"
#include "KyrPersistentCellFactory.h"
#include "KyrPersistentCellTools.h"
#include "KyrRawColl.h"
#include "KyrTopObjInternalError.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqTools.h"
#include "KyrVqTopology.h"
#include "KyrWeekVersioning.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "NewTopoProtectedUtilities.h"
#include "TopologicalBasic.h"

KYR_DEFINE_POOL(KyrPersistentBody, kyrorxPoolTEMP, 16)

using KyrPersistentCellTools::DimensionOf;

KyrPersistentBody::KyrPersistentBody(KyrPersistentCellFactory& factory)
    : KyrOwnedByPersistentCellFactory(factory) {}

KyrPersistentBody::KyrPersistentBody(const KyrPersistentBody& other)
    : KyrOwnedByPersistentCellFactory(other),
      bodies_(other.bodies_),
      threadContexts_(other.threadContexts_),
      modifiable_(other.modifiable_),
      persistentCells_(other.persistentCells_),
      persistentCellsHTab_(other.persistentCellsHTab_),
      expectedCellsForReporting_(other.expectedCellsForReporting_),
      borderEdges_(other.borderEdges_),
      bnddFacesKeys_(other.bnddFacesKeys_),
      bnddFacesLists_(other.bnddFacesLists_),
      bnddCellsKeys_(other.bnddCellsKeys_),
      bnddCellsFaceLists_(other.bnddCellsFaceLists_),
      bnddCellsEdgeLists_(other.bnddCellsEdgeLists_),
      bnddCellsIntLists_(other.bnddCellsIntLists_),
      cellsToFindBoundaries_(other.cellsToFindBoundaries_),
      allCells_(other.allCells_),
      userPersistentCells_(other.userPersistentCells_) {}

// The base's clearing runs here whatever the class: a persistent skin's own Clear does
// nothing, its data are cleared by this destructor.
KyrPersistentBody::~KyrPersistentBody() {
  KyrPersistentBody::Clear();
  delete bnddFacesKeys_;
  delete bnddCellsKeys_;
}

const char* KyrPersistentBody::GetClassNameW() const { return "KyrPersistentBody"; }

// Life and bodies ------------------------------------------------------------------------------

int KyrPersistentBody::LocateThreadContext(const KyrAutoBaseThreadContext& context) const {
  // Contexts are compared by address. The result is a position from 1, or 0 when the context is
  // unknown, and the same position in bodies_ holds the body of that context.
  return threadContexts_.Locate(&context);
}

const KyrAutoBaseThreadContext* KyrPersistentBody::GetThreadContext(int index) const {
  return index >= 1 && index <= threadContexts_.Size() ? threadContexts_[index] : nullptr;
}

void KyrPersistentBody::AppendThreadContext(const KyrAutoBaseThreadContext& context) {
  if (LocateThreadContext(context)) return;
  // The address is stored, not a copy, so the context object must live as long as it is registered
  // here. The null body appended with it keeps the two lists at the same length; SetKyrBody fills
  // the slot later.
  threadContexts_.Append(&context);
  bodies_.Append(nullptr);
}

KyrBody* KyrPersistentBody::GetBody(const KyrAutoBaseThreadContext& context) const {
  const int index = LocateThreadContext(context);
  // An unknown context and a registered one without a body end in the same error report. Code that
  // accepts a missing body should look at bodies_ directly, as IsActive does.
  if (index && bodies_[index]) return bodies_[index];
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << "ERROR : KyrPersistentBody::GetBody() KyrPersistentCellInfra has already deleted the "
         "body."
      << "\n";
  out << "ERROR : You have to call ProtectResultPersistentBodyFromDeletion()."
      << "\n";
  KyrOrxnull(__FILE__, __LINE__);
  return nullptr;
}

void KyrPersistentBody::SetKyrBody(const KyrAutoBaseThreadContext& context, KyrBody* body,
                                   bool frozen, bool prepareInternalData, int hashSize) {
  const int index = LocateThreadContext(context);
  // The new reference is taken before the old one is released. If the same body is set again while
  // this object holds its only reference, the count goes 1, 2, 1; in the other order it would
  // reach 0 and the body would be lost.
  if (body) body->AddRef();
  if (index) {
    if (bodies_[index]) bodies_[index]->Release();
    bodies_[index] = body;
  } else {
    threadContexts_.Append(&context);
    bodies_.Append(body);
  }
  if (frozen) {
    // A body declared frozen that still reports itself modifiable is reported, unless a run
    // transaction (kind 256) is open.
    constexpr int kRunTransaction = 256;
    const bool inRun = KyrOrxTransaction::AreUsed() &&
                       (KyrOrxTransaction::GetKindsInUse() & kRunTransaction) != 0 &&
                       KyrOrxTransaction::TrueSearch(kRunTransaction) != nullptr;
    KyrVqBody* impl = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
    if (impl && !impl->IsFrozen() && !impl->HasBeenCompletedAsNoMoreModifiable() && !inRun)
      KyrOrxnull(__FILE__, __LINE__);
  } else {
    // A frozen body leaves the mark as it is, so one modifiable body among several contexts is
    // enough to set it. Freeze and Clear set it back to 0.
    modifiable_ = 1;
  }
  // Both branches create the table of persistent cells. The first sizes it from the reported cells
  // of the body, the second from the caller's hint, where a negative hint counts as 0.
  if (prepareInternalData)
    PrepareInternalDataFromBody(context);
  else
    persistentCellsHTab_ = new KyrTFOHashTable<KyrPersistentCell>(hashSize < 0 ? 0 : hashSize);
}

void KyrPersistentBody::PrepareInternalDataFromBody(const KyrAutoBaseThreadContext& context) {
  if (!expectedCellsForReporting_) ComputeExpectedCellsForReporting(context);
  // The reported cells serve as an estimate of the number of persistent cells, with half as much
  // again for room: 10 cells ask for a size of 15, and no cells for 0.
  const int n = expectedCellsForReporting_ ? expectedCellsForReporting_->Size() : 0;
  persistentCellsHTab_ = new KyrTFOHashTable<KyrPersistentCell>(n + n / 2);
}

void KyrPersistentBody::ComputeExpectedCellsForReporting(const KyrAutoBaseThreadContext& context) {
  // There is one table for the whole object, not one per context: the context that first yields a
  // result fills it, and later calls return here until Clear deletes it.
  if (expectedCellsForReporting_) return;
  const int index = LocateThreadContext(context);
  // A registered context whose body is still missing is left quietly. An unknown context goes on
  // to GetBody, which reports it.
  if (index && !bodies_[index]) return;
  KyrBody* body = GetBody(context);
  if (!body) return;
  KyrVqTools::GetExpectedCellsForReporting(body, expectedCellsForReporting_, 0, 0);
}

bool KyrPersistentBody::IsActive(const KyrAutoBaseThreadContext& context) const {
  const int index = LocateThreadContext(context);
  // The slot is read directly instead of through GetBody, so asking about a context without a body
  // answers false and reports nothing.
  KyrBody* body = index ? bodies_[index] : nullptr;
  KyrVqBody* impl = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  return impl && impl->IsActive();
}

void KyrPersistentBody::Freeze() {
  modifiable_ = 0;
  for (KyrBody* body : bodies_) {
    if (!body) continue;
    // The try block is inside the loop, so when the handler returns, an error on one body does not
    // keep the following bodies from being frozen.
    try {
      FreezeKyrBody(body);
    } catch (KyrError&) {
      KyrTopObjInternalError::RethrowIfNotYetBuilt();
    }
  }
}

void KyrPersistentBody::Clear() {
  delete borderEdges_;
  borderEdges_ = nullptr;
  delete expectedCellsForReporting_;
  expectedCellsForReporting_ = nullptr;
  delete userPersistentCells_;
  userPersistentCells_ = nullptr;
  // The table goes before the representations are removed. RemovePersistentCell tests it first, so
  // a call to it from the loop below would leave persistentCells_ alone.
  delete persistentCellsHTab_;
  persistentCellsHTab_ = nullptr;
  // The loop runs over a copy, so its iteration does not depend on changes made to
  // persistentCells_ while the cells drop their representation.
  const KyrListPtrKyrPersistentCell cells = persistentCells_;
  for (KyrPersistentCell* cell : cells)
    if (cell) cell->RemoveRepresentation(this);
  persistentCells_.RemoveAll();
  modifiable_ = 0;
  // The lists hold pointers to lists created in GetBnddFaces and GetBnddCells and owned here, so
  // emptying the outer list alone would leak the inner ones.
  for (int i = bnddFacesLists_.Size(); i >= 1; --i) {
    delete bnddFacesLists_[i];
    bnddFacesLists_[i] = nullptr;
  }
  bnddFacesLists_.RemoveAll();
  for (int i = bnddCellsFaceLists_.Size(); i >= 1; --i) {
    delete bnddCellsFaceLists_[i];
    bnddCellsFaceLists_[i] = nullptr;
  }
  bnddCellsFaceLists_.RemoveAll();
  for (int i = bnddCellsEdgeLists_.Size(); i >= 1; --i) {
    delete bnddCellsEdgeLists_[i];
    bnddCellsEdgeLists_[i] = nullptr;
  }
  bnddCellsEdgeLists_.RemoveAll();
  for (int i = bnddCellsIntLists_.Size(); i >= 1; --i) {
    delete bnddCellsIntLists_[i];
    bnddCellsIntLists_[i] = nullptr;
  }
  bnddCellsIntLists_.RemoveAll();
  delete allCells_;
  allCells_ = nullptr;
  for (int i = 1; i <= bodies_.Size(); ++i) {
    KyrBody* body = bodies_[i];
    // The slot is cleared before the release, so code that runs during the release and comes back
    // to this object does not find a pointer to a body that may be gone.
    bodies_[i] = nullptr;
    if (body) body->Release();
  }
  bodies_.RemoveAll();
  threadContexts_.RemoveAll();
}

void KyrPersistentBody::Dispose(bool removeBodiesFromFactory) {
  // As in Clear, a copy is walked while the cells drop their representation; here a null entry is
  // reported as well.
  const KyrListPtrKyrPersistentCell cells = persistentCells_;
  for (KyrPersistentCell* cell : cells) {
    if (cell)
      cell->RemoveRepresentation(this);
    else
      KyrOrxnull(__FILE__, __LINE__);
  }
  persistentCells_.RemoveAll();
  // The table is emptied but kept, so AddPersistentCell still works after this call, whereas after
  // Clear it needs a new SetKyrBody.
  if (persistentCellsHTab_) persistentCellsHTab_->RemoveAll();
  for (int i = 1; i <= bodies_.Size(); ++i) {
    KyrBody* body = bodies_[i];
    if (!body) continue;
    // The removal from the container comes before the release, while the reference held here still
    // keeps the body and its implementation object alive.
    if (removeBodiesFromFactory) {
      KyrOrxObject* impl = body->GetImpl(1);
      if (KyrOrxContainer* container = impl ? impl->GetContainer() : nullptr)
        container->Remove(impl);
    }
    bodies_[i] = nullptr;
    body->Release();
  }
  bodies_.RemoveAll();
  threadContexts_.RemoveAll();
}

// Persistent cells -----------------------------------------------------------------------------

void KyrPersistentBody::AddPersistentCell(KyrPersistentCell* cell) {
  // The table answers membership and the list keeps the order of insertion, so both must hold the
  // same cells. A null cell or one already present changes nothing.
  if (!persistentCellsHTab_ || !cell || persistentCellsHTab_->Contains(cell)) return;
  persistentCellsHTab_->Insert(cell);
  persistentCells_.Append(cell);
}

void KyrPersistentBody::RemovePersistentCell(KyrPersistentCell* cell) {
  if (persistentCellsHTab_ && persistentCellsHTab_->Contains(cell)) {
    persistentCellsHTab_->Remove(cell);
    // The cell leaves table and list together. The user table is tested separately below, because
    // a cell can be entered there without being among the persistent cells.
    persistentCells_.RemoveValue(cell);
  }
  if (userPersistentCells_ && userPersistentCells_->Contains(cell))
    userPersistentCells_->Remove(cell);
}

void KyrPersistentBody::AddUserPersistentCell(KyrPersistentCell* cell) {
  // The user table is created on first use, so a null pointer means that no user cell has been
  // added since construction or Clear.
  if (!userPersistentCells_) userPersistentCells_ = new KyrTFOHashTable<KyrPersistentCell>(101);
  if (!userPersistentCells_) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  userPersistentCells_->Insert(cell);
}

void KyrPersistentBody::AddUserPersistentCells(const KyrListPtrKyrPersistentCell& cells) {
  if (!userPersistentCells_)
    userPersistentCells_ = new KyrTFOHashTable<KyrPersistentCell>(cells.Size());
  if (!userPersistentCells_) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  for (KyrPersistentCell* cell : cells) userPersistentCells_->Insert(cell);
}

KyrPersistentCell* KyrPersistentBody::AddKyrCell(const KyrAutoBaseThreadContext& context,
                                                 KyrCell* cell, int orientation, const int* type,
                                                 bool flag,
                                                 KyrListPtrKyrPersistentCell* knownCells) {
  if (!cell) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrListPtrKyrPersistentCell own;
  // A list given by the caller is worked on directly and comes back without its null entries and
  // union cells. Without one, the persistent cells already tied to the cell are looked up into a
  // local list.
  KyrListPtrKyrPersistentCell* candidates = knownCells;
  if (!candidates) {
    KyrPersistentCell::GetPersistentCellListFromKyrCell(GetPersistentCellFactory(), cell, own);
    candidates = &own;
  }
  if (candidates->Size()) {
    for (int i = 1; i <= candidates->Size(); ++i) {
      KyrPersistentCell* p = (*candidates)[i];
      if (!p) continue;
      // Union cells do not take a representation here. Their entry is set to null and removed
      // after the loop, so positions do not shift during the walk. For a list (U, A, B) with U a
      // union, A and B get the representation, the list becomes (A, B) and A is returned.
      if (p->IsAUnionPersistentCell()) {
        (*candidates)[i] = nullptr;
        continue;
      }
      p->SetRepresentationInContainer(context, this, cell, orientation, type, flag);
    }
    // Walking from the end keeps the positions still to be visited unchanged when an entry is
    // removed.
    for (int i = candidates->Size(); i >= 1; --i)
      if (!(*candidates)[i]) candidates->RemovePosition(i);
    if (candidates->Size()) return (*candidates)[1];
  }
  // Reached when there was no candidate or when nothing but unions and null entries was found. The
  // new cell is returned but not added to the caller's list.
  KyrPersistentCellFactory& factory = GetPersistentCellFactoryRef();
  KyrPersistentCell* created = nullptr;
  // The dimension selects the kind: 2 gives a face, 1 an edge, 0 a vertex. Other dimensions are
  // reported and answered with null.
  switch (DimensionOf(cell)) {
    case 2:
      created = factory.CreatePersistentFace();
      break;
    case 1:
      created = factory.CreatePersistentEdge();
      break;
    case 0:
      created = factory.CreatePersistentVertex();
      break;
    default:
      KyrOrxnull(__FILE__, __LINE__);
      return nullptr;
  }
  if (!created) return nullptr;
  created->SetRepresentationInContainer(context, this, cell, orientation, type, flag);
  return created;
}

KyrPersistentEdge* KyrPersistentBody::AddKyrEdge(const KyrAutoBaseThreadContext& context,
                                                 KyrEdge* edge, int orientation) {
  KyrPersistentCell* cell = AddKyrCell(context, edge, orientation, nullptr, false, nullptr);
  KyrPersistentEdge* persistentEdge = cell ? cell->GetAsPersistentEdge() : nullptr;
  // Null is reported here both when no cell came back and when the first candidate is not an edge,
  // so the caller has to test the result.
  if (!persistentEdge) KyrOrxnull(__FILE__, __LINE__);
  return persistentEdge;
}

KyrPersistentVertex* KyrPersistentBody::AddKyrVertex(const KyrAutoBaseThreadContext& context,
                                                     KyrVertex* vertex) {
  KyrPersistentCell* cell = AddKyrCell(context, vertex, 0, nullptr, false, nullptr);
  KyrPersistentVertex* persistentVertex = cell ? cell->GetAsPersistentVertex() : nullptr;
  if (!persistentVertex) KyrOrxnull(__FILE__, __LINE__);
  return persistentVertex;
}

void KyrPersistentBody::SetOrientationFromGeometryInContainer(
    const KyrAutoBaseThreadContext& context, KyrCell* cell, int value) {
  KyrListPtrKyrPersistentCell cells;
  KyrPersistentCell::GetPersistentCellListFromKyrCell(GetPersistentCellFactory(), cell, cells);
  for (KyrPersistentCell* p : cells) {
    if (!p) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
    p->SetOrientationFromGeometryInContainer(this, context, cell, value);
  }
}

namespace {
// Removes the repeated values, keeping the first of each.
void RemoveRepeats(KyrRawCollint& values) {
  // Going backwards, a value is removed when its first position lies before the current one. In
  // (1, -1, 1), position 3 goes because 1 is first found at 1, position 2 stays, and the result is
  // (1, -1).
  for (int i = values.Size(); i >= 2; --i)
    if (values.Locate(values[i]) < i) values.RemovePosition(i);
}

// The orientations and types that the views of `candidates` give `cell` in the container that
// holds it (types only from views typing every cell), repeats removed.
void CollectOrientationsAndTypes(const KyrListPtrKyrPersistentCell& candidates, KyrCell* cell,
                                 KyrRawCollint* orientations, KyrRawCollint* types) {
  for (KyrPersistentCell* p : candidates) {
    if (!p) continue;
    const KyrAutoBaseThreadContext* context = nullptr;
    KyrPersistentBody* container = p->FindContainer(cell, context);
    // The values are read in whatever container holds the cell, which need not be this body. A
    // persistent cell without such a container has no say in the result.
    if (!container || !context) continue;
    KyrListPtrKyrCell cells;
    KyrRawCollint ownOrientations;
    KyrRawCollint ownTypes;
    p->GetRepresentationInContainer(*context, container, cells, &ownOrientations, 1, &ownTypes);
    const int k = cells.Locate(cell);
    if (!k) continue;
    if (orientations && k <= ownOrientations.Size()) orientations->Append(ownOrientations[k]);
    // Types are matched to cells by position, which holds only when there is one type per cell.
    // With 3 cells and 2 types the match would be uncertain, so the types are ignored.
    if (types && ownTypes.Size() == cells.Size()) types->Append(ownTypes[k]);
  }
  // After this a list of size 1 means that the views agree, which is the test the callers make.
  if (orientations) RemoveRepeats(*orientations);
  if (types) RemoveRepeats(*types);
}
}  // namespace

short KyrPersistentBody::FindExistingPersistentCellsOrientation(
    KyrCell* cell, KyrListPtrKyrPersistentCell* candidates) const {
  KyrListPtrKyrPersistentCell own;
  if (!candidates) {
    KyrPersistentCell::GetPersistentCellListFromKyrCell(GetPersistentCellFactory(), cell, own);
    candidates = &own;
  }
  KyrRawCollint orientations;
  CollectOrientationsAndTypes(*candidates, cell, &orientations, nullptr);
  // Returns the orientation when the views agree and 0 when there is none or they differ: (1, 1)
  // gives 1, (1, -1) gives 0. A result of 0 can also be an orientation they agree on.
  return static_cast<short>(orientations.Size() == 1 ? orientations[1] : 0);
}

int* KyrPersistentBody::FindExistingPersistentCellsType(
    KyrCell* cell, KyrListPtrKyrPersistentCell* candidates) const {
  KyrListPtrKyrPersistentCell own;
  if (!candidates) {
    KyrPersistentCell::GetPersistentCellListFromKyrCell(GetPersistentCellFactory(), cell, own);
    candidates = &own;
  }
  KyrRawCollint types;
  CollectOrientationsAndTypes(*candidates, cell, nullptr, &types);
  // The result is allocated with new and belongs to the caller, who must delete it; null means
  // that there is no common type.
  if (types.Size() == 1) return new int(types[1]);
  // When the views differ, 0 is set aside and the rest tried again: types 0 and 3 give 3, while 2
  // and 3 still give null.
  types.RemoveValue(0);
  return types.Size() == 1 ? new int(types[1]) : nullptr;
}

void KyrPersistentBody::NotifyPersistentCellsOrientationAndType(
    KyrCell* cell, const KyrAutoBaseThreadContext& context) {
  KyrListPtrKyrPersistentCell candidates;
  KyrPersistentCell::GetPersistentCellListFromKyrCell(GetPersistentCellFactory(), cell, candidates);
  KyrRawCollint orientations;
  KyrRawCollint types;
  CollectOrientationsAndTypes(candidates, cell, &orientations, &types);
  const int orientation = orientations.Size() == 1 ? orientations[1] : 0;
  // Stricter than FindExistingPersistentCellsType: 0 is not set aside, so views with types 0 and 3
  // lead to a representation without a type.
  int* type = types.Size() == 1 ? new int(types[1]) : nullptr;
  if (candidates.Size()) {
    // Existing persistent cells receive the common orientation and type for this body. When the
    // cell has none yet, AddKyrCell makes one, with orientation 0 and no type since no view could
    // supply them.
    for (KyrPersistentCell* p : candidates)
      if (p) p->SetRepresentationInContainer(context, this, cell, orientation, type, 1);
  } else {
    AddKyrCell(context, cell, orientation, type, true, nullptr);
  }
  delete type;
}

bool KyrPersistentBody::HasRepresentationInTheBodyWithSameType(
    KyrCell* cell, const KyrListPtrKyrPersistentCell& candidates) const {
  bool found = false;
  bool typed = false;
  int value = 0;
  for (int i = candidates.Size(); i >= 1; --i) {
    KyrPersistentCell* p = candidates[i];
    if (!p) continue;
    // A union among the candidates makes the answer false, whatever the others hold.
    if (p->IsAUnionPersistentCell()) return false;
    int* type = nullptr;
    if (!p->HasRepresentationInTheBody(this, cell, type)) continue;
    // The first representation found sets the reference, and the others must match it. Types 3 and
    // 3 give true, 3 and 4 give false, and so does one typed view beside an untyped one. Without a
    // representation in this body the answer is false.
    if (!found) {
      found = true;
      typed = type != nullptr;
      if (type) value = *type;
      continue;
    }
    if (typed != (type != nullptr)) return false;
    if (type && *type != value) return false;
  }
  return found;
}

// Queries --------------------------------------------------------------------------------------

void KyrPersistentBody::GetAllCells(KyrListPtrKyrPersistentCell& out, int dimension,
                                    const KyrCellHashTable* excluded) const {
  KyrTFOHashTable<KyrPersistentCell> skipped(8);
  if (excluded)
    KyrPersistentCell::GetPersistentCellHashTableFromKyrCellsInPersistentBody(
        GetPersistentCellFactory(), *excluded, this, skipped);
  // The value -1 stands for all dimensions. Other values select the cells of that dimension and
  // first empty the output.
  if (dimension != -1) {
    out.RemoveAll();
    for (KyrPersistentCell* p : persistentCells_)
      if (p && p->GetDimension() == dimension && !skipped.Contains(p)) out.Append(p);
    return;
  }
  if (skipped.Size() == 0) {
    out = persistentCells_;
    return;
  }
  for (KyrPersistentCell* p : persistentCells_)
    if (p && !skipped.Contains(p)) out.Append(p);
}

void KyrPersistentBody::GetAllCellHTab(KyrTFOHashTable<KyrPersistentCell>& out,
                                       int dimension) const {
  for (KyrPersistentCell* p : persistentCells_)
    if (p && (dimension == -1 || p->GetDimension() == dimension)) out.Insert(p);
}

void KyrPersistentBody::GetAllCellHTab(KyrOrxHashTable& out, int dimension) const {
  out.RemoveAll();
  for (KyrPersistentCell* p : persistentCells_)
    if (p && (dimension == -1 || p->GetDimension() == dimension)) out.Insert(p);
}

void KyrPersistentBody::GetAllFaces(KyrListPtrKyrPersistentFace& out) const {
  out.RemoveAll();
  for (KyrPersistentCell* p : persistentCells_) {
    if (!p) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    if (KyrPersistentFace* face = p->GetAsPersistentFace()) out.Append(face);
  }
}

void KyrPersistentBody::GetAllEdges(KyrListPtrKyrPersistentEdge& out) const {
  out.RemoveAll();
  for (KyrPersistentCell* p : persistentCells_) {
    if (!p) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    if (KyrPersistentEdge* edge = p->GetAsPersistentEdge()) out.Append(edge);
  }
}

void KyrPersistentBody::GetAllVertices(KyrListPtrKyrPersistentVertex& out) const {
  out.RemoveAll();
  for (KyrPersistentCell* p : persistentCells_) {
    if (!p) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    if (KyrPersistentVertex* vertex = p->GetAsPersistentVertex()) out.Append(vertex);
  }
}

void KyrPersistentBody::ComputeIntersectionListWithAllCells(
    const KyrListPtrKyrPersistentCell& in, KyrListPtrKyrPersistentCell& out) const {
  // Without a filled table, membership is searched in the list, at a cost that grows with the
  // number of persistent cells for every cell asked.
  if (!persistentCellsHTab_ || persistentCellsHTab_->Size() == 0) {
    for (KyrPersistentCell* p : in)
      if (persistentCells_.Locate(p) && !out.Locate(p)) out.Append(p);
    return;
  }
  for (KyrPersistentCell* p : in)
    if (persistentCellsHTab_->Contains(p)) out.Append(p);
}

bool KyrPersistentBody::IsPersistentInside(const KyrPersistentCell* cell) const {
  if (!cell) return false;
  if (persistentCellsHTab_) {
    if (persistentCellsHTab_->Contains(cell)) return true;
    // A union need not be in the table itself; it counts as inside as soon as one of its children
    // is there.
    if (!cell->IsAUnionPersistentCell()) return false;
    KyrListPtrKyrPersistentCell children;
    cell->GetAllChildren(children);
    for (KyrPersistentCell* child : children)
      if (persistentCellsHTab_->Contains(child)) return true;
    return false;
  }
  KyrListPtrKyrPersistentCell asked;
  asked.Append(const_cast<KyrPersistentCell*>(cell));
  for (KyrPersistentCell* q : persistentCells_) {
    if (!q) {
      KyrOrxnull(__FILE__, __LINE__);
      return false;
    }
    // Without the table the test goes both ways: a stored cell may contain the one asked for, or
    // the one asked for may contain a stored cell, as a union does with its children.
    KyrListPtrKyrPersistentCell other;
    other.Append(q);
    if (q->IsContaining(asked) || cell->IsContaining(other)) return true;
  }
  return false;
}

void KyrPersistentBody::GetAllKyrCells(const KyrAutoBaseThreadContext& context,
                                       KyrListPtrKyrCell& out, int dimension) const {
  KyrBody* body = GetBody(context);
  if (!body) {
    out.RemoveAll();
    return;
  }
  body->GetAllCells(out, static_cast<short>(dimension));
}

KyrCellHashTable* KyrPersistentBody::ReadOnlyAllCells(const KyrAutoBaseThreadContext& context) {
  // The table stays owned by this object and is deleted by Clear, so callers must neither delete
  // nor change it. Code that needs its own table uses GetAllCells.
  if (!allCells_) {
    KyrBody* body = GetBody(context);
    if (body) allCells_ = body->GetAllCells(-1);
  }
  return allCells_;
}

KyrCellHashTable* KyrPersistentBody::GetAllCells(const KyrAutoBaseThreadContext& context) {
  KyrCellHashTable* all = ReadOnlyAllCells(context);
  if (!all) return nullptr;
  const int n = all->Size();
  // The caller owns this copy and may change it without touching the stored table. It is sized
  // with half as much again, so 20 cells ask for 30.
  auto* copy = new KyrCellHashTable(n + n / 2);
  for (int i = 0; i < n; ++i) copy->Insert(all->Get(i));
  return copy;
}

void KyrPersistentBody::GetExpectedCellsForReporting(const KyrAutoBaseThreadContext& context,
                                                     KyrListPtrKyrCell& out) {
  ComputeExpectedCellsForReporting(context);
  if (!expectedCellsForReporting_) return;
  // The cells are appended, so what the caller's list held before stays in front of them.
  for (int i = 0; i < expectedCellsForReporting_->Size(); ++i)
    out.Append(expectedCellsForReporting_->Get(i));
}

const KyrCellHashTable* KyrPersistentBody::GetExpectedCellsForReporting_NoDeleteHashTable(
    const KyrAutoBaseThreadContext& context) {
  // The returned table is the stored one: it still belongs to this object and becomes invalid when
  // Clear deletes it.
  ComputeExpectedCellsForReporting(context);
  return expectedCellsForReporting_;
}

bool KyrPersistentBody::IsBorderEdge(const KyrAutoBaseThreadContext& context, KyrEdge* edge) {
  KyrBody* body = GetBody(context);
  // Volumic bodies have no border edge in this sense, so they are answered before anything is
  // computed.
  if (!body || NewTopoProtectedUtilities::IsVolumic(body)) return false;
  ComputeExpectedCellsForReporting(context);
  if (!borderEdges_) {
    borderEdges_ = new KyrCellHashTable;
    if (expectedCellsForReporting_)
      for (int i = 0; i < expectedCellsForReporting_->Size(); ++i) {
        KyrCell* cell = expectedCellsForReporting_->Get(i);
        // On a body that is not volumic, the edges among the reported cells are taken as its
        // border. The selection is made once, and later calls are table lookups.
        if (DimensionOf(cell) == 1) borderEdges_->Insert(cell);
      }
  }
  return edge && borderEdges_->Locate(edge) != nullptr;
}

bool KyrPersistentBody::DoAllKyrFacesHaveAnAttachedPersistentFace(
    const KyrAutoBaseThreadContext& context) const {
  KyrBody* body = GetBody(context);
  if (!body) return false;
  KyrListPtrKyrCell faces;
  body->GetAllCells(faces, 2);
  // One face without a persistent cell settles the answer. A body without faces gives true.
  for (KyrCell* face : faces)
    if (!KyrPersistentCell::HasAPersistentCell(GetPersistentCellFactory(), face)) return false;
  return true;
}

// Bounded cells --------------------------------------------------------------------------------

void KyrPersistentBody::GetBnddFaces(const KyrAutoBaseThreadContext& context, KyrEdge* edge,
                                     KyrListPtrKyrFace& out) {
  if (!bnddFacesKeys_) bnddFacesKeys_ = new KyrCellHashTable;
  const int position = edge ? bnddFacesKeys_->KeyLocate(edge) : -1;
  if (position >= 0) {
    // Key positions count from 0 and list positions from 1: the third edge entered has key
    // position 2 and its faces are in list 3. The stored faces are appended to the caller's list.
    KyrListPtrKyrFace* cached = bnddFacesLists_[position + 1];
    if (!cached) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
    out.Append(*cached);
    return;
  }
  KyrBody* body = GetBody(context);
  // Nothing is stored for a null edge or a missing body, so a later call with a body computes the
  // faces then.
  if (!body || !edge) return;
  KyrListPtrKyrFace faces;
  if (!GetWeekVersioning("PBody_GetBnddFaces", 0, true)) {
    TopologicalBasic::GetBnddFaces(edge, body, faces);
  } else if (KyrVqTopology* impl = KyrOrxTopologyImpl::GetImplementVqTopology(edge);
             impl && impl->IsInside(body, nullptr, 0) != 0) {
    KyrFaceHashTable bounded;
    KyrGMTopoUtilities::GetBoundedCells(edge, body, bounded);
    bounded.ConvertTo(faces);
  }
  out.Append(faces);
  // The key and its list must be added in pairs and in the same order, since the position of one
  // is the only link to the other. The code relies on the key table numbering its entries in order
  // of insertion.
  bnddFacesKeys_->Insert(edge);
  auto* copy = new KyrListPtrKyrFace(faces);
  if (!copy) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  bnddFacesLists_.Append(copy);
}

void KyrPersistentBody::GetBnddFaces(KyrEdge* edge, const KyrAutoBaseThreadContext& context,
                                     KyrFaceHashTable& out) {
  KyrListPtrKyrFace faces;
  GetBnddFaces(context, edge, faces);
  out.Insert(faces);
  // The queue is served from this version and not from the one filling a list.
  // FindBoundariesToMissingCells calls that other version, so taking an edge does not lead back to
  // the queue.
  FindBoundariesToMissingCells(context);
}

void KyrPersistentBody::GetBnddCells(const KyrAutoBaseThreadContext& context, KyrVertex* vertex,
                                     KyrListPtrKyrFace& faces, KyrListPtrKyrEdge& edges,
                                     KyrRawCollint& ints) {
  if (!bnddCellsKeys_) bnddCellsKeys_ = new KyrCellHashTable;
  const int position = vertex ? bnddCellsKeys_->KeyLocate(vertex) : -1;
  if (position >= 0) {
    // Three lists share the key's position, shifted by 1 as for the edges. A missing one means
    // that they are out of step, and this is raised as an error.
    KyrListPtrKyrFace* cachedFaces = bnddCellsFaceLists_[position + 1];
    KyrListPtrKyrEdge* cachedEdges = bnddCellsEdgeLists_[position + 1];
    KyrRawCollint* cachedInts = bnddCellsIntLists_[position + 1];
    if (!cachedFaces || !cachedEdges || !cachedInts)
      KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
    faces.Append(*cachedFaces);
    edges.Append(*cachedEdges);
    for (int i = 1; i <= cachedInts->Size(); ++i) ints.Append((*cachedInts)[i]);
  } else {
    KyrBody* body = GetBody(context);
    // This return also skips the queue at the end of the method, so a call that cannot be answered
    // takes no further cell.
    if (!body || !vertex) return;
    KyrListPtrKyrCell edgeCells;
    KyrListPtrKyrCell faceCells;
    KyrRawCollint sides;
    TopologicalBasic::GetAllBnddCell(vertex, body, edgeCells, sides, faceCells);
    auto* newFaces = new KyrListPtrKyrFace;
    auto* newEdges = new KyrListPtrKyrEdge;
    auto* newInts = new KyrRawCollint(sides);
    for (KyrCell* cell : faceCells) newFaces->Append(static_cast<KyrFace*>(cell));
    for (KyrCell* cell : edgeCells) newEdges->Append(static_cast<KyrEdge*>(cell));
    // One key goes in with one entry in each of the three lists; adding to one without the others
    // would shift the results of later vertices.
    bnddCellsKeys_->Insert(vertex);
    bnddCellsFaceLists_.Append(newFaces);
    bnddCellsEdgeLists_.Append(newEdges);
    bnddCellsIntLists_.Append(newInts);
    faces.Append(*newFaces);
    edges.Append(*newEdges);
    for (int i = 1; i <= sides.Size(); ++i) ints.Append(sides[i]);
  }
  FindBoundariesToMissingCells(context);
}

void KyrPersistentBody::AddCellToFindBoundaries(KyrCell* cell) {
  // A cell waits in the queue once at most; it may be entered again after it has been taken out.
  if (!cellsToFindBoundaries_.Locate(cell)) cellsToFindBoundaries_.Append(cell);
}

// One call takes queued vertices one after the other (GetBnddCells calls back here) and stops
// after the first edge taken, or when the queue is empty.
void KyrPersistentBody::FindBoundariesToMissingCells(const KyrAutoBaseThreadContext& context) {
  // While the body of this context is not active the queue is left as it is, and a later boundary
  // query can still serve it.
  if (!IsActive(context) || cellsToFindBoundaries_.Size() == 0) return;
  KyrCell* cell = cellsToFindBoundaries_[1];
  // The cell leaves the queue before its boundaries are computed. GetBnddCells calls this method
  // again at its end, and a vertex still in first place would be taken again without end.
  cellsToFindBoundaries_.RemovePosition(1);
  const int dimension = DimensionOf(cell);
  if (dimension == 1) {
    KyrListPtrKyrFace faces;
    // The lists filled here are dropped; the call is made for the results it stores. With the
    // queue (v1, v2, e1, v3), v1 leads to v2 and v2 to e1, where the chain ends, and v3 waits for
    // the next query.
    GetBnddFaces(context, static_cast<KyrEdge*>(cell), faces);
  } else if (dimension == 0) {
    KyrListPtrKyrFace faces;
    KyrListPtrKyrEdge edges;
    KyrRawCollint ints;
    GetBnddCells(context, static_cast<KyrVertex*>(cell), faces, edges, ints);
  }
}
