// The split of a closed wire of one edge, of a wire in a face and of vertices on an edge or in a
// face by the boolean toolbox, inside sessions of their own on the creation body.

#include <vector>

#include "KyrBody.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrPointOnSurface.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopologicalOperator.h"
#include "KyrTopologicalOperator_Traced.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"
#include "KyrVq_NOrx.h"
#include "KyrWire.h"

void KyrTopologicalOperator::SplitSingleEdgeWire(KyrWire* wire) {
  KyrVqWire* vqWire = wire ? KyrOrxTopologyImpl::GetImplementVqWire(wire) : nullptr;
  KyrBody* creation = GetCreationBody();
  KyrVqBody* body = creation ? KyrOrxTopologyImpl::GetImplementVqBody(creation) : nullptr;
  if (!vqWire || !body) KyrSubdBlockThrowInternalError();
  auto* session = new KyrSubdSession(KyrSubdBooleanTrue, 1);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSubdGarbageCollector* ownCollector = nullptr;
  try {
    if (!parameters) KyrSubdBlockThrowInternalError();
    if (!parameters->_GarbageCollector) {
      ownCollector = new KyrSubdGarbageCollector();
      parameters->_GarbageCollector = ownCollector;
    }
    parameters->_ContainerBody = body;
    parameters->_Journal = GetJournal();
    parameters->SetConfiguration(GetSoftwareConfiguration());
    int expected = 0;
    GetAllCellsExpected(expected);
    if (expected) parameters->_JournalMode = 1;
    vqWire->SplitSingleEdgeWire(body);
  } catch (KyrError& error) {
    if (ownCollector && parameters) parameters->_GarbageCollector = nullptr;
    session->SubdCleaner(&error);
    delete session;
    if (ownCollector) ownCollector->Flush();
    delete ownCollector;
    if (!KyrTopObjInternalError::IsNotYetBuilt(error)) error.SetSource("KyrSubdCutting", 4458);
    throw;
  }
  if (ownCollector) parameters->_GarbageCollector = nullptr;
  session->SubdCleaner(nullptr);
  delete session;
  if (ownCollector) ownCollector->Flush();
  delete ownCollector;
}

namespace {

// Runs `work` in a subdivision session of its own that copies the enclosing parameters, under
// the operator's configuration; the session is closed on every path and an error goes on.
template <class Work>
void InOwnSession(KyrSoftwareConfiguration* configuration, Work&& work,
                  KyrSubdBoolean kind = KyrSubdBooleanFalse) {
  auto* session = new KyrSubdSession(kind, 1);
  try {
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    if (!parameters) KyrSubdBlockThrowInternalError();
    parameters->SetConfiguration(configuration);
    work(parameters);
  } catch (KyrError& error) {
    session->SubdCleaner(&error);
    delete session;
    throw;
  }
  session->SubdCleaner(nullptr);
  delete session;
}

// A new intersection vertex of `vertex` on `point` (kind 9), redressed as a recorded vertex:
// the confusion-limit links left unset are emptied and its cutting status is 1.
KyrSubdIntersectionVertex* RecordedVertex(KyrVqVertex* vertex, KyrPoint* point, KyrPCurve* pcurve) {
  KyrSubdIntersectionVertex* made =
      KyrSubdIntersectionVertex::CreateOnPoint(point, pcurve, 9);
  made->ClearUnsetConfusionLimits();
  made->SetOrigin(KyrSubdBooleanTrue);
  vertex->LinkOccurence(made);
  return made;
}

void Drop(KyrSubdIntersectionVertex* vertex) {
  KyrSubdOccurence* gone = vertex;
  gone->Isolate();
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(gone);
}

}  // namespace

void KyrTopologicalOperator::SplitVertex(KyrBody* body, KyrEdge* edge, KyrVertex* vertex,
                                         KyrPointOnEdgeCurve* point, short& status) {
  if (!body || !edge || !vertex) KyrSubdBlockThrowInternalError();
  InOwnSession(GetSoftwareConfiguration(), [&](KyrSubdParameters*) {
    KyrVqBody* vqBody = KyrOrxTopologyImpl::GetImplementVqBody(body);
    KyrVqEdge* vqEdge = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
    KyrVqVertex* vqVertex = KyrOrxTopologyImpl::GetImplementVqVertex(vertex);
    if (!vqBody || !vqEdge || !vqVertex || !point) KyrSubdBlockThrowInternalError();
    if (vqBody->GetUpwardLinksBody() != vqBody)
      vqBody->EnsureInverseCache(vqBody, "SplitVertex", 0);
    KyrSubdEdge* leader = vqEdge->RetrieveLeaderEdge();
    if (!KyrSubdOccurence::IsLive(leader)) KyrSubdBlockThrowInternalError();
    KyrSubdBoundingVertex* start = leader->GetStart();
    KyrSubdBoundingVertex* end = leader->GetEnd();
    KyrPointOnEdgeCurve* from = start ? start->RetrievePOEC() : nullptr;
    KyrPointOnEdgeCurve* to = end ? end->RetrievePOEC() : nullptr;
    if (!from || !to) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionVertex* made =
        RecordedVertex(vqVertex, point, dynamic_cast<KyrPCurve*>(leader->GetSupportCurve()));
    made->SetCuttingKindOnEdge(1, 1, from, to);
    switch (made->GetCuttingKind()) {
      case 8:
        status = 1;
        Drop(made);
        return;
      case 1:
      case 2:
        status = 0;
        break;
      case 7:
        status = -1;
        break;
      default:
        KyrSubdBlockThrowInternalError();
    }
    made->LinkOnEdgeByKind(leader);
    vqEdge->SetTouched(true);
    if (KyrVqEdgeDomain* domain = leader->RetrieveEdgeDomain()) domain->SetTouched(true);
  });
}

void KyrTopologicalOperator::SplitVertex(KyrBody* body, KyrFace* face, KyrVertex* vertex,
                                         KyrPointOnSurface* point, short& status) {
  if (!body || !face || !vertex) KyrSubdBlockThrowInternalError();
  InOwnSession(GetSoftwareConfiguration(), [&](KyrSubdParameters*) {
    KyrVqBody* vqBody = KyrOrxTopologyImpl::GetImplementVqBody(body);
    KyrVqFace* vqFace = KyrOrxTopologyImpl::GetImplementVqFace(face);
    KyrVqVertex* vqVertex = KyrOrxTopologyImpl::GetImplementVqVertex(vertex);
    if (!vqBody || !vqFace || !vqVertex || !point) KyrSubdBlockThrowInternalError();
    vqFace->EnsureInverseCache(vqBody, "SplitVertex", 1);
    KyrSubdFaceSurface* engineFace = vqFace->GetSubdFace();
    if (!KyrSubdOccurence::IsLive(engineFace)) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionVertex* made = RecordedVertex(vqVertex, point, nullptr);
    switch (made->PositionOnFaceSurface(engineFace)) {
      case KyrSubdPositionIn:
        status = -1;
        engineFace->SetVertexCut(KyrSubdBooleanTrue);
        break;
      case KyrSubdPositionBoundary:
        status = 0;
        engineFace->SetVertexCut(KyrSubdBooleanTrue);
        break;
      case KyrSubdPositionOut:
        status = 1;
        Drop(made);
        break;
      default:
        KyrSubdBlockThrowInternalError();
    }
  });
}

void KyrTopologicalOperator::DisconnectWire(KyrWire* wire) {
  DisconnectWireWithSignedMode(wire, false);
}

void KyrTopologicalOperator::CleanDisconnectInfo(KyrWire* wire) {
  KyrVqWire* vqWire = wire ? KyrOrxTopologyImpl::GetImplementVqWire(wire) : nullptr;
  if (!vqWire) KyrSubdBlockThrowInternalError();
  // No session of its own: the clean-up only removes engine data of the wire, in the caller's
  // session when there is one (the split of a single-edge wire calls it inside its own). A
  // refusal, such as a definition not completed, is traced before it goes on.
  KyrTopologicalOperatorTrace::Traced([&] { vqWire->CleanDisconnectInfo(); });
}

void KyrTopologicalOperator::SplitWire(KyrWire* wire, KyrFace* face, int& count, short** codes,
                                       int fifthSwitch) {
  std::vector<short> allCodes;
  int total = 0;
  InOwnSession(GetSoftwareConfiguration(), [&](KyrSubdParameters*) {
    if (KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("SplitWire", "BOOPER"))
      dump->Save(wire, face, "", 1);
    KyrVqWire* vqWire = wire ? KyrOrxTopologyImpl::GetImplementVqWire(wire) : nullptr;
    KyrSubdBoundingEdge* first = vqWire ? vqWire->GetFirstEdge() : nullptr;
    if (!first) {
      KyrOrxnull(__FILE__, __LINE__);
      KyrSubdBlockThrowInternalError(0x2000d);
    }
    if (vqWire->IsFrozen()) KyrSubdBlockThrowInternalError(0x2000d);
    // Each edge of the wire is split in the face in turn, along the ring of the wire's bounding
    // edges (gaps stepped over); the side codes follow one another in walk order. The split of
    // an edge replaces its bounding edge in the ring by the pieces, so the ring is read before
    // the first split: its model edges, each held until the splits are done.
    std::vector<KyrEdge*> models;
    for (KyrSubdBoundingEdge* current = first; current;) {
      KyrCell* model = current->GetClassItf();
      if (!model) {
        for (KyrEdge* held : models) held->Release();
        KyrOrxnull(__FILE__, __LINE__);
        KyrSubdBlockThrowInternalError(0x2000d);
      }
      models.push_back(static_cast<KyrEdge*>(model));
      models.back()->AddRef();
      KyrSubdBoundingEdge* next = current->GetNextInEdgeDomain();
      if (!next || next == current || next == first) break;
      current = next;
    }
    struct ReleaseModels {
      std::vector<KyrEdge*>& models;
      ~ReleaseModels() {
        for (KyrEdge* held : models) held->Release();
      }
    } release{models};
    for (KyrEdge* model : models) {
      int pieces = 0;
      short* pieceCodes = nullptr;
      KyrEdge** edges =
          SplitEdge(model, face, pieces, &pieceCodes, fifthSwitch, 0, 0, nullptr, 0, 1);
      delete[] edges;
      for (int i = 0; i < pieces && pieceCodes; ++i) allCodes.push_back(pieceCodes[i]);
      delete[] pieceCodes;
      total += pieces;
      vqWire->GetFirstEdge();  // expands the definition again when the split left it pending
    }
    if (!codes) KyrSubdBlockThrowInternalError(0x2000d);
    vqWire->Done();
  });
  count = total;
  if (total > 0) {
    *codes = new short[total];
    for (int i = 0; i < total; ++i)
      (*codes)[i] = i < static_cast<int>(allCodes.size()) ? allCodes[i] : 0;
  }
}
