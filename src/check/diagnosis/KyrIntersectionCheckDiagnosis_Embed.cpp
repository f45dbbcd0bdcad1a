/*
 * Keeps where two domains meet, writes that to a record stream, reads it back and compares it with
 * a reference diagnosis. Domains are held as implementation pointers and turned into interfaces
 * when handed out or written. WriteOutput and ReadReferenceOutput mirror each other: base part
 * first, then a header of its own, the pair flag, the references if flagged, and the location
 * last. The static part helpers and ValidatePartReference let derived records open, read and
 * validate parts of their own in the same way.
 */
#include "KyrIntersectionCheckDiagnosis_Embed.h"

#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrIOrxObject.h"
#include "KyrListTypes.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrSubdInternalError.h"
#include "KyrTopology.h"
#include "KyrVqDomain.h"

namespace {
// Written by WritePartHeader and the one version ReadPartHeader accepts, so a change to the part's
// layout must keep both methods in step.
constexpr short kPartVersion = 1;

// Indexed directly by the location's number, so the order here must follow the enum's values.
// Location 0 gives "IntersectTopologyFailed" and 6 gives "MixedSolution".
const char* const kLocationTexts[11] = {
    "IntersectTopologyFailed",
    "PointSolutionIntersection",
    "InteriorInteriorIntersection",
    "InteriorExtremityIntersection",
    "ExtremityInteriorIntersection",
    "ExtremityExtremityIntersection",
    "MixedSolution",
    "ConfusionIntersection",
    "FirstIncludedConfusionIntersection",
    "SecondIncludedConfusionIntersection",
    "BothIncludedConfusionIntersection",
};

KyrDomain* DomainItf(const KyrVqDomain* domain) {
  // The result is null for a null domain, and also when the interface is not a KyrDomain.
  return domain ? dynamic_cast<KyrDomain*>(domain->GetInterface()) : nullptr;
}
}  // namespace

KyrIntersectionCheckDiagnosis_Embed::KyrIntersectionCheckDiagnosis_Embed()
    : KyrCheckDiagnosis_Embed(nullptr, 0, 0, KyrCheckDiagnosis::kNoMessage, nullptr) {}

// The record stores plain pointers and its defaulted destructor releases nothing, so both domains
// must outlive it.
KyrIntersectionCheckDiagnosis_Embed::KyrIntersectionCheckDiagnosis_Embed(
    KyrCheckDiagnosisLocation location, KyrDomain* first, KyrDomain* second, KyrTopology* topology)
    : KyrCheckDiagnosis_Embed(topology, 0, 0, KyrCheckDiagnosis::kNoMessage, nullptr),
      location_(location),
      firstDomain_(KyrOrxTopologyImpl::GetImplementVqDomain(first)),
      secondDomain_(KyrOrxTopologyImpl::GetImplementVqDomain(second)) {}

KyrIntersectionCheckDiagnosis_Embed::~KyrIntersectionCheckDiagnosis_Embed() = default;

const char* KyrIntersectionCheckDiagnosis_Embed::LocationText(int location) {
  // The bounds match the eleven entries of the table: 10 still gives
  // "BothIncludedConfusionIntersection", while 11 or -1 throws before the table is touched.
  if (location < 0 || location > 10) KYR_THROW(KyrSubdInternalError(0x2000d));
  return kLocationTexts[location];
}

const char* KyrIntersectionCheckDiagnosis_Embed::GetCheckDiagnosisLocationAsString() const {
  return LocationText(location_);
}

void KyrIntersectionCheckDiagnosis_Embed::GetIntersectedDomains(KyrDomain*& first,
                                                                KyrDomain*& second) const {
  first = DomainItf(firstDomain_);
  second = DomainItf(secondDomain_);
}

void KyrIntersectionCheckDiagnosis_Embed::GetIntersectedCells(KyrCell*&, KyrCell*&) const {
  KYR_THROW(KyrSubdInternalError(0x2000d));
}

void KyrIntersectionCheckDiagnosis_Embed::WriteOutput(KyrOrxStream& stream,
                                                      unsigned char withAssociatedObject) {
  KyrCheckDiagnosis_Embed::WriteOutput(stream, withAssociatedObject);
  // The pair is written whole or not at all: with just one domain set, the flag is false and
  // neither reference goes out.
  const bool both = firstDomain_ && secondDomain_;
  WritePartHeader(stream, both, "BothIntersectedDomainsDefined");
  if (both) {
    WriteObjectReference(stream, DomainItf(firstDomain_), "IntersectedDomains0");
    WriteObjectReference(stream, DomainItf(secondDomain_), "IntersectedDomains1");
  }
  // The location is written as a short, and ReadReferenceOutput widens it back through int to the
  // enum.
  stream.WriteShort(static_cast<short>(location_), "CheckDiagnosisLocation");
  // Closes the header that WritePartHeader opened, so a new field of this part has to be written
  // above this call.
  stream.CloseWriteStreamHeader();
}

KyrIOrxObject* KyrIntersectionCheckDiagnosis_Embed::ReadPartObject(KyrOrxStream& stream,
                                                                   const char* label) {
  KyrIOrxObject* object = ReadObjectReference(stream, label);
  // Both a missing object and one that is not an implementation of type 1 take this path, so
  // callers need to test only for null.
  if (!object || !object->IsImplementationOfType(1)) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  return ScaleGeometry(object);
}

unsigned char KyrIntersectionCheckDiagnosis_Embed::ReadReferenceOutput(KyrOrxStream& stream,
                                                                       KyrRawCollint& versions) {
  if (!KyrCheckDiagnosis_Embed::ReadReferenceOutput(stream, versions)) return 0;
  KyrStreamHeaderMark mark{};
  bool both = false;
  // The flag read here decides whether two references follow. Ignoring it would make the next read
  // take the location's place in the stream for a reference.
  if (!ReadPartHeader(stream, versions, "BothIntersectedDomainsDefined", mark, both)) return 0;
  if (both) {
    KyrIOrxObject* first = ReadPartObject(stream, "IntersectedDomains0");
    if (!first) return 0;
    // Members are filled as the reading goes, so a failure on the second reference returns 0 with
    // firstDomain_ already set and location_ unchanged.
    firstDomain_ = KyrOrxTopologyImpl::GetImplementVqDomain(first);
    KyrIOrxObject* second = ReadPartObject(stream, "IntersectedDomains1");
    if (!second) return 0;
    secondDomain_ = KyrOrxTopologyImpl::GetImplementVqDomain(second);
  }
  short location = 0;
  stream.ReadShort(location, "CheckDiagnosisLocation");
  location_ = static_cast<KyrCheckDiagnosisLocation>(static_cast<int>(location));
  stream.CloseReadStreamHeader(mark);
  return 1;
}

void KyrIntersectionCheckDiagnosis_Embed::WritePartHeader(KyrOrxStream& stream, bool both,
                                                          const char* bothName) {
  stream.OpenWriteStreamHeader(1);
  stream.WriteShort(kPartVersion, "iVersion");
  stream.WriteBoolean(both, bothName);
}

bool KyrIntersectionCheckDiagnosis_Embed::ReadPartHeader(KyrOrxStream& stream,
                                                         KyrRawCollint& versions,
                                                         const char* bothName,
                                                         KyrStreamHeaderMark& mark, bool& both) {
  mark = stream.OpenReadStreamHeader(1);
  // -1 is not an accepted version, so a read that leaves the variable untouched fails the test
  // below.
  short version = -1;
  stream.ReadShort(version, "iVersion");
  // The version is recorded before it is tested, so the caller's list also shows one that was
  // refused.
  versions.Append(version);
  if (version != kPartVersion) return false;
  both = false;
  stream.ReadBoolean(both, bothName);
  return true;
}

bool KyrIntersectionCheckDiagnosis_Embed::ValidatePartReference(
    const KyrCheckDiagnosis* reference, bool ofType, KyrSoftwareConfiguration* configuration,
    unsigned char withGeometry, const KyrRawCollint& versions) {
  if (!reference || !ofType) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  // The qualified name switches off virtual dispatch. A derived record calling this helper from
  // its own ValidateOutput would otherwise land in that override again and recurse without end.
  return KyrIntersectionCheckDiagnosis_Embed::ValidateOutput(reference, configuration,
                                                             withGeometry, versions) != 0;
}

void KyrIntersectionCheckDiagnosis_Embed::DumpAssociatedCell(KyrOrxOutput& out,
                                                             const KyrOrxObject* associated) {
  // The associated object is used without a null test, so the caller must pass a real one. An
  // object of another kind throws before any text is written.
  if (associated->IsATypeOf(KyrOrxTopologyImpl::kVertexCode))
    out << " (Vertex ";
  else if (associated->IsATypeOf(KyrOrxTopologyImpl::kEdgeCode))
    out << " (Edge ";
  else
    KYR_THROW(KyrSubdInternalError(0x2000d));
  out << associated->GetPersistentTag() << ")";
}

bool KyrIntersectionCheckDiagnosis_Embed::SameTagsInEitherOrder(const KyrOrxObject* own1,
                                                                const KyrOrxObject* own2,
                                                                const KyrOrxObject* ref1,
                                                                const KyrOrxObject* ref2) {
  if (!own1 || !own2 || !ref1 || !ref2) return false;
  const int a = StreamTagOf(own1), b = StreamTagOf(own2);
  const int r1 = StreamTagOf(ref1), r2 = StreamTagOf(ref2);
  // Both tags must pair up, not merely occur. Own tags 4 and 9 match a reference of 9 and 4
  // through the second test, but own tags 4 and 4 do not match 4 and 9.
  return (r1 == a && r2 == b) || (r1 == b && r2 == a);
}

unsigned char KyrIntersectionCheckDiagnosis_Embed::ValidateOutput(
    const KyrCheckDiagnosis* reference, KyrSoftwareConfiguration* configuration,
    unsigned char withGeometry, const KyrRawCollint& versions) {
  // IsATypeOf is asked rather than GetType, so a derived kind that also answers to 2 is accepted
  // as a reference.
  if (!reference || !reference->IsATypeOf(2)) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  // The shared fields are compared first, and a mismatch there ends the validation before the
  // domains are looked at.
  if (!KyrCheckDiagnosis_Embed::ValidateOutput(reference, configuration, withGeometry, versions))
    return 0;
  const auto* ref = dynamic_cast<const KyrIntersectionCheckDiagnosis*>(reference);
  // The type number alone does not give access to the intersection getters, so the cast must
  // succeed as well.
  if (!ref) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  KyrDomain* refFirst = nullptr;
  KyrDomain* refSecond = nullptr;
  ref->GetIntersectedDomains(refFirst, refSecond);
  // A reference with neither domain skips the tag comparison and leaves the location to decide.
  // One with a single domain is treated as unusable and reported.
  if (refFirst || refSecond) {
    if (!refFirst || !refSecond) {
      KyrOrxnull(__FILE__, __LINE__);
      return 0;
    }
    // A record lacking either of its own domains fails here, because the helper returns false for
    // a null entry.
    if (!SameTagsInEitherOrder(firstDomain_, secondDomain_, refFirst->GetBoundImplementation(),
                               refSecond->GetBoundImplementation()))
      return 0;
  }
  return location_ == ref->GetCheckDiagnosisLocation() ? 1 : 0;
}

const char* KyrIntersectionCheckDiagnosis_Embed::ClassName() const {
  return "KyrIntersectionCheckDiagnosis";
}

unsigned KyrIntersectionCheckDiagnosis_Embed::GetType() const { return 2; }

unsigned char KyrIntersectionCheckDiagnosis_Embed::IsATypeOf(unsigned type) const {
  // Type 1 is the general kind that the other diagnosis classes here answer to as well, and 2 is
  // the intersection kind.
  return type == 1 || type == 2;
}

unsigned char KyrIntersectionCheckDiagnosis_Embed::IsInvalid() const { return 0; }

unsigned char KyrIntersectionCheckDiagnosis_Embed::operator==(const KyrCheckDiagnosis&) const {
  return 0;
}
