// The generic queries of KyrVqTopology: the cells, domains and topologies below a topology,
// their counts, the hidden subdivision occurrences, the highest dimension, sharing, inclusion,
// touch propagation, bounding boxes, the references held on supporting geometry, the temporary
// lock and the weak lying-on registrations. Every walk goes through the traversal engine.

#include <new>

#include "KyrBody.h"
#include "KyrCellHashTable.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrGeometricTypes.h"
#include "KyrGeometry.h"
#include "KyrMathBox.h"
#include "KyrOrxAttribute.h"
#include "KyrOrxContainer.h"
#include "KyrOrxDynObject.h"
#include "KyrOrxObjectHashTable.h"
#include "KyrOrxStrongTopologicalLinks.h"
#include "KyrOrxTopoWeakLink.h"
#include "KyrOrxnull.h"
#include "KyrReadOnce.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdInternalError.h"
#include "KyrTopBodyTools.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopoDebug.h"
#include "KyrTopology.h"
#include "KyrVqActivateTraces.h"
#include "KyrVqBody.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqScanGetAllCells.h"
#include "KyrVqScanGetAllDomains.h"
#include "KyrVqScanGetAllTopologies.h"
#include "KyrVqScanGetAllTouchedCells.h"
#include "KyrVqScanGetHiddenSubdOccurences.h"
#include "KyrVqScanGetSharedFederators.h"
#include "KyrVqSwitch.h"
#include "KyrVq_FREEZE.h"
#include "KyrVq_NOrx.h"
#include "KyrYbnMeasure.h"

namespace {

using Topology = KyrVqTopology;

// Initial capacity of the temporary array of HiddenOccurences.
constexpr int kHiddenOccurrencesCapacity = 64;

// A downward collecting scan from `root` with `scanner`; a dimension filter when `dimension`
// is positive (high dimension 0: cells).
void CollectCells(Topology* root, KyrVqScanner* scanner, short dimension) {
  // A dimension of 0 takes the second call, like the negative ones: the walk then goes unfiltered,
  // and the choice of cells rests with the scanner, which its maker has given the dimension.
  if (dimension > 0)
    root->Down(Topology::ScanClosure, Topology::ActionCollect, scanner, 0, dimension, 1, nullptr);
  else
    root->Down(Topology::ScanClosure, Topology::ActionCollect, scanner,
               static_cast<Topology*>(nullptr), 1, nullptr);
}

bool HasDownwardLinks(Topology* topology) {
  // A body is asked through its located domains, not through its count of downward links; a
  // missing list counts as empty.
  if (topology->IsBody()) {
    const KyrVqLocatedDomains* domains = topology->GetDomains();
    return domains && domains->Size() > 0;
  }
  return topology->GetNumberOfDownwardLinks(-1) > 0;
}

// Whether GetAllCells of `dimension` can find anything below `topology`.
bool MayHoldCells(Topology* topology, short dimension) {
  // These tests spare a walk that could bring nothing. For a cell of dimension 2: asked for 3 it
  // stops because 3 > 2, asked for 2 it stops because a cell does not count itself among the cells
  // below it, and asked for 1 or -1 it goes on to the test of its downward links.
  if (!topology->IsBody() && dimension == 4) return false;
  if (dimension == 5 && topology->GetHighDimension() == 0 && topology->GetDimension() == 0)
    return false;
  if (dimension > topology->GetDimension()) return false;
  const bool isCell = !topology->IsDomain() && !topology->IsBody();
  if (dimension >= 0 && isCell && topology->GetDimension() == dimension) return false;
  return HasDownwardLinks(topology);
}

// Whether a failed box may be survived: read once, the measure stream is active and the
// performance measure is monitored with its box-failure option.
bool BoxFailureMeasureActive() {
  static KyrReadOnce<bool> activeOnce;
  // The answer of the first call is kept, so monitoring or options changed after it have no effect
  // here.
  const bool active = activeOnce.Get([&] {
    return KyrYbnMeasure::IsStreamActive() && KyrYbnMeasure::IsMonitored() &&
           (KyrYbnMeasure::GetOptions() & KyrYbnMeasure::kBoxFailureOption) != 0;
  });
  return active;
}

// The debug switch that gives curves and surfaces a strong link to the topologies they
// support; read once, only when debugging is available.
bool FatWithUsefulSupport() {
  static KyrReadOnce<bool> onOnce;
  const bool on =
      onOnce.Get([&] { return KyrVqSwitch::DebugFlagNotZero("KyrOrxFatWithUsefullSupport") != 0; });
  return on;
}

// Whether a support can take a reference: not removed, reached through its tie, in a factory.
bool IsUsableSupport(const KyrGeometry* support) {
  return !support->IsBeingRemoved() && !support->HasStateBits(KyrOrxObject::kItfThroughVirtual) &&
         support->GetFactory();
}

// Whether the support keeps a strong topological link to the topologies it supports.
bool NeedsStrongLink(const KyrGeometry* support) {
  // AttachSupport and DetachSupport both ask this question, so a support has to get the same
  // answer both times for the Add of a strong link to be matched by its Remove. Points have the
  // link in every mode; curves and surfaces need the debug switch or the Wysiwyg mode.
  if (FatWithUsefulSupport() && (support->IsATypeOf(KyrGeometricTypes::kCurve) ||
                                 support->IsATypeOf(KyrGeometricTypes::kSurface)))
    return true;
  return KyrOrxStrongTopologicalLinks::IsWysiwygMode() ||
         support->IsATypeOf(KyrGeometricTypes::kPoint);
}

// Marks `topology` modified when its dynamic object asks for difference tracking.
void MarkModifiedWhenTracked(Topology* topology) {
  const KyrOrxDynObject* dyn = topology->GetDynObject();
  if (dyn && dyn->AsksDifferenceTracking()) topology->SetDiff_Modified();
}

// Tells `user` that its lying-on data changed, when it tracks differences.
void TellLyingOnChange(Topology* user) {
  // A null user is accepted here because LinkedByWeakLyingOn passes its argument on untested.
  if (!user) return;
  KyrOrxDynObject* dyn = user->GetDynObject();
  if (dyn && dyn->TracksDifferences()) dyn->LyingOnChanged();
}

}  // namespace

// Collections ------------------------------------------------------------------------------------

KyrCellHashTable* KyrVqTopology::GetAllCells(short dimension) {
  KyrCellHashTable* table = nullptr;
  if (!IsBeingRemoved() && MayHoldCells(this, dimension)) {
    // The scanner gets the address of the local pointer, which can still be null after the walk or
    // when no walk was made. An empty table is then returned, so the caller has no null to test
    // for.
    KyrVqScanGetAllCells scanner(dimension, &table);
    CollectCells(this, &scanner, dimension);
  }
  return table ? table : new KyrCellHashTable(1);
}

void KyrVqTopology::GetAllCells(KyrListPtrKyrCell& cells, short dimension) {
  // Emptied before the early returns, so that a caller reusing its list never reads cells of an
  // earlier query as the answer.
  cells.RemoveAll();
  if (IsBeingRemoved() || !MayHoldCells(this, dimension)) return;
  KyrVqScanGetAllCells scanner(dimension, nullptr, &cells);
  CollectCells(this, &scanner, dimension);
}

void KyrVqTopology::GetAllDomains(short lowDimension, short highDimension,
                                  KyrListPtrKyrDomain& domains) {
  domains.RemoveAll();
  if (IsBeingRemoved()) return;
  // The bounds are checked first: both dimensions lie in 0 to 3 with low not above high, and an
  // equal pair passes only as 3 and 3. Any other request leaves the list empty without an error.
  if (lowDimension < 0 || lowDimension > 3 || highDimension < 0 || highDimension > 3 ||
      lowDimension > highDimension)
    return;
  if (lowDimension == highDimension && lowDimension < 3) return;
  // A topology of the very kind asked for is not searched, so it never lists itself.
  if (GetDimension() == lowDimension && GetHighDimension() == highDimension) return;
  if (!IsBody()) {
    const short d = GetDimension();
    const short h = GetHighDimension();
    // Stops when the kind asked for cannot lie below this one. A cell of dimension 2 asked for low
    // 1, high 2 goes on (2 > 1 and 2 >= 2), but asked for low 2, high 3 it stops since 2 <= 2. A
    // domain with dimension 1 and high dimension 2 goes on for low 0, high 1 and stops for low 2,
    // high 3.
    if (IsDomain() ? (h <= lowDimension || d < highDimension)
                   : (d <= lowDimension || d < highDimension))
      return;
  }
  KyrVqScanGetAllDomains scanner(domains, lowDimension, highDimension);
  // The walk takes the high dimension before the low one, the reverse of the order used by this
  // method and by the scanner. Both are shorts, so the compiler would not notice a swap.
  Down(ScanClosure, ActionCollect, &scanner, highDimension, lowDimension, 1, nullptr);
}

KyrOrxObjectHashTable* KyrVqTopology::GetAllTopologies() {
  KyrOrxObjectHashTable* table = nullptr;
  if (!IsBeingRemoved()) {
    KyrVqScanGetAllTopologies scanner(&table);
    Down(ScanClosure, ActionCollect, &scanner, static_cast<KyrVqTopology*>(nullptr), 1, nullptr);
  }
  return table ? table : new KyrOrxObjectHashTable(1);
}

void KyrVqTopology::GetAllTouchedCells(KyrListPtrKyrTopology& cells) {
  cells.RemoveAll();
  if (IsBeingRemoved() || !HasDownwardLinks(this)) return;
  KyrVqScanGetAllTouchedCells scanner(cells);
  Down(ScanClosure, ActionCollect, &scanner, static_cast<KyrVqTopology*>(nullptr), 1, nullptr);
}

void KyrVqTopology::GetCellNumbers(int* nbVertices, int* nbEdges, int* nbFaces, int* nbVolumes) {
  // Counts that are asked for are zeroed before the removal test, so a topology being removed
  // answers 0 and not what the caller's variables held. A null pointer means that count is not
  // wanted, as when EnsureInverseCache asks for faces alone.
  for (int* count : {nbVertices, nbEdges, nbFaces, nbVolumes})
    if (count) *count = 0;
  if (IsBeingRemoved()) return;
  // The dimension -1 sets no filter, which lets a single walk serve all four counts.
  KyrVqScanGetAllCells scanner(-1, nullptr, nullptr, nullptr, nullptr, nbVertices, nbEdges, nbFaces,
                               nbVolumes);
  CollectCells(this, &scanner, -1);
}

void KyrVqTopology::GetHiddenSubdOccurences(KyrSubdArrayOccurenceP& occurrences) {
  // The array is not emptied first, unlike the lists of the other collecting queries;
  // HiddenOccurences passes a fresh one.
  if (IsBeingRemoved()) return;
  KyrVqScanGetHiddenSubdOccurences scanner(occurrences);
  Down(ScanClosure, ActionHiddenOccurrences, &scanner, static_cast<KyrVqTopology*>(nullptr), 1,
       nullptr);
}

void KyrVqTopology::HiddenOccurences(KyrSubdOccurence**& occurrences, int& count) {
  occurrences = nullptr;
  count = 0;
  KyrSubdArrayOccurenceP found(kHiddenOccurrencesCapacity);
  GetHiddenSubdOccurences(found);
  const int n = found.GetCount();
  if (n == 0) return;
  // The caller receives an array made with new[] and has to free it with delete[]. With nothing
  // found it gets null and 0 instead.
  auto* table = new KyrSubdOccurence*[n];
  for (int i = 0; i < n; ++i) {
    KyrSubdOccurence* occurrence = static_cast<const KyrSubdArrayOccurenceP&>(found)[i];
    if (!occurrence) {
      // The table is freed before the error is raised. The outputs are assigned after the loop, so
      // on this path they still hold null and 0.
      delete[] table;
      KyrSubdBlockThrowInternalError(0x2000d);
    }
    table[i] = occurrence;
  }
  occurrences = table;
  count = n;
}

// Dimensions, attributes, sharing and inclusion ---------------------------------------------------

short KyrVqTopology::GetHighestDimension() {
  if (!GetInterface()) return -1;
  if (IsBody()) {
    // An infinite body has no highest dimension and answers -1, the same value as a body without
    // domains or a topology without interface.
    if (KyrTopBodyTools::GetInfinite(static_cast<KyrBody*>(GetInterface()))) return -1;
    const KyrVqLocatedDomains* domains = GetDomains();
    const int nbDomains = domains && domains->Size() > 0 ? domains->Size() : 0;
    unsigned mask = 0;
    for (int i = 0; i < nbDomains; ++i) {
      const KyrVqDomain* domain = (*domains)[i];
      if (!domain) continue;
      const short d = domain->GetDimension();
      // One bit per dimension present: domains of dimensions 1 and 3 give 2 | 8 = 10, and the loop
      // from 3 downward answers 3 at its first test. The range test also keeps the shift count
      // valid, so a domain with a dimension outside 0 to 3 is ignored.
      if (d >= 0 && d <= 3) mask |= 1u << d;
    }
    for (short d = 3; d >= 0; --d)
      if (mask & (1u << d)) return d;
    return -1;
  }
  if (IsDomain()) return GetHighDimension();
  return GetDimension();
}

int KyrVqTopology::HasClonableAttribute(KyrListPtrKyrOrxAttribute& attributes) const {
  attributes.RemoveAll();
  for (KyrOrxAttribute* a : GetAttributes())
    if (a->IsClonableAttribute()) attributes.Append(a);
  return attributes.Size() > 0 ? 1 : 0;
}

int KyrVqTopology::IsSharingTopology(KyrTopology* other, KyrListPtrKyrTopology* shared) {
  if (shared) shared->RemoveAll();
  if (IsBeingRemoved()) return 0;
  if (!other || !other->IsImplementationOfType(kTopologyCode)) {
    KyrOrxnull();
    return 0;
  }
  KyrVqTopology* otherImpl = GetImplementVqTopology(other);
  if (!otherImpl) return 0;
  KyrVqTopology* roots[2] = {this, otherImpl};
  int answer = 0;
  if (shared) {
    // With a list, the scanner fills it and its size gives the answer; without one, no scanner is
    // needed and the result of the walk itself tells whether the two roots share something.
    KyrVqScanGetSharedFederators scanner(shared);
    DownMany(2, roots, ScanClosure, ActionSharing, &scanner, static_cast<KyrVqTopology*>(nullptr),
             1, nullptr);
    answer = shared->Size() > 0 ? 1 : 0;
  } else {
    answer = DownMany(2, roots, ScanClosure, ActionSharing, nullptr,
                      static_cast<KyrVqTopology*>(nullptr), 1, nullptr) != 0
                 ? 1
                 : 0;
  }
  if (KyrTopoDebug::IsActive()) {
    // The debug call takes a list and not a pointer, so an empty one stands in when the caller
    // gave none.
    KyrListPtrKyrTopology none;
    KyrTopoDebug::_Debug->DebugIsSharingTopology(static_cast<KyrTopology*>(GetInterface()), other,
                                                 answer, shared ? *shared : none);
  }
  return answer;
}

// The inverse links answer when they can: the body given is active, or the container given
// shares this topology's context. Otherwise the container (or the body) is searched downward.
int KyrVqTopology::IsInside(KyrBody* body, KyrTopology* container,
                            unsigned char computeInverseLinks) {
  if (IsBeingRemoved() || (!body && !container)) return 0;
  KyrVqBody* bodyImpl = body ? GetImplementVqBody(body) : nullptr;
  KyrVqTopology* containerImpl = container ? GetImplementVqTopology(container) : nullptr;
  if ((body && !bodyImpl) || (container && !containerImpl)) {
    KyrOrxnull();
    return 0;
  }
  // The inverse links of an inactive body are computed on request alone, because doing so changes
  // which body its contents are active in. Without the request, and without a container in the
  // same context, the downward search below answers.
  if (bodyImpl && computeInverseLinks == 1 && !bodyImpl->HasUpwardLinksInContextOfBody(bodyImpl))
    bodyImpl->EnsureInverseCache(bodyImpl, "IsInside", 0, this);

  const bool byBody = bodyImpl && bodyImpl->IsActive();
  // The test for a non-null context comes first: two inactive topologies both have a null one, and
  // comparing them alone would take them for members of the same body.
  const bool byContainer = containerImpl && GetUpwardLinksBody() &&
                           containerImpl->GetUpwardLinksBody() == GetUpwardLinksBody();
  if (byBody || byContainer) {
    // When the caller gave no body, the context shared with the container serves as the body of
    // the search.
    KyrVqBody* searched = bodyImpl ? bodyImpl : GetUpwardLinksBody();
    return HasUpwardPathToBody(searched, containerImpl) ? 1 : 0;
  }
  // The slow way: the activation traces count it against the body.
  if (KyrVqBody::_KyrVqActivateTraces)
    KyrVqActivateTraces::Slow(bodyImpl, this, containerImpl, "IsInside");
  // One of the two is non-null here: the entry tests refuse a call with neither, and one whose
  // implementation is not found.
  KyrVqTopology* root = containerImpl ? containerImpl : bodyImpl;
  return root->Down(ScanSearch, ActionNone, nullptr, this, 1, nullptr) != 0 ? 1 : 0;
}

void KyrVqTopology::Touch(KyrBody* body) {
  KyrVqBody* bodyImpl = body ? GetImplementVqBody(body) : nullptr;
  if (!bodyImpl) {
    KyrOrxnull();
    return;
  }
  // The touch climbs upward links, which exist in the context of one body at a time, so this
  // topology must be active in the given body first. If it is still outside after the body's
  // activation, it does not belong there and the call throws before anything is touched.
  if (!MakeUpwardLinksUnderBody(bodyImpl))
    KYR_THROW(KyrTopObjInternalError(KyrTopObjInternalError::kLinkChangeRefused, "Touch",
                                     "KyrVqTopology"));
  Up(ScanClosure, ActionTouch, nullptr, static_cast<KyrVqTopology*>(nullptr), 1);
}

// Boxes ----------------------------------------------------------------------------------------

void KyrVqTopology::GetBoundingBox(KyrMathBox& box) {
  try {
    _GetBoundingBox(box);
  } catch (KyrError& error) {
    // A member that is not built yet is reported whatever the options. Other failures are
    // swallowed only under the box-failure measure; the caller then returns normally with the box
    // as the failed computation left it.
    if (KyrTopObjInternalError::IsNotYetBuilt(error) || !BoxFailureMeasureActive()) throw;
    error.Flush();
    if (KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("NoBoxIsActive"))
      dump->Save(GetInterface(), nullptr, "NoBoxIsActive");
  }
}

KyrMathBox KyrVqTopology::GetBoundingBox() {
  KyrMathBox box;
  // The box starts empty so that a failure swallowed by the other overload does not return unset
  // bounds.
  box.SetToEmpty();
  GetBoundingBox(box);
  return box;
}

// Supports ---------------------------------------------------------------------------------------

unsigned long KyrVqTopology::AttachSupport(KyrGeometry* support) {
  if (!support) {
    KyrOrxnull();
    return 0;
  }
  // An answer of 0 means that no reference was taken and no strong link added.
  if (IsBeingRemoved() || !IsUsableSupport(support)) return 0;
  if (KyrVq_FREEZE::IsRefused(this)) KyrVq_FREEZE::Error(this, "AttachSupport");
  const unsigned long count = support->AddRef();
  if (NeedsStrongLink(support)) KyrOrxStrongTopologicalLinks::Add(support, this);
  MarkModifiedWhenTracked(this);
  return count;
}

unsigned long KyrVqTopology::DetachSupport(KyrGeometry* support) {
  if (!support) {
    KyrOrxnull();
    return 0;
  }
  // The freeze is not enforced on a topology being removed, which lets a frozen one give up its
  // supports as it goes.
  if (!IsBeingRemoved() && KyrVq_FREEZE::IsRefused(this))
    KyrVq_FREEZE::Error(this, "DetachSupport");
  if (IsUsableSupport(support) && NeedsStrongLink(support))
    KyrOrxStrongTopologicalLinks::Remove(support, this);
  // A support left at no user stays for its container to drop. One already taken out of its
  // container lives only for its users: the last one's release is its end (guarded, it would be
  // lost).
  const bool guardWasSet = support->HasStateBits(kReleaseGuard);
  const bool outOfContainer = support->IsBeingRemoved() && !support->GetContainer();
  if (!guardWasSet && !outOfContainer) support->SetStateBits(kReleaseGuard);
  const unsigned long count = support->Release();
  // After a count of 0 the support is not touched again: one outside its container may have ended
  // with that release. A guard that was already set belongs to another caller and stays.
  if (!guardWasSet && count != 0) support->ClearStateBits(kReleaseGuard);
  if (GetUseCount() > 0) MarkModifiedWhenTracked(this);
  return count;
}

// Temporary lock ---------------------------------------------------------------------------------

int KyrVqTopology::RestrictivedTemporaryLock(int mode, int release) {
  // Mode 1 takes a reference and mode 0 gives one back, both answering the resulting count; any
  // other mode answers -1 and changes nothing.
  if (mode == 1) return static_cast<int>(AddRef());
  if (mode != 0) return -1;
  const unsigned users = GetUseCount();
  // The last user asking for release takes the topology out of its container as well; in the other
  // cases mode 0 is a plain release.
  if (release && users == 1) {
    KyrIOrxObject* itf = GetInterface();
    KyrOrxContainer* container = GetContainer();
    if (!container) {
      // Only the engine's confused loops live outside a factory.
      KyrVqEdgeDomain* domain = CastToEdgeDomain();
      if (!domain || domain->IsConfusedLoop() != KyrSubdBooleanTrue) {
        KyrOrxnull();
        return -1;
      }
    }
    // The extra reference on the interface keeps the object alive through the steps below. The
    // user's reference goes with the guard down, then the guard is up while the container removes
    // the object, and is cleared again before the final release. That release uses the saved
    // pointer and comes last, since the object may end there.
    if (itf) itf->AddRef();
    ClearStateBits(kReleaseGuard);
    Release();
    SetStateBits(kReleaseGuard);
    if (container) container->Remove(this);
    ClearStateBits(kReleaseGuard);
    if (itf) itf->Release();
    return 0;
  }
  return static_cast<int>(Release());
}

// Weak lying-on registrations
// ----------------------------------------------------------------------

void KyrVqTopology::LinkedByWeakLyingOn(KyrVqTopology* user, KyrSubdOccurence* occurrence) {
  KyrOrxTopoWeakLink* table = KyrOrxTopoWeakLink::GetOrCreate(GetContainer());
  if (!table) {
    KyrOrxnull();
    return;
  }
  KyrOrxTopoWeakLink::Entry* entry = table->FindEntry(this);
  // The first registration creates the entry and marks the topology as weakly referenced; later
  // ones add to the same entry.
  if (!entry) {
    entry = table->CreateEntry(this);
    SetWeaklyReferenced(true);
  }
  entry->occurrences->Add(occurrence);
  ++entry->count;
  TellLyingOnChange(user);
  // Each registration holds one reference on this topology, given back by UnlinkedByWeakLyingOn.
  AddRef();
}

void KyrVqTopology::UnlinkedByWeakLyingOn(KyrVqTopology* user, KyrSubdOccurence* occurrence) {
  KyrOrxTopoWeakLink* table = KyrOrxTopoWeakLink::Find(GetContainer());
  KyrOrxTopoWeakLink::Entry* entry = table ? table->FindEntry(this) : nullptr;
  const int index = entry ? entry->occurrences->Find(occurrence) : -1;
  if (index < 0) {
    KyrOrxnull();
  } else {
    entry->occurrences->RemoveByIndex(index);
    // The entry lives as long as its count: from 2 registrations, the first removal leaves 1 and
    // keeps the entry and the mark, the second reaches 0 and drops both.
    if (--entry->count == 0) {
      SetWeaklyReferenced(false);
      table->RemoveEntry(entry);
    }
  }
  if (user && !user->IsBeingRemoved()) TellLyingOnChange(user);
  // Released last, because this may be the final reference and the steps above still use the
  // object.
  Release();
}
