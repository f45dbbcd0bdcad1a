#pragma once

#include "KyrMathPoint.h"

class KyrBody;
class KyrVqFace;
class KyrVqShell;

/// What a caller reads of a solid body at a glance: its cells by dimension, its lumps and
/// shells, the area of its faces, the volume its shells enclose (measured about the centre of
/// its box) and its box.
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
  /// plane, a cylinder, a cone, a sphere, a torus or a surface on a host (a rolling-ball
  /// fillet, a draft, an exact offset: measured on the surface it lies on), or a face on a cylinder is bounded by anything but p-lines,
  /// whose share this measure does not compute.
  double volume = 0;
  /// The corners of the body's box as the model keeps it, which holds its cells with less than
  /// the resolution to spare (the origin for a body without cells).
  KyrMathPoint low, high;
};

/// Measures `body` (all zero for a null body). Errors of the model's members are passed on.
KyrSolidMeasures KyrMeasureSolid(KyrBody* body);

/// The flux of the position vector from `about` through `face` towards the natural side of its
/// surface (the side of Su x Sv on a surface in parameters, of the normal on a plane): three
/// times the volume of the cone from `about` to the face, counted positive on that side. Exact to
/// the rounding on planes, cylinders, cones, spheres and tori whose loops carry p-curves on the
/// face's surface (on a plane, whatever its loops); NaN on any other surface, or when a loop
/// cannot be walked.
double KyrMeasureFaceFlux(KyrVqFace* face, const KyrMathPoint& about = KyrMathPoint(0, 0, 0));

/// The volume `shell` bounds, by the divergence theorem: a third of the flux of the position
/// from `about` out through its faces, each turned by its orientation on its surface and in the
/// shell (negative for a shell oriented inwards). NaN when a face cannot be measured
/// (KyrMeasureFaceFlux).
double KyrMeasureShellVolume(KyrVqShell* shell, const KyrMathPoint& about = KyrMathPoint(0, 0, 0));
