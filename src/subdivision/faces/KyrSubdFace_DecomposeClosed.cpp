// A face whose cuttings close one curve strictly inside it: the curve becomes the outer loop of
// an inside face and a hole of the outside face, and the face's other loops go to the side of
// the curve they lie on. The graph's general face building is not needed for that.

#include <vector>

#include "KyrListTypes.h"
#include "KyrLocation.h"
#include "KyrMacroPoint.h"
#include "KyrOrxJournalList.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrPointOnSurface.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayCrvParam.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBar.h"
#include "KyrSubdConnector.h"
#include "KyrSubdFace.h"
#include "KyrSubdGraph.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrVqDomain.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInFace.h"

namespace {

// A loop moving to one of the two faces, with the sense it keeps there: 0 for a full loop, else
// -1 when it runs against the face, 1 when it runs with it.
struct MovingLoop {
  KyrVqLoop* loop;
  short orientation;
};

short OrientationFlagOf(KyrVqLoop* loop, short location) {
  if (location == KyrLocationFull) return 0;
  return loop->IsReversedInFace() ? -1 : 1;
}

// Adds `loop` to `face` at `location` with the reversed mark its flag asks; a flag that is not
// a sense is reported and leaves the mark as it is.
void Attach(KyrSubdFace* face, const MovingLoop& moving, short location) {
  if (moving.orientation != 0 && moving.orientation != 1 && moving.orientation != -1)
    KyrOrxnull();
  if (location == KyrLocationOuter)
    face->AddExternalLoop(moving.loop, moving.orientation == -1 ? -1 : 1);
  else
    face->AddInternalLoop(moving.loop, moving.orientation == -1 ? -1 : 1);
}

// The vertex's first point on an edge curve among the points its macro point gathers; null
// when it has none.
KyrPointOnEdgeCurve* FirstPointOnEdgeCurve(KyrVqCell* cell) {
  auto* vertex = dynamic_cast<KyrVqVertex*>(cell);
  auto* macro = vertex ? dynamic_cast<KyrMacroPoint*>(vertex->GetPoint()) : nullptr;
  if (!macro) return nullptr;
  for (int i = 1; i <= macro->GetNumberOfPoints(); ++i)
    if (auto* onCurve = dynamic_cast<KyrPointOnEdgeCurve*>(macro->GetPoint(i))) return onCurve;
  return nullptr;
}

}  // namespace

void KyrSubdFace::SplitAlongClosedCutting(KyrSubdGraph& graph, KyrSubdArrayOccurenceP& results) {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError();
  const int kind = static_cast<int>(parameters->_OperationType);
  if (graph._Connectors.GetCount() != 1) KyrSubdBlockThrowInternalError();
  KyrSubdConnector* connector = graph._Connectors[0];
  if (!connector || connector->_Bars.GetCount() != 2) KyrSubdBlockThrowInternalError();

  // 1. The two sides of the curve become two loops.
  KyrSubdBar* b0 = connector->_Bars[0];
  KyrSubdBar* b1 = connector->_Bars[1];
  KyrVqLoop* outer = GetFirstOuterLoop();
  KyrVqLoop* a = CreateLoop();
  KyrVqLoop* b = CreateLoop();
  if (!b0 || !b1 || !outer || !a || !b) KyrSubdBlockThrowInternalError();
  a->ExportBarEdges(b0);
  b->ExportBarEdges(b1);
  a->Close();
  b->Close();
  if (!outer->IsFrozen()) outer->Close();

  // 2. The side that turns positively bounds the inside face.
  const KyrSubdBoolean sense = a->MathematicalCalculateOrientation(parameters->_SoftwareConfiguration);
  KyrVqLoop* positive = nullptr;
  KyrVqLoop* negative = nullptr;
  if (sense == KyrSubdBooleanTrue) {
    positive = a;
    negative = b;
  } else if (sense == KyrSubdBooleanFalse) {
    positive = b;
    negative = a;
  } else {
    KyrSubdBlockThrowInternalError();
  }

  // 3. The inside face is a clone; the outside face is the face itself, but for a face
  // surface, whose results are all new faces.
  auto* inside = dynamic_cast<KyrSubdFace*>(CloneSelf());
  KyrSubdFace* outside = this;
  if (IsFS() == KyrSubdBooleanTrue) outside = dynamic_cast<KyrSubdFace*>(CloneSelf());
  if (!IsLive(inside) || !IsLive(outside)) KyrSubdBlockThrowInternalError();

  // 4. The face's holes (and its full loops in a compatible operation) go to the side of the
  // curve they lie on.
  std::vector<MovingLoop> insideLoops, outsideLoops;
  if (_FaceDomains.Size() >= 2) {
    for (int i = 0; i < _FaceDomains.Size(); ++i) {
      KyrVqDomain* domain = nullptr;
      short location = 0;
      _FaceDomains.Access(i, domain, location);
      KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
      if (!loop) continue;
      if (location != KyrLocationInner && !(location == KyrLocationFull && kind == 11)) continue;
      const MovingLoop moving{loop, OrientationFlagOf(loop, location)};
      const KyrSubdPosition position = positive->MathematicalCalculatePosition(loop);
      if (position == KyrSubdPositionIn || position == KyrSubdPositionBoundary)
        insideLoops.push_back(moving);
      else
        outsideLoops.push_back(moving);
      if (!loop->IsFrozen()) loop->Close();
    }
  }

  // 5. The vertices in face of a compatible operation are placed against the curve too.
  // A vertex on the curve stays where it is: the curve passes through it, so its own point
  // on an edge curve is no longer needed and is reported deleted.
  std::vector<KyrVqDomain*> insideVertices, outsideVertices;
  if (kind == 11) {
    KyrOrxJournalList* journal = parameters->_Journal;
    KyrListPtrKyrIOrxObject deleted;
    const double tolerance = 0.5 * GetFactoryResolution();
    for (int i = 0; i < _FaceDomains.Size(); ++i) {
      KyrVqDomain* domain = nullptr;
      _FaceDomains.Access(i, domain);
      auto* inFace = dynamic_cast<KyrVqVertexInFace*>(domain);
      if (!inFace) continue;
      short orientation = 0;
      KyrVqCell* vertex = inFace->GetNbCellUses() > 0 ? inFace->GetCellImpl(1, &orientation)
                                                        : nullptr;
      KyrPointOnSurface* point = inFace->GetPointOnSurface();
      if (!vertex || !point) KyrSubdBlockThrowInternalError();
      KyrSubdArrayBoundingEdgeP edges;
      KyrSubdArrayCrvParam params;
      KyrPCurve** pcurves = nullptr;
      KyrCrvParam* curveParams = nullptr;
      KyrSubdPosition position = KyrSubdPositionUnknown;
      try {
        position = positive->MathematicalCalculatePosition(
            point->GetSurParam(), KyrSubdBooleanFalse, tolerance, &edges, &params, &pcurves,
            &curveParams, nullptr);
      } catch (...) {
        delete[] pcurves;
        delete[] curveParams;
        throw;
      }
      delete[] pcurves;
      delete[] curveParams;
      if (position == KyrSubdPositionBoundary) {
        if (edges.GetCount() != 1) KyrSubdBlockThrowInternalError();
        KyrPointOnEdgeCurve* onCurve = journal ? FirstPointOnEdgeCurve(vertex) : nullptr;
        if (KyrIOrxObject* geometry = onCurve ? onCurve->GetInterface() : nullptr)
          if (deleted.Locate(geometry) == 0) deleted.Append(geometry);
      } else if (position == KyrSubdPositionIn) {
        insideVertices.push_back(domain);
      } else if (position == KyrSubdPositionOut) {
        outsideVertices.push_back(domain);
      }
    }
    if (journal && deleted.Size() > 0) journal->ReportDeletion(deleted);
  }

  // 6. The curve: a hole of the outside face, the outer loop of the inside face.
  outside->AddInternalLoop(negative, 1);
  inside->AddExternalLoop(positive, 1);

  // 7. What moves leaves the face, held while it has no face.
  const bool newOutside = outside != this;
  const MovingLoop outerMoving{outer, OrientationFlagOf(outer, KyrLocationOuter)};
  auto detachLoop = [&](KyrVqLoop* loop) {
    loop->AddRef();
    UnlinkLoop(loop);
  };
  auto detachDomain = [&](KyrVqDomain* domain) {
    domain->AddRef();
    _FaceDomains.Remove(domain, 0);
  };
  for (const MovingLoop& moving : insideLoops) detachLoop(moving.loop);
  for (KyrVqDomain* domain : insideVertices) detachDomain(domain);
  if (newOutside) {
    for (const MovingLoop& moving : outsideLoops) detachLoop(moving.loop);
    for (KyrVqDomain* domain : outsideVertices) detachDomain(domain);
    detachLoop(outer);
  }

  // 8. A new outside face takes the outer loop, the holes and the vertices outside the curve.
  if (newOutside) {
    Attach(outside, outerMoving, KyrLocationOuter);
    outer->Release();
    for (const MovingLoop& moving : outsideLoops) {
      Attach(outside, moving, KyrLocationInner);
      moving.loop->Release();
    }
    for (KyrVqDomain* domain : outsideVertices) {
      outside->InsertInnerDomain(domain);
      domain->Release();
    }
  }

  // 9. The inside face takes what lies inside the curve.
  for (const MovingLoop& moving : insideLoops) {
    Attach(inside, moving, KyrLocationInner);
    moving.loop->Release();
  }
  for (KyrVqDomain* domain : insideVertices) {
    inside->InsertInnerDomain(domain);
    domain->Release();
  }

  // 10. The outside face first.
  results.Add(outside);
  results.Add(inside);
}
