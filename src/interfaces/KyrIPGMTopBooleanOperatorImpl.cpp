/*
 * Opens the boolean operator's body-level operations, and many of its finer steps on shells,
 * faces, edges and vertices, to callers of the interface. Each call fetches the handled operator
 * once, tests it and passes the arguments on in the same order. Without an operator, calls that
 * answer something give null, 0 or false, and the others return with their output arguments
 * untouched. No state is kept here, so any effect that lasts from one call to the next lies in the
 * operator or in the objects passed.
 */
#include "KyrIPGMTopBooleanOperatorImpl.h"

// The meta class named last is that of the topological operator interface,
// KyrIPGMTopologicalOperator, not the KyrIPGMTopOperator one that the simplify and healer classes
// name.
KYR_ITF_IMPL_DEFINE(KyrIPGMTopBooleanOperatorImpl, KyrIPGMTopBooleanOperator, KyrTopBooleanOperator,
                    KyrIPGMTopologicalOperatorImpl::KyrIPGMTopologicalOperator_MetaClass())

KyrBody* KyrIPGMTopBooleanOperatorImpl::IntersectBodies(KyrBody* first, KyrBody* second) {
  KyrTopBooleanOperator* op = Handled();
  return op ? op->IntersectBodies(first, second) : nullptr;
}

// The relimiting body comes first and the relimited one second. Both have the same type, so the
// compiler does not notice a swap.
KyrBody* KyrIPGMTopBooleanOperatorImpl::RelimitBody(KyrBody* relimiting, KyrBody* relimited,
                                                    int mode) {
  KyrTopBooleanOperator* op = Handled();
  return op ? op->RelimitBody(relimiting, relimited, mode) : nullptr;
}

// Same arguments and order as RelimitBody, but it reaches a separate member of the operator, so
// the two are not interchangeable.
KyrBody* KyrIPGMTopBooleanOperatorImpl::RelimitBodyInternal(KyrBody* relimiting, KyrBody* relimited,
                                                            int mode) {
  KyrTopBooleanOperator* op = Handled();
  return op ? op->RelimitBodyInternal(relimiting, relimited, mode) : nullptr;
}

// b1 and d1 are references to the caller's pointers, so the operator can replace them; b2 and d2
// are passed by value and keep their value in the caller. After the call, use b1 and d1 as they
// then stand, not copies saved before it.
int KyrIPGMTopBooleanOperatorImpl::ActivateBodies(KyrBody*& b1, KyrBody* b2, KyrDomain*& d1,
                                                  KyrDomain* d2, KyrListPtrKyrCell* cellsIn,
                                                  KyrListPtrKyrCell* cellsOut) {
  KyrTopBooleanOperator* op = Handled();
  // With no operator the answer is 0 and b1 and d1 still hold what the caller put in them.
  return op ? op->ActivateBodies(b1, b2, d1, d2, cellsIn, cellsOut) : 0;
}

// b1 and d1 can be replaced here too, as in ActivateBodies; the two cell lists give way to one
// integer.
int KyrIPGMTopBooleanOperatorImpl::ActivateBodiesAndJournal(KyrBody*& b1, KyrBody* b2,
                                                            KyrDomain*& d1, KyrDomain* d2,
                                                            int logExtremities) {
  KyrTopBooleanOperator* op = Handled();
  return op ? op->ActivateBodiesAndJournal(b1, b2, d1, d2, logExtremities) : 0;
}

KyrBody* KyrIPGMTopBooleanOperatorImpl::BuildFaceConfusion(KyrBody* first, KyrBody* second) {
  KyrTopBooleanOperator* op = Handled();
  return op ? op->BuildFaceConfusion(first, second) : nullptr;
}

// Each body is followed by its own shell, so the pairs are body1 with shell1 and body2 with
// shell2.
int KyrIPGMTopBooleanOperatorImpl::IsTotallyConfused(KyrBody* body1, KyrShell* shell1,
                                                     KyrBody* body2, KyrShell* shell2) {
  KyrTopBooleanOperator* op = Handled();
  return op ? op->IsTotallyConfused(body1, shell1, body2, shell2) : 0;
}

// The arguments run in pairs numbered 1 and 2: pcurve1, face1 and body1 belong together, as do
// their counterparts. Swapping one pair member alone still compiles.
void KyrIPGMTopBooleanOperatorImpl::RelimitCurveOnFaces(KyrEdgeCurve* curve, KyrPCurve* pcurve1,
                                                        KyrPCurve* pcurve2, KyrFace* face1,
                                                        KyrFace* face2, KyrBody* body1,
                                                        KyrBody* body2, KyrListPtrKyrEdge& edges,
                                                        KyrListPtrKyrVertex& vertices) {
  // The edges and vertices lists are not cleared here, so entries from an earlier call stay in
  // them unless the operator removes them.
  if (KyrTopBooleanOperator* op = Handled())
    op->RelimitCurveOnFaces(curve, pcurve1, pcurve2, face1, face2, body1, body2, edges, vertices);
}

void KyrIPGMTopBooleanOperatorImpl::ReportOnEdge(KyrBody* body, KyrShell* shell, KyrEdge* edge) {
  if (KyrTopBooleanOperator* op = Handled()) op->ReportOnEdge(body, shell, edge);
}

void KyrIPGMTopBooleanOperatorImpl::ReportOnVertex(KyrBody* body, KyrVertex* vertex) {
  if (KyrTopBooleanOperator* op = Handled()) op->ReportOnVertex(body, vertex);
}

void KyrIPGMTopBooleanOperatorImpl::RelimitWireProjection(
    KyrEdge* edge, KyrWire* wire, KyrFace* face, KyrPCurve* pcurve, KyrEdgeCurve* curve,
    KyrPointOnEdgeCurve* start, KyrPointOnEdgeCurve* end, const KyrMathDirection* direction,
    short mode, const KyrMapX* mapping, KyrListPtrKyrEdge& edges, KyrListPtrKyrVertex& vertices,
    KyrRawColldouble* distances) {
  // Only the operator is tested; the pointers, distances among them, go through even when null.
  if (KyrTopBooleanOperator* op = Handled())
    op->RelimitWireProjection(edge, wire, face, pcurve, curve, start, end, direction, mode, mapping,
                              edges, vertices, distances);
}

void KyrIPGMTopBooleanOperatorImpl::InsertDegenerateWireProjection(
    KyrEdge* edge, KyrWire* wire, KyrFace* face, KyrVertex* vertex,
    const KyrMathDirection* direction) {
  if (KyrTopBooleanOperator* op = Handled())
    op->InsertDegenerateWireProjection(edge, wire, face, vertex, direction);
}

void KyrIPGMTopBooleanOperatorImpl::FlattenVertexInFace(KyrVertex* vertex, KyrFace* face) {
  if (KyrTopBooleanOperator* op = Handled()) op->FlattenVertexInFace(vertex, face);
}

void KyrIPGMTopBooleanOperatorImpl::ActivateBodiesInSession(KyrBody* b1, KyrBody* b2) {
  if (KyrTopBooleanOperator* op = Handled()) op->ActivateBodiesInSession(b1, b2);
}

// The bool is the answer and the point comes back through parameter. When no operator is handled
// the result is false and parameter keeps its old value, so read it only after true.
bool KyrIPGMTopBooleanOperatorImpl::ReturnPointInside(KyrFace* face, KyrSurParam& parameter) {
  KyrTopBooleanOperator* op = Handled();
  return op ? op->ReturnPointInside(face, parameter) : false;
}

void KyrIPGMTopBooleanOperatorImpl::TransferConfusedIEFromFace(KyrEdge* edge, KyrFace* face1,
                                                               KyrFace* face2) {
  if (KyrTopBooleanOperator* op = Handled()) op->TransferConfusedIEFromFace(edge, face1, face2);
}

void KyrIPGMTopBooleanOperatorImpl::AddInScar(KyrShell* shell, KyrEdge* edge) {
  if (KyrTopBooleanOperator* op = Handled()) op->AddInScar(shell, edge);
}

// The old cells go with oldBody and the images with newBody. Both lists are non-const references,
// so the operator works on the caller's lists themselves.
void KyrIPGMTopBooleanOperatorImpl::TransfertLyingOn(KyrBody* lying, KyrListPtrKyrCell& oldCells,
                                                     KyrBody* oldBody, KyrListPtrKyrCell& images,
                                                     KyrBody* newBody) {
  if (KyrTopBooleanOperator* op = Handled())
    op->TransfertLyingOn(lying, oldCells, oldBody, images, newBody);
}

KyrLoop* KyrIPGMTopBooleanOperatorImpl::RetrieveLoop(KyrEdge* edge, KyrFace* face) {
  KyrTopBooleanOperator* op = Handled();
  return op ? op->RetrieveLoop(edge, face) : nullptr;
}

int KyrIPGMTopBooleanOperatorImpl::IsInterBodyRelimitingAConfusionOn(KyrBody* first,
                                                                     KyrBody* second) {
  KyrTopBooleanOperator* op = Handled();
  // 0 is also the answer when no operator is handled.
  return op ? op->IsInterBodyRelimitingAConfusionOn(first, second) : 0;
}

void KyrIPGMTopBooleanOperatorImpl::RetrieveLyingOnOrCuttingPoint(KyrVertex* vertex,
                                                                  KyrListPtrKyrPoint& points) {
  if (KyrTopBooleanOperator* op = Handled()) op->RetrieveLyingOnOrCuttingPoint(vertex, points);
}

// The surface parameter is a reference and must exist, whereas the curve parameter is a pointer
// and may be passed as null as far as this call is concerned. The vertex comes back through a
// reference to the caller's pointer.
void KyrIPGMTopBooleanOperatorImpl::LayDownPointOnFace(const KyrSurParam& surface, KyrFace* face,
                                                       const KyrCrvParam* curve, KyrEdge* edge,
                                                       KyrBody* body, KyrVertex*& vertex) {
  // Without an operator vertex is not reset, so a caller that tests it afterwards should set it to
  // null beforehand.
  if (KyrTopBooleanOperator* op = Handled())
    op->LayDownPointOnFace(surface, face, curve, edge, body, vertex);
}

// Returns its vertex in the same way as LayDownPointOnFace, with the same need to preset it.
void KyrIPGMTopBooleanOperatorImpl::LayDownPointOnEdge(const KyrCrvParam* param, KyrEdge* edge,
                                                       KyrBody* body, KyrVertex*& vertex) {
  if (KyrTopBooleanOperator* op = Handled()) op->LayDownPointOnEdge(param, edge, body, vertex);
}

// toRemove and removed have the same type and stand side by side, so their order matters and the
// compiler does not check it.
KyrShell* KyrIPGMTopBooleanOperatorImpl::FullCleanerForShell(KyrShell* shell, KyrBody* work,
                                                             KyrBody* reference,
                                                             KyrListPtrKyrCell* toRemove,
                                                             KyrListPtrKyrCell* removed) {
  KyrTopBooleanOperator* op = Handled();
  return op ? op->FullCleanerForShell(shell, work, reference, toRemove, removed) : nullptr;
}

KyrBody* KyrIPGMTopBooleanOperatorImpl::ExecuteBooleanOperation(KyrBody* first, KyrBody* second) {
  KyrTopBooleanOperator* op = Handled();
  // The work is done by the operator's Compatible, the one call in this class that goes to a
  // member of another name. Changing what Compatible does therefore changes this operation.
  return op ? op->Compatible(first, second) : nullptr;
}
