#pragma once

#include <ostream>

#include "KyrListTypes.h"

class KyrBody;
class KyrEdge;
class KyrVertex;

// Sharpness contexts: an edge between two faces it bounds in one shell, a vertex between two
// edges it bounds. Outputs are parallel lists, emptied first; context k is entry k of each.

/// One context (edge, face, face, shell) per pair of faces of each listed edge that meet in the
/// same shell of `body`. A null body is a null report.
void KyrTopGetSharpnessContextsForEdgesInList(KyrBody* body, const KyrListPtrKyrEdge& edges,
                                              KyrListPtrKyrEdge& outEdges,
                                              KyrListPtrKyrFace& firstFaces,
                                              KyrListPtrKyrFace& secondFaces,
                                              KyrListPtrKyrShell& shells);
void KyrTopGetSharpnessContextsForEdge(KyrBody* body, KyrEdge* edge, KyrListPtrKyrFace& firstFaces,
                                       KyrListPtrKyrFace& secondFaces,
                                       KyrListPtrKyrShell& shells);
void KyrTopGetAllEdgeSharpnessContexts(KyrBody* body, KyrListPtrKyrEdge& outEdges,
                                       KyrListPtrKyrFace& firstFaces,
                                       KyrListPtrKyrFace& secondFaces,
                                       KyrListPtrKyrShell& shells);
/// One context (vertex, edge, edge) per pair of edges that each listed vertex bounds in `body`.
void KyrTopGetSharpnessContextsForVerticesInList(KyrBody* body,
                                                 const KyrListPtrKyrVertex& vertices,
                                                 KyrListPtrKyrVertex& outVertices,
                                                 KyrListPtrKyrEdge& firstEdges,
                                                 KyrListPtrKyrEdge& secondEdges);
void KyrTopGetSharpnessContextsForVertex(KyrBody* body, KyrVertex* vertex,
                                         KyrListPtrKyrEdge& firstEdges,
                                         KyrListPtrKyrEdge& secondEdges);
void KyrTopGetAllVertexSharpnessContexts(KyrBody* body, KyrListPtrKyrVertex& outVertices,
                                         KyrListPtrKyrEdge& firstEdges,
                                         KyrListPtrKyrEdge& secondEdges);
/// The body's edges by the sharpness stored on them; `count` receives the number of edges.
void KyrTopGetEdgesByStoredSharpness(KyrBody* body, int& count, KyrListPtrKyrEdge& sharpEdges,
                                     KyrListPtrKyrEdge& smoothEdges);

/// "UNKNOWN ", "SHARP ", "SMOOTH " (another value: the number and "* * * ERROR * * * "), then
/// " STATIC" when `isStatic` is set and "." with `finalPoint`. Nothing without a stream.
void DumpContinuityData(std::ostream* out, short continuity, const unsigned char* isStatic,
                        unsigned char finalPoint);
/// The continuity word, then "CONCAVE", "UNKNOWN" or "CONVEX" (another value: the number and
/// "* * * ERROR * * *"), then " STATIC" and "." as DumpContinuityData.
void DumpSharpnessData(std::ostream* out, short sharpness, short convexity,
                       const unsigned char* isStatic, unsigned char finalPoint);
