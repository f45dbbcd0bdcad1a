#pragma once

// The gaps of cells of an active body: how far apart the points that stand for one vertex or one
// edge extremity lie.

class KyrCell;
class KyrVqVertex;

namespace KyrSubdBooleanOperators {

/// The gap of `cell`: its edge's (KyrVqEdge::ComputeGap with 0) or its vertex's
/// (KyrVqVertex::ComputeGap); 0.0 for any other cell and for null.
double ComputeGapInActiveBody(KyrCell* cell);
/// The largest distance between two of the points that the point of `vertex` holds (a macro
/// point's points; a single point holds itself): 0.0 with fewer than two. A null vertex or one
/// without point is a null report and 0.0.
double ComputeGapOfVertexPoint(KyrVqVertex* vertex);

}  // namespace KyrSubdBooleanOperators
