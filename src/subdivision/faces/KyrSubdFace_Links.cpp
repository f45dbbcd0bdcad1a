// The engine face's partners (confused and flattened faces), its flattened count, its touched
// state, and the double dispatch through which it meets other occurrences.

#include <utility>
#include <vector>

#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqCellP.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSession.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"

namespace {

// Both codes are handed to KyrSubdBlockThrowInternalError: this one when the orientations of two
// partners cannot be reconciled, the next when an orientation is asked against a partner that is
// not live.
constexpr unsigned kBadOrientation = 0x20006;
constexpr unsigned kBrokenLink = 0x2000c;

// The product of two orientations, 2 when either is unset.
int Combined(int first, int second) {
  // Unset has to be caught before the product, because it is not a sign: 2 times -1 would give -2,
  // which is no orientation at all. Set values follow the sign rule, so -1 and -1 give 1.
  if (first == KyrSubdBooleanUnset || second == KyrSubdBooleanUnset) return KyrSubdBooleanUnset;
  return first * second;
}

}  // namespace

// ---- Partners ------------------------------------------------------------------------------

// The first face of a confused pair decides the orientation (1 when nobody has one yet); the
// second follows it through the relative orientation, or must already agree with it.
void KyrSubdFace::LinkConfusedFace(KyrSubdFace* other, KyrSubdBoolean relativeOrientation) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError();
  const KyrSubdBoolean mine = GetOriVsClass();
  const KyrSubdBoolean theirs = other->GetOriVsClass();
  if (mine == KyrSubdBooleanUnset) {
    // An oriented second face is refused while this one has no orientation, so the caller must
    // link from the face that already has one.
    if (theirs != KyrSubdBooleanUnset) KyrSubdBlockThrowInternalError(kBadOrientation);
    _OriVsClass = 1;
  } else if (mine != 1 && mine != -1) {
    KyrSubdBlockThrowInternalError(kBadOrientation);
  }
  // GetOriVsClass is read again because the branch above may just have set it, while `mine` would
  // still say unset. With this face at -1 and a relative orientation of -1, `expected` is 1: the
  // other face receives 1 or must already hold it.
  const int expected = Combined(GetOriVsClass(), relativeOrientation);
  if (theirs == KyrSubdBooleanUnset) {
    if (expected == 1 || expected == -1)
      other->_OriVsClass = static_cast<int8_t>(expected);
    else
      other->_OriVsClass = expected > 0 ? 2 : 0;
  } else if (theirs != expected) {
    KyrSubdBlockThrowInternalError(kBadOrientation);
  }
  // A link left one-way by Isolate has no back link to clear (its partner may be gone).
  if (_ConfusedFace && !(_OneWayLinks & kConfusedOneWay)) _ConfusedFace->_ConfusedFace = nullptr;
  // Former partners are released before the new pointers are written, since the old pointers are
  // the only way to reach them here. If A was paired with B and is now linked to C, B ends with no
  // partner.
  if (other->_ConfusedFace && !(other->_OneWayLinks & kConfusedOneWay))
    other->_ConfusedFace->_ConfusedFace = nullptr;
  _ConfusedFace = other;
  other->_ConfusedFace = this;
  // The new pair points both ways, so the one-way mark leaves both faces. Left set, it would make
  // the next relink skip the partner's back pointer, which would go on pointing here.
  _OneWayLinks &= static_cast<uint8_t>(~kConfusedOneWay);
  other->_OneWayLinks &= static_cast<uint8_t>(~kConfusedOneWay);
}

// Pairs the faces as LinkConfusedFace does, but without any orientation. The count in _Flattened
// is not changed here; UpdateFlattened and SetFlattened keep it separately.
void KyrSubdFace::LinkFlattenedFace(KyrSubdFace* other) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError();
  if (_FlattenedFace && !(_OneWayLinks & kFlattenedOneWay))
    _FlattenedFace->_FlattenedFace = nullptr;
  if (other->_FlattenedFace && !(other->_OneWayLinks & kFlattenedOneWay))
    other->_FlattenedFace->_FlattenedFace = nullptr;
  _FlattenedFace = other;
  other->_FlattenedFace = this;
  _OneWayLinks &= static_cast<uint8_t>(~kFlattenedOneWay);
  other->_OneWayLinks &= static_cast<uint8_t>(~kFlattenedOneWay);
}

// The relative orientation is derived, not stored: 1 here and -1 on the partner give -1. When
// either side is unset the answer is unset too, so callers must expect a third value.
KyrSubdBoolean KyrSubdFace::GetOriVsConfusedFace() {
  if (!IsLive(_ConfusedFace)) KyrSubdBlockThrowInternalError(kBrokenLink);
  return static_cast<KyrSubdBoolean>(Combined(GetOriVsClass(), _ConfusedFace->GetOriVsClass()));
}

// Looks one link beyond the face's own partner: a face also counts as flattened when its confused
// face has a flattened partner. Only links are read, not the count in _Flattened.
KyrSubdBoolean KyrSubdFace::IsFlattened() const {
  if (_FlattenedFace) return KyrSubdBooleanTrue;
  if (_ConfusedFace && _ConfusedFace->_FlattenedFace) return KyrSubdBooleanTrue;
  return KyrSubdBooleanFalse;
}

// ---- Flattened count -----------------------------------------------------------------------

void KyrSubdFace::UpdateFlattened(short step) {
  // The count saturates silently: a step up at 127 or a step down at 0 changes nothing and is not
  // remembered. From 127, one step up and one down therefore leave 126.
  if (step == 1) {
    if (_Flattened < 127) ++_Flattened;
  } else if (step == -1) {
    if (_Flattened > 0) --_Flattened;
  } else {
    KyrSubdBlockThrowInternalError();
  }
  // The unsigned cast lets one comparison refuse both ends, since a negative count such as -1
  // becomes 65535.
  if (static_cast<uint16_t>(_Flattened) > 128) KyrSubdBlockThrowInternalError();
}

void KyrSubdFace::SetFlattened(int16_t count) {
  if (static_cast<uint16_t>(count) > 128) KyrSubdBlockThrowInternalError();
  _Flattened = count;
}

// ---- Touched state -------------------------------------------------------------------------

KyrSubdBoolean KyrSubdFace::IsTouched() {
  // Contents held by the face make it touched before any domain is asked. The mark on _Class is
  // not read, so the two can differ until one of the updating methods writes it.
  if (GetLower2DimContentsCount() > 0 || GetLowerDimContentsCount() > 0 ||
      GetIsoDimContentsCount() > 0)
    return KyrSubdBooleanTrue;
  for (int i = 0; i < _FaceDomains.Size(); ++i) {
    KyrVqDomain* domain = _FaceDomains[i];
    if (domain && domain->IsTouched()) return KyrSubdBooleanTrue;
  }
  return KyrSubdBooleanFalse;
}

// Only marks are cleared: the contents stay, so IsTouched still answers true for a face that holds
// some. Domains that are not loops keep their own mark.
void KyrSubdFace::ResetTouched() {
  for (int i = 0; i < _FaceDomains.Size(); ++i) {
    KyrVqDomain* domain = _FaceDomains[i];
    KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
    if (loop && loop->IsTouched()) loop->SetTouched(false);
  }
  if (_Class) _Class->SetTouched(false);
}

void KyrSubdFace::UpdateTouched(KyrSubdBoolean side) {
  if (_FaceDomains.Size() <= 0) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < _FaceDomains.Size(); ++i) {
    KyrVqDomain* domain = _FaceDomains[i];
    if (KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr) loop->UpdateTouched(side);
  }
  // This comes after the loops because IsTouched asks the domains; taken earlier, the mark would
  // reflect their old states.
  if (_Class) _Class->SetTouched(IsTouched() == KyrSubdBooleanTrue);
}

// The face's mark follows its own answer, or else whether a loop is touched after the spread.
void KyrSubdFace::PropagateTouch(KyrVqShell* shell) {
  if (_FaceDomains.Size() <= 0) KyrSubdBlockThrowInternalError();
  bool anyLoopTouched = false;
  for (int i = 0; i < _FaceDomains.Size(); ++i) {
    KyrVqDomain* domain = _FaceDomains[i];
    KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
    if (!loop) continue;
    loop->PropagateTouch(shell);
    if (loop->IsTouched()) anyLoopTouched = true;
  }
  if (_Class) _Class->SetTouched(IsTouched() == KyrSubdBooleanTrue || anyLoopTouched);
}

// ---- Double dispatch and cuttings ----------------------------------------------------------

void KyrSubdFace::IntersectGeometry(KyrSubdOccurence* other, KyrSubdArrayOccurenceP& results) {
  // This side is known to be a face, so the call is turned round and the other occurrence's own
  // type chooses the face-specific method. ConcatenCutting and ProjectXYZ turn round in the same
  // way.
  if (!IsLive(other)) KyrSubdBlockThrowInternalError();
  other->IsIntersectedByFace(this, results);
}

void KyrSubdFace::ConcatenCutting(KyrSubdOccurence* other, KyrSubdArrayOccurenceP& input,
                                  KyrSubdArrayOccurenceP& output) {
  if (!other) KyrSubdBlockThrowInternalError();
  other->ConcatenCuttingByFace(this, input, output);
}

void KyrSubdFace::ProjectXYZ(KyrSubdOccurence* target, KyrSubdBoundingBox* box,
                             KyrSubdBoolean first, KyrSubdBoolean,
                             KyrSubdArrayOccurenceP& results) {
  if (!IsLive(target)) KyrSubdBlockThrowInternalError();
  target->IsProjectedXYZOnFace(this, box, first, results, nullptr, KyrSubdBooleanTrue);
}

// Two faces are never connected as such: the cells they share on their boundaries are given.
// The small face's boundary cells are marked with the touched flag, which is put back as it was.
KyrSubdBoolean KyrSubdFace::IsConnectedTo(KyrSubdOccurence* other, KyrSubdArrayVqCellP* cells) {
  if (!other || !cells || !IsLive(other)) KyrSubdBlockThrowInternalError();
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  const int level = configuration ? configuration->GetOrxLevel("Orx_Versionning_AutoCheck_NoIsoDim")
                                  : KyrOrxVersionLevel_AutoCheck_NoIsoDim - 1;
  // The general occurrence test serves below this level or for anything not two-dimensional.
  // Passing the dimension test is also what the cast to KyrSubdFace below relies on.
  if (other->GetDimension() != 2 || level < KyrOrxVersionLevel_Boolean_Perfo)
    return KyrSubdOccurence::IsConnectedTo(other, cells);
  auto* otherFace = static_cast<KyrSubdFace*>(other);
  KyrSubdFace* small = this;
  KyrSubdFace* large = otherFace;
  // Size means the number of located domains: the face with fewer is marked and the other
  // searched. On a tie this face is the one marked.
  if (otherFace->_FaceDomains.Size() < _FaceDomains.Size()) std::swap(small, large);

  KyrSubdArrayOccurenceP boundaries;
  small->GetBoundaries(boundaries, -1, KyrSubdBooleanTrue);
  std::vector<KyrVqCell*> wereTouched;
  for (int i = 0; i < boundaries.GetCount(); ++i) {
    KyrVqCell* cell = boundaries[i] ? boundaries[i]->GetClass() : nullptr;
    // Marks already present are taken off and remembered. Clearing them at once also means that a
    // cell listed twice among the boundaries is recorded only once.
    if (cell && cell->IsTouched()) {
      cell->SetTouched(false);
      wereTouched.push_back(cell);
    }
  }
  for (int i = 0; i < boundaries.GetCount(); ++i)
    if (KyrVqCell* cell = boundaries[i] ? boundaries[i]->GetClass() : nullptr)
      cell->SetTouched(true);
  try {
    large->CollectTouchedBoundaryCells(*cells);
  } catch (...) {
    // The marks are put back on a throw as well; otherwise the borrowed ones would later pass for
    // real touches.
    for (int i = 0; i < boundaries.GetCount(); ++i)
      if (KyrVqCell* cell = boundaries[i] ? boundaries[i]->GetClass() : nullptr)
        cell->SetTouched(false);
    for (KyrVqCell* cell : wereTouched) cell->SetTouched(true);
    throw;
  }
  // All borrowed marks go before the remembered ones return. In the other order this sweep would
  // erase the marks it is meant to preserve.
  for (int i = 0; i < boundaries.GetCount(); ++i)
    if (KyrVqCell* cell = boundaries[i] ? boundaries[i]->GetClass() : nullptr)
      cell->SetTouched(false);
  for (KyrVqCell* cell : wereTouched) cell->SetTouched(true);
  return KyrSubdBooleanFalse;
}

// ---- The face's own virtual operations -----------------------------------------------------

KyrMathTransformation2D* KyrSubdFace::GetTransformation2D() { return nullptr; }

KyrSubdIntersectionSkin* KyrSubdFace::RetrieveShared() { return nullptr; }

KyrSubdBoolean KyrSubdFace::IsInShell(KyrVqShell*, KyrSubdBoolean) { return KyrSubdBooleanFalse; }

KyrDynBooleanSharedFaceSubdData* KyrSubdFace::GetBoundingLink() { return nullptr; }

// A plain face has no work to do here, and reaching this raises 0x20002, as do CreateTwinEdges,
// CreateLoop and IsolateFromContainer. CloseBoundary raises 0x20001 instead.
void KyrSubdFace::DuplicateLoopsFrom(KyrSubdFace*) { KyrSubdBlockThrowInternalError(0x20002); }

void KyrSubdFace::CreateTwinEdges(KyrSubdEdge*, KyrSubdEdge*&, KyrSubdEdge*&) {
  KyrSubdBlockThrowInternalError(0x20002);
}

// No return statement follows, so this relies on the throw never coming back.
KyrVqLoop* KyrSubdFace::CreateLoop() { KyrSubdBlockThrowInternalError(0x20002); }

void KyrSubdFace::CloseBoundary() { KyrSubdBlockThrowInternalError(0x20001); }

void KyrSubdFace::IsolateFromContainer() { KyrSubdBlockThrowInternalError(0x20002); }

void KyrSubdFace::TouchUpwardTopology(KyrSubdBoolean) {}
