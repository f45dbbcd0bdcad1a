#pragma once

#include "KyrMathDirection.h"

class KyrBody;
class KyrCrvLimits;
class KyrGeoFactory;
class KyrPCurve;
class KyrSurface;
class KyrTopData;

/// The geometric operations the maximal isotopological move calculator works through: solid and
/// hybrid intersections, unions, extrusions, reflect lines, splittings and distances of bodies.
/// A concrete helper is written outside this library; the calculator owns the one it is given.
/// Every operation takes the factory and the topological data the new bodies are made with, and
/// answers a new body of that factory (or null where said) or a distance.
class KyrMoveSimulatorHelper {
 public:
  KyrMoveSimulatorHelper(const KyrMoveSimulatorHelper&) = delete;
  KyrMoveSimulatorHelper& operator=(const KyrMoveSimulatorHelper&) = delete;
  virtual ~KyrMoveSimulatorHelper() = default;

  /// The solid intersection of `a` and `b`; null when they do not meet.
  virtual KyrBody* IntersectSolids(KyrGeoFactory* factory, KyrTopData* data, KyrBody* a,
                                   KyrBody* b) = 0;
  /// The union of `a` and `b`.
  virtual KyrBody* UniteBodies(KyrGeoFactory* factory, KyrTopData* data, KyrBody* a,
                               KyrBody* b) = 0;
  /// An intersection of `a` and `b` in the helper's mode `mode` (the calculator passes 2 and
  /// only tells null from a body).
  virtual KyrBody* IntersectWithMode(KyrGeoFactory* factory, KyrTopData* data, KyrBody* a,
                                     KyrBody* b, int mode) = 0;
  /// The distance from `a` to `b` measured along `axis`.
  virtual double GetDistanceAlongAxis(KyrGeoFactory* factory, KyrTopData* data, KyrBody* a,
                                      KyrBody* b, const KyrMathDirection& axis) = 0;
  /// The reflect lines of the face of `body` for `axis` at `angle` (radians).
  virtual KyrBody* ComputeReflectLines(KyrGeoFactory* factory, KyrTopData* data, KyrBody* body,
                                       const KyrMathDirection& axis, double angle) = 0;
  /// `body` swept along `direction` from `start` to `end` (lengths).
  virtual KyrBody* ExtrudeBody(KyrGeoFactory* factory, KyrTopData* data, KyrBody* body,
                               const KyrMathDirection& direction, double start, double end) = 0;
  /// The intersection of `a` and `b` of any dimension (wires and points included); null when
  /// they do not meet.
  virtual KyrBody* IntersectHybrid(KyrGeoFactory* factory, KyrTopData* data, KyrBody* a,
                                   KyrBody* b) = 0;
  /// A body of one face on `surface` bounded by the `count` curves `curves` between `limits`,
  /// each used with its orientation (1 or -1).
  virtual KyrBody* CreateFaceBody(KyrGeoFactory* factory, KyrTopData* data, KyrSurface* surface,
                                  int count, KyrPCurve** curves, const KyrCrvLimits* limits,
                                  const short* orientations) = 0;
  /// The part of `body` on the side `side` (1 or -1) of the wire body `wire`, whose
  /// intersection with `body` is `intersection`; null when nothing lies there.
  virtual KyrBody* SplitBodyBySide(KyrGeoFactory* factory, KyrTopData* data, KyrBody* body,
                                   short side, KyrBody* wire, KyrBody* intersection) = 0;
  /// A body derived from `body`, handed to IntersectWithMode.
  virtual KyrBody* DeriveBody(KyrGeoFactory* factory, KyrTopData* data, KyrBody* body) = 0;
  /// A copy of `body` (the calculator does not call it).
  virtual KyrBody* DuplicateBody(KyrGeoFactory* factory, KyrTopData* data, KyrBody* body) = 0;
  /// The distance from `part` to the extremum of `whole` along `direction`; `first` and
  /// `second` are passed null.
  virtual double GetExtremumDistance(KyrGeoFactory* factory, KyrTopData* data, KyrBody* whole,
                                     KyrBody* part, const KyrMathDirection& direction, void* first,
                                     void* second) = 0;

 protected:
  /// Keeps neither pointer.
  KyrMoveSimulatorHelper(KyrGeoFactory*, KyrTopData*) {}
};
