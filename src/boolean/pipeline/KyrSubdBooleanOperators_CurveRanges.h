#pragma once

// The boolean toolbox's procedures for the substitution of face borders by the fast-run context:
// loop edges made from curves, the contents moved onto them, the parameter-range tests on a
// curve, the walks from an occurrence to the occurrences linked to it, and the new containers of
// contents when edges are replaced.

#include "KyrListTypes.h"

class HashTableAssocList;
class KyrAdaptiveHashTable;
class KyrBody;
class KyrCrvParam;
class KyrCurve;
class KyrGeoFactory;
class KyrMathPoint;
class KyrPCurve;
class KyrPointOnEdgeCurve;
class KyrShell;
class KyrSoftwareConfiguration;
class KyrSubdArrayArrayOccurencePP;
class KyrSubdArrayBoolean;
class KyrSubdArrayCurveP;
class KyrSubdArrayOccurenceP;
class KyrSubdArrayPCurveP;
class KyrSubdArrayVqEdgeP;
class KyrSubdEdge;
class KyrSubdFace;
class KyrSubdIntersectionEdge;
class KyrSubdOccurence;
class KyrSurface;
class KyrVqCell;
class KyrVqEdge;
class KyrVqLoop;
class KyrVqVertex;

namespace KyrSubdBooleanOperators {

// ---- Parameter ranges on a curve ----------------------------------------------------------
//
// A parameter w is confused with a bound b carrying a point P when the 3D point at w lies within
// `tolerance` of P and |w - b| is at most half the range's length, |high - low| / 2.

/// Whether the engine edge `edge` lies inside [low, high] of `curve`: each of its two ends
/// (read on `curve`) is below `high` or confused with `highPoint`, and above `low` or confused
/// with `lowPoint`. The edge and two live ends on points on edge curves having a parameter on
/// `curve` are required (engine internal error otherwise), as are both points.
bool IsEdgeInCurveRange(double tolerance, KyrSubdEdge* edge, KyrCurve* curve,
                        const KyrCrvParam& low, const KyrCrvParam& high,
                        const KyrMathPoint* lowPoint, const KyrMathPoint* highPoint);
/// The ends of the model edge `edge` ordered along `curve`: its start is the low end when its
/// parameter is below the end's and the two are not one place (3D points farther than
/// `tolerance` apart, or, unless `maxGap` is -1, parameters farther than `maxGap` apart); the end
/// is the low end when it is below the start and not one place with it; two ends at one place
/// are an internal error when `strict`, else the end is the low end. Each non-null output gets
/// its vertex, point or parameter. The edge's vertices and their points on edge curves having a
/// parameter on `curve` are required (engine internal error otherwise).
void GetOrderedEdgeEnds(KyrVqEdge* edge, KyrCurve* curve, double tolerance, KyrVqVertex** lowVertex,
                        KyrVqVertex** highVertex, KyrPointOnEdgeCurve** lowPoint,
                        KyrPointOnEdgeCurve** highPoint, KyrCrvParam* lowParam,
                        KyrCrvParam* highParam, double maxGap, bool strict);
/// Appends to `found` (once each) the public edges of the model edges of `edges` (a set of
/// KyrVqEdge) whose edge curve holds `curve` and whose two ends lie inside [low, high] as in
/// IsEdgeInCurveRange; an edge none of whose vertices `allowedVertices` holds (when given) is
/// skipped. The extreme outputs, when asked, receive the lowest and the highest usable vertex of
/// the edges found, with its point and parameter (a vertex confused with the running extreme
/// replaces it); without any, the vertices and points are null and the parameters the opposite
/// bounds (high for the lowest, low for the highest).
/// Edges without both vertices or points with a parameter on `curve` are an internal error.
void FindEdgesInCurveRange(double tolerance, KyrAdaptiveHashTable* edges, KyrCurve* curve,
                           const KyrCrvParam& low, const KyrCrvParam& high,
                           const KyrMathPoint* lowPoint, const KyrMathPoint* highPoint,
                           KyrListPtrKyrEdge& found, KyrAdaptiveHashTable* allowedVertices,
                           KyrVqVertex** lowest, KyrVqVertex** highest,
                           KyrPointOnEdgeCurve** lowestPoint, KyrPointOnEdgeCurve** highestPoint,
                           KyrCrvParam* lowestParam, KyrCrvParam* highestParam);

// ---- Loop edges from curves ----------------------------------------------------------------

// The "curves" of a loop rebuilt from curves are model edges: each becomes an engine edge curve of
// the loop on its p-curve (AddBoundingEdgeInLoop).

/// Builds the engine edges of `loop` from `listCount` lists of model edges, one p-curve and one
/// orientation per list (a list of orientation FALSE is taken backwards), and moves the contents
/// of `vertexArrays` (one array per list, when given; the arrays are emptied and given back) onto
/// them: from level BooleanFastRun_PropagSymetry on through ChangeContainerOfAllContents, below
/// it edge by edge (FillEdgeWithVertices). Contents left over, a null list, a missing
/// configuration or loop are the engine internal error.
void FillLoopWithEdgesFromCurveLists(KyrSoftwareConfiguration* configuration, KyrVqLoop* loop,
                                     const KyrSubdArrayVqEdgeP* const* curveLists, int listCount,
                                     KyrSubdArrayPCurveP& pcurves,
                                     KyrSubdArrayBoolean& orientations, double tolerance,
                                     KyrSubdArrayArrayOccurencePP* vertexArrays,
                                     KyrAdaptiveHashTable* allowed);
/// Builds one engine edge curve of `loop` per entry k of the flat arrays (model edge k on p-curve
/// k with orientation k), from the first entry to the last when the loop runs along its face's
/// geometry (face orientation times loop sign is 1), else from the last to the first; with
/// `edgesOfPCurves` each p-curve is associated with its new edge, with `vertexArrays` the
/// contents of array k (a null entry: none) move onto edge k (FillEdgeWithVertices).
void FillLoopWithEdgesFromCurves(KyrVqLoop* loop, KyrSubdArrayVqEdgeP& curves,
                                 KyrSubdArrayPCurveP& pcurves, KyrSubdArrayBoolean& orientations,
                                 double tolerance, HashTableAssocList* edgesOfPCurves,
                                 KyrSubdArrayArrayOccurencePP* vertexArrays,
                                 KyrAdaptiveHashTable* allowed);
/// Moves out of `vertices` onto the new engine edge `edge` (or onto one of its ends, as
/// same-dimension contents) the intersection vertices confused with exactly one usable end
/// (`allowed`, when given, holds the usable ends' model vertices) or strictly inside the edge's
/// range on `curve` and confused with neither end, and the confused edges lying in that range.
/// The other entries stay. A null or dead edge, ends without points, a null entry, a content
/// without container or of another kind are the engine internal error.
void FillEdgeWithVertices(double tolerance, KyrSubdArrayOccurenceP* vertices, KyrSubdEdge* edge,
                          KyrCurve* curve, KyrAdaptiveHashTable* allowed);

// ---- Occurrence walks ----------------------------------------------------------------------

/// _CollectOccurenceContainers with the dimension of `cell` (required).
void RetrieveAllOccurrencesOfCell(KyrVqCell* cell, KyrSubdArrayOccurenceP& occurrences);
/// Appends to `occurrences`, in order, the contents of `occurrence` (required) of its own
/// dimension, of the dimension below and of two dimensions below; a null entry raises 0x2000d.
void GetAllLinkedOccurrences(KyrSubdOccurence* occurrence, KyrSubdArrayOccurenceP& occurrences);
/// Appends the linked occurrences (GetAllLinkedOccurrences) of the engine occurrences of `cell`
/// and of the cells below it, as `dimension` reads it: a face (2) its live engine face, then
/// each model edge of the loops of that face; an edge (1) each of its engine edges, then its
/// start and end vertices; a vertex (0) each of its engine vertices. Entries may repeat (a
/// vertex of several edges). Any other dimension, a missing cell, engine face or extremity is an
/// internal error; a null engine entry raises 0x2000d.
void _CollectOccurenceContainers(KyrVqCell* cell, int dimension,
                                 KyrSubdArrayOccurenceP& occurrences);
/// Walks a chain of engine edges from `start` through their adjacent vertices, recording the
/// classes reached in `visited`: an edge whose class both `a` and `b` hold is passed through to
/// the class of its other end; one neither holds is left for the other edge curve of its model
/// edge (none stops the walk, two are an internal error); one only `a` or only `b` holds stops
/// the walk. Answers the edge where the walk stopped when the class reached is in `result`, else
/// null (also when the walk comes back to `start`, or would go round a loop not through it).
KyrSubdEdge* FollowEdgeChain(KyrSubdEdge* start, KyrVqCell* startClass, KyrAdaptiveHashTable* a,
                             KyrAdaptiveHashTable* b, KyrAdaptiveHashTable* result,
                             KyrAdaptiveHashTable* visited);
/// A new array holding, for each group of engine edges of `groups`, the live contents of the
/// dimension below and of the same dimension of its live edges and of their ends, each once; the
/// caller owns it. Null for null groups and when every group is empty. A null group or entry
/// (0x2000d), an entry that is no edge or a dead end is the engine internal error.
KyrSubdArrayArrayOccurencePP* RetrieveBorderSubstitutionOccurences(
    KyrSubdArrayArrayOccurencePP* groups);

// ---- New containers of contents ------------------------------------------------------------

/// Moves every content of `contents[i]` (null arrays are skipped) by ChangeContainerOfContent
/// with p-curve i, then empties the array. Counts that differ or a null p-curve or content are
/// the engine internal error.
void ChangeContainerOfAllContents(KyrSoftwareConfiguration* configuration, double tolerance,
                                  KyrSubdArrayArrayOccurencePP* contents,
                                  HashTableAssocList* edgesOfPCurves, KyrSubdArrayPCurveP& pcurves,
                                  KyrAdaptiveHashTable* allowed);
/// Moves `content` (an intersection vertex or a confused edge) from its container onto the new
/// engine edge made on `pcurve` (from `edgesOfPCurves`) or onto one of its ends: from level
/// BooleanFastRun_FixChangeContainer on an edge or end of the old container's class is taken
/// first; otherwise the geometry decides (an intersection vertex confused with exactly one usable
/// end goes to it, one strictly inside and confused with neither end to the edge; a confused
/// edge in the edge's range to the edge). Two candidate ends are told apart by the content's own
/// point, then by the old vertex's side. No candidate, more than two, or a tie is the engine
/// internal error.
void ChangeContainerOfContent(KyrSoftwareConfiguration* configuration, double tolerance,
                              KyrSubdOccurence* content, HashTableAssocList* edgesOfPCurves,
                              KyrPCurve* pcurve, KyrAdaptiveHashTable* allowed);
/// A one-face shell on `surface` cut by `edges`, made in a session of its own; null without
/// session when an input is missing or `edges` is empty. The face is a skin of the surface;
/// each edge is laid on it as an intersection edge and the shell is disconnected along them.
/// An error closes the session with it, the skin body still leaves the factory, and the error
/// goes on to the caller.
KyrShell* CreateOneFaceShellCutByEdges(KyrGeoFactory* factory,
                                       KyrSoftwareConfiguration* configuration,
                                       KyrSurface* surface, KyrListPtrKyrEdge& edges,
                                       KyrBody* body);
/// A new intersection edge of the model edge `edge` laid in the live engine face `face` on
/// `pcurve`: it runs from the edge's start point to its end point when the edge's geometry
/// orientation times `pcurve`'s orientation in the edge curve is 1, else backwards, with that
/// p-curve orientation against its class; its ends join the edge's vertices accordingly. Engine
/// internal error for a missing input, orientations outside -1, 1, 2, a p-curve off the edge's
/// edge curve, or an edge without points or vertices.
KyrSubdIntersectionEdge* CreateOrderedIntersectionEdge(KyrVqEdge* edge, KyrSubdFace* face,
                                                       KyrPCurve* pcurve);
/// 1 when the model edges of `edges`, chained end to end along `curve` from the earliest one
/// with no gap (points before or confused with each other, the gap allowed being half of
/// |b - a|), run from `from` or before it to `to` or beyond it; else 0. A null entry is the
/// engine internal error 0x2000d.
int EdgesCoverCurveSegment(double tolerance, KyrCurve* curve, const KyrCrvParam& a,
                           const KyrCrvParam& b, KyrPointOnEdgeCurve* from,
                           KyrPointOnEdgeCurve* to, KyrSubdArrayVqEdgeP& edges);

}  // namespace KyrSubdBooleanOperators
