#pragma once

// The face services that the linking of confused skins uses: which face of a list has the same
// boundary as a given face, and how a face of a skin gets a one-face skin of its own.

#include <vector>

#include "KyrSubdArrayFaceP.h"

class KyrSubdBoundingFace;
class KyrSubdCompositeShell;
class KyrSubdFace;
class KyrSubdIntersectionSkin;
class KyrVqEdge;

namespace KyrSubdConfusedSkins {

/// The first live face of `faces` whose loops carry exactly the model edges of `models`, or, when
/// `models` is null, the model edges of `face`'s loops (`face` live, else 0x2000d). A face found
/// with more edges than model edges is the internal error 0x2000d. Null when none.
KyrSubdFace* FindFaceWithSameBoundary(KyrSubdFace* face, KyrSubdArrayFaceP& faces,
                                      const std::vector<KyrVqEdge*>* models);

/// Gives `face` (live) a new one-face skin of its own on a new component shell appended to
/// `composite` (non-null): the face leaves its old skin, which loses the face and the scar edges
/// of the face's loops; its orientation against its skin is kept. Answers the new skin.
KyrSubdIntersectionSkin* CreateOwnSkin(KyrSubdBoundingFace* face, KyrSubdCompositeShell* composite);

}  // namespace KyrSubdConfusedSkins
