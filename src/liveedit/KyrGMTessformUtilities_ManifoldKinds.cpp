// Manifolds and groups by kind, geometry lists, up-to-date status, dependencies and mirrors.

#include "KyrGMTessformUtilities.h"
#include "KyrListTypes.h"
#include "KyrNotYetBuilt.h"

// Gives each entry point here the same body: the arguments are discarded through void casts, then
// KYR_NOT_YET_BUILT is reached with the method's qualified name. No input list is read and no
// output is written before that macro. An output list that is still empty after a call therefore
// says nothing about the manifolds, groups or geometries passed in. The methods share no state and
// do not call one another, so they need no order of calls.
void KyrGMTessformUtilities::GetChamfersManifold(const KyrListPtrKyrManifold& manifolds,
                                                 KyrListPtrOf<KyrBoneChamfer>& chamfers) {
  (void)manifolds;
  (void)chamfers;
  // The text is typed by hand and holds the class and method name without parameter types, so it
  // has to be changed together with the method's name.
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::GetChamfersManifold");
}

void KyrGMTessformUtilities::GetDraftsManifold(const KyrListPtrKyrDeclarativeManifold& manifolds,
                                               KyrListPtrOf<KyrDraftManifold>& drafts) {
  (void)manifolds;
  (void)drafts;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::GetDraftsManifold");
}

// Same name as the overload above, but on the general manifold list. The static type of the
// caller's list alone decides which of the two is reached.
void KyrGMTessformUtilities::GetDraftsManifold(const KyrListPtrKyrManifold& manifolds,
                                               KyrListPtrOf<KyrDraftManifold>& drafts) {
  (void)manifolds;
  (void)drafts;
  // This text is identical to the one in the declarative overload, so the text by itself does not
  // tell which of the two was called.
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::GetDraftsManifold");
}

void KyrGMTessformUtilities::GetAdvancedStampGroups(const KyrListPtrKyrManifold& manifolds,
                                                    KyrListPtrKyrCellManifoldGroup& groups) {
  (void)manifolds;
  (void)groups;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::GetAdvancedStampGroups");
}

void KyrGMTessformUtilities::GetExtrusionGroups(const KyrListPtrKyrManifold& manifolds,
                                                KyrListPtrKyrCellManifoldGroup& groups) {
  (void)manifolds;
  (void)groups;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::GetExtrusionGroups");
}

void KyrGMTessformUtilities::GetLogoGroups(const KyrListPtrKyrManifold& manifolds,
                                           KyrListPtrKyrCellManifoldGroup& groups) {
  (void)manifolds;
  (void)groups;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::GetLogoGroups");
}

void KyrGMTessformUtilities::GetPatternGroups(const KyrListPtrKyrManifold& manifolds,
                                              KyrListPtrKyrCellManifoldGroup& groups) {
  (void)manifolds;
  (void)groups;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::GetPatternGroups");
}

// Takes groups instead of manifolds. Input and output have the same list type here, so swapped
// arguments are caught by the compiler only when the list meant as input is const.
void KyrGMTessformUtilities::GetPatternGroups(const KyrListPtrKyrCellManifoldGroup& list,
                                              KyrListPtrKyrCellManifoldGroup& groups) {
  (void)list;
  (void)groups;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::GetPatternGroups");
}

// `surface` is a reference to the caller's pointer and is not assigned here. A caller that looks
// at it afterwards sees its own earlier value, so it should be set before the call.
void KyrGMTessformUtilities::GetUniqueNeutralGeomRepFromDraftManifold(const KyrDraftManifold* draft,
                                                                      KyrSurface*& surface) {
  (void)draft;
  (void)surface;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::GetUniqueNeutralGeomRepFromDraftManifold");
}

// Both lists have the same type, and the const on the first is what marks it as the source.
void KyrGMTessformUtilities::ConvertListOfHGeometryToListOfGeometry(
    const KyrListPtrKyrGeometry& list, KyrListPtrKyrGeometry& geometries) {
  (void)list;
  (void)geometries;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::ConvertListOfHGeometryToListOfGeometry");
}

void KyrGMTessformUtilities::ConvertListOfDeclarativeManifoldToListOfGeometry(
    const KyrListPtrKyrDeclarativeManifold& list, KyrListPtrKyrGeometry& geometries) {
  (void)list;
  (void)geometries;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::ConvertListOfDeclarativeManifoldToListOfGeometry");
}

void KyrGMTessformUtilities::ConvertListOfCellManifoldGroupToListOfGeometry(
    const KyrListPtrKyrCellManifoldGroup& list, KyrListPtrKyrGeometry& geometries) {
  (void)list;
  (void)geometries;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::ConvertListOfCellManifoldGroupToListOfGeometry");
}

void KyrGMTessformUtilities::ConvertListOfCellManifoldToListOfGeometry(
    const KyrListPtrKyrCellManifold& list, KyrListPtrKyrGeometry& geometries) {
  (void)list;
  (void)geometries;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::ConvertListOfCellManifoldToListOfGeometry");
}

// Runs in the opposite direction to the conversion above, so the geometry list is the const one
// here and the manifold list is the output.
void KyrGMTessformUtilities::ConvertListOfGeometriesToListOfCellManifolds(
    const KyrListPtrKyrGeometry& geometries, KyrListPtrKyrCellManifold& manifolds) {
  (void)geometries;
  (void)manifolds;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::ConvertListOfGeometriesToListOfCellManifolds");
}

// The journal comes as a plain pointer and is not dereferenced, so a null one makes no difference
// to this body.
void KyrGMTessformUtilities::GetNotUpToDateDeclarativeManifolds(
    KyrOrxJournalList* journal, KyrListPtrKyrDeclarativeManifold& manifolds) {
  (void)journal;
  (void)manifolds;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::GetNotUpToDateDeclarativeManifolds");
}

void KyrGMTessformUtilities::GetDependencies(const KyrListPtrKyrCellManifold& manifolds,
                                             KyrListPtrKyrContextualManifold& contextuals) {
  (void)manifolds;
  (void)contextuals;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::GetDependencies");
}

void KyrGMTessformUtilities::ActivateHGeometryDependencies(KyrSoftwareConfiguration* configuration,
                                                           KyrLiveBody* liveBody) {
  (void)configuration;
  (void)liveBody;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::ActivateHGeometryDependencies");
}

void KyrGMTessformUtilities::DumpCDMMirror(KyrCDMBaseServices* services, KyrOrxOutput& output) {
  (void)services;
  (void)output;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::DumpCDMMirror");
}

// Has three channels for its answer: the returned bool, `offset` and `out`. The two references
// keep the caller's values up to the macro, so `offset` should hold a defined number before the
// call.
bool KyrGMTessformUtilities::IsOffsetOfPreviousDeclarative(
    const KyrListPtrKyrCellManifold& manifolds, KyrDeclarativeManifold* manifold,
    KyrLiveBody* liveBody, double& offset, KyrListPtrKyrCellManifold& out) {
  (void)manifolds;
  (void)manifold;
  (void)liveBody;
  (void)offset;
  (void)out;
  // No return statement follows in this bool method, so the macro itself has to leave the
  // function. Running off the end of a function with a result is undefined behaviour in C++.
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::IsOffsetOfPreviousDeclarative");
}

// `input` and `output` have the same pointer type and stand side by side, so the compiler does not
// notice when they are swapped. `out` is the result list and is unrelated to `output`, which is a
// body.
void KyrGMTessformUtilities::FollowManifoldList(const KyrListPtrKyrManifold& manifolds,
                                                KyrLiveBody* input, KyrLiveBody* output,
                                                KyrOrxJournalList* journal,
                                                KyrListPtrKyrManifold& out,
                                                unsigned char sameType) {
  (void)manifolds;
  (void)input;
  (void)output;
  (void)journal;
  (void)out;
  (void)sameType;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::FollowManifoldList");
}
