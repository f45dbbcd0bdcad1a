#pragma once

class KyrSubdMultiVolume;

/// 1 when a sample point (KyrSubdGetSamplePoint) of some element of `a` lies inside or on a
/// volume of `b` (KyrSubdVolume::CalculatePosition answers IN or BOUNDARY), else 0. The elements
/// of `a` are taken in this order, and the first point found inside or on answers: its volumes
/// (the sample point of each one's model volume), its free shells, its wires, then its isolated
/// vertices. Runs inside a subdivision session, on multi-volumes whose engine volumes are built.
/// A null multi-volume, a null element in one of the arrays, or a volume without model volume
/// raises the engine internal error 0x2000d.
int KyrSubdIsInMultiVolume(KyrSubdMultiVolume* a, KyrSubdMultiVolume* b);
