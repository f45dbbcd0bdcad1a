// The edge-on-edge cutting of the toolbox: an edge of one body runs along an edge of the other.
// The engine holds it as an intersection edge of the cut edge, confused with a confused edge that
// lies in the cutting edge's engine edge, between two cutting vertices at that engine edge's
// extremities.

#include <utility>

#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdCutting.h"
#include "KyrSubdCuttingWalk.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdFace.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

// One end of the cutting: the cut edge's vertex, its point on the cut edge, the point given by
// the caller on the cutting edge and the cell of the cutting edge it stands on.
struct Side {
  KyrVqVertex* vertex;
  KyrPointOnEdgeCurve* onCut;
  KyrPointOnEdgeCurve* given;
  KyrVqCell* cell;
};

// The model cell of the interface `cell`: the cutting edge itself or one of its two vertices,
// else the internal error.
KyrVqCell* CellOfEdge(KyrCell* cell, KyrVqEdge* edge, KyrVqVertex* start, KyrVqVertex* end) {
  KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(cell);
  if (!vq || (vq != edge && vq != start && vq != end)) KyrSubdBlockThrowInternalError(0x2000d);
  return vq;
}

// Whether `cutCurve` is `curve`, or holds it or the curve it refers to.
bool CurveRunsAlong(KyrEdgeCurve* cutCurve, KyrEdgeCurve* curve) {
  if (!cutCurve || !curve) return false;
  if (cutCurve == curve || cutCurve->HasCurve(curve)) return true;
  KyrCurve* reference = curve->GetReferenceCurve();
  return reference && cutCurve->HasCurve(reference);
}

// Runs `work` in a session of its own whose parameters carry `configuration`; the session is
// closed and deleted on every road out, and an error goes on unchanged.
template <class Work>
void InOwnSession(KyrSoftwareConfiguration* configuration, Work work) {
  KyrSubdSession::Run(KyrSubdBooleanFalse, 1, [&](KyrSubdParameters* parameters) {
    if (parameters) parameters->SetConfiguration(configuration);
    work();
  });
}

// Takes back an occurrence made by the setter before its error goes on.
void Discard(KyrSubdOccurence* made) {
  if (!made) return;
  made->Isolate();
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(made);
}

}  // namespace

// The engine edge O of `edge` is on `face` (else the first occurrence with `shell` on a side).
// The intersection edge is made on O's p-curve between the points of `cutEdge`'s vertices; its
// ends rest on two cutting vertices at O's extremities, which hold the limits of the confused
// edge laid in O. With a shell, the setter runs again on the shell's face on the other side of
// `edge`, so that both faces it bounds hold the cutting.
void KyrTopologicalOperator::SetCutting(KyrShell* shell, KyrFace* face, KyrEdge* edge,
                                        short orientation, KyrEdge* cutEdge, KyrCell* from,
                                        KyrCell* to, KyrPointOnEdgeCurve* p1,
                                        KyrPointOnEdgeCurve* p2) {
  if (!edge || !cutEdge || !from || !to) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSoftwareConfiguration* configuration = GetConfig();
  const int level = configuration ? configuration->GetOrxLevel("") : 0;
  KyrSubdIntersectionEdge* inter = nullptr;
  KyrSubdConfusedEdge* confused = nullptr;
  try {
    KyrVqEdge* vqEdge = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
    KyrVqEdge* vqCut = KyrOrxTopologyImpl::GetImplementVqEdge(cutEdge);
    KyrVqShell* vqShell = shell ? KyrOrxTopologyImpl::GetImplementVqShell(shell) : nullptr;
    if (!vqEdge || !vqCut || (shell && !vqShell)) KyrSubdBlockThrowInternalError(0x2000d);

    KyrSubdBoundingEdge* engineEdge = nullptr;
    if (face) {
      engineEdge = vqEdge->GetSubdEdge(face, orientation);
    } else {
      if (!vqShell) KyrSubdBlockThrowInternalError(0x2000d);
      KyrSubdCuttingWalk::EachOccurrence(vqEdge, [&](KyrSubdEdge* e) {
        if (!engineEdge && KyrSubdCuttingWalk::HasShellOnSide(e, vqShell))
          engineEdge = e->CastToBoundingEdge();
      });
    }
    if (!KyrSubdOccurence::IsLive(engineEdge)) KyrSubdBlockThrowInternalError(0x2000d);

    KyrVqVertex* start = nullptr;
    KyrVqVertex* end = nullptr;
    vqEdge->GetVerticesImpl(&start, &end);
    if (!start || !end) KyrSubdBlockThrowInternalError(0x2000d);
    KyrVqCell* fromCell = CellOfEdge(from, vqEdge, start, end);
    KyrVqCell* toCell = CellOfEdge(to, vqEdge, start, end);
    KyrVqVertex* cutStart = nullptr;
    KyrVqVertex* cutEnd = nullptr;
    vqCut->GetVerticesImpl(&cutStart, &cutEnd);
    if (!cutStart || !cutEnd) KyrSubdBlockThrowInternalError(0x2000d);

    short startSide = 1;
    short endSide = -1;
    KyrPointOnEdgeCurve* cutStartPoint = cutStart->GetGeometryOnEdge(cutEdge, startSide);
    KyrPointOnEdgeCurve* cutEndPoint = cutEnd->GetGeometryOnEdge(cutEdge, endSide);
    KyrPCurve* pcurve = engineEdge->RetrievePCurve();
    short cutOrientation = 0;
    KyrEdgeCurve* cutCurve = vqCut->GetCurve(&cutOrientation);
    if (!CurveRunsAlong(cutCurve, vqEdge->GetCurve())) KyrSubdBlockThrowInternalError(0x2000d);

    const int c = pcurve ? cutCurve->GetOrientation(pcurve) : 0;
    if ((c != 1 && c != -1) || (cutOrientation != 1 && cutOrientation != -1))
      KyrSubdBlockThrowInternalError(0x20006);
    const int relative = c * cutOrientation;
    Side first{cutStart, cutStartPoint, p1, fromCell};
    Side second{cutEnd, cutEndPoint, p2, toCell};
    if (relative == -1) std::swap(first, second);

    inter = new KyrSubdIntersectionEdge(pcurve, first.onCut, second.onCut);
    KyrSubdIntersectionVertex* startCutting = KyrSubdCuttingMakeCuttingVertex(
        first.vertex, first.cell, engineEdge->GetStart(),
        1, engineEdge, vqEdge, start, end, first.given, pcurve);
    KyrSubdIntersectionVertex* endCutting = KyrSubdCuttingMakeCuttingVertex(
        second.vertex, second.cell, engineEdge->GetEnd(),
        -1, engineEdge, vqEdge, start, end, second.given, pcurve);
    if (!KyrSubdOccurence::IsLive(startCutting) || !KyrSubdOccurence::IsLive(endCutting))
      KyrSubdBlockThrowInternalError(0x20006);

    confused = new KyrSubdConfusedEdge();
    inter->SetOriVsClass(static_cast<KyrSubdBoolean>(c));
    confused->SetOriVsClass(static_cast<KyrSubdBoolean>(c));
    vqCut->LinkOccurence(inter);
    inter->SetPositions(4, 4, 4, 4);

    auto limits = [&] {
      confused->CreateLimitVertices(pcurve, startCutting, endCutting, KyrSubdBooleanTrue);
    };
    if (level >= KyrOrxVersionLevel_AllOrx_DeploySoftwareConfigurationV7)
      InOwnSession(configuration, limits);
    else
      limits();

    confused->LinkConfusedEdge(inter, KyrSubdBooleanTrue);
    engineEdge->LinkIsoDimContent(confused, 0);
    confused->GetStart()->SetSupportPoint(first.onCut);
    confused->GetEnd()->SetSupportPoint(second.onCut);
    first.vertex->LinkOccurence(inter->GetStart());
    second.vertex->LinkOccurence(inter->GetEnd());

    const int confusedMaterial = confused->RetrieveOriVsMaterial();
    const int interMaterial = inter->RetrieveOriVsMaterial();
    startCutting->ReorderConfusionLimits(confusedMaterial, interMaterial);
    endCutting->ReorderConfusionLimits(confusedMaterial, interMaterial);

    KyrVqLoop* loop = engineEdge->RetrieveLoop();
    if (!loop) KyrSubdBlockThrowInternalError(0x2000d);
    loop->SetTouched(true);

    // From here on the cutting is complete on this face: an error of the other face's call
    // must not take it back.
    inter = nullptr;
    confused = nullptr;
    if (vqShell) {
      KyrSubdEdgeCurve* onCurve = engineEdge->CastToEdgeCurve();
      KyrSubdEdge* adjacent = onCurve ? onCurve->GetAdjacentEdge(vqShell, 1) : nullptr;
      KyrVqLoop* adjacentLoop =
          KyrSubdOccurence::IsLive(adjacent) ? adjacent->ReturnLoop() : nullptr;
      if (!adjacentLoop) KyrSubdBlockThrowInternalError(0x2000d);
      adjacentLoop->SetTouched(true);
      vqShell->SetTouched(true);
      KyrSubdBoundingFace* otherFace = adjacentLoop->RetrieveFace();
      KyrVqCell* otherCell = otherFace ? otherFace->GetClass() : nullptr;
      if (!otherCell) KyrSubdBlockThrowInternalError(0x2000d);
      SetCutting(nullptr, static_cast<KyrFace*>(otherCell->GetInterface()), edge, orientation,
                 cutEdge, from, to, p1, p2);
    } else {
      KyrVqFace* vqFace = KyrOrxTopologyImpl::GetImplementVqFace(face);
      KyrSubdFaceSurface* engineFace = vqFace ? vqFace->GetSubdFace() : nullptr;
      if (engineFace) {
        KyrVqShell* a = nullptr;
        KyrVqShell* b = nullptr;
        engineFace->RetrieveShells(a, b);
        if (a) a->SetTouched(true);
        if (b) b->SetTouched(true);
      }
    }
  } catch (KyrError& error) {
    Discard(inter);
    Discard(confused);
    KyrOrxOutput::GetOut() << error.GetText() << "\n";
    throw;
  } catch (...) {
    Discard(inter);
    Discard(confused);
    throw;
  }
}
