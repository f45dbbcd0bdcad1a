#pragma once

class KyrSubdEdge;
class KyrSubdEdgeCurveComputation;
class KyrSubdIntersectionVertex;

/// The coupling criterion of the lay-down of wires on a shell: the answer of the intersection
/// vertices' own criterion (`KyrSubdIntersectionVertex::AreCompatibleForCoupling`). It is a
/// function of its own so that the coupling treats the laid wires as wires: from the level that
/// keeps wire extremities out of the coupling, a laid vertex made by the end of a wire is reported
/// as missing instead of being coupled with the vertex another wire made on the same edge.
int KyrLayDownCouplingCriterion(KyrSubdIntersectionVertex* a, KyrSubdIntersectionVertex* b,
                                KyrSubdEdge* e, KyrSubdEdge* f,
                                KyrSubdEdgeCurveComputation*& record);
