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
/// is that edge and `curve` the point's parameter on its curve, else `edge` is null (owed,
/// stubbed in KyrNewTopoSearchPointOnFaces_Owed.cpp).
void KyrNewTopoSearchPointOnFaces(KyrGeoFactory* factory, KyrTopData* data,
                                  const KyrListPtrKyrFace& faces, KyrVertex* vertex,
                                  KyrSurParam& surface, int& faceIndex, KyrCrvParam& curve,
                                  KyrEdge*& edge, double* tolerance);
