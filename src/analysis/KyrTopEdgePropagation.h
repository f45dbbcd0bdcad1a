#pragma once

#include "KyrTopOperator.h"

class KyrBody;
class KyrEdge;
class KyrFace;
class KyrGeoFactory;
class KyrOrxVirtualMetaClass;
class KyrTopData;

/// The continuous edge chain: from a start edge of a body, the longest chain of edges that
/// continues it at both ends with the requested continuity (C0: along the boundary of a
/// reference face or the free border; C1: tangent within an angular tolerance; C2: tangent with
/// close curvature vectors), returned as a wire of a new body, with a diagnosis and a value per
/// end (see KyrTopEdgePropagationCx3).
class KyrTopEdgePropagation : public KyrTopOperator {
 public:
  /// The class's meta-class, made on first use over that of KyrTopOperator and kept.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  const KyrOrxVirtualMetaClass* GetMetaClass() const override { return StaticMetaClass(); }

  /// The face whose boundary C0 follows and the side (1 or -1) given with it; a bad side or a
  /// face that the start edge does not bound in the body raises KyrTopOpIntError
  /// "TopOpIntInvalidInput".
  virtual void SetReferenceFace(KyrFace* face, short side) = 0;
  /// Propagate along free border edges only.
  virtual void SetBoundaryMode(unsigned char mode) = 0;
  /// 0 C0, 1 C1, 2 C2.
  virtual void SetContinuity(int continuity) = 0;
  /// Kind 0 point, 1 tangent (radians), 2 curvature similarity; a value out of its window
  /// raises "TopOpIntInvalidTolerance_ERR_8002" (after storing it).
  virtual void SetTolerance(int kind, double value) = 0;
  /// The diagnoses of the start and end ends, and optionally their values.
  virtual void GetDiagnosis(int& start, int& end, double* startValue = nullptr,
                            double* endValue = nullptr) = 0;

 protected:
  KyrTopEdgePropagation(KyrGeoFactory* factory, const KyrTopData* data,
                        KyrExtTopOperator* extension, const char* identifier)
      : KyrTopOperator(factory, data, KyrBodyFreezeMode_On, extension, identifier) {}
};

/// The continuous edge chain of `body` from `startEdge` on `factory` with `data`; null when any
/// argument is null.
KyrTopEdgePropagation* KyrCreateTopEdgePropagation(KyrGeoFactory* factory, KyrTopData* data,
                                                   KyrBody* body, KyrEdge* startEdge);
