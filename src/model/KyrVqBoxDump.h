#pragma once

#include <cmath>

#include "KyrMathPoint.h"
#include "KyrOrxOutput.h"

// Private helpers of the dumps of bodies and domains (KyrVqBody_Queries.cpp, KyrVqDomain.cpp):
// the lines that give the extents of their 3D bounding box.

/// `extent` rounded to `resolution`: 0 when it does not exceed it, else the nearest multiple.
inline double KyrVqRoundedToResolution(double extent, double resolution) {
  if (std::fabs(extent) <= resolution) return 0.0;
  return std::floor(extent / resolution + 0.5) * resolution;
}

/// Rounds the three extents of a box to `resolution` (KyrVqRoundedToResolution).
inline void KyrVqRoundExtents(double resolution, double& depth, double& width, double& height) {
  depth = KyrVqRoundedToResolution(depth, resolution);
  width = KyrVqRoundedToResolution(width, resolution);
  height = KyrVqRoundedToResolution(height, resolution);
}

/// Writes the extents of the box from `low` to `high`, one line an axis, each ended by
/// KyrOrxEndl: "    X = [ <low x> , <high x> ]  Depth = <depth>", then Y with the width and Z
/// with the height.
inline void KyrVqDumpBoxExtents(KyrOrxOutput& out, const KyrMathPoint& low,
                                const KyrMathPoint& high, double depth, double width,
                                double height) {
  out << "    X = [ " << low.GetX() << " , " << high.GetX() << " ]  Depth = " << depth
      << KyrOrxEndl;
  out << "    Y = [ " << low.GetY() << " , " << high.GetY() << " ]  Width = " << width
      << KyrOrxEndl;
  out << "    Z = [ " << low.GetZ() << " , " << high.GetZ() << " ]  Height = " << height
      << KyrOrxEndl;
}
