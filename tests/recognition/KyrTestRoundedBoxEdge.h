#pragma once

// A rounded box edge for the fillet tests: the side y = 10 below z = 8, the top z = 10 short of
// y = 8, and between them the quarter round of radius 2 running along x (its own surface, with
// its border p-lines), the three faces in one shell of one body; or the same edge rounded by a
// round whose radius grows along x.

#include <cmath>
#include <initializer_list>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathBox.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTestBrep.h"
#include "KyrTestFaceOnParameterRectangle.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "analysis/KyrTestSurfaceOnPlane.h"

namespace kyr_test {

constexpr double kRoundPi = 3.14159265358979323846;

/// A quarter round along x on fixed limits: u runs along the spine (0 to 10), v around it
/// (0 to pi / 2); derivatives given.
class RoundSurface : public KyrTestSurfaceStub<KyrSurface> {
 public:
  RoundSurface(KyrOrxContainer* container, double radius)
      : KyrTestSurfaceStub(container), radius_(radius), limits_(0, 0, 10, kRoundPi / 2) {}
  KyrMathPoint Eval(double u, double v) const {
    return KyrMathPoint(u, 10 - radius_ + radius_ * std::cos(v),
                        10 - radius_ + radius_ * std::sin(v));
  }
  KyrMathPoint EvalPoint(const KyrSurParam& p) const override { return Eval(p.GetU(), p.GetV()); }
  void EvalFirstDerivatives(const KyrSurParam& p, KyrMathVector& du,
                            KyrMathVector& dv) const override {
    du = KyrMathVector(1, 0, 0);
    dv = KyrMathVector(0, -radius_ * std::sin(p.GetV()), radius_ * std::cos(p.GetV()));
  }
  void EvalSecondDerivatives(const KyrSurParam&, KyrMathVector& duu, KyrMathVector& duv,
                             KyrMathVector& dvv) const override {
    duu = duv = dvv = KyrMathVector();
  }
  bool InvertPoint(const KyrMathPoint&, KyrSurParam&) const override { return false; }
  void GetLimits(KyrSurLimits& limits) const override { limits = limits_; }
  bool GetPatchLimits(int, int, KyrSurLimits& limits) const override {
    limits = limits_;
    return true;
  }
  unsigned int GetVolatileType() const override { return 0x6000002; }
  int GetStaticMemoryBytes() const override { return sizeof(RoundSurface); }

 private:
  double radius_;
  KyrSurLimits limits_;
};

/// A round along x whose radius is base + growth * x: u along the spine (0 to 10), v around it
/// (0 to pi / 2); a growth of 0 is a constant round, any other a variable one. With a plateau,
/// the radius stays base up to x = plateau and grows from there.
class GrowingRoundSurface : public KyrTestSurfaceStub<KyrSurface> {
 public:
  GrowingRoundSurface(KyrOrxContainer* container, double growth, double base = 2.0,
                      double plateau = 0.0)
      : KyrTestSurfaceStub(container),
        growth_(growth),
        base_(base),
        plateau_(plateau),
        limits_(0, 0, 10, kRoundPi / 2) {}
  double Radius(double u) const { return base_ + Growth(u) * (u - plateau_); }
  double Growth(double u) const { return u > plateau_ ? growth_ : 0.0; }
  KyrMathPoint EvalPoint(const KyrSurParam& p) const override {
    const double r = Radius(p.GetU());
    return KyrMathPoint(p.GetU(), 10 - r + r * std::cos(p.GetV()), 10 - r + r * std::sin(p.GetV()));
  }
  void EvalFirstDerivatives(const KyrSurParam& p, KyrMathVector& du,
                            KyrMathVector& dv) const override {
    const double r = Radius(p.GetU()), c = std::cos(p.GetV()), s = std::sin(p.GetV());
    du = KyrMathVector(1, Growth(p.GetU()) * (c - 1), Growth(p.GetU()) * (s - 1));
    dv = KyrMathVector(0, -r * s, r * c);
  }
  void EvalSecondDerivatives(const KyrSurParam& p, KyrMathVector& duu, KyrMathVector& duv,
                             KyrMathVector& dvv) const override {
    const double r = Radius(p.GetU()), c = std::cos(p.GetV()), s = std::sin(p.GetV());
    duu = KyrMathVector();
    duv = KyrMathVector(0, -Growth(p.GetU()) * s, Growth(p.GetU()) * c);
    dvv = KyrMathVector(0, -r * c, -r * s);
  }
  bool InvertPoint(const KyrMathPoint&, KyrSurParam&) const override { return false; }
  void GetLimits(KyrSurLimits& limits) const override { limits = limits_; }
  bool GetPatchLimits(int, int, KyrSurLimits& limits) const override {
    limits = limits_;
    return true;
  }
  unsigned int GetVolatileType() const override { return 0x6000002; }
  int GetStaticMemoryBytes() const override { return sizeof(GrowingRoundSurface); }

 private:
  double growth_;
  double base_;
  double plateau_;
  KyrSurLimits limits_;
};

/// The rounded box edge, made in `brep`'s body.
struct RoundedBoxEdge {
  KyrVqFace* side = nullptr;
  KyrVqFace* top = nullptr;
  KyrVqFace* round = nullptr;
  KyrFace* roundFace = nullptr;  // the round's interface

  RoundedBoxEdge(KyrGeoFactory& factory, KyrTestBrep& brep) {
    const KyrMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    side = brep.MakeFace(KyrMathPoint(0, 10, 0), z, x, {{{0, 0}, {8, 0}, {8, 10}, {0, 10}}});
    top = brep.MakeFace(KyrMathPoint(0, 0, 10), x, y, {{{0, 0}, {10, 0}, {10, 8}, {0, 8}}});
    round = RoundFaceOn(factory, brep, new RoundSurface(&factory, 2.0));
    ShellOf(brep, {side, top, round});
    roundFace = dynamic_cast<KyrFace*>(round->GetInterface());
  }
  /// The edge rounded by a GrowingRoundSurface of `growth`, `base` and `plateau`: the side and
  /// the top end where the round meets them at x = 0 and x = 10.
  RoundedBoxEdge(KyrGeoFactory& factory, KyrTestBrep& brep, double growth, double base = 2.0,
                 double plateau = 0.0) {
    auto* surface = new GrowingRoundSurface(&factory, growth, base, plateau);
    const double near = 10 - surface->Radius(0), far = 10 - surface->Radius(10);
    const KyrMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    side = brep.MakeFace(KyrMathPoint(0, 10, 0), z, x, {{{0, 0}, {near, 0}, {far, 10}, {0, 10}}});
    top = brep.MakeFace(KyrMathPoint(0, 0, 10), x, y, {{{0, 0}, {10, 0}, {10, far}, {0, near}}});
    round = RoundFaceOn(factory, brep, surface);
    ShellOf(brep, {side, top, round});
    roundFace = dynamic_cast<KyrFace*>(round->GetInterface());
  }

  /// A face of `brep`'s body on `surface`, against its normal, bounded by one loop along the
  /// rectangle [0, 10] x [0, pi / 2] of its parameters: each side a p-line on the surface, held
  /// by the edge curve of the straight edge between its ends.
  static KyrVqFace* RoundFaceOn(KyrGeoFactory& factory, KyrTestBrep& brep, KyrSurface* surface) {
    return FaceOnParameterRectangle(factory, brep, surface, -1, KyrSurParam(0, 0),
                                    KyrSurParam(10, kRoundPi / 2));
  }
  /// One shell of `brep`'s body holding `faces`.
  static void ShellOf(KyrTestBrep& brep, std::initializer_list<KyrVqFace*> faces) {
    KyrVqBody* body = brep.Body();
    KyrVqShell* shell = body->CreateShellInContainer(3);
    for (KyrVqFace* face : faces) shell->AddCellImpl(face, 1);
    body->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  }
};

}  // namespace kyr_test
