// The old record layout of the edge domains. Each use carries its edge with the points and
// vertices of both its ends, so that the reader rebuilds the chain of engine bounding edges and
// completes the edges that lack their ends.
//
// Record layout, every field with the empty label:
//   linked objects  per use: (loop) its p-curve, the edge, the start point on the edge curve, the
//                   start vertex, the end point, the end vertex; then the next domain of the old
//                   chain (or the domain itself) and, for a loop, its face: 6n + 2 (loop) or
//                   5n + 1 (wire)
//   ULong n
//   wire            Short[] values (2n), Short 1, Short location
//   loop            Short sense, Short location, Short hermetic (+1 or -1), Short[] values (3n)

#include <cstdint>
#include <string>
#include <vector>

#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGeometricTypes.h"
#include "KyrIOrxObject.h"
#include "KyrLocation.h"
#include "KyrNotYetBuilt.h"
#include "KyrVqLyingOnAttrForUnstream.h"
#include "KyrOrxAttribute.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxValidObject.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqReadCheck.h"
#include "KyrVqThrowModelError.h"
#include "KyrVqVertex.h"

namespace {

/// The tag of an object for the ambiguity traces (0 for none).
int TagOf(const KyrOrxObject* object) { return object ? object->GetTag() : 0; }

/// The point on edge curve that a bounding vertex rests on, null when none.
KyrPointOnEdgeCurve* PointOf(const KyrSubdBoundingVertex* vertex) {
  KyrPoint* point = vertex ? vertex->GetSupportPoint() : nullptr;
  return point ? dynamic_cast<KyrPointOnEdgeCurve*>(point) : nullptr;
}

/// The implementation behind a linked object of `code`, null for a null link; a link to an object
/// of another class is a stream error naming the record.
KyrOrxObject* ValidImpl(const KyrOrxStreamImpl& impl, KyrIOrxObject* object, unsigned code,
                        const KyrIOrxObject* user, const char* label) {
  KyrIOrxObject* valid = impl.ValidLinkedObject(object, code, user, label);
  return valid ? valid->GetImpl() : nullptr;
}

/// Writes one ambiguity line of the old format: `prefix` ("Stream" or "Unstream"), the end that
/// differs, the edge and both values.
void TraceAmbiguity(const char* prefix, const char* what, const KyrVqEdge* edge,
                    const KyrOrxObject* own, const KyrOrxObject* other) {
  KyrOrxOutput::GetErr() << "<***" << prefix << "::EdgeDomain, " << what << " Ambiguity for Edge "
                         << TagOf(edge) << " [ " << TagOf(own) << " , " << TagOf(other) << " ] "
                         << "\n";
}

/// The direction of a use on its edge's curve: +1 when the use's orientation agrees with the
/// edge's orientation on its curve, -1 when they differ, 0 when either is not +-1.
int DirectionOf(short useOrientation, short curveOrientation) {
  if ((useOrientation != 1 && useOrientation != -1) ||
      (curveOrientation != 1 && curveOrientation != -1))
    return 0;
  return useOrientation == curveOrientation ? 1 : -1;
}

}  // namespace

// Writer ---------------------------------------------------------------------------------------

void KyrVqEdgeDomain::StreamV2R0(KyrOrxObject& object, KyrOrxStream& stream) {
  KyrVqTopology* topology = object.CastToKyrVqTopology();
  auto* domain = topology ? dynamic_cast<KyrVqEdgeDomain*>(topology) : nullptr;
  if (!domain) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  domain->ExpandDefinition();
  const bool loop = domain->IsLoopKind();

  std::vector<KyrSubdBoundingEdge*> ring;
  KyrSubdBoundingEdge* first = domain->GetFirstEdgeNoExpand();
  for (KyrSubdBoundingEdge* edge = first; edge;) {
    ring.push_back(edge);
    edge = domain->GetNextEdgeInDomain(edge);
    if (edge == first) break;
  }
  const int64_t count = static_cast<int64_t>(ring.size());

  // The ends of each use against the edge's own: traced only.
  for (KyrSubdBoundingEdge* use : ring) {
    KyrVqEdge* edge = use->GetVqEdge();
    if (!edge) continue;
    short curveOrientation = 2;
    edge->GetCurve(&curveOrientation);
    KyrSubdBoundingVertex* start = use->GetStart();
    KyrSubdBoundingVertex* end = use->GetEnd();
    if (DirectionOf(use->GetOriVsClass(), curveOrientation) == -1) std::swap(start, end);
    KyrVqVertex* ownStart = nullptr;
    KyrVqVertex* ownEnd = nullptr;
    edge->GetVerticesImpl(&ownStart, &ownEnd);
    KyrPointOnEdgeCurve* ownStartPoint = nullptr;
    KyrPointOnEdgeCurve* ownEndPoint = nullptr;
    edge->GetVerticesPointsOnEdgeCurve(&ownStartPoint, &ownEndPoint);
    KyrVqVertex* expectedStart = start ? start->GetVqVertex() : nullptr;
    KyrVqVertex* expectedEnd = end ? end->GetVqVertex() : nullptr;
    if (ownStart != expectedStart)
      TraceAmbiguity("Stream", "StartVertex", edge, ownStart, expectedStart);
    if (ownEnd != expectedEnd) TraceAmbiguity("Stream", "EndVertex", edge, ownEnd, expectedEnd);
    if (ownStartPoint != PointOf(start))
      TraceAmbiguity("Stream", "StartPOEC", edge, ownStartPoint, PointOf(start));
    if (ownEndPoint != PointOf(end))
      TraceAmbiguity("Stream", "EndPOEC", edge, ownEndPoint, PointOf(end));
  }

  stream.WriteLinkedObjectsCount(static_cast<int>(loop ? 6 * count + 2 : 5 * count + 1));
  std::vector<short> values;
  values.reserve(ring.size() * (loop ? 3 : 2));
  for (KyrSubdBoundingEdge* use : ring) {
    if (loop) {
      KyrPCurve* pcurve = use->ReturnPCurve();
      if (!pcurve) KyrOrxnull(__FILE__, __LINE__);
      stream.WriteObject(pcurve);
      values.push_back(use->GetSubdSide(nullptr, 0));
    }
    stream.WriteObject(use->GetVqEdge());
    KyrSubdBoundingVertex* start = use->GetStart();
    KyrSubdBoundingVertex* end = use->GetEnd();
    stream.WriteObject(PointOf(start));
    stream.WriteObject(start ? start->GetVqVertex() : nullptr);
    stream.WriteObject(PointOf(end));
    stream.WriteObject(end ? end->GetVqVertex() : nullptr);
    values.push_back(use->GetOriVsClass());
    values.push_back(use->GetOriVsEdgeDomain());
  }
  KyrVqDomain* next = domain->GetNextDomainForOldStream();
  stream.WriteObject(next ? static_cast<KyrOrxObject*>(next) : domain);
  if (loop) stream.WriteObject(domain->GetExclusiveOwningCell());

  KyrMathStreamImpl& impl = *stream.GetMathImpl();
  impl.WriteULong(static_cast<uint32_t>(count), "");
  const int valueCount = static_cast<int>(values.size());
  if (!loop) {
    impl.WriteShortArray(values.data(), valueCount, "");
    impl.WriteShort(1, "");
    impl.WriteShort(domain->GetLocation(), "");
  } else {
    const short sense = domain->IsFullLoop() ? 0 : (domain->IsReversedInFace() ? -1 : 1);
    impl.WriteShort(sense, "");
    impl.WriteShort(domain->GetLocation(), "");
    impl.WriteShort(domain->IsHermetic() == KyrSubdBooleanTrue ? 1 : -1, "");
    impl.WriteShortArray(values.data(), valueCount, "");
  }
}

// Reader ---------------------------------------------------------------------------------------

void KyrVqEdgeDomain::UnStreamV2R0(KyrOrxObject& object, KyrListPtrKyrIOrxObject& linked,
                                   KyrOrxStream& stream) {
  KyrVqTopology* topology = object.CastToKyrVqTopology();
  auto* domain = topology ? dynamic_cast<KyrVqEdgeDomain*>(topology) : nullptr;
  if (!domain) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrMathStreamImpl& impl = *stream.GetMathImpl();
  const bool loop = domain->IsLoopKind();
  uint32_t countRead = 0;
  impl.ReadULong(countRead, "");
  const int64_t count = countRead;
  const int64_t stride = loop ? 6 : 5;
  if (static_cast<int64_t>(linked.Size()) != stride * count + (loop ? 2 : 1))
    KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kInvalidUpwardModelling);

  const int64_t valueCount = (loop ? 3 : 2) * count;
  if (2 * valueCount > static_cast<int64_t>(impl.GetNumberOfBytesToRead()))
    throw KyrOrxStreamError(KyrOrxStreamError::kCountOutOfRange, "values");
  std::vector<short> values(static_cast<std::size_t>(valueCount));
  short location = 0;
  short sense = 1;
  if (!loop) {
    impl.ReadShortArray(values.data(), static_cast<int>(valueCount), "");
    short ignored = 0;
    impl.ReadShort(ignored, "");
    impl.ReadShort(location, "");
  } else {
    impl.ReadShort(sense, "");
    impl.ReadShort(location, "");
    short hermetic = 0;
    impl.ReadShort(hermetic, "");
    impl.ReadShortArray(values.data(), static_cast<int>(valueCount), "");
  }
  domain->SetLocation(location);
  if (loop) {
    if (domain->IsFullLoop())
      domain->SetReversedInFace(false);
    else if (sense == -1)
      domain->SetReversedInFace(true);
    else if (sense == 1)
      domain->SetReversedInFace(false);
    else
      KyrOrxnull(__FILE__, __LINE__);
  }
  domain->UnsetIsHermetic();
  domain->UnSetIsFrozenAndNaturalyHermetic();

  const KyrIOrxObject* self = domain->GetInterface();
  const KyrOrxStreamImpl& links = *stream.GetImpl();
  auto* asLoop = loop ? static_cast<KyrVqLoop*>(domain) : nullptr;
  if (loop) {
    KyrIOrxObject* faceItf = links.ValidLinkedObject(linked[static_cast<int>(stride * count + 2)],
                                                     KyrOrxTopologyImpl::kFaceCode, self, "Face");
    KyrVqFace* face = faceItf ? KyrOrxTopologyImpl::GetImplementVqFace(faceItf) : nullptr;
    if (!face || !face->GetSubdFace()) {
      KyrOrxnull(__FILE__, __LINE__);
    } else {
      asLoop->SetFace(face->GetSubdFace());
      // Outer for location 1, inner for -1, full for any other location read: the face's own
      // addition takes every other location as inner.
      if (location != KyrLocationOuter && location != KyrLocationInner)
        domain->SetLocation(KyrLocationFull);
      face->AddDomain(static_cast<KyrDomain*>(domain->GetInterface()), location);
    }
  }

  struct Use {
    KyrPCurve* pcurve = nullptr;
    KyrVqEdge* edge = nullptr;
    KyrPointOnEdgeCurve* startPoint = nullptr;
    KyrVqVertex* startVertex = nullptr;
    KyrPointOnEdgeCurve* endPoint = nullptr;
    KyrVqVertex* endVertex = nullptr;
  };
  std::vector<Use> uses(static_cast<std::size_t>(count));
  bool allEdges = true;
  for (int64_t i = 0; i < count; ++i) {
    const int base = static_cast<int>(stride * i) + (loop ? 1 : 0);
    Use& use = uses[static_cast<std::size_t>(i)];
    if (loop)
      use.pcurve = dynamic_cast<KyrPCurve*>(
          ValidImpl(links, linked[base], KyrGeometricTypes::kPCurve, self, "PCurve"));
    KyrIOrxObject* edgeItf =
        links.ValidLinkedObject(linked[base + 1], KyrOrxTopologyImpl::kEdgeCode, self, "Edge");
    use.edge = edgeItf ? KyrOrxTopologyImpl::GetImplementVqEdge(edgeItf) : nullptr;
    use.startPoint = dynamic_cast<KyrPointOnEdgeCurve*>(
        ValidImpl(links, linked[base + 2], KyrGeometricTypes::kPointOnEdgeCurve, self, "Point"));
    KyrIOrxObject* startItf =
        links.ValidLinkedObject(linked[base + 3], KyrOrxTopologyImpl::kVertexCode, self, "Vertex");
    use.startVertex = startItf ? KyrOrxTopologyImpl::GetImplementVqVertex(startItf) : nullptr;
    use.endPoint = dynamic_cast<KyrPointOnEdgeCurve*>(
        ValidImpl(links, linked[base + 4], KyrGeometricTypes::kPointOnEdgeCurve, self, "Point"));
    KyrIOrxObject* endItf =
        links.ValidLinkedObject(linked[base + 5], KyrOrxTopologyImpl::kVertexCode, self, "Vertex");
    use.endVertex = endItf ? KyrOrxTopologyImpl::GetImplementVqVertex(endItf) : nullptr;
    if (!use.edge) allEdges = false;
  }

  if (allEdges && count > 0) {
    bool complete = true;
    std::string firstAmbiguity;  // the first end of a use that is not its edge's, for a loop
    int64_t firstUnjoined = -1;  // the first use of a wire that does not start where one ends
    KyrVqVertex* previousEnd = nullptr;
    for (int64_t i = 0; i < count; ++i) {
      const Use& use = uses[static_cast<std::size_t>(i)];
      const std::size_t v = static_cast<std::size_t>(i) * (loop ? 3 : 2);
      const short orientation = values[v + (loop ? 1 : 0)];
      const short orientationInDomain = values[v + (loop ? 2 : 1)];
      KyrVqEdge* edge = use.edge;
      short curveOrientation = 2;
      KyrEdgeCurve* curve = edge->GetCurve(&curveOrientation);
      const int direction = DirectionOf(orientation, curveOrientation);

      // The use runs from its start to its end read when it runs with the wire, the other way
      // otherwise; from the second use on, it starts where the one before ends.
      if (!loop) {
        KyrVqVertex* from = orientationInDomain == -1 ? use.endVertex : use.startVertex;
        KyrVqVertex* to = orientationInDomain == -1 ? use.startVertex : use.endVertex;
        if (i > 0 && from != previousEnd && firstUnjoined < 0) firstUnjoined = i;
        previousEnd = to;
      }

      auto* bounding = new KyrSubdEdgeCurve();
      bounding->SetIsModifiable(KyrSubdBooleanFalse);
      bounding->SetClass(edge);
      bounding->SetOriVsClass(static_cast<KyrSubdBoolean>(orientation));
      if (loop) bounding->SetSupportCurve(use.pcurve);
      domain->LinkBoundary(bounding, static_cast<KyrSubdBoolean>(orientationInDomain));
      auto* start = new KyrSubdBoundingVertex(use.startPoint);
      auto* end = new KyrSubdBoundingVertex(use.endPoint);
      start->SetClass(use.startVertex);
      end->SetClass(use.endVertex);
      bounding->LinkStart(start);
      bounding->LinkEnd(end);
      if (!loop && curve)
        bounding->SetSupportCurve(curve);
      else if (!loop)
        edge->LinkOccurence(bounding);
      if (loop || curve) bounding->RemoveBackwardLinks();

      // The edge takes the ends it lacks, in the direction of the use.
      bool ambiguous = false;
      if (direction != 0) {
        KyrVqVertex* readStart = direction == 1 ? use.startVertex : use.endVertex;
        KyrVqVertex* readEnd = direction == 1 ? use.endVertex : use.startVertex;
        KyrPointOnEdgeCurve* readStartPoint = direction == 1 ? use.startPoint : use.endPoint;
        KyrPointOnEdgeCurve* readEndPoint = direction == 1 ? use.endPoint : use.startPoint;
        KyrVqVertex* ownStart = nullptr;
        KyrVqVertex* ownEnd = nullptr;
        edge->GetVerticesImpl(&ownStart, &ownEnd);
        KyrPointOnEdgeCurve* ownStartPoint = nullptr;
        KyrPointOnEdgeCurve* ownEndPoint = nullptr;
        edge->GetVerticesPointsOnEdgeCurve(&ownStartPoint, &ownEndPoint);
        auto settle = [&](auto* own, auto* read, const char* what, auto set) {
          if (!read) return;
          if (!own) {
            set(read);
          } else if (own != read) {
            TraceAmbiguity("Unstream", what, edge, own, read);
            if (!ambiguous && firstAmbiguity.empty()) {
              firstAmbiguity = "use " + std::to_string(i + 1) + " names " + what + " " +
                               std::to_string(TagOf(read)) + " where its edge " +
                               std::to_string(TagOf(edge)) + " has " + std::to_string(TagOf(own));
            }
            ambiguous = true;
          }
        };
        settle(ownStart, readStart, "StartVertex",
               [&](KyrVqVertex* vertex) { edge->SetStartVertex(vertex, 0); });
        settle(ownEnd, readEnd, "EndVertex",
               [&](KyrVqVertex* vertex) { edge->SetEndVertex(vertex, 0); });
        settle(ownStartPoint, readStartPoint, "StartPOEC",
               [&](KyrPointOnEdgeCurve* point) { edge->SetStartPointOnEdgeCurve(point, 1, 0); });
        settle(ownEndPoint, readEndPoint, "EndPOEC",
               [&](KyrPointOnEdgeCurve* point) { edge->SetEndPointOnEdgeCurve(point, 1, 0); });
      }
      if (!use.pcurve || direction == 0 || !use.startVertex || !use.endVertex || !use.startPoint ||
          !use.endPoint || ambiguous)
        complete = false;
    }

    // A loop whose uses name other ends than their edges have cannot be completed: left as read
    // it would pass for a loop whose uses join. The read fails, naming the first such end.
    if (loop && !firstAmbiguity.empty()) KyrVqRefuseRecord(*domain, "loop", firstAmbiguity);
    // A wire is a chain the model walks from one end to the other.
    if (!loop && firstUnjoined >= 0) {
      KyrVqRefuseRecord(*domain, "wire",
                        "use " + std::to_string(firstUnjoined + 1) +
                            " does not start where the use before it ends");
    }
    // A loop that its completion refuses is reported as the completion's guard reports it, and
    // the read fails with the completion's error: the record does not hold a loop.
    if (loop && complete) {
      try {
        domain->VqDone();
      } catch (KyrError&) {
        KyrOrxOutput& err = KyrOrxOutput::GetErr();
        err << " **** ERROR in Loop->VqDone() tag=" << domain->GetTag() << "\n";
        domain->Dump(err);
        throw;
      }
    }
  }

  // The lying-on objects that waited for this domain's edges take their containers.
  KyrVqLyingOnAttrForUnstream::ResolveOnEdgeDomain(domain);
}
