/*
 * Reports to a journal what a cutting body has created, opens a loop into parallel lists, and
 * builds a body that holds one point inside a face. For the journal, the edges of the cutting
 * body's wires are traced back to the intersection edges they came from, and the ends of open
 * wires to the cells whose cutting made them. The loop and point procedures stand apart from this
 * and share no state with it. The code goes from interface objects to their Vq implementations and
 * throws internal error 0x2000d when one it needs is missing.
 */
#include "KyrBody.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqFace.h"
#include "KyrVertexInVolume.h"
#include "KyrSurface.h"
#include "KyrSurParam.h"
#include "KyrSubdSettings.h"
#include "KyrSubdFaceSurface.h"
#include "KyrPointOnSurface.h"
#include "KyrMacroPoint.h"
#include "KyrGeoFactory.h"
#include "KyrFace.h"
#include "KyrCell.h"
#include "KyrCrvLimits.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrLoop.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdEdgeEnds.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdVertex.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

// The null test on the cutting body comes first, so without one the call does nothing even when an
// operand or the configuration is null. With one, those three are required.
void KyrSubdBooleanOperators::CreateOrdersFromCuttingBody(KyrSoftwareConfiguration* configuration,
                                                          KyrBody* first, KyrBody* second,
                                                          KyrBody* cuttingBody,
                                                          KyrOrxJournalList& journal,
                                                          unsigned char flag) {
  if (!cuttingBody) return;
  if (!configuration || !first || !second) KyrSubdBlockThrowInternalError(0x2000d);
  // From this level on, an operand whose upward link leads to another body has its inverse cache
  // ensured. This comes before the walk below, which reads occurrences and their containers.
  if (configuration->GetOrxLevel("") >= KyrOrxVersionLevel_Trim_FixJournalFromCuttingBody) {
    for (KyrBody* operand : {first, second}) {
      KyrVqBody* vq = KyrOrxTopologyImpl::GetImplementVqBody(operand);
      if (vq && vq->GetUpwardLinksBody() != vq) vq->EnsureInverseCache(vq, "ActivateBody", 1);
    }
  }
  for (int d = 1; d <= cuttingBody->GetNbDomains(); ++d) {
    KyrDomain* domain = cuttingBody->GetDomain(d);
    // The type is tested before the domain is taken as a wire. A cutting body may hold wires only:
    // another kind of domain ends in the throw below.
    KyrVqWire* wire = domain && domain->IsImplementationOfType(KyrOrxTopologyImpl::kWireCode)
                          ? KyrOrxTopologyImpl::GetImplementVqWire(domain)
                          : nullptr;
    if (!wire) KyrSubdBlockThrowInternalError(0x2000d);
    wire->ExpandDefinition();
    KyrSubdBoundingEdge* firstEdge = wire->GetFirstEdge();
    // The walk ends on a null link for an open chain, or on coming back to the first edge for a
    // ring. An edge that is not live is not reported, but the walk still goes on through it.
    for (KyrSubdBoundingEdge* edge = firstEdge; edge;) {
      if (KyrSubdOccurence::IsLive(edge)) {
        auto* model = dynamic_cast<KyrVqEdge*>(edge->GetClass());
        if (!model) KyrSubdBlockThrowInternalError(0x2000d);
        KyrSubdEdge* pair[2] = {nullptr, nullptr};
        // The count runs past two although the array keeps only the first two, so three
        // intersection edges give 3 and fail the test below instead of passing for a pair.
        int intersections = 0;
        KyrSubdArrayMemEdgeP& occurrences = model->GetOccurences();
        for (int k = 0; k < occurrences.GetCount(); ++k) {
          if (!occurrences[k]) KyrSubdBlockThrowInternalError(0x2000d);
          if (occurrences[k]->IsIE() != KyrSubdBooleanTrue) continue;
          if (intersections < 2) pair[intersections] = occurrences[k];
          ++intersections;
        }
        // Two intersection edges that name each other are one cutting, reported once.
        if (intersections == 2 && pair[0]->GetInter() == pair[1] &&
            pair[1]->GetInter() == pair[0])
          ReportEdgeByCuttings(configuration, pair[0], &journal, false, flag != 0);
      }
      edge = edge->GetNextInEdgeDomainBis();
      if (edge == firstEdge) break;
    }
    KyrVqVertex* start = wire->GetStartVertex();
    KyrVqVertex* end = wire->GetEndVertex();
    if (!start || !end) KyrSubdBlockThrowInternalError(0x2000d);
    // A closed wire starts and ends at one vertex and has no free end to report.
    if (start == end) continue;
    CreateReportOfWireEnd(dynamic_cast<KyrVertex*>(start->GetInterface()), journal);
    CreateReportOfWireEnd(dynamic_cast<KyrVertex*>(end->GetInterface()), journal);
  }
}

// Journals the vertex as created from the cells that contain its intersection occurrences.
// Occurrences in F, F and G give the parents F and G, as Locate returns 0 only for a cell not yet
// listed. When no parent is found, nothing is journalled.
void KyrSubdBooleanOperators::CreateReportOfWireEnd(KyrVertex* vertex, KyrOrxJournalList& journal) {
  KyrVqVertex* vq = vertex ? KyrOrxTopologyImpl::GetImplementVqVertex(vertex) : nullptr;
  if (!vq) KyrSubdBlockThrowInternalError(0x2000d);
  KyrListPtrKyrIOrxObject parents;
  KyrSubdArrayMemVertexP& occurrences = vq->GetSubdVertices();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdVertex* occurrence = occurrences[i];
    if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
    if (occurrence->IsIV() != KyrSubdBooleanTrue) continue;
    KyrSubdOccurence* container = occurrence->RetrieveContainer();
    KyrCell* cell = container ? container->GetClassItf() : nullptr;
    if (cell && parents.Locate(cell) == 0) parents.Append(cell);
  }
  if (parents.Size() > 0) journal.ReportCreation(parents, vertex);
}

// The four lists grow in step, one entry per edge in loop order, so the same index names the same
// edge in each of them. They are appended to, not cleared: a caller that passes lists already
// filled must remember where the new entries begin.
void KyrSubdBooleanOperators::DismantleLoop(KyrSoftwareConfiguration&, KyrLoop& loop,
                                            KyrListPtrKyrEdge& edges, KyrListPtrKyrPCurve& pcurves,
                                            KyrListPtrKyrCrvLimits& limits,
                                            KyrListValShort& orientations) {
  KyrVqLoop* vq = KyrOrxTopologyImpl::GetImplementVqLoop(&loop);
  if (!vq) KyrSubdBlockThrowInternalError(0x2000d);
  vq->ExpandDefinition();
  KyrSubdBoundingEdge* first = vq->GetFirstEdge();
  KyrSubdBoundingEdge* edge = first;
  // The end test comes last because the walk starts on the edge that also ends it. Unlike the wire
  // walk above, a null link here is an error, since a loop has to close.
  do {
    if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
    KyrPCurve* pcurve = edge->RetrievePCurve();
    if (!pcurve) KyrSubdBlockThrowInternalError(0x2000d);
    const KyrSubdEdgeEnds ends(edge, pcurve);
    auto* model = dynamic_cast<KyrEdge*>(edge->GetClassItf());
    if (!model) KyrSubdBlockThrowInternalError(0x2000d);
    edges.Append(model);
    pcurves.Append(pcurve);
    limits.Append(new KyrCrvLimits(ends.startParam, ends.endParam, KyrCrvLimits::kVerifyOrder));
    // 1 when the edge runs along the loop, -1 when it runs against it.
    orientations.Append(edge->GetOriVsEdgeDomain() == KyrSubdBooleanTrue ? 1 : -1);
    edge = edge->GetNextInEdgeDomainBis();
  } while (edge != first);
}

// Returns a new body with a single vertex on the face's surface. The face is only read, and
// `vertexOut` may be null when the caller does not need the vertex.
KyrBody* KyrSubdBooleanOperators::CreatePointInsideFace(KyrGeoFactory* factory,
                                                        KyrSoftwareConfiguration* configuration,
                                                        KyrFace* face, KyrVertex** vertexOut) {
  if (!factory || !configuration || !face) KyrSubdBlockThrowInternalError(0x2000d);
  // Without an engine factory the given one serves for this call only: the engine must not keep a
  // factory its caller may delete.
  struct EngineFactoryForTheCall {
    // True only when this call installed the factory. The destructor also runs when one of the
    // throws below leaves the function, so the engine is then left without the factory too, while
    // a factory that was there before stays in place.
    bool set = false;
    ~EngineFactoryForTheCall() {
      if (set) SetFactory(nullptr);
    }
  } engineFactory;
  if (HasFactory() != KyrSubdBooleanTrue) {
    SetFactory(factory);
    engineFactory.set = true;
  }
  KyrSurface* surface = face->GetSurface();
  KyrVqFace* vqFace = KyrOrxTopologyImpl::GetImplementVqFace(face);
  KyrSubdFaceSurface* engineFace = vqFace ? vqFace->GetSubdFace() : nullptr;
  if (!surface || !vqFace || !KyrSubdOccurence::IsLive(engineFace))
    KyrSubdBlockThrowInternalError(0x2000d);

  // The point lies strictly inside the face, beside the first edge of its last loop.
  KyrVqLoop* loop = nullptr;
  KyrVqLocatedDomains* domains = engineFace->GetDomains();
  // Each loop found replaces the one before, which leaves the last; domains that are not loops are
  // passed over.
  for (int i = 0; domains && i < domains->Size(); ++i)
    if (KyrVqDomain* domain = (*domains)[i])
      if (KyrVqLoop* candidate = domain->CastToLoop()) loop = candidate;
  if (!loop) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdBoundingEdge* edge = loop->GetFirstEdge();  // expands a compact definition
  if (!KyrSubdOccurence::IsLive(edge) || !edge->GetClass()) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSurParam inside;
  // A result other than 1 means that no inside point was found, and `inside` is not used.
  if (engineFace->ComputePointInside(edge, 0.5, inside) != 1)
    KyrSubdBlockThrowInternalError(0x2000d);

  KyrPointOnSurface* point = factory->CreatePointOnSurface(surface, inside);
  KyrBody* body = factory->CreateBody(1, "", __FILE__, __LINE__);
  KyrVertex* vertex = body ? body->CreateVertex() : nullptr;
  KyrVertexInVolume* domain = body ? body->CreateVertexInVolume() : nullptr;
  KyrMacroPoint* macro = factory->CreateMacroPoint();
  KyrVqDomain* vqDomain = domain ? KyrOrxTopologyImpl::GetImplementVqDomain(domain) : nullptr;
  KyrVqVertex* vqVertex = vertex ? KyrOrxTopologyImpl::GetImplementVqVertex(vertex) : nullptr;
  // The new objects are tested together before the first of them is linked to another.
  if (!point || !body || !vqVertex || !vqDomain || !macro) KyrSubdBlockThrowInternalError(0x2000d);
  // The links go from the body down to the point: the domain into the body, the vertex into the
  // domain, the surface point into the macro point, and that one onto the vertex as its geometry.
  body->AddDomain(domain, 3);
  vqDomain->AddCell(vertex, 1);
  macro->AddPoint(point);
  vqVertex->SetPoint(macro, 1);
  if (vertexOut) *vertexOut = vertex;
  return body;
}
