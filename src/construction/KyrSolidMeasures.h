#pragma once

#include "KyrMathPoint.h"

class KyrBody;

/// What a caller reads of a solid body at a glance: its cells by dimension, its lumps and
/// shells, the area of its faces, the volume its shells enclose and its box.
struct KyrSolidMeasures {
  int vertices = 0;
  int edges = 0;
  int faces = 0;
  int volumes = 0;
  int lumps = 0;
  int shells = 0;
  /// The shells that are not closed.
  int openShells = 0;
  /// The sum of the areas of the body's faces (holes counted out).
  double area = 0;
  /// The volume the body's shells enclose, each shell counted with its orientation (an inner
  /// shell takes its cavity away); NaN when a face of a shell lies on a surface other than a
  /// plane, a cylinder, a cone, a sphere or a torus, or a face on a cylinder is bounded by
  /// anything but p-lines, whose share this measure does not compute.
  double volume = 0;
  /// The corners of the body's box as the model keeps it, which holds its cells with less than
  /// the resolution to spare (the origin for a body without cells).
  KyrMathPoint low, high;
};

/// Measures `body` (all zero for a null body). Errors of the model's members are passed on.
KyrSolidMeasures KyrMeasureSolid(KyrBody* body);
