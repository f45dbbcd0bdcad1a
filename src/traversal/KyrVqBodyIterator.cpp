/*
 * Walks the domains of a body forwards and backwards, descending on request into the volumes of a
 * lump and the shells of a volume. The state is three nested positions, each with the object it
 * stands on; a position runs from 0 (before the first) to count + 1 (after the last), and the
 * object is null at both ends. Moving an outer position resets the inner ones. The public moves
 * are built on the Step methods, and Check verifies that positions and objects agree, throwing
 * internal error 0x2000d if not. A move answers null once on reaching an end, and a further move
 * the same way throws. Counting and splitting reuse these walks, so they save the position first.
 */
#include "KyrVqBodyIterator.h"

#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdInternalError.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVertexInVolume.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"

namespace {
constexpr unsigned kAnyDomain = 0;

// A null domain matches no type, not even kAnyDomain; the walks rely on this when they stand
// before the first or after the last domain.
bool IsOfType(const KyrVqDomain* domain, unsigned typeCode) {
  return domain && (typeCode == kAnyDomain || domain->IsATypeOf(typeCode));
}
}  // namespace

KyrVqBodyIterator::KyrVqBodyIterator(KyrVqBody* body) : body_(body) {
  // The next line dereferences body_, so the constructor counts on this call not returning.
  if (!body_) KyrSubdBlockThrowInternalError(0x2000d);
  domainCount_ = body_->GetNbDomains();
  Check();
}

KyrVqBodyIterator::~KyrVqBodyIterator() {
  body_ = nullptr;
  domain_ = nullptr;
  volume_ = nullptr;
  shell_ = nullptr;
}

// Reads the number of domains again, so domains added to the body since the last count become
// reachable only after this call. The lump state must be cleared before Check, which rejects a
// volume or a shell without a current lump.
void KyrVqBodyIterator::Reinitialize() {
  domainCount_ = body_->GetNbDomains();
  domainPosition_ = 0;
  domain_ = nullptr;
  ResetLump();
  Check();
}

void KyrVqBodyIterator::GoToEnd() {
  Check();
  domainPosition_ = domainCount_ + 1;
  domain_ = nullptr;
  Check();
}

KyrVqBodyIterator::Position KyrVqBodyIterator::Save() const {
  return {domainPosition_, domain_, volumePosition_, volume_, shellPosition_, shell_};
}

// Only assigns and does not call Check, because it also runs in catch blocks that rethrow the
// first error. The saved pointers are plain, so they hold only as long as the objects they point
// to.
void KyrVqBodyIterator::Restore(const Position& position) {
  domainPosition_ = position.domainPosition;
  domain_ = position.domain;
  volumePosition_ = position.volumePosition;
  volume_ = position.volume;
  shellPosition_ = position.shellPosition;
  shell_ = position.shell;
}

void KyrVqBodyIterator::ResetLump() {
  volumePosition_ = 0;
  volume_ = nullptr;
  shellPosition_ = 0;
  shell_ = nullptr;
}

// The rule for each level is that the object is set exactly when its position lies in 1 to count.
// With 3 domains, positions 0 and 4 need a null domain_, and 1 to 3 need a non-null one. A null
// volume_ or shell_ is accepted at 0, or at count + 1 when its container is current.
void KyrVqBodyIterator::Check() const {
  bool sound = domainPosition_ >= 0 && domainPosition_ <= domainCount_ + 1;
  const bool inside = domainPosition_ != 0 && domainPosition_ != domainCount_ + 1;
  sound = sound && ((domain_ != nullptr) == inside);
  KyrVqLump* lump = IsOfType(domain_, KyrOrxTopologyImpl::kLumpCode)
                        ? static_cast<KyrVqLump*>(domain_)
                        : nullptr;
  if (sound && volume_) {
    sound = lump && volumePosition_ >= 1 && volumePosition_ <= lump->GetNbVolumes();
  } else if (sound) {
    sound = volumePosition_ == 0 || (lump && volumePosition_ == lump->GetNbVolumes() + 1);
  }
  if (sound && shell_) {
    // volume_ is tested first because ShellCount throws without a volume.
    sound = volume_ && shellPosition_ >= 1 && shellPosition_ <= ShellCount();
  } else if (sound) {
    sound = shellPosition_ == 0 || (volume_ && shellPosition_ == ShellCount() + 1);
  }
  if (!sound) KyrSubdBlockThrowInternalError(0x2000d);
}

KyrVqDomain* KyrVqBodyIterator::DomainAt(int32_t position) const {
  if (position < 1 || position > domainCount_) return nullptr;
  return body_->GetDomainImpl(position);
}

// Moves at least one domain, then on until the type matches or an end gives null. For the domains
// lump, wire, lump, NextWire from position 0 passes 1 and answers 2; the next call passes 3 and
// answers null at 4; one more call throws, since 4 is already domainCount_ + 1.
KyrVqDomain* KyrVqBodyIterator::StepDomain(int direction, unsigned typeCode) {
  Check();
  do {
    if (direction > 0 && domainPosition_ >= domainCount_ + 1) KyrSubdBlockThrowInternalError(0x2000d);
    if (direction < 0 && domainPosition_ <= 0) KyrSubdBlockThrowInternalError(0x2000d);
    domainPosition_ += direction;
    domain_ = DomainAt(domainPosition_);
    // Volume and shell positions belong to the domain just left, so they are cleared on each step,
    // including steps over domains of other types.
    ResetLump();
  } while (domain_ && !IsOfType(domain_, typeCode));
  Check();
  return domain_;
}

// The typed moves below differ only in direction and type code. Their static_cast depends on
// StepDomain answering either a domain of that type or null.
KyrVqDomain* KyrVqBodyIterator::NextBodyDomain() { return StepDomain(1, kAnyDomain); }
KyrVqDomain* KyrVqBodyIterator::PreviousBodyDomain() { return StepDomain(-1, kAnyDomain); }
KyrVqLump* KyrVqBodyIterator::NextLump() {
  return static_cast<KyrVqLump*>(StepDomain(1, KyrOrxTopologyImpl::kLumpCode));
}
KyrVqLump* KyrVqBodyIterator::PreviousLump() {
  return static_cast<KyrVqLump*>(StepDomain(-1, KyrOrxTopologyImpl::kLumpCode));
}
KyrVqShell* KyrVqBodyIterator::NextSurfacicShell() {
  return static_cast<KyrVqShell*>(StepDomain(1, KyrOrxTopologyImpl::kShellCode));
}
KyrVqShell* KyrVqBodyIterator::PreviousSurfacicShell() {
  return static_cast<KyrVqShell*>(StepDomain(-1, KyrOrxTopologyImpl::kShellCode));
}
KyrVqWire* KyrVqBodyIterator::NextWire() {
  return static_cast<KyrVqWire*>(StepDomain(1, KyrOrxTopologyImpl::kWireCode));
}
KyrVqWire* KyrVqBodyIterator::PreviousWire() {
  return static_cast<KyrVqWire*>(StepDomain(-1, KyrOrxTopologyImpl::kWireCode));
}
KyrVqVertexInVolume* KyrVqBodyIterator::NextVertexInVolume() {
  return static_cast<KyrVqVertexInVolume*>(
      StepDomain(1, KyrOrxTopologyImpl::kVertexInVolumeCode));
}
KyrVqVertexInVolume* KyrVqBodyIterator::PreviousVertexInVolume() {
  return static_cast<KyrVqVertexInVolume*>(
      StepDomain(-1, KyrOrxTopologyImpl::kVertexInVolumeCode));
}

// Also called for its check alone: methods that need a current lump but not its value use it to
// throw when the iterator is elsewhere.
KyrVqLump* KyrVqBodyIterator::CurrentLump() const {
  if (!IsOfType(domain_, KyrOrxTopologyImpl::kLumpCode)) KyrSubdBlockThrowInternalError(0x2000d);
  return static_cast<KyrVqLump*>(domain_);
}

int32_t KyrVqBodyIterator::VolumeCount() const { return CurrentLump()->GetNbVolumes(); }

// Counts every located domain of the volume, whatever its type; a volume without a domain list
// counts as 0. Throws when no volume is current, so callers test volume_ first.
int32_t KyrVqBodyIterator::ShellCount() const {
  if (!volume_) KyrSubdBlockThrowInternalError(0x2000d);
  KyrVqLocatedDomains* domains = volume_->GetDomains();
  return domains ? domains->Size() : 0;
}

// Moves one volume within the current lump and never leaves it: beyond the last volume the
// position becomes count + 1 and the answer is null. It does not call Check itself; its callers do
// so around their whole move.
KyrVqVolume* KyrVqBodyIterator::StepVolumeInLump(int direction) {
  KyrVqLump* lump = CurrentLump();
  const int32_t count = lump->GetNbVolumes();
  if (direction > 0 && volumePosition_ >= count + 1) KyrSubdBlockThrowInternalError(0x2000d);
  if (direction < 0 && volumePosition_ <= 0) KyrSubdBlockThrowInternalError(0x2000d);
  volumePosition_ += direction;
  volume_ = nullptr;
  if (volumePosition_ >= 1 && volumePosition_ <= count) {
    KyrVqCell* cell = lump->GetCellImpl(volumePosition_);
    if (!cell || !cell->IsATypeOf(KyrOrxTopologyImpl::kVolumeCode)) {
      KyrSubdBlockThrowInternalError(0x2000d);
    }
    volume_ = static_cast<KyrVqVolume*>(cell);
  }
  // Shell positions are relative to a volume, so a new volume starts before its first shell.
  shellPosition_ = 0;
  shell_ = nullptr;
  return volume_;
}

KyrVqVolume* KyrVqBodyIterator::NextVolumeInLump() {
  Check();
  KyrVqVolume* volume = StepVolumeInLump(1);
  Check();
  return volume;
}

KyrVqVolume* KyrVqBodyIterator::PreviousVolumeInLump() {
  Check();
  KyrVqVolume* volume = StepVolumeInLump(-1);
  Check();
  return volume;
}

// Moves one domain within the current volume. At either end it answers null and leaves `location`
// untouched, so callers must not read it then.
KyrVqShell* KyrVqBodyIterator::StepShellInVolume(int direction, short& location) {
  const int32_t count = ShellCount();
  if (direction > 0 && shellPosition_ >= count + 1) KyrSubdBlockThrowInternalError(0x2000d);
  if (direction < 0 && shellPosition_ <= 0) KyrSubdBlockThrowInternalError(0x2000d);
  shellPosition_ += direction;
  shell_ = nullptr;
  if (shellPosition_ < 1 || shellPosition_ > count) return nullptr;
  KyrVqDomain* domain = nullptr;
  short code = 0;
  // Positions count from 1 but Access counts from 0: position 1 reads index 0. The list is not
  // null here, because a null list gives a count of 0 and the range test above has already
  // returned.
  volume_->GetDomains()->Access(shellPosition_ - 1, domain, code);
  // The located domains of a volume may also be full wires or vertices; this walk only
  // answers shells, so anything else is a model it cannot walk.
  if (!IsOfType(domain, KyrOrxTopologyImpl::kShellCode)) KyrSubdBlockThrowInternalError(0x2000d);
  // Codes 1 and -1 pass through as the location and code 2 becomes 0. Any other code throws before
  // shell_ is set.
  switch (code) {
    case 1: location = 1; break;
    case -1: location = -1; break;
    case 2: location = 0; break;
    default: KyrSubdBlockThrowInternalError(0x2000d);
  }
  shell_ = static_cast<KyrVqShell*>(domain);
  return shell_;
}

KyrVqShell* KyrVqBodyIterator::NextShellInVolume(short& location) {
  Check();
  KyrVqShell* shell = StepShellInVolume(1, location);
  Check();
  return shell;
}

KyrVqShell* KyrVqBodyIterator::PreviousShellInVolume(short& location) {
  Check();
  KyrVqShell* shell = StepShellInVolume(-1, location);
  Check();
  return shell;
}

// Prepares a backward walk of a lump just entered. With 3 volumes the position becomes 4, so the
// next step back lands on 3. With none it becomes 1, which the `> 1` tests of the backward walks
// treat as exhausted.
void KyrVqBodyIterator::EnterLumpAtEnd() {
  volumePosition_ = VolumeCount() + 1;
  volume_ = nullptr;
  shellPosition_ = 0;
  shell_ = nullptr;
}

// The same preparation for the shells of a volume: with 2 shells the position becomes 3. A volume
// must be current, as ShellCount throws otherwise.
void KyrVqBodyIterator::EnterVolumeAtEnd() {
  shellPosition_ = ShellCount() + 1;
  shell_ = nullptr;
}

// Goes through the volumes of all lumps as one sequence. `lump` receives the lump entered by this
// call and stays null when the move remains in the same lump, so a caller can detect the change.
// Lumps without volumes are passed over.
KyrVqVolume* KyrVqBodyIterator::NextVolume(KyrVqLump** lump) {
  Check();
  if (domainPosition_ >= domainCount_ + 1) KyrSubdBlockThrowInternalError(0x2000d);
  if (lump) *lump = nullptr;
  for (;;) {
    // The strict comparison leaves the lump from its last volume. Stepping on to count + 1 would
    // answer null while later lumps still have volumes.
    if (IsOfType(domain_, KyrOrxTopologyImpl::kLumpCode) && volumePosition_ < VolumeCount()) {
      StepVolumeInLump(1);
      break;
    }
    KyrVqLump* entered = static_cast<KyrVqLump*>(StepDomain(1, KyrOrxTopologyImpl::kLumpCode));
    if (lump) *lump = entered;
    if (!entered) break;
  }
  Check();
  return volume_;
}

KyrVqVolume* KyrVqBodyIterator::PreviousVolume(KyrVqLump** lump) {
  Check();
  if (domainPosition_ <= 0) KyrSubdBlockThrowInternalError(0x2000d);
  if (lump) *lump = nullptr;
  for (;;) {
    // On volume 1 the walk goes to the previous lump instead of stepping to 0, which would answer
    // null too early.
    if (IsOfType(domain_, KyrOrxTopologyImpl::kLumpCode) && volumePosition_ > 1) {
      StepVolumeInLump(-1);
      break;
    }
    KyrVqLump* entered = static_cast<KyrVqLump*>(StepDomain(-1, KyrOrxTopologyImpl::kLumpCode));
    if (lump) *lump = entered;
    if (!entered) break;
    // StepDomain leaves the volume position at 0, from where a backward walk would find nothing in
    // the lump, so it is moved past the last volume first.
    EnterLumpAtEnd();
  }
  Check();
  return volume_;
}

// Each turn of the loop takes the deepest move available: next shell, else next volume, else next
// lump. For a first lump with one volume of 2 shells, the first call enters the lump, then the
// volume, and answers shell 1 with both outputs set. The second call answers shell 2 and leaves
// both outputs null. `location` is written only when a shell is answered.
KyrVqShell* KyrVqBodyIterator::NextVolumicShell(short& location, KyrVqVolume** volume,
                                                KyrVqLump** lump) {
  Check();
  if (domainPosition_ >= domainCount_ + 1) KyrSubdBlockThrowInternalError(0x2000d);
  if (volume) *volume = nullptr;
  if (lump) *lump = nullptr;
  for (;;) {
    if (IsOfType(domain_, KyrOrxTopologyImpl::kLumpCode)) {
      if (volume_ && shellPosition_ < ShellCount()) {
        StepShellInVolume(1, location);
        break;
      }
      if (volumePosition_ < VolumeCount()) {
        KyrVqVolume* entered = StepVolumeInLump(1);
        if (volume) *volume = entered;
        continue;
      }
    }
    KyrVqLump* entered = static_cast<KyrVqLump*>(StepDomain(1, KyrOrxTopologyImpl::kLumpCode));
    if (lump) *lump = entered;
    if (!entered) break;
  }
  Check();
  return shell_;
}

// Mirror of NextVolumicShell. Each lump or volume entered is first placed past its end, so that
// its last volume or shell comes first.
KyrVqShell* KyrVqBodyIterator::PreviousVolumicShell(short& location, KyrVqVolume** volume,
                                                    KyrVqLump** lump) {
  Check();
  if (domainPosition_ <= 0) KyrSubdBlockThrowInternalError(0x2000d);
  if (volume) *volume = nullptr;
  if (lump) *lump = nullptr;
  for (;;) {
    if (IsOfType(domain_, KyrOrxTopologyImpl::kLumpCode)) {
      if (volume_ && shellPosition_ > 1) {
        StepShellInVolume(-1, location);
        break;
      }
      if (volumePosition_ > 1) {
        KyrVqVolume* entered = StepVolumeInLump(-1);
        if (volume) *volume = entered;
        EnterVolumeAtEnd();
        continue;
      }
    }
    KyrVqLump* entered = static_cast<KyrVqLump*>(StepDomain(-1, KyrOrxTopologyImpl::kLumpCode));
    if (lump) *lump = entered;
    if (!entered) break;
    EnterLumpAtEnd();
  }
  Check();
  return shell_;
}

// Visits the shells inside lumps and the shells that are domains of the body, in body order, and
// passes over other domains. For a shell of the second kind shell_ stays null, since the current
// object is domain_ itself.
KyrVqShell* KyrVqBodyIterator::NextShell() {
  Check();
  if (domainPosition_ >= domainCount_ + 1) KyrSubdBlockThrowInternalError(0x2000d);
  short location = 0;
  for (;;) {
    if (IsOfType(domain_, KyrOrxTopologyImpl::kLumpCode)) {
      if (volume_ && shellPosition_ < ShellCount()) {
        StepShellInVolume(1, location);
        Check();
        return shell_;
      }
      if (volumePosition_ < VolumeCount()) {
        StepVolumeInLump(1);
        continue;
      }
    }
    // A lump reached here is not answered; the next turn of the loop descends into it.
    KyrVqDomain* domain = StepDomain(1, kAnyDomain);
    if (!domain) return nullptr;
    if (IsOfType(domain, KyrOrxTopologyImpl::kShellCode)) return static_cast<KyrVqShell*>(domain);
  }
}

KyrVqShell* KyrVqBodyIterator::PreviousShell() {
  Check();
  if (domainPosition_ <= 0) KyrSubdBlockThrowInternalError(0x2000d);
  short location = 0;
  for (;;) {
    if (IsOfType(domain_, KyrOrxTopologyImpl::kLumpCode)) {
      if (volume_ && shellPosition_ > 1) {
        StepShellInVolume(-1, location);
        Check();
        return shell_;
      }
      if (volumePosition_ > 1) {
        StepVolumeInLump(-1);
        EnterVolumeAtEnd();
        continue;
      }
    }
    KyrVqDomain* domain = StepDomain(-1, kAnyDomain);
    if (!domain) return nullptr;
    if (IsOfType(domain, KyrOrxTopologyImpl::kShellCode)) return static_cast<KyrVqShell*>(domain);
    // Without this, the lump would be at volume position 0 and its shells would be missed.
    if (IsOfType(domain, KyrOrxTopologyImpl::kLumpCode)) EnterLumpAtEnd();
  }
}

// Goes back before the first volume of the lump, not only before a shell, so the volume must be
// entered again.
void KyrVqBodyIterator::RewindShellInLump() {
  Check();
  CurrentLump();
  ResetLump();
  Check();
}

// Keeps the current volume, unlike RewindShellInLump, and only goes back before its first shell.
void KyrVqBodyIterator::RewindShellInVolume() {
  Check();
  if (!volume_) KyrSubdBlockThrowInternalError(0x2000d);
  shellPosition_ = 0;
  shell_ = nullptr;
  Check();
}

namespace {
KyrSubdBoolean Truth(bool value) { return value ? KyrSubdBooleanTrue : KyrSubdBooleanFalse; }
}  // namespace

KyrSubdBoolean KyrVqBodyIterator::IsBeforeFirstDomain() const { return Truth(domainPosition_ == 0); }
KyrSubdBoolean KyrVqBodyIterator::IsOnFirstDomain() const { return Truth(domainPosition_ == 1); }
KyrSubdBoolean KyrVqBodyIterator::IsOnLastDomain() const {
  // Without the first test, an empty body would answer true at position 0, where the count is 0 as
  // well.
  return Truth(domainCount_ != 0 && domainPosition_ == domainCount_);
}
KyrSubdBoolean KyrVqBodyIterator::IsAfterLastDomain() const {
  return Truth(domainPosition_ == domainCount_ + 1);
}
// Throws outside a lump. Position 0, before the first volume, also answers true.
KyrSubdBoolean KyrVqBodyIterator::IsOnFirstVolumeInLump() const {
  CurrentLump();
  return Truth(volumePosition_ < 2);
}
KyrSubdBoolean KyrVqBodyIterator::IsOnLastVolumeInLump() const {
  return Truth(volumePosition_ >= VolumeCount());
}
KyrSubdBoolean KyrVqBodyIterator::IsOnFirstShellInVolume() const {
  // Called only to throw when no volume is current; the count is not used.
  ShellCount();
  return Truth(shellPosition_ < 2);
}
KyrSubdBoolean KyrVqBodyIterator::IsOnLastShellInVolume() const {
  return Truth(shellPosition_ >= ShellCount());
}
KyrSubdBoolean KyrVqBodyIterator::IsOnFirstShellInLump() const {
  CurrentLump();
  return Truth(volumePosition_ <= 1 && volume_ && shellPosition_ < 2);
}
KyrSubdBoolean KyrVqBodyIterator::IsOnLastShellInLump() const {
  // The order matters: VolumeCount throws outside a lump, and volume_ guards ShellCount, which
  // would throw without a volume.
  return Truth(volumePosition_ >= VolumeCount() && volume_ && shellPosition_ >= ShellCount());
}

namespace {
// Counts the non-null answers of `move` from the start of the body. It stops at the first null,
// since another move beyond the end would throw. The iterator is left at the end, so the caller
// must restore its position.
template <typename Move>
int32_t CountFromStart(KyrVqBodyIterator& iterator, Move move) {
  int32_t count = 0;
  iterator.Reinitialize();
  while (move()) ++count;
  return count;
}
}  // namespace

// Forms a whole method body. `call` is placed in a lambda and evaluated anew for each move, and
// the position is restored on both the normal and the error path. The final return takes its
// semicolon from the place of use.
#define KYR_COUNT_WITH(call)                                                 \
  const Position saved = Save();                                            \
  int32_t count = 0;                                                         \
  try {                                                                      \
    count = CountFromStart(*this, [&] { return call != nullptr; });         \
  } catch (...) {                                                            \
    Restore(saved);                                                          \
    throw;                                                                   \
  }                                                                          \
  Restore(saved);                                                            \
  return count

int32_t KyrVqBodyIterator::GetNbLumps() { KYR_COUNT_WITH(NextLump()); }
int32_t KyrVqBodyIterator::GetNbSurfacicShells() { KYR_COUNT_WITH(NextSurfacicShell()); }
int32_t KyrVqBodyIterator::GetNbWires() { KYR_COUNT_WITH(NextWire()); }
int32_t KyrVqBodyIterator::GetNbVerticesInVolume() { KYR_COUNT_WITH(NextVertexInVolume()); }
// For a lump with 2 shells, a shell, and a lump with 1 shell, this gives 4, GetNbSurfacicShells
// gives 1 and GetNbVolumicShells gives 3.
int32_t KyrVqBodyIterator::GetNbShells() { KYR_COUNT_WITH(NextShell()); }
int32_t KyrVqBodyIterator::GetNbVolumes() { KYR_COUNT_WITH(NextVolume()); }
int32_t KyrVqBodyIterator::GetNbVolumicShells() {
  short location = 0;
  KYR_COUNT_WITH(NextVolumicShell(location));
}

#undef KYR_COUNT_WITH

// Uses the Step methods directly because NextVolumicShell would go on into the next lump. Volumes
// with 2, 0 and 1 shells give 3: the empty one fails the shell test and the walk takes the next
// volume.
int32_t KyrVqBodyIterator::GetNbShellsInLump() {
  Check();
  CurrentLump();
  const Position saved = Save();
  int32_t count = 0;
  ResetLump();
  try {
    short location = 0;
    for (;;) {
      if (volume_ && shellPosition_ < ShellCount()) {
        StepShellInVolume(1, location);
        ++count;
      } else if (volumePosition_ < VolumeCount()) {
        StepVolumeInLump(1);
      } else {
        break;
      }
    }
  } catch (...) {
    Restore(saved);
    throw;
  }
  Restore(saved);
  return count;
}

int32_t KyrVqBodyIterator::GetNbShellsInVolume() {
  Check();
  if (!volume_) KyrSubdBlockThrowInternalError(0x2000d);
  return ShellCount();
}

// Creates the body in the factory of the iterated body, then goes from the interface to its
// implementation and down to the body class. A null at any stage carries through to the single
// test at the end, which throws.
KyrVqBody* KyrVqBodyIterator::MakeEmptyBody() const {
  KyrGeoFactory* factory = body_->GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError(0x2000d);
  auto* itf = dynamic_cast<KyrIOrxObject*>(KyrVqBody::CreationOrx(factory));
  KyrOrxObject* impl = itf ? itf->GetBoundImplementation() : nullptr;
  KyrVqTopology* topology = impl ? impl->CastToKyrVqTopology() : nullptr;
  KyrVqBody* body = topology ? topology->CastToBody() : nullptr;
  if (!body) KyrSubdBlockThrowInternalError(0x2000d);
  return body;
}

KyrVqBody* KyrVqBodyIterator::CreateBodyOfKind(unsigned typeCode) {
  if (!body_) KyrSubdBlockThrowInternalError(0x2000d);
  const Position saved = Save();
  int32_t count = 0;
  try {
    Reinitialize();
    while (StepDomain(1, typeCode)) ++count;
    Reinitialize();
  } catch (...) {
    Restore(saved);
    throw;
  }
  // Tested before the zero case, so an empty body (0 of 0) answers itself and not null. The caller
  // may therefore receive the iterated body instead of a new one.
  if (count == domainCount_) return body_;
  if (count == 0) return nullptr;
  KyrVqBody* made = nullptr;
  try {
    made = MakeEmptyBody();
    // Reads the domains by index through DomainAt, so this loop does not move the iterator.
    for (int32_t i = 1; i <= domainCount_; ++i) {
      KyrVqDomain* domain = DomainAt(i);
      if (IsOfType(domain, typeCode)) made->AddDomainImpl(domain, 3);
    }
  } catch (...) {
    Restore(saved);
    throw;
  }
  Restore(saved);
  return made;
}

KyrVqBody* KyrVqBodyIterator::CreateBodyFromLumps() {
  return CreateBodyOfKind(KyrOrxTopologyImpl::kLumpCode);
}

KyrVqBody* KyrVqBodyIterator::CreateBodyFromShells() {
  return CreateBodyOfKind(KyrOrxTopologyImpl::kShellCode);
}

KyrVqBody* KyrVqBodyIterator::CreateBodyFromWires() {
  return CreateBodyOfKind(KyrOrxTopologyImpl::kWireCode);
}

KyrVqBody* KyrVqBodyIterator::CreateBodyFromVIV() {
  return CreateBodyOfKind(KyrOrxTopologyImpl::kVertexInVolumeCode);
}

// Sorts the domains into up to four bodies in one walk. A null argument skips that kind. Each
// pointer passed must be initialised: null asks for a new body, while an existing body receives
// the domains in addition to its own.
void KyrVqBodyIterator::SplitBodyPerDimension(KyrVqBody** lumps, KyrVqBody** shells,
                                              KyrVqBody** wires, KyrVqBody** verticesInVolume) {
  struct Target {
    unsigned typeCode;
    KyrVqBody** body;
  } const targets[] = {{KyrOrxTopologyImpl::kLumpCode, lumps},
                       {KyrOrxTopologyImpl::kShellCode, shells},
                       {KyrOrxTopologyImpl::kWireCode, wires},
                       {KyrOrxTopologyImpl::kVertexInVolumeCode, verticesInVolume}};
  const Position saved = Save();
  try {
    Reinitialize();
    while (KyrVqDomain* domain = StepDomain(1, kAnyDomain)) {
      for (const Target& target : targets) {
        if (!target.body || !IsOfType(domain, target.typeCode)) continue;
        // The body is made at the first domain of its kind, so a kind that does not occur leaves
        // the caller's pointer as it was.
        if (!*target.body) *target.body = MakeEmptyBody();
        (*target.body)->AddDomainImpl(domain, 3);
        break;
      }
    }
  } catch (...) {
    Restore(saved);
    throw;
  }
  Restore(saved);
}
