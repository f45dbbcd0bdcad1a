#pragma once

class KyrGeoFactory;
class KyrMathPoint;
class KyrSubdEdge;
class KyrSubdIntersectionVertex;
class KyrVqBody;

/// A cutting of `edge` at `point`: a new model vertex of `body` (the session's working body) on a
/// new macro point of `factory`, deposited inside the edge, whose one intersection vertex (of
/// cutting kind 7) becomes an occurrence of the new vertex and is linked inside the edge. A
/// deposit giving anything but one such vertex raises 0x2000d (KyrSubdEdge_Tangency.cpp).
KyrSubdIntersectionVertex* KyrSubdDepositCuttingVertex(KyrSubdEdge* edge, KyrGeoFactory* factory,
                                                       KyrVqBody* body, const KyrMathPoint& point);
