/*
 * Keeps a face's links up to the shells that contain it, and its link to the intersection skin
 * holding it. Each upward entry packs a shell address and an orientation tag into one word, and
 * the two side shells are a second, quicker record drawn from it: SetSideShell looks up the
 * shell's tag, so the shell must be entered first. GetOriVsShell then answers from the sides
 * alone. Small states are stored as 16-bit numbers and brought back to known values when read. At
 * the end of life, Isolate needs the side shells to unlink the face, while PreDeleteClean clears
 * them.
 */
#include "KyrSubdBoundingFace.h"

#include <cstring>
#include <memory>

#include "KyrDynBooleanSharedFaceSubdData.h"
#include "KyrError.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOpInError.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

constexpr unsigned kOrientationError = 0x20006;
// A null address carrying tag 2. As only tags 0 and 1 denote an orientation, an unused slot cannot
// pass for an oriented shell.
constexpr uintptr_t kEmptyEntry = 2;
constexpr int kEntriesPerLine = 7;
constexpr const char* kEntriesIndent = "                               ";

// Folds a stored number onto the four known states: -1, 0 and 1 pass through, while 5, for
// instance, comes out as 2 (unset).
KyrSubdBoolean Normalised(int value) {
  if (value == 1 || value == -1 || value == 0) return static_cast<KyrSubdBoolean>(value);
  return KyrSubdBooleanUnset;
}

}  // namespace

// ---- Upward topology -----------------------------------------------------------------------

KyrSubdBoundingFace::UpwardTopology::UpwardTopology() : storage_(inline_) {
  for (uintptr_t& entry : inline_) entry = kEmptyEntry;
}

KyrSubdBoundingFace::UpwardTopology::~UpwardTopology() {
  if (IsOnHeap()) delete[] storage_;
}

void KyrSubdBoundingFace::UpwardTopology::CheckIndex(int index) const {
  // The bound is the number of entries in use, not the capacity, so the unused slots of a larger
  // block are refused too.
  if (index < 0 || index >= count_)
    KYR_THROW(KyrTopObjInternalError(KyrTopObjInternalError::kPositionOutOfRange,
                                     "KyrVqFaceThrowUpwardLinkError", "KyrVqFace"));
}

uintptr_t KyrSubdBoundingFace::UpwardTopology::GetEntry(int index) const {
  CheckIndex(index);
  return storage_[index];
}

KyrVqShell* KyrSubdBoundingFace::UpwardTopology::GetShell(int index) const {
  return reinterpret_cast<KyrVqShell*>(GetEntry(index) & ~kTagMask);
}

int KyrSubdBoundingFace::UpwardTopology::GetTag(int index) const {
  return static_cast<int>(GetEntry(index) & kTagMask);
}

void KyrSubdBoundingFace::UpwardTopology::SetTag(int index, int tag) {
  CheckIndex(index);
  // Only the three low bits change: an entry 0x1001 given tag 0 becomes 0x1000, the address
  // staying the same.
  storage_[index] = (storage_[index] & ~kTagMask) | (static_cast<uintptr_t>(tag) & kTagMask);
}

// A shell may be entered once per side; the scan stops at its earliest entry, whatever its tag.
int KyrSubdBoundingFace::UpwardTopology::Find(const KyrVqShell* shell) const {
  for (int i = 0; i < count_; ++i)
    if (reinterpret_cast<const KyrVqShell*>(storage_[i] & ~kTagMask) == shell) return i;
  return -1;
}

int KyrSubdBoundingFace::UpwardTopology::Append(KyrVqShell* shell, int tag) {
  if (count_ == capacity_) {
    // Capacity runs 3, 6, 12 and so on. Growth moves the entries to another block but keeps their
    // indices.
    const int capacity = 2 * capacity_;
    uintptr_t* block = new uintptr_t[capacity];
    std::memcpy(block, storage_, sizeof(uintptr_t) * count_);
    for (int i = count_; i < capacity; ++i) block[i] = kEmptyEntry;
    // IsOnHeap compares storage_ with the inline array, so the old block has to be released before
    // storage_ is redirected. The inline array itself must never be deleted.
    if (IsOnHeap()) delete[] storage_;
    storage_ = block;
    capacity_ = static_cast<int16_t>(capacity);
  }
  // Packing relies on shell addresses being multiples of 8: 0x1000 with tag 1 is stored as 0x1001,
  // and masking gives both parts back. An address with a low bit set would be mixed with the tag.
  storage_[count_] = reinterpret_cast<uintptr_t>(shell) | (static_cast<uintptr_t>(tag) & kTagMask);
  return count_++;
}

// An entry carries a single tag, so a true answer takes at least two entries of the same shell.
bool KyrSubdBoundingFace::UpwardTopology::HoldsOnBothSides(const KyrVqShell* shell) const {
  bool plus = false;
  bool minus = false;
  for (int e = 0; e < count_; ++e) {
    if (GetShell(e) != shell) continue;
    plus = plus || GetTag(e) == 1;
    minus = minus || GetTag(e) == 0;
  }
  return plus && minus;
}

int KyrSubdBoundingFace::UpwardTopology::Flip(const KyrVqShell* shell, short side, int check) {
  // Side 1 looks for tag 1 and side -1 for tag 0. Any other side gives -1, which keeps the loop
  // from running, so nothing is turned and the call ends as a failed match.
  const int tag = side == 1 ? 1 : side == -1 ? 0 : -1;
  int flipped = 0;
  int index = 0;
  for (int i = 0; tag >= 0 && i < count_; ++i) {
    if (GetShell(i) != shell || GetTag(i) != tag) continue;
    // Entries are turned as they are met, before the count is judged: with two matches both stay
    // turned even though the call then reports failure.
    SetTag(i, 1 - tag);
    ++flipped;
    index = i;
  }
  if (flipped == 1) return index;
  if (check) KyrVqTopology::InvalidUpwardModelisation();
  return 0;
}

void KyrSubdBoundingFace::UpwardTopology::RemoveAt(int index) {
  CheckIndex(index);
  // Order is kept: removing index 1 from A, B, C leaves A, C and an empty slot. Indices above the
  // removed one, obtained earlier, are therefore out of date. A heap block stays in use even when
  // three entries or fewer remain.
  for (int i = index; i + 1 < count_; ++i) storage_[i] = storage_[i + 1];
  storage_[--count_] = kEmptyEntry;
}

void KyrSubdBoundingFace::UpwardTopology::Reset() {
  // The release must precede the switch back to the inline array, after which IsOnHeap would
  // answer false and the block would be lost.
  if (IsOnHeap()) delete[] storage_;
  storage_ = inline_;
  for (uintptr_t& entry : inline_) entry = kEmptyEntry;
  capacity_ = kInlineCapacity;
  count_ = 0;
}

// ---- Bounding face -------------------------------------------------------------------------

KyrSubdBoundingFace::KyrSubdBoundingFace() = default;

KyrSubdBoundingFace::~KyrSubdBoundingFace() {
  _Shared = nullptr;
  // The record outlives the face (the driver frees its records last): it forgets the face.
  if (_SharedFaceSubdData) _SharedFaceSubdData->ForgetFace(this);
  _SharedFaceSubdData = nullptr;
}

uint32_t KyrSubdBoundingFace::GetSubdType() const { return kBoundingFaceType; }

const char* KyrSubdBoundingFace::IsA() const { return "KyrSubdBoundingFace"; }

void KyrSubdBoundingFace::SetClass(KyrVqFace* face) {
  if (_Class == face) return;
  _Class = face;
  if (face) _FaceDomains.SetOwner(face);
}

KyrSubdBoundingFace* KyrSubdBoundingFace::CastToBoundingFace() { return this; }

void KyrSubdBoundingFace::RetrieveShells(KyrVqShell*& first, KyrVqShell*& second) {
  first = _LeftShell;
  second = _RightShell;
}

KyrVqShell* KyrSubdBoundingFace::RetrieveShell() {
  // Entries are counted, not distinct shells: one shell holding the face on both sides counts as
  // two and raises the error here, where GetHighestDomain answers null.
  const int count = _UpwardTopology.GetCount();
  if (count == 0) return nullptr;
  if (count > 1) KyrSubdBlockThrowInternalError();
  return _UpwardTopology.GetShell(0);
}

KyrVqDomain* KyrSubdBoundingFace::GetHighestDomain() {
  if (_UpwardTopology.GetCount() != 1) return nullptr;
  return _UpwardTopology.GetShell(0);
}

// The sides are kept only for the shells of the face's own body: a shell of another body (or of
// no body) that lists the face leaves them alone.
void KyrSubdBoundingFace::SetSideShell(KyrVqShell* shell, int mode) {
  if (!shell || !_Class) KyrSubdBlockThrowInternalError();
  KyrVqBody* body = shell->GetUpwardLinksBody();
  if (!body || body != _Class->GetUpwardLinksBody()) return;
  const int index = _UpwardTopology.Find(shell);
  if (index < 0) KyrSubdBlockThrowInternalError();
  // Points at the member chosen by the tag, so that the conflict rules below are written once for
  // both sides.
  KyrVqShell** side = nullptr;
  switch (_UpwardTopology.GetTag(index)) {
    case 0:
      side = &_RightShell;
      break;
    case 1:
      side = &_LeftShell;
      break;
    default:
      KyrVqTopology::InvalidUpwardModelisation();
  }
  KyrVqShell* current = *side;
  if (current == shell) return;
  if (current && mode == 1) {
    std::unique_ptr<KyrTopOpInError> error(CreateTwistedVolumeError());
    KYR_THROW(*error);
  }
  // With A on the side and B offered, mode 2 stores B and mode 0 keeps A; mode 1 has already
  // thrown. An empty side takes the shell in any mode.
  if (mode > 0 || !current) *side = shell;
}

KyrSubdBoolean KyrSubdBoundingFace::GetOriVsShell(KyrVqShell* shell) const {
  // Tested first, so at most one of the comparisons below can match and the answer is unambiguous.
  if (_LeftShell == _RightShell) KyrSubdBlockThrowInternalError();
  if (shell == _LeftShell) return KyrSubdBooleanTrue;
  if (shell == _RightShell) return KyrSubdBooleanFalse;
  KyrSubdBlockThrowInternalError();
}

KyrSubdBoolean KyrSubdBoundingFace::GetOriVsShared() const { return Normalised(_OriVsShared); }

KyrSubdBoolean KyrSubdBoundingFace::SetOriVsShared(KyrSubdBoolean orientation) {
  _OriVsShared = static_cast<int16_t>(Normalised(orientation));
  return static_cast<KyrSubdBoolean>(_OriVsShared);
}

KyrSubdBoolean KyrSubdBoundingFace::HasCuttings() const { return Normalised(_HasCuttings); }

// The coupling state is kept in the face surface's intersected mark, the one the face/face
// intersections, the lying edges and the touch-downs raise; a bounding face is always the part
// of a face surface: anything else has no state (0) and refuses one.
KyrSubdBoolean KyrSubdBoundingFace::GetCouplingState() const {
  if (IsFS() != KyrSubdBooleanTrue) return static_cast<KyrSubdBoolean>(0);
  return Normalised(static_cast<const KyrSubdFaceSurface*>(this)->GetIntersected());
}

void KyrSubdBoundingFace::SetCouplingState(KyrSubdBoolean state) {
  if (IsFS() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
  // The state is stored as given; unknown values are folded to unset only when GetCouplingState
  // reads the mark.
  static_cast<KyrSubdFaceSurface*>(this)->SetIntersected(static_cast<int16_t>(state));
}

KyrSubdPosition KyrSubdBoundingFace::RetrievePositionVs3DDisconnector() {
  if (!_Shared) return KyrSubdPositionUnset;
  return _Shared->RetrievePositionVs3DDisconnector();
}

// ---- Life ----------------------------------------------------------------------------------

void KyrSubdBoundingFace::Isolate() {
  if (_LeftShell) _LeftShell->UnlinkFace(this, 1);
  if (_RightShell) _RightShell->UnlinkFace(this, 1);
  // A face that goes is no longer one of the session's touched faces.
  if (!KyrSubdSession::IsOutsideAnySubdSession()) {
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    KyrSubdArrayOccurenceP* touched = parameters ? parameters->_TouchedFaces : nullptr;
    const int at = touched ? touched->Find(this) : -1;
    if (at >= 0) touched->RemoveByIndex(at);
  }
  KyrSubdFace::Isolate();
  // The skin that holds the face lets it go: a face it does not list is a broken link.
  if (_Shared && IsLive(_Shared)) {
    // A reference to the skin's own list, so the removal takes effect in the skin. Clearing
    // _Shared afterwards drops the other half of the link, and a repeated call skips this block
    // instead of failing on the missing entry.
    KyrSubdArrayBoundingFaceP& faces = _Shared->GetSharedFaces();
    const int at = faces.Find(this);
    if (at < 0) KyrSubdBlockThrowInternalError();
    faces.RemoveByIndex(at);
    _Shared = nullptr;
  }
}

void KyrSubdBoundingFace::PreDeleteClean() {
  _UpwardTopology.Reset();
  _LeftShell = nullptr;
  _RightShell = nullptr;
  KyrSubdFace::PreDeleteClean();
}

// ---- Dump ----------------------------------------------------------------------------------

void KyrSubdBoundingFace::SubdDumpDebug(KyrSubdBoolean inLine) {
  KyrSubdFace::SubdDumpDebug(inLine);
  if (inLine != KyrSubdBooleanFalse) return;
  KyrOrxOutput& out = KyrOrxOutput::GetOut();

  out << "  _Shared               :  ";
  if (_Shared) {
    // The skin is asked for its one-line form, which keeps its full dump out of the face's.
    _Shared->SubdDumpDebug(KyrSubdBooleanTrue);
    out << (_OriVsShared == 1 ? " (+)" : " (-)");
  } else {
    out << "(NULL)";
  }
  out << KyrOrxEndl;

  out << "  _UpwardTopology       :  ";
  const int count = _UpwardTopology.GetCount();
  if (count == 0) out << "AUCUNE";
  for (int i = 0; i < count; ++i) {
    KyrVqShell* shell = _UpwardTopology.GetShell(i);
    if (shell) {
      out << "Shl[" << shell->GetPersistentTag() << "] "
          << (_UpwardTopology.GetTag(i) == 0 ? "(-) ; " : "(+) ; ");
    }
    // With nine entries the breaks fall after positions 0 and 7, giving lines of one, seven and
    // one. With eight, position 7 is the last and gets no break.
    if (i % kEntriesPerLine == 0 && i != count - 1) out << KyrOrxEndl << kEntriesIndent;
  }
  out << KyrOrxEndl;

  out << "  _LeftShell            :  ";
  if (_LeftShell)
    out << "LS[" << _LeftShell->GetPersistentTag() << "]";
  else
    out << "(NULL)";
  out << KyrOrxEndl << "  _RightShell           :  ";
  if (_RightShell)
    out << "RS[" << _RightShell->GetPersistentTag() << "]";
  else
    out << "(NULL)";
  out << KyrOrxEndl;
}
