// The splits of one model edge into several edges by the boolean toolbox: the engine cuts the
// occurrences of the edge, and its pieces come back as model edges running the edge's way.

#include <cstdint>
#include <memory>

#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrLoop.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdCutting.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSplitEdge.h"
#include "KyrSurface.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopoDebug.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"
#include "KyrVq_NOrx.h"

namespace {

// The frame every split runs in: a session of kind TRUE copying the enclosing parameters, a
// garbage collector of its own when the session has none, and the error raised again with the
// member's position once the session is closed and the collector flushed.
template <class Work>
void InSplitFrame(int line, Work&& work) {
  auto* session = new KyrSubdSession(KyrSubdBooleanTrue, 1);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSubdGarbageCollector* own = nullptr;
  const auto close = [&](KyrError* error) {
    if (own && parameters) parameters->_GarbageCollector = nullptr;
    session->SubdCleaner(error);
    delete session;
    if (own) own->Flush();
    delete own;
  };
  try {
    if (!parameters) KyrSubdBlockThrowInternalError();
    if (!parameters->_GarbageCollector) {
      own = new KyrSubdGarbageCollector();
      parameters->_GarbageCollector = own;
    }
    work(parameters);
  } catch (KyrError& error) {
    close(&error);
    if (!KyrTopObjInternalError::IsNotYetBuilt(error)) error.SetSource("KyrSubdSplitEdge", line);
    throw;
  }
  close(nullptr);
}

// The creation body of the split becomes the parameters' body, with upward links of its own,
// under the operator's configuration.
void UseCreationBody(KyrSubdParameters* parameters, KyrVqBody* body,
                     KyrSoftwareConfiguration* configuration) {
  parameters->_ContainerBody = body;
  if (body && body->GetUpwardLinksBody() != body) body->EnsureInverseCache(body, "SplitEdge", 1);
  parameters->SetConfiguration(configuration);
}

// The end vertices of a split that the split keeps: a vertex whose two protection bits (the
// frozen flags) are clear is held by the split, its held-by-split bit set and a reference
// taken, so that the engine works on a duplicate of it; Release puts it back. A vertex with
// either bit already set is left alone.
class HeldEnds {
 public:
  static constexpr uint32_t kProtection = KyrOrxObject::kFrozen1 | KyrOrxObject::kFrozen2;
  static constexpr uint32_t kHeldBySplit = KyrOrxObject::kFrozen2;

  HeldEnds() = default;
  HeldEnds(const HeldEnds&) = delete;
  HeldEnds& operator=(const HeldEnds&) = delete;
  ~HeldEnds() { Release(); }

  /// Holds the two end vertices of `edge`; a missing one is the engine's internal error.
  void Hold(KyrVqEdge* edge) {
    KyrVqVertex* start = nullptr;
    KyrVqVertex* end = nullptr;
    edge->GetVerticesImpl(&start, &end);
    if (!start || !end) KyrSubdBlockThrowInternalError();
    start_ = HoldOne(start);
    end_ = end == start ? nullptr : HoldOne(end);
    if (end == start) sameVertex_ = start_ != nullptr;
  }
  /// The held start vertex, null when it was not held.
  KyrVqVertex* Start() const { return start_; }
  /// The held end vertex (the start vertex again for a closed edge), null when not held.
  KyrVqVertex* End() const { return sameVertex_ ? start_ : end_; }
  /// Clears the held-by-split bits and lets the references go.
  void Release() {
    for (KyrVqVertex** vertex : {&start_, &end_}) {
      if (!*vertex) continue;
      (*vertex)->ClearStateBits(kHeldBySplit);
      (*vertex)->Release();
      *vertex = nullptr;
    }
    sameVertex_ = false;
  }

 private:
  static KyrVqVertex* HoldOne(KyrVqVertex* vertex) {
    if (vertex->HasStateBits(kProtection)) return nullptr;
    vertex->SetStateBits(kHeldBySplit);
    vertex->AddRef();
    return vertex;
  }

  KyrVqVertex* start_ = nullptr;
  KyrVqVertex* end_ = nullptr;
  bool sameVertex_ = false;
};

// `kept` absorbs `absorbed` when both are set and differ.
void Absorb(KyrVqVertex* kept, KyrVqVertex* absorbed, KyrSoftwareConfiguration* configuration) {
  if (kept && absorbed && kept != absorbed) kept->Merge(absorbed, configuration);
}

// The trace of an edge that has no occurrence on the support of the face it is split in.
void WriteNoOccurrenceOnSupport(KyrVqEdge* edge, KyrVqFace* face) {
  static const char* const kStars = "**********************************************************";
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << kStars << "\n";
  out << "SplitEdge ERROR : l'Arete [" << edge->GetTag()
      << "] a decouper n'a pas de representant sur le fond de la Face[" << face->GetTag() << "]"
      << "\n";
  out << kStars << "\n";
}

}  // namespace

void InvertOrientation(KyrEdge* edge) {
  KyrVqEdge* vqEdge = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
  if (!vqEdge) KyrSubdBlockThrowInternalError();
  vqEdge->Invert();
}

// Subdivides the occurrence of `edge` that stands for it in `face` (its free edge curve on the
// face's support, else its cutting in the face) inside the face's engine face, and answers the
// pieces as edges running the edge's way with their side codes against the face. Null, with the
// count and the codes untouched, when the edge has no such occurrence.
KyrEdge** KyrTopologicalOperator::SplitEdge(KyrEdge* edge, KyrFace* face, int& count, short** codes,
                                            int fifthSwitch, int sixthSwitch, int keepVertices,
                                            KyrLoop* loop, int, int) {
  KyrVqFace* vqFace = face ? KyrOrxTopologyImpl::GetImplementVqFace(face) : nullptr;
  if (!edge || !vqFace || !codes) KyrSubdBlockThrowInternalError();
  KyrTopoDebug::CallCheckActivation(vqFace);
  KyrEdge** edges = nullptr;
  InSplitFrame(2127, [&](KyrSubdParameters* parameters) {
    KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
    parameters->SetConfiguration(configuration);
    KyrSubdFaceSurface* engineFace = vqFace->GetSubdFace();
    if (!KyrSubdOccurence::IsLive(engineFace)) KyrSubdBlockThrowInternalError();
    KyrVqEdge* vqEdge = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
    if (!vqEdge) KyrSubdBlockThrowInternalError();
    KyrSurface* support = engineFace->GetSupportSurface();
    KyrSubdEdge* occurrence = KyrSubdSplitEdgeFindFreeEdgeCurve(vqEdge, nullptr, support);
    bool fromCutting = false;
    if (!occurrence) {
      KyrSubdIntersectionEdge* cutting = KyrSubdCuttingFindCuttingEdge(face, edge);
      if (KyrSubdOccurence::IsLive(cutting)) {
        if (KyrSubdOccurence* container = cutting->GetContainer()) {
          if (container != engineFace) KyrSubdBlockThrowInternalError();
          engineFace->UnlinkLowerDimContent(cutting, 0);
        }
        cutting->CleanBoundaryTwin(KyrSubdBooleanFalse);
        occurrence = cutting;
        fromCutting = true;
      }
    }
    if (!occurrence) return;
    KyrPCurve* pcurve = occurrence->ReturnPCurve();
    if (!pcurve) {
      WriteNoOccurrenceOnSupport(vqEdge, vqFace);
      KyrSubdBlockThrowInternalError();
    }
    if (!pcurve->GetSurface() || !support) KyrSubdBlockThrowInternalError();
    if (pcurve->GetSurface() != support) {
      WriteNoOccurrenceOnSupport(vqEdge, vqFace);
      KyrSubdBlockThrowInternalError();
    }
    // The support is held while the pieces are made, once as the p-curve's surface and once as
    // the face's.
    support->AddRef();
    support->AddRef();
    struct LetSupportGo {
      KyrSurface* support;
      ~LetSupportGo() {
        support->Release();
        support->Release();
      }
    } letGo{support};
    short orientation = 0;
    KyrEdgeCurve* curve = vqEdge->GetCurve(&orientation);
    UseCreationBody(parameters, GetCreationBodyOfLastCentury("SplitEdge/Face"), configuration);
    if (KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("SplitEdge", "BOOPER")) {
      KyrListPtrKyrIOrxObject objects;
      objects.Append(edge);
      objects.Append(face);
      dump->SaveObjects(objects);
    }
    // The engine's split switches and positioning loop are not kept in this library's session
    // parameters: the fifth and sixth switches have no engine field to go to.
    (void)fifthSwitch;
    (void)sixthSwitch;
    if (loop && !KyrOrxTopologyImpl::GetImplementVqLoop(loop)) KyrSubdBlockThrowInternalError();
    HeldEnds held;
    if (keepVertices) held.Hold(vqEdge);
    const KyrSubdBoolean pieceOrientation = occurrence->GetOriVsClass();
    KyrSubdArrayOccurenceP pieces(4);
    KyrSubdOccurence* treated = occurrence;
    engineFace->Subdivide(&treated, &pieces);
    KyrSubdBoolean combined = KyrSubdBooleanUnset;
    KyrVqVertex* first = nullptr;
    KyrVqVertex* last = nullptr;
    std::unique_ptr<KyrEdge*[]> made(
        KyrSubdSplitEdgeBuildResult(vqEdge, curve, orientation, pieceOrientation, pieces,
                                    KyrSubdBooleanTrue, combined, &first, &last));
    std::unique_ptr<short[]> sides;
    {
      short* out = nullptr;
      KyrSubdSplitEdgeSidesInFace(engineFace, pieces, combined, &out);
      sides.reset(out);
    }
    if (keepVertices) {
      KyrVqVertex* start = held.Start();
      KyrVqVertex* end = held.End();
      if (first != last) {
        Absorb(start, first, configuration);
        Absorb(end, last, configuration);
      } else if (start && end) {
        Absorb(start, first, configuration);
        Absorb(start, end, configuration);
      } else {
        Absorb(start ? start : end, first, configuration);
      }
      held.Release();
    }
    if (fromCutting) engineFace->DishermetiseLoops();
    count = pieces.GetCount();
    *codes = sides.release();
    edges = made.release();
  });
  return edges;
}

KyrEdge** KyrTopologicalOperator::SplitEdge(KyrEdge* edge, KyrPointOnEdgeCurve* point, int& count) {
  if (!edge || !point) KyrSubdBlockThrowInternalError();
  count = 0;
  KyrEdge** edges = nullptr;
  InSplitFrame(806, [&](KyrSubdParameters* parameters) {
    KyrVqEdge* vqEdge = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
    if (!vqEdge) KyrSubdBlockThrowInternalError();
    short orientation = 0;
    KyrEdgeCurve* curve = vqEdge->GetCurve(&orientation);
    if (!curve || point->GetEdgeCurve() != curve) KyrSubdBlockThrowInternalError();
    UseCreationBody(parameters, GetCreationBodyOfLastCentury("SplitEdge/POEC"),
                    GetSoftwareConfiguration());
    // An edge not yet known to the engine gets its occurrence on its own curve.
    if (vqEdge->GetSubdEdgesCount() == 0) {
      KyrPointOnEdgeCurve* start = nullptr;
      KyrPointOnEdgeCurve* end = nullptr;
      vqEdge->GetVerticesPointsOnEdgeCurve(&start, &end);
      vqEdge->SetGeometryOnSupport(nullptr, orientation, start, end);
    }
    KyrSubdEdge* leader = GetOneLeaderEdge(vqEdge);
    if (!KyrSubdOccurence::IsLive(leader)) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionVertex* vertex = KyrSubdIntersectionVertex::Create(
        point, dynamic_cast<KyrPCurve*>(leader->GetSupportCurve()), KyrSubdLocationInterior);
    leader->LinkLowerDimContent(vertex, 0);
    vertex->CreateVqVertex();
    if (!vertex->GetClass()) KyrSubdBlockThrowInternalError();
    KyrSubdCuttingReportOnEdge(vqEdge, leader, KyrSubdBooleanFalse, KyrSubdBooleanTrue);
    KyrSubdArrayOccurenceP pieces(4);
    int pieceOrientation = KyrSubdBooleanUnset;
    CutModelisableAndCuttingEdges(edge, 1, 1, &pieces, pieceOrientation, count, nullptr);
    if (count == 0) KyrSubdBlockThrowInternalError();
    KyrSubdBoolean combined = KyrSubdBooleanUnset;
    edges = KyrSubdSplitEdgeBuildResult(vqEdge, curve, orientation,
                                        static_cast<KyrSubdBoolean>(pieceOrientation), pieces,
                                        KyrSubdBooleanTrue, combined);
  });
  return edges;
}

KyrEdge** KyrTopologicalOperator::SplitEdge(KyrEdge* edge, const KyrCrvParam& parameter,
                                            int& count) {
  KyrGeoFactory* factory = GetFactory();
  if (!edge || !factory) KyrSubdBlockThrowInternalError();
  KyrVqEdge* vqEdge = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
  KyrEdgeCurve* curve = vqEdge ? vqEdge->GetCurve() : nullptr;
  if (!curve) KyrSubdBlockThrowInternalError();
  return SplitEdge(edge, factory->CreatePointOnEdgeCurve(curve, parameter, curve), count);
}

KyrEdge** KyrTopologicalOperator::SplitCuttingEdge(KyrFace* face, KyrEdge* edge, int& count,
                                                   short** codes, int keepVertices) {
  if (!edge) KyrSubdBlockThrowInternalError();
  KyrEdge** edges = nullptr;
  InSplitFrame(1692, [&](KyrSubdParameters* parameters) {
    KyrVqEdge* vqEdge = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
    if (!vqEdge) KyrSubdBlockThrowInternalError();
    short orientation = 0;
    KyrEdgeCurve* curve = vqEdge->GetCurve(&orientation);
    UseCreationBody(parameters, GetCreationBodyOfLastCentury("SplitCuttingEdge"),
                    GetSoftwareConfiguration());
    KyrSubdArrayEdgeP cuttings;
    KyrSubdSplitEdgeCollectCuttingEdges(vqEdge, cuttings, 0);
    bool touched = false;
    for (int i = 0; i < cuttings.GetCount() && !touched; ++i)
      touched = cuttings[i] && cuttings[i]->IsTouched() == KyrSubdBooleanTrue;
    // Nothing cuts the edge: it is its own single piece, of unknown side.
    if (!touched) {
      count = 1;
      edges = new KyrEdge* [1] { edge };
      if (codes) *codes = new short[1]{10};
      return;
    }
    HeldEnds held;
    if (keepVertices) held.Hold(vqEdge);
    KyrSubdArrayOccurenceP pieces(4);
    int pieceOrientation = KyrSubdBooleanUnset;
    CutModelisableAndCuttingEdges(edge, 1, 0, &pieces, pieceOrientation, count, nullptr);
    KyrSubdBoolean combined = KyrSubdBooleanUnset;
    KyrVqVertex* first = nullptr;
    KyrVqVertex* last = nullptr;
    std::unique_ptr<KyrEdge*[]> made(KyrSubdSplitEdgeBuildResult(
        vqEdge, curve, orientation, static_cast<KyrSubdBoolean>(pieceOrientation), pieces,
        KyrSubdBooleanTrue, combined, &first, &last));
    if (codes) KyrSubdSplitEdgeSidesOfCuttings(face, made.get(), count, combined, codes);
    if (keepVertices) {
      KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
      Absorb(held.Start(), first, configuration);
      Absorb(held.End(), last, configuration);
      held.Release();
    }
    edges = made.release();
  });
  return edges;
}
