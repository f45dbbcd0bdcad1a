/*
 * Implements one use of a model edge inside a loop or wire: its neighbour in a shell, its
 * modifiable state, and its part in separating, positioning and cutting topology. Much of the
 * behaviour depends on optional twin data, which BecomeTwin creates and CleanTwin or Isolate
 * frees. Some methods throw when that data is absent, while others give a neutral answer or fall
 * back on the scar state of the model edge. Operations between two occurrences use double
 * dispatch: the edge calls the other object, which calls back with its own type. Cutting and
 * neighbour search also read the session parameters, above all the current shell.
 */
#include "KyrSubdEdgeCurve.h"

#include <cstdio>

#include "KyrBody.h"
#include "KyrOrxDiagnosis.h"
#include "KyrSubdAdjacentLink.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCutting.h"
#include "KyrSubdEdgeLevels.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTwinEdgeData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOpInError.h"
#include "KyrTopology.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"

namespace {

// Raised where a link that the code relies on is absent, such as twin data that was never made.
constexpr unsigned kBrokenLink = 0x2000c;
// Position passed to GetNibble and SetNibble for the modifiable state, so reader and writer must
// share it.
constexpr int kModifiableShift = 20;

}  // namespace

KYR_SUBD_DEFINE_POOL(KyrSubdEdgeCurve);

KyrSubdEdgeCurve::KyrSubdEdgeCurve() = default;

KyrSubdEdgeCurve::KyrSubdEdgeCurve(KyrCurve* support, KyrPointOnEdgeCurve* start,
                                   KyrPointOnEdgeCurve* end)
    : KyrSubdBoundingEdge(support, start, end) {}

// Only the pointer is dropped here. The twin data is deleted by DropTwinData, which CleanTwin and
// Isolate call.
KyrSubdEdgeCurve::~KyrSubdEdgeCurve() { twinData_ = nullptr; }

std::size_t KyrSubdEdgeCurve::GetStaticMemoryBytes() const { return sizeof(KyrSubdEdgeCurve); }

uint32_t KyrSubdEdgeCurve::GetSubdType() const { return kEdgeCurveType; }

const char* KyrSubdEdgeCurve::IsA() const { return "KyrSubdEdgeCurve"; }

namespace {
KyrSubdEdgeSwitch gFixFullLoop("SubdEdge_GetAdjacentEdge_FixFullLoop");
}  // namespace

// Finds the edge curve that faces this one in the given shell. A known adjacent edge is taken
// first, then the other uses of the same model edge are searched, and a full loop may override
// both. The result is null when the topology is not a shell or no partner is free.
KyrSubdEdge* KyrSubdEdgeCurve::GetAdjacentEdge(KyrVqTopology* topology, int) {
  KyrVqShell* shell = topology ? topology->CastToShell() : nullptr;
  if (!shell) return nullptr;
  KyrVqEdge* cls = GetVqEdge();
  if (!cls) KyrSubdBlockThrowInternalError();
  KyrSubdEdgeCurve* result = KyrSubdEdgeGetAdjacentEdge(this, shell, 0);
  if (!result) {
    KyrSubdParameters* parameters =
        KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
    // The searched shell becomes the session's current shell for the duration of the search. The
    // earlier one is put back on both the normal and the exception path, otherwise later
    // operations would run against the wrong shell.
    KyrVqShell* saved = parameters ? parameters->_CurrentShell : nullptr;
    if (parameters) parameters->_CurrentShell = shell;
    try {
      const short side = GetSubdSide(shell, 0);
      // A side of 2 skips the search altogether, so the result stays null unless the full loop
      // case below supplies one.
      if (side != 2) {
        KyrSubdEdgeCurve* first = nullptr;
        KyrSubdArrayMemEdgeP& occurrences = cls->GetSubdEdges();
        // Round an edge of more than two faces in the shell, the first occurrence of the other
        // side would answer for several edges at once (two edges facing one, the fourth facing
        // none): the uses are paired across the shell once, each pair both ways, and recorded.
        int across = 0;
        // Counts the uses on the opposite side, where the product of the two sides is -1. With
        // sides 1, 1, -1, -1 and this edge on 1, across becomes 2 and the shell-wide pairing runs.
        // With only 1 and -1 it stays 1 and the plain loop below decides.
        for (int i = 0; i < occurrences.GetCount(); ++i) {
          KyrSubdEdgeCurve* candidate = occurrences[i] ? occurrences[i]->CastToEdgeCurve() : nullptr;
          if (candidate && candidate != this && candidate->GetSubdSide(shell, 0) * side == -1)
            ++across;
        }
        if (across > 1) result = KyrSubdEdgeGetAdjacentEdge(this, shell, 1);
        for (int i = 0; i < occurrences.GetCount() && result == nullptr; ++i) {
          KyrSubdEdge* occurrence = occurrences[i];
          // An empty slot is an error here, although the counting loop above passes over it.
          if (!occurrence) KyrSubdBlockThrowInternalError();
          KyrSubdEdgeCurve* candidate = occurrence->CastToEdgeCurve();
          if (!candidate || candidate == this) continue;
          const short theirs = candidate->GetSubdSide(shell, 0);
          // A candidate that already has an adjacent edge in this shell is skipped, so it is not
          // handed out to a second edge.
          if (theirs == 2 || KyrSubdEdgeGetAdjacentEdge(candidate, shell, 0)) continue;
          // An opposite side ends the search at once. A use on any other side is only remembered,
          // and the first such use serves if no opposite one turns up.
          if (theirs * side == -1)
            result = candidate;
          else if (!first)
            first = candidate;
        }
        if (!result) result = first;
      }
    } catch (...) {
      if (parameters) parameters->_CurrentShell = saved;
      throw;
    }
    if (parameters) parameters->_CurrentShell = saved;
  }
  // On a full loop the edge faces the loop's other use of its class.
  KyrVqEdgeDomain* domain = ReturnEdgeDomain();
  KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
  // A result that already lies in the same full loop is kept. Only a missing one, or one from
  // another domain, is replaced.
  if (loop && loop->GetLocation() == 2 && (!result || result->ReturnEdgeDomain() != domain)) {
    // The two branches differ on failure: this one returns null when the loop holds no other use
    // of the class, while the walk below throws.
    if (KyrSubdEdgeSessionLevel("") >= gFixFullLoop.Threshold()) {
      KyrSubdBoundingEdge* other = FindEdgeInSameEdgeDomainAndSameClass();
      return other ? other->CastToEdgeCurve() : nullptr;
    }
    // The walk starts after this edge and goes round the loop. Coming back to the start means the
    // class has no second use here, which a full loop must have.
    for (KyrSubdBoundingEdge* e = domain->GetNextEdgeInDomain(this);;
         e = domain->GetNextEdgeInDomain(e)) {
      if (!e || e == this) KyrSubdBlockThrowInternalError();
      if (e->GetClass() == cls) return e->CastToEdgeCurve();
    }
  }
  return result;
}

// Twin data, when present, makes the clone itself. Otherwise the copy takes the support curve, the
// domain and both orientations, but not the extremities, which the caller has to deal with.
KyrSubdOccurence* KyrSubdEdgeCurve::CloneSelf() {
  if (twinData_) return twinData_->CloneSelf();
  auto* clone = new KyrSubdEdgeCurve();
  clone->SetIsModifiable(KyrSubdBooleanTrue);
  clone->SetSupportCurve(GetSupportCurve());
  clone->SetOriVsClass(GetOriVsClass());
  clone->SetEdgeDomain(ReturnEdgeDomain());
  clone->SetOriVsEdgeDomain(GetOriVsEdgeDomain());
  return clone;
}

// The caller's buffer must hold at least 14 characters: the longer name has 13 plus the
// terminating zero. A null buffer is ignored.
void KyrSubdEdgeCurve::GetName(char* buffer, KyrSubdBoolean inLine) {
  if (!buffer) return;
  std::sprintf(buffer, "%s", inLine == KyrSubdBooleanTrue ? "EC" : "SubdEdgeCurve");
}

int KyrSubdEdgeCurve::GetOrxSubdType() const { return 679; }

KyrSubdBoolean KyrSubdEdgeCurve::IsHiddenOccurence() { return KyrSubdBooleanFalse; }

KyrSubdBoolean KyrSubdEdgeCurve::IsEC() const { return KyrSubdBooleanTrue; }

KyrSubdEdgeCurve* KyrSubdEdgeCurve::CastToEdgeCurve() { return this; }

KyrVqTopology* KyrSubdEdgeCurve::GetVqTopologyLeader() { return ReturnEdgeDomain(); }

// Adds the extremities that exist, so that they are handled together with the edge when it is
// duplicated.
void KyrSubdEdgeCurve::GetLinkedToDuplicateWith(KyrSubdArrayOccurenceP& linked) {
  if (GetStart()) linked.Add(GetStart());
  if (GetEnd()) linked.Add(GetEnd());
}

KyrSubdBoolean KyrSubdEdgeCurve::IsModifiable() { return GetNibble(kModifiableShift); }

// Making an edge curve of a domain in its plain state (not being defined) unmodifiable first
// repairs its boundary: its model vertices are bound to its extremities.
void KyrSubdEdgeCurve::SetIsModifiable(KyrSubdBoolean state) {
  const KyrSubdBoolean before = GetNibble(kModifiableShift);
  SetNibble(kModifiableShift, state);
  // The state is read back after the write, so the comparison uses what is really stored. Without
  // a change nothing more happens, and repeated calls do not repair the boundary again.
  const KyrSubdBoolean after = GetNibble(kModifiableShift);
  if (after == before) return;
  KyrVqEdgeDomain* domain = ReturnEdgeDomain();
  constexpr uint32_t kBeingDefined =
      KyrOrxObject::kTemporaryChange1 | KyrOrxObject::kTemporaryChange2;
  if (IsInsertedInDomain() && after == KyrSubdBooleanFalse && domain &&
      !domain->HasStateBits(kBeingDefined)) {
    // The earlier state is put back while the boundary is repaired, so the repair does not work on
    // an edge already marked unmodifiable. If the repair throws, the edge keeps that earlier
    // state.
    SetNibble(kModifiableShift, before);
    RepairBoundary(0);
    SetNibble(kModifiableShift, after);
  }
}

// Strict access to the twin data. Methods that go through it need BecomeTwin to have run first,
// while methods that test twinData_ themselves accept an edge without it.
KyrSubdTwinEdgeData* KyrSubdEdgeCurve::TwinData() const {
  if (!twinData_) KyrSubdBlockThrowInternalError(kBrokenLink);
  return twinData_;
}

// A second call does nothing, even with another side: the side given first stays until the twin
// data is dropped.
void KyrSubdEdgeCurve::BecomeTwin(int side) {
  if (twinData_) return;
  twinData_ = new KyrSubdTwinEdgeData(this, side);
  if (!twinData_) KyrSubdBlockThrowInternalError();
}

// Without twin data a strict call throws and any other call returns null. Twin data may exist with
// no twin set, so callers still have to test the result.
KyrSubdEdgeCurve* KyrSubdEdgeCurve::GetTwin(KyrSubdBoolean strict) {
  if (!twinData_ && strict != KyrSubdBooleanTrue) return nullptr;
  return TwinData()->GetTwin();
}

KyrSubdEdgeCurve* KyrSubdEdgeCurve::GetLeft() { return TwinData()->GetLeft(); }

KyrSubdEdgeCurve* KyrSubdEdgeCurve::GetRight() { return TwinData()->GetRight(); }

void KyrSubdEdgeCurve::SetTwin(KyrSubdEdgeCurve* twin) { TwinData()->SetTwin(twin); }

void KyrSubdEdgeCurve::SetLeft(KyrSubdEdgeCurve* left) { TwinData()->SetLeft(left); }

void KyrSubdEdgeCurve::SetRight(KyrSubdEdgeCurve* right) { TwinData()->SetRight(right); }

KyrSubdIntersectionEdge* KyrSubdEdgeCurve::GetInter() { return TwinData()->GetInter(); }

void KyrSubdEdgeCurve::SetInter(KyrSubdIntersectionEdge* edge) { TwinData()->SetInter(edge); }

KyrSubdEdge* KyrSubdEdgeCurve::RetrieveBorder() { return this; }

KyrVqEdge* KyrSubdEdgeCurve::ComputeAdequatEdge() {
  KyrVqEdge* edge = GetVqEdge();
  if (!edge) KyrSubdBlockThrowInternalError();
  return edge;
}

// Without twin data an edge curve is shared by the skin of its face only when its class is a
// scar edge or its domain is a full loop.
KyrSubdIntersectionSkin* KyrSubdEdgeCurve::RetrieveShared() {
  if (twinData_) return twinData_->RetrieveScarSkin();
  KyrVqEdgeDomain* domain = ReturnEdgeDomain();
  if (!domain) return nullptr;
  KyrVqEdge* cell = GetVqEdge();
  // An edge without a class gets 2, which is not a scar, so only a full loop can then take it
  // further.
  const short scar = cell ? cell->GetIsScar() : 2;
  if (scar != 1 && domain->GetLocation() != 2) return nullptr;
  KyrSubdBoundingFace* face = domain->RetrieveFace();
  if (KyrSubdIntersectionSkin* skin = face ? face->GetShared() : nullptr) return skin;
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  // A face without a skin is accepted only under this operation type. In any other case the
  // missing skin is a broken link and throws.
  if (parameters && static_cast<int>(parameters->_OperationType) == 11) return nullptr;
  KyrSubdBlockThrowInternalError(kBrokenLink);
}

KyrSubdPosition KyrSubdEdgeCurve::RetrievePositionVs3DDisconnector() {
  if (twinData_) return twinData_->RetrievePositionVs3DDisconnector();
  KyrVqEdge* cell = GetVqEdge();
  if (!cell) KyrSubdBlockThrowInternalError(kBrokenLink);
  // Without twin data the scar state alone decides: 1 gives Unknown, -1 gives Unset, and any other
  // value throws.
  const short scar = cell->GetIsScar();
  if (scar == 1) return KyrSubdPositionUnknown;
  if (scar == -1) return KyrSubdPositionUnset;
  KyrSubdBlockThrowInternalError(0x20006);
}

KyrSubdBoundingEdge* KyrSubdEdgeCurve::RetrieveLeft(KyrSubdBoolean& side) {
  return TwinData()->RetrieveLeft(side);
}

KyrSubdBoundingEdge* KyrSubdEdgeCurve::RetrieveRight(KyrSubdBoolean& side) {
  return TwinData()->RetrieveRight(side);
}

void KyrSubdEdgeCurve::RetrieveLeftRight(KyrSubdArrayOccurenceP& faces, KyrSubdBoundingEdge*& left,
                                         KyrSubdBoundingEdge*& right) {
  if (!twinData_) {
    KyrSubdBoundingEdge::RetrieveLeftRight(faces, left, right);
    return;
  }
  // The twin data fills references to edge curve pointers, which cannot bind to the caller's
  // bounding edge pointers, hence the two locals. The faces array is left untouched on this path.
  KyrSubdEdgeCurve* first = nullptr;
  KyrSubdEdgeCurve* second = nullptr;
  twinData_->RetrieveLeftRight(first, second);
  left = first;
  right = second;
}

KyrSubdBoolean KyrSubdEdgeCurve::IsToSimplify() {
  return twinData_ ? twinData_->IsToSimplify() : KyrSubdBooleanFalse;
}

// Setting the flag needs twin data and throws without it, whereas reading it above simply answers
// false.
void KyrSubdEdgeCurve::SetToSimplify(KyrSubdBoolean value) { TwinData()->SetToSimplify(value); }

void KyrSubdEdgeCurve::LinkTwin(KyrSubdEdgeCurve* twin) { TwinData()->LinkTwin(twin); }

void KyrSubdEdgeCurve::CopyIntersectionFeatures(KyrSubdIntersectionEdge* edge, int side) {
  TwinData()->CopyIntersectionFeatures(edge, side);
}

KyrSubdIntersectionSkin* KyrSubdEdgeCurve::GetShared() { return TwinData()->GetShared(); }

// Does nothing without twin data, unlike GetShared, which throws in that case.
void KyrSubdEdgeCurve::SetShared(KyrSubdIntersectionSkin* skin) {
  if (twinData_) twinData_->SetShared(skin);
}

KyrSubd3DConnector* KyrSubdEdgeCurve::Get3DConnector() { return TwinData()->Get3DConnector(); }

// The tolerant form of Get3DConnector: an edge without twin data yields null instead of an error.
KyrSubd3DConnector* KyrSubdEdgeCurve::Return3DConnector() {
  return twinData_ ? twinData_->Get3DConnector() : nullptr;
}

// The link goes through the twin data, which gives the connector to every loop use of the
// model edge: the skins around one edge then meet at one connector.
void KyrSubdEdgeCurve::Link3DConnector(KyrSubd3DConnector* connector) {
  TwinData()->Link3DConnector(connector);
}

void KyrSubdEdgeCurve::Set3DConnector(KyrSubd3DConnector* connector) {
  if (twinData_) twinData_->Set3DConnector(connector);
}

void KyrSubdEdgeCurve::SetPositionVs3DDisconnector(KyrSubdPosition position) {
  TwinData()->SetPositionVs3DDisconnector(position);
}

KyrSubdUpperDimContainer* KyrSubdEdgeCurve::Retrieve3DDisconnector() {
  return TwinData()->Retrieve3DDisconnector();
}

KyrSubd3DBar* KyrSubdEdgeCurve::Retrieve3DBar() {
  return twinData_ ? twinData_->Retrieve3DBar() : nullptr;
}

KyrSubdBoolean KyrSubdEdgeCurve::RetrieveNonManifold() {
  return twinData_ ? twinData_->GetNonManifold() : KyrSubdBooleanFalse;
}

int KyrSubdEdgeCurve::HasARealTwinEdge() { return twinData_ ? twinData_->GetCreationFlag() : 0; }

namespace {

// Unlinks and frees the twin data of `edge`, when it has some.
void DropTwinData(KyrSubdEdgeCurve* edge) {
  KyrSubdTwinEdgeData* data = edge->GetTwinData();
  if (!data) return;
  // Unlinking comes first, while the edge still holds the data. The pointer is then cleared before
  // the delete, so the edge is never left pointing at freed memory.
  data->Unlink();
  edge->SetTwinData(nullptr);
  delete data;
}

}  // namespace

void KyrSubdEdgeCurve::CleanTwin(KyrSubdBoolean side) {
  DropTwinData(this);
  // The field's bits all set (7) is its FALSE: the class is no scar edge any more.
  if (KyrVqEdge* cell = GetVqEdge()) cell->SetIsScar(KyrSubdBooleanFalse);
  // Only a call with true goes on to the adjacent edge, and it passes false there. The cleaning
  // therefore reaches one neighbour and does not bounce back between the two.
  if (side != KyrSubdBooleanTrue) return;
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrVqShell* shell = parameters ? parameters->_CurrentShell : nullptr;
  if (!shell) return;
  if (KyrSubdEdge* adjacent = GetAdjacentEdge(shell, KyrSubdBooleanTrue))
    adjacent->CleanTwin(KyrSubdBooleanFalse);
}

// An edge that belongs to a wire needs no twin cleaning; any other does.
KyrSubdBoolean KyrSubdEdgeCurve::NeedCleanTwin() {
  return ReturnWire() ? KyrSubdBooleanFalse : KyrSubdBooleanTrue;
}

// Twin data and adjacent links are removed before the base class detaches the edge from the rest.
void KyrSubdEdgeCurve::Isolate() {
  DropTwinData(this);
  if (adjacentLinks_) KyrSubdEdgeRemoveAdjacentLinks(this);
  KyrSubdBoundingEdge::Isolate();
}

// ---- Separation and position in the engine's double dispatch ------------------------------

KyrSubdStatus KyrSubdEdgeCurve::Separate(KyrSubdOccurence*& treated,
                                         KyrSubdArrayOccurenceP& pieces) {
  if (!treated) KyrSubdBlockThrowInternalError();
  // The treated object chooses the method for its own type and receives this edge as the
  // separator.
  const KyrSubdStatus status = treated->IsSeparatedByEdgeCurve(this, pieces);
  // A replaced object is detached and then handed over for collection or deletion. The caller's
  // pointer is set to null because the object may already be gone.
  if (status == KyrSubdStatusReplaced) {
    treated->Isolate();
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(treated);
    treated = nullptr;
  }
  return status;
}

KyrSubdStatus KyrSubdEdgeCurve::IsSeparatedByEdgeCurve(KyrSubdEdgeCurve* separator,
                                                       KyrSubdArrayOccurenceP& pieces) {
  KyrSubdArrayOccurenceP found;
  // The intersection has to come before Disconnect, which does the cutting. The local array is not
  // passed on, and the pieces arrive through the caller's array.
  IntersectTopology(separator, &found);
  return Disconnect(&pieces);
}

// The roles are reversed: the other object is asked for its position against this edge. The answer
// is both stored in the reference and returned.
KyrSubdPosition KyrSubdEdgeCurve::Position(KyrSubdOccurence* other, KyrSubdPosition& position) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError();
  position = other->IsPositionnedByEdgeCurve(this);
  return position;
}

KyrSubdPosition KyrSubdEdgeCurve::IsPositionnedByFaceSurface(KyrSubdFaceSurface* face) {
  KyrSubdOccurence* asker = face;
  if (!IsLive(asker)) KyrSubdBlockThrowInternalError();
  // Stays Unset if the face gives no answer.
  KyrSubdPosition position = KyrSubdPositionUnset;
  face->AskForPosition(this, position);
  return position;
}

// The edge's side of the exchange with a face. Twin data answers when present; otherwise the edge
// counts as outside, provided it has no live confused edge.
KyrSubdPosition KyrSubdEdgeCurve::IsAskedForPositionByFaceSurface(KyrSubdFaceSurface* face) {
  KyrSubdOccurence* asker = face;
  if (!IsLive(asker)) KyrSubdBlockThrowInternalError();
  if (twinData_) return twinData_->IsAskedForPositionByFaceSurface(face);
  // Without twin data only a lone edge curve has an answer: a confused one should have had its
  // twin data made with its confusion.
  if (IsLive(GetConfusedEdge())) KyrSubdBlockThrowInternalError(0x2000c);
  return KyrSubdPositionOut;
}

KyrSubdBoolean KyrSubdEdgeCurve::RetrieveOriVsLimit() { return KyrSubdBooleanTrue; }

void KyrSubdEdgeCurve::CleanCompatibleResults(KyrSubdArrayOccurenceP& results, KyrSubdBoolean) {
  for (int i = 0; i < results.GetCount(); ++i) {
    KyrSubdOccurence* result = results[i];
    if (!result) KyrSubdBlockThrowInternalError();
    // Both calls pass false, so an edge curve among the results cleans its own twin data without
    // going on to its neighbour.
    result->CleanBoundaryTwin(KyrSubdBooleanFalse);
    result->CleanTwin(KyrSubdBooleanFalse);
  }
}

void KyrSubdEdgeCurve::PreDeleteClean() {
  // An edge that still counts scars must not be deleted, and this is checked before the base class
  // starts its own cleaning.
  if (GetScarCount() != 0) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingEdge::PreDeleteClean();
}

void KyrSubdEdgeCurve::RemoveAssociatedGeometry() {
  // The geometry is removed only when the edge has no twin; as long as one is set, it stays.
  if (!twinData_ || !twinData_->GetTwin()) KyrSubdBoundingEdge::RemoveAssociatedGeometry();
}

void KyrSubdEdgeCurve::Smartify(KyrSubdOccurence* other, KyrSubdOccurence*& first,
                                KyrSubdOccurence*& second) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError();
  // The two outputs are passed in swapped order because the callee puts itself in its first
  // parameter. For a.Smartify(b, first, second), b is written to second and a to first, so the
  // caller gets the pair in calling order.
  other->IsSmartifiedByEdgeCurve(this, second, first);
}

void KyrSubdEdgeCurve::IsSmartifiedByEdgeCurve(KyrSubdEdgeCurve* edge, KyrSubdOccurence*& first,
                                               KyrSubdOccurence*& second) {
  first = this;
  second = edge;
}

void KyrSubdEdgeCurve::IsSmartifiedByFaceSurface(KyrSubdFaceSurface* face, KyrSubdOccurence*& first,
                                                 KyrSubdOccurence*& second) {
  first = this;
  second = face;
}

// An extremity that holds intersection vertices must be cut there before the edge itself.
void KyrSubdEdgeCurve::DisconnectBoundary(KyrSubdBoolean) {
  KyrSubdBoundingVertex* start = GetStart();
  KyrSubdBoundingVertex* end = GetEnd();
  // Either extremity may be null. One that holds contents is enough to have the whole boundary
  // cut.
  if ((start && start->GetIsoDimContentsCount() > 0) || (end && end->GetIsoDimContentsCount() > 0))
    CutBoundary();
}

KyrSubdStatus KyrSubdEdgeCurve::DisconnectInterior(KyrSubdArrayOccurenceP& pieces) {
  return EdgeDisconnectInterior(pieces, nullptr, nullptr);
}

// The interior is cut along the cuttings as the session's disconnection mode says: the whole
// class at once (the booleans) or this occurrence alone. Any platform error of the cut (the
// engine's own internal errors among them) becomes the impossible-cut error shown on a body of
// the edge's model edge; a step not built yet passes as it is.
KyrSubdStatus KyrSubdEdgeCurve::EdgeDisconnectInterior(KyrSubdArrayOccurenceP& pieces,
                                                       KyrSubdArrayConfusedEdgeP*,
                                                       KyrSubdArrayArrayConfusedEdgePP*) {
  if (!GetClass()) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  KyrVqShell* shell = parameters ? parameters->_CurrentShell : nullptr;
  // A twin that is also the adjacent edge in the current shell is rejected before anything is cut.
  if (twinData_ && twinData_->GetTwin() && shell &&
      GetAdjacentEdge(shell, KyrSubdBooleanTrue) == twinData_->GetTwin())
    KyrSubdBlockThrowInternalError();
  // The contents of the vertices are put in order before either form of cut uses them.
  SortVerticesContents();
  // Outside a session there are no parameters, and the whole class is cut. A mode that is neither
  // true nor false throws before the try block, so that error is not turned into the
  // impossible-cut error.
  const KyrSubdBoolean mode = parameters ? parameters->_DisconnectionMode : KyrSubdBooleanTrue;
  if (mode != KyrSubdBooleanTrue && mode != KyrSubdBooleanFalse)
    KyrSubdBlockThrowInternalError(0x20006);
  try {
    if (mode == KyrSubdBooleanTrue) return DisconnectClass(KyrSubdBooleanTrue, &pieces);
    // The array may already hold pieces from earlier cuts, so the growth is measured, not the
    // size. With 2 pieces before, 5 afterwards means Kept, and still 2 means Unset.
    const int before = pieces.GetCount();
    KyrSubdSplitEdgeAtCuttings(this, &pieces);
    // The pieces are delivered into the array; nothing ran when none came.
    return pieces.GetCount() > before ? KyrSubdStatusKept : KyrSubdStatusUnset;
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    ThrowImpossibleCut(error);
  }
}

// Does not return: it ends in a throw on every path. It is called from a catch handler, with the
// caught error still active.
void KyrSubdEdgeCurve::ThrowImpossibleCut(KyrError& caught) {
  static constexpr const char* kImpossibleCut = "TopObInBoolImpossibleCut_ERR_4512";
  static constexpr const char* kCatalog = "KyrTopologicalObjects";
  KyrGeoFactory* factory = GetFactory();
  KyrVqCell* model = GetClass();
  KyrBody* body = nullptr;
  if (factory && model) {
    // Building the body is only an aid to show where the cut failed. If it fails too, the error is
    // still thrown, just without a location, except that a step not yet built is passed on.
    try {
      body = KyrSubdBooleanOperators::CreateBodyFromTopology(
          factory, KyrSubdSession::SafeGetConfig(),
          static_cast<KyrTopology*>(model->GetInterface()));
    } catch (KyrError&) {
      KyrTopObjInternalError::RethrowIfNotYetBuilt();
      body = nullptr;
    }
  }
  KyrTopOpInError error(kImpossibleCut, kCatalog);
  auto* diagnosis = new KyrOrxDiagnosis(kImpossibleCut, kCatalog);
  if (body) diagnosis->AddLocation(body, nullptr);
  error.AddDiagnosis(diagnosis);
  (void)caught;
  // The recorded source is this place, not the point where the caught error arose.
  error.SetSource(__FILE__, __LINE__);
  throw error;
}
