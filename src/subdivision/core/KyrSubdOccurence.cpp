#include "KyrSubdOccurence.h"

#include <new>

#include "KyrCell.h"
#include "KyrEnvironment.h"
#include "KyrMathBox.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxContainer.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrVqCell.h"
#include "KyrVqFace.h"
#include "KyrVqVertexInFace.h"

KYR_SUBD_DEFINE_POOL(KyrSubdOccurence)

namespace {

// The statistics switch, read once when the library is loaded: on when the variable is set,
// whatever its value.
const bool gStatsSwitchAtLoad = KyrGetEnv("KyrOrxSubdStats") != nullptr;
// Test override of the switch: -1 none, 0 off, 1 on.
int gStatsSwitchForced = -1;

bool StatsSwitchOn() {
  return gStatsSwitchForced < 0 ? gStatsSwitchAtLoad : gStatsSwitchForced != 0;
}

// Initial size of the register's table.
constexpr int kStatsRegisterSize = 64;

// The holder of the register of live occurrences. The table holds occurrence addresses: two
// entries are the same when their addresses are.
struct KyrSubdStatsRegisterHolder {
  KyrSubdStatsRegisterHolder() : table(kStatsRegisterSize) {}
  virtual ~KyrSubdStatsRegisterHolder() = default;
  KyrOrxHashTable table;
};

KyrSubdStatsRegisterHolder* gStatsRegister = nullptr;

}  // namespace

// Kinds ----------------------------------------------------------------------------------------

bool KyrSubdOccurence::IsSubdTypeOf(uint32_t type, uint32_t classCode) {
  if ((type & kOccurenceType) == 0) return false;
  if (classCode == kOccurenceType) return true;
  if (type == kOccurenceType) return false;
  return (type & ~classCode) == 0;
}

// Life -----------------------------------------------------------------------------------------

KyrSubdOccurence::KyrSubdOccurence() {
  if (StatsSwitchOn()) KyrOrxSubdStatsRegister(this);
}

KyrSubdOccurence::~KyrSubdOccurence() {
  // An occurrence deleted without its clean-up (one made on the stack) still frees the array of
  // its contents; after PreDeleteClean there is none left.
  FreeIsoDimContents();
  collectorMark_ = kLiveMark;
}

KyrSubdBoolean KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(
    KyrSubdOccurence*& occurrence) {
  if (!occurrence) KyrSubdBlockThrowInternalError();
  if (occurrence->collectorMark_ != kLiveMark) return KyrSubdBooleanFalse;

  if (!KyrSubdSession::IsOutsideAnySubdSession()) {
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    KyrSubdGarbageCollector* collector = parameters ? parameters->_GarbageCollector : nullptr;
    if (collector) {
      occurrence->DeleteFromArrays();
      collector->Add(occurrence);
      occurrence->collectorMark_ = kCollectedMark;
      return KyrSubdBooleanFalse;
    }
  }
  // Deleted at once: the references that DeleteFromArrays gives back (class, support) must be
  // given back here too, after the clean-up that still reads the links, or they would be lost.
  occurrence->PreDeleteClean();
  occurrence->DeleteFromArrays();
  delete occurrence;
  occurrence = nullptr;
  return KyrSubdBooleanTrue;
}

void KyrSubdOccurence::IsolateAndDelete() {
  Isolate();
  if (contentsWord_ & (kContainedInSomeDimContents | kContainedInClassOccurences))
    KyrSubdBlockThrowInternalError();
  KyrSubdOccurence* self = this;
  AddInGlobalGarbageCollectorOrDelete(self);
}

void KyrSubdOccurence::DestroyAndDelete(KyrSubdArrayOccurenceP* occurrences) {
  Destroy(occurrences);
  if (contentsWord_ & (kContainedInSomeDimContents | kContainedInClassOccurences))
    KyrSubdBlockThrowInternalError();
  delete this;
}

// Detaches the occurrence from its class cell and disposes of its contents of the same
// dimension. Each content must leave this occurrence's array when it is isolated (its own
// Isolate unlinks it); a content that stays would make the walk endless and is a broken
// invariant.
namespace {
// Whether `cell` is a vertex that a vertex-in-face domain of a live face still holds: the point
// where a face of one operand only touches a face of the other is kept in such a domain while its
// engine occurrences die, and the model goes on using it.
bool HeldAsVertexInFace(KyrVqCell* cell) {
  if (cell->GetDimension() != 0) return false;
  const int links = cell->GetNumberOfUpwardLinks(0);
  for (int i = 0; i < links; ++i) {
    KyrVqTopology* upper = nullptr;
    KyrVqLinkType link = KyrVqLinkType::Default();
    cell->GetUpwardLink(i, upper, link);
    KyrVqVertexInFace* inFace = upper ? upper->CastToVertexInFace() : nullptr;
    if (!inFace || inFace->IsBeingRemoved()) continue;
    for (unsigned k = 0; k < inFace->GetNbOwnerEntries(); ++k) {
      KyrVqTopology* owner = inFace->GetOwnerEntry(k);
      KyrVqFace* face = owner ? owner->CastToFace() : nullptr;
      if (face && !face->IsBeingRemoved() && face->GetContainer()) return true;
    }
  }
  return false;
}
}  // namespace

void KyrSubdOccurence::Isolate() {
  // The platform's weak model reference of an implementation cell is the cell itself.
  KyrVqCell* cell = GetClass();
  if (cell) {
    // The occurrence's reference may be the cell's last one (a cell that has left its factory
    // already): the cell is kept alive until its removal below is done.
    cell->AddRef();
    struct Hold {
      KyrVqCell* cell;
      ~Hold() { cell->Release(); }
    } hold{cell};
    if (KyrSubdSession::GetSubdSession() != KyrSubdBooleanTrue) {
      RemoveBackwardLinks();
    } else if (cell->RemoveOccurence(this, 0) == KyrSubdStatusReplaced &&
               !HeldAsVertexInFace(cell)) {
      // Inside a session a cell that lost its last occurrence (and is not frozen) leaves the
      // model; the journal hears of it when the operator reports such deletions.
      KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
      const int dimension = cell->GetDimension();
      const bool reported = parameters && parameters->_Journal && cell->GetHighDimension() == 0 &&
                            ((dimension == 1 && parameters->_EdgeReportingMode == 1) ||
                             (dimension == 0 && parameters->_VertexReportingMode == 1));
      if (reported) {
        // The occurrence has left the cell already: the interface is the held cell's.
        KyrListPtrKyrIOrxObject deleted, none;
        deleted.Append(static_cast<KyrCell*>(cell->GetInterface()));
        parameters->_Journal->Report(KyrOrxJournal::Deletion, deleted, none);
      }
      if (KyrOrxContainer* container = cell->GetContainer()) container->Remove(cell);
    }
  }

  while (KyrSubdArrayOccurenceP* contents = GetIsoDimContents()) {
    const int count = contents->GetCount();
    if (count == 0) break;
    KyrSubdOccurence* content = (*contents)[0];
    if (!IsLive(content)) KyrSubdBlockThrowInternalError();
    content->Isolate();
    if (GetIsoDimContentsCount() >= count) KyrSubdBlockThrowInternalError();
    AddInGlobalGarbageCollectorOrDelete(content);
  }
  FreeIsoDimContents();
}

void KyrSubdOccurence::PreDeleteClean() {
  if (contentsWord_ & (kContainedInSomeDimContents | kContainedInClassOccurences))
    KyrSubdBlockThrowInternalError();
  FreeIsoDimContents();
  if (StatsSwitchOn() && gStatsRegister) KyrOrxSubdStatsUnRegister(this);
}

// Flags of the contents word -------------------------------------------------------------------

void KyrSubdOccurence::SetContainedInSomeDimContents() {
  if (contentsWord_ & kContainedInSomeDimContents) KyrSubdBlockThrowInternalError();
  contentsWord_ |= kContainedInSomeDimContents;
}

void KyrSubdOccurence::UnSetContainedInSomeDimContents() {
  if (!(contentsWord_ & kContainedInSomeDimContents)) KyrSubdBlockThrowInternalError();
  contentsWord_ &= ~kContainedInSomeDimContents;
}

void KyrSubdOccurence::UnSetContainedInSomeDimContentsWithoutControl() {
  contentsWord_ &= ~kContainedInSomeDimContents;
}

int KyrSubdOccurence::IsContainedInSomeDimContents() const {
  return (contentsWord_ & kContainedInSomeDimContents) ? 1 : 0;
}

void KyrSubdOccurence::SetContainedInClassOccurences() {
  if (contentsWord_ & kContainedInClassOccurences) KyrSubdBlockThrowInternalError();
  contentsWord_ |= kContainedInClassOccurences;
}

void KyrSubdOccurence::UnSetContainedInClassOccurences() {
  if (!(contentsWord_ & kContainedInClassOccurences)) KyrSubdBlockThrowInternalError();
  contentsWord_ &= ~kContainedInClassOccurences;
}

int KyrSubdOccurence::IsContainedInClassOccurences() const {
  return (contentsWord_ & kContainedInClassOccurences) ? 1 : 0;
}

KyrSubdBoolean KyrSubdOccurence::IsContainedInGlobalGarbageCollector() const {
  return collectorMark_ == kCollectedMark ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

// Class cell -----------------------------------------------------------------------------------

KyrCell* KyrSubdOccurence::GetClassItf() const {
  KyrVqCell* cell = GetClass();
  if (!cell) return nullptr;
  return static_cast<KyrCell*>(cell->GetInterface());
}

void KyrSubdOccurence::RemoveBackwardLinks() {
  KyrVqCell* cell = GetClass();
  if (!cell || !cell->GetInterface()) return;
  cell->RemoveUpwardLink(this);
}

KyrVqTopology* KyrSubdOccurence::GetVqTopologyLeader() { return GetClass(); }

void KyrSubdOccurence::GetMathBox(KyrMathBox& box) {
  KyrVqCell* cell = GetClass();
  if (cell) cell->_GetBoundingBox(box);
}

KyrSubdOccurence* KyrSubdOccurence::Clone(KyrCloneManager&, KyrOrxHashTableWithAssoc& map) {
  return static_cast<KyrSubdOccurence*>(map.LocateAssoc(this));
}

// Base and life answers ------------------------------------------------------------------------

const KyrOrxVirtualMetaClass* KyrSubdOccurence::GetMetaClass() const {
  static const KyrOrxVirtualMetaClass meta("KyrSubdOccurence", nullptr);
  return &meta;
}

std::size_t KyrSubdOccurence::GetDynamicMemoryBytes() const { return 0; }

std::size_t KyrSubdOccurence::GetStaticMemoryBytes() const { return sizeof(KyrSubdOccurence); }

uint32_t KyrSubdOccurence::GetSubdType() const { return kOccurenceType; }

const char* KyrSubdOccurence::IsA() const { return "KyrSubdOccurence"; }

int KyrSubdOccurence::GetOrxSubdType() const { return kDefaultOrxSubdType; }

// Statistics register --------------------------------------------------------------------------

int KyrSubdOccurence::KyrOrxSubdStatsRegister(KyrSubdOccurence* occurrence) {
  if (!occurrence) {
    KyrOrxnull();
    return 0;
  }
  if (!gStatsRegister) {
    gStatsRegister = new (std::nothrow) KyrSubdStatsRegisterHolder;
    if (!gStatsRegister) {
      KyrOrxnull();
      return 0;
    }
  }
  return gStatsRegister->table.Insert(occurrence);
}

KyrSubdOccurence* KyrSubdOccurence::KyrOrxSubdStatsUnRegister(KyrSubdOccurence* occurrence) {
  if (!occurrence) {
    KyrOrxnull();
    return nullptr;
  }
  if (!gStatsRegister) return nullptr;
  return gStatsRegister->table.Remove(occurrence) ? occurrence : nullptr;
}

void KyrSubdOccurence::RemoveSubdStats() {
  delete gStatsRegister;
  gStatsRegister = nullptr;
}

namespace KyrSubdOccurenceStatsHooks {

void ForceSwitch(int on) { gStatsSwitchForced = on < 0 ? -1 : (on ? 1 : 0); }

bool IsSwitchOn() { return StatsSwitchOn(); }

bool RegisterExists() { return gStatsRegister != nullptr; }

int RegisterSize() { return gStatsRegister ? gStatsRegister->table.Size() : 0; }

bool IsRegistered(const KyrSubdOccurence* occurrence) {
  return gStatsRegister &&
         gStatsRegister->table.Locate(const_cast<KyrSubdOccurence*>(occurrence)) != nullptr;
}

}  // namespace KyrSubdOccurenceStatsHooks
