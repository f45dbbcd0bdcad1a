#pragma once

class KyrSubdEdge;
class KyrVqCell;

/// Whether `edge`, whose two ends stand for one model vertex `vertex`, runs round its support
/// back to where it started: its two end points lie at one position within twice the larger of
/// the resolution and the vertex's gap, but the arc of the support between them is longer than
/// that (a circle from its one vertex round to it). Such an edge has a length and bounds its
/// face: it is a sound closed edge, not a degenerated one. Ends that lie apart, or without
/// points to measure, give false.
bool KyrSubdEdgeRunsRoundItsSupport(KyrSubdEdge* edge, KyrVqCell* vertex);
