// The multi-trim of wires after its run: the choice of pieces, the queries about pieces and
// contacts, one body per piece, the kept pieces joined into the result wires, and the journal.

#include <algorithm>
#include <exception>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCreateTopCreateDomains.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrOrxCatalogNames.h"
#include "KyrOrxContainer.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayEdgePP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayInt.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrSubdCutting.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTopData.h"
#include "KyrTopJournalTools.h"
#include "KyrTopOpInError.h"
#include "KyrTopToolsCreateDomains.h"
#include "KyrTopWireMultiTrimOrx.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"
#include "KyrTopWireMultiTrimBodies.h"

namespace {

// Turns the partitions left by the run into the pieces, journals and result the caller asks for.
// SelectPiece marks a chosen piece through the twin data of its end vertices, and
// ComputeKeptPieces rereads those marks at each call. GetPieces builds bodies from the whole
// partition and prepares the internal journal that ReportJournal needs. GetResult recomputes the
// kept pieces, joins neighbours where it can, and has the engine assemble the remaining edges in
// the input body. Piece numbers start at 1 for callers and at 0 inside; the partitions, kept
// pieces, piece bodies and wires share one index per wire.
constexpr int kDroppedItem = 26;

using KyrWireMultiTrimBodies::NewBody;
using KyrWireMultiTrimBodies::PublicOf;

void RemoveFromFactory(KyrVqBody* body) {
  KyrOrxContainer* container = body ? body->GetContainer() : nullptr;
  if (container) container->Remove(body);
}

// The extremities of a piece: the start vertex of its first edge and the end vertex of its
// last edge, in the direction of each edge; a null or dead edge or vertex is the internal error.
void ExtremitiesOf(KyrSubdArrayEdgeP* piece, KyrSubdBoundingVertex*& start,
                   KyrSubdBoundingVertex*& end) {
  // An empty piece has no first or last edge, so it is refused before the indexing below.
  if (!piece || piece->GetCount() == 0) KyrSubdBlockThrowInternalError();
  KyrSubdEdge* first = (*piece)[0];
  KyrSubdEdge* last = (*piece)[piece->GetCount() - 1];
  if (!KyrSubdOccurence::IsLive(first) || !KyrSubdOccurence::IsLive(last))
    KyrSubdBlockThrowInternalError();
  // Each edge gives both of its limits and one is thrown away. In a piece of one edge, first and
  // last are the same edge, which then supplies both start and end.
  KyrSubdBoundingVertex* ignored = nullptr;
  first->RetrieveTopologicalLimits(first->GetOriVsEdgeDomain(), start, ignored);
  last->RetrieveTopologicalLimits(last->GetOriVsEdgeDomain(), ignored, end);
  if (!KyrSubdOccurence::IsLive(start) || !KyrSubdOccurence::IsLive(end))
    KyrSubdBlockThrowInternalError();
}

// Goes from an edge's bounding vertex to the KyrVqVertex, the object that callers compare, report
// to the journal and test for use by a wire.
KyrVqVertex* VqVertexOf(KyrSubdBoundingVertex* vertex) {
  KyrVqCell* cell = vertex ? vertex->GetClass() : nullptr;
  KyrVqVertex* vq = cell ? cell->CastToVertex() : nullptr;
  if (!vq) KyrSubdBlockThrowInternalError();
  return vq;
}

bool IsMarked(KyrSubdBoundingVertex* vertex) {
  // A vertex without twin data cannot carry the mark, so it counts as not chosen.
  KyrSubdTwinVertexData* twin = vertex ? vertex->GetTwinData() : nullptr;
  return twin && twin->GetPositionCode() == KyrTopWireMultiTrimOrx::kChosenMark;
}

// The vertices at the ends of the vertex and wire domains of `body`: a vertex domain gives its
// vertex; a wire gives its two ends, and the ends two wires share cancel out.
void ExtremitiesOfBody(KyrVqBody* body, std::vector<KyrVqVertex*>& extremities) {
  std::vector<KyrVqVertex*> ends;
  for (int d = 1; body && d <= body->GetNbDomains(); ++d) {
    KyrVqDomain* domain = body->GetDomainImpl(d);
    if (!domain) continue;
    if (domain->GetDimension() == 0) {
      KyrVqCell* cell = domain->GetNbCellUses() > 0 ? domain->GetCellImpl(1) : nullptr;
      if (KyrVqVertex* vertex = cell ? cell->CastToVertex() : nullptr)
        extremities.push_back(vertex);
    } else if (KyrVqWire* wire = domain->CastToWire()) {
      KyrSubdBoundingEdge* first = wire->GetFirstEdge();
      // The edges are linked in a ring, so the one before the first is the last, on open wires
      // too.
      KyrSubdBoundingEdge* last = first ? first->GetPreviousInEdgeDomain() : nullptr;
      if (!first || !last) continue;
      KyrSubdBoundingVertex *start = nullptr, *end = nullptr, *ignored = nullptr;
      first->RetrieveTopologicalLimits(first->GetOriVsEdgeDomain(), start, ignored);
      last->RetrieveTopologicalLimits(last->GetOriVsEdgeDomain(), ignored, end);
      // Both ends are collected even when they are the same vertex. A closed wire thus enters its
      // vertex twice and cancels itself out below.
      if (start && start->GetClass()) ends.push_back(start->GetClass()->CastToVertex());
      if (end && end->GetClass()) ends.push_back(end->GetClass()->CastToVertex());
    }
  }
  if (ends.size() > 2)
    std::sort(ends.begin(), ends.end(), [](KyrVqVertex* a, KyrVqVertex* b) {
      // Puts higher tags first, a null counting as 0. The count below scans the whole list, so its
      // outcome does not depend on this order.
      return (a ? a->GetTag() : 0) > (b ? b->GetTag() : 0);
    });
  // Only vertices met once are kept: wires A-B and B-C give the ends A, B, B, C, of which A and C
  // remain.
  for (KyrVqVertex* vertex : ends)
    if (vertex && std::count(ends.begin(), ends.end(), vertex) == 1) extremities.push_back(vertex);
}

}  // namespace

void KyrTopWireMultiTrimOrx::ReportDropped(KyrVqCell* cell) {
  // Without a journal this does nothing, so callers need not test for one.
  if (!_Journal || !cell) return;
  // The dropped cell goes into the first objects; the last objects stay empty because nothing
  // replaces it.
  KyrListPtrKyrIOrxObject firsts, lasts;
  firsts.Append(cell->GetInterface());
  _Journal->Report(kDroppedItem, firsts, lasts);
}

void KyrTopWireMultiTrimOrx::SelectPiece(int piece, KyrBody* wireBody) {
  const int index = WireIndexOf(wireBody);
  if (index < 0 || index >= static_cast<int>(_Partitions.size()) || !_Partitions[index])
    KyrSubdBlockThrowInternalError();
  KyrSubdArrayArrayEdgePP* pieces = _Partitions[index];
  // A number that is too high gets a catalogue error the user can read, while one below 1 is an
  // internal error. Piece 5 on wire 2 with 3 pieces gives the parameters 2, 3 and 5.
  if (piece > pieces->GetCount()) {
    KyrTopOpInError error("TopObInBoolImpossibleMultiTrim_ERR_4518", kKyrTopologicalObjectsCatalog);
    error.AddParameter(std::to_string(index + 1));
    error.AddParameter(std::to_string(pieces->GetCount()));
    error.AddParameter(std::to_string(piece));
    auto* diagnosis =
        new KyrOrxDiagnosis("TopObInBoolImpossibleMultiTrim_ERR_4518", kKyrTopologicalObjectsCatalog);
    diagnosis->SetParameter(1, std::to_string(index + 1));
    diagnosis->SetParameter(2, std::to_string(pieces->GetCount()));
    diagnosis->SetParameter(3, std::to_string(piece));
    diagnosis->AddLocation(wireBody);
    error.AddDiagnosis(diagnosis);
    throw error;
  }
  if (piece < 1) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex *start = nullptr, *end = nullptr;
  ExtremitiesOf((*pieces)[piece - 1], start, end);
  // When neither end has twin data there is nowhere to store the mark, so both get some. If just
  // one end has it, only that end is marked, which is enough: ComputeKeptPieces keeps a piece with
  // a mark at either end.
  if (!start->GetTwinData() && !end->GetTwinData()) {
    start->CreateTwinData();
    end->CreateTwinData();
  }
  if (start->GetTwinData()) start->SetPosiVs2DDisco(kChosenMark);
  if (end->GetTwinData()) end->SetPosiVs2DDisco(kChosenMark);
}

KyrBody* KyrTopWireMultiTrimOrx::GetAllWiresBody() {
  KyrVqBody* body = NewBody(GetFactory());
  // The destructor removes the body remembered here from the factory, so the caller must not count
  // on it after the operator is gone.
  _AllWiresBody = body;
  for (int i = 0; i < _Wires.GetCount(); ++i) {
    if (!_Wires[i]) KyrSubdBlockThrowInternalError();
    body->AddDomain(dynamic_cast<KyrDomain*>(_Wires[i]->GetInterface()), 3);
  }
  return PublicOf(body);
}

int KyrTopWireMultiTrimOrx::GetNbContactVertices(KyrBody* a, KyrBody* b) {
  const int ia = WireIndexOf(a);
  const int ib = WireIndexOf(b);
  // Only the first wire needs a partition, as its cut points are the ones walked; the second is
  // just tested for using them.
  if (ia < 0 || ib < 0 || ia >= static_cast<int>(_Partitions.size()) || !_Partitions[ia])
    KyrSubdBlockThrowInternalError();
  KyrVqWire* wireA = _Wires[ia];
  KyrVqWire* wireB = _Wires[ib];
  if (!wireA || !wireB) KyrSubdBlockThrowInternalError();
  KyrSubdArrayArrayEdgePP* pieces = _Partitions[ia];
  int count = 0;
  for (int p = 0; p < pieces->GetCount(); ++p) {
    KyrSubdBoundingVertex *start = nullptr, *end = nullptr;
    ExtremitiesOf((*pieces)[p], start, end);
    // Only starts are counted, because the end of one piece is the cut where the next begins. A
    // closed wire cut at 3 points has 3 pieces and 3 starts, so each cut counts once.
    if (start->GetTwinData() && VqVertexOf(start)->IsUsedBy(wireB) == KyrSubdBooleanTrue) ++count;
    // On an open wire the end of the last piece is the start of no other piece, so it gets its own
    // test. On a closed wire it would be the first start again.
    if (p == pieces->GetCount() - 1 && !wireA->IsClosed() && end->GetTwinData() &&
        VqVertexOf(end)->IsUsedBy(wireB) == KyrSubdBooleanTrue)
      ++count;
  }
  return count;
}

int KyrTopWireMultiTrimOrx::GetPieceNumber(KyrCell* cell, KyrBody* wireBody) {
  const int index = WireIndexOf(wireBody);
  if (!cell || index < 0 || index >= static_cast<int>(_Partitions.size()) || !_Partitions[index])
    KyrSubdBlockThrowInternalError();
  KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(cell);
  KyrSubdArrayArrayEdgePP* pieces = _Partitions[index];
  for (int p = 0; p < pieces->GetCount(); ++p) {
    KyrSubdArrayEdgeP* piece = (*pieces)[p];
    for (int e = 0; piece && e < piece->GetCount(); ++e) {
      KyrSubdEdge* edge = (*piece)[e];
      KyrVqCell* edgeClass = edge ? edge->GetClass() : nullptr;
      if (!edgeClass) KyrSubdBlockThrowInternalError();
      // The first match wins, going through the pieces in order. A vertex shared by pieces 2 and 3
      // therefore answers 2.
      if (edgeClass == vq) return p + 1;
      KyrSubdBoundingVertex *start = nullptr, *end = nullptr;
      edge->RetrieveTopologicalLimits(edge->GetOriVsEdgeDomain(), start, end);
      if (!KyrSubdOccurence::IsLive(start) || !KyrSubdOccurence::IsLive(end))
        KyrSubdBlockThrowInternalError();
      if (VqVertexOf(start) == vq || VqVertexOf(end) == vq) return p + 1;
    }
  }
  return 0;
}

// Rebuilds the kept pieces of all wires from the marks and reports dropped cells to the journal. A
// piece stays when either end is marked, or when it is a single edge that EdgeFromWireIsConfused
// accepts; the others are dropped.
void KyrTopWireMultiTrimOrx::ComputeKeptPieces() {
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  const int level =
      configuration
          ? configuration->GetOrxLevel("Orx_Versionning_WireMultiTrim_ExtremitiesJournal")
          : 0;
  // Both journal behaviours depend on the configured level; without a configuration the level is
  // 0.
  const bool journalExtremities = level >= KyrOrxVersionLevel_WireMultiTrim_ExtremitiesJournal;
  const bool inputExtremities = level >= KyrOrxVersionLevel_WireMultiTrim_InputExtremities;
  std::vector<KyrVqVertex*> extremities;
  // The input extremities are gathered at most once per call, and only when a kept piece needs
  // them for the journal.
  bool extremitiesComputed = false;

  for (size_t i = 0; i < _Partitions.size(); ++i) {
    // The previous choice is thrown away, so marks set since the last call take effect.
    // _KeptPieces must already have an entry for each partition.
    DeletePieces(_KeptPieces[i]);
    auto* kept = new KyrSubdArrayArrayEdgePP();
    _KeptPieces[i] = kept;
    KyrSubdArrayArrayEdgePP* pieces = _Partitions[i];
    for (int p = 0; pieces && p < pieces->GetCount(); ++p) {
      KyrSubdArrayEdgeP* piece = (*pieces)[p];
      if (!piece) KyrSubdBlockThrowInternalError();
      KyrSubdBoundingVertex *start = nullptr, *end = nullptr;
      ExtremitiesOf(piece, start, end);
      KyrVqVertex* vqStart = VqVertexOf(start);
      KyrVqVertex* vqEnd = VqVertexOf(end);
      if (IsMarked(start) || IsMarked(end)) {
        // The kept piece is a copy because JoinKeptPieces removes edges from it and merges arrays,
        // which must not change the partition's own arrays.
        auto* copy = new KyrSubdArrayEdgeP();
        copy->Concat(*piece);
        kept->Add(copy);
        if (journalExtremities && _Journal) {
          if (inputExtremities && !extremitiesComputed) {
            for (int w = 0; w < _WireBodies.GetCount(); ++w)
              ExtremitiesOfBody(_WireBodies[w], extremities);
            extremitiesComputed = true;
          }
          // Below the input-extremities level this is false for every vertex, so input ends are
          // then treated like new ones.
          auto isInput = [&](KyrVqVertex* v) {
            return inputExtremities &&
                   std::find(extremities.begin(), extremities.end(), v) != extremities.end();
          };
          // Only ends with twin data that were not already ends of the input wires are handled as
          // new extremities.
          if (start->GetTwinData() && !isInput(vqStart))
            vqStart->SetCreationOrderOnNewExtremity(_Journal);
          if (end->GetTwinData() && !isInput(vqEnd)) vqEnd->SetCreationOrderOnNewExtremity(_Journal);
        }
        continue;
      }
      // Such a lone edge is kept even when nobody chose it, and nothing is reported for it.
      if (piece->GetCount() == 1 && (*piece)[0]->EdgeFromWireIsConfused() == KyrSubdBooleanTrue) {
        auto* copy = new KyrSubdArrayEdgeP();
        copy->Concat(*piece);
        kept->Add(copy);
        continue;
      }
      // Dropped piece.
      if (_Journal)
        for (int e = 0; e < piece->GetCount(); ++e) ReportDropped((*piece)[e]->GetClass());
      if (journalExtremities) {
        // An end vertex of a dropped piece is reported as dropped only if it has neither twin data
        // nor an adjacent vertex.
        if (!start->GetTwinData() && !start->GetAdjacentVertex()) ReportDropped(vqStart);
        if (!end->GetTwinData() && !end->GetAdjacentVertex()) ReportDropped(vqEnd);
      }
    }
  }
}

// Tries to merge kept pieces of the same wire where one ends and the next begins. The last edge of
// the earlier piece is simplified on the edge across the junction; if that works, the second edge
// leaves the wire and the two arrays become one.
void KyrTopWireMultiTrimOrx::JoinKeptPieces() {
  for (size_t i = 0; i < _KeptPieces.size(); ++i) {
    KyrSubdArrayArrayEdgePP* kept = _KeptPieces[i];
    // With fewer than two kept pieces there is no junction to try.
    if (!kept || kept->GetCount() < 2) continue;
    KyrVqWire* wire = _Wires[static_cast<int>(i)];
    if (!wire) KyrSubdBlockThrowInternalError();
    const bool closed = wire->IsClosed() != 0;
    auto firstLoops = [&]() {
      KyrSubdBoundingEdge* first = wire->GetFirstEdge();
      // In a ring, next and previous coincide only when one or two edges are left. A closed wire
      // is not reduced further at the current junction once it gets there.
      return first && first->GetNextInEdgeDomainBis() == first->GetPreviousInEdgeDomain();
    };
    if (closed) {
      if (wire->IsCompactFirstEdge()) wire->ExpandDefinition();
      if (firstLoops()) continue;
    }
    for (int junction = 0; junction + 1 < kept->GetCount();) {
      KyrSubdArrayEdgeP* earlier = (*kept)[junction];
      auto* a = dynamic_cast<KyrSubdBoundingEdge*>((*earlier)[earlier->GetCount() - 1]);
      KyrSubdBoundingVertex *ignored = nullptr, *v = nullptr;
      // If the last edge is not a bounding edge, v and twin stay null and mergeable is false. That
      // test comes first below, so a is never used when null.
      if (a) a->RetrieveTopologicalLimits(a->GetOriVsEdgeDomain(), ignored, v);
      KyrSubdBoundingVertex* twin = v && v->GetTwinData() ? v->GetTwinData()->GetTwin() : nullptr;
      auto* b = twin ? dynamic_cast<KyrSubdBoundingEdge*>(twin->GetEdge()) : nullptr;
      // A merge needs a marked vertex on the other side, no other kept vertex in the class
      // according to CheckNoOtherKeptInClass, and a live edge to merge with.
      const bool mergeable = twin && IsMarked(twin) &&
                             v->CheckNoOtherKeptInClass() == KyrSubdBooleanTrue &&
                             KyrSubdOccurence::IsLive(b);
      KyrSubdBoundingVertex* across = v;
      if (!mergeable || a->SimplifyOn(b, across) != KyrSubdBooleanTrue) {
        ++junction;
        continue;
      }
      // The edge is reported first, while it is still in the wire and not yet isolated.
      ReportDropped(b->GetClass());
      wire->RemoveEdge(b);
      KyrSubdOccurence* dying = b;
      b->Isolate();
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dying);
      // Finds the kept piece that held the removed edge, starting at the junction itself. An edge
      // found in none of them means the pieces and the wire no longer agree, which is an internal
      // error.
      int holder = -1;
      for (int k = junction; k < kept->GetCount() && holder < 0; ++k)
        if ((*kept)[k]->Remove(b) >= 0) holder = k;
      if (holder < 0) KyrSubdBlockThrowInternalError();
      // With pieces [e1, e2] and [e3, e4], merging e3 into e2 leaves [e4]. Its edge is appended to
      // give [e1, e2, e4], and the emptied array is removed from the list and freed. When the edge
      // was in the junction's own piece there is nothing to append.
      if (holder != junction) {
        KyrSubdArrayEdgeP* emptied = (*kept)[holder];
        earlier->Concat(*emptied);
        kept->RemoveByIndex(holder);
        delete emptied;
      }
      // A closed wire stays at the same junction after a merge, so the new last edge of the piece
      // is tried next, until the ring is down to its smallest size.
      if (!closed || firstLoops()) ++junction;
    }
  }
}

void KyrTopWireMultiTrimOrx::PrepareInternalJournal() {
  if (!_Journal || _WireBodies.GetCount() < 1) KyrSubdBlockThrowInternalError();
  if (!_InternalJournal) _InternalJournal = new KyrOrxJournalList(GetSoftwareConfiguration());
  // A duplicate is inserted, so deactivating items below leaves the operator's own journal as it
  // was.
  _InternalJournal->InsertJournal(_Journal->Duplicate());
  std::vector<KyrOrxJournalItem*> items;
  _InternalJournal->CollectItems(items);
  // Drop reports are switched off in the copy, since GetPieces makes bodies for dropped pieces as
  // well as kept ones.
  for (KyrOrxJournalItem* item : items)
    if (item && item->GetType() == kDroppedItem && item->GetFirstObjs().Size() > 0)
      item->SetActiveMode(0);
  _InternalJournal->Tass();
}

void KyrTopWireMultiTrimOrx::GetPieces(KyrBody* wireBody, KyrListPtrKyrBody& pieces) {
  if (!wireBody) KyrSubdBlockThrowInternalError();
  const int index = WireIndexOf(wireBody);
  if (index < 0 || index >= static_cast<int>(_Partitions.size())) KyrSubdBlockThrowInternalError();
  // This has to come before the internal journal is prepared: it writes reports to the journal
  // that is then duplicated.
  ComputeKeptPieces();
  PrepareInternalJournal();
  // Bodies are made once per wire. A later call appends the same ones again and builds nothing
  // new.
  if (_PieceBodies[index]) {
    KyrSubdArrayVqBodyP* made = _PieceBodies[index];
    for (int k = 0; k < made->GetCount(); ++k) pieces.Append(PublicOf((*made)[k]));
    return;
  }
  auto* made = new KyrSubdArrayVqBodyP();
  _PieceBodies[index] = made;
  KyrSubdArrayArrayEdgePP* partition = _Partitions[index];
  KyrTopData data;
  GetTopData(data);
  // The loop goes over the full partition and not the kept pieces, so the choice made with
  // SelectPiece does not limit what is returned.
  for (int p = 0; partition && p < partition->GetCount(); ++p) {
    KyrSubdArrayEdgeP* piece = (*partition)[p];
    KyrListPtrKyrCell edges;
    for (int e = 0; piece && e < piece->GetCount(); ++e)
      if (KyrVqCell* cell = (*piece)[e]->GetClass())
        edges.Append(dynamic_cast<KyrCell*>(cell->GetInterface()));
    KyrVqBody* body = NewBody(GetFactory());
    KyrTopToolsCreateDomains* tool =
        KyrCreateTopCreateDomains(PublicOf(body), edges, KyrRawCollint(), nullptr, data);
    // A piece for which no tool can be made gets no entry, and its empty body leaves the factory.
    // The list can then be shorter than the partition.
    if (!tool) {
      RemoveFromFactory(body);
      continue;
    }
    try {
      tool->Run();
    } catch (...) {
      tool->Release();
      throw;
    }
    tool->Release();
    // The body is handed out and remembered only after the tool has run without error.
    pieces.Append(PublicOf(body));
    made->Add(body);
  }
}

void KyrTopWireMultiTrimOrx::ReportJournal(KyrBody* input, KyrBody* output,
                                           KyrOrxJournalList& journal) {
  KyrVqBody* vqOutput = output ? KyrOrxTopologyImpl::GetImplementVqBody(output) : nullptr;
  // GetPieces must have been called before, as it creates the internal journal. The receiving
  // journal must still be empty.
  if (!input || !vqOutput || !_InternalJournal || journal.GetNumberOfChildren() != 0)
    KyrSubdBlockThrowInternalError();
  std::vector<KyrIOrxObject*> cells;
  // Edges are gathered only when the output has a single domain and it is a wire. Otherwise the
  // list stays empty and no item is copied.
  if (vqOutput->GetNbDomains() == 1)
    if (KyrVqWire* wire = vqOutput->GetDomainImpl(1) ? vqOutput->GetDomainImpl(1)->CastToWire()
                                                      : nullptr)
      for (int k = 1; k <= wire->GetNbCellUses(); ++k)
        if (KyrVqCell* cell = wire->GetCellImpl(k))
          if (cell->CastToEdge()) cells.push_back(cell->GetInterface());
  std::vector<KyrOrxJournalItem*> items;
  _InternalJournal->CollectItems(items);
  for (KyrOrxJournalItem* item : items) {
    // Among the items of these two types, only those with an edge of the output among their last
    // objects are passed on, so the journal speaks of this one piece.
    if (!item || (item->GetType() != 23 && item->GetType() != 24)) continue;
    const KyrListPtrKyrIOrxObject& lasts = item->GetLastObjs();
    for (int k = 1; k <= lasts.Size(); ++k)
      if (std::find(cells.begin(), cells.end(), lasts[k]) != cells.end())
        journal.Report(item->GetType(), item->GetFirstObjs(), item->GetLastObjs());
  }
  KyrTopJournalTools tools(&journal, output, GetSoftwareConfiguration());
  tools.AddInputCopyBody(input);
  tools.CorrectOutputs(0, 1, 0, 0, 0, 1, 1, 0, 0);
}

KyrBody* KyrTopWireMultiTrimOrx::GetResult() {
  if (!_InputBody) KyrSubdBlockThrowInternalError();
  // The kept pieces are recomputed first, so the join starts from the current marks and not from
  // arrays changed by an earlier call.
  ComputeKeptPieces();
  JoinKeptPieces();
  for (int i = 0; i < _Wires.GetCount(); ++i) {
    if (!_Wires[i]) KyrSubdBlockThrowInternalError();
    _Wires[i]->CleanDisconnectInfo();
  }

  auto* session = new KyrSubdSession(KyrSubdBooleanTrue, 1);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSubdGarbageCollector* collector = nullptr;
  // The error is held here and thrown again only at the end, after the session is closed and the
  // local collector flushed.
  std::exception_ptr caught;
  KyrBody* result = nullptr;
  try {
    if (!parameters) KyrSubdBlockThrowInternalError();
    // A collector is made only when the session's parameters have none. The local pointer stays
    // null otherwise, so a collector belonging to someone else is never flushed or deleted here.
    if (!parameters->_GarbageCollector) {
      collector = new KyrSubdGarbageCollector();
      parameters->_GarbageCollector = collector;
    }
    parameters->SetConfiguration(GetSoftwareConfiguration());
    // The kept pieces of all wires go into one flat list. Their borders are lost on purpose at
    // this point: the engine call below groups the edges into result wires.
    KyrSubdArrayOccurenceP edges;
    for (KyrSubdArrayArrayEdgePP* kept : _KeptPieces)
      for (int p = 0; kept && p < kept->GetCount(); ++p)
        for (int e = 0; e < (*kept)[p]->GetCount(); ++e) edges.Add((*(*kept)[p])[e]);
    int count = 0;
    KyrSubdArrayArrayEdgePP wires;
    KyrSubdArrayInt statuses;
    KyrSubdArrayVqVertexP startDeadEnds, endDeadEnds;
    try {
      KyrSubdIntersectWiresAndShells(_InputBody, KyrSubdBooleanTrue, 1, KyrSubdBooleanFalse, -1,
                                     &edges, &count, &wires, &statuses, &startDeadEnds,
                                     &endDeadEnds, 0);
    } catch (...) {
      // The arrays the engine has already filled belong to this method, so they are freed before
      // the error goes on.
      for (int k = 0; k < wires.GetCount(); ++k) delete wires[k];
      throw;
    }
    // Only the edge arrays are freed. The list keeps its length, which the test on the number of
    // wires below still uses.
    for (int k = 0; k < wires.GetCount(); ++k) delete wires[k];
    _ResultFlagA = _ResultFlagB = KyrSubdBooleanTrue;
    // The statuses count only when there are several result wires; a single wire leaves both flags
    // true. With two wires of status 1 and 2, flag B becomes false and flag A stays true.
    if (wires.GetCount() > 1)
      for (int k = 0; k < statuses.GetCount(); ++k) {
        if (statuses[k] == 1) _ResultFlagB = KyrSubdBooleanFalse;
        if (statuses[k] == 0) _ResultFlagA = KyrSubdBooleanFalse;
      }
    result = PublicOf(_InputBody);
    if (!result) KyrSubdBlockThrowInternalError();
    if (_Journal) _Journal->Tass();
    _CreatedBody = nullptr;  // the caller owns the result now
    // The local collector is taken out of the parameters before the session is cleaned and
    // deleted, then flushed after that.
    if (collector) parameters->_GarbageCollector = nullptr;
    session->SubdCleaner(nullptr);
    delete session;
    session = nullptr;
  } catch (KyrError& error) {
    if (session) {
      session->SubdCleaner(&error);
      delete session;
    }
    caught = std::current_exception();
  }
  if (collector) {
    collector->Flush();
    delete collector;
  }
  // Nothing is returned on failure: the original exception goes on with its type and content
  // unchanged.
  if (caught) std::rethrow_exception(caught);
  return result;
}
