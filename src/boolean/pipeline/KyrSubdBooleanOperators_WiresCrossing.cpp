// Whether two wires lying on a shell cross each other on it rather than only touch: the shell is
// split by both wires, the pieces of each input edge are followed through the split's journal,
// and each vertex of the split where pieces of both wires meet is examined from both sides of
// the first wire.

#include <exception>
#include <memory>

#include "CellHashTableAssocList.h"
#include "HashTableAssocList.h"
#include "KyrAdaptiveHashTable.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBooleanOperators_CurveRanges.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopSplitShellByWires.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVq_NOrx.h"

namespace {

constexpr const char* kDumpSwitch = "WiresCrossingOnShell";
constexpr const char* kCacheLabel = "ActivateBody";

// Writes `message` on the output and raises the generic internal error.
[[noreturn]] void Refuse(const char* message) {
  KyrOrxOutput::GetOut() << message << KyrOrxEndl;
  KyrSubdBlockThrowInternalError();
}

// The edges at one vertex of the split, sorted by the wires their input edges came from.
struct EdgesAtVertex {
  int aOnly = 0;
  int bOnly = 0;
  int shared = 0;
  KyrVqCell* firstAOnly = nullptr;
};

EdgesAtVertex SortEdges(const KyrListPtrOrxVoid& edges, const KyrAdaptiveHashTable& a,
                        const KyrAdaptiveHashTable& b) {
  EdgesAtVertex sorted;
  for (int i = 1; i <= edges.Size(); ++i) {
    KyrVqCell* edge = static_cast<KyrVqCell*>(edges[i]);
    const bool inA = a.Locate(edge) != nullptr;
    const bool inB = b.Locate(edge) != nullptr;
    if (inA && inB) {
      ++sorted.shared;
    } else if (inA) {
      if (!sorted.firstAOnly) sorted.firstAOnly = edge;
      ++sorted.aOnly;
    } else if (inB) {
      ++sorted.bOnly;
    }
  }
  return sorted;
}

// Whether the edges at a vertex make it a candidate crossing: two pieces of each wire, or one of
// each and one piece common to both.
bool IsCandidate(const EdgesAtVertex& sorted) {
  return (sorted.aOnly == 2 && sorted.bOnly == 2 && sorted.shared == 0) ||
         (sorted.aOnly == 1 && sorted.bOnly == 1 && sorted.shared == 1);
}

// The two edge curves of the model edge `edge`: exactly two (0x2000d for a null engine edge, the
// generic internal error for another number).
void TwoEdgeCurves(KyrVqCell* cell, KyrSubdEdge*& first, KyrSubdEdge*& second) {
  KyrVqEdge* edge = cell ? cell->CastToEdge() : nullptr;
  if (!edge) KyrSubdBlockThrowInternalError();
  first = second = nullptr;
  int found = 0;
  KyrSubdArrayMemEdgeP& occurrences = edge->GetSubdEdges();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdEdge* occurrence = occurrences[i];
    if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
    if (!occurrence->CastToEdgeCurve()) continue;
    if (++found > 2) KyrSubdBlockThrowInternalError();
    (found == 1 ? first : second) = occurrence;
  }
  if (found != 2) KyrSubdBlockThrowInternalError();
}

}  // namespace

unsigned char KyrSubdBooleanOperators::TwoWiresAreCrossingOnShell(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrBody* shell, KyrBody* first,
    KyrBody* second) {
  if (!factory || !configuration || !shell || !first || !second) {
    Refuse("**ERROR** TwoWiresAreCrossingOnShell: all input parameters should be not NULL");
  }
  if (KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug(kDumpSwitch)) {
    KyrListPtrKyrIOrxObject saved;
    saved.Append(shell);
    saved.Append(first);
    saved.Append(second);
    dump->SaveObjects(saved);
  }
  if (first->GetNbDomains() != 1 || second->GetNbDomains() != 1) {
    Refuse("**ERROR** TwoWiresAreCrossingOnShell: all input bodies should have exactly 1 domain");
  }

  unsigned char crossing = 0;
  auto* session = new KyrSubdSession(KyrSubdBooleanTrue, 1);
  KyrTopSplitShellByWires* split = nullptr;
  KyrBody* result = nullptr;
  std::unique_ptr<KyrCellHashTable> cellsA, cellsB;
  CellHashTableAssocList* forward = nullptr;
  std::unique_ptr<HashTableAssocList> vertexEdges;
  std::exception_ptr kept;
  try {
    if (KyrSubdParameters* parameters = KyrSubdSession::GetParameters())
      parameters->SetConfiguration(configuration);
    cellsA.reset(first->GetAllCells(-1));
    cellsB.reset(second->GetAllCells(-1));
    if (!cellsA || !cellsB) KyrSubdBlockThrowInternalError();

    KyrTopData data(configuration, nullptr);
    KyrListPtrKyrBody wires;
    wires.Append(first);
    wires.Append(second);
    split = KyrCreateSplitShellByWires(factory, &data, wires, shell);
    if (!split) KyrSubdBlockThrowInternalError();
    split->Run();
    result = split->GetResult();
    if (!result) KyrSubdBlockThrowInternalError();
    KyrOrxJournalList journal(configuration);
    split->AppendWorkJournalTo(&journal);
    CellHashTableAssocList::FillFromJournal(&journal, &forward, nullptr, false);
    if (!forward) KyrSubdBlockThrowInternalError();

    // The pieces of the input edges of each wire, and the pieces at each of their vertices.
    KyrAdaptiveHashTable piecesA, piecesB;
    vertexEdges = std::make_unique<HashTableAssocList>(forward->Size() * 3 / 2);
    for (int i = 0; i < forward->Size(); ++i) {
      KyrCell* input = forward->GetItem(i);
      if (!dynamic_cast<KyrEdge*>(input)) continue;
      const bool ofA = cellsA->Locate(input) != nullptr;
      const bool ofB = cellsB->Locate(input) != nullptr;
      KyrListPtrOrxVoid* outputs = forward->LocateAssoc(input);
      for (int k = 1; outputs && k <= outputs->Size(); ++k) {
        auto* output = dynamic_cast<KyrEdge*>(static_cast<KyrCell*>((*outputs)[k]));
        KyrVqCell* piece = output ? KyrOrxTopologyImpl::GetImplementVqCell(output) : nullptr;
        if (!piece || (!ofA && !ofB)) continue;
        if (ofA) piecesA.Insert(piece);
        if (ofB) piecesB.Insert(piece);
        KyrVertex* start = nullptr;
        KyrVertex* end = nullptr;
        output->GetVertices(&start, &end);
        vertexEdges->AddAssoc(start ? KyrOrxTopologyImpl::GetImplementVqCell(start) : nullptr,
                              piece);
        vertexEdges->AddAssoc(end ? KyrOrxTopologyImpl::GetImplementVqCell(end) : nullptr, piece);
      }
    }

    // Candidate vertices: model vertices, as the side walks record them.
    KyrAdaptiveHashTable candidates, visited;
    KyrListPtrOf<KyrVqCell> ordered;
    for (int i = 0; i < vertexEdges->Size(); ++i) {
      auto* vertex = static_cast<KyrVqCell*>(vertexEdges->Get(i));
      KyrListPtrOrxVoid* edges = vertexEdges->LocateAssoc(vertex);
      const int count = edges ? edges->Size() : 0;
      if (count != 3 && count != 4) continue;
      if (!IsCandidate(SortEdges(*edges, piecesA, piecesB))) continue;
      if (candidates.Insert(vertex)) ordered.Append(vertex);
    }

    KyrVqBody* resultBody = KyrOrxTopologyImpl::GetImplementVqBody(result);
    if (!resultBody) KyrSubdBlockThrowInternalError();
    if (resultBody->GetUpwardLinksBody() != resultBody)
      resultBody->EnsureInverseCache(resultBody, kCacheLabel, 0);

    for (int i = 1; i <= ordered.Size() && !crossing; ++i) {
      KyrVqCell* vertex = ordered[i];
      if (visited.Locate(vertex)) continue;
      KyrListPtrOrxVoid* edges = vertexEdges->LocateAssoc(vertex);
      if (!edges) KyrSubdBlockThrowInternalError();
      const EdgesAtVertex sorted = SortEdges(*edges, piecesA, piecesB);
      KyrSubdEdge* left = nullptr;
      KyrSubdEdge* right = nullptr;
      TwoEdgeCurves(sorted.firstAOnly, left, right);
      KyrSubdEdge* fromLeft =
          FollowEdgeChain(left, vertex, &piecesA, &piecesB, &candidates, &visited);
      KyrSubdEdge* fromRight =
          FollowEdgeChain(right, vertex, &piecesA, &piecesB, &candidates, &visited);
      if (fromLeft && fromRight && fromLeft->GetClassItf() != fromRight->GetClassItf() &&
          piecesB.Locate(fromLeft->GetClass()) && piecesB.Locate(fromRight->GetClass()))
        crossing = 1;
    }
  } catch (KyrError& error) {
    session->SubdCleaner(&error);
    delete session;
    session = nullptr;
    kept = std::current_exception();
  }

  delete forward;
  vertexEdges.reset();
  if (session) {
    session->SubdCleaner(nullptr);
    delete session;
  }
  if (split) split->Release();
  if (result) {
    if (KyrVqBody* body = KyrOrxTopologyImpl::GetImplementVqBody(result)) factory->Remove(body);
  }
  if (kept) {
    try {
      std::rethrow_exception(kept);
    } catch (KyrError& error) {
      if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
      error.SetSource(__FILE__, __LINE__);
      throw;
    }
  }
  return crossing;
}
