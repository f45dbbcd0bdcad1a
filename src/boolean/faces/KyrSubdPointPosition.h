#pragma once

class KyrCrvParam;
class KyrFace;
class KyrGeoFactory;
class KyrPCurve;
class KyrSoftwareConfiguration;
class KyrSurParam;

/// The position of `point` against the loops of `face`: 1 outside (outside an outer loop, of
/// location 1, or inside a hole, of location -1), 2 on a loop, -1 otherwise (also for a face
/// without loops). Loops of location 2 are not examined. `tolerance` (the factory's resolution
/// when null) serves every loop. Engine internal error for a null face or factory; the model's
/// input error 0x2000b for an edge of orientation other than 1 or -1 in its loop.
short KyrCalculatePositionOnFaceLoops(KyrFace* face, const KyrSurParam& point,
                                      KyrGeoFactory* factory,
                                      KyrSoftwareConfiguration* configuration,
                                      const double* tolerance);

/// The position code of `point` against one loop of `location` made of `count` p-curves, each
/// run from `starts`[i] to `ends`[i]: 1 outside the face, 2 on the loop, -1 otherwise.
short KyrCalculatePositionVsLoop(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                                 const KyrSurParam& point, short location, int count,
                                 KyrPCurve* const* pcurves, const KyrCrvParam* starts,
                                 const KyrCrvParam* ends, const double* tolerance);
