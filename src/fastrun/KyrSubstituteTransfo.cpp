#include "KyrSubstituteTransfo.h"

#include "KyrNotYetBuilt.h"
#include "KyrSubstituteManager.h"

KyrSubstituteTransfo::KyrSubstituteTransfo(KyrSubstituteManager* manager)
    : KyrTransfoSimplify(manager, 0), manager_(manager) {}

KyrSubstituteTransfo::~KyrSubstituteTransfo() { manager_ = nullptr; }
KyrSubstituteMappingTransfo::~KyrSubstituteMappingTransfo() = default;
KyrSubstituteCloneTransfo::~KyrSubstituteCloneTransfo() = default;
KyrSubstituteCloneWithoutMoveTransfo::~KyrSubstituteCloneWithoutMoveTransfo() = default;
KyrSubstituteLocalCloneTransfo::~KyrSubstituteLocalCloneTransfo() = default;

void KyrSubstituteTransfo::Run(KyrMapGeoToAssoc*, int) {
  KYR_NOT_YET_BUILT("KyrSubstituteTransfo::Run");
}
void KyrSubstituteTransfo::Compute(KyrOrxObject*, KyrMapGeoToAssoc*, KyrOrxObject*&) {
  KYR_NOT_YET_BUILT("KyrSubstituteTransfo::Compute");
}
unsigned char KyrSubstituteTransfo::IsRelevant(KyrOrxObject*) {
  KYR_NOT_YET_BUILT("KyrSubstituteTransfo::IsRelevant");
}
void KyrSubstituteTransfo::LowerDependencyDimension(KyrOrxObject*) {
  if (lowestDependencyDimension_ == -10) return;
  KYR_NOT_YET_BUILT("KyrSubstituteTransfo::LowerDependencyDimension (dependency dimension)");
}
int KyrSubstituteTransfo::CheckLinksInvariance(KyrOrxObject*, KyrAssociation*,
                                               KyrMapGeoToAssoc*) {
  KYR_NOT_YET_BUILT("KyrSubstituteTransfo::CheckLinksInvariance");
}
void KyrSubstituteTransfo::ComputeSubstitute(KyrOrxObject*, KyrMapGeoToAssoc*, KyrOrxObject*&) {
  KYR_NOT_YET_BUILT("KyrSubstituteTransfo::ComputeSubstitute");
}
void KyrSubstituteTransfo::ForbidFraternityReplacement(KyrSubstituteManager*,
                                                       KyrMapGeoToAssoc*) {
  KYR_NOT_YET_BUILT("KyrSubstituteTransfo::ForbidFraternityReplacement");
}
void KyrSubstituteTransfo::MarkLinks(KyrAssociation*, KyrMapGeoToAssoc*, KyrSubstituteManager*) {
  KYR_NOT_YET_BUILT("KyrSubstituteTransfo::MarkLinks");
}
unsigned char KyrSubstituteTransfo::ReachesModifiedObject(KyrOrxObject*, KyrAdaptiveHashTable*,
                                                          KyrAdaptiveHashTable*,
                                                          KyrAdaptiveHashTable*) {
  KYR_NOT_YET_BUILT("KyrSubstituteTransfo::ReachesModifiedObject");
}
void KyrSubstituteTransfo::ResolveModifiedObjects(KyrAdaptiveHashTable*, KyrMapGeoToAssoc*, int,
                                                  KyrSubstituteManager*) {
  KYR_NOT_YET_BUILT("KyrSubstituteTransfo::ResolveModifiedObjects");
}
void KyrSubstituteTransfo::RunLocalClone(KyrMapGeoToAssoc*) {
  KYR_NOT_YET_BUILT("KyrSubstituteTransfo::RunLocalClone");
}

void KyrSubstituteMappingTransfo::RunMapping(KyrMapGeoToAssoc*) {
  KYR_NOT_YET_BUILT("KyrSubstituteMappingTransfo::RunMapping");
}
void KyrSubstituteMappingTransfo::MapLinksOfSubstitute(KyrOrxObject*, KyrMapGeoToAssoc*,
                                                       KyrAssociation*, KyrSubstituteManager*) {
  KYR_NOT_YET_BUILT("KyrSubstituteMappingTransfo::MapLinksOfSubstitute");
}
unsigned char KyrSubstituteMappingTransfo::MapLink(KyrOrxObject*, KyrOrxObject*,
                                                   KyrAdaptiveHashTable*&, KyrOrxObject*,
                                                   KyrSubstituteManager*, KyrMapGeoToAssoc*,
                                                   KyrAssociation**) {
  KYR_NOT_YET_BUILT("KyrSubstituteMappingTransfo::MapLink");
}
unsigned char KyrSubstituteMappingTransfo::PropagateModification(KyrOrxObject*,
                                                                 KyrMapGeoToAssoc*,
                                                                 KyrAssociation*,
                                                                 KyrSubstituteManager*,
                                                                 KyrAdaptiveHashTable*) {
  KYR_NOT_YET_BUILT("KyrSubstituteMappingTransfo::PropagateModification");
}
void KyrSubstituteMappingTransfo::CheckDependencies(KyrAssociation*, KyrMapGeoToAssoc*,
                                                    KyrSubstituteManager*) {
  KYR_NOT_YET_BUILT("KyrSubstituteMappingTransfo::CheckDependencies");
}

void KyrSubstituteCloneTransfo::Run(KyrMapGeoToAssoc*, int) {
  KYR_NOT_YET_BUILT("KyrSubstituteCloneTransfo::Run");
}
void KyrSubstituteCloneTransfo::Compute(KyrOrxObject*, KyrMapGeoToAssoc*, KyrOrxObject*&) {
  KYR_NOT_YET_BUILT("KyrSubstituteCloneTransfo::Compute");
}
void KyrSubstituteCloneWithoutMoveTransfo::Run(KyrMapGeoToAssoc*, int) {
  KYR_NOT_YET_BUILT("KyrSubstituteCloneWithoutMoveTransfo::Run");
}
void KyrSubstituteCloneWithoutMoveTransfo::Compute(KyrOrxObject*, KyrMapGeoToAssoc*,
                                                   KyrOrxObject*&) {
  KYR_NOT_YET_BUILT("KyrSubstituteCloneWithoutMoveTransfo::Compute");
}
void KyrSubstituteLocalCloneTransfo::Run(KyrMapGeoToAssoc*, int) {
  KYR_NOT_YET_BUILT("KyrSubstituteLocalCloneTransfo::Run");
}
void KyrSubstituteLocalCloneTransfo::Compute(KyrOrxObject*, KyrMapGeoToAssoc*, KyrOrxObject*&) {
  KYR_NOT_YET_BUILT("KyrSubstituteLocalCloneTransfo::Compute");
}
