#pragma once

class KyrMathPoint;
class KyrVqTopology;

/// A point of `topology`, for tests that only need some point on it: the descent goes from a
/// domain to its first cell, from an edge to its start vertex and from any other top object (a
/// body, a volume, a face) to its first domain, and stops at a vertex, whose geometric point
/// fills `point`. A domain without cell or a top object without domain ends the descent with
/// `point` unchanged. A null topology, an edge without start vertex, a vertex without point, or a
/// topology of any other kind is reported to the null report and leaves `point` unchanged.
void KyrSubdGetSamplePoint(KyrVqTopology* topology, KyrMathPoint& point);
