#include "KyrSubdConfusionLimitEdge.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "KyrCloneManager.h"
#include "KyrCurve.h"
#include "KyrGeoFactory.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayCrvParam.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdConfusedLoop.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdgeModelDump.h"
#include "KyrSubdIndexInClass.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdPrinters.h"
#include "KyrSubdPropagatePositionIntError.h"
#include "KyrSubdRoundedTolerance.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrSurParam.h"
#include "KyrTolerance.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqDumpSubd.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

KYR_SUBD_DEFINE_POOL(KyrSubdConfusionLimitEdge)

namespace {

constexpr unsigned kMissingLink = 0x2000c;
constexpr int kOrxSubdType = 678;

// The limit as an engine occurrence, checked live (else 0x2000d).
KyrSubdOccurence* LiveLimit(KyrSubdIntersectionEdge* limit) {
  if (!limit) KyrSubdBlockThrowInternalError();
  KyrSubdOccurence* occurrence = limit;
  if (!KyrSubdOccurence::IsLive(occurrence)) KyrSubdBlockThrowInternalError();
  return occurrence;
}

bool IsDefinite(KyrSubdPosition position) {
  return position == KyrSubdPositionIn || position == KyrSubdPositionOut;
}

// Whether an end of `edge` and the nearest end of `border` stand within the resolution of one
// another (at the resolution itself too, whatever the rounding) yet farther apart than the half
// resolution with which the face reads the edge's samples on its border: there the two operands
// read the corner apart. Where the edge's end is the foot of the border's end on the edge's curve,
// the positioning measures that foot against the border (at the distance times the cosine of the
// angle between the two) where the other order measures the border's end against the edge (at the
// whole distance): a confusion made on one reading only would join the two ends in one order and
// leave them apart in the other. An end that gives no point tells nothing.
bool EndsReadApart(KyrSubdBoundingVertex* const (&ends)[2], KyrSubdBoundingEdge* border,
                   double resolution) {
  KyrSubdBoundingVertex* const borderEnds[2] = {border->GetStart(), border->GetEnd()};
  KyrMathPoint borderPoints[2];
  for (int k = 0; k < 2; ++k)
    if (!borderEnds[k] || borderEnds[k]->GetMathPoint(borderPoints[k])) return false;
  for (KyrSubdBoundingVertex* end : ends) {
    KyrMathPoint point;
    if (!end || end->GetMathPoint(point)) return false;
    const double gap =
        std::min(point.DistanceTo(borderPoints[0]), point.DistanceTo(borderPoints[1]));
    if (gap > 0.5 * resolution && gap <= KyrSubdRoundedTolerance(resolution)) return true;
  }
  return false;
}

// Whether an end of `edge` lies off `face` by more than the engine's internal tolerance (the
// length within which the engine takes its own constructions and the confusions it records for
// the same, a tenth of the resolution), yet on `border` within the resolution. Confusing the edge
// with the border would bring that end onto the border, with the ends of the faces along both
// edges; where the edge leaves the border at an angle (it crosses the border at its other end),
// the surfaces of those faces cross there too, and no step joins them.
bool EndBesideBorder(KyrSubdConfusionLimitEdge* edge, KyrSubdConfusedFace* face,
                     KyrSubdBoundingEdge* border, double resolution) {
  KyrGeoFactory* factory = ::GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError();
  const double internal = factory->GetTolerance().GetInternalTolerance();
  for (const double ratio : {0.0, 1.0}) {
    KyrSurParam end;
    edge->EvaluateGeometricalMiddle(ratio, end);
    if (face->MathematicalCalculatePosition(end, KyrSubdBooleanFalse, internal, nullptr, nullptr,
                                            nullptr, nullptr) != KyrSubdPositionOut)
      continue;
    KyrSubdArrayBoundingEdgeP met;
    KyrSubdArrayCrvParam metParams;
    if (face->MathematicalCalculatePosition(end, KyrSubdBooleanFalse,
                                            KyrSubdRoundedTolerance(resolution), &met, &metParams,
                                            nullptr, nullptr) == KyrSubdPositionBoundary &&
        met.Find(border) >= 0)
      return true;
  }
  return false;
}

// The product of two orientations, UNSET when either is UNSET.
KyrSubdBoolean Product(KyrSubdBoolean a, KyrSubdBoolean b) {
  if (a == KyrSubdBooleanUnset || b == KyrSubdBooleanUnset) return KyrSubdBooleanUnset;
  return static_cast<KyrSubdBoolean>(static_cast<int>(a) * static_cast<int>(b));
}

}  // namespace

int KyrSubdLimitSideSwap(int code) {
  if (code == KyrSubdConfLimLeftRight) return KyrSubdConfLimRightLeft;
  if (code == KyrSubdConfLimRightLeft) return KyrSubdConfLimLeftRight;
  return code;
}

int KyrSubdLimitSideReverse(int code) {
  if (code >= KyrSubdConfLimLeftLeft && code <= KyrSubdConfLimRightRight) return 3 - code;
  return code;
}

int KyrSubdLimitSideCombine(int code, KyrSubdBoolean first, KyrSubdBoolean second) {
  const auto isSide = [](KyrSubdBoolean b) {
    return b == KyrSubdBooleanTrue || b == KyrSubdBooleanFalse;
  };
  if (code < KyrSubdConfLimLeftLeft || code > KyrSubdConfLimRightRight || !isSide(first) ||
      !isSide(second))
    KyrSubdBlockThrowInternalError();
  int firstSide = code / 2;
  int secondSide = code % 2;
  if (first == KyrSubdBooleanFalse) firstSide = 1 - firstSide;
  if (second == KyrSubdBooleanFalse) secondSide = 1 - secondSide;
  return 2 * firstSide + secondSide;
}

void KyrSubdEdgeSetContainer(KyrSubdConfusionLimitEdge* edge, KyrSubdIntersectionEdge* limit) {
  if (!edge) KyrSubdBlockThrowInternalError();
  edge->_Limit = limit;
  if (!limit || KyrSubdSession::GetSubdSession() != KyrSubdBooleanTrue) return;
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (parameters && parameters->_TrackedOccurences) parameters->_TrackedOccurences->Remove(limit);
}

// ---- Life ---------------------------------------------------------------------------------

KyrSubdConfusionLimitEdge::KyrSubdConfusionLimitEdge() = default;

KyrSubdConfusionLimitEdge::KyrSubdConfusionLimitEdge(KyrCurve* support, KyrPointOnEdgeCurve* start,
                                                     KyrPointOnEdgeCurve* end)
    : KyrSubdBoundingEdge(support, start, end) {}

KyrSubdConfusionLimitEdge::~KyrSubdConfusionLimitEdge() {
  _Limit = nullptr;
  _Flattened = nullptr;
  _InternalAdjacent = nullptr;
}

void KyrSubdConfusionLimitEdge::SetInternalAdjacent(KyrSubdConfusionLimitEdge* other) {
  _InternalAdjacent = other;
  if (other) other->_InternalAdjacent = this;
  if (!IsLive(other)) KyrSubdBlockThrowInternalError();
}

// The limit and the flattened partner both let go of this edge. The limit's corners are
// looked at in the order 0, 1, 3, 2.
KyrSubdBoolean KyrSubdConfusionLimitEdge::UnlinkForIsolation(bool raise) {
  KyrSubdBoolean answer = KyrSubdBooleanTrue;
  if (_Limit) {
    bool found = false;
    for (int corner : {0, 1, 3, 2}) {
      if (_Limit->GetConfusionLimit(corner) == this) {
        _Limit->DetachConfusionLimit(corner);
        found = true;
        break;
      }
    }
    if (!found) {
      if (raise) KyrSubdBlockThrowInternalError(kMissingLink);
      answer = KyrSubdBooleanFalse;
    }
    _Limit = nullptr;
  }
  if (_Flattened) {
    if (_Flattened->GetFlattened() == this) {
      _Flattened->_Flattened = nullptr;
      _Flattened->_FromFlattened = KyrSubdBooleanTrue;
      _Flattened = nullptr;
    } else {
      if (raise) KyrSubdBlockThrowInternalError();
      answer = KyrSubdBooleanFalse;
    }
  }
  return answer;
}

void KyrSubdConfusionLimitEdge::Isolate() {
  KyrSubdBoundingEdge::Isolate();
  UnlinkForIsolation(true);
}

KyrSubdBoolean KyrSubdConfusionLimitEdge::IsolateCleaner() {
  KyrSubdBoolean answer = KyrSubdEdge::IsolateCleaner();
  if (UnlinkForIsolation(false) != KyrSubdBooleanTrue) answer = KyrSubdBooleanFalse;
  return answer;
}

// The edge leaves its domain's chain: its neighbours, as the domain's walk gives them, are
// linked to each other.
void KyrSubdConfusionLimitEdge::DeleteFromArrays() {
  if (RetrieveEdgeDomain()) {
    KyrSubdBoundingEdge* previous = GetPreviousInEdgeDomain();
    KyrSubdBoundingEdge* next = GetNextInEdgeDomainBis();
    if (previous && previous != this) previous->SetNextInEdgeDomain(next != this ? next : nullptr);
    if (next && next != this) next->SetPreviousInEdgeDomain(previous != this ? previous : nullptr);
  }
  _Limit = nullptr;
  _Flattened = nullptr;
  _InternalAdjacent = nullptr;
  KyrSubdBoundingEdge::DeleteFromArrays();
}

void KyrSubdConfusionLimitEdge::PreDeleteClean() {
  DeleteFromArrays();
  KyrSubdBoundingEdge::PreDeleteClean();
}

// The copy stands on this edge's p-curve, in the same edge domain with the same orientations
// and position; it has no limit, partner or adjacent.
// The clone has no end vertices: the cut that asks for it links its own ones (end vertices made
// here would be replaced there and lost).
KyrSubdOccurence* KyrSubdConfusionLimitEdge::CloneSelf() {
  auto* clone = new KyrSubdConfusionLimitEdge;
  if (!clone) KyrSubdBlockThrowInternalError();
  if (KyrCurve* support = RetrievePCurve()) clone->SetSupportCurve(support);
  clone->SetOriVsClass(GetOriVsClass());
  clone->SetEdgeDomain(RetrieveEdgeDomain());
  clone->SetOriVsEdgeDomain(GetOriVsEdgeDomain());
  clone->_PropagPosiVs2DDisco = _PropagPosiVs2DDisco;
  return clone;
}

// The clone of a linked object, null when there is none or it gives none.
static KyrSubdOccurence* CloneOf(KyrSubdOccurence* object, KyrCloneManager& manager,
                                 KyrOrxHashTableWithAssoc& map) {
  return object ? object->Clone(manager, map) : nullptr;
}

// The clone is recorded in the map before anything else, so that the partner, the adjacent and
// the neighbours in the domain find it when they clone their own links back to this edge.
KyrSubdOccurence* KyrSubdConfusionLimitEdge::Clone(KyrCloneManager& manager,
                                                   KyrOrxHashTableWithAssoc& map) {
  if (KyrSubdOccurence* known = KyrSubdOccurence::Clone(manager, map)) return known;
  auto* clone = new KyrSubdConfusionLimitEdge;
  if (!clone) KyrSubdBlockThrowInternalError();
  map.Insert(this, clone);
  clone->_FromFlattened = _FromFlattened;
  clone->_PropagPosiVs2DDisco = _PropagPosiVs2DDisco;
  if (_Limit) {
    KyrSubdOccurence* limit = CloneOf(_Limit, manager, map);
    if (limit) KyrSubdEdgeSetContainer(clone, limit->CastToIntersectionEdge());
  }
  if (KyrSubdOccurence* flattened = CloneOf(_Flattened, manager, map))
    clone->_Flattened = flattened->CastToCLE();
  if (KyrSubdOccurence* adjacent = CloneOf(_InternalAdjacent, manager, map))
    clone->_InternalAdjacent = adjacent->CastToCLE();
  if (KyrVqEdgeDomain* domain = RetrieveEdgeDomain()) {
    auto* image = dynamic_cast<KyrVqEdgeDomain*>(manager.ComputeImage(domain));
    if (image) clone->SetEdgeDomain(image);
    if (KyrSubdOccurence* previous = CloneOf(GetPreviousInEdgeDomain(), manager, map))
      clone->SetPreviousInEdgeDomain(previous->CastToBoundingEdge());
    if (KyrSubdOccurence* next = CloneOf(GetNextInEdgeDomainBis(), manager, map))
      clone->SetNextInEdgeDomain(next->CastToBoundingEdge());
  }
  if (KyrCurve* support = GetSupportCurve())
    clone->SetSupportCurve(static_cast<KyrCurve*>(manager.ComputeImage(support)));
  if (KyrSubdOccurence* start = CloneOf(GetStart(), manager, map))
    clone->SetStart(start->CastToBoundingVertex());
  if (KyrSubdOccurence* end = CloneOf(GetEnd(), manager, map))
    clone->SetEnd(end->CastToBoundingVertex());
  clone->SetOriVsClass(GetOriVsClass());
  if (KyrVqEdge* edge = GetVqEdge()) {
    auto* image = dynamic_cast<KyrVqEdge*>(manager.ComputeImage(edge));
    if (!image) KyrSubdBlockThrowInternalError();
    image->LinkOccurence(clone);
  }
  return clone;
}

namespace {

// `vertex` (a bounding vertex with twin data, else 0x2000c) forgets its intersection vertex.
void ForgetInter(KyrSubdVertex* vertex) {
  auto* bounding = dynamic_cast<KyrSubdBoundingVertex*>(vertex);
  if (!bounding || !bounding->GetTwinData()) KyrSubdBlockThrowInternalError(kMissingLink);
  bounding->GetTwinData()->SetInter(nullptr);
}

// Takes `edge` out of the corner of `limit` that holds it, so that the limit's own isolation
// does not collect it; the edge forgets its limit.
void DetachFrom(KyrSubdIntersectionEdge* limit, KyrSubdConfusionLimitEdge* edge) {
  for (int corner = 0; corner < 4; ++corner)
    if (limit->GetConfusionLimit(corner) == edge) limit->DetachConfusionLimit(corner);
}

}  // namespace

// At one end of the edge the intersection vertex of the limit's vertex lets go of it; the one
// of this edge's vertex too, and the two intersection vertices become twins.
void KyrSubdConfusionLimitEdge::ReleaseLimitEnd(bool atStart) {
  KyrSubdIntersectionEdge* limit = _Limit;
  KyrSubdBoundingVertex* limitVertex = atStart ? limit->GetStart() : limit->GetEnd();
  KyrSubdBoundingVertex* own = atStart ? GetStart() : GetEnd();
  KyrSubdIntersectionVertex* iv = IsLive(limitVertex) ? limitVertex->GetTwinInter() : nullptr;
  if (!iv) return;
  KyrSubdVertex* first = iv->GetBoundingLink(1);
  KyrSubdVertex* second = iv->GetBoundingLink(-1);
  const bool firstSet = first && IsLive(first);
  const bool secondSet = second && IsLive(second);
  if (firstSet && secondSet) return;
  if (!firstSet && !secondSet) KyrSubdBlockThrowInternalError();
  const int side = firstSet ? 1 : -1;
  KyrSubdVertex* named = firstSet ? first : second;
  if (named != limitVertex || !IsLive(own)) KyrSubdBlockThrowInternalError(kMissingLink);
  iv->ClearBoundingLink(side);
  ForgetInter(named);
  KyrSubdIntersectionVertex* tv = own->GetTwinInter();
  if (tv) {
    if (tv->GetBoundingLink(side) != own) KyrSubdBlockThrowInternalError(kMissingLink);
    KyrSubdVertex* other = tv->GetBoundingLink(-side);
    if (other && IsLive(other)) KyrSubdBlockThrowInternalError();
    tv->ClearBoundingLink(side);
    ForgetInter(own);
  }
  if (KyrSubdEdge* confused = limit->GetConfusedEdge()) {
    const KyrSubdBoolean relative = limit->RetrieveConfusionRelativeOri();
    if (relative != KyrSubdBooleanTrue && relative != KyrSubdBooleanFalse)
      KyrSubdBlockThrowInternalError(0x20006);
    const bool confusedStart = (relative == KyrSubdBooleanTrue) == atStart;
    auto* corner = dynamic_cast<KyrSubdConfusionLimitVertex*>(confusedStart ? confused->GetStart()
                                                                            : confused->GetEnd());
    if (!corner) KyrSubdBlockThrowInternalError();
    const int at = iv->FindConfusionLimitCorner(corner);
    if (at < 0 || at > 3) KyrSubdBlockThrowInternalError();
    iv->UnlinkConfusionLimit(at);
  }
  if (tv) tv->LinkTwin(iv);
}

// The limit goes with its links at both ends relinked; the edge isolates itself in any case.
void KyrSubdConfusionLimitEdge::Destroy(KyrSubdArrayOccurenceP*) {
  if (_Limit) {
    KyrSubdIntersectionEdge* limit = _Limit;
    KyrSubdOccurence* occurrence = LiveLimit(limit);
    ReleaseLimitEnd(true);
    ReleaseLimitEnd(false);
    DetachFrom(limit, this);
    limit->Destroy(nullptr);
    AddInGlobalGarbageCollectorOrDelete(occurrence);
  }
  Isolate();
}

// ---- Identity -----------------------------------------------------------------------------

std::size_t KyrSubdConfusionLimitEdge::GetStaticMemoryBytes() const { return sizeof(*this); }

uint32_t KyrSubdConfusionLimitEdge::GetSubdType() const { return kConfusionLimitEdgeType; }

const char* KyrSubdConfusionLimitEdge::IsA() const { return "KyrSubdConfusionLimitEdge"; }

void KyrSubdConfusionLimitEdge::GetName(char* buffer, KyrSubdBoolean inLine) {
  if (!buffer) return;
  std::strcpy(buffer, inLine == KyrSubdBooleanTrue ? "CLE" : "SubdConfusionLimitEdge");
}

int KyrSubdConfusionLimitEdge::GetOrxSubdType() const { return kOrxSubdType; }

KyrSubdBoolean KyrSubdConfusionLimitEdge::IsCLE() const { return KyrSubdBooleanTrue; }

KyrSubdConfusionLimitEdge* KyrSubdConfusionLimitEdge::CastToCLE() { return this; }

KyrSubdBoolean KyrSubdConfusionLimitEdge::IsModifiable() { return KyrSubdBooleanTrue; }

KyrSubdBoolean KyrSubdConfusionLimitEdge::_IsMultiConfusedReference() { return KyrSubdBooleanTrue; }

void KyrSubdConfusionLimitEdge::SetToSimplify(KyrSubdBoolean) {}

KyrSubdEdge* KyrSubdConfusionLimitEdge::GetFlattened() { return _Flattened; }

KyrSubdPosition KyrSubdConfusionLimitEdge::RetrievePositionVs2DDisconnector() {
  return _PropagPosiVs2DDisco;
}

KyrSubdIntersectionEdge* KyrSubdConfusionLimitEdge::RetrieveIE() { return _Limit; }

// A limit edge has no class of its own: its class is its limit's, and so is its edge curve.
KyrEdgeCurve* KyrSubdConfusionLimitEdge::RetrieveEdgeCurve(short* orientation) {
  KyrSubdOccurence* limit = _Limit;
  if (GetClass() || !_Limit || !IsLive(limit)) return KyrSubdBoundingEdge::RetrieveEdgeCurve(orientation);
  return _Limit->RetrieveEdgeCurve(orientation);
}

// ---- Links through the limit --------------------------------------------------------------

KyrSubdOccurence* KyrSubdConfusionLimitEdge::RetrieveConfusedOccurence() {
  return LiveLimit(_Limit)->RetrieveConfusedOccurence();
}

KyrVqCell* KyrSubdConfusionLimitEdge::RetrieveClass() {
  if (GetClass()) KyrSubdBlockThrowInternalError();
  if (!_Limit) return nullptr;
  return LiveLimit(_Limit)->RetrieveClass();
}

KyrSubdOccurence* KyrSubdConfusionLimitEdge::RetrieveClassifiableOcc() {
  if (GetClass()) KyrSubdBlockThrowInternalError();
  return _Limit;
}

KyrSubdBoolean KyrSubdConfusionLimitEdge::RetrieveOriVsLimit() {
  KyrSubdEdge* limit = LiveLimit(_Limit)->CastToEdge();
  if (!limit) KyrSubdBlockThrowInternalError();
  return Product(GetOriVsClass(), limit->GetOriVsClass());
}

// The state goes to the limit, or stays on this edge without limit; then it crosses the
// confusion link once: the confused edge forgets this edge for the time of its propagation so
// that it does not come back.
void KyrSubdConfusionLimitEdge::PropagateMultiConfused(KyrSubdBoolean state) {
  if (_Limit)
    LiveLimit(_Limit)->PropagateMultiConfused(state);
  else
    SetMultiConfused(state);
  KyrSubdEdge* confused = GetConfusedEdge();
  if (!confused) return;
  if (!IsLive(confused)) KyrSubdBlockThrowInternalError();
  KyrSubdEdge* back = confused->GetConfusedEdge();
  confused->SetConfusedEdge(nullptr);
  confused->PropagateMultiConfused(state);
  confused->SetConfusedEdge(back);
}

void KyrSubdConfusionLimitEdge::GetLinkedToDuplicateWith(KyrSubdArrayOccurenceP& linked) {
  if (_Limit) linked.Add(_Limit);
  if (GetConfusedEdge()) linked.Add(GetConfusedEdge());
  if (GetStart()) linked.Add(GetStart());
  if (GetEnd()) linked.Add(GetEnd());
}

KyrSubdStatus KyrSubdConfusionLimitEdge::Separate(KyrSubdOccurence*& treated,
                                                  KyrSubdArrayOccurenceP& pieces) {
  if (!treated) KyrSubdBlockThrowInternalError();
  const KyrSubdStatus status = treated->IsSeparatedByConfusionLimitEdge(this, pieces);
  if (status == KyrSubdStatusReplaced) {
    treated->Isolate();
    AddInGlobalGarbageCollectorOrDelete(treated);
    treated = nullptr;
  }
  return status;
}

KyrSubdPosition KyrSubdConfusionLimitEdge::Position(KyrSubdOccurence* other,
                                                    KyrSubdPosition& position) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError();
  position = other->IsPositionnedByConfusionLimitEdge(this);
  return position;
}

KyrSubdBoolean KyrSubdConfusionLimitEdge::SubdCleaner(int mode,
                                                      KyrSubdArrayOccurenceP* occurrences) {
  return _SubdCleaner(static_cast<KyrSubdBoolean>(mode), occurrences);
}

KyrSubdStatus KyrSubdConfusionLimitEdge::DisconnectInterior(KyrSubdArrayOccurenceP& results) {
  return EdgeDisconnectInterior(results, nullptr, nullptr);
}

// ---- Dumps --------------------------------------------------------------------------------

void KyrSubdConfusionLimitEdge::SubdDumpDebug(KyrSubdBoolean inLine) {
  KyrSubdBoundingEdge::SubdDumpDebug(inLine);
  if (inLine != KyrSubdBooleanFalse) return;
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << "  _Limit                :  ";
  if (_Limit) {
    KyrSubdOccurence* limit = LiveLimit(_Limit);
    limit->SubdDumpDebug(KyrSubdBooleanTrue);
    out << KyrOrxEndl << "  Dump VqEdge[";
    KyrVqCell* cell = limit->GetClass();
    if (cell) out << static_cast<unsigned>(cell->GetTag());
    out << "] Of _Limit" << KyrOrxEndl;
    // The model edge's engine dump, guarded so that a platform error only writes a line.
    try {
      if (auto* edge = dynamic_cast<KyrVqEdge*>(cell)) edge->SubdDump(1);
    } catch (KyrError& error) {
      if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
      error.Flush();
      out << "  **** Dump VqEdge KO ****" << KyrOrxEndl;
    }
  } else {
    out << "(NULL)";
  }
  out << KyrOrxEndl << "  _InternalAdjacent     :  ";
  if (_InternalAdjacent)
    _InternalAdjacent->SubdDumpDebug(KyrSubdBooleanTrue);
  else
    out << "(NULL)";
  out << KyrOrxEndl << "  _Flattened            :  ";
  if (_Flattened)
    _Flattened->SubdDumpDebug(KyrSubdBooleanTrue);
  else
    out << "(NULL)";
  out << KyrOrxEndl << "  _FromFlattened        =  ";
  KyrSubdDumpBoolean(_FromFlattened);
  out << KyrOrxEndl << "  _PropagPosiVs2DDisco  =  ";
  KyrSubdDumpPosition(_PropagPosiVs2DDisco);
  out << KyrOrxEndl;
}

void KyrSubdConfusionLimitEdge::Dump(KyrOrxOutput& out) {
  KyrSubdDumpLimitEdgeHeader(out, *this);
  out << " 1) CLE";
  KyrSubdDumpBracketed(out, " with Limit [ ", _Limit, " NULL Limit");
  out << "." << KyrOrxEndl;
  if (KyrSubdEdge* confused = GetConfusedEdge()) {
    out << " 1.) CLE with ConfusedEdge [ ";
    KyrVqDumpSubdOccurence(out, confused);
    out << " ]." << KyrOrxEndl;
  }
}

// ---- Members of the later steps -----------------------------------------------------------

KyrSubdEdgeCurve* KyrSubdConfusionLimitEdge::RetrieveLimitEdgeCurve() {
  if (!_Limit) return nullptr;
  KyrSubdOccurence* container = LiveLimit(_Limit)->GetContainer();
  return container ? container->CastToEdgeCurve() : nullptr;
}

// The mark keeps TRUE and FALSE as they are; any other positive state marks 2, the rest 0. The
// face is that of the edge's loop, a confused face held by the face it lies on.
void KyrSubdConfusionLimitEdge::SetHomogenizeOnFaces(KyrSubdBoolean state) {
  KyrSubdFace* face = RetrieveLoopFace();
  if (!face) return;
  KyrSubdOccurence* container = face->GetContainer();
  if (!IsLive(container) || container->IsFace() != KyrSubdBooleanTrue)
    KyrSubdBlockThrowInternalError();
  const int8_t mark = state == KyrSubdBooleanTrue || state == KyrSubdBooleanFalse
                          ? static_cast<int8_t>(state)
                          : static_cast<int8_t>(state > 0 ? 2 : 0);
  face->SetHomogenizeMark(mark);
  if (auto* containerFace = dynamic_cast<KyrSubdFace*>(container))
    containerFace->SetHomogenizeMark(mark);
}

namespace {

// The intersection vertex that stands for `vertex`: an intersection vertex's twin is its
// InterLink; any other vertex names it in its twin data, which must exist (else 0x2000c).
KyrSubdIntersectionVertex* InterOf(KyrSubdVertex* vertex) {
  if (KyrSubdIntersectionVertex* inter = vertex->CastToIntersectionVertex()) {
    KyrSubdVertex* link = inter->GetInterLink();
    return link ? link->CastToIntersectionVertex() : nullptr;
  }
  auto* bounding = dynamic_cast<KyrSubdBoundingVertex*>(vertex);
  if (!bounding || !bounding->GetTwinData()) KyrSubdBlockThrowInternalError(kMissingLink);
  return bounding->GetTwinInter();
}

// The face of a limit edge: its bounding face, else the engine face of its loop (a confused
// face is no bounding face).
KyrSubdFace* FaceOf(KyrSubdConfusionLimitEdge* edge) { return edge->RetrieveLoopFace(); }

// The limit of `edge` whose face is `face`; with several, the one at `corner` when it is one
// of them, else the first found; null when none.
KyrSubdConfusionLimitEdge* LimitOnFace(KyrSubdIntersectionEdge* edge, int corner,
                                       KyrSubdFace* face) {
  KyrSubdConfusionLimitEdge* found = nullptr;
  for (int c = 0; c < 4; ++c) {
    KyrSubdConfusionLimitEdge* limit = edge->GetConfusionLimit(c);
    if (!limit || FaceOf(limit) != face) continue;
    if (!found || c == corner) found = limit;
  }
  return found;
}

}  // namespace

// The other edge grows the confusion from its own side: the limit type is swapped and so are
// the two points it hands back.
KyrSubdBoolean KyrSubdConfusionLimitEdge::CalculateConfusion(
    KyrSubdEdge* edge, KyrPointOnEdgeCurve* p1, KyrPointOnEdgeCurve* p2, KyrPointOnEdgeCurve* p3,
    KyrPointOnEdgeCurve* p4, KyrSubdVertex* vertex, int corner, KyrSubdVertex*& oVertex,
    KyrPointOnEdgeCurve*& oPoint1, KyrPointOnEdgeCurve*& oPoint2, KyrSubdBoolean& oCorner) {
  KyrSubdOccurence* checkedVertex = vertex;
  KyrSubdOccurence* checkedEdge = edge;
  if (!IsLive(checkedVertex) || !IsLive(checkedEdge)) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* found = nullptr;
  const KyrSubdBoolean answer = edge->ConfusionIsCalculatedOnEdge(
      this, p1, p2, p3, p4, InterOf(vertex), KyrSubdLimitSideSwap(corner), found, oPoint2, oPoint1,
      oCorner);
  if (found) oVertex = found->GetInterLink();
  return answer;
}

namespace {

// The boundary disconnection of `edge` (the limit of `limitEdge` or the limit's twin): the
// intersection edge's worker with the limit as reference, as the intersection edge's own
// boundary disconnection does for itself and its twin.
void DisconnectBoundaryFromLimit(KyrSubdIntersectionEdge* edge,
                                 KyrSubdConfusionLimitEdge* limitEdge) {
  if (!edge || !limitEdge) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionEdge::DisconnectBoundaryWorker(edge, limitEdge->GetLimit());
}

// At a corner shared by coincident faces a bounding vertex of the limit edge (or the vertex
// adjacent to it, the end of the next limit edge of the loop) holds the intersection vertices of
// several face pairs, each with its own model vertex, while a bounding vertex is disconnected
// with one at most: they are made one first. The vertex is tied to its adjacent vertex as its
// twin beforehand (as its interior disconnection will tie them), so that the edge of the adjacent
// vertex counts as a carrier when the limits of the merged vertices move to the survivor.
// The merge makes one model vertex of several: intersection vertices of the former ones that
// lie inside one limit edge now stand for one point of it twice, and the edge's cut would make a
// piece of no length between them; each such pair is made one as the corner's own vertices are.
void MergeCornerIntersectionVertices(KyrSubdBoundingVertex* vertex) {
  if (!vertex || vertex->GetIsoDimContentsCount() < 2) return;
  KyrSubdBoundingVertex* adjacent = vertex->GetAdjacentVertex();
  if (adjacent && !vertex->GetTwinData()) {
    vertex->CreateTwinData();
    if (!adjacent->GetTwinData()) adjacent->CreateTwinData();
    vertex->LinkTwin(adjacent);
  }
  KyrSubdArrayOccurenceP others;
  vertex->PrepareDisconnection(&others);
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  for (int i = 0; i < others.GetCount(); ++i) {
    KyrSubdOccurence* first = others[i];
    KyrSubdIntersectionVertex* kept =
        KyrSubdOccurence::IsLive(first) ? first->CastToIntersectionVertex() : nullptr;
    KyrSubdOccurence* holder = kept ? kept->GetContainer() : nullptr;
    if (!holder || holder->IsCLE() != KyrSubdBooleanTrue) continue;
    for (int j = i + 1; j < others.GetCount(); ++j) {
      KyrSubdOccurence* second = others[j];
      KyrSubdIntersectionVertex* other =
          KyrSubdOccurence::IsLive(second) ? second->CastToIntersectionVertex() : nullptr;
      if (!other || other->GetContainer() != holder) continue;
      KyrSubdIntersectionVertex::HomogenizeVsVertex(kept, other);
      if (kept->EliminateRedundancy(configuration, other) != 2) continue;
      other->Isolate();
      KyrSubdOccurence* occurrence = other;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
    }
  }
}

}  // namespace

// Cuts the limit and its twin at the boundary of this edge. The internal adjacent goes first,
// with the mutual link cut so that it does not come back here.
void KyrSubdConfusionLimitEdge::DisconnectBoundary(KyrSubdBoolean) {
  KyrSubdBoundingVertex* start = GetStart();
  KyrSubdBoundingVertex* end = GetEnd();
  if (!IsLive(start) || !IsLive(end)) KyrSubdBlockThrowInternalError();
  if (start->GetIsoDimContentsCount() == 0 && end->GetIsoDimContentsCount() == 0) return;
  for (KyrSubdBoundingVertex* extremity : {start, end}) {
    MergeCornerIntersectionVertices(extremity);
    MergeCornerIntersectionVertices(extremity->GetAdjacentVertex());
  }
  if (KyrSubdConfusionLimitEdge* adjacent = _InternalAdjacent) {
    _InternalAdjacent = nullptr;
    adjacent->_InternalAdjacent = nullptr;
    adjacent->DisconnectBoundary(KyrSubdBooleanFalse);
    KyrSubdOccurence* checked = adjacent;
    if (!IsLive(checked)) KyrSubdBlockThrowInternalError();
    SetInternalAdjacent(adjacent);
  }
  KyrSubdOccurence* limit = _Limit;
  if (!IsLive(limit)) KyrSubdBlockThrowInternalError();
  if (KyrSubdIntersectionEdge* twin = _Limit->GetInter())
    DisconnectBoundaryFromLimit(twin, this);
  DisconnectBoundaryFromLimit(_Limit, this);
}

namespace {

// The confused loop that chains `edge`; none raises the internal error.
KyrSubdConfusedLoop* LoopOf(KyrSubdConfusionLimitEdge* edge) {
  KyrVqEdgeDomain* domain = edge->RetrieveEdgeDomain();
  auto* loop = domain ? dynamic_cast<KyrSubdConfusedLoop*>(domain) : nullptr;
  if (!loop) KyrSubdBlockThrowInternalError();
  return loop;
}

int TagOf(KyrVqCell* cell) { return cell ? cell->GetTag() : 0; }

}  // namespace

// The side of the edge against the confused face: a confusion of its own puts it on the
// boundary; otherwise a cached side, else the geometry, decides; an edge degenerated to a point
// or lying on the face's border without a confusion of its own goes out.
KyrSubdPosition KyrSubdConfusionLimitEdge::IsPositionnedByConfusedFace(KyrSubdConfusedFace* face) {
  KyrSubdOccurence* checkedFace = face;
  if (!IsLive(checkedFace)) KyrSubdBlockThrowInternalError();
  const double resolution = GetFactoryResolution();

  // Out of the loop, with the side stored.
  const auto goOut = [this] {
    _PropagPosiVs2DDisco = KyrSubdPositionOut;
    SetEdgeDomain(nullptr);
    return KyrSubdPositionOut;
  };
  // A definite side is final: In puts the limit in the face, Out takes the edge out of its loop.
  const auto final = [&](KyrSubdPosition position) {
    if (position == KyrSubdPositionIn) {
      face->LinkLowerDimContent(LiveLimit(_Limit), 0);
    } else if (position == KyrSubdPositionOut) {
      SetEdgeDomain(nullptr);
    }
    return position;
  };
  // A definite side found now spreads along the loop first.
  const auto decided = [&](KyrSubdPosition position) {
    _PropagPosiVs2DDisco = position;
    LoopOf(this)->PropagateLimitPositions();
    return final(position);
  };
  // The edge lies on the border without being confused there: its ends become one vertex.
  const auto drop = [&](KyrVqCell* startCell, KyrVqCell* endCell) {
    if (startCell != endCell) startCell->Merge(endCell, nullptr);
    return goOut();
  };

  if (GetConfusedEdge() || GetMultiConfused() == KyrSubdBooleanTrue) {
    _PropagPosiVs2DDisco = KyrSubdPositionBoundary;
    return KyrSubdPositionBoundary;
  }
  if (IsDefinite(_PropagPosiVs2DDisco)) return final(_PropagPosiVs2DDisco);
  if (_PropagPosiVs2DDisco == KyrSubdPositionBoundary) KyrSubdBlockThrowInternalError(0x20010);

  KyrSubdBoundingVertex* start = GetStart();
  KyrSubdBoundingVertex* end = GetEnd();
  if (!IsLive(start) || !IsLive(end)) KyrSubdBlockThrowInternalError();
  KyrVqCell* startCell = start->GetClass();
  KyrVqCell* endCell = end->GetClass();
  if (!startCell || !endCell) KyrSubdBlockThrowInternalError();
  KyrSubdStatus elimination = KyrSubdStatusKept;
  if (startCell == endCell) {
    elimination = EliminateDegeneratedEdge();
  } else {
    KyrVqVertex* vertex = nullptr;
    if (WillBeDegenerated(vertex) == KyrSubdBooleanTrue) {
      if (!vertex) KyrSubdBlockThrowInternalError();
      const double gap = vertex->ComputeGap();
      elimination = EliminateDegeneratedEdge(2.0 * (gap > resolution ? gap : resolution));
    }
  }
  if (elimination == KyrSubdStatusReplaced) return goOut();
  if (elimination != KyrSubdStatusKept) KyrSubdBlockThrowInternalError();

  KyrSubdBoolean onBoundary = KyrSubdBooleanFalse;
  KyrSubdBoundingEdge* border = nullptr;
  const KyrSubdPosition position = face->PositionEdgeByMiddleOnSurface(this, onBoundary, border);
  if (IsDefinite(position)) return decided(position);
  if (position != KyrSubdPositionBoundary) KyrSubdBlockThrowInternalError(0x20003);
  if (onBoundary == KyrSubdBooleanTrue) return drop(startCell, endCell);

  // On the border without a confusion recorded there: a missed confusion.
  const int faceTag = TagOf(face->GetClass());
  const int edgeTag = TagOf(RetrieveClass());
  if (!border) border = face->PositionEdgeByMiddle(this);
  // A confusion the intersection did not find: from the fix on the edge goes out, below it the
  // trace tells of it and the positioning stops.
  const auto positioningFixed = [] {
    KyrSubdParameters* parameters =
        KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
    KyrSoftwareConfiguration* configuration =
        parameters ? parameters->_SoftwareConfiguration : nullptr;
    const int level = configuration ? configuration->GetOrxLevel("") : 0;
    return level >= KyrOrxVersionLevel_Boolean_ConfusionPositioningFix1;
  };
  const auto notDetected = [&](bool borderFound) {
    if (positioningFixed()) {
      _PropagPosiVs2DDisco = KyrSubdPositionOut;
      LoopOf(this)->PropagateLimitPositions();
      SetEdgeDomain(nullptr);
      return KyrSubdPositionOut;
    }
    KyrOrxOutput& out = KyrOrxOutput::GetOut();
    out << std::string(50, '<').c_str() << "\n"
        << "ERROR : confusion CLE[" << edgeTag << "]/Face[" << faceTag << "] not detected\n";
    if (!borderFound) out << "        Border not found \n";
    out << std::string(50, '>').c_str() << "\n";
    KyrSubdBlockThrowInternalError(0x20010);
  };
  if (!border) return notDetected(false);
  // Ends the two operands read apart (from the fix on): no confusion is made on one reading
  // only, and the edge goes out as one the intersection did not find.
  KyrSubdBoundingVertex* const limitEnds[2] = {start, end};
  if (positioningFixed() && (EndsReadApart(limitEnds, border, resolution) ||
                             EndBesideBorder(this, face, border, resolution)))
    return notDetected(true);
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << std::string(50, '<').c_str() << "\n"
      << "MissedConfusion between CLE[" << edgeTag << "]/Edge[" << TagOf(border->RetrieveClass())
      << "]@Face[" << faceTag << "]"
      << "\n"
      << std::string(50, '>').c_str() << "\n";
  KyrSubdConfusedEdge* made = nullptr;
  const KyrSubdStatus status = border->CreateMissedConfusion(this, made);
  if (status == KyrSubdStatusReplaced) return drop(startCell, endCell);
  if (status != KyrSubdStatusKept) KyrSubdBlockThrowInternalError();
  if (made) {
    _PropagPosiVs2DDisco = KyrSubdPositionBoundary;
    return KyrSubdPositionBoundary;
  }
  return notDetected(true);
}

// The edge's own face and the face that holds the confusion count the flattening; the confusion
// is the limit's, else that of the limit's partner edge, and without either only the own face
// counts.
void KyrSubdConfusionLimitEdge::SetFlattenedContainerFace(KyrSubdBoolean state) {
  if (KyrSubdBoundingFace* face = RetrieveFace()) face->UpdateFlattened(state);
  if (!IsLive(_Limit)) KyrSubdBlockThrowInternalError();
  KyrSubdEdge* confused = _Limit->GetConfusedEdge();
  if (!confused) {
    KyrSubdIntersectionEdge* other = _Limit->GetInter();
    if (!IsLive(other)) KyrSubdBlockThrowInternalError();
    confused = other->GetConfusedEdge();
    if (!confused) return;
  }
  KyrSubdOccurence* container = confused->GetContainer();
  if (!IsLive(container)) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingFace* face = container->RetrieveFace();
  if (!IsLive(face)) KyrSubdBlockThrowInternalError();
  face->UpdateFlattened(state);
}

void KyrSubdConfusionLimitEdge::HomogenizeCuttings() {
  const KyrSubdBoolean touched = IsTouched();
  if (touched == KyrSubdBooleanTrue)
    _HomogenizeCuttings();
  else if (touched != KyrSubdBooleanFalse)
    KyrSubdBlockThrowInternalError();
}

namespace {

// The twin of `vertex` (through its twin data), null when it has none.
KyrSubdBoundingVertex* TwinOf(KyrSubdBoundingVertex* vertex) {
  KyrSubdTwinVertexData* data = vertex ? vertex->GetTwinData() : nullptr;
  return data ? data->GetTwin() : nullptr;
}

// `before` and `after`, left without twin by the vertices that went between them, become
// twins; anything else leaves them as they are.
void RelinkTwinsAcross(KyrSubdBoundingVertex* before, KyrSubdBoundingVertex* after) {
  KyrSubdOccurence* first = before;
  KyrSubdOccurence* second = after;
  if (!KyrSubdOccurence::IsLive(first) || !KyrSubdOccurence::IsLive(second) || before == after)
    return;
  if (!before->GetTwinData() || !after->GetTwinData()) return;
  if (TwinOf(before) || TwinOf(after)) return;
  before->LinkTwin(after);
}

}  // namespace

void KyrSubdConfusionLimitEdge::DestroyImpasse(int, KyrVqVertex*, KyrVqVertex*, KyrSubdBoolean) {
  LiveLimit(_Limit);
  KyrSubdIntersectionEdge::RemoveFromEdgeDomain(_Limit, this, nullptr);
}

// A degenerated edge moves onto the intersection edge of its confusion when it has one, leaves
// its loop, and its limit goes; the edge itself stays for its caller to discard.
void KyrSubdConfusionLimitEdge::DestroyDegeneratedEdge(KyrVqListCells* removed) {
  bool flattened = false;
  if (KyrSubdEdge* confused = GetConfusedEdge()) {
    KyrSubdIntersectionEdge* inter = confused->RetrieveIE();
    if (static_cast<KyrSubdEdge*>(inter) != confused) {
      // A limit edge and its confused partner cover one stretch. A limit edge shrunk to one
      // point whose confusion runs between two model vertices is a broken pairing (the cut gave
      // the confusion to the wrong piece): laying the point on that stretch would merge its two
      // vertices, so it is refused before anything moves.
      KyrSubdBoundingVertex* from = inter ? inter->GetStart() : nullptr;
      KyrSubdBoundingVertex* to = inter ? inter->GetEnd() : nullptr;
      KyrVqCell* own = GetStart() ? GetStart()->GetClass() : nullptr;
      if (own && GetEnd() && GetEnd()->GetClass() == own && from && to &&
          from->GetClass() != to->GetClass())
        KyrSubdBlockThrowInternalError(0x2000c);
      Flatten(inter, KyrSubdBooleanFalse);
      confused->Isolate();
      KyrSubdOccurence* occurrence = confused;
      AddInGlobalGarbageCollectorOrDelete(occurrence);
      SetConfusedEdge(nullptr);
      flattened = true;
    }
  }
  KyrSubdIntersectionEdge* limit = _Limit;
  KyrSubdOccurence* occurrence = LiveLimit(limit);
  KyrSubdIntersectionEdge::RemoveFromEdgeDomain(limit, this, removed);
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  const int operation = parameters ? static_cast<int>(parameters->_OperationType) : -1;
  const bool cut = operation != 8 && operation != 9 && !flattened;
  if (cut) limit->UnlinkConfusedEdge();
  if (KyrSubdIntersectionEdge* twin = limit->GetInter()) {
    KyrSubdIntersectionEdge::RemoveFromEdgeDomain(twin, nullptr, removed);
    if (cut) twin->UnlinkConfusedEdge();
  }
  DetachFrom(limit, this);
  // The limit and this edge each stand between two twin pairs of vertices at one point: once
  // they are gone, the vertices across them (the ends of the neighbouring pieces) become twins,
  // so that the chains of intersection edges and of the loop close over the point.
  KyrSubdBoundingVertex* limitBefore = TwinOf(limit->GetStart());
  KyrSubdBoundingVertex* limitAfter = TwinOf(limit->GetEnd());
  limit->Destroy(nullptr);
  AddInGlobalGarbageCollectorOrDelete(occurrence);
  _Limit = nullptr;
  RelinkTwinsAcross(limitBefore, limitAfter);
  KyrSubdBoundingVertex* before = TwinOf(GetStart());
  KyrSubdBoundingVertex* after = TwinOf(GetEnd());
  // The edge's own end vertices leave with it: they would stay among their model vertex's
  // occurrences while naming an edge that is gone.
  Isolate();
  RelinkTwinsAcross(before, after);
}

// The limit's own edge curves first; a limit without any answers through its partner edge when
// that partner lies on a confusion (the border of the confusion and the edge across the shell),
// and through the bounding edge's own search when it has no partner.
void KyrSubdConfusionLimitEdge::RetrieveLeftRight(KyrSubdArrayOccurenceP& faces,
                                                  KyrSubdBoundingEdge*& left,
                                                  KyrSubdBoundingEdge*& right) {
  if (!_Limit) KyrSubdBlockThrowInternalError(0x2000c);
  KyrSubdEdge* ownLeft = _Limit->GetLeft();
  KyrSubdEdge* ownRight = _Limit->GetRight();
  left = ownLeft ? ownLeft->CastToBoundingEdge() : nullptr;
  right = ownRight ? ownRight->CastToBoundingEdge() : nullptr;
  if (ownLeft || ownRight) return;
  KyrSubdIntersectionEdge* other = _Limit->GetInter();
  if (!other) {
    _RetrieveLeftRight(faces, left, right);
    return;
  }
  if (other->GetIsoDimContainer() != KyrSubdBooleanTrue) return;
  KyrSubdEdge* confused = other->GetConfusedEdge();
  if (!IsLive(confused)) KyrSubdBlockThrowInternalError();
  KyrSubdEdge* border = confused->RetrieveBorder();
  left = border ? border->CastToBoundingEdge() : nullptr;
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrVqShell* shell = parameters ? parameters->_CurrentShell : nullptr;
  KyrSubdEdge* across = border && shell ? border->GetAdjacentEdge(shell, 1) : nullptr;
  right = across ? across->CastToBoundingEdge() : nullptr;
}

// The limit's edge curve on one side, with its orientation taken through the limit's.
KyrSubdBoundingEdge* KyrSubdConfusionLimitEdge::RetrieveSide(KyrSubdEdge* curve,
                                                             KyrSubdBoolean& orientation) {
  orientation = KyrSubdBooleanUnset;
  if (!curve) return nullptr;
  const int own = curve->GetOriVsClass();
  const int limit = _Limit->GetOriVsClass();
  if (own == KyrSubdBooleanUnset || limit == KyrSubdBooleanUnset)
    KyrSubdBlockThrowInternalError(0x20006);
  orientation = static_cast<KyrSubdBoolean>(own * limit);
  return curve->CastToBoundingEdge();
}

KyrSubdBoundingEdge* KyrSubdConfusionLimitEdge::RetrieveLeft(KyrSubdBoolean& orientation) {
  if (!_Limit) KyrSubdBlockThrowInternalError(0x2000c);
  return RetrieveSide(_Limit->GetLeft(), orientation);
}

KyrSubdBoundingEdge* KyrSubdConfusionLimitEdge::RetrieveRight(KyrSubdBoolean& orientation) {
  if (!_Limit) KyrSubdBlockThrowInternalError(0x2000c);
  return RetrieveSide(_Limit->GetRight(), orientation);
}

// The homologue is the limit that another intersection edge of the same model edge holds at the
// swapped corner on the twin confused face; older levels insist that it exists.
void KyrSubdConfusionLimitEdge::SetMultiConfusedOnHomologue(KyrSubdBoolean flag) {
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  const int level = configuration ? configuration->GetOrxLevel("") : 0;
  LiveLimit(_Limit);
  KyrSubdFace* face = FaceOf(this);
  KyrVqCell* cell = RetrieveClass();
  KyrVqEdge* model = cell ? cell->CastToEdge() : nullptr;
  if (!IsLive(face) || !model) KyrSubdBlockThrowInternalError();
  KyrSubdFace* twin = face->GetConfusedFace();
  if (!IsLive(twin) || twin->IsCF() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
  const int corner = KyrSubdLimitSideSwap(_Limit->GetConfusionLimitCorner(this));
  KyrSubdConfusionLimitEdge* homologue = nullptr;
  KyrSubdArrayMemEdgeP& occurrences = model->GetOccurences();
  for (int i = 0; i < occurrences.GetCount() && !homologue; ++i) {
    KyrSubdEdge* occurrence = occurrences[i];
    if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdIntersectionEdge* other = occurrence->CastToIntersectionEdge();
    if (!other || other == _Limit || other->HasConfusionLimit() != KyrSubdBooleanTrue) continue;
    homologue = LimitOnFace(other, corner, twin);
  }
  if (homologue) {
    homologue->SetMultiConfused(flag);
    return;
  }
  if (level < KyrOrxVersionLevel_BodyHealer_MultipleFixes) KyrSubdBlockThrowInternalError();
}

// The confusion of a multi-confused edge is given up: the edge moves onto its intersection edge.
void KyrSubdConfusionLimitEdge::DestroyMultiConfused() {
  KyrSubdEdge* confused = GetConfusedEdge();
  if (!confused) return;
  KyrSubdIntersectionEdge* inter = confused->RetrieveIE();
  KyrSubdOccurence* checked = inter;
  if (!IsLive(checked) || inter->GetInter()) KyrSubdBlockThrowInternalError();
  Flatten(inter, KyrSubdBooleanFalse);
  confused->Isolate();
  KyrSubdOccurence* occurrence = confused;
  AddInGlobalGarbageCollectorOrDelete(occurrence);
}

// ---- Position along the confused loop ---------------------------------------------------------

namespace {

[[noreturn]] void ThrowPropagation(unsigned code, const char* file, int line) {
  throw *KyrSubdPropagatePositionIntError(code).Setup(file, line);
}

}  // namespace

// An unset position is settled by the end vertices: a definite side at one end is taken and
// carried on through the other end; two undecided ends of one kind make the edge Unknown.
void KyrSubdConfusionLimitEdge::PropagatePositionVs2DDisco() {
  switch (_PropagPosiVs2DDisco) {
    case KyrSubdPositionIn:
    case KyrSubdPositionUnknown:
    case KyrSubdPositionBoundary:
    case KyrSubdPositionOut:
      return;
    case KyrSubdPositionUnset:
      break;
    default:
      KyrSubdBlockThrowInternalError();
      return;
  }
  KyrSubdBoundingVertex* start = GetStart();
  KyrSubdBoundingVertex* end = GetEnd();
  if (!IsLive(start) || !IsLive(end)) ThrowPropagation(0x20006, __FILE__, __LINE__);
  const KyrSubdPosition a = start->RetrievePositionVs2DDisconnector();
  const KyrSubdPosition b = end->RetrievePositionVs2DDisconnector();
  if (IsDefinite(a)) {
    _PropagPosiVs2DDisco = a;
    if (IsDefinite(b) && b != a) ThrowPropagation(0x20006, __FILE__, __LINE__);
    if (b == KyrSubdPositionUnknown || b == KyrSubdPositionUnset)
      end->PropagatePosition();
    else if (b == KyrSubdPositionBoundary)
      KyrSubdBlockThrowInternalError();
    return;
  }
  if (IsDefinite(b)) {
    _PropagPosiVs2DDisco = b;
    start->PropagatePosition();
    return;
  }
  const auto undecided = [](KyrSubdPosition p) {
    return p == KyrSubdPositionUnknown || p == KyrSubdPositionBoundary || p == KyrSubdPositionUnset;
  };
  if (!undecided(a)) KyrSubdBlockThrowInternalError(0x20003);
  if (!undecided(b)) KyrSubdBlockThrowInternalError(0x20003);
  if ((a == KyrSubdPositionUnknown && b == KyrSubdPositionUnknown) ||
      (a == KyrSubdPositionBoundary && b == KyrSubdPositionBoundary))
    _PropagPosiVs2DDisco = KyrSubdPositionUnknown;
}
