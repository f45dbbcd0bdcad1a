#pragma once

class KyrGeoFactory;
class KyrSurface;

/// Whether a surface closes on itself along one of its parameters: along U (iso-parameter type
/// 1) the points at the low and high U of its limits coincide for every V, along V (type 2) the
/// same with the roles exchanged. G0 closure only: the points coincide within the factory's
/// resolution at five values of the other parameter. A surface whose limits along the parameter
/// tested reach the infinite length of the factory (a plane) never closes that way; the other
/// parameter may be unbounded (a cylinder closes around its axis). The answer is computed by Run.
class KyrSurfaceClosure {
 public:
  /// The closure of `surface` (in `factory`) along `isoParameterType` (1 U, 2 V).
  KyrSurfaceClosure(KyrGeoFactory* factory, KyrSurface* surface, int isoParameterType);
  /// Computes the answer; a null factory or surface, or another type, answers not closed after a
  /// null report.
  void Run();
  /// Whether the surface closes with G0 continuity (false before Run).
  bool IsClosedG0() const { return closedG0_; }

 private:
  KyrGeoFactory* factory_;
  KyrSurface* surface_;
  int isoParameterType_;
  bool closedG0_ = false;
};
