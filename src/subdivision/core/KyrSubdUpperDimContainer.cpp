/*
 * Keeps an ordered array of contents in step with what each content records about its holder: a
 * contained flag, a container with its dimension, and a lying-on state. Linking writes those
 * records and appends to the array, creating it on first use; unlinking takes the content out and
 * reverses them. Isolation empties the array through the contents themselves, while a change of
 * container moves the array whole and then renames the holder in each content.
 * RemoveLowerContents, AddLowerContents, sorting and swapping touch the array alone, so the
 * contents' records stay as they were.
 */
#include "KyrSubdUpperDimContainer.h"

#include "KyrCastCache.h"
#include "KyrOrxOutput.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdInternalError.h"

namespace {

// Size argument of a new contents array.
constexpr int kContentsArraySize = 5;
// Contents written on one line of the full dump.
constexpr int kContentsPerLine = 7;

const char* const kContentsLabel = "  _LowerDimContents     :  ";
const char* const kContentsIndent = "                           ";

void RequireLive(const KyrSubdOccurence* occurrence) {
  if (!KyrSubdOccurence::IsLive(occurrence)) KyrSubdBlockThrowInternalError();
}

}  // namespace

KyrSubdUpperDimContainer::KyrSubdUpperDimContainer() = default;

KyrSubdUpperDimContainer::~KyrSubdUpperDimContainer() { delete lowerDimContents_; }

uint32_t KyrSubdUpperDimContainer::GetSubdType() const { return kUpperDimContainerType; }

const char* KyrSubdUpperDimContainer::IsA() const { return "KyrSubdUpperDimContainer"; }

// Each content leaves the array through its own Isolate; one that stays would make the walk
// endless and is a broken invariant.
void KyrSubdUpperDimContainer::Isolate() {
  KyrSubdOccurence::Isolate();
  while (lowerDimContents_ && lowerDimContents_->GetCount() > 0) {
    const int count = lowerDimContents_->GetCount();
    KyrSubdOccurence* content = (*lowerDimContents_)[0];
    RequireLive(content);
    content->Isolate();
    // The count is read again through the member, so an array that has become null counts as 0.
    // Starting from 3 contents, at most 2 may remain here.
    if (GetLowerDimContentsCount() >= count) KyrSubdBlockThrowInternalError();
    AddInGlobalGarbageCollectorOrDelete(content);
  }
}

KyrSubdArrayOccurenceP* KyrSubdUpperDimContainer::GetLowerDimContents() const {
  return lowerDimContents_;
}

int KyrSubdUpperDimContainer::GetLowerDimContentsCount() const {
  return lowerDimContents_ ? lowerDimContents_->GetCount() : 0;
}

void KyrSubdUpperDimContainer::LinkLowerDimContent(KyrSubdOccurence* content, int lyingOn) {
  RequireLive(content);

  if (content->IsContainedInSomeDimContents()) {
    KyrSubdOccurence* former = content->GetContainer();
    if (lyingOn != 0 || !IsLive(former)) KyrSubdBlockThrowInternalError();
    // Returning before any change keeps the content at its present index and prevents a second
    // entry for it.
    if (former == this) return;
    // Flag 0 makes the former container drop its entry and clear the content's container record,
    // which is then written afresh below.
    if (former->UnlinkLowerDimContent(content, 0) == -1) KyrSubdBlockThrowInternalError();
  }

  if (!lowerDimContents_) {
    lowerDimContents_ = new KyrSubdArrayOccurenceP(kContentsArraySize);
    if (!lowerDimContents_) KyrSubdBlockThrowInternalError();
  }

  if (lyingOn != 0) {
    if (content->GetContainer() != this || content->GetContainerDimension() != 1)
      KyrSubdBlockThrowInternalError();
  } else {
    content->SetContainerAndDimension(this, 1);
  }

  content->SetContainedInSomeDimContents();
  lowerDimContents_->Add(content);

  if (lyingOn != 0) content->SetLyingOn(KyrSubdBooleanFalse);
}

int KyrSubdUpperDimContainer::UnlinkLowerDimContent(KyrSubdOccurence* content, int lyingOn) {
  RequireLive(content);
  // Read before the removal, which clears this flag; the checks at the end need the state the
  // content arrived with.
  const bool wasContained = content->IsContainedInSomeDimContents() != 0;

  int index = -1;
  if (lowerDimContents_) {
    index = lowerDimContents_->Remove(content);
    if (index >= 0) content->UnSetContainedInSomeDimContents();
  }

  if (lyingOn == 0) content->SetContainerAndDimension(nullptr, -1);

  if (wasContained) {
    if (index < 0) KyrSubdBlockThrowInternalError();
    if (lyingOn != 0) content->SetLyingOn(KyrSubdBooleanTrue);
  } else if (content->IsLyingOn() == KyrSubdBooleanFalse) {
    // A content that was not flagged as contained passes unless its lying-on state is FALSE, so
    // both TRUE and Unset are accepted.
    KyrSubdBlockThrowInternalError();
  }
  return index;
}

void KyrSubdUpperDimContainer::CompactLowerDimContents() {
  if (lowerDimContents_ && lowerDimContents_->GetCount() == 0) {
    delete lowerDimContents_;
    // Null is the "no contents" state that linking tests before creating an array and that
    // NewContainerOfLowerDimContents demands.
    lowerDimContents_ = nullptr;
  }
}

void KyrSubdUpperDimContainer::NewContainerOfLowerDimContents(KyrSubdOccurence* oldContainer) {
  RequireLive(oldContainer);
  // Even an empty array is refused, so a container that has been emptied must be compacted before
  // it can take over another's contents.
  if (lowerDimContents_ || GetDimension() != oldContainer->GetDimension())
    KyrSubdBlockThrowInternalError();
  // Every container of lower-dimension contents is of this class.
  thread_local KyrCastCache<KyrSubdUpperDimContainer, KyrSubdOccurence, 4> containers;
  auto* old = containers.Cast(oldContainer);
  if (!old) KyrSubdBlockThrowInternalError();
  if (!old->lowerDimContents_) return;

  lowerDimContents_ = old->lowerDimContents_;
  // Ownership has moved; without this reset both destructors would free the same array.
  old->lowerDimContents_ = nullptr;
  for (int i = 0; i < lowerDimContents_->GetCount(); ++i) {
    KyrSubdOccurence* content = (*lowerDimContents_)[i];
    if (!content) KyrSubdBlockThrowInternalError();
    // Until this call the content still names the old container. Its contained flag needs no
    // change, since it never leaves the array.
    content->ChangeContainerOfContent(oldContainer, this, 1);
  }
}

void KyrSubdUpperDimContainer::SortLowerDimContents(int (*compare)(const void*, const void*)) {
  // As with the standard quick sort, `compare` receives the addresses of two array slots, so it
  // must dereference once to reach the occurrence pointers.
  if (lowerDimContents_ && lowerDimContents_->GetCount() >= 2) lowerDimContents_->Sort(compare);
}

void KyrSubdUpperDimContainer::RemoveLowerContents(KyrSubdOccurence* content) {
  RequireLive(content);
  // The array is kept even when this empties it, so AddLowerContents can follow directly.
  if (!lowerDimContents_ || lowerDimContents_->Remove(content) < 0)
    KyrSubdBlockThrowInternalError();
}

void KyrSubdUpperDimContainer::AddLowerContents(KyrSubdOccurence* content) {
  RequireLive(content);
  if (!lowerDimContents_) KyrSubdBlockThrowInternalError();
  lowerDimContents_->Add(content);
}

void KyrSubdUpperDimContainer::SwapTwoOfLowerDimContents() {
  if (!lowerDimContents_ || lowerDimContents_->GetCount() != 2) KyrSubdBlockThrowInternalError();
  KyrSubdArrayOccurenceP& contents = *lowerDimContents_;
  KyrSubdOccurence* first = contents[0];
  contents[0] = contents[1];
  contents[1] = first;
}

void KyrSubdUpperDimContainer::SubdDumpDebug(KyrSubdBoolean inLine) {
  KyrSubdOccurence::SubdDumpDebug(inLine);
  if (inLine != KyrSubdBooleanFalse) return;

  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << kContentsLabel;
  const int count = GetLowerDimContentsCount();
  if (count == 0) {
    out << "AUCUNE" << KyrOrxEndl;
    return;
  }
  for (int i = 0; i < count; ++i) {
    KyrSubdOccurence* content = (*lowerDimContents_)[i];
    if (!content) KyrSubdBlockThrowInternalError();
    // TRUE selects the short form, which returns before the contents list in a nested container,
    // so the dump goes down only one level.
    content->SubdDumpDebug(KyrSubdBooleanTrue);
    out << " ; ";
    // The break follows the entry at index 6, then 13, and so on; the indent is written even when
    // no further content comes.
    if ((i + 1) % kContentsPerLine == 0) out << KyrOrxEndl << kContentsIndent;
  }
  out << KyrOrxEndl;
}

void KyrSubdUpperDimContainer::PreDeleteClean() { KyrSubdOccurence::PreDeleteClean(); }

KyrSubdBoolean KyrSubdUpperDimContainer::GetOriVsClass() {
  KyrSubdBlockThrowInternalError(0x20001);
}
