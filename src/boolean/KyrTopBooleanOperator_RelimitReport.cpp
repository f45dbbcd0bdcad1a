// Elementary engine steps of the boolean toolbox on its creation body: relimitation of a curve
// on two faces, of a wire edge's projection on a face, and the reports of an edge onto a shell
// and of a vertex.

#include "KyrBody.h"
#include "KyrEdge.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrShell.h"
#include "KyrSubdCleanSession.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTopBooleanOperator.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

void KyrTopBooleanOperator::RelimitCurveOnFaces(KyrEdgeCurve*, KyrPCurve*, KyrPCurve*, KyrFace*,
                                                KyrFace*, KyrBody*, KyrBody*, KyrListPtrKyrEdge&,
                                                KyrListPtrKyrVertex&) {
  KYR_NOT_YET_BUILT("KyrTopBooleanOperator::RelimitCurveOnFaces");
}

void KyrTopBooleanOperator::RelimitWireProjection(KyrEdge*, KyrWire*, KyrFace*, KyrPCurve*,
                                                  KyrEdgeCurve*, KyrPointOnEdgeCurve*,
                                                  KyrPointOnEdgeCurve*, const KyrMathDirection*,
                                                  short, const KyrMapX*, KyrListPtrKyrEdge&,
                                                  KyrListPtrKyrVertex&, KyrRawColldouble*) {
  KYR_NOT_YET_BUILT("KyrTopBooleanOperator::RelimitWireProjection");
}

// The two bodies have different roles: the creation body becomes the session's container body,
// while `body` is the one whose inverse links are made ready. Every pointer is checked before the
// session starts, so a null argument fails without any session state being touched.
void KyrTopBooleanOperator::ReportOnEdge(KyrBody* body, KyrShell* shell, KyrEdge* edge) {
  if (!body || !shell || !edge) KyrSubdBlockThrowInternalError(0x2000d);
  KyrVqBody* vqBody = KyrOrxTopologyImpl::GetImplementVqBody(body);
  KyrVqShell* vqShell = KyrOrxTopologyImpl::GetImplementVqShell(shell);
  KyrVqEdge* vqEdge = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
  if (!vqBody || !vqShell || !vqEdge) KyrSubdBlockThrowInternalError(0x2000d);
  KyrBody* active = GetCreationBody();
  KyrVqBody* vqActive = active ? KyrOrxTopologyImpl::GetImplementVqBody(active) : nullptr;
  if (!vqActive) KyrSubdBlockThrowInternalError(0x2000d);

  KyrSubdRunWithOwnCollector(nullptr, [&](KyrSubdParameters* parameters) {
    if (!parameters) KyrSubdBlockThrowInternalError(0x2000d);
    // The container body, journal, modes and configuration are filled in before the edge is asked
    // to report, because the report takes only the shell as argument and anything else has to come
    // from the session.
    parameters->_ContainerBody = vqActive;
    parameters->_Journal = GetJournal();
    // A switch the operator leaves off keeps the value the session gave it.
    if (GetVertexReporting()) parameters->_VertexReportingMode = 1;
    if (GetEdgeReporting()) parameters->_EdgeReportingMode = 1;
    parameters->SetConfiguration(GetConfig());
    // A body that is already its own upward-links body skips this step; otherwise the cache is
    // ensured before the report starts.
    if (vqBody->GetUpwardLinksBody() != vqBody)
      vqBody->EnsureInverseCache(vqBody, "ReportOnEdge", 0);
    // The wire lookup is installed before the report runs, so it is in place for the whole of it.
    // ReportOnVertex sets no such callback.
    parameters->_FindWireCallback = &KyrSubdIntersectionVertex::FindWire;
    vqEdge->ReportOnEdge(vqShell);
  });
}

// This follows the same sequence as ReportOnEdge with no shell and no wire lookup. The session
// set-up is written out in both methods, so a change to one usually has to be made in the other.
void KyrTopBooleanOperator::ReportOnVertex(KyrBody* body, KyrVertex* vertex) {
  if (!body || !vertex) KyrSubdBlockThrowInternalError(0x2000d);
  KyrVqBody* vqBody = KyrOrxTopologyImpl::GetImplementVqBody(body);
  KyrVqVertex* vqVertex = KyrOrxTopologyImpl::GetImplementVqVertex(vertex);
  if (!vqBody || !vqVertex) KyrSubdBlockThrowInternalError(0x2000d);
  KyrBody* active = GetCreationBody();
  KyrVqBody* vqActive = active ? KyrOrxTopologyImpl::GetImplementVqBody(active) : nullptr;
  if (!vqActive) KyrSubdBlockThrowInternalError(0x2000d);

  KyrSubdRunWithOwnCollector(nullptr, [&](KyrSubdParameters* parameters) {
    if (!parameters) KyrSubdBlockThrowInternalError(0x2000d);
    parameters->_ContainerBody = vqActive;
    parameters->_Journal = GetJournal();
    // With vertex reporting on and edge reporting off, for example, the vertex mode becomes 1 and
    // the edge mode keeps the value it had.
    if (GetVertexReporting()) parameters->_VertexReportingMode = 1;
    if (GetEdgeReporting()) parameters->_EdgeReportingMode = 1;
    parameters->SetConfiguration(GetConfig());
    if (vqBody->GetUpwardLinksBody() != vqBody)
      vqBody->EnsureInverseCache(vqBody, "ReportOnVertex", 0);
    // The report comes last and takes no argument: the vertex depends on the parameters and on the
    // links prepared above.
    vqVertex->ReportOnVertex();
  });
}
