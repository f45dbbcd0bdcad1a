#pragma once

#include "KyrIPGMTopBooleanOperator.h"
#include "KyrIPGMTopologicalOperatorImpl.h"
#include "KyrTopBooleanOperator.h"

/// The interface object of KyrIPGMTopBooleanOperator over a KyrTopBooleanOperator: the
/// operations of the toolbox interface (KyrIPGMTopologicalOperatorItfImpl) and the operator's own
/// steps, each forwarding to the operator. ExecuteBooleanOperation, the toolbox interface's last
/// operation, is replaced: it runs the operator's Compatible on the two bodies.
class KyrIPGMTopBooleanOperatorImpl final
    : public KyrIPGMTopologicalOperatorItfImpl<KyrIPGMTopBooleanOperator, KyrTopBooleanOperator> {
  KYR_ITF_IMPL_MEMBERS(KyrIPGMTopBooleanOperatorImpl, KyrIPGMTopBooleanOperator,
                       KyrTopBooleanOperator)

 public:
  KyrBody* IntersectBodies(KyrBody* first, KyrBody* second) override;
  KyrBody* RelimitBody(KyrBody* relimiting, KyrBody* relimited, int mode) override;
  KyrBody* RelimitBodyInternal(KyrBody* relimiting, KyrBody* relimited, int mode) override;
  int ActivateBodies(KyrBody*& b1, KyrBody* b2, KyrDomain*& d1, KyrDomain* d2,
                     KyrListPtrKyrCell* cellsIn, KyrListPtrKyrCell* cellsOut) override;
  int ActivateBodiesAndJournal(KyrBody*& b1, KyrBody* b2, KyrDomain*& d1, KyrDomain* d2,
                               int logExtremities) override;
  KyrBody* BuildFaceConfusion(KyrBody* first, KyrBody* second) override;
  int IsTotallyConfused(KyrBody* body1, KyrShell* shell1, KyrBody* body2,
                        KyrShell* shell2) override;
  void RelimitCurveOnFaces(KyrEdgeCurve* curve, KyrPCurve* pcurve1, KyrPCurve* pcurve2,
                           KyrFace* face1, KyrFace* face2, KyrBody* body1, KyrBody* body2,
                           KyrListPtrKyrEdge& edges, KyrListPtrKyrVertex& vertices) override;
  void ReportOnEdge(KyrBody* body, KyrShell* shell, KyrEdge* edge) override;
  void ReportOnVertex(KyrBody* body, KyrVertex* vertex) override;
  void RelimitWireProjection(KyrEdge* edge, KyrWire* wire, KyrFace* face, KyrPCurve* pcurve,
                             KyrEdgeCurve* curve, KyrPointOnEdgeCurve* start,
                             KyrPointOnEdgeCurve* end, const KyrMathDirection* direction,
                             short mode, const KyrMapX* mapping, KyrListPtrKyrEdge& edges,
                             KyrListPtrKyrVertex& vertices, KyrRawColldouble* distances) override;
  void InsertDegenerateWireProjection(KyrEdge* edge, KyrWire* wire, KyrFace* face,
                                      KyrVertex* vertex,
                                      const KyrMathDirection* direction) override;
  void FlattenVertexInFace(KyrVertex* vertex, KyrFace* face) override;
  void ActivateBodiesInSession(KyrBody* b1, KyrBody* b2) override;
  bool ReturnPointInside(KyrFace* face, KyrSurParam& parameter) override;
  void TransferConfusedIEFromFace(KyrEdge* edge, KyrFace* face1, KyrFace* face2) override;
  void AddInScar(KyrShell* shell, KyrEdge* edge) override;
  void TransfertLyingOn(KyrBody* lying, KyrListPtrKyrCell& oldCells, KyrBody* oldBody,
                        KyrListPtrKyrCell& images, KyrBody* newBody) override;
  KyrLoop* RetrieveLoop(KyrEdge* edge, KyrFace* face) override;
  int IsInterBodyRelimitingAConfusionOn(KyrBody* first, KyrBody* second) override;
  void RetrieveLyingOnOrCuttingPoint(KyrVertex* vertex, KyrListPtrKyrPoint& points) override;
  void LayDownPointOnFace(const KyrSurParam& surface, KyrFace* face, const KyrCrvParam* curve,
                          KyrEdge* edge, KyrBody* body, KyrVertex*& vertex) override;
  void LayDownPointOnEdge(const KyrCrvParam* param, KyrEdge* edge, KyrBody* body,
                          KyrVertex*& vertex) override;
  KyrShell* FullCleanerForShell(KyrShell* shell, KyrBody* work, KyrBody* reference,
                                KyrListPtrKyrCell* toRemove, KyrListPtrKyrCell* removed) override;
  /// KyrTopBooleanOperator::Compatible (`first`, `second`).
  KyrBody* ExecuteBooleanOperation(KyrBody* first, KyrBody* second) override;
};
