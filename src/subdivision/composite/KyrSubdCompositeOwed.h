#pragma once

// Services of the intersection objects that the confusion objects call and that the landed
// intersection edge and vertex do not offer yet. Each raises the not-yet-built error under the
// name of the member it stands for; the completion of the intersection objects replaces them.
// They live in a namespace of their own so that they never clash with the real members.

class KyrSubdConfusionLimitEdge;
class KyrSubdConfusionLimitVertex;
class KyrSubdIntersectionEdge;
class KyrSubdIntersectionVertex;
class KyrSubdOccurence;

namespace KyrSubdCompositeOwed {

/// The intersection edge seen as an engine occurrence (the class itself is not landed yet).
KyrSubdOccurence* IntersectionEdgeOccurrence(KyrSubdIntersectionEdge* edge);
/// The confusion limit edge that the intersection edge holds at `corner` (0 to 3), null when
/// none.
KyrSubdConfusionLimitEdge* GetConfusionLimit(KyrSubdIntersectionEdge* edge, int corner);
/// Empties the corner `corner` of the intersection edge.
void ClearConfusionLimit(KyrSubdIntersectionEdge* edge, int corner);
/// TRUE when a corner of the intersection edge still holds a confusion limit edge.
int HasConfusionLimit(KyrSubdIntersectionEdge* edge);

/// The confusion limit vertex at `corner` (0 to 3) of the intersection vertex, null for none or
/// the unset marker.
KyrSubdConfusionLimitVertex* KyrSubdVertexGetSetConfusionLimit(KyrSubdIntersectionVertex* vertex,
                                                              int corner);
/// Empties the corner `corner` of the intersection vertex.
void KyrSubdVertexUnlinkConfusionLimit(KyrSubdIntersectionVertex* vertex, int corner);
/// Puts `limit` in the start corners (0 or 1, by `orientation`) of the intersection vertex.
void KyrSubdVertexSetStartConfusionLimits(KyrSubdIntersectionVertex* vertex,
                                          KyrSubdConfusionLimitVertex* limit, int orientation);
/// Puts `limit` in the end corners (2 or 3, by `orientation`) of the intersection vertex.
void KyrSubdVertexSetEndConfusionLimits(KyrSubdIntersectionVertex* vertex,
                                        KyrSubdConfusionLimitVertex* limit, int orientation);

}  // namespace KyrSubdCompositeOwed
