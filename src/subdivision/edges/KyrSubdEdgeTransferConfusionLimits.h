#pragma once

class KyrSubdConfusionLimitEdge;
class KyrSubdIntersectionEdge;

/// `target` (live) takes over the confusion limits `limit0` to `limit3` at its corners 0 to 3
/// (LL, LR, RL, RR): a limit that is live and lies in an edge domain goes to its corner; the
/// limit that corner held must name `target` as its container (else 0x2000c); it keeps the
/// corner while it lies in an edge domain, otherwise it leaves and is collected.
/// KyrSubdEdge_Homogenize.cpp.
void KyrSubdEdgeTransferConfusionLimits(KyrSubdIntersectionEdge* target,
                                        KyrSubdConfusionLimitEdge* limit0,
                                        KyrSubdConfusionLimitEdge* limit1,
                                        KyrSubdConfusionLimitEdge* limit2,
                                        KyrSubdConfusionLimitEdge* limit3);
