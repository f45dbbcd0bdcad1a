// The dead ends of a face's loops: two consecutive bounding edges on one model edge run to a
// point and back, enclosing nothing; they leave the loop.

#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrVqEdge.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"

namespace {

// The model edge `edge` stands for (a limit edge's through its limit), null when none.
KyrVqEdge* ModelEdgeOf(KyrSubdBoundingEdge* edge) {
  KyrVqCell* cell = edge->RetrieveClass();
  return cell ? cell->CastToEdge() : nullptr;
}

// The first edge of `loop` followed by an edge on the same model edge, null when none.
KyrSubdBoundingEdge* FindDeadEnd(KyrVqLoop* loop) {
  KyrSubdBoundingEdge* first = loop->GetFirstEdge();
  for (KyrSubdBoundingEdge* e = first; e;) {
    KyrSubdBoundingEdge* next = loop->GetNextEdgeInDomain(e);
    if (!next || next == e) return nullptr;
    KyrVqEdge* model = ModelEdgeOf(e);
    if (model && ModelEdgeOf(next) == model) return e;
    e = next;
    if (e == first) return nullptr;
  }
  return nullptr;
}

}  // namespace

void KyrSubdFace::RemoveLoopDeadEnds(KyrSubdArrayVqEdgeP* removed) {
  KyrVqLocatedDomains* domains = GetDomains();
  for (int d = 0; domains && d < domains->Size(); ++d) {
    KyrVqDomain* domain = (*domains)[d];
    KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
    if (!loop) continue;
    // Each removal may make a new dead end of the edges on either side: search again.
    while (KyrSubdBoundingEdge* edge = FindDeadEnd(loop)) {
      KyrSubdBoundingEdge* back = loop->GetNextEdgeInDomain(edge);
      if (!IsLive(edge) || !IsLive(back)) KyrSubdBlockThrowInternalError(0x2000d);
      if (removed) removed->Add(ModelEdgeOf(edge));
      for (KyrSubdBoundingEdge* gone : {edge, back}) {
        loop->RemoveEdge(gone);
        gone->IsolateAndDelete();
      }
    }
  }
}
