#pragma once

// The engine's joins of the compatible road of two bodies without volume domain: the
// intersection of the bodies held by the pieces of their simplified compatible, and the
// intersection kernel that makes the cells gathered in one body cut each other.

class KyrSubdArrayOccurenceP;
class KyrVqBody;

/// The clash form's join: the intersection of the bodies held by the multi-volumes of `a`, `b`
/// and `c` (the pieces of the simplified compatible), built into the session parameters' result
/// body. All three arrays empty is the engine internal error (0x2000d). The join itself is not
/// built yet (KYR_NOT_YET_BUILT).
void KyrSubdIntersectBodies(KyrSubdArrayOccurenceP& a, KyrSubdArrayOccurenceP& b,
                            KyrSubdArrayOccurenceP& c);

/// The intersection kernel of the shell and wire intersections, run on `body` alone with
/// `work` as the session's work-occurrence array while it runs; `count` receives the number of
/// chains. No body or no configuration in the session parameters is the engine internal error
/// (0x2000d). The shared intersection steps are not built yet (KYR_NOT_YET_BUILT).
void KyrSubdIntersectKernel(KyrVqBody* body, KyrSubdArrayOccurenceP* work, int& count);
