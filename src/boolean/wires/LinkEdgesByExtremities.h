#pragma once

#include "KyrListTypes.h"

class HashTableAssocTable;
class KyrAdaptiveHashTable;
class KyrMathPoint;
class KyrVertex;

// Neighbour search of edges by their extremities: which edges of a set have ends near the ends
// of another. The end vertices are sorted along the three axes of their mean points, and each
// edge examines only the vertices that fall inside its box widened by the search distance.

/// Links in `links`, both ways and once per pair, each edge of `edges` (a set of KyrEdge) to the
/// edges of the set that have an end vertex inside its box widened by T = 100 `tolerance` and
/// pass the tests: with `lengthTest` (A) on, the distances between the two ends of each edge
/// differ by at most T, T positive; with `endTest` (B) on, also (A's decision, T positive) the
/// ends match pairwise within T, in the same or the crossed order. An edge is never linked to
/// itself.
void LinkEdgesByExtremities(const KyrAdaptiveHashTable& edges, HashTableAssocTable& links,
                            double tolerance, bool lengthTest, bool endTest);

/// The sort comparators: 1 when the mean point of `first` has the larger coordinate on the axis,
/// -1 when `second` has, 0 when they are equal.
int CompareVertexX(KyrVertex* first, KyrVertex* second);
int CompareVertexY(KyrVertex* first, KyrVertex* second);
int CompareVertexZ(KyrVertex* first, KyrVertex* second);

/// The average of the positions of the points of `vertex` (each point of its macro point, or
/// its one point); the origin when it has none.
void GetVertexMeanPoint(KyrVertex* vertex, KyrMathPoint& point);

/// In `sorted` (sorted by the coordinate of `axis`: 1 x, 2 y, 3 z), the smallest rank (from 1)
/// whose coordinate is at least `value`; the size plus 1 when none.
int FirstVertexNotBelow(double value, const KyrListPtrKyrVertex& sorted, int axis);
/// The largest rank whose coordinate is at most `value`; 0 when none.
int LastVertexNotAbove(double value, const KyrListPtrKyrVertex& sorted, int axis);
