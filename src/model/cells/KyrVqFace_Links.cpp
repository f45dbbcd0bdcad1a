/*
 * Presents the face as a node between its domains below and its shells above, and runs downward
 * scans through it. Downward links come from the located domains and upward links from the surface
 * occurrence, so a face without an occurrence counts none either way. A scan handles the face's
 * own surface and hidden occurrences first, then descends into the domains.
 */
#include "KyrGeometry.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqScanData.h"
#include "KyrVqShell.h"
#include "KyrVqThrowModelError.h"

int KyrVqFace::GetNumberOfDownwardLinks(short) {
  const KyrVqLocatedDomains* domains = GetDomains();
  return domains ? domains->Size() : 0;
}

void KyrVqFace::GetDownwardLink(int index, KyrVqTopology*& topology, KyrVqLinkType& link) {
  const KyrVqLocatedDomains* domains = GetDomains();
  // Indices start at 0, so with three domains 0 to 2 are accepted and 3 throws.
  if (!domains || index < 0 || index >= domains->Size())
    KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kPositionOutOfRange);
  KyrVqDomain* domain = nullptr;
  link = domains->Access(index, domain);
  topology = domain;
}

int KyrVqFace::GetNumberOfUpwardLinks(short) {
  return subdFace_ ? subdFace_->GetUpwardTopology().GetCount() : 0;
}

void KyrVqFace::GetUpwardLink(int index, KyrVqTopology*& topology, KyrVqLinkType& link) {
  if (!subdFace_) KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kPositionOutOfRange);
  const KyrSubdBoundingFace::UpwardTopology& upward = subdFace_->GetUpwardTopology();
  topology = upward.GetShell(index);
  // Tag 1 gives orientation 1 and every other tag gives -1, whereas the dump marks tags other than
  // 0 and 1 as unknown.
  link = KyrVqLinkType::Oriented(upward.GetTag(index) == 1 ? 1 : -1);
}

int KyrVqFace::DOWNWARD(KyrVqDOWN_DATA& record) {
  int result = 0;
  // When beginDown answers true, the visit ends here with the result it filled in, and no domain
  // is reached.
  if (beginDown(record, result)) return result;
  // The completion work of a face marks its surface completed; the hidden occurrences are
  // gathered from the engine face's contents.
  if (record.scan == ScanFreeze || record.scan == ScanFreezeMark) {
    KyrGeometry* surface = GetGeometry();
    if (surface && !surface->HasStateBits(KyrOrxObject::kFrozen1))
      surface->SetStateBits(KyrOrxObject::kFrozen1);
  }
  if (record.action == ActionHiddenOccurrences && subdFace_) {
    // The surface occurrence keeps what lies on the face in three containers: its contents of
    // the same dimension and its contents one and two dimensions below.
    for (KyrSubdArrayOccurenceP* list : {subdFace_->GetIsoDimContents(),
                                         subdFace_->GetLowerDimContents(),
                                         subdFace_->GetLower2DimContents()}) {
      // A missing container is passed over, but a null entry inside one throws.
      for (int i = 0; list && i < list->GetCount(); ++i) {
        KyrSubdOccurence* occurrence = (*list)[i];
        if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
        if (occurrence->IsHiddenOccurence() != KyrSubdBooleanFalse)
          RecordHiddenOccurrence(record, occurrence);
      }
    }
  }
  const KyrVqLocatedDomains* domains = GetDomains();
  for (int i = 0; domains && i < domains->Size(); ++i) {
    KyrVqDomain* domain = nullptr;
    const KyrVqLinkType link = domains->Access(i, domain);
    if (!domain) {
      KyrOrxnull();
      continue;
    }
    // Domains being removed are left out of the scan, although GetNumberOfDownwardLinks still
    // counts them.
    if (domain->IsBeingRemoved()) continue;
    // The link is converted through the record before the descent. A true answer stops the scan at
    // once, skipping the remaining domains and endDown.
    if (depthDown(record, this, domain, record.LinkToHand(link), result)) return result;
  }
  return endDown(record);
}
