#pragma once

#include "KyrSurParam.h"
#include "KyrTopOperator.h"

class KyrEdge;
class KyrFace;
class KyrGeoFactory;
class KyrOrxVirtualMetaClass;
class KyrPositionPtFaceOperatorCx3;
class KyrTopData;

/// The topological operator of the positioning of surface points against a face (codes as
/// KyrPositionPtFaceOperator). All data and work live in its extension,
/// KyrPositionPtFaceOperatorCx3; running the operator positions the points.
class KyrTopPositionPtFaceOperator : public KyrTopOperator {
 public:
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;

  virtual void SetPoints(int count, const KyrSurParam* points) = 0;
  virtual void SetTolerance(double tolerance) = 0;
  virtual short GetPosition() = 0;
  virtual const short* GetPositions() = 0;

 protected:
  KyrTopPositionPtFaceOperator(KyrGeoFactory* factory, const KyrTopData* data,
                               KyrPositionPtFaceOperatorCx3* extension);
};

/// The concrete operator: every member forwards to the extension (a missing extension is a
/// null report and the default answer).
class KyrTopPositionPtFaceOperatorImpl : public KyrTopPositionPtFaceOperator {
 public:
  KyrTopPositionPtFaceOperatorImpl(KyrGeoFactory* factory, const KyrTopData* data,
                                   KyrPositionPtFaceOperatorCx3* extension);
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;

  void SetPoints(int count, const KyrSurParam* points) override;
  void SetTolerance(double tolerance) override;
  short GetPosition() override;
  const short* GetPositions() override;
  void RefreshBoundary();
  void FindEdgeAtPoint(const KyrSurParam& point, KyrFace* face, KyrEdge*& edge);
  /// No result body: the answers are the codes.
  bool GivesBodyAsResult() override { return false; }

  /// The extension (null report and null when missing).
  KyrPositionPtFaceOperatorCx3* GetCx3() const;
};

/// The operator positioning the `count` points `points` against `face` on `factory` with the
/// topological data `data`. An error raised while it is made deletes it and goes on.
KyrTopPositionPtFaceOperator* KyrCreateTopPositionPtFaceOperator(KyrGeoFactory* factory,
                                                                 KyrTopData* data, int count,
                                                                 const KyrSurParam* points,
                                                                 KyrFace* face);
