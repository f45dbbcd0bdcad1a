// What stands behind cells and persistent cells: the persistent cells of modeler cells, the
// representations of persistent cells (widened through the history when asked) and the history
// kept by the journal of persistent cells.

#include <climits>
#include <memory>
#include <new>

#include "KyrAutoBaseThreadContext.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrEdge.h"
#include "KyrEdgeHashTable.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFaceHashTable.h"
#include "KyrGMLivePersistentCellInformer.h"
#include "KyrIOrxObject.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPersistentBody.h"
#include "KyrPersistentCell.h"
#include "KyrPersistentCellFactory.h"
#include "KyrPersistentCellInfra.h"
#include "KyrPersistentCellTools.h"
#include "KyrPersistentCellsJournal.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopJournalSpy.h"
#include "KyrVertex.h"
#include "KyrVqCell.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoJournalUtil.h"

// Answers which persistent cells stand for modeler cells in a container, which modeler cells
// represent persistent cells there, and how persistent cells descend from one another. The
// variants for faces, edges and vertices mostly turn their input into generic cells, take one
// shared path and filter the result back by kind. Representation queries usually widen the given
// cells first with relatives from persistentCellsJournal_, then ask for the modeler cells in the
// container. Without that journal, history queries find nothing and representations rest on the
// given cells alone. Some methods empty `out` and others add to it, so check this before reusing a
// list.
#define KYR_INVALID_DATA() KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__))

namespace {
// The information filter that takes every item whatever its information.
constexpr int kEveryInformation = INT_MIN;

using PCellTable = KyrTFOHashTable<KyrPersistentCell>;

// The unnamed second parameter is never read: its type alone picks the overload, which lets the
// templates below ask for "a cell as T". A null cell gives null.
KyrPersistentFace* AsKind(KyrPersistentCell* cell, KyrPersistentFace*) {
  return cell ? cell->GetAsPersistentFace() : nullptr;
}
KyrPersistentEdge* AsKind(KyrPersistentCell* cell, KyrPersistentEdge*) {
  return cell ? cell->GetAsPersistentEdge() : nullptr;
}
KyrPersistentVertex* AsKind(KyrPersistentCell* cell, KyrPersistentVertex*) {
  return cell ? cell->GetAsPersistentVertex() : nullptr;
}

// Appends the cells of `from` that are of `out`'s kind.
template <class T>
void AppendKind(const KyrListPtrKyrPersistentCell& from, KyrListPtrOf<T>& out) {
  // The typed null selects the AsKind overload. Nulls and cells of another kind are dropped
  // without notice, so the result can be shorter than `from`; what `out` already holds stays.
  for (KyrPersistentCell* cell : from)
    if (T* kind = AsKind(cell, static_cast<T*>(nullptr))) out.Append(kind);
}

// Keeps order, nulls and duplicates, so positions in the result match those in `from`.
template <class T>
KyrListPtrKyrPersistentCell AsCells(const KyrListPtrOf<T>& from) {
  KyrListPtrKyrPersistentCell cells;
  for (T* cell : from) cells.Append(cell);
  return cells;
}

// Callers store the result in a named local, because the lookup methods take their cell list by
// non-const reference and a temporary would not bind.
template <class T>
KyrListPtrKyrCell AsModelCells(const KyrListPtrOf<T>& from) {
  KyrListPtrKyrCell cells;
  for (T* cell : from) cells.Append(cell);
  return cells;
}

KyrListPtrKyrPersistentCell ListOf(const PCellTable& table) {
  KyrListPtrKyrPersistentCell cells;
  for (int i = 0; i < table.Size(); ++i) cells.Append(table.Get(i));
  return cells;
}

// Nulls are left out here, unlike in AsCells, so tables filled this way hold real cells only.
void InsertAll(const KyrListPtrKyrPersistentCell& from, PCellTable& out) {
  for (KyrPersistentCell* cell : from)
    if (cell) out.Insert(cell);
}

// Appends to `out` the persistent cells in `container` of the modeler cells `cells` (a list or
// a table of cells) that are of `out`'s kind.
template <class Cells, class T>
void AppendKindInContainer(KyrPersistentCellInfra& infra, Cells& cells, KyrListPtrOf<T>& out,
                           KyrPersistentBody* container) {
  // Collected in a generic list first, since `out` accepts one kind only. The type of `Cells`
  // selects the list or the table overload at compile time.
  KyrListPtrKyrPersistentCell of;
  infra.GetListOfPersistentCellsInContainer(cells, of, container);
  AppendKind(of, out);
}

// The same for the modeler cells of a list of one kind.
template <class M, class T>
void AppendKindOfListInContainer(KyrPersistentCellInfra& infra, KyrListPtrOf<M>& cells,
                                 KyrListPtrOf<T>& out, KyrPersistentBody* container) {
  KyrListPtrKyrCell model = AsModelCells(cells);
  AppendKindInContainer(infra, model, out, container);
}

// The same over each of `containers`, each persistent cell kept once.
template <class Cells, class T>
void AppendKindInContainers(KyrPersistentCellInfra& infra, Cells& cells, KyrListPtrOf<T>& out,
                            KyrListPtrKyrPersistentBody& containers) {
  for (KyrPersistentBody* container : containers)
    AppendKindInContainer(infra, cells, out, container);
  // A persistent cell may be found in several containers, for instance one that passed unchanged
  // from an input to its output. The clean-up covers the whole list, including what the caller had
  // in it before.
  out.RemoveDuplicates();
}

// For calls that take a list of containers where there is just one. A null body is put in the list
// as it is.
KyrListPtrKyrPersistentBody One(KyrPersistentBody* body) {
  KyrListPtrKyrPersistentBody bodies;
  bodies.Append(body);
  return bodies;
}
}  // namespace

// Persistent cells of modeler cells.

void KyrPersistentCellInfra::GetListOfPersistentCellsInContainer(KyrCellHashTable& cells,
                                                                 KyrListPtrKyrPersistentCell& out,
                                                                 KyrPersistentBody* container) {
  KyrPersistentCell::GetPersistentCellListFromKyrCellsInPersistentBody(
      GetThreadContext(), &GetPersistentCellFactory(), cells, container, out);
}

void KyrPersistentCellInfra::GetListOfPersistentCellsInContainer(
    KyrListPtrKyrCell& cells, KyrListPtrKyrPersistentCell& out,
    KyrListPtrKyrPersistentBody& containers) {
  // Looks the cells up container by container and adds the results to `out`, which is not emptied
  // first. Duplicates are removed once at the end, over old and new entries together.
  for (KyrPersistentBody* container : containers) {
    KyrListPtrKyrPersistentCell of;
    GetListOfPersistentCellsInContainer(cells, of, container);
    out.Append(of);
  }
  out.RemoveDuplicates();
}

void KyrPersistentCellInfra::GetListOfPersistentCellsInContainer(KyrListPtrKyrCell& cells,
                                                                 KyrListPtrKyrPersistentCell& out,
                                                                 KyrPersistentBody* container) {
  KyrPersistentCell::GetPersistentCellListFromKyrCellsInPersistentBody(
      GetThreadContext(), &GetPersistentCellFactory(), cells, container, out);
}

void KyrPersistentCellInfra::GetListOfPersistentEdgesInContainer(KyrEdgeHashTable& edges,
                                                                 KyrListPtrKyrPersistentEdge& out,
                                                                 KyrPersistentBody* container) {
  AppendKindInContainer(*this, edges, out, container);
}

void KyrPersistentCellInfra::GetListOfPersistentEdgesInContainer(
    KyrListPtrKyrEdge& edges, KyrListPtrKyrPersistentEdge& out,
    KyrListPtrKyrPersistentBody& containers) {
  KyrListPtrKyrCell cells = AsModelCells(edges);
  AppendKindInContainers(*this, cells, out, containers);
}

void KyrPersistentCellInfra::GetListOfPersistentEdgesInContainer(KyrListPtrKyrEdge& edges,
                                                                 KyrListPtrKyrPersistentEdge& out,
                                                                 KyrPersistentBody* container) {
  AppendKindOfListInContainer(*this, edges, out, container);
}

void KyrPersistentCellInfra::GetListOfPersistentFacesInContainer(
    KyrFaceHashTable& faces, KyrListPtrKyrPersistentFace& out,
    KyrListPtrKyrPersistentBody& containers) {
  AppendKindInContainers(*this, faces, out, containers);
}

void KyrPersistentCellInfra::GetListOfPersistentFacesInContainer(KyrFaceHashTable& faces,
                                                                 KyrListPtrKyrPersistentFace& out,
                                                                 KyrPersistentBody* container) {
  AppendKindInContainer(*this, faces, out, container);
}

void KyrPersistentCellInfra::GetListOfPersistentFacesInContainer(
    KyrListPtrKyrFace& faces, KyrListPtrKyrPersistentFace& out,
    KyrListPtrKyrPersistentBody& containers) {
  KyrListPtrKyrCell cells = AsModelCells(faces);
  AppendKindInContainers(*this, cells, out, containers);
}

void KyrPersistentCellInfra::GetListOfPersistentFacesInContainer(KyrListPtrKyrFace& faces,
                                                                 KyrListPtrKyrPersistentFace& out,
                                                                 KyrPersistentBody* container) {
  AppendKindOfListInContainer(*this, faces, out, container);
}

void KyrPersistentCellInfra::GetListOfPersistentVerticesInContainer(
    KyrListPtrKyrVertex& vertices, KyrListPtrKyrPersistentVertex& out,
    KyrPersistentBody* container) {
  AppendKindOfListInContainer(*this, vertices, out, container);
}

// Takes all edges of the container and drops those listed in userPersistentEdges_, which leaves
// the edges that do not come from a user request.
void KyrPersistentCellInfra::GetAllJournalPEdgesInContainer(KyrPersistentBody* container,
                                                            KyrListPtrKyrPersistentEdge& out) {
  // Emptied before the check, so after the error for a null container the list is empty, not
  // stale.
  out.RemoveAll();
  if (!container) KYR_INVALID_DATA();
  KyrListPtrKyrPersistentEdge edges;
  container->GetAllEdges(edges);
  for (KyrPersistentEdge* edge : edges)
    if (!userPersistentEdges_.Locate(edge)) out.Append(edge);
}

// Asks the live informer instead of a container. Faces without a persistent face are passed over,
// so positions in `out` need not match those in `faces`; `out` is added to, not emptied.
void KyrPersistentCellInfra::GetListOfPersistentFaces(KyrGMLivePersistentCellInformer& informer,
                                                      KyrListPtrKyrFace& faces,
                                                      KyrListPtrKyrPersistentFace& out) {
  const KyrAutoBaseThreadContext& context = GetThreadContext();
  for (KyrFace* face : faces)
    if (KyrPersistentFace* persistent = informer.GetPersistentFace(face, context))
      out.Append(persistent);
}

KyrPersistentFace* KyrPersistentCellInfra::GetPersistentFace(
    KyrGMLivePersistentCellInformer& informer, KyrFace* face) {
  return informer.GetPersistentFace(face, GetThreadContext());
}

// Representations.

template <class T>
bool KyrPersistentCellInfra::WidenedOfKind(KyrPersistentBody* container,
                                           const KyrListPtrOf<T>& cells, bool creations,
                                           bool ancestors, KyrListPtrOf<T>& kept) {
  // Widens the cells, then keeps those of kind T. False means there is no container to look in:
  // `kept` is untouched and the callers skip the representation step, which leaves their emptied
  // `out` empty.
  KyrListPtrKyrPersistentCell all;
  WidenedCells(container, AsCells(cells), creations, ancestors, all);
  if (!container) return false;
  // Widening can bring in relatives of another kind. An edge created from a face, for example, is
  // dropped here when the query is about faces.
  AppendKind(all, kept);
  return true;
}

template <class T>
void KyrPersistentCellInfra::CreatedOfKind(const KyrListPtrOf<T>& cells, KyrListPtrOf<T>& out,
                                           int information) {
  // `cells` and `out` must be different lists: emptying `out` first would otherwise wipe the input
  // before it is read.
  out.RemoveAll();
  KyrListPtrKyrPersistentCell created;
  CreatedOf(AsCells(cells), created, information, false);
  AppendKind(created, out);
}

template <class T>
void KyrPersistentCellInfra::ModifiedOfKind(const KyrListPtrOf<T>& cells, KyrListPtrOf<T>& out) {
  out.RemoveAll();
  KyrListPtrKyrPersistentCell modified;
  GetModifiedPersistentCells(AsCells(cells), modified);
  AppendKind(modified, out);
}

template <class Faces>
void KyrPersistentCellInfra::FacesRepresentation(KyrPersistentBody* container,
                                                 const KyrListPtrKyrPersistentFace& faces,
                                                 bool creations, bool ancestors, Faces& out) {
  // `Faces` is a list or a hash table of faces. One body serves both, as the representation call
  // is overloaded on the type of `out`.
  out.RemoveAll();
  KyrListPtrKyrPersistentFace kept;
  if (WidenedOfKind(container, faces, creations, ancestors, kept))
    KyrPersistentFace::GetListPOfPersistentFacesRepresentation(GetThreadContext(), kept, container,
                                                               out);
}

void KyrPersistentCellInfra::WidenedCells(KyrPersistentBody* container,
                                          const KyrListPtrKyrPersistentCell& cells, bool creations,
                                          bool ancestors, KyrListPtrKyrPersistentCell& out) {
  // The given cells come first and replace whatever `out` held. Relatives are appended after them
  // and duplicates are not removed, so a cell reachable in two ways can be listed twice.
  out = cells;
  // The history is followed one way per call: down to modified and perhaps created cells, or up to
  // parents. Created cells are asked for the given cells, not for their modified versions.
  if (!ancestors) {
    KyrListPtrKyrPersistentCell modified;
    GetModifiedPersistentCells(cells, modified);
    out.Append(modified);
    if (creations) {
      KyrListPtrKyrPersistentCell created;
      CreatedOf(cells, created, kEveryInformation, false);
      out.Append(created);
    }
  } else {
    KyrListPtrKyrPersistentBody containers = One(container);
    KyrListPtrKyrPersistentCell parents;
    // The last argument is the reverse of `creations`: when creations are not wanted, only parents
    // reached by modification count. Parents are searched for with this one container as the
    // limit.
    ParentsInContainers(cells, parents, containers, !creations);
    out.Append(parents);
  }
  // Earlier states of the cells are added in both directions, so a container that still holds the
  // cell from before a modification can also answer.
  if (persistentCellsJournal_) {
    KyrListPtrKyrPersistentCell previous;
    persistentCellsJournal_->GetPreviousModifiedCells(cells, previous);
    out.Append(previous);
  }
}

void KyrPersistentCellInfra::GetListOfPersistentCellsRepresentation(
    KyrPersistentBody* container, const KyrListPtrKyrPersistentCell& cells, KyrListPtrKyrCell& out,
    KyrRawCollint* orientations, KyrRawCollint* types) {
  out.RemoveAll();
  // This overload always looks both ways along modifications, to later and earlier states, and
  // never follows creations. A cell P modified into Q is therefore looked for as P and as Q.
  KyrListPtrKyrPersistentCell all = cells;
  if (persistentCellsJournal_) {
    KyrListPtrKyrPersistentCell modified;
    persistentCellsJournal_->GetModifiedCells(cells, modified);
    KyrListPtrKyrPersistentCell previous;
    persistentCellsJournal_->GetPreviousModifiedCells(cells, previous);
    all.Append(modified);
    all.Append(previous);
  }
  // With a null container `out` is empty, but `orientations` and `types` are left as the caller
  // passed them.
  if (!container) return;
  KyrPersistentCell::GetListPOfPersistentCellsRepresentation(GetThreadContext(), all, container,
                                                             out, orientations, types);
}

void KyrPersistentCellInfra::GetListOfPersistentCellsRepresentation(
    KyrPersistentBody* container, const KyrListPtrKyrPersistentCell& cells, bool creations,
    bool ancestors, KyrListPtrKyrCell& out) {
  out.RemoveAll();
  KyrListPtrKyrPersistentCell all;
  // Widening fills a separate list, so `out` receives modeler cells only and stays empty when the
  // container is null.
  WidenedCells(container, cells, creations, ancestors, all);
  if (!container) return;
  KyrPersistentCell::GetListPOfPersistentCellsRepresentation(GetThreadContext(), all, container,
                                                             out);
}

void KyrPersistentCellInfra::GetHashTabOfPersistentCellsRepresentation(
    KyrPersistentBody* container, const PCellTable& cells, bool creations, bool ancestors,
    KyrCellHashTable& out) const {
  out.RemoveAll();
  // WidenedCells is not const, though it and the methods it runs change no field of this class;
  // the cast lets this const query share it.
  auto* self = const_cast<KyrPersistentCellInfra*>(this);
  KyrListPtrKyrPersistentCell all;
  self->WidenedCells(container, ListOf(cells), creations, ancestors, all);
  if (!container) return;
  // The table form of the representation call needs a table, so the widened list is poured back
  // into one; nulls are lost on the way.
  PCellTable table(101);
  InsertAll(all, table);
  KyrPersistentCell::GetHashTableOfPersistentCellsRepresentation(GetThreadContext(), table,
                                                                 container, out);
}

// The long names in this group only fix the two flags. "Creation" in the name passes true for
// creations, "Ancestors" passes true for ancestors; "Modification" needs no flag because
// modifications are followed in any case.
void KyrPersistentCellInfra::GetListOfPersistentCellsRepresentationByModificationAndCreation(
    KyrPersistentBody* container, const KyrListPtrKyrPersistentCell& cells,
    KyrListPtrKyrCell& out) {
  GetListOfPersistentCellsRepresentation(container, cells, true, false, out);
}

void KyrPersistentCellInfra::GetListOfPersistentCellsRepresentationByModificationAndCreation(
    KyrPersistentBody* container, const PCellTable& cells, KyrCellHashTable& out) {
  GetHashTabOfPersistentCellsRepresentation(container, cells, true, false, out);
}

void KyrPersistentCellInfra::
    GetListOfPersistentCellsRepresentationByModificationAndCreationAncestors(
        KyrPersistentBody* container, const KyrListPtrKyrPersistentCell& cells,
        KyrListPtrKyrCell& out) {
  GetListOfPersistentCellsRepresentation(container, cells, true, true, out);
}

void KyrPersistentCellInfra::GetListOfPersistentEdgesRepresentation(
    KyrPersistentBody* container, const KyrListPtrKyrPersistentEdge& edges, bool creations,
    bool ancestors, KyrListPtrKyrEdge& out, KyrRawCollint* orientations) {
  out.RemoveAll();
  // Emptied together with `out`, so that with a null container the caller does not find old
  // orientations beside an empty edge list.
  if (orientations) orientations->RemoveAll();
  KyrListPtrKyrPersistentEdge kept;
  if (WidenedOfKind(container, edges, creations, ancestors, kept))
    KyrPersistentEdge::GetListPOfPersistentEdgesRepresentation(GetThreadContext(), kept, container,
                                                               out, orientations);
}

// With both flags false, the edges are still widened by their modified and earlier versions; cells
// created from them are left out.
void KyrPersistentCellInfra::GetListOfPersistentEdgesRepresentation(
    KyrPersistentBody* container, const KyrListPtrKyrPersistentEdge& edges, KyrListPtrKyrEdge& out,
    KyrRawCollint* orientations) {
  GetListOfPersistentEdgesRepresentation(container, edges, false, false, out, orientations);
}

// Goes up the history and, as creations are off, accepts only parents of which the edges are
// modifications.
void KyrPersistentCellInfra::GetListOfPersistentEdgesRepresentationByModificationAncestors(
    KyrPersistentBody* container, const KyrListPtrKyrPersistentEdge& edges,
    KyrListPtrKyrEdge& out) {
  GetListOfPersistentEdgesRepresentation(container, edges, false, true, out, nullptr);
}

void KyrPersistentCellInfra::GetListOfPersistentEdgesRepresentationByModificationAndCreation(
    KyrPersistentBody* container, const KyrListPtrKyrPersistentEdge& edges,
    KyrListPtrKyrEdge& out) {
  GetListOfPersistentEdgesRepresentation(container, edges, true, false, out, nullptr);
}

void KyrPersistentCellInfra::
    GetListOfPersistentEdgesRepresentationByModificationAndCreationAncestors(
        KyrPersistentBody* container, const KyrListPtrKyrPersistentEdge& edges,
        KyrListPtrKyrEdge& out) {
  GetListOfPersistentEdgesRepresentation(container, edges, true, true, out, nullptr);
}

void KyrPersistentCellInfra::GetListOfPersistentFacesRepresentation(
    KyrPersistentBody* container, const KyrListPtrKyrPersistentFace& faces, bool creations,
    bool ancestors, KyrListPtrKyrFace& out) {
  FacesRepresentation(container, faces, creations, ancestors, out);
}

// Same result as the list overload, gathered in a table; both end in FacesRepresentation, so a
// change there affects the two.
void KyrPersistentCellInfra::GetListOfPersistentFacesRepresentation(
    KyrPersistentBody* container, const KyrListPtrKyrPersistentFace& faces, bool creations,
    bool ancestors, KyrFaceHashTable& out) {
  FacesRepresentation(container, faces, creations, ancestors, out);
}

void KyrPersistentCellInfra::GetListOfPersistentFacesRepresentation(
    KyrPersistentBody* container, const KyrListPtrKyrPersistentFace& faces,
    KyrListPtrKyrFace& out) {
  GetListOfPersistentFacesRepresentation(container, faces, false, false, out);
}

void KyrPersistentCellInfra::GetListOfPersistentFacesRepresentation(
    KyrPersistentBody* container, const KyrListPtrKyrPersistentFace& faces, KyrFaceHashTable& out) {
  GetListOfPersistentFacesRepresentation(container, faces, false, false, out);
}

void KyrPersistentCellInfra::GetListOfPersistentFacesRepresentationByModificationAncestors(
    KyrPersistentBody* container, const KyrListPtrKyrPersistentFace& faces,
    KyrListPtrKyrFace& out) {
  GetListOfPersistentFacesRepresentation(container, faces, false, true, out);
}

void KyrPersistentCellInfra::GetListOfPersistentFacesRepresentationByModificationAndCreation(
    KyrPersistentBody* container, const KyrListPtrKyrPersistentFace& faces,
    KyrListPtrKyrFace& out) {
  GetListOfPersistentFacesRepresentation(container, faces, true, false, out);
}

void KyrPersistentCellInfra::
    GetListOfPersistentFacesRepresentationByModificationAndCreationAncestors(
        KyrPersistentBody* container, const KyrListPtrKyrPersistentFace& faces,
        KyrListPtrKyrFace& out) {
  GetListOfPersistentFacesRepresentation(container, faces, true, true, out);
}

// The vertex counterpart of the edge query, without orientations. The shorter vertex methods below
// call it with fixed flags.
void KyrPersistentCellInfra::GetListOfPersistentVerticesRepresentation(
    KyrPersistentBody* container, const KyrListPtrKyrPersistentVertex& vertices, bool creations,
    bool ancestors, KyrListPtrKyrVertex& out) {
  out.RemoveAll();
  KyrListPtrKyrPersistentVertex kept;
  if (WidenedOfKind(container, vertices, creations, ancestors, kept))
    KyrPersistentVertex::GetListPOfPersistentVerticesRepresentation(GetThreadContext(), kept,
                                                                    container, out);
}

void KyrPersistentCellInfra::GetListOfPersistentVerticesRepresentation(
    KyrPersistentBody* container, const KyrListPtrKyrPersistentVertex& vertices,
    KyrListPtrKyrVertex& out) {
  GetListOfPersistentVerticesRepresentation(container, vertices, false, false, out);
}

void KyrPersistentCellInfra::GetListOfPersistentVerticesRepresentationByModificationAncestors(
    KyrPersistentBody* container, const KyrListPtrKyrPersistentVertex& vertices,
    KyrListPtrKyrVertex& out) {
  GetListOfPersistentVerticesRepresentation(container, vertices, false, true, out);
}

void KyrPersistentCellInfra::GetListOfPersistentVerticesRepresentationByModificationAndCreation(
    KyrPersistentBody* container, const KyrListPtrKyrPersistentVertex& vertices,
    KyrListPtrKyrVertex& out) {
  GetListOfPersistentVerticesRepresentation(container, vertices, true, false, out);
}

void KyrPersistentCellInfra::
    GetListOfPersistentVerticesRepresentationByModificationAndCreationAncestors(
        KyrPersistentBody* container, const KyrListPtrKyrPersistentVertex& vertices,
        KyrListPtrKyrVertex& out) {
  GetListOfPersistentVerticesRepresentation(container, vertices, true, true, out);
}

void KyrPersistentCellInfra::GetCellsRepresentation(KyrPersistentBody* container,
                                                    KyrPersistentCell* cell, KyrListPtrKyrCell& out,
                                                    KyrRawCollint* orientations,
                                                    KyrRawCollint* types) {
  // On a null container or cell `out` keeps its old content. Otherwise the list method called
  // below empties it, so this method never adds to a filled list.
  if (!container || !cell) return;
  KyrListPtrKyrPersistentCell one;
  one.Append(cell);
  GetListOfPersistentCellsRepresentation(container, one, out, orientations, types);
}

void KyrPersistentCellInfra::GetCellsRepresentationByType(KyrPersistentBody* container,
                                                          KyrPersistentCell* cell, int type,
                                                          KyrListPtrKyrCell& out) {
  out.RemoveAll();
  if (!container || !cell) return;
  KyrListPtrKyrCell cells;
  KyrRawCollint types;
  // Reads the cell's own representation, without widening through the history. Types are returned
  // in step with the cells: the type at position i belongs to the cell at position i.
  cell->GetRepresentationInContainer(GetThreadContext(), container, cells, nullptr, 0, &types);
  // If the two sizes differ, types cannot be matched to cells and the answer is empty. With cells
  // {a, b, c}, types {0, 2, 2} and type 2, the loop below returns b and c.
  if (types.Size() != cells.Size()) return;
  for (int i = 1; i <= cells.Size(); ++i)
    if (types[i] == type) out.Append(cells[i]);
}

void KyrPersistentCellInfra::GetFacesRepresentationByType(KyrPersistentBody* container,
                                                          const KyrListPtrKyrPersistentFace& faces,
                                                          int type, KyrListPtrKyrFace& out) {
  out.RemoveAll();
  if (!container) return;
  KyrListPtrKyrPersistentFace all = faces;
  KyrListPtrKyrPersistentFace modified;
  // Adds the modified versions of the faces but not their earlier states, which makes this
  // narrower than GetListOfPersistentFacesRepresentation.
  GetModifiedPersistentFaces(faces, modified);
  all.Append(modified);
  const KyrAutoBaseThreadContext& context = GetThreadContext();
  for (KyrPersistentFace* face : all) {
    if (!face) continue;
    KyrListPtrKyrFace of;
    KyrRawCollint types;
    face->GetFaceRepresentationInContainer(context, container, of, &types);
    // Only this face is skipped when types and faces do not pair up; the others are still
    // examined.
    if (types.Size() != of.Size()) continue;
    // The Locate test keeps each modeler face once, as a persistent face and its modified version
    // may share a representation.
    for (int i = 1; i <= of.Size(); ++i)
      if (types[i] == type && !out.Locate(of[i])) out.Append(of[i]);
  }
}

void KyrPersistentCellInfra::GetPersistentEdgeRepresentation(KyrPersistentBody* container,
                                                             KyrPersistentEdge* edge,
                                                             KyrListPtrKyrEdge& out) {
  out.RemoveAll();
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  // Without a configuration the current version level applies, which takes the widened path below.
  const int level = configuration ? configuration->GetOrxLevel("") : kKyrOrxCurrentVersionLevel;
  // Below this level the edge answers for itself alone, with no modified or earlier versions. The
  // branch therefore decides which edges come back for a modified edge, and moving the threshold
  // changes results at older levels.
  if (level < KyrOrxVersionLevel_GMTessform_Fjord_01) {
    if (container && edge)
      edge->GetEdgeRepresentationInContainer(GetThreadContext(), container, out);
    return;
  }
  KyrListPtrKyrPersistentEdge one;
  one.Append(edge);
  GetListOfPersistentEdgesRepresentation(container, one, false, false, out, nullptr);
}

void KyrPersistentCellInfra::GetPersistentFaceRepresentation(KyrPersistentBody* container,
                                                             KyrPersistentFace* face,
                                                             KyrFaceHashTable& out,
                                                             KyrRawCollint*) {
  // Wraps the face in a list to reuse the widened query with both flags off: later and earlier
  // modified states count, creations do not.
  KyrListPtrKyrPersistentFace one;
  one.Append(face);
  GetListOfPersistentFacesRepresentation(container, one, false, false, out);
}

void KyrPersistentCellInfra::GetPersistentFaceRepresentation(KyrPersistentBody* container,
                                                             KyrPersistentFace* face,
                                                             KyrListPtrKyrFace& out,
                                                             KyrRawCollint*) {
  KyrListPtrKyrPersistentFace one;
  one.Append(face);
  GetListOfPersistentFacesRepresentation(container, one, false, false, out);
}

void KyrPersistentCellInfra::GetPersistentVertexRepresentation(KyrPersistentBody* container,
                                                               KyrPersistentVertex* vertex,
                                                               KyrListPtrKyrVertex& out) {
  KyrListPtrKyrPersistentVertex one;
  one.Append(vertex);
  GetListOfPersistentVerticesRepresentation(container, one, false, false, out);
}

// History.

void KyrPersistentCellInfra::CreatedOf(const KyrListPtrKyrPersistentCell& cells,
                                       KyrListPtrKyrPersistentCell& out, int information,
                                       bool exclusive) {
  // `out` is not emptied here, neither with nor without a journal; callers that want a fresh list
  // must clear it themselves.
  if (!persistentCellsJournal_) return;
  // The journal call gets a local copy of the list, so changes it might make to the list do not
  // reach inputPersistentBodies_.
  KyrListPtrKyrPersistentBody inputs = inputPersistentBodies_;
  for (KyrPersistentCell* cell : cells) {
    KyrListPtrKyrPersistentCell of;
    persistentCellsJournal_->GetCreatedCells(cell, of, inputs, information, exclusive ? 1 : 0,
                                             nullptr);
    out.Append(of);
  }
  // One cell can be created from several of the given cells, such as an edge born from two faces;
  // it would otherwise appear once per parent.
  out.RemoveDuplicates();
}

void KyrPersistentCellInfra::GetAllCreatedCells(KyrListPtrKyrPersistentCell& out,
                                                bool onlyWithParents) {
  out.RemoveAll();
  if (persistentCellsJournal_) persistentCellsJournal_->GetAllCreatedCells(out, onlyWithParents);
}

void KyrPersistentCellInfra::GetAllModifiedCells(KyrListPtrKyrPersistentCell& out) {
  out.RemoveAll();
  if (persistentCellsJournal_) persistentCellsJournal_->GetAllModifiedCells(out);
}

void KyrPersistentCellInfra::GetCreatedPersistentCells(const KyrListPtrKyrPersistentCell& cells,
                                                       KyrListPtrKyrPersistentCell& out,
                                                       int information) {
  // Gathers into a local list and adds it to `out`, then removes duplicates over the whole. The
  // overload for a single cell empties `out` instead.
  KyrListPtrKyrPersistentCell created;
  CreatedOf(cells, created, information, false);
  out.Append(created);
  out.RemoveDuplicates();
}

void KyrPersistentCellInfra::GetCreatedPersistentCells(KyrPersistentCell* cell,
                                                       KyrListPtrKyrPersistentCell& out,
                                                       int information) {
  out.RemoveAll();
  KyrListPtrKyrPersistentCell one;
  one.Append(cell);
  CreatedOf(one, out, information, false);
}

void KyrPersistentCellInfra::GetCreatedPersistentCells(const PCellTable& cells, PCellTable& out,
                                                       int information) const {
  // Adds to `out` cell by cell. This works only because the single-cell overload below inserts
  // without emptying the table.
  for (int i = 0; i < cells.Size(); ++i) GetCreatedPersistentCells(cells.Get(i), out, information);
}

void KyrPersistentCellInfra::GetCreatedPersistentCells(KyrPersistentCell* cell, PCellTable& out,
                                                       int information) const {
  if (!persistentCellsJournal_) return;
  KyrListPtrKyrPersistentBody inputs = inputPersistentBodies_;
  // A fresh table per call receives the journal's answer, so what `out` already holds does not
  // depend on how the journal treats its result table.
  PCellTable of;
  persistentCellsJournal_->GetCreatedCells(cell, of, inputs, information, 0, nullptr);
  for (int i = 0; i < of.Size(); ++i) out.Insert(of.Get(i));
}

void KyrPersistentCellInfra::GetCreatedPersistentEdges(const KyrListPtrKyrPersistentEdge& edges,
                                                       KyrListPtrKyrPersistentEdge& out,
                                                       int information) {
  CreatedOfKind(edges, out, information);
}

void KyrPersistentCellInfra::GetCreatedPersistentFaces(const KyrListPtrKyrPersistentFace& faces,
                                                       KyrListPtrKyrPersistentFace& out,
                                                       int information) {
  CreatedOfKind(faces, out, information);
}

void KyrPersistentCellInfra::GetCreatedPersistentVertices(
    const KyrListPtrKyrPersistentVertex& vertices, KyrListPtrKyrPersistentVertex& out,
    int information) {
  CreatedOfKind(vertices, out, information);
}

// Accepts creations with any information and adds to `out`. The single-cell overload below filters
// by `information` and starts from an empty list.
void KyrPersistentCellInfra::GetExclusiveCreatedPersistentCells(
    const KyrListPtrKyrPersistentCell& cells, KyrListPtrKyrPersistentCell& out) {
  KyrListPtrKyrPersistentCell created;
  CreatedOf(cells, created, kEveryInformation, true);
  out.Append(created);
  out.RemoveDuplicates();
}

void KyrPersistentCellInfra::GetExclusiveCreatedPersistentCells(KyrPersistentCell* cell,
                                                                KyrListPtrKyrPersistentCell& out,
                                                                int information) {
  out.RemoveAll();
  KyrListPtrKyrPersistentCell one;
  one.Append(cell);
  CreatedOf(one, out, information, true);
}

void KyrPersistentCellInfra::GetExclusiveCreatedPersistentEdges(
    const KyrListPtrKyrPersistentEdge& edges, KyrListPtrKyrPersistentEdge& out) {
  out.RemoveAll();
  KyrListPtrKyrPersistentCell created;
  // The list is handed over as generic cells, so exclusivity is judged before the kind filter;
  // created faces or vertices are then dropped.
  GetExclusiveCreatedPersistentCells(AsCells(edges), created);
  AppendKind(created, out);
}

// Differs from the next method only in the last argument of the journal call: 0 here, 1 there to
// restrict the answer to modified children.
void KyrPersistentCellInfra::GetExclusiveChildrenPersistentCells(
    const KyrListPtrKyrPersistentCell& cells, KyrListPtrKyrPersistentCell& out) {
  out.RemoveAll();
  if (persistentCellsJournal_) persistentCellsJournal_->GetExclusiveChildrenCells(cells, out, 0);
}

void KyrPersistentCellInfra::GetExclusiveModifiedChildrenPersistentCells(
    const KyrListPtrKyrPersistentCell& cells, KyrListPtrKyrPersistentCell& out) {
  out.RemoveAll();
  if (persistentCellsJournal_) persistentCellsJournal_->GetExclusiveChildrenCells(cells, out, 1);
}

void KyrPersistentCellInfra::GetModifiedPersistentCells(const KyrListPtrKyrPersistentCell& cells,
                                                        KyrListPtrKyrPersistentCell& out) {
  // The result is fresh on each call and empty without a journal. As `out` is cleared before
  // `cells` is read, the two must not be the same list.
  out.RemoveAll();
  if (persistentCellsJournal_) persistentCellsJournal_->GetModifiedCells(cells, out);
}

void KyrPersistentCellInfra::GetModifiedPersistentCells(const PCellTable& cells, PCellTable& out) {
  out.RemoveAll();
  if (persistentCellsJournal_) persistentCellsJournal_->GetModifiedCells(cells, out);
}

void KyrPersistentCellInfra::GetModifiedPersistentEdges(const KyrListPtrKyrPersistentEdge& edges,
                                                        KyrListPtrKyrPersistentEdge& out) {
  ModifiedOfKind(edges, out);
}

void KyrPersistentCellInfra::GetModifiedPersistentFaces(const KyrListPtrKyrPersistentFace& faces,
                                                        KyrListPtrKyrPersistentFace& out) {
  ModifiedOfKind(faces, out);
}

void KyrPersistentCellInfra::GetModifiedPersistentVertices(
    const KyrListPtrKyrPersistentVertex& vertices, KyrListPtrKyrPersistentVertex& out) {
  ModifiedOfKind(vertices, out);
}

// Asks for parents with no limit on containers. The information and its flag must be received but
// are then thrown away, so parents count whether or not the link carries information.
void KyrPersistentCellInfra::GetParentPersistentCells(KyrPersistentCell* cell,
                                                      KyrListPtrKyrPersistentCell& out) {
  out.RemoveAll();
  if (!persistentCellsJournal_) return;
  unsigned char hasInformation = 0;
  int information = 0;
  persistentCellsJournal_->GetCellParents(cell, out, hasInformation, information, 0, 0, nullptr,
                                          nullptr);
}

// Same filter as the method below, for callers that do not need the number.
void KyrPersistentCellInfra::GetParentPersistentCellsWithInfo(KyrPersistentCell* cell,
                                                              KyrListPtrKyrPersistentCell& out) {
  int information = 0;
  GetParentPersistentCellsWithInfoAndGetInfo(cell, out, information);
}

void KyrPersistentCellInfra::GetParentPersistentCellsWithInfoAndGetInfo(
    KyrPersistentCell* cell, KyrListPtrKyrPersistentCell& out, int& information) {
  out.RemoveAll();
  // -2 stands for "no information". It is set before the first return, so the caller gets it
  // without a journal as well as for a cell whose link carries none.
  information = -2;
  if (!persistentCellsJournal_) return;
  unsigned char hasInformation = 0;
  // The journal writes to a local, so its value reaches the caller only when hasInformation
  // confirms it.
  int found = 0;
  persistentCellsJournal_->GetCellParents(cell, out, hasInformation, found, 0, 0, nullptr, nullptr);
  // Parents found through a link without information are discarded. A cell with two such parents
  // gives an empty list here, while GetParentPersistentCells returns both.
  if (!hasInformation) {
    out.RemoveAll();
    return;
  }
  information = found;
}

void KyrPersistentCellInfra::ParentsInContainers(const KyrListPtrKyrPersistentCell& cells,
                                                 KyrListPtrKyrPersistentCell& out,
                                                 KyrListPtrKyrPersistentBody& containers,
                                                 bool onlyModification) {
  // Like CreatedOf, this adds to `out` without emptying it; the public methods below clear or
  // collect as their own contract needs.
  if (!persistentCellsJournal_) return;
  for (KyrPersistentCell* cell : cells) {
    KyrListPtrKyrPersistentCell of;
    unsigned char hasInformation = 0;
    int information = 0;
    // The 1 or 0 before `&containers` decides whether only modification links are followed.
    // Information is read into locals and dropped, since one number could not describe several
    // cells.
    persistentCellsJournal_->GetCellParents(cell, of, hasInformation, information, 0,
                                            onlyModification ? 1 : 0, &containers, nullptr);
    out.Append(of);
  }
  // Cells that come from the same parent, such as two halves of a split face, would otherwise list
  // it twice.
  out.RemoveDuplicates();
}

void KyrPersistentCellInfra::GetParentPersistentCellsInContainers(
    const KyrListPtrKyrPersistentCell& cells, KyrListPtrKyrPersistentCell& out,
    KyrListPtrKyrPersistentBody& containers) {
  out.RemoveAll();
  ParentsInContainers(cells, out, containers, false);
}

void KyrPersistentCellInfra::GetParentPersistentCellsInContainers(
    const PCellTable& cells, PCellTable& out, KyrListPtrKyrPersistentBody& containers) {
  // The table form collects in a list and then inserts, so earlier content of `out` is kept,
  // whereas the list form starts empty.
  KyrListPtrKyrPersistentCell parents;
  ParentsInContainers(ListOf(cells), parents, containers, false);
  InsertAll(parents, out);
}

void KyrPersistentCellInfra::GetParentPersistentCellsInContainers(
    KyrPersistentCell* cell, KyrListPtrKyrPersistentCell& out,
    KyrListPtrKyrPersistentBody& containers, unsigned char& hasInformation, int& information) {
  out.RemoveAll();
  // Without a journal `hasInformation` and `information` are not written, so the caller should set
  // them before the call.
  if (!persistentCellsJournal_) return;
  persistentCellsJournal_->GetCellParents(cell, out, hasInformation, information, 0, 0, &containers,
                                          nullptr);
}

void KyrPersistentCellInfra::GetParentModifiedPersistentCellsInContainers(
    const KyrListPtrKyrPersistentCell& cells, KyrListPtrKyrPersistentCell& out,
    KyrListPtrKyrPersistentBody& containers) {
  out.RemoveAll();
  // Passing true leaves out parents linked by creation; that is the sole difference from
  // GetParentPersistentCellsInContainers.
  ParentsInContainers(cells, out, containers, true);
}

void KyrPersistentCellInfra::GetParentModifiedPersistentCellsInContainers(
    const PCellTable& cells, PCellTable& out, KyrListPtrKyrPersistentBody& containers) {
  KyrListPtrKyrPersistentCell parents;
  ParentsInContainers(ListOf(cells), parents, containers, true);
  InsertAll(parents, out);
}

void KyrPersistentCellInfra::GetParentModifiedPersistentCellsInContainers(
    KyrPersistentCell* cell, KyrListPtrKyrPersistentCell& out,
    KyrListPtrKyrPersistentBody& containers, unsigned char& hasInformation, int& information) {
  out.RemoveAll();
  if (!persistentCellsJournal_) return;
  // The 1 before `&containers` limits the search to modification links; the method of the same
  // shape without "Modified" in its name passes 0 there.
  persistentCellsJournal_->GetCellParents(cell, out, hasInformation, information, 0, 1, &containers,
                                          nullptr);
}

void KyrPersistentCellInfra::GetParentModifiedPersistentCells(KyrPersistentCell* cell,
                                                              KyrListPtrKyrPersistentCell& out) {
  out.RemoveAll();
  if (!persistentCellsJournal_) return;
  // Reads earlier modified states directly, with neither a container limit nor information,
  // through the same journal call that WidenedCells uses.
  KyrListPtrKyrPersistentCell one;
  one.Append(cell);
  persistentCellsJournal_->GetPreviousModifiedCells(one, out);
}

// Other queries.

void KyrPersistentCellInfra::GetCreatedCellsByInfo(const KyrListPtrKyrPersistentCell& cells,
                                                   KyrPersistentBody* container, int information,
                                                   KyrListPtrKyrCell& out) {
  // Container and cells are all checked before any work, so an error leaves `out` exactly as the
  // caller passed it.
  if (!container) KYR_INVALID_DATA();
  for (KyrPersistentCell* cell : cells)
    if (!cell) KYR_INVALID_DATA();
  KyrListPtrKyrPersistentCell created;
  if (persistentCellsJournal_) {
    KyrListPtrKyrPersistentBody inputs = inputPersistentBodies_;
    for (KyrPersistentCell* cell : cells) {
      KyrListPtrKyrPersistentCell of;
      persistentCellsJournal_->GetCreatedCells(cell, of, inputs, information, 0, nullptr);
      created.Append(of);
    }
    // Duplicates are removed only for several cells, where two of them may share a created cell; a
    // single cell's answer is taken as the journal gives it.
    if (cells.Size() > 1) created.RemoveDuplicates();
  }
  // The two nulls choose the overload with orientations and types, which widens along
  // modifications. A created cell that was modified later is thus still found in the container.
  // This call also empties `out`, so without a journal the result is empty.
  GetListOfPersistentCellsRepresentation(container, created, out, nullptr, nullptr);
}

void KyrPersistentCellInfra::GetCreatedCellsByInfo(KyrPersistentCell* cell,
                                                   KyrPersistentBody* container, int information,
                                                   KyrListPtrKyrCell& out) {
  // Checked here as well, before the cell is wrapped in a list.
  if (!cell) KYR_INVALID_DATA();
  KyrListPtrKyrPersistentCell one;
  one.Append(cell);
  GetCreatedCellsByInfo(one, container, information, out);
}

void KyrPersistentCellInfra::GetCreatedFacesByInfo(const KyrListPtrKyrPersistentCell& cells,
                                                   KyrPersistentBody* container, int information,
                                                   KyrListPtrKyrFace& out) {
  KyrListPtrKyrCell created;
  GetCreatedCellsByInfo(cells, container, information, created);
  // Keeps cells of dimension 2 and adds them to `out`, which is not emptied. Created cells {face,
  // edge, face} contribute the two faces.
  for (KyrCell* cell : created)
    if (cell && KyrPersistentCellTools::DimensionOf(cell) == 2)
      out.Append(static_cast<KyrFace*>(cell));
}

void KyrPersistentCellInfra::GetCreatedImageFacesInContainer(KyrListPtrKyrFace& faces,
                                                             KyrListPtrKyrPersistentBody& inputs,
                                                             KyrPersistentBody* container,
                                                             KyrListPtrKyrFace& out) {
  out.RemoveAll();
  KyrListPtrKyrPersistentFace persistentFaces;
  GetListOfPersistentFacesInContainer(faces, persistentFaces, inputs);
  KyrListPtrKyrFace plain;
  // The same faces are looked up twice, without and with creations, and the first answer is
  // subtracted from the second. If the plain query gives {F1} and the other {F1, F2}, only F2
  // remains: a face that is there through creation alone.
  GetListOfPersistentFacesRepresentation(container, persistentFaces, false, false, plain);
  GetListOfPersistentFacesRepresentation(container, persistentFaces, true, false, out);
  for (KyrFace* face : plain) out.RemoveValue(face);
}

void KyrPersistentCellInfra::GetCommonPersistentCells(KyrListPtrKyrPersistentBody& containers,
                                                      KyrListPtrKyrPersistentCell& out) const {
  out.RemoveAll();
  // One container shares nothing with itself, so fewer than two give an empty result.
  if (containers.Size() < 2) return;
  PCellTable seen;
  for (int i = 1; i <= containers.Size(); ++i) {
    KyrPersistentBody* container = containers[i];
    if (!container) KYR_INVALID_DATA();
    KyrListPtrKyrPersistentCell cells;
    container->GetAllCells(cells, -1, nullptr);
    // Being in two containers is enough. With {a, b}, {b, c} and {c}, the result is b and c,
    // although neither is in all three.
    for (KyrPersistentCell* cell : cells)
      if (i > 1 && seen.Contains(cell)) out.Append(cell);
    // Inserted only after the test, so that cells are compared with earlier containers and not
    // with their own.
    InsertAll(cells, seen);
  }
  // A cell present in three containers has been appended twice by now.
  out.RemoveDuplicates();
}

// The children are read from the modeler journal that the history writes from `input` to
// `output`: the last cells of the items that start from one of the cells, typed by the item's
// information; a cell that passed unchanged is its own child, of type 0.
void KyrPersistentCellInfra::GetAllChildrenWithTypes(const KyrListPtrKyrCell& cells,
                                                     KyrPersistentBody* input,
                                                     KyrPersistentBody* output,
                                                     KyrListPtrKyrCell& children,
                                                     KyrRawCollint& types) {
  children.RemoveAll();
  types.RemoveAll();
  std::unique_ptr<KyrOrxJournalList> journal(new (std::nothrow)
                                                 KyrOrxJournalList(GetSoftwareConfiguration()));
  // The non-throwing new gives null on failure, which is turned into the library's own error like
  // the other failures here.
  if (!journal) KYR_INVALID_DATA();
  KyrListPtrKyrPersistentBody inputs;
  inputs.Append(input);
  // Writes the history from `input` to `output` into the fresh journal, through the maker. The
  // loops below read only this journal.
  FillOrxJournal(output, *journal, &inputs, nullptr, 0);
  journal->Tass();
  bool withInformation = false;
  for (KyrOrxJournal* entry = journal->Next(); entry; entry = journal->Next(entry)) {
    KyrOrxJournalItem* item = entry->CastToReportItem();
    if (!item) continue;
    // One matching first cell is enough to select an item, and then all its last cells become
    // children. An item from {A, B} to {C} gives C when only A was asked for.
    bool meets = false;
    for (KyrIOrxObject* object : item->GetFirstObjs())
      if (cells.Locate(dynamic_cast<KyrCell*>(object))) meets = true;
    if (!meets) continue;
    KyrOrxJournalInfo* info = item->GetAssociatedInfo();
    if (info) withInformation = true;
    for (KyrIOrxObject* object : item->GetLastObjs()) {
      auto* cell = dynamic_cast<KyrCell*>(object);
      if (!cell) continue;
      // Child and type are appended together so that positions stay in step: an item with
      // information number 3 gives its cells type 3, an item without information gives 0. A cell
      // that ends two selected items is listed twice.
      children.Append(cell);
      types.Append(info ? info->GetNumber() : 0);
    }
  }
  KyrTopJournalSpy spy(GetSoftwareConfiguration());
  for (KyrCell* cell : cells) {
    // A cell already found as a child keeps the type from its item; only the others are tested for
    // having passed unchanged.
    if (children.Locate(cell)) continue;
    KyrListPtrKyrCell one;
    one.Append(cell);
    KyrListPtrKyrCell images;
    // An unchanged cell has no item of its own to read, so the spy is asked for its images through
    // the journal. The cell counts as unchanged when it is among them.
    spy.SpyCells(one, journal.get(), images);
    if (!images.Locate(cell)) continue;
    children.Append(cell);
    types.Append(0);
  }
  // If no selected item carried information, the types are all 0 and are dropped. `types` is
  // therefore either empty or as long as `children`, and callers must check its size before
  // indexing.
  if (!withInformation) types.RemoveAll();
}

// The edges and vertices the journal makes of `cells`: the last images, a face giving its
// edges and vertices, with the end vertices of the edges. The caller owns the table.
KyrCellHashTable* KyrPersistentCellInfra::GetOutputCellsToAnalyze(KyrOrxJournalList* journal,
                                                                  const KyrListPtrKyrCell& cells) {
  auto* table = new (std::nothrow) KyrCellHashTable();
  if (!table) KYR_INVALID_DATA();
  KyrListPtrKyrIOrxObject firsts, lasts;
  for (KyrCell* cell : cells) firsts.Append(cell);
  // Traces the cells through the journal to their last images, so intermediate cells do not reach
  // the table.
  KyrtfoJournalUtil::FindLasts(journal, firsts, lasts, 1);
  KyrListPtrKyrCell edges, vertices;
  for (KyrIOrxObject* last : lasts) {
    // A null image is treated as invalid data, while an image that is not a cell is merely
    // skipped.
    if (!last) KYR_INVALID_DATA();
    auto* image = dynamic_cast<KyrCell*>(last);
    if (!image) continue;
    // A face is not inserted itself; its edges (dimension 1) and vertices (dimension 0) stand in
    // for it. An image that is neither face, edge nor vertex contributes nothing.
    if (dynamic_cast<KyrFace*>(image)) {
      KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(image);
      if (!vq) KYR_INVALID_DATA();
      KyrListPtrKyrCell below;
      vq->GetAllCells(below, 1);
      edges.Append(below);
      vq->GetAllCells(below, 0);
      vertices.Append(below);
    } else if (dynamic_cast<KyrEdge*>(image)) {
      edges.Append(image);
    } else if (dynamic_cast<KyrVertex*>(image)) {
      vertices.Append(image);
    }
  }
  // Must run before the vertex loop: it appends the end vertices of each edge to `vertices`, which
  // would miss the table if that list had already been inserted. Both ends start as null, and an
  // end that stays null is skipped.
  for (KyrCell* cell : edges) {
    table->Insert(cell);
    KyrVertex* ends[2] = {nullptr, nullptr};
    if (auto* edge = dynamic_cast<KyrEdge*>(cell)) edge->GetVertices(&ends[0], &ends[1]);
    for (KyrVertex* end : ends)
      if (end) vertices.Append(end);
  }
  for (KyrCell* cell : vertices)
    if (cell) table->Insert(cell);
  return table;
}

void KyrPersistentCellInfra::SetRepresentationOfPersistentCellInContainerFromList(
    KyrPersistentCell* cell, KyrPersistentBody* container, KyrListPtrKyrCell& cells,
    KyrRawCollint& orientations, KyrRawCollint* types) {
  if (!cell || !container) return;
  const KyrAutoBaseThreadContext& context = GetThreadContext();
  // Joins what already represents the persistent cell, earlier and later modified states included,
  // with the new cells. The size of this union decides between a plain update and a split.
  KyrListPtrKyrCell united;
  GetCellsRepresentation(container, cell, united, nullptr, nullptr);
  united.Append(cells);
  united.RemoveDuplicates();
  // If F1 represents the cell and F1 is given again, the union has one entry and the
  // representation is simply set. If F2 is given instead, the union is {F1, F2} and the split
  // below follows.
  if (united.Size() <= 1) {
    cell->SetRepresentationInContainerFromList(context, container, cells, orientations, types, 0);
    return;
  }
  // The persistent cell is split: one new persistent cell per cell, each a modification of it.
  KyrListPtrKyrCell current;
  // Read afresh from the cell itself, without the history used for the union above, because the
  // split needs the cell's own modeler cells together with their types.
  KyrRawCollint currentOrientations;
  KyrRawCollint currentTypes;
  cell->GetRepresentationInContainer(context, container, current, &currentOrientations, 0,
                                     &currentTypes);
  // The new cells go in first, so their types win over those of the current representation when a
  // cell is in both.
  KyrListPtrKyrCell working = cells;
  KyrRawCollint workingTypes;
  KyrRawCollint typed;
  for (int i = 1; i <= cells.Size(); ++i) {
    // `types` may be shorter than `cells`; the missing entries become 0. `typed` records whether a
    // type list was given at all, to tell a real type 0 from no type.
    workingTypes.Append(types && i <= types->Size() ? (*types)[i] : 0);
    typed.Append(types ? 1 : 0);
  }
  // Current types are usable only if there is one per cell; otherwise the current cells go on as
  // untyped.
  const bool currentHasTypes = currentTypes.Size() == current.Size();
  for (int i = 1; i <= current.Size(); ++i) {
    KyrCell* c = current[i];
    if (!c) KYR_INVALID_DATA();
    // Takes the modeler cell away from the persistent cell being split, before a new persistent
    // cell is made for it below. This is done even for a cell already in `working`, hence its
    // place ahead of the skip.
    CleanCellRepInContainer(cell, c, container);
    if (working.Locate(c)) continue;
    working.Append(c);
    workingTypes.Append(currentHasTypes ? currentTypes[i] : 0);
    typed.Append(currentHasTypes ? 1 : 0);
  }
  // Continuing the case of F1 replaced by {F2} with types {5}, and F1 untyped: `working` is {F2,
  // F1}, so F2 gets a persistent face reported with 5 and F1 gets one reported without
  // information.
  for (int i = 1; i <= working.Size(); ++i) {
    KyrCell* c = working[i];
    if (!c) KYR_INVALID_DATA();
    KyrPersistentCell* created = nullptr;
    // The dimension also makes the static casts valid. A cell of dimension 3 or another value gets
    // no persistent cell and is not reported.
    switch (KyrPersistentCellTools::DimensionOf(c)) {
      case 2:
        created = container->CreateNewPersistentFace(context, static_cast<KyrFace*>(c));
        break;
      case 1:
        created = container->CreateNewPersistentEdge(context, static_cast<KyrEdge*>(c));
        break;
      case 0:
        created = container->CreateNewPersistentVertex(context, static_cast<KyrVertex*>(c));
        break;
      default:
        break;
    }
    if (!created || !persistentCellsJournal_) continue;
    const int information = workingTypes[i];
    // A null pointer means "no information", which differs from a pointer to 0. The report links
    // the new cell to the split one, so that later queries on the old cell reach its parts through
    // modification.
    persistentCellsJournal_->ReportModification(cell, created, typed[i] ? &information : nullptr);
  }
}

void KyrPersistentCellInfra::InvertRepresentationInContainer(KyrPersistentCell* cell,
                                                             KyrPersistentBody* container) {
  // Does nothing from NewPCellsLevel_1 on, whatever the arguments, so callers must not count on an
  // inversion at those levels.
  if (newPCellsLevel_ >= NewPCellsLevel_1 || !cell || !container) return;
  cell->InvertRepresentationInContainer(GetThreadContext(), container);
}

void KyrPersistentCellInfra::SetOrientationFromGeometryInContainer(KyrPersistentBody* container,
                                                                   KyrCell* cell, int orientation) {
  if (container)
    container->SetOrientationFromGeometryInContainer(GetThreadContext(), cell, orientation);
}

// Goes through the persistent cell rather than the container. Only the cell is checked for null;
// the container is passed on as it is.
void KyrPersistentCellInfra::SetOrientationFromGeometryInContainer(KyrPersistentCell* cell,
                                                                   KyrPersistentBody* container,
                                                                   KyrCell* modelCell,
                                                                   int orientation) {
  if (cell)
    cell->SetOrientationFromGeometryInContainer(container, GetThreadContext(), modelCell,
                                                orientation);
}

// Without a container the answer is false, which a caller cannot tell from an edge that is not on
// the border.
bool KyrPersistentCellInfra::IsBorderEdge(KyrPersistentBody* container, KyrEdge* edge) {
  return container && container->IsBorderEdge(GetThreadContext(), edge);
}

// A null persistent body gives a null body, so results of the creation methods can be passed in
// without a test.
KyrBody* KyrPersistentCellInfra::GetBodyFromPersistentBody(const KyrPersistentBody* body) const {
  if (!body) return nullptr;
  return body->GetBody(GetThreadContext());
}
