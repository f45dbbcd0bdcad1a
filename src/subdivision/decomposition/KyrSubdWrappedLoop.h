#pragma once

#include <vector>

#include "KyrSubdTypes.h"

class KyrCrvParam;
class KyrPCurve;
class KyrSurParam;
class KyrVqLoop;

/// The reading of a loop that runs once round a closed surface (a circle of a cylinder from a
/// vertex on its seam round to it): in the surface's parameters its polygon ends a period away
/// from where it starts, so it bounds no region of the parameter plane and neither its turning
/// sense nor the position of a point against it can be read from the polygon as it stands.
/// Such a loop is read as the boundary of the band that lies beyond it on the high side of the
/// other parameter: its polygon is closed there, far beyond every point of the loop and beyond
/// the point asked about, however high above the loop that lies. A loop
/// running towards growing u on a surface closed in u then turns counterclockwise (TRUE) and
/// holds the points above it; one running the other way turns clockwise (FALSE) and holds the
/// same points. Two loops of the face that together bound a band (a cutting circle and the
/// part of the face's boundary above it) then make one ordinary loop again.
///
/// Decomposition graphs only: the paths that a walk closes at a connector on the seam.
class KyrSubdWrappedLoop {
 public:
  /// Reads `loop` (its edges' p-curves in loop order, each between its end points). Answers
  /// false, and the reading stays empty, when the loop is no loop once round a closed surface:
  /// its polygon closes in the parameters, its surface is closed in neither direction, on a
  /// surface closed in both it runs round both or closes in neither, or some edge lacks a
  /// p-curve or a point on it.
  bool Read(KyrVqLoop* loop);
  /// The same reading of the loop made of `count` p-curves, each from its parameter in
  /// `starts` to the one in `ends` (the loop's direction), in loop order.
  bool Read(int count, KyrPCurve* const* pcurves, const KyrCrvParam* starts,
            const KyrCrvParam* ends);

  /// TRUE when the loop runs round towards the growing closed parameter, FALSE the other way
  /// (as the class comment says). Only after Read answered true.
  KyrSubdBoolean Orientation() const;

  /// The position of `point` against the loop: BOUNDARY within `tolerance` (in the parameters)
  /// of its polygon, read modulo the period, IN in the band beyond it, OUT elsewhere. Only after
  /// Read answered true.
  KyrSubdPosition Position(const KyrSurParam& point, double tolerance) const;

 private:
  struct Vertex {
    double a, b;  // along the closed parameter, along the other one
  };
  // The polygon closed on the high side of the other parameter, beyond the loop and beyond the
  // height `beyond` along that parameter.
  std::vector<Vertex> Closed(double beyond) const;

  std::vector<Vertex> vertices_;  // unwrapped: each curve continues where the previous ends
  bool closedInU_ = true;         // the closed parameter is u (else v)
  double period_ = 0.0;
};
