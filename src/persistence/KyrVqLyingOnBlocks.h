#pragma once

// The writers of the lying-on blocks of model edges and vertices and the registrations of the
// cells that carry lying-on data (the readers are KyrVqEdge::UnStreamLyingOn and
// KyrVqVertex::UnStreamLyingOn). They take the cell as their first argument so that the widely
// included cell headers stay as they are.

class KyrOrxStream;
class KyrSubdArrayIntersectionVertexP;
class KyrSubdArrayMemEdgeP;
class KyrVqCell;
class KyrVqEdge;
class KyrVqVertex;

/// Writes the lying-on block of `edge`: its objects `list` (its stream collection, not empty) in
/// order; below level 1009 a kind byte (2 intersection edge, 1 confused edge) before each record
/// and then the link section of the intersection edges (Long count, then per linked one its
/// index and the indices of its intersection and confused partners); from 1009 a Short
/// "SubdType" (676, 677) before each record. The edge registers as a holder of lying-on data.
/// An empty list is an impossible null; a null element raises the engine internal error
/// 0x2000d.
void KyrVqEdgeStreamLyingOn(KyrVqEdge& edge, const KyrSubdArrayMemEdgeP& list,
                            KyrOrxStream& stream);
/// Writes the lying-on block of `vertex`: its intersection vertices `list` (not empty); below
/// level 1009 the records, then the link section of their inter-links (Long count, then per
/// pair the lower index and the other); from 1009 a Short "SubdType" (666) before each record.
void KyrVqVertexStreamLyingOn(KyrVqVertex& vertex, const KyrSubdArrayIntersectionVertexP& list,
                              KyrOrxStream& stream);
/// Registers `cell` (an edge or a vertex) as a holder of lying-on data: the platform keeps the
/// registered cells of a stream for its model-level lying-on block.
void KyrVqCellRegisterLyingOnSession(KyrVqCell& cell, KyrOrxStream& stream);
/// Registers `cell` with the stream as a holder of lying-on data read in a transaction.
void KyrVqCellRegisterLyingOnPersistency(KyrVqCell& cell, KyrOrxStream& stream);
