// User persistent edges and vertices: the edges and vertices a user or a higher layer asked to
// follow through the following operators, made on request and found back from their cells.

#include "KyrAutoBaseThreadContext.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrListPtrOf.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPersistentBody.h"
#include "KyrPersistentCell.h"
#include "KyrPersistentCellsJournal.h"
#include "KyrPersistentOutputBodyMaker.h"
#include "KyrPersistentOutputBodyMakerTools.h"
#include "KyrPersistentOutputHost.h"
#include "KyrRawColl.h"
#include "KyrTFOHashTable.h"
#include "KyrVertex.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

namespace {

// The persistent cells that `cell` represents in `body`.
KyrListPtrKyrPersistentCell HoldersIn(const KyrAutoBaseThreadContext& context,
                                      KyrPersistentCellFactory* factory, KyrCell* cell,
                                      KyrPersistentBody* body) {
  // The lookup works on a list of cells, so the single cell is wrapped in a list of one.
  KyrListPtrKyrCell one;
  one.Append(cell);
  KyrListPtrKyrPersistentCell holders;
  KyrPersistentCell::GetPersistentCellListFromKyrCellsInPersistentBody(context, factory, one, body,
                                                                       holders);
  return holders;
}

}  // namespace

// Asking twice for the same edge gives the same persistent edge: the search comes first and a new
// one is made only when it finds nothing. A new one must be recorded wherever the search may look,
// which is the host's list below level 3 and the body's table from level 3.
KyrPersistentEdge* KyrPersistentOutputBodyMaker::CreateUserPersistentEdge(KyrPersistentBody* body,
                                                                          KyrEdge* edge) {
  if (!body || !edge) KYR_INVALID_DATA();
  if (KyrPersistentEdge* found = GetUserPersistentEdgeInContainer(edge, body)) return found;
  KyrPersistentEdge* made = body->CreateNewPersistentEdge(Context(), edge);
  // The transfer to an output body reads this flag and does nothing when neither it nor the vertex
  // flag is set, so it has to go with the append to the list.
  host_.SetHasUserPersistentEdges(true);
  host_.GetUserPersistentEdges().Append(made);
  // The journal is handed the whole list after each addition, not just the new edge.
  if (KyrPersistentCellsJournal* cellsJournal = host_.GetPersistentCellsJournal())
    cellsJournal->SetListOfUserCreatedPersistentEdges(host_.GetUserPersistentEdges());
  // From level 3 the search trusts only this table. Without this line the next request for the
  // same edge would miss `made` and create a second one.
  if (host_.GetNewPCellsLevel() >= 3) body->AddUserPersistentCell(made);
  return made;
}

// Same steps and same rules as for an edge, with the host's vertex list and vertex flag.
KyrPersistentVertex* KyrPersistentOutputBodyMaker::CreateUserPersistentVertex(
    KyrPersistentBody* body, KyrVertex* vertex) {
  if (!body || !vertex) KYR_INVALID_DATA();
  if (KyrPersistentVertex* found = GetUserPersistentVertexInContainer(vertex, body)) return found;
  KyrPersistentVertex* made = body->CreateNewPersistentVertex(Context(), vertex);
  host_.SetHasUserPersistentVertices(true);
  host_.GetUserPersistentVertices().Append(made);
  if (KyrPersistentCellsJournal* cellsJournal = host_.GetPersistentCellsJournal())
    cellsJournal->SetListOfUserCreatedPersistentVertices(host_.GetUserPersistentVertices());
  if (host_.GetNewPCellsLevel() >= 3) body->AddUserPersistentCell(made);
  return made;
}

// From level 3 the body's table of user persistent cells decides; below it the infrastructure's
// list, several candidates giving the unique persistent edge of the edge.
KyrPersistentEdge* KyrPersistentOutputBodyMaker::GetUserPersistentEdgeInContainer(
    KyrEdge* edge, KyrPersistentBody* body) {
  if (!body) KYR_INVALID_DATA();
  KyrListPtrKyrPersistentEdge retained;
  const bool newer = host_.GetNewPCellsLevel() >= 3;
  // The table can be null; from level 3 that means no user persistent cell is found in this body.
  const KyrTFOHashTable<KyrPersistentCell>* table = body->GetUserPersistentCells_NoDeleteHashTable();
  for (KyrPersistentCell* p : HoldersIn(Context(), host_.GetPersistentCellFactory(), edge, body)) {
    if (!p) KYR_INVALID_DATA();
    KyrPersistentEdge* e = p->GetAsPersistentEdge();
    // A holder that is not a persistent edge cannot be the answer and is passed over.
    if (!e) continue;
    if (newer ? table && table->Contains(p) : host_.GetUserPersistentEdges().Locate(e) != 0)
      retained.Append(e);
  }
  // These lists count from 1, so `retained[1]` is the first and only candidate; no candidate gives
  // null, which callers read as "not followed yet".
  if (retained.Size() <= 1) return retained.Size() ? retained[1] : nullptr;
  // From level 3 two user persistent edges on one edge of a body break the rule that
  // `CreateUserPersistentEdge` keeps by searching first, so this is an error and not a choice to
  // make.
  if (newer) {
    KyrOrxOutput::GetOut() << "*** PCell Error : Two users PCells with same Rep" << "\n";
    KYR_INVALID_DATA();
  }
  return KyrPersistentEdge::GetUniquePersistentEdgeFromKyrEdge(host_.GetPersistentCellFactory(),
                                                               edge, 1);
}

KyrPersistentVertex* KyrPersistentOutputBodyMaker::GetUserPersistentVertexInContainer(
    KyrVertex* vertex, KyrPersistentBody* body) {
  const bool newer = host_.GetNewPCellsLevel() >= 3;
  // A null body is refused only from level 3, where its table decides. Below that level the null
  // body is passed on to the search and the host's list decides, whereas the edge version refuses
  // it at every level.
  if (newer && !body) KYR_INVALID_DATA();
  KyrListPtrKyrPersistentVertex retained;
  const KyrTFOHashTable<KyrPersistentCell>* table =
      body ? body->GetUserPersistentCells_NoDeleteHashTable() : nullptr;
  for (KyrPersistentCell* p :
       HoldersIn(Context(), host_.GetPersistentCellFactory(), vertex, body)) {
    if (!p) KYR_INVALID_DATA();
    KyrPersistentVertex* v = p->GetAsPersistentVertex();
    if (!v) continue;
    if (newer ? table && table->Contains(p) : host_.GetUserPersistentVertices().Locate(v) != 0)
      retained.Append(v);
  }
  if (retained.Size() <= 1) return retained.Size() ? retained[1] : nullptr;
  if (newer) KYR_INVALID_DATA();
  return KyrPersistentVertex::GetUniquePersistentVertexFromKyrVertex(
      host_.GetPersistentCellFactory(), vertex, 1);
}

// Gives the user persistent edges of `edges` in their order, each once: two edges held by the same
// user persistent edge give one entry, and an edge without one gives none. The body is tested
// inside the loop, so an empty `edges` with a null body just empties `out`.
void KyrPersistentOutputBodyMaker::GetUserPersistentEdgesInContainer(
    const KyrListPtrKyrEdge& edges, KyrPersistentBody* body, KyrListPtrKyrPersistentEdge& out) {
  out.RemoveAll();
  for (KyrEdge* edge : edges) {
    if (!edge || !body) KYR_INVALID_DATA();
    KyrPersistentEdge* found = GetUserPersistentEdgeInContainer(edge, body);
    if (found && !out.Locate(found)) out.Append(found);
  }
}

void KyrPersistentOutputBodyMaker::GetAllUserPersistentEdgesInContainer(
    KyrPersistentBody* body, KyrListPtrKyrPersistentEdge& out) const {
  if (!body) KYR_INVALID_DATA();
  out.RemoveAll();
  KyrListPtrKyrPersistentEdge own;
  body->GetAllEdges(own);
  // Walking the host's list and testing against the body keeps the order in which the user edges
  // were recorded.
  for (KyrPersistentEdge* e : host_.GetUserPersistentEdges())
    if (own.Locate(e)) out.Append(e);
}

void KyrPersistentOutputBodyMaker::GetAllUserPersistentVerticesInContainer(
    KyrPersistentBody* body, KyrListPtrKyrPersistentVertex& out) const {
  if (!body) KYR_INVALID_DATA();
  out.RemoveAll();
  KyrListPtrKyrPersistentVertex own;
  body->GetAllVertices(own);
  for (KyrPersistentVertex* v : host_.GetUserPersistentVertices())
    if (own.Locate(v)) out.Append(v);
}

// Each persistent edge not followed yet gets one new user persistent edge whose views are its
// single edge in each of `bodies`; older levels only list the persistent edges themselves.
void KyrPersistentOutputBodyMaker::AddPersistentEdgesToFollowInContainers(
    KyrListPtrKyrPersistentEdge& cells, const KyrListPtrKyrPersistentBody& bodies) {
  const int level = LevelOf("NewPCells");
  // At this level and above, `cells` is left as it was given.
  if (level >= KyrOrxVersionLevel_XTrim_NewPersistentCells) return;
  KyrListPtrKyrPersistentEdge& users = host_.GetUserPersistentEdges();
  if (level < KyrOrxVersionLevel_GMTessform_Ember_FD02) {
    for (KyrPersistentEdge* e : cells) {
      // Null entries and edges already listed are skipped, so the host's list gains no duplicate
      // here.
      if (!e || users.Locate(e)) continue;
      users.Append(e);
      host_.SetHasUserPersistentEdges(true);
    }
    if (KyrPersistentCellsJournal* cellsJournal = host_.GetPersistentCellsJournal())
      cellsJournal->SetListOfUserCreatedPersistentEdges(users);
    return;
  }
  const KyrAutoBaseThreadContext& context = Context();
  // New edges wait here and join `cells` after the loops, so that only the edges given by the
  // caller are worked on.
  KyrListPtrKyrPersistentEdge aside;
  const KyrListPtrKyrPersistentEdge given = cells;
  for (KyrPersistentEdge* e : given) {
    if (users.Locate(e)) continue;
    KyrPersistentEdge* made = nullptr;
    for (KyrPersistentBody* body : bodies) {
      if (!body) continue;
      KyrListPtrKyrCell rep;
      KyrRawCollint orientations;
      // A null entry leaves `rep` empty, so it makes nothing in any body and is dropped by the
      // clean-up at the end.
      if (e) e->GetRepresentationInContainer(context, body, rep, &orientations);
      if (rep.Size() == 0) continue;
      if (rep.Size() > 1) KYR_INVALID_DATA();
      auto* edge = dynamic_cast<KyrEdge*>(rep[1]);
      if (!edge) KYR_INVALID_DATA();
      // The first body that holds the edge creates the persistent edge; later bodies add their own
      // edge to it. With bodies A, B and C and an edge present in A and C, it is made on A, B is
      // skipped, and C becomes its second representation.
      if (made) {
        made->SetRepresentationInContainerFromList(context, body, rep, orientations, nullptr, 1);
        if (level >= KyrOrxVersionLevel_AllOperators_NewPersistentCells)
          body->AddUserPersistentCell(made);
        continue;
      }
      made = CreatePersistentEdge(body, edge);
      if (!made) KYR_INVALID_DATA();
      aside.Append(made);
      // The body's ordinary persistent edge goes into the list beside the new one. It may already
      // be in `cells`, which is one reason for removing duplicates below.
      aside.Append(GetExistingOrCreatePersistentEdge(body, edge));
    }
  }
  cells.Append(aside);
  cells.RemoveNulls();
  cells.RemoveDuplicates();
}

// Follows the edge version's loop without its level tests: only the vertices made here are
// appended, no entry is written in a body's user table here, and null entries of `cells` are not
// removed.
void KyrPersistentOutputBodyMaker::AddPersistentVerticesToFollowInContainers(
    KyrListPtrKyrPersistentVertex& cells, const KyrListPtrKyrPersistentBody& bodies) {
  const KyrAutoBaseThreadContext& context = Context();
  KyrListPtrKyrPersistentVertex& users = host_.GetUserPersistentVertices();
  KyrListPtrKyrPersistentVertex aside;
  const KyrListPtrKyrPersistentVertex given = cells;
  for (KyrPersistentVertex* v : given) {
    if (users.Locate(v)) continue;
    KyrPersistentVertex* made = nullptr;
    for (KyrPersistentBody* body : bodies) {
      if (!body) continue;
      KyrListPtrKyrCell rep;
      KyrRawCollint orientations;
      if (v) v->GetRepresentationInContainer(context, body, rep, &orientations);
      if (rep.Size() == 0) continue;
      // Several cells, or a single cell that is not a vertex, both end as null here and raise the
      // error; an empty representation has already been skipped.
      auto* vertex = rep.Size() == 1 ? dynamic_cast<KyrVertex*>(rep[1]) : nullptr;
      if (!vertex) KYR_INVALID_DATA();
      if (made) {
        made->SetRepresentationInContainerFromList(context, body, rep, orientations, nullptr, 1);
        continue;
      }
      made = CreatePersistentVertex(body, vertex);
      if (!made) KYR_INVALID_DATA();
      aside.Append(made);
    }
  }
  cells.Append(aside);
  cells.RemoveDuplicates();
}
