#pragma once

#include "KyrListTypes.h"

class KyrCrvParam;
class KyrEdge;
class KyrGeoFactory;
class KyrSurParam;
class KyrTopData;
class KyrVertex;

/// The face of `faces` on which the point of `vertex` lies within `tolerance` (null: the
/// factory's resolution): `faceIndex` its position in the list from 1 (0 when none) and
/// `surface` the point's parameter on it; when the point lies on an edge of that face, `edge`
/// is that edge and `curve` the point's parameter on its curve, else `edge` is null. The search
/// takes first the geometry the vertex's point carries (points on a surface, points on an edge
/// curve through its p-curves, macro points of such points), then positions the points found on
/// the faces, and last projects the point on the candidate faces' surfaces. Points on a surface
/// made meanwhile leave the factory before the call returns. A platform error raised inside goes
/// on from "KyrNewTopoSearchPointOnFaces".
void KyrNewTopoSearchPointOnFaces(KyrGeoFactory* factory, KyrTopData* data,
                                  const KyrListPtrKyrFace& faces, KyrVertex* vertex,
                                  KyrSurParam& surface, int& faceIndex, KyrCrvParam& curve,
                                  KyrEdge*& edge, double* tolerance);
