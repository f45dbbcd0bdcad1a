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

/// Builds the engine edges of `loop` from lists of curves, one p-curve and one orientation per
/// list, and moves the given contents onto them (owed).
void FillLoopWithEdgesFromCurveLists(KyrSoftwareConfiguration* configuration, KyrVqLoop* loop,
                                     const KyrSubdArrayCurveP* const* curveLists, int listCount,
                                     KyrSubdArrayPCurveP& pcurves,
                                     KyrSubdArrayBoolean& orientations, double tolerance,
                                     KyrSubdArrayArrayOccurencePP* vertexArrays,
                                     KyrAdaptiveHashTable* allowed);
/// Builds the engine edges of `loop` from flat arrays of curves, p-curves and orientations
/// (owed).
void FillLoopWithEdgesFromCurves(KyrVqLoop* loop, KyrSubdArrayCurveP& curves,
                                 KyrSubdArrayPCurveP& pcurves, KyrSubdArrayBoolean& orientations,
                                 double tolerance, HashTableAssocList* edgesOfPCurves,
                                 KyrSubdArrayArrayOccurencePP* vertexArrays,
                                 KyrAdaptiveHashTable* allowed);
/// Moves the vertex occurrences of `vertices` that lie on the new engine edge `edge` onto it or
/// onto its ends (owed).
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
/// Walks a chain of edges through their adjacent vertices from `start` (owed).
KyrSubdEdge* FollowEdgeChain(KyrSubdEdge* start, KyrVqCell* startClass, KyrAdaptiveHashTable* a,
                             KyrAdaptiveHashTable* b, KyrAdaptiveHashTable* result,
                             KyrAdaptiveHashTable* visited);
/// A new array of the occurrences around each group of border edges, or null when all groups
/// are empty (owed).
KyrSubdArrayArrayOccurencePP* RetrieveBorderSubstitutionOccurences(
    KyrSubdArrayArrayOccurencePP* groups);

// ---- New containers of contents ------------------------------------------------------------

/// Moves every content of `contents` to the new engine edge made on its p-curve (owed).
void ChangeContainerOfAllContents(KyrSoftwareConfiguration* configuration, double tolerance,
                                  KyrSubdArrayArrayOccurencePP* contents,
                                  HashTableAssocList* edgesOfPCurves, KyrSubdArrayPCurveP& pcurves,
                                  KyrAdaptiveHashTable* allowed);
/// Moves `content` to the new engine edge made on `pcurve` (owed).
void ChangeContainerOfContent(KyrSoftwareConfiguration* configuration, double tolerance,
                              KyrSubdOccurence* content, HashTableAssocList* edgesOfPCurves,
                              KyrPCurve* pcurve, KyrAdaptiveHashTable* allowed);
/// A one-face shell on `surface` cut by `edges`, made in a session of its own (owed).
KyrShell* CreateOneFaceShellCutByEdges(KyrGeoFactory* factory,
                                       KyrSoftwareConfiguration* configuration,
                                       KyrSurface* surface, KyrListPtrKyrEdge& edges,
                                       KyrBody* body);
/// A new intersection edge of the model edge `edge` in the engine face `face` on `pcurve`
/// (owed).
KyrSubdIntersectionEdge* CreateOrderedIntersectionEdge(KyrVqEdge* edge, KyrSubdFace* face,
                                                       KyrPCurve* pcurve);
/// 1 when the model edges of `edges` on `curve` cover the segment [a, b] between `from` and
/// `to`, else 0 (owed).
int EdgesCoverCurveSegment(double tolerance, KyrCurve* curve, const KyrCrvParam& a,
                           const KyrCrvParam& b, KyrPointOnEdgeCurve* from,
                           KyrPointOnEdgeCurve* to, KyrSubdArrayVqEdgeP& edges);

}  // namespace KyrSubdBooleanOperators
