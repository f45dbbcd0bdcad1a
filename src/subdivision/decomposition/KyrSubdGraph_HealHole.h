#pragma once

class KyrSubdArrayConnectorP;
class KyrSubdFace;

/// What becomes of the face made from a hole region that lies in no region (a healing without
/// multiple results): nothing decided, dropped, or standing for the healed face.
enum class KyrSubdHoleDecision { kNone, kDrop, kReplace };

/// The decision for `holeFace` against the healed face `mainFace` (null: nothing is decided),
/// taken at the first of `connectors` whose model vertex both faces reach, by where a point
/// inside each lies against the other faces at that vertex (`KyrSubdFace::PositionPointInsideFace`
/// answering IN). Below the level of "BoundaryHealer_AllowMultipleResult" the first face holding
/// the hole's point drops it, else the first holding the healed face's point makes the hole face
/// replace it, and a connector that decides nothing is the internal error; from that level on two
/// faces of a kind are needed and an undecided connector passes to the next. A null connector or
/// face is the internal error 0x2000d, a connector without model vertex the internal error.
KyrSubdHoleDecision KyrSubdDecideHoleFace(KyrSubdArrayConnectorP& connectors,
                                          KyrSubdFace* mainFace, KyrSubdFace* holeFace,
                                          int level);
