// New bodies from domains, merges of bodies, shells and volumes.

#include "KyrCell.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFaceHashTable.h"
#include "KyrGMTessformUtilities.h"
#include "KyrListTypes.h"
#include "KyrNotYetBuilt.h"
#include "KyrtfoBodyUtil.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

namespace {
// Raises the internal data error for a broken precondition. It never returns, so the code after a
// check may rely on the condition that was tested, without an else branch.
[[noreturn]] void Invalid(int line) {
  // The line goes into both the error and the throw. Callers pass `__LINE__` from their own check,
  // so the report points at the failed check and not at this helper.
  KyrThrow(KyrtfoCreateInvalidInternalDataError("KyrGMTessformUtilities", line),
           "KyrGMTessformUtilities", line);
}
}  // namespace

long KyrGMTessformUtilities::CreateManifoldImage(KyrGeoFactory* factory,
                                                 KyrSoftwareConfiguration* configuration,
                                                 const KyrListPtrKyrBody& inputs,
                                                 const KyrPGMDRepBehavior* behaviour,
                                                 KyrBody*& body, KyrOrxJournalList* journal) {
  (void)factory;
  (void)configuration;
  (void)inputs;
  (void)behaviour;
  (void)body;
  (void)journal;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::CreateManifoldImage");
}

KyrBody* KyrGMTessformUtilities::CreateNewBodyWithDomainListMain(
    const KyrListPtrKyrDomain& domains, KyrSoftwareConfiguration* configuration,
    KyrGeoFactory* factory, bool makeLive, const KyrPGMDRepBehavior* behaviour,
    KyrListPtrKyrBody* inputs) {
  (void)domains;
  (void)configuration;
  (void)factory;
  (void)makeLive;
  (void)behaviour;
  (void)inputs;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::CreateNewBodyWithDomainListMain");
}

// Takes the arguments of CreateNewBodyWithDomainListMain, in the same order, followed by a
// journal.
KyrBody* KyrGMTessformUtilities::CreateNewBodyWithDomainList(
    const KyrListPtrKyrDomain& domains, KyrSoftwareConfiguration* configuration,
    KyrGeoFactory* factory, bool makeLive, const KyrPGMDRepBehavior* behaviour,
    KyrListPtrKyrBody* inputs, KyrOrxJournalList* journal) {
  (void)domains;
  (void)configuration;
  (void)factory;
  (void)makeLive;
  (void)behaviour;
  (void)inputs;
  (void)journal;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::CreateNewBodyWithDomainList");
}

// Differs from the overload above in its inputs: persistent bodies by reference, with a cell
// infrastructure, in place of an optional list of plain bodies and a representation behaviour. The
// type of the fifth argument selects the overload.
KyrBody* KyrGMTessformUtilities::CreateNewBodyWithDomainList(
    const KyrListPtrKyrDomain& domains, KyrSoftwareConfiguration* configuration,
    KyrGeoFactory* factory, bool makeLive, const KyrListPtrKyrPersistentBody& inputs,
    KyrPersistentCellInfra* infrastructure, KyrOrxJournalList* journal) {
  (void)domains;
  (void)configuration;
  (void)factory;
  (void)makeLive;
  (void)inputs;
  (void)infrastructure;
  (void)journal;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::CreateNewBodyWithDomainList");
}

KyrBody* KyrGMTessformUtilities::CreateNewBodyByMergingBodyList(
    const KyrListPtrKyrBody& bodies, KyrSoftwareConfiguration* configuration, bool makeLive,
    const KyrPGMDRepBehavior* behaviour) {
  (void)bodies;
  (void)configuration;
  (void)makeLive;
  (void)behaviour;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::CreateNewBodyByMergingBodyList");
}

KyrPersistentBody* KyrGMTessformUtilities::CreateNewPersistentBodyByMergingPersistentBodyList(
    const KyrListPtrKyrPersistentBody& bodies, KyrtfoPersistentContext* context, bool makeLive,
    const KyrPGMDRepBehavior* behaviour) {
  (void)bodies;
  (void)context;
  (void)makeLive;
  (void)behaviour;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::CreateNewPersistentBodyByMergingPersistentBodyList");
}

KyrPersistentBody* KyrGMTessformUtilities::ExtractVolumicToSurfacic(
    KyrPersistentBody* body, KyrtfoPersistentContext* context, bool makeLive) {
  (void)body;
  (void)context;
  (void)makeLive;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::ExtractVolumicToSurfacic");
}

void KyrGMTessformUtilities::FillTheGaps(KyrBody* body, KyrSoftwareConfiguration* configuration,
                                         KyrGeoFactory* factory, KyrFaceHashTable& faces) {
  (void)body;
  (void)configuration;
  (void)factory;
  (void)faces;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::FillTheGaps");
}

KyrShell* KyrGMTessformUtilities::FindShellThatOwnsAtleastOneOfTheseFaces(
    const KyrListPtrKyrFace& faces, KyrBody* body) {
  (void)faces;
  (void)body;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::FindShellThatOwnsAtleastOneOfTheseFaces");
}

void KyrGMTessformUtilities::GetFacesFromOuterShell(KyrVolume* volume, KyrListPtrKyrFace& faces) {
  (void)volume;
  (void)faces;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::GetFacesFromOuterShell");
}

KyrDomain* KyrGMTessformUtilities::GetLumpDomainFromVolume(KyrVolume* volume, KyrBody* body) {
  (void)volume;
  (void)body;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::GetLumpDomainFromVolume");
}

// Table form: faces come in and volumes go out through hash tables, while the overload below uses
// lists for both.
void KyrGMTessformUtilities::GetVolumeWithFaces(KyrBody* body, const KyrFaceHashTable& faces,
                                                KyrCellHashTable& volumes) {
  (void)body;
  (void)faces;
  (void)volumes;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::GetVolumeWithFaces");
}

void KyrGMTessformUtilities::GetVolumeWithFaces(KyrBody* body, const KyrListPtrKyrFace& faces,
                                                KyrListPtrKyrCell& volumes) {
  (void)body;
  (void)faces;
  (void)volumes;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::GetVolumeWithFaces");
}

// Keeps those of `faces` that belong to `body`. The result is added to `out`, which is not cleared
// first, so a caller can gather the selections of several bodies in one table by calling this once
// for each.
void KyrGMTessformUtilities::SelectFacesFromBody(KyrBody* body, const KyrFaceHashTable& faces,
                                                 KyrFaceHashTable& out) {
  // A null body is an error even when `faces` is empty; it is not treated as a body without faces.
  if (body == nullptr) Invalid(__LINE__);
  KyrFaceHashTable all;
  // The faces of the body are collected once into a table, so each candidate below costs one
  // lookup and not a walk through the body.
  KyrtfoBodyUtil::GetAllFaces(body, all);
  // The hash table is indexed from 0 to Size() - 1, unlike the pointer lists of this class, whose
  // index loops run from 1 to Size().
  for (int i = 0; i < faces.Size(); ++i) {
    KyrCell* face = faces.Get(i);
    // Null entries and faces of other bodies are dropped silently; a caller that needs to know
    // about them has to compare the sizes itself. The null test comes first so that Locate is not
    // asked about a null face.
    if (face != nullptr && all.Locate(face) != nullptr) out.Insert(face);
  }
}

// List form of the selection above. It keeps the order of `faces` and also its repetitions: for a
// body with faces A and B, the list A, X, null, B, A appends A, B, A. As in the table form, `out`
// keeps what it already held.
void KyrGMTessformUtilities::SelectFacesFromBody(KyrBody* body, const KyrListPtrKyrFace& faces,
                                                 KyrListPtrKyrFace& out) {
  // This check precedes the collection of faces, so `out` is unchanged when the error is raised.
  if (body == nullptr) Invalid(__LINE__);
  KyrFaceHashTable all;
  // Membership is tested against this table, while the loop runs over the caller's list; that is
  // what preserves the caller's order.
  KyrtfoBodyUtil::GetAllFaces(body, all);
  for (KyrFace* face : faces)
    if (face != nullptr && all.Locate(face) != nullptr) out.Append(face);
}
