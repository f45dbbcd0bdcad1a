#pragma once

class KyrEdgeCurve;

/// How `other` runs against `curve`, two edge curves along one place: through a curve that both
/// hold (either may hold the other, or both a common member), the product of its orientations in
/// the two (1 along, -1 against); 0 when either is missing or they share no curve
/// (KyrSubdIntersectionEdge_Disconnect.cpp).
int KyrSubdCompareEdgeCurves(const KyrEdgeCurve* other, const KyrEdgeCurve* curve);
