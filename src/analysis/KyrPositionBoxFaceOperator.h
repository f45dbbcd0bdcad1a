#pragma once

#include <memory>
#include <vector>

#include "KyrMathBox2D.h"
#include "KyrMathOBB2D.h"

class KyrFace;
class KyrGeoFactory;
class KyrMathSetOfPointsND;
class KyrTopData;

/// A quick and conservative test of whether a small polygon of a face's parameter plane (the
/// corners of a rectangle, say, with an optional oriented box) lies strictly inside the face's
/// domain: inside its outer loop and outside every hole. The face's loops are drawn once as
/// polylines, with chord steps from the curvature of their p-curves. A false answer only says
/// that the quick test found no proof. Result codes: 0 success, 0x80004005 failure.
class KyrPositionBoxFaceOperator {
 public:
  virtual ~KyrPositionBoxFaceOperator() = default;
  /// Empties the polygon and its box; the oriented box stays.
  virtual void Reset() = 0;
  /// Appends `n` points (u then v each) to the polygon and clears the oriented box.
  virtual void AddPoints(int n, const double* points) = 0;
  /// The polygon's box.
  virtual void GetBox2D(KyrMathBox2D& box) = 0;
  /// Raises the tolerance to `tolerance` when larger (never lowers it).
  virtual void SetTolerance(double tolerance) = 0;
  /// The oriented box, derived from the first four points when not set.
  virtual int GetOrientedBox(KyrMathOBB2D& box) = 0;
  virtual int SetOrientedBox(const KyrMathOBB2D& box) = 0;
  /// Whether the polygon lies inside the outer loop and outside every other loop.
  virtual bool IsInsideFace() = 0;
};

/// The concrete test.
class KyrPositionBoxFaceOperatorImpl : public KyrPositionBoxFaceOperator {
 public:
  KyrPositionBoxFaceOperatorImpl(KyrGeoFactory* factory, const KyrTopData* data, KyrFace* face);
  ~KyrPositionBoxFaceOperatorImpl() override;

  void Reset() override;
  void AddPoints(int n, const double* points) override;
  void GetBox2D(KyrMathBox2D& box) override { box = polygonBox_; }
  void SetTolerance(double tolerance) override;
  int GetOrientedBox(KyrMathOBB2D& box) override;
  int SetOrientedBox(const KyrMathOBB2D& box) override;
  bool IsInsideFace() override;

  /// The tolerance in force.
  double GetTolerance() const { return tolerance_; }
  /// Point-in-loop test of (u, v) against polyline `loop` with `tolerance`: 1 inside, -1
  /// outside (or unusable), 0 on the loop or undecided.
  int PointInLoop(double u, double v, int loop, double tolerance) const;

 private:
  void Discretize(int from);
  int OuterTest(int loop);
  int InnerTest(int loop);
  int SegmentTest(double au, double av, double bu, double bv, double tolerance) const;
  bool InOrientedBoxOrNone(double u, double v);

  KyrGeoFactory* factory_;
  short level_ = -1;
  KyrMathBox2D polygonBox_;
  KyrMathOBB2D orientedBox_;
  double tolerance_ = 0.0;
  std::vector<double> chordTolerances_;
  KyrFace* face_;
  std::vector<double> polygon_;  // u, v pairs
  std::vector<std::unique_ptr<KyrMathSetOfPointsND>> polylines_;
  std::vector<KyrMathBox2D> loopBoxes_;
  int loopCount_ = 0;
  int notReady_ = 1;
};

/// The test of polygons against `face` on `factory`; the configuration of `data` gives the
/// level.
KyrPositionBoxFaceOperator* CreatePositionBoxFaceOperator(KyrGeoFactory* factory,
                                                          const KyrTopData* data, KyrFace* face);
