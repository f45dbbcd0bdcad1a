// The model wires and vertices made from the cuttings of a shell or a wire.

#include "KyrSubdCreateWire.h"

#include "KyrError.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrSubdArrayIntersectionEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdCutting.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdFaceWalk.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOccurence.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqWire.h"

namespace {

[[noreturn]] void Abort(int line) {
  throw *KyrSubdInternalError(0x2000d).Setup("KyrSubdCreateWire", line);
}

// Runs `work`; a platform error is written to the trace output and goes on unchanged.
template <class Work>
void Traced(Work&& work) {
  try {
    work();
  } catch (KyrError& error) {
    KyrOrxOutput::GetOut() << error.GetText() << KyrOrxEndl;
    throw;
  }
}

// Calls `visit` on the engine face of every face of `shell` that has one, in the shell's order.
template <class Visit>
void ForEachEngineFace(KyrVqShell* shell, Visit&& visit) {
  const KyrVqOrientedFaces& faces = shell->GetOrientedFaces();
  for (int i = 0; i < shell->GetNbFaces(); ++i) {
    KyrVqFace* face = faces[i];
    if (KyrSubdFaceSurface* engineFace = face ? face->GetSubdFace() : nullptr) visit(engineFace);
  }
}

// Appends to `edges` the intersection edge limited by each edge of the loops of `face`, walked
// in ring order; each must be a live confusion limit edge of a live intersection edge.
void AppendLimitedEdges(KyrSubdFace* face, KyrSubdArrayIntersectionEdgeP& edges) {
  KyrVqLocatedDomains* domains = face->GetDomains();
  if (!domains) return;
  KyrSubdFaceWalk::ForEachBoundaryEdge(*domains, [&](KyrSubdBoundingEdge* edge) {
    KyrSubdConfusionLimitEdge* limit = edge ? edge->CastToCLE() : nullptr;
    if (!limit || !KyrSubdOccurence::IsLive(limit)) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionEdge* limited = limit->GetLimit();
    if (!limited || !KyrSubdOccurence::IsLive(limited)) KyrSubdBlockThrowInternalError();
    edges.Add(limited);
    return false;
  });
}

}  // namespace

void KyrSubdCreateWiresOfShellCuttings(KyrVqShell* shell, KyrVqBody* result, unsigned char flag) {
  if (!shell || !result) KyrSubdBlockThrowInternalError();
  Traced([&] {
    KyrSubdArrayIntersectionEdgeP edges;
    KyrSubdArrayOccurenceP cuttingFaces(10);
    ForEachEngineFace(shell, [&](KyrSubdFaceSurface* face) {
      face->GetCuttingEdges(edges);
      face->GetCuttingFaces(cuttingFaces);
    });
    for (int i = 0; i < cuttingFaces.GetCount(); ++i) {
      auto* face = dynamic_cast<KyrSubdFace*>(cuttingFaces[i]);
      if (!face) KyrSubdBlockThrowInternalError();
      AppendLimitedEdges(face, edges);
    }
    int mode = 0;
    if (flag == 1)
      mode = 1;
    else if (flag == 0)
      mode = -1;
    else
      KyrSubdBlockThrowInternalError();
    // The wires of `edges` in `result`; with the flag 0 the intersection's engine objects go.
    KyrSubdArrayOccurenceP intersection(edges.GetCount() > 0 ? edges.GetCount() : 1);
    for (int i = 0; i < edges.GetCount(); ++i) intersection.Add(edges[i]);
    KyrSubdNewBuildWires(result, 1, 1, 0, 0, &intersection, mode);
  });
}

void KyrSubdCreateVerticesOfShellCuttings(KyrVqShell* shell, KyrVqBody* result) {
  if (!shell || !result) KyrSubdBlockThrowInternalError();
  Traced([&] {
    ForEachEngineFace(shell, [&](KyrSubdFaceSurface* face) {
      KyrSubdCreateVerticesOfFaceCuttings(face, result);
    });
  });
}

void KyrSubdCreateVerticesOfFaceCuttings(KyrSubdFace* face, KyrVqBody* result) {
  if (!face || !result || !KyrSubdOccurence::IsLive(face)) KyrSubdBlockThrowInternalError();
  KyrVqFace* model = face->GetVqFace();
  KyrSubdFaceSurface* engineFace = model ? model->GetSubdFace() : nullptr;
  if (!engineFace || !KyrSubdOccurence::IsLive(engineFace)) KyrSubdBlockThrowInternalError();
  KyrSubdArrayOccurenceP vertices(2);
  if (face->GetCuttingVertices(vertices) <= 0) return;
  for (int i = 0; i < vertices.GetCount(); ++i) {
    KyrSubdIntersectionVertex* vertex =
        vertices[i] ? vertices[i]->CastToIntersectionVertex() : nullptr;
    if (!vertex) Abort(547);
    // The vertex is made in the session's result body, which is `result`.
    vertex->BuildWireWirePointJournal(-1);
  }
}

void KyrSubdCreateCellsOfWireCuttings(KyrVqWire* wire, KyrVqBody* result) {
  if (!wire || !result) KyrSubdBlockThrowInternalError();
  KyrSubdArrayOccurenceP cuttings(4);
  wire->GetCuttings(cuttings);
  for (int i = 0; i < cuttings.GetCount(); ++i) {
    KyrSubdOccurence* cutting = cuttings[i];
    if (!cutting) Abort(596);
    if (KyrSubdIntersectionEdge* edge = cutting->CastToIntersectionEdge()) {
      KyrSubdEdge* confused = edge->GetConfusedEdge();
      if (!confused) Abort(596);
      confused->BuildWireWireResult(result, KyrSubdBooleanFalse);
      continue;
    }
    if (!cutting->CastToIntersectionVertex() && !cutting->CastToConfusedEdge()) Abort(596);
    cutting->BuildWireWireResult(result, KyrSubdBooleanFalse);
  }
}
