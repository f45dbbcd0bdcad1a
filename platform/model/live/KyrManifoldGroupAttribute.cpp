/*
 * Supplies the neutral answers a group carrier gets from a feature attribute with no treatment of
 * its own. The bodies ignore their parameters and leave the caller's lists and flags as they were.
 * The returned codes do not share one meaning: the context image default reports failure to hand
 * the choice back, while the other two report 0 with nothing added.
 */
#include "KyrManifoldGroupAttribute.h"

#include <utility>

#include "KyrBaseUnknown.h"

KyrManifoldGroupAttribute::KyrManifoldGroupAttribute(std::string name)
    : KyrManifoldAttribute(std::move(name)) {}

KyrManifoldGroupAttribute::~KyrManifoldGroupAttribute() = default;

long KyrManifoldGroupAttribute::ManageContextImages(const KyrListPtrKyrCellManifoldGroup&,
                                                    KyrCellManifoldGroupCarrier*,
                                                    KyrListPtrKyrCellManifold&, KyrListValShort&,
                                                    bool&, bool&) {
  // Failure here means that no choice was made; 0 would tell the carrier that the images, types
  // and both flags are filled, though they are untouched.
  return KYR_E_FAIL;
}

long KyrManifoldGroupAttribute::OrganizeImageByGroup(const KyrListPtrKyrCellManifoldGroup&,
                                                     const KyrListPtrKyrCellManifold&,
                                                     const KyrListValShort*,
                                                     KyrCellManifoldGroupCarrier*,
                                                     KyrCellManifoldGroupLayer*,
                                                     KyrListPtrListPOfKyrCellManifold&,
                                                     KyrListPtrOf<KyrListValShort>&) {
  // Nothing is appended to either output, so image lists and type lists stay paired and the
  // carrier still has the images to place.
  return 0;
}

void KyrManifoldGroupAttribute::OrganizeSonImageByGroup(const KyrListPtrKyrCellManifoldGroup&,
                                                        const KyrListPtrKyrCellManifoldGroup&,
                                                        KyrCellManifoldGroupCarrier*,
                                                        KyrListPtrListPOfKyrCellManifoldGroup&) {}

long KyrManifoldGroupAttribute::ComputeNotUpToDateCMs(KyrCellManifoldGroup*, KyrCellManifoldGroup*,
                                                      KyrCellManifoldGroupCarrier*) {
  // 0 stands for an analysis that succeeded and recorded nothing; a failure code would report a
  // failed analysis, unlike in ManageContextImages.
  return 0;
}

void KyrManifoldGroupAttribute::ComputeSpecificTreatment(KyrCellManifoldGroup*,
                                                         KyrCellManifoldGroupCarrier*,
                                                         KyrListPtrKyrCellManifoldGroup&) {}

void KyrManifoldGroupAttribute::AfterGroupCreationActions(KyrOrxJournalList*,
                                                          KyrCellManifoldGroupCarrier*) {}

void KyrManifoldGroupAttribute::GetSpecificNavigators(KyrLiveBody*, KyrCellManifoldGroupCarrier*,
                                                      KyrListPtrKyrCellManifoldGroupNavigator&) {}
