/*
 * Decides whether an edge runs with or against the convention set by the two face sides of a
 * fillet. One populated side is answered from the edge's curve on a face; two sides use either the
 * face orientations in the shell or a triple product of normals and tangent, depending on the
 * configuration's level and a versioning switch. The configuration is held from construction to
 * destruction because its level is read at each call.
 */
#include "KyrGMHEdgeUtilities.h"

#include "KyrBody.h"
#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrMathVector.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPCurve.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopTools.h"
#include "KyrVqEdge.h"
#include "KyrWeekVersioning.h"
#include "TopologicalBasic.h"

KYR_DEFINE_POOL(KyrGMHEdgeUtilities, kyrorxPoolTEMP, 4)

KyrGMHEdgeUtilities::KyrGMHEdgeUtilities(KyrSoftwareConfiguration* configuration)
    : configuration_(configuration) {
  if (configuration_) configuration_->AddRef();
}

KyrGMHEdgeUtilities::~KyrGMHEdgeUtilities() {
  if (configuration_) configuration_->Release();
  configuration_ = nullptr;
}

short KyrGMHEdgeUtilities::ComputeEdgeOrientationOnFace(KyrEdge* edge, KyrFace* face,
                                                        KyrBody* body) {
  short inShell = 0;
  short a = 2;
  if (body && face && KyrTopTools::GetShell(body, face, &inShell)) {
    if (inShell == 1) a = 1;
    if (inShell == -1) a = -1;
  }
  short b = 2;
  if (edge && face) {
    KyrVqEdge* vq = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
    const short side = vq ? vq->GetSideOnFace(face) : 0;
    if (side == 1) b = 1;
    if (side == -1) b = -1;
  }
  // The product stays at 1 or -1 only if both factors are known: -1 * 1 = -1, but 2 * -1 = -2.
  // Callers must therefore test for 1 and -1, not just for 2.
  return static_cast<short>(a * b);
}

short KyrGMHEdgeUtilities::ComputeEdgeOrientation(KyrEdge* edge, KyrBody* body,
                                                  const KyrListPtrKyrFace sides[2]) {
  KyrVqEdge* vq = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
  // One side only: the orientation of the edge's curve on the first side face it bounds.
  if (sides[0].Size() == 0 || sides[1].Size() == 0) {
    for (int side = 0; side < 2; ++side) {
      for (KyrFace* face : sides[side]) {
        short inBoundary = 2;
        if (!vq || !face || !vq->IsOnBorder(face, &inBoundary)) continue;
        short orientation = 2;
        // The first face that the edge borders settles the answer, even as 2; later faces are not
        // tried.
        if (!vq->GetGeometryOnFace(face, inBoundary, &orientation)) orientation = 2;
        return orientation;
      }
    }
    return 1;
  }
  // A null configuration counts as level 0.
  const int level = configuration_ ? configuration_->GetOrxLevel("") : 0;
  if (level >= KyrOrxVersionLevel_FilletDRep_HEdgeOrientationConvention &&
      GetWeekVersioning("HEdgeOrientationConvention_Redo", 4, true)) {
    // Two sides: the edge's orientation on the first face of a side that tells it, side 1
    // counting the other way.
    KyrListPtrKyrFace bounded;
    TopologicalBasic::GetBnddFaces(edge, body, bounded);
    if (bounded.Size() != 2) return 1;
    for (int side = 0; side < 2; ++side) {
      for (KyrFace* face : bounded) {
        if (!face || sides[side].Locate(face) == 0) continue;
        const short p = ComputeEdgeOrientationOnFace(edge, face, body);
        // The two faces see the edge in opposite senses, so side 1 is negated: -1 read there gives
        // 1, the same answer as 1 read on side 0.
        if (p == 1 || p == -1) return side == 0 ? p : static_cast<short>(-p);
      }
    }
    return 1;
  }
  // Two sides, geometric convention: the sign of the triple product of the side-0 normal, the
  // side-1 normal and the edge's tangent at its middle.
  KyrEdgeCurve* curve = edge ? edge->GetCurve() : nullptr;
  KyrListPtrKyrFace bounded;
  TopologicalBasic::GetBnddFaces(edge, body, bounded);
  if (bounded.Size() != 2 || !curve || !vq) return 1;
  KyrCrvParam first, second, middle;
  edge->GetVerticesParamsOnEdgeCurve(&first, &second);
  middle.SetParam(0.5, first, second);
  KyrMathVector tangent;
  vq->EvalTangent(middle, tangent, 1);
  KyrMathVector normals[2];
  int marks[2] = {0, 0};
  for (int i = 0; i < 2; ++i) {
    KyrFace* face = bounded[i + 1];
    if (!face) continue;
    short inShell = 0;
    if (!KyrTopTools::GetShell(body, face, &inShell)) continue;
    // A face on which the edge has no curve gives no normal: it marks nothing.
    KyrPCurve* pcurve = vq->GetGeometryOnFace(face, vq->GetSideOnFace(face));
    KyrCrvParam onPCurve;
    if (!pcurve || !curve->ConvertParam(curve, middle, pcurve, onPCurve)) continue;
    KyrMathVector normal;
    face->EvalNormal(pcurve->EvalParam(onPCurve), normal, 1);
    // The shell orientation flips the normal of a face used in reverse, so that both normals refer
    // to the body and not to their surfaces.
    normals[i] = normal * static_cast<double>(inShell);
    if (sides[0].Locate(face)) marks[i] = 1;
    if (sides[1].Locate(face)) marks[i] = 2;
  }
  // One face must belong to each side; otherwise the product has no defined order.
  if (marks[0] == 0 || marks[1] == 0 || marks[0] == marks[1]) return 1;
  double v = (normals[0] ^ normals[1]).Dot(tangent);
  // Swapping the factors of a cross product changes its sign, so this restores the side 0, side 1
  // order. Normals along X and Y with a tangent along Z give 1 for marks 1, 2 and -1 for marks 2,
  // 1. A zero product, as with parallel normals, ends as 1.
  if (marks[0] != 1) v = -v;
  return v < 0.0 ? -1 : 1;
}
