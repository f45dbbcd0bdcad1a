/*
 * Keeps the state of one intersection vertex and the links that tie it to its surroundings: four
 * corner limits, two bounding links, one partner and a ring of report vertices. The small states
 * are packed into two 32-bit words through one pair of bit helpers, and the links are plain
 * pointers whose far ends only some of the methods update. The creation functions construct a
 * vertex, store its cutting data and then give it unknown positions. A null corner and a corner
 * holding the session's unset marker are different states, and neither counts as a limit. Link
 * operations that meet a state they cannot accept mostly raise the internal error instead of
 * repairing it.
 */
#include "KyrSubdIntersectionVertex.h"
#include "KyrOrxnull.h"
#include "KyrSubdBoundingEdge.h"

#include <cstdio>

#include "KyrCrvParam.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPCurve.h"
#include "KyrPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionLevels.h"
#include "KyrSubdParameters.h"
#include "KyrSubdPointSolutionData.h"
#include "KyrSubdPositionTable.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdSession.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrVqCell.h"
#include "KyrVqEdgeDomain.h"

KYR_SUBD_DEFINE_POOL(KyrSubdIntersectionVertex)

namespace {
constexpr int kOrxSubdType = 666;
// Raised when a limit is looked up that none of the corners holds.
constexpr unsigned kBrokenLink = 0x2000c;

// Bit positions of the packed fields.
constexpr int kDimensionShift = 0;          // word A, signed 3 bits
// The fields of word A follow each other every three bits from bit 0 to bit 29, so widening one of
// them would overwrite its neighbour unless all later shifts move too.
constexpr int kMultiConfusedShift = 3;      // word A, tri-state
constexpr int kPositionMergeShift = 6;      // word A, tri-state
constexpr int kMixedShift = 9;              // word A, tri-state
constexpr int kTopoStatusShift = 12;        // word A, signed 3 bits
constexpr int kOriginShift = 15;            // word A, tri-state
constexpr int kCrossingShift = 18;          // word A, 3 bits
constexpr int kSignShift = 21;              // word A, 3 bits
constexpr int kBeforeBeforeShift = 24;      // word A, 3 bits
constexpr int kBeforeAfterShift = 27;       // word A, 3 bits
constexpr int kAfterBeforeShift = 0;        // word B, 3 bits
constexpr int kAfterAfterShift = 3;         // word B, 3 bits
// This field takes bits 6 to 10, which is why the next one starts at 11 and not at 9.
constexpr int kLocationShift = 6;           // word B, 5 bits
constexpr int kCoincidenceShift = 11;       // word B, tri-state
constexpr int kPotentialMissingShift = 14;  // word B, tri-state

// Null is not the marker, so a corner that was cleared stays distinct from one that was never set.
bool IsUnsetMarker(const KyrSubdVertex* vertex) {
  return vertex && vertex == KyrSubdSession::GetUnsetCLV();
}

// A corner limit that counts: live and not the unset marker.
bool IsLiveLimit(const KyrSubdConfusionLimitVertex* limit) {
  return KyrSubdOccurence::IsLive(limit) && !IsUnsetMarker(limit);
}

// The intersection vertex that a bounding link holds through its twin data (null for the unset
// marker, another kind or no twin data).
KyrSubdTwinVertexData* TwinDataOf(KyrSubdVertex* vertex) {
  KyrSubdBoundingVertex* bounding = vertex ? vertex->CastToBoundingVertex() : nullptr;
  return bounding ? bounding->GetTwinData() : nullptr;
}

}  // namespace

// ---- Construction ---------------------------------------------------------------------------

KyrSubdIntersectionVertex::KyrSubdIntersectionVertex() { Initialise(); }

KyrSubdIntersectionVertex::KyrSubdIntersectionVertex(KyrPoint* point) : KyrSubdVertex(point) {
  // This assigns the whole of word A and would wipe any field already stored there, so it has to
  // come before the first setter.
  flagsA_ = kFlagsAOnModelVertex;
  Initialise();
}

// Puts the unset marker into every corner, then enters the vertex in the session's list of
// intersection vertices when a session is open and keeps such a list.
void KyrSubdIntersectionVertex::Initialise() {
  KyrSubdConfusionLimitVertex* unset = KyrSubdSession::GetUnsetCLV();
  for (KyrSubdConfusionLimitVertex*& corner : corners_) corner = unset;
  // Outside a session there is no list to join, but the corners have been set by then, so the
  // vertex is usable either way.
  if (KyrSubdSession::IsOutsideAnySubdSession()) return;
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (parameters && parameters->_IntersectionVertices) parameters->_IntersectionVertices->Add(this);
}

// A destructor may not raise: a null record of the projection data list, which the engine's
// checks refuse elsewhere, is only skipped here.
KyrSubdIntersectionVertex::~KyrSubdIntersectionVertex() {
  // A vertex deleted without its clean-up leaves no registration behind.
  try {
    // Either call may raise, and an exception that leaves a destructor ends the program. It is
    // swallowed so that the owned memory below is still freed; if the first call raises, the
    // second is skipped.
    WithdrawLyingOn();
    SetLyingCurve(nullptr);
  } catch (...) {
  }
  delete pointOnFace_;
  pointOnFace_ = nullptr;
  // These links are not owned, so they are cleared without a delete, and the vertices at their far
  // ends are not told.
  startBounding_ = nullptr;
  endBounding_ = nullptr;
  interLink_ = nullptr;
  report_ = nullptr;
  for (KyrSubdConfusionLimitVertex*& corner : corners_) corner = nullptr;
  if (projectionData_) {
    // The vertex owns the records as well as the array. The records go first because the array is
    // the only way to reach them here.
    for (int i = 0; i < projectionData_->GetCount(); ++i) delete (*projectionData_)[i];
    delete projectionData_;
    projectionData_ = nullptr;
  }
  delete cachedParam_;
  delete[] cachedPoint_;
}

// Takes ownership of the list and its records and deletes the former ones. A record must not stand
// in both lists, since it would be deleted with the old one while the new one still points at it.
void KyrSubdIntersectionVertex::SetProjectionData(KyrSubdArrayProjectionDataP* records) {
  // Setting the held list again must stop here, or the list would be deleted and then stored as a
  // dangling pointer.
  if (records == projectionData_) return;
  if (projectionData_) {
    for (int i = 0; i < projectionData_->GetCount(); ++i) delete (*projectionData_)[i];
    delete projectionData_;
  }
  projectionData_ = records;
}

KyrSubdIntersectionVertex* KyrSubdIntersectionVertex::Create(KyrPointOnEdgeCurve* point,
                                                             KyrPCurve* pcurve, int location) {
  return CreateWithOrigin(point, pcurve, location, KyrSubdBooleanFalse);
}

KyrSubdIntersectionVertex* KyrSubdIntersectionVertex::CreateOnPoint(KyrPoint* point,
                                                                    KyrPCurve* pcurve,
                                                                    int location) {
  // The origin is the one difference from Create: it is stored as true here and as false there.
  return CreateWithOrigin(point, pcurve, location, KyrSubdBooleanTrue);
}

// A new vertex with the cutting data of crossing 5, no partner and four unknown side positions.
KyrSubdIntersectionVertex* KyrSubdIntersectionVertex::CreateWithOrigin(KyrPoint* point,
                                                                       KyrPCurve* pcurve,
                                                                       int location,
                                                                       KyrSubdBoolean origin) {
  if (!point) KyrSubdBlockThrowInternalError();
  auto* vertex = new KyrSubdIntersectionVertex;
  if (!vertex) KyrSubdBlockThrowInternalError();
  // SetCuttingData accepts only a vertex without a support point, hence the constructor that takes
  // no point and the point being passed here instead.
  vertex->SetCuttingData(point, pcurve, 5, location, origin);
  vertex->SetInterLink(nullptr);
  // Code 4 is accepted by the position getters, whereas 5 would make both of them raise.
  vertex->SetPositions(4, 4, 4, 4);
  return vertex;
}

// ---- Identity -------------------------------------------------------------------------------

std::size_t KyrSubdIntersectionVertex::GetStaticMemoryBytes() const { return sizeof(*this); }

uint32_t KyrSubdIntersectionVertex::GetSubdType() const { return kIntersectionVertexType; }

const char* KyrSubdIntersectionVertex::IsA() const { return "KyrSubdIntersectionVertex"; }

int KyrSubdIntersectionVertex::GetOrxSubdType() const { return kOrxSubdType; }

KyrSubdBoolean KyrSubdIntersectionVertex::IsIV() const { return KyrSubdBooleanTrue; }

KyrSubdIntersectionVertex* KyrSubdIntersectionVertex::CastToIntersectionVertex() { return this; }

KyrSubdBoolean KyrSubdIntersectionVertex::IsModifiable() { return KyrSubdBooleanTrue; }

void KyrSubdIntersectionVertex::GetName(char* buffer, KyrSubdBoolean inLine) {
  if (!buffer) return;
  // The caller's buffer must hold at least 23 bytes: the 22 characters of the longer name and the
  // closing null. Any state other than true selects the longer name.
  std::sprintf(buffer, "%s", inLine == KyrSubdBooleanTrue ? "IV" : "SubdIntersectionVertex");
}

// ---- Packed fields --------------------------------------------------------------------------

int KyrSubdIntersectionVertex::GetBits(const uint32_t& word, int shift, int width,
                                       bool isSigned) const {
  // Width 3 gives the mask 7. A raw 7 read as signed has its top bit set and becomes 7 - 8 = -1, a
  // raw 2 stays 2, and an unsigned read leaves the 7 as it is. A signed field of three bits
  // therefore runs from -4 to 3.
  const uint32_t mask = (1u << width) - 1u;
  const int raw = static_cast<int>((word >> shift) & mask);
  if (isSigned && (raw & (1 << (width - 1)))) return raw - (1 << width);
  return raw;
}

void KyrSubdIntersectionVertex::SetBits(uint32_t& word, int shift, int width, int value) {
  // Bits of the value beyond the width are dropped without an error, and the other fields of the
  // word are kept. With width 3, -1 is stored as 7 and a 9 would be stored as 1.
  const uint32_t mask = ((1u << width) - 1u) << shift;
  word = (word & ~mask) | ((static_cast<uint32_t>(value) << shift) & mask);
}

// Reads the field as signed and passes on 1, 0 and -1. The other patterns, 2 to 6, all read as
// unset, although SetTriState writes only 2 for it. A field left at zero reads as the state 0 and
// not as unset.
KyrSubdBoolean KyrSubdIntersectionVertex::GetTriState(const uint32_t& word, int shift) const {
  const int value = GetBits(word, shift, 3, true);
  if (value == 1 || value == -1 || value == 0) return static_cast<KyrSubdBoolean>(value);
  return KyrSubdBooleanUnset;
}

void KyrSubdIntersectionVertex::SetTriState(uint32_t& word, int shift, KyrSubdBoolean value) {
  const int v = static_cast<int>(value);
  // The 7 is -1 in three bits, which the signed read turns back into -1. Any value outside 1, 0
  // and -1 is normalised to 2.
  SetBits(word, shift, 3, v == 1 ? 1 : v == -1 ? 7 : v == 0 ? 0 : 2);
}

KyrSubdBoolean KyrSubdIntersectionVertex::GetMultiConfused() const {
  return GetTriState(flagsA_, kMultiConfusedShift);
}
void KyrSubdIntersectionVertex::SetMultiConfused(KyrSubdBoolean state) {
  SetTriState(flagsA_, kMultiConfusedShift, state);
}
KyrSubdBoolean KyrSubdIntersectionVertex::IsMultiConfused() { return GetMultiConfused(); }
KyrSubdBoolean KyrSubdIntersectionVertex::GetMixed() const {
  return GetTriState(flagsA_, kMixedShift);
}
void KyrSubdIntersectionVertex::SetMixed(KyrSubdBoolean state) {
  SetTriState(flagsA_, kMixedShift, state);
}
KyrSubdBoolean KyrSubdIntersectionVertex::GetPotentialMissing() const {
  return GetTriState(flagsB_, kPotentialMissingShift);
}
void KyrSubdIntersectionVertex::SetPotentialMissing(KyrSubdBoolean state) {
  SetTriState(flagsB_, kPotentialMissingShift, state);
}
KyrSubdBoolean KyrSubdIntersectionVertex::GetPositionMerge() const {
  return GetTriState(flagsA_, kPositionMergeShift);
}
void KyrSubdIntersectionVertex::SetPositionMerge(KyrSubdBoolean state) {
  SetTriState(flagsA_, kPositionMergeShift, state);
}
KyrSubdBoolean KyrSubdIntersectionVertex::GetOrigin() const {
  return GetTriState(flagsA_, kOriginShift);
}
void KyrSubdIntersectionVertex::SetOrigin(KyrSubdBoolean state) {
  SetTriState(flagsA_, kOriginShift, state);
}
KyrSubdBoolean KyrSubdIntersectionVertex::GetCoincidence() const {
  return GetTriState(flagsB_, kCoincidenceShift);
}
void KyrSubdIntersectionVertex::SetCoincidence(KyrSubdBoolean state) {
  SetTriState(flagsB_, kCoincidenceShift, state);
}
int KyrSubdIntersectionVertex::GetTopoStatus() const {
  // Signed, so that the -1 stored by SetCuttingData comes back as -1 and not as 7.
  return GetBits(flagsA_, kTopoStatusShift, 3, true);
}
void KyrSubdIntersectionVertex::SetTopoStatus(int status) {
  SetBits(flagsA_, kTopoStatusShift, 3, status);
}
int KyrSubdIntersectionVertex::GetCrossing() const {
  // Unsigned, so the 5 that a newly created vertex receives reads back as 5; a signed read would
  // give -3.
  return GetBits(flagsA_, kCrossingShift, 3, false);
}
void KyrSubdIntersectionVertex::SetCrossing(int code) { SetBits(flagsA_, kCrossingShift, 3, code); }
int KyrSubdIntersectionVertex::GetSign() const { return GetBits(flagsA_, kSignShift, 3, false); }
void KyrSubdIntersectionVertex::SetSign(int code) { SetBits(flagsA_, kSignShift, 3, code); }
int KyrSubdIntersectionVertex::GetCuttingKind() const {
  return GetBits(flagsB_, kLocationShift, 5, false);
}
int KyrSubdIntersectionVertex::GetBeforeBefore() const {
  return GetBits(flagsA_, kBeforeBeforeShift, 3, false);
}
int KyrSubdIntersectionVertex::GetBeforeAfter() const {
  return GetBits(flagsA_, kBeforeAfterShift, 3, false);
}
int KyrSubdIntersectionVertex::GetAfterBefore() const {
  return GetBits(flagsB_, kAfterBeforeShift, 3, false);
}
int KyrSubdIntersectionVertex::GetAfterAfter() const {
  return GetBits(flagsB_, kAfterAfterShift, 3, false);
}

// The four codes are spread over both words, the before pair at the top of word A and the after
// pair at the bottom of word B. They are written together, so a caller that wants to change one
// has to pass the other three as they stand.
void KyrSubdIntersectionVertex::SetPositions(int beforeBefore, int beforeAfter, int afterBefore,
                                             int afterAfter) {
  SetBits(flagsA_, kBeforeBeforeShift, 3, beforeBefore);
  SetBits(flagsA_, kBeforeAfterShift, 3, beforeAfter);
  SetBits(flagsB_, kAfterBeforeShift, 3, afterBefore);
  SetBits(flagsB_, kAfterAfterShift, 3, afterAfter);
}

// Before the vertex the table is read raw at (BeforeBefore, BeforeAfter); after it, the table
// answers the position seen from the other side (its transposed entry, reversed).
KyrSubdPosition KyrSubdIntersectionVertex::GetBeforePosition() const {
  const int first = GetBeforeBefore();
  const int second = GetBeforeAfter();
  // A code of 5 is refused before the table is asked. Where a code may still be 5,
  // ResolveUnsetPositions has to run first.
  if (first == 5 || second == 5) KyrSubdBlockThrowInternalError();
  return static_cast<KyrSubdPosition>(
      KyrSubdSession::GetPositionTable()->GetRawPosition(first, second));
}

KyrSubdPosition KyrSubdIntersectionVertex::GetAfterPosition() const {
  const int first = GetAfterBefore();
  const int second = GetAfterAfter();
  if (first == 5 || second == 5) KyrSubdBlockThrowInternalError();
  return KyrSubdSession::GetPositionTable()->GetPosition(first, second);
}

void KyrSubdIntersectionVertex::ResolveUnsetPositions() {
  // Only 5 is changed; every other code is written back as it was. The codes 1, 5, 2, 5 become 1,
  // 4, 2, 4, after which neither position getter stops at its check for 5.
  auto resolve = [](int code) { return code == 5 ? 4 : code; };
  SetPositions(resolve(GetBeforeBefore()), resolve(GetBeforeAfter()), resolve(GetAfterBefore()),
               resolve(GetAfterAfter()));
}

// The location decides the container dimension: at an end of the edge the vertex lies on a
// vertex (0), inside it on the edge (1); outside the relimitation nothing is known, and unset is
// only coherent with an unknown dimension. The code is stored before it is judged.
void KyrSubdIntersectionVertex::SetCuttingKind(int code) {
  // A code that is refused below therefore remains in the field after the error has been raised.
  SetBits(flagsB_, kLocationShift, 5, code);
  switch (code) {
    case KyrSubdLocationStart:
    case KyrSubdLocationEnd:
      StoreContainerDimension(0);
      return;
    case KyrSubdLocationInterior:
      StoreContainerDimension(1);
      return;
    // The container dimension is left as it was: a vertex that was interior before keeps the
    // dimension 1.
    case KyrSubdLocationExterior:
      return;
    case KyrSubdLocationUnset:
      if (GetContainerDimension() != -1) KyrSubdBlockThrowInternalError();
      return;
    default:
      KyrSubdBlockThrowInternalError();
  }
}

// A copy reproduces its original's pair of location and container dimension. An unset location
// beside a known dimension is what a vertex in a face keeps (it is placed by its container, not
// on an edge), so it is stored as it stands after the dimension was copied; the other codes go
// through SetCuttingKind, whose dimension agrees with a coherent original's.
void KyrSubdIntersectionVertex::TakeCuttingKindOf(const KyrSubdIntersectionVertex& original) {
  const int code = original.GetCuttingKind();
  if (code == KyrSubdLocationUnset) {
    SetBits(flagsB_, kLocationShift, 5, code);
    return;
  }
  SetCuttingKind(code);
}

void KyrSubdIntersectionVertex::SetExtremityKind(KyrPoint* point, int orientation) {
  if (!point) KyrSubdBlockThrowInternalError();
  // The points are compared by address, so another point object at the same place makes the vertex
  // interior. The orientation is looked at only when the addresses match: 1 then gives the end and
  // -1 the start, and anything else raises.
  if (GetSupportPoint() != point) {
    SetCuttingKind(KyrSubdLocationInterior);
    return;
  }
  if (orientation == 1)
    SetCuttingKind(KyrSubdLocationEnd);
  else if (orientation == -1)
    SetCuttingKind(KyrSubdLocationStart);
  else
    KyrSubdBlockThrowInternalError();
}

int KyrSubdIntersectionVertex::CheckLocation(int code) const {
  return GetCuttingKind() == code ? 1 : 0;
}

void KyrSubdIntersectionVertex::SetCuttingData(KyrPoint* point, KyrPCurve* pcurve, int crossing,
                                               int location, KyrSubdBoolean origin) {
  // Cutting data can be given only once. A vertex that already has a support point is refused
  // before any of its fields is touched.
  if (!point || GetSupportPoint()) KyrSubdBlockThrowInternalError();
  SetSupportPoint(point);
  pcurve_ = pcurve;
  SetTopoStatus(-1);
  SetCrossing(crossing);
  SetOrigin(origin);
  // This also sets the container dimension for the start, end and interior locations. It raises
  // for an unset location when the dimension is already known, and by then the other fields have
  // been stored.
  SetCuttingKind(location);
}

// ---- Corners --------------------------------------------------------------------------------

KyrSubdConfusionLimitVertex* KyrSubdIntersectionVertex::GetConfusionLimit(int corner) const {
  // Corners 0 and 1 belong to the start and corners 2 and 3 to the end. The answer can be null or
  // the unset marker; GetSetConfusionLimit turns the marker into null for callers that must not
  // meet it.
  if (corner < 0 || corner > 3) KyrSubdBlockThrowInternalError();
  return corners_[corner];
}

KyrSubdConfusionLimitVertex* KyrSubdIntersectionVertex::GetSetConfusionLimit(int corner) const {
  KyrSubdConfusionLimitVertex* limit = GetConfusionLimit(corner);
  return IsUnsetMarker(limit) ? nullptr : limit;
}

void KyrSubdIntersectionVertex::SetConfusionLimit(int corner, KyrSubdConfusionLimitVertex* limit) {
  KyrSubdConfusionLimitVertex* former = GetConfusionLimit(corner);
  // A live limit that still names a vertex may not be displaced, since it would go on pointing at
  // a vertex that no longer holds it. The caller has to unlink it first. Setting the same limit
  // again is allowed.
  if (former != limit && IsLiveLimit(former) && former->GetLimit())
    KyrSubdBlockThrowInternalError();
  corners_[corner] = limit;
  if (!limit || IsUnsetMarker(limit)) return;
  limit->SetLimit(this);
  // A side chosen earlier is kept, so the side of a limit can differ from the corner that holds
  // it.
  if (limit->GetSide() == KyrSubdConfusionLimitVertex::kSideUnset) limit->SetSide(corner);
}

// A start (base 0) or end (base 2) corner. Corner 0, and likewise corner 3, may hand its former
// limit on to the neighbouring corner of the same side so that a vertex laid on a missing
// intersection keeps both limits.
void KyrSubdIntersectionVertex::SetSideConfusionLimit(int base, KyrSubdConfusionLimitVertex* limit,
                                                      int orientation,
                                                      KyrSoftwareConfiguration* configuration) {
  if (!KyrSubdOccurence::IsLive(limit)) KyrSubdBlockThrowInternalError();
  // Base 0 gives corner 0 for orientation 1 and corner 1 for -1; base 2 gives corners 2 and 3 in
  // the same way. The corners that hand over are thus reached by a start with orientation 1 and by
  // an end with orientation -1.
  int corner;
  if (orientation == 1)
    corner = base;
  else if (orientation == -1)
    corner = base + 1;
  else
    KyrSubdBlockThrowInternalError();
  const int level =
      configuration ? configuration->GetOrxLevel("") : kKyrOrxNeverReachedVersionLevel;
  // Without a configuration the handover is allowed whatever the threshold is.
  const bool moves = !configuration || level >= KyrSubdLaydownVertexOnMissingThreshold();
  // Corner 0 hands over to corner 1, corner 3 to corner 2.
  const int movingCorner = base == 0 ? 0 : 3;
  const int neighbour = base == 0 ? 1 : 2;
  KyrSubdConfusionLimitVertex* previous = corners_[corner];
  // If this were left out, setting the held limit again at corner 0 could place it in corner 1 as
  // well.
  if (previous == limit) previous = nullptr;  // set again: nothing moves
  if (corner == movingCorner && previous) {
    if (IsUnsetMarker(previous)) {
      previous->SetLimit(nullptr);
    } else if (moves && KyrSubdOccurence::IsLive(previous) &&
               (!corners_[neighbour] || IsUnsetMarker(corners_[neighbour]))) {
      // The moved limit keeps its link to this vertex and its side; only its corner changes. With
      // A at corner 0 and corner 1 unset, setting B with orientation 1 leaves B at 0 and A at 1.
      // If corner 1 already held another limit, A would be released instead.
      corners_[neighbour] = previous;
    } else {
      previous->SetLimit(nullptr);
    }
  } else if (previous && corner != movingCorner) {
    // Corners 1 and 2 do not hand on: their former limit just loses its link to this vertex.
    previous->SetLimit(nullptr);
  }
  corners_[corner] = limit;
  limit->SetLimit(this);
  if (limit->GetSide() == KyrSubdConfusionLimitVertex::kSideUnset) limit->SetSide(corner);
}

void KyrSubdIntersectionVertex::SetStartConfusionLimits(KyrSubdConfusionLimitVertex* limit,
                                                        int orientation,
                                                        KyrSoftwareConfiguration* configuration) {
  SetSideConfusionLimit(0, limit, orientation, configuration);
}

void KyrSubdIntersectionVertex::SetEndConfusionLimits(KyrSubdConfusionLimitVertex* limit,
                                                      int orientation,
                                                      KyrSoftwareConfiguration* configuration) {
  SetSideConfusionLimit(2, limit, orientation, configuration);
}

void KyrSubdIntersectionVertex::ReplaceConfusionLimit(int corner,
                                                      KyrSubdConfusionLimitVertex* limit) {
  // Called for its range check alone. Neither the old limit nor the new one is told of the change,
  // so the caller has to keep their links in step with the corner.
  GetConfusionLimit(corner);
  corners_[corner] = limit;
}

void KyrSubdIntersectionVertex::UnlinkConfusionLimit(int corner) {
  // An index outside the four corners names no corner: nothing to unlink.
  if (corner < 0 || corner > 3) return;
  KyrSubdConfusionLimitVertex* limit = GetConfusionLimit(corner);
  if (!KyrSubdOccurence::IsLive(limit)) KyrSubdBlockThrowInternalError();
  limit->SetLimit(nullptr);
  // The corner ends as null and not as the unset marker, so it now differs from a corner that was
  // never set.
  corners_[corner] = nullptr;
}

// After this, GetConfusionLimit answers null where it answered the marker before; real limits stay
// where they are.
void KyrSubdIntersectionVertex::ClearUnsetConfusionLimits() {
  for (KyrSubdConfusionLimitVertex*& corner : corners_)
    if (IsUnsetMarker(corner)) corner = nullptr;
}

int KyrSubdIntersectionVertex::FindConfusionLimitCorner(KyrSubdConfusionLimitVertex* limit) const {
  // The order matters only when the same pointer stands in several corners: one held at both 2 and
  // 3 is reported at 3. As plain pointers are compared, looking for null finds the first null
  // corner.
  for (int corner : {0, 1, 3, 2})
    if (corners_[corner] == limit) return corner;
  KyrSubdBlockThrowInternalError(kBrokenLink);
}

int KyrSubdIntersectionVertex::CountConfusionLimits() const {
  int count = 0;
  for (const KyrSubdConfusionLimitVertex* corner : corners_)
    if (IsLiveLimit(corner)) ++count;
  return count;
}

// The result runs from 0 to 6. A bounding link holding the unset marker counts here, although a
// corner holding it does not. The partner and the report ring are left out.
int KyrSubdIntersectionVertex::CountLinks() const {
  return CountConfusionLimits() + (startBounding_ ? 1 : 0) + (endBounding_ ? 1 : 0);
}

KyrSubdBoolean KyrSubdIntersectionVertex::HasConfusionLimit() const {
  return CountConfusionLimits() > 0 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

// Because only limits and bounding links are counted, a vertex that still has a partner can be
// free.
KyrSubdBoolean KyrSubdIntersectionVertex::IsFree() const {
  return CountLinks() == 0 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

KyrSubdBoolean KyrSubdIntersectionVertex::IsPointSolution() { return IsFree(); }

// ---- Links ----------------------------------------------------------------------------------

// From the level "SubdIV_CheckInterLink" on, a vertex that takes a new partner first makes its
// former partner forget it, so that no vertex is left pointing at a vertex that no longer points
// back.
void KyrSubdIntersectionVertex::SetInterLink(KyrSubdVertex* vertex) {
  // Clearing the link, or setting the same partner again, leaves the far end alone. The new
  // partner is not made to point back either, so a caller that wants a mutual link has to set it
  // on both vertices.
  if (interLink_ && vertex && interLink_ != vertex) {
    KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
    const int level = configuration ? configuration->GetOrxLevel("SubdIV_CheckInterLink")
                                    : kKyrOrxNeverReachedVersionLevel;
    if (level >= KyrSubdCheckInterLinkThreshold()) {
      KyrSubdVertex* former = interLink_;
      // The link is dropped before the former partner is told, so nothing here names it any more
      // while it is being changed.
      interLink_ = nullptr;
      // Passing null cannot recurse into this branch, which needs a new partner to be entered.
      if (KyrSubdIntersectionVertex* iv = former->CastToIntersectionVertex())
        iv->SetInterLink(nullptr);
      else
        former->SetTwin(nullptr);
    }
  }
  interLink_ = vertex;
}

// GetTwin and RetrieveIntersector read the same pointer that SetTwin writes, and SetTwin follows
// the release rule of SetInterLink.
KyrSubdVertex* KyrSubdIntersectionVertex::GetTwin() { return interLink_; }

void KyrSubdIntersectionVertex::SetTwin(KyrSubdVertex* twin) { SetInterLink(twin); }

KyrSubdOccurence* KyrSubdIntersectionVertex::RetrieveIntersector() { return interLink_; }

KyrSubdVertex* KyrSubdIntersectionVertex::GetBoundingLink(int side) const {
  // Side 1 is the start and -1 the end. Any other side answers null here and is ignored by
  // SetBoundingLink, so a wrong side raises no error.
  if (side == 1) return startBounding_;
  if (side == -1) return endBounding_;
  return nullptr;
}

// Writes the pointer only. The twin data at the far end is not updated, which LinkBoundingVertex
// and the methods that move links do themselves.
void KyrSubdIntersectionVertex::SetBoundingLink(int side, KyrSubdVertex* vertex) {
  if (side == 1)
    startBounding_ = vertex;
  else if (side == -1)
    endBounding_ = vertex;
}

void KyrSubdIntersectionVertex::ClearBoundingLink(int side) { SetBoundingLink(side, nullptr); }

void KyrSubdIntersectionVertex::LinkBoundingVertex(KyrSubdBoundingVertex* vertex) {
  if (!KyrSubdOccurence::IsLive(vertex)) KyrSubdBlockThrowInternalError();
  if (!vertex->GetTwinData()) vertex->CreateTwinData();
  KyrSubdTwinVertexData* data = vertex->GetTwinData();
  // A bounding vertex that already names an intersection vertex keeps it, and neither of the two
  // links changes.
  if (data->GetInter()) return;
  // The start is filled before the end, and a vertex that already stands in one of them is not
  // entered twice. When both hold other vertices, only the twin data is set.
  if (startBounding_ != vertex && endBounding_ != vertex) {
    if (!startBounding_)
      startBounding_ = vertex;
    else if (!endBounding_)
      endBounding_ = vertex;
  }
  data->SetInter(this);
}

void KyrSubdIntersectionVertex::UnlinkBoundingVertex(KyrSubdVertex* vertex) {
  if (!vertex) return;
  // The same vertex may stand in more than one of the three links, so each of them is tested and
  // cleared.
  bool named = false;
  if (interLink_ == vertex) interLink_ = nullptr, named = true;
  if (startBounding_ == vertex) startBounding_ = nullptr, named = true;
  if (endBounding_ == vertex) endBounding_ = nullptr, named = true;
  // If no link named the vertex, its own back link is left alone too.
  if (!named) return;
  if (KyrSubdIntersectionVertex* iv = vertex->CastToIntersectionVertex()) {
    // The back link is cleared only while it still points here. One that has since been given to
    // another vertex survives, and the twin data below is treated alike.
    if (iv->interLink_ == this) iv->interLink_ = nullptr;
  } else if (KyrSubdTwinVertexData* data = TwinDataOf(vertex)) {
    if (data->GetInter() == this) data->SetInter(nullptr);
  }
}

// The status tells which link was marked: 1 for the start, -1 for the end and 2 for neither. The
// end is marked only when it is empty and the start already holds a bounding vertex of the given
// edge.
void KyrSubdIntersectionVertex::MarkBoundingLinkUnset(KyrSubdEdge* edge, int& status) {
  status = 2;
  KyrSubdConfusionLimitVertex* unset = KyrSubdSession::GetUnsetCLV();
  if (!startBounding_) {
    startBounding_ = unset;
    status = 1;
    return;
  }
  KyrSubdBoundingVertex* start = startBounding_->CastToBoundingVertex();
  if (start && start->GetEdge() == edge && !endBounding_) {
    endBounding_ = unset;
    status = -1;
  }
}

void KyrSubdIntersectionVertex::TakeOverBoundingLinks(KyrSubdIntersectionVertex* other) {
  if (!KyrSubdOccurence::IsLive(other)) KyrSubdBlockThrowInternalError();
  bool moved = false;
  for (int side : {1, -1}) {
    KyrSubdVertex* link = other->GetBoundingLink(side);
    if (!link) continue;
    // Whatever this vertex held on that side is overwritten; TransferLinks is the variant that
    // refuses such a collision.
    SetBoundingLink(side, link);
    other->ClearBoundingLink(side);
    // The bounding vertex must name its new holder, or its twin data would still lead to the
    // vertex that gave it up.
    if (KyrSubdTwinVertexData* data = TwinDataOf(link)) data->SetInter(this);
    moved = true;
  }
  // The partner is let go only when at least one link came over; otherwise this vertex stays
  // paired.
  if (moved) ReleaseInterLink();
}

void KyrSubdIntersectionVertex::TransferLinks(KyrSubdIntersectionVertex* other) {
  if (!KyrSubdOccurence::IsLive(other) || other == this) KyrSubdBlockThrowInternalError();
  // Both sides are checked before either is moved, so a collision raises while the two vertices
  // are still as they were. Unlike TakeOverBoundingLinks, this method leaves the partner in place.
  for (int side : {1, -1})
    if (other->GetBoundingLink(side) && GetBoundingLink(side)) KyrSubdBlockThrowInternalError();
  for (int side : {1, -1}) {
    KyrSubdVertex* link = other->GetBoundingLink(side);
    if (!link) continue;
    other->ClearBoundingLink(side);
    SetBoundingLink(side, link);
    if (KyrSubdTwinVertexData* data = TwinDataOf(link)) data->SetInter(this);
  }
}

int KyrSubdIntersectionVertex::LevelOf(const char* name) {
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  // Without a configuration the answer is the never-reached level and not 0, so a test of the form
  // level >= threshold succeeds for every threshold that is not above it.
  return configuration ? configuration->GetOrxLevel(name) : kKyrOrxNeverReachedVersionLevel;
}

KyrSubdParameters* KyrSubdIntersectionVertex::ParametersInSession() {
  // Null stands both for no open session and for a session without parameters, so the result has
  // to be tested before use.
  return KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
}

// The InterLink lets the vertex go: it first receives the vertex's point-solution record (when
// the two may hand one over), then both links are cleared.
void KyrSubdIntersectionVertex::ReleaseInterLink() {
  KyrSubdVertex* partner = interLink_;
  // With no partner there is nothing to do, so a second call is harmless.
  if (!partner) return;
  if (KyrSubdIntersectionVertex* iv = partner->CastToIntersectionVertex()) {
    iv->CreatePointOnFace(this);
    iv->SetInterLink(nullptr);
  } else {
    partner->SetTwin(nullptr);
  }
  interLink_ = nullptr;
}

// Takes ownership of the record and deletes the former one; null just frees it. The test for the
// same record keeps the held one from being deleted and then stored again.
void KyrSubdIntersectionVertex::SetPointOnFace(KyrSubdPointSolutionData* record) {
  if (record == pointOnFace_) return;
  delete pointOnFace_;
  pointOnFace_ = record;
}

// ---- Report ring ----------------------------------------------------------------------------

void KyrSubdIntersectionVertex::SetReport(KyrSubdIntersectionVertex* next) {
  // A vertex on its own has a null link and not one to itself, and the ring walks rely on that.
  // Only this vertex's link is set, so the caller has to close the ring.
  if (next == this) KyrSubdBlockThrowInternalError();
  report_ = next;
}

void KyrSubdIntersectionVertex::ClearReportRing() {
  KyrSubdIntersectionVertex* member = report_;
  // Clearing the own link first and reading each next link before it is cleared lets the walk go
  // on. For A, B, C called on A, the links of B and C are cleared and the walk stops on reaching
  // A. A chain that loops without passing here ends as well, because a member met twice has a null
  // link by then.
  report_ = nullptr;
  while (member && member != this) {
    if (!IsLive(member)) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionVertex* next = member->report_;
    member->report_ = nullptr;
    member = next;
  }
}

// The ring is linked one way only, so the predecessor is found by walking round until a member
// points back here. A vertex outside any ring raises, which is why LeaveReportRing tests its own
// link before calling.
KyrSubdIntersectionVertex* KyrSubdIntersectionVertex::FindReportPredecessor() const {
  if (report_ == this) KyrSubdBlockThrowInternalError();
  const KyrSubdIntersectionVertex* member = report_;
  // A ring cannot hold more members than there are vertices; the walk stops on a broken ring.
  for (long steps = 0; member; ++steps) {
    if (!IsLive(member)) KyrSubdBlockThrowInternalError();
    if (member->report_ == this) return const_cast<KyrSubdIntersectionVertex*>(member);
    // The limit is 16777216 steps. Leaving the loop here leads to the error below, as does running
    // into a null link.
    if (member == this || steps > (1L << 24)) break;
    member = member->report_;
  }
  KyrSubdBlockThrowInternalError();
}

void KyrSubdIntersectionVertex::LeaveReportRing() {
  if (!report_) return;
  KyrSubdIntersectionVertex* predecessor = FindReportPredecessor();
  // In a ring of two the predecessor is also the successor. Joining it to report_ would make it
  // point at itself, so it becomes a vertex without a ring. In a ring A, B, C, taking out B leaves
  // A and C pointing at each other.
  if (predecessor == report_) {
    predecessor->report_ = nullptr;  // a ring of two
  } else {
    predecessor->report_ = report_;
  }
  report_ = nullptr;
}

void KyrSubdIntersectionVertex::MergeReportRings(KyrSubdIntersectionVertex* other) {
  if (!IsLive(this) || !IsLive(other) || other == this) KyrSubdBlockThrowInternalError();
  if (!report_ && !other->report_) {
    report_ = other;
    other->report_ = this;
    return;
  }
  if (!other->report_) {
    // The other vertex goes in right after this one: with A and B in a ring, adding C to A gives
    // A, C, B and back to A.
    other->report_ = report_;
    report_ = other;
    return;
  }
  if (!report_) {
    // The mirrored case: this vertex enters the other's ring right behind the other.
    report_ = other->report_;
    other->report_ = this;
    return;
  }
  // Both in one ring already: they are joined. Moving the members would break a ring of two
  // (its remaining member loses its link before it is inserted again).
  for (const KyrSubdIntersectionVertex* member = report_; member && member != this;
       member = member->report_)
    if (member == other) return;
  // Both in rings: the members of the other's ring move one by one right after this vertex.
  KyrSubdIntersectionVertex* member = other;
  // Joining ring C, D to ring A, B from A moves C first, giving A, C, B, and then D, giving A, D,
  // C, B. The moved members thus end up in reverse order.
  while (member && member != this) {
    // Read before the member leaves, because leaving clears its link.
    KyrSubdIntersectionVertex* next = member->report_;
    if (next == this) next = nullptr;  // this vertex already in that ring: stop at it
    // The last member already has a null link, as the one before it left a ring of two, and this
    // call then returns at once.
    member->LeaveReportRing();
    member->report_ = report_;
    report_ = member;
    member = next;
  }
}

// ---- Forwarding free functions ----------------------------------------------------------------

KyrSubdBoundingVertex* KyrSubdIntersectionVertexGetBoundingVertex(KyrSubdIntersectionVertex* iv,
                                                                  int side) {
  if (!iv) KyrSubdBlockThrowInternalError();
  KyrSubdVertex* link = iv->GetBoundingLink(side);
  // Null does not prove that the side is empty: a link to another kind of vertex gives null as
  // well.
  return link ? link->CastToBoundingVertex() : nullptr;
}

void KyrSubdIntersectionVertexSetBoundingVertex(KyrSubdIntersectionVertex* iv, int side,
                                                KyrSubdBoundingVertex* vertex) {
  if (!iv) KyrSubdBlockThrowInternalError();
  // Like the method it calls, this leaves the twin data of the bounding vertex unchanged.
  iv->SetBoundingLink(side, vertex);
}

int KyrSubdVertexGetBeforePosition(KyrSubdIntersectionVertex* iv) {
  if (!iv) KyrSubdBlockThrowInternalError();
  // This raises as well when one of the two before codes is still 5.
  return iv->GetBeforePosition();
}

int KyrSubdVertexGetAfterPosition(KyrSubdIntersectionVertex* iv) {
  if (!iv) KyrSubdBlockThrowInternalError();
  return iv->GetAfterPosition();
}

KyrSubdBoolean KyrSubdVertexHasConfusionLimit(KyrSubdIntersectionVertex* iv) {
  if (!iv) KyrSubdBlockThrowInternalError();
  return iv->HasConfusionLimit();
}

KyrSubdIntersectionVertex* KyrSubdIntersectionVertexGetInter(KyrSubdIntersectionVertex* iv) {
  if (!iv) KyrSubdBlockThrowInternalError();
  KyrSubdVertex* link = iv->GetInterLink();
  // A partner that is not an intersection vertex also gives null, so this cannot be used to test
  // whether there is a partner at all.
  return link ? link->CastToIntersectionVertex() : nullptr;
}

KyrSubdBoolean KyrSubdIntersectionVertexIsFree(KyrSubdIntersectionVertex* iv) {
  if (!iv) KyrSubdBlockThrowInternalError();
  return iv->IsFree();
}

KyrSubdBoolean KyrSubdIntersectionVertexGetMultiConfused(KyrSubdIntersectionVertex* iv) {
  if (!iv) KyrSubdBlockThrowInternalError();
  return iv->GetMultiConfused();
}

void KyrSubdVertexSetStateCode(KyrSubdIntersectionVertex* iv, int code) {
  if (!iv) KyrSubdBlockThrowInternalError();
  // The code is stored as the container dimension, the value that SetCuttingKind derives from a
  // location. The location itself is not adjusted, so the caller has to keep the two coherent.
  iv->StoreContainerDimension(code);
}
