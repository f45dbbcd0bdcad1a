#pragma once

#include "KyrTopOperator.h"

class KyrFace;
class KyrGeoFactory;
class KyrMathPoint;
class KyrOrxVirtualMetaClass;
class KyrTopData;
class KyrVolume;

/// The positioning of a 3D point against a volume, given as a model volume or as a list of
/// faces: -1 inside, 1 outside, 2 on the boundary, 10 not computed. The faces' common box and
/// the engine's ray classifier do the work. Construction raises the engine's internal error for
/// a missing face, a face of another model or a face without support; the creation functions
/// then delete the partial operator. Construction also expands the loops of the faces that are
/// still compact blocks (faces read from a stream), before any box of the faces is read.
class KyrPositionPtVolOperator : public KyrTopOperator {
 public:
  /// The class's meta-class, made on first use over that of KyrTopOperator and kept.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;

  /// Moves the point; the position is 10 until the next run.
  virtual void SetPoint(const KyrMathPoint& point) = 0;
  /// The position of the last run.
  virtual short GetPosition() = 0;

 protected:
  KyrPositionPtVolOperator(KyrGeoFactory* factory, const KyrTopData* data);
};

/// Positioning of `point` against the `count` faces `faces` (`orientations` is kept for the
/// record only).
KyrPositionPtVolOperator* KyrCreatePositionPtVolOperator(KyrGeoFactory* factory,
                                                         const KyrMathPoint& point, KyrFace** faces,
                                                         int count, const short* orientations);
/// Positioning of `point` against the model volume `volume`.
KyrPositionPtVolOperator* KyrCreatePositionPtVolOperator(KyrGeoFactory* factory,
                                                         const KyrMathPoint& point,
                                                         KyrVolume* volume);
/// The same with the topological data `data`.
KyrPositionPtVolOperator* KyrCreatePositionPtVolOperator(KyrGeoFactory* factory, KyrTopData* data,
                                                         const KyrMathPoint& point, KyrFace** faces,
                                                         int count, const short* orientations);
KyrPositionPtVolOperator* KyrCreatePositionPtVolOperator(KyrGeoFactory* factory, KyrTopData* data,
                                                         const KyrMathPoint& point,
                                                         KyrVolume* volume);
