// The interior disconnection of a confused face: the face is cut as any engine face, and its
// twin in the other input face is cut along with it, one twin piece for each piece of the face.

#include <vector>

#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrVqEdge.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"

namespace {

constexpr unsigned kAbort = 0x2000d;

KyrSubdArrayOccurenceP* WorkingList() {
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  return parameters ? parameters->_CurrentOccurences : nullptr;
}

// The loops of `face` left without edges leave it.
void UnlinkEmptyLoops(KyrSubdFace* face) {
  KyrVqLocatedDomains* domains = face->GetDomains();
  std::vector<KyrVqLoop*> empty;
  for (int i = 0; domains && i < domains->Size(); ++i) {
    KyrVqDomain* domain = (*domains)[i];
    KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
    if (loop && !loop->GetFirstEdge()) empty.push_back(loop);
  }
  // Leaving the face's domains releases the hold the face had on each of them.
  for (KyrVqLoop* loop : empty) face->UnlinkLoop(loop);
}

}  // namespace

KyrSubdStatus KyrSubdConfusedFace::DisconnectInterior(KyrSubdArrayOccurenceP& pieces) {
  // 1. The face is cut as an engine face; the edges the cut leaves aside come in `edges`.
  KyrSubdArrayOccurenceP edges(2);
  KyrSubdStatus status = DisconnectInteriorByGraph(pieces, edges);
  if (status != KyrSubdStatusKept && status != KyrSubdStatusReplaced)
    KyrSubdBlockThrowInternalError(kAbort);

  if (status == KyrSubdStatusReplaced) {
    // 2. The twin is cut along: it receives each piece's loops, and what stands for the piece
    // in the other input face is the piece's confused face.
    KyrSubdOccurence* checked = _ConfusedFace;
    auto* twin = _ConfusedFace ? _ConfusedFace->CastToConfusedFace() : nullptr;
    if (!IsLive(checked) || !twin) KyrSubdBlockThrowInternalError(kAbort);
    std::vector<KyrSubdOccurence*> twinPieces;
    bool selfMet = false;
    for (int i = 0; i < pieces.GetCount(); ++i) {
      auto* piece = dynamic_cast<KyrSubdFace*>(pieces[i]);
      if (!piece) KyrSubdBlockThrowInternalError(kAbort);
      const bool self = piece == this;
      if (self) selfMet = true;
      twin->DuplicateLoopsFrom(piece, self ? 1 : -1, selfMet ? -1 : 1);
      twinPieces.push_back(piece->GetConfusedFace());
    }

    // 3. The twin's pieces take its place in the session's working list, with the intersection
    // edges that stand for the edges left aside.
    if (twin->IsModifiable() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError(kAbort);
    KyrSubdArrayOccurenceP* list = WorkingList();
    const int at = list ? list->Find(twin) : -1;
    if (at >= 0) {
      list->RemoveByIndex(at);
      for (KyrSubdOccurence* twinPiece : twinPieces) list->Add(twinPiece);
      for (int i = 0; i < edges.GetCount(); ++i) {
        auto* edge = dynamic_cast<KyrSubdEdge*>(edges[i]);
        if (!edge) KyrSubdBlockThrowInternalError(kAbort);
        KyrSubdIntersectionEdge* partner = nullptr;
        if (KyrSubdIntersectionEdge* inter = edge->CastToIntersectionEdge())
          partner = inter->GetInter();
        if (!partner) {
          KyrSubdOccurence* container = twin->GetContainer();
          auto* face = dynamic_cast<KyrSubdFace*>(container);
          KyrVqEdge* model = edge->GetVqEdge();
          if (!IsLive(container) || !face || !model) KyrSubdBlockThrowInternalError(kAbort);
          partner = model->RetrieveIEInFace(face, 1, 0);
          KyrSubdOccurence* found = partner;
          if (!IsLive(found)) KyrSubdBlockThrowInternalError(kAbort);
        }
        list->Add(partner);
      }
    }

    // 4. A face that is not one of its own pieces is gone, and so is its twin.
    if (!selfMet) {
      twin->Isolate();
      KyrSubdOccurence* dead = twin;
      AddInGlobalGarbageCollectorOrDelete(dead);
    } else {
      status = KyrSubdStatusKept;
    }
  }

  // 5. The edges left aside are pieces too.
  for (int i = 0; i < edges.GetCount(); ++i) pieces.Add(edges[i]);
  if (status == KyrSubdStatusReplaced) return status;

  // 6. The face and its twin drop the loops left without edges.
  if (!IsLive(this)) KyrSubdBlockThrowInternalError(kAbort);
  UnlinkEmptyLoops(this);
  KyrSubdFace* twin = _ConfusedFace;
  if (twin && IsLive(twin)) UnlinkEmptyLoops(twin);
  return status;
}
