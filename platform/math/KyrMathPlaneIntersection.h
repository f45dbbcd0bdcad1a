#pragma once

class KyrMathBox;
class KyrMathLine;
class KyrMathPlane;

/// Intersections of the mathematical plane with lines and boxes.

/// Whether the box `box` (not empty) has points on both sides of `plane` or on it, within
/// `tolerance` of it: false for an empty box.
bool KyrMathIsIntersecting(const KyrMathBox& box, const KyrMathPlane& plane,
                           double tolerance = 0.0);

/// The intersection of `line` with `plane`: answers 1 and the signed length `s` along the line
/// when the line crosses the plane once; 0 when the line is parallel to the plane and off it;
/// -1 when it lies in the plane (within `tolerance`: the line's direction is parallel to the
/// plane when the cosine of its angle with the normal is within `tolerance`).
int KyrMathIntersect(const KyrMathPlane& plane, const KyrMathLine& line, double& s,
                     double tolerance);
