#pragma once

#include "KyrIPGMTopologicalOperator.h"

class KyrMapX;
class KyrMathDirection;

/// The interface of the boolean operator (identifier "IID_KyrIPGMTopBooleanOperator"): the
/// toolbox's operations and the boolean operator's own steps, each forwarding to the operator
/// member of the same name. Its ExecuteBooleanOperation (the toolbox interface's last
/// operation) runs the operator's boolean of two bodies of lower dimension (Compatible).
class KyrIPGMTopBooleanOperator : public KyrIPGMTopologicalOperator {
 public:
  virtual KyrBody* IntersectBodies(KyrBody* first, KyrBody* second) = 0;
  virtual KyrBody* RelimitBody(KyrBody* relimiting, KyrBody* relimited, int mode) = 0;
  virtual KyrBody* RelimitBodyInternal(KyrBody* relimiting, KyrBody* relimited, int mode) = 0;
  virtual int ActivateBodies(KyrBody*& b1, KyrBody* b2, KyrDomain*& d1, KyrDomain* d2,
                             KyrListPtrKyrCell* cellsIn, KyrListPtrKyrCell* cellsOut) = 0;
  virtual int ActivateBodiesAndJournal(KyrBody*& b1, KyrBody* b2, KyrDomain*& d1, KyrDomain* d2,
                                       int logExtremities) = 0;
  virtual KyrBody* BuildFaceConfusion(KyrBody* first, KyrBody* second) = 0;
  virtual int IsTotallyConfused(KyrBody* body1, KyrShell* shell1, KyrBody* body2,
                                KyrShell* shell2) = 0;
  virtual void RelimitCurveOnFaces(KyrEdgeCurve* curve, KyrPCurve* pcurve1, KyrPCurve* pcurve2,
                                   KyrFace* face1, KyrFace* face2, KyrBody* body1, KyrBody* body2,
                                   KyrListPtrKyrEdge& edges, KyrListPtrKyrVertex& vertices) = 0;
  virtual void ReportOnEdge(KyrBody* body, KyrShell* shell, KyrEdge* edge) = 0;
  virtual void ReportOnVertex(KyrBody* body, KyrVertex* vertex) = 0;
  virtual void RelimitWireProjection(KyrEdge* edge, KyrWire* wire, KyrFace* face, KyrPCurve* pcurve,
                                     KyrEdgeCurve* curve, KyrPointOnEdgeCurve* start,
                                     KyrPointOnEdgeCurve* end, const KyrMathDirection* direction,
                                     short mode, const KyrMapX* mapping, KyrListPtrKyrEdge& edges,
                                     KyrListPtrKyrVertex& vertices,
                                     KyrRawColldouble* distances) = 0;
  virtual void InsertDegenerateWireProjection(KyrEdge* edge, KyrWire* wire, KyrFace* face,
                                              KyrVertex* vertex,
                                              const KyrMathDirection* direction) = 0;
  virtual void FlattenVertexInFace(KyrVertex* vertex, KyrFace* face) = 0;
  virtual void ActivateBodiesInSession(KyrBody* b1, KyrBody* b2) = 0;
  virtual bool ReturnPointInside(KyrFace* face, KyrSurParam& parameter) = 0;
  virtual void TransferConfusedIEFromFace(KyrEdge* edge, KyrFace* face1, KyrFace* face2) = 0;
  virtual void AddInScar(KyrShell* shell, KyrEdge* edge) = 0;
  virtual void TransfertLyingOn(KyrBody* lying, KyrListPtrKyrCell& oldCells, KyrBody* oldBody,
                                KyrListPtrKyrCell& images, KyrBody* newBody) = 0;
  virtual KyrLoop* RetrieveLoop(KyrEdge* edge, KyrFace* face) = 0;
  virtual int IsInterBodyRelimitingAConfusionOn(KyrBody* first, KyrBody* second) = 0;
  virtual void RetrieveLyingOnOrCuttingPoint(KyrVertex* vertex, KyrListPtrKyrPoint& points) = 0;
  virtual void LayDownPointOnFace(const KyrSurParam& surface, KyrFace* face,
                                  const KyrCrvParam* curve, KyrEdge* edge, KyrBody* body,
                                  KyrVertex*& vertex) = 0;
  virtual void LayDownPointOnEdge(const KyrCrvParam* param, KyrEdge* edge, KyrBody* body,
                                  KyrVertex*& vertex) = 0;
  virtual KyrShell* FullCleanerForShell(KyrShell* shell, KyrBody* work, KyrBody* reference,
                                        KyrListPtrKyrCell* toRemove,
                                        KyrListPtrKyrCell* removed) = 0;
};
