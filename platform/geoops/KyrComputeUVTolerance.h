#pragma once

class KyrSoftwareConfiguration;
class KyrSurface;
class KyrSurParam;

/// The parameter tolerance of a surface at a point: the length in (u, v) that stands for a 3D
/// tolerance there.
class KyrComputeUVTolerance {
 public:
  KyrComputeUVTolerance() = delete;

  /// Gives in `toleranceUV` the UV tolerance of `surface` at `param` for the 3D tolerance
  /// `tolerance3D` (a length): the 3D tolerance divided by the larger norm of the two first
  /// derivatives there, so that a step of that size along either parameter moves the point by
  /// at most about the 3D tolerance. A parameter along which a unit step moves the point by less
  /// than the 3D tolerance is degenerate there (the point lies at a pole or an apex): its flag
  /// (`flagU` for u, `flagV` for v) is 1 and its derivative is left out; otherwise the flag is 0.
  /// With both parameters degenerate the UV tolerance is the 3D tolerance itself.
  /// `configuration` (may be null) is the caller's software configuration; no behaviour depends
  /// on it yet. A null surface is a null report: the UV tolerance is then the 3D tolerance and
  /// both flags are 1.
  static void KyrGetUVTolerance(const KyrSoftwareConfiguration* configuration,
                                const KyrSurface* surface, const KyrSurParam& param,
                                double tolerance3D, double& toleranceUV, int& flagU, int& flagV);
};
