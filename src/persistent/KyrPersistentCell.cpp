/*
 * Implements persistent cells as thin handles over an implementation object, which holds the views
 * of a cell in the various bodies. A call normally checks that object, then hands the work over,
 * often together with the handle itself. Above this layer, static readers gather the views of many
 * persistent cells in one body, and the face, edge and vertex classes narrow the resulting cells
 * by dimension before casting them. Lists are indexed from 1 and hash tables from 0, which matters
 * in the loops that walk them.
 */
#include "KyrPersistentCell.h"

#include "KyrAutoBaseColor.h"
#include "KyrAutoBaseThreadContext.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFaceHashTable.h"
#include "KyrListPtrOf.h"
#include "KyrMathPoint.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrPersistentBody.h"
#include "KyrPersistentCellFactory.h"
#include "KyrPersistentCellTools.h"
#include "KyrPersistentImplCell.h"
#include "KyrPoint.h"
#include "KyrRawColl.h"
#include "KyrVertex.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoPersistentTrace.h"

KYR_DEFINE_POOL(KyrPersistentCell, kyrorxPoolTEMP, 64)
KYR_DEFINE_POOL(KyrPersistentFace, kyrorxPoolTEMP, 64)
KYR_DEFINE_POOL(KyrPersistentEdge, kyrorxPoolTEMP, 64)
KYR_DEFINE_POOL(KyrPersistentVertex, kyrorxPoolTEMP, 64)

using KyrPersistentCellTools::DimensionOf;
using KyrPersistentCellTools::IsAlive;

// The handle takes ownership of the implementation, which the destructor deletes, so the same
// implementation must not be given to two handles. A null one is accepted here, and the members
// deal with it when they are called.
KyrPersistentCell::KyrPersistentCell(KyrPersistentCellFactory& factory,
                                     KyrPersistentImplCell* implementation)
    : KyrOwnedByPersistentCellFactory(factory), impl_(implementation) {
  KyrtfoPCellConstr(this);
}

// The trace call comes last and receives a cell whose color and implementation are already null,
// so it can rely only on what remains in the base part.
KyrPersistentCell::~KyrPersistentCell() {
  delete color_;
  color_ = nullptr;
  delete impl_;
  impl_ = nullptr;
  KyrtfoPCellDestr(this);
}

const char* KyrPersistentCell::GetClassNameW() const { return "KyrPersistentCell"; }
const char* KyrPersistentFace::GetClassNameW() const { return "KyrPersistentFace"; }
const char* KyrPersistentEdge::GetClassNameW() const { return "KyrPersistentEdge"; }
const char* KyrPersistentVertex::GetClassNameW() const { return "KyrPersistentVertex"; }

namespace {
// Raises the invalid-internal-data error for a handle without implementation (the members
// that cannot answer neutrally).
KyrPersistentImplCell& ImplOrThrow(KyrPersistentImplCell* impl) {
  // Used by the queries for which a neutral value such as false would read as a real answer.
  if (!impl) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  return *impl;
}
}  // namespace

// The forwarding members: a missing implementation is a null report and a neutral answer.
#define KYR_PCELL_IMPL_OR(neutral)  \
  if (!impl_) {                     \
    KyrOrxnull(__FILE__, __LINE__); \
    return neutral;                 \
  }

// The first color is always taken. Later ones replace it only with a strictly higher priority:
// after a color of priority 3, another of priority 3 is ignored and one of priority 5 wins. The
// color is copied, so the argument need not outlive the call.
void KyrPersistentCell::SetColor(const KyrAutoBaseColor& color) {
  if (!color_) {
    color_ = new KyrAutoBaseColor(color);
    return;
  }
  if (color.priority > color_->priority) *color_ = color;
}

void KyrPersistentCell::Highlight() {
  // Having no color is a normal state and is tested first, so an uncolored cell returns without a
  // null report even if its implementation is missing.
  if (!color_) return;
  KYR_PCELL_IMPL_OR();
  impl_->Highlight(*this, *color_);
}

void KyrPersistentCell::Dump() {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  const char* prefix = "PC";
  // The prefix follows the kind of handle, and PC remains for a cell that is none of the three. A
  // missing implementation is written into the dump rather than reported, so the dump stays usable
  // on a damaged cell.
  if (GetAsPersistentVertex())
    prefix = "PV";
  else if (GetAsPersistentEdge())
    prefix = "PE";
  else if (GetAsPersistentFace())
    prefix = "PF";
  out << prefix << "#" << GetTag() << " : ";
  if (!impl_) {
    out << "ImplCell is NULL!"
        << "\n";
    return;
  }
  impl_->Dump(out);
}

// Being a union cell is a property of the implementation's kind: the downcast query returns a
// non-null pointer only for such a cell. Without an implementation this throws.
bool KyrPersistentCell::IsAUnionPersistentCell() const {
  return ImplOrThrow(impl_).GetAsUnionCell() != nullptr;
}

bool KyrPersistentCell::IsEmpty() const { return ImplOrThrow(impl_).IsEmpty(); }

bool KyrPersistentCell::HasChildren() const {
  KYR_PCELL_IMPL_OR(false);
  return impl_->HasChildren();
}

bool KyrPersistentCell::IsContaining(const KyrListPtrKyrPersistentCell& cells) const {
  KYR_PCELL_IMPL_OR(false);
  return impl_->IsContaining(cells);
}

void KyrPersistentCell::GetAllChildren(KyrListPtrKyrPersistentCell& children) const {
  // If the implementation is missing, the caller's list is left exactly as it was and is not
  // cleared.
  KYR_PCELL_IMPL_OR();
  impl_->GetAllChildren(children);
}

void KyrPersistentCell::GetAllParents(KyrListPtrKyrPersistentCell& parents) const {
  KYR_PCELL_IMPL_OR();
  impl_->AddAllParentPersistentCells(parents);
}

// Journal items are recorded on both sides of a persistent cell: this list holds the items it
// starts and another the items it ends. Both lists live in the implementation, so a handle without
// one records nothing.
void KyrPersistentCell::AppendStartingItem(KyrPersistentCellsJournalItem* item) {
  KYR_PCELL_IMPL_OR();
  impl_->AppendStartingItem(item);
}

void KyrPersistentCell::RemoveStartingItem(KyrPersistentCellsJournalItem* item) {
  KYR_PCELL_IMPL_OR();
  impl_->RemoveStartingItem(item);
}

void KyrPersistentCell::AppendEndingItem(KyrPersistentCellsJournalItem* item) {
  KYR_PCELL_IMPL_OR();
  impl_->AppendEndingItem(item);
}

void KyrPersistentCell::RemoveEndingItem(KyrPersistentCellsJournalItem* item) {
  KYR_PCELL_IMPL_OR();
  impl_->RemoveEndingItem(item);
}

KyrListPtrKyrPersistentCellsJournalItem KyrPersistentCell::GetPersistentJournalStartingItems()
    const {
  // The braces make the macro return an empty list by value, so a caller can loop over the result
  // without testing it.
  KYR_PCELL_IMPL_OR({});
  return impl_->GetPersistentJournalStartingItems();
}

KyrListPtrKyrPersistentCellsJournalItem KyrPersistentCell::GetPersistentJournalEndingItems() const {
  KYR_PCELL_IMPL_OR({});
  return impl_->GetPersistentJournalEndingItems();
}

unsigned char KyrPersistentCell::PrepareMerge(const KyrAutoBaseThreadContext& context,
                                              KyrPersistentBody* bodyA, KyrPersistentBody* bodyB,
                                              KyrSerialMerger& merger) {
  KYR_PCELL_IMPL_OR(0);
  // The handle passes itself along because the implementation has to know which persistent cell it
  // is merging for. The neutral answer is 0.
  return impl_->PrepareMerge(*this, context, bodyA, bodyB, merger);
}

// The orientations and types are optional outputs: callers pass null for what they do not need.
// With no implementation the outputs are left as they were, so a caller that needs a fresh result
// must clear its lists first.
void KyrPersistentCell::GetRepresentationInContainer(const KyrAutoBaseThreadContext& context,
                                                     const KyrPersistentBody* body,
                                                     KyrListPtrKyrCell& cells,
                                                     KyrRawCollint* orientations,
                                                     unsigned char keepDestroyed,
                                                     KyrRawCollint* types) const {
  KYR_PCELL_IMPL_OR();
  impl_->GetRepresentationInContainer(context, body, cells, orientations, keepDestroyed, types);
}

KyrCell* KyrPersistentCell::GetCellRepresentation(const KyrAutoBaseThreadContext& context,
                                                  const KyrPersistentBody* body) const {
  // The list only serves the call below, for callers who want the single cell and do not care why
  // there is none.
  KyrListPtrKyrCell cells;
  return GetCellRepresentation(context, body, cells);
}

KyrCell* KyrPersistentCell::GetCellRepresentation(const KyrAutoBaseThreadContext& context,
                                                  const KyrPersistentBody* body,
                                                  KyrListPtrKyrCell& cells) const {
  cells.RemoveAll();
  if (!body) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  GetRepresentationInContainer(context, body, cells, nullptr, 0, nullptr);
  // Returns a cell only when the view holds exactly one. With none or with two the result is null
  // in both cases, but the list stays filled, so the caller can tell a missing view (size 0) from
  // a split one (size 2).
  return cells.Size() == 1 ? cells[1] : nullptr;
}

KyrCell* KyrPersistentCell::GetOnlyRepresentationInContainer(
    const KyrAutoBaseThreadContext& context, const KyrPersistentBody* body) const {
  KYR_PCELL_IMPL_OR(nullptr);
  return impl_->GetOnlyRepresentationInContainer(context, body);
}

// Wraps one cell as lists of length one so that setting a view has a single path. An absent type
// is passed as a null list, not as an empty one, which keeps "no type given" distinct.
void KyrPersistentCell::SetRepresentationInContainer(const KyrAutoBaseThreadContext& context,
                                                     KyrPersistentBody* body, KyrCell* cell,
                                                     int orientation, const int* type,
                                                     unsigned char noCheck) {
  KyrListPtrKyrCell cells;
  cells.Append(cell);
  KyrRawCollint orientations;
  orientations.Append(orientation);
  KyrRawCollint types;
  if (type) types.Append(*type);
  SetRepresentationInContainerFromList(context, body, cells, orientations, type ? &types : nullptr,
                                       noCheck);
}

void KyrPersistentCell::SetRepresentationInContainerFromList(
    const KyrAutoBaseThreadContext& context, KyrPersistentBody* body,
    const KyrListPtrKyrCell& cells, const KyrRawCollint& orientations, const KyrRawCollint* types,
    unsigned char noCheck) {
  KYR_PCELL_IMPL_OR();
  // The trace is issued before the view is changed, so it still appears if the implementation
  // raises an error. It is skipped when there is no implementation, as the check above returns
  // first.
  KyrtfoPCellSetRep(this, body, cells, &context, types);
  impl_->SetRepresentationInContainerFromList(*this, context, body, cells, orientations, types,
                                              noCheck);
}

void KyrPersistentCell::SetOrientationFromGeometryInContainer(
    KyrPersistentBody* body, const KyrAutoBaseThreadContext& context, KyrCell* cell, int value) {
  KYR_PCELL_IMPL_OR();
  impl_->SetOrientationFromGeometryInContainer(body, context, cell, value);
}

void KyrPersistentCell::InvertRepresentationInContainer(const KyrAutoBaseThreadContext& context,
                                                        KyrPersistentBody* body) {
  KYR_PCELL_IMPL_OR();
  impl_->InvertRepresentationInContainer(context, body);
}

void KyrPersistentCell::RemoveRepresentation(KyrPersistentBody* body) {
  KYR_PCELL_IMPL_OR();
  impl_->RemoveRepresentation(*this, body);
}

void KyrPersistentCell::RemoveRepInCellAttributeInContainer(KyrCell* cell,
                                                            KyrPersistentBody* body) {
  // Any missing piece makes this a silent no-op, without the null report that the other forwarding
  // members give, so it may be called when the link is already partly gone.
  if (!impl_ || !cell || !body) return;
  impl_->RemoveRepInCellAttributeInContainer(*this, cell, body);
}

void KyrPersistentCell::CopyRepresentation(const KyrAutoBaseThreadContext& context,
                                           KyrPersistentBody* bodyA, KyrPersistentBody* bodyB) {
  // Both bodies are passed on unchecked, in the order received. The populating code passes the
  // source first and the target second.
  KYR_PCELL_IMPL_OR();
  impl_->CopyRepresentation(*this, context, bodyA, bodyB);
}

void KyrPersistentCell::CloneView(KyrPersistentBody& from, KyrPersistentBody& to,
                                  const KyrAutoBaseThreadContext& context) {
  KYR_PCELL_IMPL_OR();
  impl_->CloneView(*this, from, to, context);
}

void KyrPersistentCell::UpdateViewWithNoMerge(const KyrAutoBaseThreadContext& context,
                                              KyrPersistentBody* bodyA, KyrPersistentBody* bodyB) {
  KYR_PCELL_IMPL_OR();
  impl_->UpdateViewWithNoMerge(*this, context, bodyA, bodyB);
}

// The context is a reference to a pointer, so the implementation can set it along with the
// container it returns. Without an implementation the pointer is left unchanged and the result is
// null.
KyrPersistentBody* KyrPersistentCell::FindContainer(
    const KyrCell* cell, const KyrAutoBaseThreadContext*& context) const {
  KYR_PCELL_IMPL_OR(nullptr);
  return impl_->FindContainer(cell, context);
}

KyrPersistentBody* KyrPersistentCell::GetDefaultContainer() const {
  KYR_PCELL_IMPL_OR(nullptr);
  return impl_->GetDefaultContainer();
}

// Throws without an implementation, since a plain 0 would be taken to mean that the body holds
// other views or none.
unsigned char KyrPersistentCell::HasOnlyRepresentationInTheBody(
    const KyrPersistentBody* body) const {
  return ImplOrThrow(impl_).HasOnlyRepresentationInTheBody(body);
}

unsigned char KyrPersistentCell::HasRepresentationInTheBody(const KyrPersistentBody* body,
                                                            const KyrCell* cell, int*& type) const {
  // The type is a pointer passed by reference, so the implementation may set it in addition to its
  // return value.
  return ImplOrThrow(impl_).HasRepresentationInTheBody(body, cell, type);
}

int KyrPersistentCell::GetCommonType(const KyrCell* cell) const {
  return ImplOrThrow(impl_).GetCommonType(cell);
}

// Representations of several persistent cells --------------------------------------------------

namespace {
// Concatenates the views of several persistent cells, skipping null entries. Only cells is cleared
// at the start, while orientations and types are appended to, so callers should pass those two
// empty if positions are to match. Cells marked as destroyed are requested too, as the 1 passed
// for keepDestroyed shows.
void CollectRepresentations(const KyrAutoBaseThreadContext& context,
                            const KyrListPtrKyrPersistentCell& persistentCells,
                            const KyrPersistentBody* body, KyrListPtrKyrCell& cells,
                            KyrRawCollint* orientations, KyrRawCollint* types) {
  cells.RemoveAll();
  for (KyrPersistentCell* p : persistentCells) {
    if (!p) continue;
    KyrListPtrKyrCell own;
    KyrRawCollint ownOrientations;
    KyrRawCollint ownTypes;
    p->GetRepresentationInContainer(context, body, own, orientations ? &ownOrientations : nullptr,
                                    1, types ? &ownTypes : nullptr);
    // Keeps types in step with cells when some persistent cells have no types. If the first gives
    // two cells without types and the second one cell of type 4, cells.Size() is 2 here, so two
    // zeros go in and types becomes 0, 0, 4. This has to happen before the new cells are appended,
    // or the padding would be too long. Cells without types at the end of the list get no padding.
    if (types && ownTypes.Size() > 0) {
      while (types->Size() < cells.Size()) types->Append(0);
      for (int i = 1; i <= ownTypes.Size(); ++i) types->Append(ownTypes[i]);
    }
    cells.Append(own);
    if (orientations)
      for (int i = 1; i <= ownOrientations.Size(); ++i) orientations->Append(ownOrientations[i]);
  }
}
}  // namespace

void KyrPersistentCell::GetListPOfPersistentCellsRepresentation(
    const KyrAutoBaseThreadContext& context, const KyrListPtrKyrPersistentCell& persistentCells,
    const KyrPersistentBody* body, KyrListPtrKyrCell& cells, KyrRawCollint* orientations,
    KyrRawCollint* types) {
  CollectRepresentations(context, persistentCells, body, cells, orientations, types);
  // A cell found through two persistent cells ends up in the list once.
  cells.RemoveDuplicates();
}

void KyrPersistentCell::GetListPOfPersistentCellsRepresentationWithDuplicates(
    const KyrAutoBaseThreadContext& context, const KyrListPtrKyrPersistentCell& persistentCells,
    const KyrPersistentBody* body, KyrListPtrKyrCell& cells, KyrRawCollint* orientations,
    KyrRawCollint* types) {
  // Repeated cells are kept on purpose, so that entry i of the orientations still belongs to entry
  // i of the cells.
  CollectRepresentations(context, persistentCells, body, cells, orientations, types);
}

void KyrPersistentCell::GetHashTableOfPersistentCellsRepresentation(
    const KyrAutoBaseThreadContext& context,
    const KyrTFOHashTable<KyrPersistentCell>& persistentCells, const KyrPersistentBody* body,
    KyrCellHashTable& cells) {
  cells.RemoveAll();
  for (int i = 0; i < persistentCells.Size(); ++i) {
    KyrPersistentCell* p = persistentCells.Get(i);
    if (!p) continue;
    KyrListPtrKyrCell own;
    // Unlike the list versions above, the table versions pass 0 for keepDestroyed, so the two
    // forms can differ for cells that no longer exist.
    p->GetRepresentationInContainer(context, body, own, nullptr, 0, nullptr);
    for (KyrCell* cell : own) cells.Insert(cell);
  }
}

void KyrPersistentCell::GetHashTableOfPersistentCellsRepresentation(
    const KyrAutoBaseThreadContext& context, const KyrOrxHashTable& persistentCells,
    const KyrPersistentBody* body, KyrOrxHashTable& cells) {
  cells.RemoveAll();
  for (int i = 0; i < persistentCells.Size(); ++i) {
    // The untyped table gives no check on its content: each entry must have been stored as a
    // KyrPersistentCell pointer, otherwise this cast yields an invalid object.
    auto* p = static_cast<KyrPersistentCell*>(persistentCells.Get(i));
    if (!p) continue;
    KyrListPtrKyrCell own;
    p->GetRepresentationInContainer(context, body, own, nullptr, 0, nullptr);
    for (KyrCell* cell : own) cells.Insert(cell);
  }
}

// Typed readers ------------------------------------------------------------------------------

KyrFace* KyrPersistentFace::GetFaceRepresentation(const KyrAutoBaseThreadContext& context,
                                                  const KyrPersistentBody* body) const {
  KyrCell* cell = GetCellRepresentation(context, body);
  // The dimension is checked before the static cast because the view of a persistent face may be a
  // cell of another kind. The result is null for that case, for an empty view and for a view of
  // several cells.
  return cell && DimensionOf(cell) == 2 ? static_cast<KyrFace*>(cell) : nullptr;
}

void KyrPersistentFace::GetFaceRepresentationInContainer(const KyrAutoBaseThreadContext& context,
                                                         const KyrPersistentBody* body,
                                                         KyrListPtrKyrFace& faces,
                                                         KyrRawCollint* types) const {
  faces.RemoveAll();
  KyrListPtrKyrCell cells;
  GetRepresentationInContainer(context, body, cells, nullptr, 1, types);
  // A cell that is not a face leaves a null entry instead of being dropped, so that faces and
  // types keep the same positions. Callers must therefore test each entry.
  for (KyrCell* cell : cells)
    faces.Append(DimensionOf(cell) == 2 ? static_cast<KyrFace*>(cell) : nullptr);
}

void KyrPersistentFace::GetListPOfPersistentFacesRepresentation(
    const KyrAutoBaseThreadContext& context, const KyrListPtrKyrPersistentFace& persistentFaces,
    const KyrPersistentBody* body, KyrListPtrKyrFace& faces) {
  faces.RemoveAll();
  for (KyrPersistentFace* p : persistentFaces) {
    if (!p) continue;
    KyrListPtrKyrFace own;
    p->GetFaceRepresentationInContainer(context, body, own);
    // Drops the null placeholders and keeps the first occurrence of each face, in the order of the
    // persistent faces. The search is linear in the number of faces found so far, which makes
    // large lists costly.
    for (KyrFace* face : own)
      if (face && !faces.Locate(face)) faces.Append(face);
  }
}

void KyrPersistentFace::GetListPOfPersistentFacesRepresentation(
    const KyrAutoBaseThreadContext& context, const KyrListPtrKyrPersistentFace& persistentFaces,
    const KyrPersistentBody* body, KyrFaceHashTable& faces) {
  faces.RemoveAll();
  KyrListPtrKyrFace list;
  // Goes through the list version so that both forms select the same faces; the table then
  // receives a list already free of nulls and duplicates.
  GetListPOfPersistentFacesRepresentation(context, persistentFaces, body, list);
  faces.Insert(list);
}

void KyrPersistentFace::GetListPOfListPOfPersistentFacesRepresentation(
    const KyrAutoBaseThreadContext& context,
    const KyrListPtrOf<KyrListPtrKyrPersistentFace>& persistentFaces, const KyrPersistentBody* body,
    KyrListPtrOf<KyrListPtrKyrFace>& faces) {
  faces.RemoveAll();
  // The result has one entry per input list, in the same order, and a null input gives a null
  // entry so that positions still match. The inner lists are allocated here and are not freed
  // here, so they are left to whoever owns the outer list.
  for (const KyrListPtrKyrPersistentFace* list : persistentFaces) {
    if (!list) {
      faces.Append(nullptr);
      continue;
    }
    auto* out = new KyrListPtrKyrFace;
    GetListPOfPersistentFacesRepresentation(context, *list, body, *out);
    faces.Append(out);
  }
}

KyrEdge* KyrPersistentEdge::GetEdgeRepresentation(const KyrAutoBaseThreadContext& context,
                                                  const KyrPersistentBody* body,
                                                  int* orientation) const {
  if (!body) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrListPtrKyrCell cells;
  KyrRawCollint orientations;
  GetRepresentationInContainer(context, body, cells, &orientations, 0, nullptr);
  // Only a view of exactly one edge gives a result. In the other cases the orientation is not
  // written, so a caller must test the returned edge before reading it.
  if (cells.Size() != 1 || DimensionOf(cells[1]) != 1) return nullptr;
  if (orientation) *orientation = orientations[1];
  return static_cast<KyrEdge*>(cells[1]);
}

void KyrPersistentEdge::GetEdgeRepresentationInContainer(const KyrAutoBaseThreadContext& context,
                                                         const KyrPersistentBody* body,
                                                         KyrListPtrKyrEdge& edges,
                                                         KyrRawCollint* orientations) const {
  edges.RemoveAll();
  KyrListPtrKyrCell cells;
  GetRepresentationInContainer(context, body, cells, orientations, 0, nullptr);
  // Cells of other dimensions are left out here without a null placeholder, so unlike the face
  // reader, the list contains only edges.
  for (KyrCell* cell : cells)
    if (DimensionOf(cell) == 1) edges.Append(static_cast<KyrEdge*>(cell));
}

void KyrPersistentEdge::GetListPOfPersistentEdgesRepresentation(
    const KyrAutoBaseThreadContext& context, const KyrListPtrKyrPersistentEdge& persistentEdges,
    const KyrPersistentBody* body, KyrListPtrKyrEdge& edges, KyrRawCollint* orientations) {
  edges.RemoveAll();
  // Both outputs are cleared together and later grow together, which is what keeps edge i and
  // orientation i paired.
  if (orientations) orientations->RemoveAll();
  for (KyrPersistentEdge* p : persistentEdges) {
    if (!p) continue;
    KyrListPtrKyrCell cells;
    KyrRawCollint own;
    p->GetRepresentationInContainer(context, body, cells, &own, 0, nullptr);
    for (int i = 1; i <= cells.Size(); ++i) {
      if (DimensionOf(cells[i]) != 1) continue;
      auto* edge = static_cast<KyrEdge*>(cells[i]);
      // An edge already listed is skipped along with its orientation, so the first persistent edge
      // that reaches it decides: an edge seen with 1 and later with -1 keeps 1.
      if (edges.Locate(edge)) continue;
      edges.Append(edge);
      // The orientation is read at the position in cells, not in edges, since skipped cells make
      // the two differ. If the second of three cells is not an edge, the third becomes edge 2 but
      // still reads own[3]. A missing orientation is stored as 0.
      if (orientations) orientations->Append(i <= own.Size() ? own[i] : 0);
    }
  }
}

KyrVertex* KyrPersistentVertex::GetVertexRepresentation(const KyrAutoBaseThreadContext& context,
                                                        const KyrPersistentBody* body) const {
  KyrCell* cell = GetCellRepresentation(context, body);
  // Works as for faces: one cell and dimension 0, otherwise null.
  return cell && DimensionOf(cell) == 0 ? static_cast<KyrVertex*>(cell) : nullptr;
}

void KyrPersistentVertex::GetVertexRepresentationInContainer(
    const KyrAutoBaseThreadContext& context, const KyrPersistentBody* body,
    KyrListPtrKyrVertex& vertices) const {
  vertices.RemoveAll();
  KyrListPtrKyrCell cells;
  GetRepresentationInContainer(context, body, cells, nullptr, 0, nullptr);
  // Cells that are not vertices become null entries, so the result has as many entries as the view
  // has cells; the static list reader below filters them out.
  for (KyrCell* cell : cells)
    vertices.Append(DimensionOf(cell) == 0 ? static_cast<KyrVertex*>(cell) : nullptr);
}

void KyrPersistentVertex::GetListPOfPersistentVerticesRepresentation(
    const KyrAutoBaseThreadContext& context,
    const KyrListPtrKyrPersistentVertex& persistentVertices, const KyrPersistentBody* body,
    KyrListPtrKyrVertex& vertices) {
  vertices.RemoveAll();
  for (KyrPersistentVertex* p : persistentVertices) {
    if (!p) continue;
    KyrListPtrKyrVertex own;
    p->GetVertexRepresentationInContainer(context, body, own);
    // Besides removing placeholders, this keeps a vertex reached through several persistent
    // vertices only once, at its first position.
    for (KyrVertex* vertex : own)
      if (vertex && !vertices.Locate(vertex)) vertices.Append(vertex);
  }
}

void KyrPersistentVertex::Dump(KyrOrxOutput& out, const KyrAutoBaseThreadContext& context) {
  // The view is looked up in the default container, as no body is given. If the implementation,
  // the container, a single vertex or its point is missing, the method returns without writing
  // anything.
  KyrPersistentBody* container = GetImplCell() ? GetImplCell()->GetDefaultContainer() : nullptr;
  KyrVertex* vertex = container ? GetVertexRepresentation(context, container) : nullptr;
  KyrPoint* point = vertex ? vertex->GetPoint() : nullptr;
  if (!point) return;
  const KyrMathPoint p = point->GetMathPoint();
  out << "KyrPersistentVertex (Tag=" << GetTag() << "), coords = (" << p.GetX() << ", " << p.GetY()
      << ", " << p.GetZ() << ")"
      << "\n";
  // The same coordinates also go to ShowPoint, so the dump does more than write text and needs the
  // factory of the given context.
  ShowPoint(context.GetFactory(), GetPersistentCellFactoryRef().GetSoftwareConfiguration(), p,
            KyrAutoBaseColor{15, 0, 0, 0});
}
