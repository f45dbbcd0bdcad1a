#pragma once

#include "KyrSurParam.h"

class KyrEdge;
class KyrFace;
class KyrGeoFactory;
class KyrOrxVirtualMetaClass;
class KyrSoftwareConfiguration;
class KyrTopPositionPtFaceOperator;

/// The positioning of points given by their parameters on the surface of a face against that
/// face. Position codes (16 bits): -1 inside (0xFFFF in the arrays), 1 outside, 2 on the
/// boundary within the tolerance, 10 not computed (also the answer of an unusable operator), -10
/// an inconsistent boundary. Made by KyrCreatePositionPtFaceOperator; deleted by the caller.
class KyrPositionPtFaceOperator {
 public:
  /// The class's meta-class, made on first use over that of KyrOrxVirtual and kept.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  /// The meta-class of the concrete operator.
  virtual const KyrOrxVirtualMetaClass* GetMetaClass() const;
  virtual ~KyrPositionPtFaceOperator() = default;

  /// One point to position.
  virtual void SetPoint(const KyrSurParam& point) = 0;
  /// `count` points to position (copied).
  virtual void SetPoints(int count, const KyrSurParam* points) = 0;
  /// The tolerance of the positioning in model units (the factory's resolution by default);
  /// set it before the first run.
  virtual void SetTolerance(double tolerance) = 0;
  /// Positions the points: 0, or 1 for an unusable operator.
  virtual int Run() = 0;
  /// The single point's code (10 when not exactly one point, or without inner operator).
  virtual short GetPosition() = 0;
  /// The codes of the points, owned by the operator (null without inner operator or when
  /// unusable).
  virtual const short* GetPositions() = 0;
};

/// The concrete positioning: it holds the topological operator that does the work and forwards
/// every call to it.
class KyrPositionPtFaceOperatorPro : public KyrPositionPtFaceOperator {
 public:
  /// The positioning of the `count` points `points` against `face` with `configuration` (null:
  /// one is made for the call, and the inner operators then receive none).
  KyrPositionPtFaceOperatorPro(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                               int count, const KyrSurParam* points, KyrFace* face);
  /// Deletes the inner operator.
  ~KyrPositionPtFaceOperatorPro() override;

  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;

  void SetPoint(const KyrSurParam& point) override;
  void SetPoints(int count, const KyrSurParam* points) override;
  void SetTolerance(double tolerance) override;
  int Run() override;
  short GetPosition() override;
  const short* GetPositions() override;
  /// Rebuilds the loop data from the face.
  virtual void RefreshBoundary();
  /// The edge of `face` on which `point` lies within the factory's resolution, or null.
  virtual void FindEdgeAtPoint(const KyrSurParam& point, KyrFace* face, KyrEdge*& edge);

  /// The inner topological operator (null when it could not be made).
  KyrTopPositionPtFaceOperator* GetInner() const { return inner_; }

 private:
  KyrTopPositionPtFaceOperator* inner_ = nullptr;
};

/// Positioning of one point against `face`, with no configuration.
KyrPositionPtFaceOperator* KyrCreatePositionPtFaceOperator(KyrGeoFactory* factory,
                                                           const KyrSurParam& point, KyrFace* face);
/// Positioning of `count` points against `face`, with no configuration.
KyrPositionPtFaceOperator* KyrCreatePositionPtFaceOperator(KyrGeoFactory* factory, int count,
                                                           const KyrSurParam* points,
                                                           KyrFace* face);
/// Positioning of one point against `face` with `configuration`.
KyrPositionPtFaceOperator* KyrCreatePositionPtFaceOperator(KyrGeoFactory* factory,
                                                           KyrSoftwareConfiguration* configuration,
                                                           const KyrSurParam& point, KyrFace* face);
/// Positioning of `count` points against `face` with `configuration`.
KyrPositionPtFaceOperator* KyrCreatePositionPtFaceOperator(KyrGeoFactory* factory,
                                                           KyrSoftwareConfiguration* configuration,
                                                           int count, const KyrSurParam* points,
                                                           KyrFace* face);
/// The same as the last overload; a non-zero `refresh` rebuilds the loop data once.
KyrPositionPtFaceOperatorPro* KyrCreatePositionPtFaceOperatorPro(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, int count,
    const KyrSurParam* points, KyrFace* face, unsigned char refresh);
/// `op` as the concrete positioning (null for null).
KyrPositionPtFaceOperatorPro* GetProtectedPositionPtFaceOperator(KyrPositionPtFaceOperator* op);
