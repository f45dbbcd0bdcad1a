// The root answers of the occurrence's virtual interface: a neutral value where the operation
// has one for every kind of occurrence, and otherwise the engine internal error 0x20002 (the
// operation is not offered by this kind of occurrence), which the classes that offer it
// override.

#include "KyrNotYetBuilt.h"
#include "KyrOrxnull.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"

namespace {
// Shared by the refusals below, so the code says that an operation was not offered but not which
// one. The failing member has to be found from the call that raised it.
constexpr unsigned int kNotOffered = 0x20002;
// Raised below by SetHomogenizeCuttings alone. The contact validation by connecting cells passes
// the same number, 0x20001, for a partner limit whose container is of neither expected kind, so
// the number by itself does not identify the source.
constexpr unsigned int kMustBeOverridden = 0x20001;

// Because it never returns, members with a result can consist of this call and need no return
// statement. If the raise ever came back, those bodies would run off their end without a value,
// which is undefined behaviour in C++.
[[noreturn]] void NotOffered() { KyrSubdBlockThrowInternalError(kNotOffered); }
}  // namespace

// Base and life.
void KyrSubdOccurence::DeleteFromArrays() {}
KyrSubdOccurence* KyrSubdOccurence::CloneSelf() { NotOffered(); }
KyrSubdBoolean KyrSubdOccurence::IsolateCleaner() { NotOffered(); }
// Refuses, whereas DeleteFromArrays above does nothing. A kind that forgets to override the latter
// gets no error and simply stays in whatever arrays hold it.
void KyrSubdOccurence::Destroy(KyrSubdArrayOccurenceP*) { NotOffered(); }

// Contents of the dimension below.
KyrSubdArrayOccurenceP* KyrSubdOccurence::GetLowerDimContents() const { return nullptr; }
// Has to agree with the null array answered by GetLowerDimContents, so a class that stores lower
// contents overrides both. GetClassInLowerDimContents takes the null array as "nothing here" and
// goes on to the boundaries.
int KyrSubdOccurence::GetLowerDimContentsCount() const { return 0; }
// LinkNewContainer calls this on an edge curve as the last step of placing an intersection vertex.
// A refusal at that point would leave the vertex removed from its old container and pointing to
// the new one without being in its contents.
void KyrSubdOccurence::LinkLowerDimContent(KyrSubdOccurence*, int) { NotOffered(); }
// LinkNewContainer calls this first when an intersection vertex leaves an edge curve, so a refusal
// here happens before any link has changed.
int KyrSubdOccurence::UnlinkLowerDimContent(KyrSubdOccurence*, int) { NotOffered(); }
// Raises even though the root has no lower contents to compact. CompactIsoDimContents, by
// contrast, quietly accepts an occurrence without an array, so generic code cannot treat the two
// alike.
void KyrSubdOccurence::CompactLowerDimContents() { NotOffered(); }
void KyrSubdOccurence::NewContainerOfLowerDimContents(KyrSubdOccurence*) { NotOffered(); }
void KyrSubdOccurence::SortLowerDimContents(int (*)(const void*, const void*)) { NotOffered(); }

// Contents of two dimensions below.
int KyrSubdOccurence::GetLower2DimContentsCount() const { return 0; }
// Null goes with the count of 0 above; override the pair together.
KyrSubdArrayOccurenceP* KyrSubdOccurence::GetLower2DimContents() const { return nullptr; }
void KyrSubdOccurence::LinkLower2DimContent(KyrSubdOccurence*, int) { NotOffered(); }
int KyrSubdOccurence::UnlinkLower2DimContent(KyrSubdOccurence*, int) { NotOffered(); }
void KyrSubdOccurence::CompactLower2DimContents() { NotOffered(); }
void KyrSubdOccurence::NewContainerOfLower2DimContents(KyrSubdOccurence*) { NotOffered(); }

// Container.
void KyrSubdOccurence::SetContainer(KyrSubdOccurence*) { NotOffered(); }
// Null means no container, and asking is allowed for each kind. LinkIsoDimContent with a nonzero
// linkOnly compares this answer with the new container, so a content that keeps the default raises
// there.
KyrSubdOccurence* KyrSubdOccurence::GetContainer() const { return nullptr; }
// The result is a KyrSubdBoolean, not the container itself.
KyrSubdBoolean KyrSubdOccurence::GetIsoDimContainer() { NotOffered(); }
KyrSubdOccurence* KyrSubdOccurence::ReturnContainer() { NotOffered(); }
// Forwards to the virtual ReturnContainer, so overriding that one member serves both. A kind that
// overrides neither raises 0x20002 instead of answering null. The contact validation reads null as
// "no container yet", so a kind that can be in that state must return null itself.
KyrSubdOccurence* KyrSubdOccurence::RetrieveContainer() { return ReturnContainer(); }
// Raises the generic internal error, not 0x20002, so a handler that filters on the "not offered"
// code does not recognise this one.
void KyrSubdOccurence::ResetContainer() { KyrSubdBlockThrowInternalError(); }
void KyrSubdOccurence::CleanContainer() { NotOffered(); }
void KyrSubdOccurence::RemoveFromContainerContents() { NotOffered(); }
void KyrSubdOccurence::RemoveLowerContents(KyrSubdOccurence*) { NotOffered(); }
void KyrSubdOccurence::AddInContainerContents() { NotOffered(); }
void KyrSubdOccurence::AddLowerContents(KyrSubdOccurence*) { NotOffered(); }
// Raises instead of answering -1, the difference that the unlinking code stores for a detached
// content. A difference of 0 is what LinkIsoDimContent demands of a content of the same dimension.
int KyrSubdOccurence::GetContainerDimension() const { NotOffered(); }
void KyrSubdOccurence::SetContainerDimension(int) { NotOffered(); }
// Each kind that can be a content of the same dimension needs an override: linking calls it with
// the container and 0, detaching with null and -1. When UnlinkIsoDimContent detaches a content,
// the call comes after its removal from the array, so a refusal leaves it out of the array with
// its link unchanged.
void KyrSubdOccurence::SetContainerAndDimension(KyrSubdOccurence*, int) { NotOffered(); }
// NewContainerOfIsoDimContents calls this on each content after the array has changed owner. With
// three contents, a refusal by the second leaves the array moved, the first content updated, and
// the second and third still linked to the former container.
void KyrSubdOccurence::ChangeContainerOfContent(KyrSubdOccurence*, KyrSubdOccurence*, int) {
  NotOffered();
}

// Box, dimension, class, domains.
KyrSubdBoundingBox* KyrSubdOccurence::GetBox() { NotOffered(); }
// Harmless on a kind without a box, whereas GetBox refuses; a class that keeps a box must override
// both.
void KyrSubdOccurence::ResetBoundingBox() {}
// NewContainerOfIsoDimContents compares the dimensions of both occurrences before it moves the
// array, so a refusal here leaves the contents where they were.
int KyrSubdOccurence::GetDimension() const { NotOffered(); }
// Refusing differs from answering null. An override may return null for an occurrence without a
// model cell: IsConnectedTo skips such a boundary, while LinkNewContainer and SortLocatedDomains
// raise.
KyrVqCell* KyrSubdOccurence::GetClass() const { NotOffered(); }
// SortLocatedDomains accepts a null list as zero domains. A kind that simply has none must
// therefore override this to return null, since the root answer interrupts the sort.
KyrVqLocatedDomains* KyrSubdOccurence::GetDomains() { NotOffered(); }
KyrSubdBoundingBox* KyrSubdOccurence::CalculateBoxOnSupport() { NotOffered(); }

// Retrieval of related objects.
KyrSubdOccurence* KyrSubdOccurence::RetrieveIntersector() { NotOffered(); }
KyrSubdBoolean KyrSubdOccurence::RetrieveOriVsMaterial() { NotOffered(); }
KyrSubdPosition KyrSubdOccurence::RetrievePositionVs2DDisconnector() { NotOffered(); }
KyrSubdPosition KyrSubdOccurence::RetrievePositionVs3DDisconnector() { NotOffered(); }
// The contact validation calls this once IsCF has answered TRUE, so a class that overrides IsCF
// must override this too. Null is a permitted answer there and ends in 0, no decision.
KyrSubdOccurence* KyrSubdOccurence::RetrieveConfusedOccurence() { NotOffered(); }
void KyrSubdOccurence::RetrieveFederators(KyrSubdArrayOccurenceP&) { NotOffered(); }
void KyrSubdOccurence::RetrieveAdjacentTrimmedOccurences(KyrSubdArrayOccurenceP&) { NotOffered(); }
void KyrSubdOccurence::RetrieveShells(KyrVqShell*&, KyrVqShell*&) { NotOffered(); }
KyrVqShell* KyrSubdOccurence::RetrieveShell() { NotOffered(); }
KyrSubdBoundingFace* KyrSubdOccurence::RetrieveFace() { NotOffered(); }
KyrVqCell* KyrSubdOccurence::RetrieveClass() { NotOffered(); }
void KyrSubdOccurence::AdaptOriVsClass(KyrVqCell*) {}

// Dumps, checks and propagation.
int KyrSubdOccurence::SubdDump() { NotOffered(); }
void KyrSubdOccurence::GetName(char*, KyrSubdBoolean) { NotOffered(); }
void KyrSubdOccurence::Visu(int, int, int) { NotOffered(); }
void KyrSubdOccurence::CheckUp(KyrVq_CHECKUP&) {}
KyrSubdBoolean KyrSubdOccurence::IsPointSolution() { return KyrSubdBooleanFalse; }
void KyrSubdOccurence::AddConnectorsAndBars(KyrSubdBoolean, KyrSubdArrayConnectorP&,
                                            KyrSubdArrayBarP&) {
  NotOffered();
}
void KyrSubdOccurence::PropagateMultiConfused(KyrSubdBoolean) { NotOffered(); }
KyrSubdStatus KyrSubdOccurence::ComputeHealedResult(KyrSubdOccurence*, KyrSubdOccurence*, int) {
  NotOffered();
}

// Lying-on, backward links, kinds, creation.
KyrSubdBoolean KyrSubdOccurence::IsLyingOn() const { return KyrSubdBooleanFalse; }
// Stores nothing, so IsLyingOn keeps answering FALSE. UnlinkIsoDimContent with keepLink set relies
// on the stored value: the first call sets TRUE, and a second call on the same content raises if
// it reads FALSE. Override the getter and the setter together.
void KyrSubdOccurence::SetLyingOn(KyrSubdBoolean) { KyrOrxnull(); }
KyrVqTopology* KyrSubdOccurence::RetrieveVqLyingOn() { return nullptr; }
KyrVqEdgeDomain* KyrSubdOccurence::RetrieveLyingOnEdgeDomain() { return nullptr; }
// TRUE here, unlike the kind queries below: an occurrence counts as hidden until its class says
// otherwise.
KyrSubdBoolean KyrSubdOccurence::IsHiddenOccurence() { return KyrSubdBooleanTrue; }
// The output is written as well as the result, so a caller can read representation without having
// initialised it.
KyrSubdBoolean KyrSubdOccurence::BelongsToLyingOn(KyrSubdBoolean& representation) {
  representation = KyrSubdBooleanFalse;
  return KyrSubdBooleanFalse;
}
// Answers null where CloneSelf raises, so a caller must test the result before using it.
KyrSubdOccurence* KyrSubdOccurence::CreateSubd(KyrVqduplicateManager*) {
  KyrOrxnull();
  return nullptr;
}
void KyrSubdOccurence::GetLinkedToDuplicateWith(KyrSubdArrayOccurenceP&) { KyrOrxnull(); }

// Streaming, clean-up, disconnection, selection, journal, cloning.
void KyrSubdOccurence::Dump(KyrOrxOutput&) {}
void KyrSubdOccurence::Stream(KyrSubdStream&) {}
// Reads nothing, which matches Stream writing nothing. An override must come as a pair that reads
// exactly what was written, or whatever follows in the stream is read from the wrong place.
void KyrSubdOccurence::UnStream(KyrSubdStream&) {}
void KyrSubdOccurence::DisconnectBoundary(KyrSubdBoolean) { NotOffered(); }
KyrSubdStatus KyrSubdOccurence::DisconnectInterior(KyrSubdArrayOccurenceP&) { NotOffered(); }
void KyrSubdOccurence::SubdCheck() { NotOffered(); }
KyrSubdBoolean KyrSubdOccurence::SubdCleaner(int, KyrSubdArrayOccurenceP*) { NotOffered(); }
// A kind with no location to verify passes the check; an override is needed for a check that can
// fail.
KyrSubdBoolean KyrSubdOccurence::CheckLocation() { return KyrSubdBooleanTrue; }
void KyrSubdOccurence::ToggleSelection() { NotOffered(); }
KyrSubdBoolean KyrSubdOccurence::RetrieveSelection() { NotOffered(); }
void KyrSubdOccurence::SetSelection(KyrSubdBoolean) { NotOffered(); }
void KyrSubdOccurence::BuildTrimmedOccurence() { NotOffered(); }
KyrSubdOccurence* KyrSubdOccurence::DuplicateInBody(KyrVqBody*, KyrSubdBoolean) { NotOffered(); }
void KyrSubdOccurence::LogInJournal(KyrVqBody*, int, KyrSubdArrayOccurenceP*) { NotOffered(); }
void KyrSubdOccurence::CopyData(KyrSubdOccurence*, KyrCloneManager&, KyrOrxHashTableWithAssoc&) {
  NotOffered();
}
KyrSubdStatus KyrSubdOccurence::RedressGeomVsTopo() { NotOffered(); }
void KyrSubdOccurence::RemoveAssociatedGeometry() { NotOffered(); }
void KyrSubdOccurence::SimplifyConfusion() { NotOffered(); }
void KyrSubdOccurence::CleanCompatibleResults(KyrSubdArrayOccurenceP&, KyrSubdBoolean) {
  NotOffered();
}
void KyrSubdOccurence::CleanBoundaryTwin(KyrSubdBoolean) { NotOffered(); }
void KyrSubdOccurence::CleanTwin(KyrSubdBoolean) { NotOffered(); }
void KyrSubdOccurence::DestroyComposites(KyrSubdBoolean) { NotOffered(); }
void KyrSubdOccurence::PropagateManifolds(KyrVqDomain*, KyrSubdArrayOccurenceP*) { NotOffered(); }
KyrVqWire* KyrSubdOccurence::ComputeIntersectionBody(KyrVqBody*, int) { NotOffered(); }
KyrSubdStatus KyrSubdOccurence::DisconnectClass(KyrSubdBoolean, KyrSubdArrayOccurenceP*) {
  NotOffered();
}

// Kind queries and casts.
KyrSubdBoolean KyrSubdOccurence::IsBV() const { return KyrSubdBooleanFalse; }
KyrSubdBoolean KyrSubdOccurence::IsCLV() const { return KyrSubdBooleanFalse; }
// LinkNewContainer asks IsIV first and IsCE second, and raises for a content that answers FALSE to
// both.
KyrSubdBoolean KyrSubdOccurence::IsIV() const { return KyrSubdBooleanFalse; }
KyrSubdBoolean KyrSubdOccurence::IsVIF() const { return KyrSubdBooleanFalse; }
// The contact validation asks IsIE, IsCE and IsCF in that order and takes the first TRUE. An
// occurrence answering FALSE to all three gets 0, no decision.
KyrSubdBoolean KyrSubdOccurence::IsIE() const { return KyrSubdBooleanFalse; }
KyrSubdBoolean KyrSubdOccurence::IsEC() const { return KyrSubdBooleanFalse; }
KyrSubdBoolean KyrSubdOccurence::IsCE() const { return KyrSubdBooleanFalse; }
KyrSubdBoolean KyrSubdOccurence::IsCLE() const { return KyrSubdBooleanFalse; }
KyrSubdBoolean KyrSubdOccurence::IsVE() const { return KyrSubdBooleanFalse; }
// While the limits of a confused face are walked, a container answering TRUE here marks its side
// as inside, and one answering TRUE to IsEC is matched. For edges, IsEC marks the inside and IsBV
// the match.
KyrSubdBoolean KyrSubdOccurence::IsFS() const { return KyrSubdBooleanFalse; }
KyrSubdBoolean KyrSubdOccurence::IsCF() const { return KyrSubdBooleanFalse; }
KyrSubdBoolean KyrSubdOccurence::IsFace() const { return KyrSubdBooleanFalse; }
KyrSubdBoolean KyrSubdOccurence::IsIS() const { return KyrSubdBooleanFalse; }
KyrSubdBoolean KyrSubdOccurence::IsVolume() const { return KyrSubdBooleanFalse; }
KyrSubdBoolean KyrSubdOccurence::IsMV() const { return KyrSubdBooleanFalse; }

// Must agree with the kind queries: the contact validation raises when IsIE or IsCE is TRUE and
// this cast gives null.
KyrSubdEdge* KyrSubdOccurence::CastToEdge() { return nullptr; }
KyrSubdBoundingEdge* KyrSubdOccurence::CastToBoundingEdge() { return nullptr; }
KyrSubdFaceSurface* KyrSubdOccurence::CastToFaceSurface() { return nullptr; }
KyrSubdEdgeCurve* KyrSubdOccurence::CastToEdgeCurve() { return nullptr; }
KyrSubdBoundingVertex* KyrSubdOccurence::CastToBoundingVertex() { return nullptr; }
KyrSubdConfusedFace* KyrSubdOccurence::CastToConfusedFace() { return nullptr; }
// LinkNewContainer hands this result straight on to set the vertex's state code, so a class whose
// IsIV is TRUE has to override this cast as well.
KyrSubdIntersectionVertex* KyrSubdOccurence::CastToIntersectionVertex() { return nullptr; }
KyrSubdIntersectionEdge* KyrSubdOccurence::CastToIntersectionEdge() { return nullptr; }
KyrSubdConfusedEdge* KyrSubdOccurence::CastToConfusedEdge() { return nullptr; }
KyrSubdConfusionLimitEdge* KyrSubdOccurence::CastToCLE() { return nullptr; }
// The contact validation finds the occurrence under a confusion limit by trying this cast, then
// CastToCLE, without asking IsCLV or IsCLE. Overriding the queries alone is not enough.
KyrSubdConfusionLimitVertex* KyrSubdOccurence::CastToCLV() { return nullptr; }
KyrSubdVolume* KyrSubdOccurence::CastToVolume() { return nullptr; }
KyrSubdIntersectionSkin* KyrSubdOccurence::CastToIntersectionSkin() { return nullptr; }

// Stages: flattening, healing, separation, positioning, validation, homogenisation.
void KyrSubdOccurence::FlattenTreatment(KyrSubdArrayVqEdgeP*) {}
KyrSubdStatus KyrSubdOccurence::HealingPostTreatment(KyrSubdBoolean) { NotOffered(); }
// There is one IsSeparatedBy member per kind of separator below. A class overrides those for the
// kinds it can meet, and a combination left out raises instead of passing as "not separated".
KyrSubdStatus KyrSubdOccurence::Separate(KyrSubdOccurence*&, KyrSubdArrayOccurenceP&) {
  NotOffered();
}
KyrSubdStatus KyrSubdOccurence::IsSeparatedByEdgeCurve(KyrSubdEdgeCurve*, KyrSubdArrayOccurenceP&) {
  NotOffered();
}
KyrSubdStatus KyrSubdOccurence::IsSeparatedByIntersectionEdge(KyrSubdIntersectionEdge*,
                                                              KyrSubdArrayOccurenceP&) {
  NotOffered();
}
KyrSubdStatus KyrSubdOccurence::IsSeparatedByConfusionLimitEdge(KyrSubdConfusionLimitEdge*,
                                                                KyrSubdArrayOccurenceP&) {
  NotOffered();
}
KyrSubdStatus KyrSubdOccurence::IsSeparatedByConfusedEdge(KyrSubdConfusedEdge*,
                                                          KyrSubdArrayOccurenceP&) {
  NotOffered();
}
KyrSubdStatus KyrSubdOccurence::IsSeparatedByVirtualEdge(KyrSubdVirtualEdge*,
                                                         KyrSubdArrayOccurenceP&) {
  NotOffered();
}
KyrSubdStatus KyrSubdOccurence::IsSeparatedByFaceSurface(KyrSubdFaceSurface*,
                                                         KyrSubdArrayOccurenceP&) {
  NotOffered();
}
KyrSubdStatus KyrSubdOccurence::IsSeparatedByMultiVolume(KyrSubdMultiVolume*,
                                                         KyrSubdArrayOccurenceP&) {
  NotOffered();
}
KyrSubdStatus KyrSubdOccurence::IsSeparatedByConfusedFace(KyrSubdConfusedFace*,
                                                          KyrSubdArrayOccurenceP&) {
  NotOffered();
}
KyrSubdStatus KyrSubdOccurence::IsSeparatedByVertex(KyrSubdVertex*, KyrSubdArrayOccurenceP&) {
  NotOffered();
}
// The output is set before the refusal because nothing after that call runs. A caller that absorbs
// the error then reads KyrSubdPositionUnset and not an old position.
KyrSubdPosition KyrSubdOccurence::Position(KyrSubdOccurence*, KyrSubdPosition& position) {
  position = KyrSubdPositionUnset;
  NotOffered();
}
KyrSubdPosition KyrSubdOccurence::IsPositionnedByEdge(KyrSubdEdge*) { NotOffered(); }
KyrSubdPosition KyrSubdOccurence::IsPositionnedByVertex(KyrSubdVertex*) { NotOffered(); }
KyrSubdPosition KyrSubdOccurence::IsPositionnedByEdgeCurve(KyrSubdEdgeCurve*) { NotOffered(); }
KyrSubdPosition KyrSubdOccurence::IsPositionnedByIntersectionEdge(KyrSubdIntersectionEdge*) {
  NotOffered();
}
KyrSubdPosition KyrSubdOccurence::IsPositionnedByConfusionLimitEdge(KyrSubdConfusionLimitEdge*) {
  NotOffered();
}
KyrSubdPosition KyrSubdOccurence::IsPositionnedByConfusedEdge(KyrSubdConfusedEdge*) {
  NotOffered();
}
KyrSubdPosition KyrSubdOccurence::IsPositionnedByVirtualEdge(KyrSubdVirtualEdge*) { NotOffered(); }
KyrSubdPosition KyrSubdOccurence::IsPositionnedByFaceSurface(KyrSubdFaceSurface*) { NotOffered(); }
KyrSubdPosition KyrSubdOccurence::IsPositionnedByConfusedFace(KyrSubdConfusedFace*) {
  NotOffered();
}
KyrSubdPosition KyrSubdOccurence::IsPositionnedByVolume(KyrSubdVolume*) { NotOffered(); }
KyrSubdPosition KyrSubdOccurence::IsPositionnedByMultiVolume(KyrSubdMultiVolume*) { NotOffered(); }
KyrSubdBoolean KyrSubdOccurence::NeedToBePositionned() { NotOffered(); }
KyrSubdStatus KyrSubdOccurence::IsRepositionnedBy(KyrSubdOccurence*, KyrSubdArrayOccurenceP&) {
  NotOffered();
}
// Same order as in Position: the output is reset first, so it holds a defined value even when the
// error is caught.
KyrSubdPosition KyrSubdOccurence::AskForPosition(KyrSubdOccurence*, KyrSubdPosition& position) {
  position = KyrSubdPositionUnset;
  NotOffered();
}
KyrSubdPosition KyrSubdOccurence::IsAskedForPositionByFaceSurface(KyrSubdFaceSurface*) {
  NotOffered();
}
KyrSubdBoolean KyrSubdOccurence::ValidateIntersection(KyrSubdOccurence*, KyrSubdArrayOccurenceP&) {
  NotOffered();
}
KyrSubdBoolean KyrSubdOccurence::IntersectionIsValidatedByIntersectionEdge(
    KyrSubdIntersectionEdge*, KyrSubdArrayOccurenceP&) {
  NotOffered();
}
// The array comes by pointer here but by reference in the intersection edge counterpart, so an
// override has to consider a null array.
KyrSubdBoolean KyrSubdOccurence::IntersectionIsValidatedByConfusedFace(KyrSubdConfusedFace*,
                                                                       KyrSubdArrayOccurenceP*) {
  NotOffered();
}
KyrSubdBoolean KyrSubdOccurence::HomogenizationSelect(KyrSubdOccurence*&, KyrSubdArrayOccurenceP&) {
  NotOffered();
}
// The status is left as the caller had it when this raises, in contrast to Position, so it carries
// no result after a caught error.
KyrSubdBoolean KyrSubdOccurence::IsHomogenizationSelectedByConfusedFace(KyrSubdConfusedFace*,
                                                                        KyrSubdStatus&,
                                                                        KyrSubdArrayOccurenceP&) {
  NotOffered();
}
KyrSubdBoolean KyrSubdOccurence::IsHomogenizationSelectedByEdge(KyrSubdEdge*, KyrSubdStatus&,
                                                                KyrSubdArrayOccurenceP&) {
  NotOffered();
}
KyrSubdBoolean KyrSubdOccurence::IsValidIntersection(KyrSubdOccurence*, KyrSubdOccurence*,
                                                     KyrSubdArrayVqVertexP&, KyrSubdArrayVqEdgeP&) {
  NotOffered();
}

// Stages: cleaning, smartification, intersection, projection, cuttings, touch-down, checks.
void KyrSubdOccurence::StartCleaning(KyrListPtrKyrVqCell&, KyrListPtrKyrVqCell&) {}
void KyrSubdOccurence::DumpComposite() {}
// Not the mark used by IsConnectedTo, which belongs to the model cell and is reached through
// KyrOrxObject. This query concerns the occurrence itself and has no neutral answer.
KyrSubdBoolean KyrSubdOccurence::IsTouched() { NotOffered(); }
KyrSubdBoolean KyrSubdOccurence::MustBeLogged() { NotOffered(); }
KyrSubdBoolean KyrSubdOccurence::IsModifiable() { NotOffered(); }
// Answers null where DuplicateInBody raises; the caller must handle the missing copy.
KyrSubdOccurence* KyrSubdOccurence::duplicate(KyrVqBody*, KyrVqSmartBodyDuplicator*,
                                              KyrVqduplicateManager*) {
  KyrOrxnull();
  return nullptr;
}
// Neither output pointer is written before the refusal, so a caller that catches the error should
// have initialised both.
void KyrSubdOccurence::Smartify(KyrSubdOccurence*, KyrSubdOccurence*&, KyrSubdOccurence*&) {
  NotOffered();
}
void KyrSubdOccurence::IsSmartifiedByEdgeCurve(KyrSubdEdgeCurve*, KyrSubdOccurence*&,
                                               KyrSubdOccurence*&) {
  NotOffered();
}
void KyrSubdOccurence::IsSmartifiedByFaceSurface(KyrSubdFaceSurface*, KyrSubdOccurence*&,
                                                 KyrSubdOccurence*&) {
  NotOffered();
}
void KyrSubdOccurence::IsSmartifiedByMultiVolume(KyrSubdMultiVolume*, KyrSubdOccurence*&,
                                                 KyrSubdOccurence*&) {
  NotOffered();
}
void KyrSubdOccurence::IntersectGeometry(KyrSubdOccurence*, KyrSubdArrayOccurenceP&) {
  NotOffered();
}
void KyrSubdOccurence::IsIntersectedByEdge(KyrSubdEdge*, KyrSubdArrayOccurenceP&) { NotOffered(); }
void KyrSubdOccurence::IsIntersectedByVirtualEdge(KyrSubdVirtualEdge*, KyrSubdArrayOccurenceP&) {
  NotOffered();
}
void KyrSubdOccurence::IsIntersectedByFace(KyrSubdFace*, KyrSubdArrayOccurenceP&) { NotOffered(); }
void KyrSubdOccurence::IsIntersectedByVertex(KyrSubdVertex*, KyrSubdArrayOccurenceP&) {
  NotOffered();
}
KyrSubdOccurence* KyrSubdOccurence::RetrieveTwinOccurence() { NotOffered(); }
void KyrSubdOccurence::ProjectXYZ(KyrSubdOccurence*, KyrSubdBoundingBox*, KyrSubdBoolean,
                                  KyrSubdBoolean, KyrSubdArrayOccurenceP&) {
  NotOffered();
}
void KyrSubdOccurence::IsProjectedXYZOnParametricEdge(KyrSubdEdge*, KyrSubdBoolean, KyrSubdBoolean,
                                                      KyrSubdArrayOccurenceP&) {
  NotOffered();
}
void KyrSubdOccurence::IsProjectedXYZOnFace(KyrSubdFace*, KyrSubdBoundingBox*, KyrSubdBoolean,
                                            KyrSubdArrayOccurenceP&,
                                            KyrSubdArrayIntersectionVertexP*, KyrSubdBoolean) {
  NotOffered();
}
KyrSurface* KyrSubdOccurence::RetrieveSurface() { NotOffered(); }
void KyrSubdOccurence::CleanTouched() { NotOffered(); }
// This and the two cutting members below do nothing, so they can be called on a mixed set of
// occurrences without asking their kind. SetHomogenizeCuttings does not share that tolerance.
void KyrSubdOccurence::RemoveCuttings() {}
void KyrSubdOccurence::ActivateCutting(KyrVqBody*, int) {}
void KyrSubdOccurence::DesactivateCutting(KyrVqCell*) {}
KyrSubdStatus KyrSubdOccurence::ValidateTouchDown(KyrSubdOccurence*, double, KyrSubdBoolean,
                                                  KyrSubdBoolean) {
  NotOffered();
}
void KyrSubdOccurence::RetrieveAdjacentContainerFaces(KyrSubdArrayFaceP&, KyrSubdArrayFaceP&,
                                                      KyrSubdArrayFaceP&) {
  NotOffered();
}
void KyrSubdOccurence::TouchDownTopology(KyrSubdOccurence*, KyrSubdBoolean, KyrSubdBoolean,
                                         KyrSubdArrayOccurenceP&, double, KyrSubdArrayEdgeP*) {
  NotOffered();
}
KyrVqDomain* KyrSubdOccurence::GetHighestDomain() { NotOffered(); }
// FALSE for each kind that has no geometric validation of its own; the cells passed in are neither
// read nor changed.
KyrSubdBoolean KyrSubdOccurence::GeometricValidationForAutocheck(KyrSubdArrayVqCellP*) {
  return KyrSubdBooleanFalse;
}
// Uses its own code, so a missing override here can be told from an operation that is merely not
// offered.
void KyrSubdOccurence::SetHomogenizeCuttings() {
  KyrSubdBlockThrowInternalError(kMustBeOverridden);
}
// Adds no face, so GetAllContainerFaces leaves the caller's table as it was for a kind without an
// override. The second table is created afresh by that entry point for each call; an override that
// recurses must pass the same one along, since a new table would forget what was already visited.
void KyrSubdOccurence::_GetAllContainerFaces(short, KyrOrxHashTable&, KyrOrxHashTable&,
                                             unsigned char) {}
