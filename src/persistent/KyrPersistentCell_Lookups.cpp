// The persistent cells of modeler cells: from the direct persistent cells that the factory's
// attribute manager finds on a cell, with their ancestors and descendants of the cell's
// dimension.

#include <vector>

#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrListPtrOf.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPersistentBody.h"
#include "KyrPersistentCell.h"
#include "KyrPersistentCellAttributeManager.h"
#include "KyrPersistentCellFactory.h"
#include "KyrPersistentCellTools.h"
#include "KyrPersistentImplCell.h"
#include "KyrVertex.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoProjectPilot.h"

// Answers which persistent cells stand for a modeler cell, or for a group of them, optionally
// within one persistent body. The lookup here is the base of the others: it takes the persistent
// cells attached to the cell, adds their ancestors and descendants, and keeps those of the cell's
// dimension. The unique variants reduce that result to one and, when unions are allowed, may
// create a union persistent cell, so they can change the factory. The body variants filter by
// membership, by live representation or by both, and the typed ones convert the result to faces,
// edges or vertices.
void KyrPersistentCell::GetPersistentCellListFromKyrCell(
    KyrPersistentCellFactory* factory, const KyrCell* cell,
    KyrListPtrKyrPersistentCell& persistentCells, int* commonType) {
  // After the report a null cell goes on as a cell without persistent cells: the type becomes -2
  // and the caller's list is left as it was.
  if (!cell) KyrOrxnull(__FILE__, __LINE__);
  KyrListPtrKyrPersistentCell direct;
  if (factory && cell) factory->GetPersistentCellAttrManager().GetPersistentCells(cell, direct);
  if (direct.Size() == 0) {
    if (commonType) *commonType = -2;
    return;
  }
  const int n = direct.Size();
  KyrTFOHashTable<KyrPersistentCell> set(n + n / 2);
  // A table is used because relatives overlap: a parent shared by two direct cells, or a direct
  // cell that is also the child of another, is kept once.
  for (KyrPersistentCell* d : direct) set.Insert(d);
  for (KyrPersistentCell* d : direct) {
    if (!d) continue;
    KyrListPtrKyrPersistentCell related;
    d->GetAllParents(related);
    d->GetAllChildren(related);
    for (KyrPersistentCell* r : related) set.Insert(r);
  }
  const int dimension = KyrPersistentCellTools::DimensionOf(cell);
  int common = -2;
  KyrListPtrKyrPersistentCell kept;
  for (int i = 0; i < set.Size(); ++i) {
    KyrPersistentCell* p = set.Get(i);
    // Applies to the direct cells as well as to their relatives.
    if (p->GetDimension() != dimension) continue;
    kept.Append(p);
    // The first kept cell sets the type; later ones may confirm it, be ignored when they have none
    // (-2), or turn it into -1. Types 3, -2, 3 give 3, while 3, 5 give -1, which no later value
    // changes back.
    const int type = p->GetCommonType(cell);
    if (kept.Size() == 1)
      common = type;
    else if (type != common && type != -2)
      common = -1;
  }
  if (commonType) *commonType = common;
  // Appends instead of replacing, and callers looping over several cells rely on that to gather
  // their results in one list.
  persistentCells.Append(kept);
}

unsigned char KyrPersistentCell::HasAPersistentCell(KyrPersistentCellFactory* factory,
                                                    const KyrCell* cell) {
  // Leaving here keeps a null cell to one report, since the lookup would report it again.
  if (!cell) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  KyrListPtrKyrPersistentCell cells;
  GetPersistentCellListFromKyrCell(factory, cell, cells);
  return cells.Size() > 0;
}

// Settles on one persistent cell in a fixed order: the single one found, the single leaf at a
// sufficient level, an existing cell that contains the others, and last a new union. Null means
// that none was found, that several were found without permission for unions, or that the creation
// gave none.
KyrPersistentCell* KyrPersistentCell::GetUniquePersistentCellFromKyrCell(
    KyrPersistentCellFactory* factory, const KyrCell* cell, unsigned char allowUnion) {
  KyrListPtrKyrPersistentCell all;
  GetPersistentCellListFromKyrCell(factory, cell, all);
  if (all.Size() == 0) return nullptr;
  if (all.Size() == 1) {
    if (!all[1]) KyrOrxnull(__FILE__, __LINE__);
    return all[1];
  }
  // Several candidates are reported as an error here, unlike an empty result, which returns null
  // silently.
  if (!allowUnion) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  // The union is created in the factory of the first cell found, not through the parameter.
  KyrPersistentCellFactory& first = all[1]->GetPersistentCellFactoryRef();
  KyrListPtrKyrPersistentCell leaves;
  for (KyrPersistentCell* p : all)
    if (p && !p->HasChildren() && !leaves.Locate(p)) leaves.Append(p);
  // If a leaf and the union above it are both found, only the leaf has no children, so it is
  // returned from this level on. Below the level the search goes on, and the union is returned as
  // containing the leaf.
  if (first.GetOrxLevel("Fillet_Heron") >= KyrOrxVersionLevel_Fillet_Heron && leaves.Size() == 1)
    return leaves[1];
  std::vector<KyrTopRibTraceObject*> examined;
  for (KyrPersistentCell* candidate : all) {
    KyrListPtrKyrPersistentCell others = all;
    // Works on a copy without the candidate, so that it is tested only against the others while
    // the full list stays intact for the next turn.
    others.RemoveValue(candidate);
    if (candidate && candidate->HasChildren() && candidate->IsContaining(others)) {
      candidate->Trace("#t : found as containing all other cells (#l)", &examined, 0);
      return candidate;
    }
    // Collects the rejected candidates, so that the trace can list what was tried before the one
    // that fits.
    examined.push_back(candidate);
  }
  // Reached only when no existing candidate contains the others, so a union that already covers
  // them is reused instead of being built twice.
  KyrPersistentCell* created = first.CreateUnionPersistentCell(all);
  if (created) {
    std::vector<KyrTopRibTraceObject*> traced(all.begin(), all.end());
    created->Trace("#t : Created UnionPersistentCell for #l", &traced, 0);
  }
  return created;
}

// Unions are not allowed here, so a cell with several persistent cells gives a report and null.
KyrPersistentCell* KyrPersistentCell::GetPersistentCellFromKyrCell(
    KyrPersistentCellFactory* factory, const KyrCell* cell) {
  return GetUniquePersistentCellFromKyrCell(factory, cell, 0);
}

void KyrPersistentCell::GetPersistentCells(KyrPersistentCellFactory* factory,
                                           const KyrListPtrKyrCell& cells,
                                           KyrListPtrKyrPersistentCell& persistentCells,
                                           unsigned char unique) {
  persistentCells.RemoveAll();
  // The full lists are used only when the caller did not ask for unique results and the project
  // level is on. Otherwise each cell gives at most one persistent cell, and unions may be created
  // even though `unique` is 0.
  const bool avoidUnions =
      !unique && GetTFOProjectLevel(static_cast<KyrtfoProjectPilot::ProjectName>(37)) != 0;
  for (KyrCell* cell : cells) {
    if (avoidUnions) {
      GetPersistentCellListFromKyrCell(factory, cell, persistentCells);
    } else if (KyrPersistentCell* p = GetUniquePersistentCellFromKyrCell(factory, cell, 1)) {
      // Cells without a persistent cell are skipped and repeats are kept, so positions do not
      // match those of the input: two cells sharing one persistent cell give it twice.
      persistentCells.Append(p);
    }
  }
}

void KyrPersistentCell::GetPersistentCellHashTableFromKyrCellsInPersistentBody(
    KyrPersistentCellFactory* factory, const KyrCellHashTable& cells, const KyrPersistentBody* body,
    KyrTFOHashTable<KyrPersistentCell>& persistentCells) {
  // A null body is reported but does not stop the method; the filter below then removes
  // everything, and the table ends up empty.
  if (!body) KyrOrxnull(__FILE__, __LINE__);
  persistentCells.RemoveAll();
  for (int i = 0; i < cells.Size(); ++i) {
    KyrListPtrKyrPersistentCell own;
    GetPersistentCellListFromKyrCell(factory, cells.Get(i), own);
    for (KyrPersistentCell* p : own) persistentCells.Insert(p);
  }
  // Walked from the end so that the index stays within the table as it shrinks. Only membership in
  // the body is tested here, not whether the live representation still holds the cell.
  for (int i = persistentCells.Size() - 1; i >= 0; --i) {
    KyrPersistentCell* p = persistentCells.Get(i);
    if (!body || !body->IsPersistentInside(p)) persistentCells.Remove(p);
  }
}

void KyrPersistentFace::GetPersistentFaces(KyrPersistentCellFactory* factory,
                                           const KyrListPtrKyrFace& faces,
                                           KyrListPtrKyrPersistentFace& persistentFaces) {
  KyrListPtrKyrCell cells;
  // The general lookup takes a list of cells, so the faces are copied into one first.
  for (KyrFace* face : faces) cells.Append(face);
  KyrListPtrKyrPersistentCell persistentCells;
  KyrPersistentCell::GetPersistentCells(factory, cells, persistentCells, 0);
  persistentFaces.RemoveAll();
  for (KyrPersistentCell* p : persistentCells) {
    KyrPersistentFace* face = p ? p->GetAsPersistentFace() : nullptr;
    // A persistent cell of another kind is reported, yet its null is still appended, so callers
    // have to expect null entries.
    if (p && !face) KyrOrxnull(__FILE__, __LINE__);
    persistentFaces.Append(face);
  }
}

void KyrPersistentCell::GetPersistentCellHashTableFromKyrCell(
    KyrPersistentCellFactory* factory, const KyrCell* cell, KyrTFOHashTable<KyrPersistentCell>& out,
    int* commonType) {
  // Emptied on each call, which lets a caller reuse one table for many cells.
  out.RemoveAll();
  KyrListPtrKyrPersistentCell list;
  GetPersistentCellListFromKyrCell(factory, cell, list, commonType);
  for (KyrPersistentCell* p : list) out.Insert(p);
}

void KyrPersistentCell::GetPersistentCells(KyrPersistentCellFactory* factory,
                                           const KyrListPtrKyrCell& cells,
                                           KyrOrxHashTable& persistentCells, unsigned char unique) {
  persistentCells.RemoveAll();
  for (KyrCell* cell : cells) {
    // Here `unique` alone decides; the project level that steers the list version is not
    // consulted. The table also keeps a persistent cell shared by several cells only once.
    if (unique) {
      if (KyrPersistentCell* p = GetUniquePersistentCellFromKyrCell(factory, cell, 1))
        persistentCells.Insert(p);
      continue;
    }
    KyrListPtrKyrPersistentCell all;
    GetPersistentCellListFromKyrCell(factory, cell, all);
    for (KyrPersistentCell* p : all) persistentCells.Insert(p);
  }
}

namespace {
// Whether the live representation of `p` in (body, context) holds `cell`.
bool LiveRepresentationHolds(const KyrPersistentCell* p, const KyrAutoBaseThreadContext& context,
                             const KyrPersistentBody* body, const KyrCell* cell) {
  // Reads the representation in this body and thread context instead of relying on the attributes.
  // Locate gives a position counted from 1, so 0 means absent.
  KyrListPtrKyrCell cells;
  p->GetRepresentationInContainer(context, body, cells, nullptr, 0, nullptr);
  return cells.Locate(cell) != 0;
}
}  // namespace

void KyrPersistentCell::GetAllPersistentCellsFromKyrCellInPersistentBody(
    const KyrAutoBaseThreadContext& context, KyrPersistentCellFactory* factory, const KyrCell* cell,
    const KyrPersistentBody* body, KyrListPtrKyrPersistentCell& out) {
  // The list is not emptied first, so entries that the caller left in it pass through the same
  // filter as the new ones.
  GetPersistentCellListFromKyrCell(factory, cell, out);
  for (int i = out.Size(); i >= 1; --i) {
    KyrPersistentCell* p = out[i];
    // The null tests must come first, and the membership test runs before the representation is
    // read, which happens only for cells that belong to the body. A null body removes every entry.
    if (!p || !body || !body->IsPersistentInside(p) ||
        !LiveRepresentationHolds(p, context, body, cell))
      out.RemovePosition(i);
  }
}

KyrPersistentCell* KyrPersistentCell::GetPersistentCellFromKyrCellsInPersistentBody(
    const KyrAutoBaseThreadContext& context, KyrPersistentCellFactory* factory, const KyrCell* cell,
    const KyrPersistentBody* body) {
  KyrListPtrKyrPersistentCell found;
  GetAllPersistentCellsFromKyrCellInPersistentBody(context, factory, cell, body, found);
  // No match is an ordinary null result, while two or more are treated as corrupt data: a message
  // is written and the method throws instead of choosing one.
  if (found.Size() == 0) return nullptr;
  if (found.Size() == 1) return found[1];
  KyrOrxOutput::GetOut()
      << "*** PCell Error : Several represantation of cell in a PersitentBody ***"
      << "\n";
  KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
}

namespace {
// Serves both lists and hash tables: `cells` is a function from an index counted from 0 to a cell,
// and `count` gives the range.
template <class Cells>
void ListInBody(const KyrAutoBaseThreadContext& context, KyrPersistentCellFactory* factory,
                const Cells& cells, int count, const KyrPersistentBody* body,
                KyrListPtrKyrPersistentCell& out) {
  out.RemoveAll();
  if (!body) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrTFOHashTable<KyrPersistentCell> result(2 * count);
  // One table is reused for all cells, because the lookup empties it before filling it.
  KyrTFOHashTable<KyrPersistentCell> scratch(101);
  for (int i = 0; i < count; ++i) {
    const KyrCell* cell = cells(i);
    KyrPersistentCell::GetPersistentCellHashTableFromKyrCell(factory, cell, scratch);
    for (int k = 0; k < scratch.Size(); ++k) {
      KyrPersistentCell* p = scratch.Get(k);
      if (!p) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
      // The representation is checked against the cell that led here. A persistent cell holding
      // three of the given cells passes three times but enters the result once.
      if (LiveRepresentationHolds(p, context, body, cell)) result.Insert(p);
    }
  }
  for (int k = 0; k < result.Size(); ++k) out.Append(result.Get(k));
}
}  // namespace

void KyrPersistentCell::GetPersistentCellListFromKyrCellsInPersistentBody(
    const KyrAutoBaseThreadContext& context, KyrPersistentCellFactory* factory,
    const KyrListPtrKyrCell& cells, const KyrPersistentBody* body,
    KyrListPtrKyrPersistentCell& out) {
  // List positions start at 1, so index 0 has to read position 1.
  ListInBody(
      context, factory, [&](int i) { return cells[i + 1]; }, cells.Size(), body, out);
}

void KyrPersistentCell::GetPersistentCellListFromKyrCellsInPersistentBody(
    const KyrAutoBaseThreadContext& context, KyrPersistentCellFactory* factory,
    const KyrCellHashTable& cells, const KyrPersistentBody* body,
    KyrListPtrKyrPersistentCell& out) {
  // Table indices already start at 0, so no shift is needed.
  ListInBody(
      context, factory, [&](int i) { return cells.Get(i); }, cells.Size(), body, out);
}

// Returns the persistent cells of the given cells that the body lists as its own. The
// representation is not read, so no thread context is needed.
void KyrPersistentCell::GetPersistentCellHashTableFromKyrCellsInPersistentBody(
    KyrPersistentCellFactory* factory, const KyrListPtrKyrCell& cells,
    const KyrPersistentBody* body, KyrOrxHashTable& out) const {
  out.RemoveAll();
  if (!body) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrListPtrKyrPersistentCell inBody;
  // Read once before the loop, since the body's cells are the same for each modeler cell.
  body->GetAllCells(inBody, -1, nullptr);
  for (KyrCell* cell : cells) {
    KyrListPtrKyrPersistentCell own;
    GetPersistentCellListFromKyrCell(factory, cell, own);
    for (KyrPersistentCell* p : own)
      if (inBody.Locate(p)) out.Insert(p);
  }
}

// Typed lookups --------------------------------------------------------------------------------

namespace {
// A null input passes through silently, because a failed lookup is an ordinary answer; only a
// persistent cell of another kind is reported.
template <class Typed>
Typed* Cast(KyrPersistentCell* p, Typed* (KyrPersistentCell::*cast)()) {
  if (!p) return nullptr;
  Typed* typed = (p->*cast)();
  if (!typed) KyrOrxnull(__FILE__, __LINE__);
  return typed;
}

template <class Typed>
void CastAll(const KyrListPtrKyrPersistentCell& cells, Typed* (KyrPersistentCell::*cast)(),
             KyrListPtrOf<Typed>& out) {
  out.RemoveAll();
  for (KyrPersistentCell* p : cells) {
    // A failed conversion still adds a null, so the output has the same length and order as the
    // input. Unlike in the single conversion, a null input is reported too.
    Typed* typed = p ? (p->*cast)() : nullptr;
    if (!typed) KyrOrxnull(__FILE__, __LINE__);
    out.Append(typed);
  }
}
}  // namespace

// No union is built, so a face with several persistent cells gives null.
KyrPersistentFace* KyrPersistentFace::GetPersistentFaceFromKyrFace(
    KyrPersistentCellFactory* factory, const KyrFace* face) {
  return Cast(GetPersistentCellFromKyrCell(factory, face), &KyrPersistentCell::GetAsPersistentFace);
}

// Takes a plain cell, so a wrong kind is noticed only at the conversion, with a report and null.
// With unions allowed, the call may create a persistent cell.
KyrPersistentFace* KyrPersistentFace::GetUniquePersistentFaceFromKyrFace(
    KyrPersistentCellFactory* factory, const KyrCell* cell, unsigned char allowUnion) {
  return Cast(GetUniquePersistentCellFromKyrCell(factory, cell, allowUnion),
              &KyrPersistentCell::GetAsPersistentFace);
}

// Keeps all the persistent cells of the face, where the single lookup would give null for more
// than one.
void KyrPersistentFace::GetPersistentFaceListFromKyrFace(KyrPersistentCellFactory* factory,
                                                         const KyrFace* face,
                                                         KyrListPtrKyrPersistentFace& out) {
  KyrListPtrKyrPersistentCell all;
  GetPersistentCellListFromKyrCell(factory, face, all);
  CastAll(all, &KyrPersistentCell::GetAsPersistentFace, out);
}

KyrPersistentEdge* KyrPersistentEdge::GetPersistentEdgeFromKyrEdge(
    KyrPersistentCellFactory* factory, const KyrEdge* edge) {
  return Cast(GetPersistentCellFromKyrCell(factory, edge), &KyrPersistentCell::GetAsPersistentEdge);
}

// Allowing unions can add a persistent edge to the factory, so this is not a pure query.
KyrPersistentEdge* KyrPersistentEdge::GetUniquePersistentEdgeFromKyrEdge(
    KyrPersistentCellFactory* factory, const KyrCell* cell, unsigned char allowUnion) {
  return Cast(GetUniquePersistentCellFromKyrCell(factory, cell, allowUnion),
              &KyrPersistentCell::GetAsPersistentEdge);
}

void KyrPersistentEdge::GetPersistentEdgeListFromKyrEdge(KyrPersistentCellFactory* factory,
                                                         const KyrEdge* edge,
                                                         KyrListPtrKyrPersistentEdge& out) {
  KyrListPtrKyrPersistentCell all;
  GetPersistentCellListFromKyrCell(factory, edge, all);
  CastAll(all, &KyrPersistentCell::GetAsPersistentEdge, out);
}

KyrPersistentVertex* KyrPersistentVertex::GetPersistentVertexFromKyrVertex(
    KyrPersistentCellFactory* factory, const KyrVertex* vertex) {
  return Cast(GetPersistentCellFromKyrCell(factory, vertex),
              &KyrPersistentCell::GetAsPersistentVertex);
}

KyrPersistentVertex* KyrPersistentVertex::GetUniquePersistentVertexFromKyrVertex(
    KyrPersistentCellFactory* factory, const KyrCell* cell, unsigned char allowUnion) {
  return Cast(GetUniquePersistentCellFromKyrCell(factory, cell, allowUnion),
              &KyrPersistentCell::GetAsPersistentVertex);
}

// With a body, only the persistent vertices whose live representation there holds the vertex are
// returned; without one, the attributes alone decide and the thread context is not used.
void KyrPersistentVertex::GetPersistentVertexListFromKyrVertex(
    const KyrAutoBaseThreadContext& context, KyrPersistentCellFactory* factory,
    const KyrVertex* vertex, KyrListPtrKyrPersistentVertex& out, const KyrPersistentBody* body) {
  KyrListPtrKyrPersistentCell all;
  if (body) {
    KyrListPtrKyrCell cells;
    // The list type holds non-const pointers, hence the cast; the lookup itself reads the cell
    // back as const.
    cells.Append(const_cast<KyrVertex*>(vertex));
    GetPersistentCellListFromKyrCellsInPersistentBody(context, factory, cells, body, all);
  } else {
    GetPersistentCellListFromKyrCell(factory, vertex, all);
  }
  CastAll(all, &KyrPersistentCell::GetAsPersistentVertex, out);
}
