#pragma once

#include "KyrListTypes.h"
#include "KyrTopOperator.h"

class KyrGeoFactory;
class KyrMathTransformation2D;
class KyrSimplifyEquivalenceClasses;
class KyrSurLimits;
class KyrSurface;
class KyrTopData;

/// The tolerant comparison of surfaces of one canonical kind (plane, cylinder, cone, sphere or
/// torus): which of them may replace the others in a tolerant simplification, in which order of
/// preference, and the map between the parameters of two of them.
///
/// Two surfaces a and b are accepted together when their canonical frames are parallel (normals
/// within half a degree, either way), when the largest distance d from sample points of b (over
/// b's recorded region) to a (within a's region) is at most the length tolerance of the
/// equivalence classes, and when a's recorded tolerance plus d is at most their total tolerance;
/// identical surfaces are accepted with deviation 0. Every pair decided is recorded in the
/// equivalence classes, so a pair is never compared twice while they live.
///
/// Calling order: construct, SetSurfaces; when it answers 1, SetReorder, Run, GetAcceptance,
/// ComputeTransformation or GetOrientation for the pairs wanted; destroy. The operator serves
/// only for the factory and the topological data of its base; its operator run is never used.
///
/// Failures: missing surfaces, canonical forms, equivalence classes, an empty list and indices
/// out of range are null reports; a missing identical-surfaces operator is the engine's internal
/// error (0x2000d); platform errors of the geometric operators pass after the operators are
/// removed.
class KyrSimplifyTolerantSurfacesOperator : public KyrTopOperator {
 public:
  /// A comparison on `factory` with `data`, remembering in `classes` (required: a null report
  /// otherwise), whose two tolerances it reads.
  KyrSimplifyTolerantSurfacesOperator(KyrGeoFactory* factory, const KyrTopData* data,
                                      KyrSimplifyEquivalenceClasses* classes);
  ~KyrSimplifyTolerantSurfacesOperator() override;
  KyrSimplifyTolerantSurfacesOperator(const KyrSimplifyTolerantSurfacesOperator&) = delete;
  KyrSimplifyTolerantSurfacesOperator& operator=(const KyrSimplifyTolerantSurfacesOperator&) =
      delete;

  /// Keeps `surfaces` (owned by the caller) and answers 1 when every surface has one canonical
  /// kind; answers 0 otherwise (the list is not kept). An empty or missing list is a null report
  /// and 0.
  int SetSurfaces(KyrListPtrKyrSurface* surfaces);
  /// With 1, Run rewrites the list in the order of preference.
  void SetReorder(unsigned char reorder) { this->reorder = reorder; }
  /// Compares every surface with every other one and fills the acceptances (see the class
  /// comment); answers 0.
  int Run();
  /// With `all` 1, whether every surface is accepted; otherwise whether one is. `flags` (may be
  /// null) receives one flag per surface in the list's order.
  unsigned char GetAcceptance(unsigned char all, unsigned char* flags) const;
  /// Fills `transformation` with the map from the parameters of surface `i` to those of
  /// surface `j` (1-based list indices) and answers whether it is acceptable: 1 without check
  /// (`check` not 1) and for planes; for the cylinder, cone, sphere and torus, whether the
  /// rectangle `limitsI` of i carried onto j lies in the rectangle `limitsJ` of j modulo the
  /// periods of j, within max(u period of j, length epsilon) x resolution (either rectangle null:
  /// the surface's own limits). Null reports (answer 1) for a missing
  /// transformation, an index out of range or a surface of another kind.
  int ComputeTransformation(KyrMathTransformation2D* transformation, int i, int j,
                            unsigned char check, const KyrSurLimits* limitsI,
                            const KyrSurLimits* limitsJ);
  /// The sign of the determinant of the map of ComputeTransformation (without check): 1 when
  /// the orientation is kept, -1 when reversed, 0 when degenerate.
  int GetOrientation(int i, int j);

  /// The canonical kind shared by the surfaces (0 before SetSurfaces accepts a list).
  unsigned int GetCommonType() const { return commonType; }

 private:
  unsigned int FindCommonType() const;
  // Compares a with b: acceptance and deviation.
  void ComparePair(KyrSurface* a, KyrSurface* b, unsigned char& accepted, double& deviation);
  bool ParallelFrames(KyrSurface* a, KyrSurface* b) const;
  // The map of the parameters of s1 to those of s2: two planes, or two elementary surfaces (of
  // the kind of the list); the internal error 0x2000d otherwise.
  void ParameterMap(KyrSurface* s1, KyrSurface* s2, KyrMathTransformation2D& map) const;
  double OrderingThreshold() const;

  KyrSimplifyEquivalenceClasses* equivalenceClasses;
  double lengthTolerance = 0.0;
  double totalTolerance = 0.0;
  KyrListPtrKyrSurface* surfaces = nullptr;
  unsigned char reorder = 0;
  unsigned int commonType = 0;
  unsigned char allAccepted = 0;
  unsigned char* accepted = nullptr;
  int count = 0;
  int gridSize = 0;
};
