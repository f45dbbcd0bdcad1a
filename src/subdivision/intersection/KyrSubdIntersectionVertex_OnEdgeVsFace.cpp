// The side positions of an intersection vertex where an edge crosses a face: which stretch of
// the edge, before or after the vertex, lies in the face's material.

#include "KyrSubdBoundingFace.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrVqCell.h"

namespace {

// Relative-side codes of the position table: the stretch before the vertex IN and the one
// after OUT (POSITIVE), the reverse (NEGATIVE), or not known.
constexpr int kPositive = 0;
constexpr int kNegative = 1;
constexpr int kUnknown = 4;

// Sign codes of a vertex on an edge that crosses a surface: the edge curve, in the sense of its
// parameter, goes to the normal side of the surface or comes from it.
constexpr int kToNormalSide = 2;
constexpr int kFromNormalSide = 1;
// The crossing code of a plain crossing.
constexpr int kPlainCrossing = 1;

bool IsOrientation(int value) { return value == 1 || value == -1; }

}  // namespace

void KyrSubdIntersectionVertex::PositionOnEdgeVsFace(KyrSubdBoundingFace* face, KyrSubdEdge* edge) {
  if (!IsLive(face) || !IsLive(edge)) KyrSubdBlockThrowInternalError(0x2000d);
  const int sign = GetSign();
  short onCurve = 2;
  edge->RetrieveEdgeCurve(&onCurve);
  const int edgeMaterial = edge->RetrieveOriVsMaterial();
  KyrVqCell* faceClass = face->GetClass();
  if (!faceClass) KyrSubdBlockThrowInternalError(0x2000d);
  // The normal that the crossing's sign refers to is the support surface's: the face turns it
  // by its orientation against the surface, then by its own against the material.
  const int faceMaterial = faceClass->GetGeometryOrientation() * face->RetrieveOriVsMaterial();
  if ((sign != kToNormalSide && sign != kFromNormalSide) || GetCrossing() != kPlainCrossing ||
      !IsOrientation(onCurve) || !IsOrientation(edgeMaterial) || !IsOrientation(faceMaterial)) {
    SetPositions(kUnknown, kUnknown, kUnknown, kUnknown);
    return;
  }
  // Seen from the material, the face's normal points out of it: an edge that, walked in its
  // material's sense, goes to that side leaves the material.
  const int toNormal = sign == kToNormalSide ? 1 : -1;
  const bool leaves = toNormal * onCurve * edgeMaterial * faceMaterial == 1;
  const int code = leaves ? kPositive : kNegative;
  SetPositions(code, code, code, code);
}
