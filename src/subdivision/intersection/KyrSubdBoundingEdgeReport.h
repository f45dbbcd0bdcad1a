#pragma once

#include "KyrSubdTypes.h"

class KyrSubdArrayBoundingEdgeP;
class KyrSubdArrayEdgeP;
class KyrSubdArrayHomogenizationTableP;
class KyrSubdArrayIntersectionVertexP;
class KyrSubdArrayOccurenceP;
class KyrSubdBoundingEdge;

/// The report of the intersection vertices between the bounding edges gathered around one model
/// edge: `pairs` holds occurrences two by two (one model edge seen from two faces), `singles`
/// the occurrences alone on their side. Couples each pair, homogenises each single on its side,
/// reports onto the empty occurrences of a non-manifold edge, then the multi-volume stage's own
/// non-manifold report. TRUE when the coupling of some pair answered TRUE. Every table made is
/// deleted on every path; an error is thrown on.
KyrSubdBoolean KyrSubdBoundingEdgeReport(KyrSubdArrayBoundingEdgeP* pairs,
                                         KyrSubdArrayEdgeP* singles,
                                         KyrSubdArrayIntersectionVertexP* vertices,
                                         KyrSubdArrayOccurenceP* occurrences);

/// The coupling part of KyrSubdBoundingEdgeReport; the tables made go into `pairTables` and
/// `singleTables` when given (the caller then owns them). A single without loop must have a wire
/// and is removed from `singles`. The current shell of the session is restored on every path.
KyrSubdBoolean KyrSubdCoupleBoundingEdges(KyrSubdArrayBoundingEdgeP* pairs,
                                          KyrSubdArrayEdgeP* singles,
                                          KyrSubdArrayIntersectionVertexP* vertices,
                                          KyrSubdArrayOccurenceP* occurrences,
                                          KyrSubdArrayHomogenizationTableP* pairTables,
                                          KyrSubdArrayHomogenizationTableP* singleTables);

/// Whether KyrSubdBoundingEdgeReport runs KyrSubdReportIVOnNonManifoldEdge: from the level
/// "RepportIV_Edge4faces" on, with a pair array of `paired` edges (at least one) and a single
/// array of `singles` edges that stand for a non-manifold edge: at least 3 paired edges, or at
/// least 2 singles, or exactly 2 paired and 1 single.
bool KyrSubdIsNonManifoldReportDue(int level, int paired, int singles);

/// On a model edge with at least three occurrences, where none carries two cutting vertices or
/// more: the single vertex of the first occurrence that carries one is reported onto every
/// occurrence that carries none.
void KyrSubdReportIVOnNonManifoldEdge(KyrSubdBoundingEdge* edge);

/// The report between the uses of an edge that more than two faces bound: from the third
/// bounding edge of `edges` on, each pair exchanges its reports with the first pair (through the
/// edge they share, else the heavier edge of the first pair), then every edge of `further` takes
/// those of the first bounding edge (of the first further edge when there is none). Slot k of
/// `edgeTables` and `furtherTables` is the table of edge k; a table made here is stored there,
/// and the caller deletes them.
void KyrSubdNonManifoldEdgeReport(KyrSubdArrayBoundingEdgeP* edges, KyrSubdArrayEdgeP* further,
                                  KyrSubdArrayHomogenizationTableP* edgeTables,
                                  KyrSubdArrayHomogenizationTableP* furtherTables,
                                  KyrSubdArrayIntersectionVertexP* vertices,
                                  KyrSubdArrayOccurenceP* occurrences);
