#pragma once

class KyrTopology;

/// What a cell tells a display layer about itself in a body (filled by the cells'
/// ComputeOrxVisuData): the cells adjacent to it there, the continuity of their junction, the
/// orientation of a face and whether it bounds a volume, and whether the cell is a hidden seam.
struct KyrOrxVisuData {
  /// Number of adjacent cells (faces along an edge, edges at a vertex).
  int nbCells = 0;
  /// The adjacent cells when the answer stays on the cell, null otherwise.
  KyrTopology* const* cells = nullptr;
  /// 0 unknown, 1 sharp, 2 smooth.
  short continuity = 0;
  /// 1 when the continuity came from stored sharpness.
  unsigned char isStatic = 0;
  /// The face's orientation in what it bounds: -1, 0 or +1.
  short orientation = 0;
  /// 1 when the face bounds a volume.
  unsigned char boundsVolume = 0;
  /// 1 when the cell is a hidden seam of the body.
  unsigned char hiddenSeam = 0;
};
