#pragma once

// Steps of the building of wires from the projections of wires
// (KyrTopologicalOperator_WiresProjection.cpp).

class KyrOrxJournalList;
class KyrSubdArrayVqVertexP;
class KyrSubdParameters;

/// Removes from the work array of `parameters` its dead entries and the intersection edges that
/// dangle: edges of a model edge of junction status 1 neither of whose ends is connected to
/// another vertex through it (their twin data applied, destroyed and collected). Null
/// parameters or entry, an end without model vertex, or a start unconnected and an end that
/// answers neither: the engine internal error 0x2000d.
void KyrSubdCleanDanglingProjectionEdges(KyrSubdParameters* parameters);
/// Reports into `journal` the deletion (type 26, the vertex as only input) of each vertex of
/// `vertices` that has no occurrence left or still has a cutting edge, and releases the
/// reference held on each. A null array or entry: 0x2000d (line 617 of "KyrSubdCreateWire").
void KyrSubdReportProjectedVertices(KyrSubdArrayVqVertexP* vertices, KyrOrxJournalList* journal);
