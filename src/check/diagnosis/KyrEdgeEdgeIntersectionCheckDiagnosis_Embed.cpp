/*
 * Keeps the two edges of an intersection diagnosis and writes, reads, compares and prints them on
 * top of what the intersection base record handles. The edges are stored as implementation
 * pointers and turned back into public interfaces when they are handed out or written. Writer and
 * reader must go through the same parts in the same order: the base parts first, then a flag, then
 * both edges or neither. Validation likewise lets the base decide first and compares edges last.
 */
#include "KyrEdgeEdgeIntersectionCheckDiagnosis_Embed.h"

#include <cstdio>

#include "KyrEdge.h"
#include "KyrEdgeEdgeIntersectionCheckDiagnosis.h"
#include "KyrError.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrSubdInternalError.h"
#include "KyrTopology.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqTopology.h"

namespace {
// Null comes back for a null edge and also when the interface is not a KyrEdge.
KyrEdge* EdgeItf(const KyrVqEdge* edge) {
  return edge ? dynamic_cast<KyrEdge*>(edge->GetInterface()) : nullptr;
}

// The domain is dereferenced at once, so callers test it for null first. A wire with tag 12 prints
// as " (Wire 12)"; a domain of another type prints as a loop.
void DumpDomain(KyrOrxOutput& out, const KyrVqDomain* domain) {
  out << (domain->IsATypeOf(KyrOrxTopologyImpl::kWireCode) ? " (Wire " : " (Loop ")
      << domain->GetPersistentTag() << ")";
}
}  // namespace

KyrEdgeEdgeIntersectionCheckDiagnosis_Embed::KyrEdgeEdgeIntersectionCheckDiagnosis_Embed() =
    default;

// Nothing is checked here; the interface-side constructor tests the location and the edges once
// this record exists.
KyrEdgeEdgeIntersectionCheckDiagnosis_Embed::KyrEdgeEdgeIntersectionCheckDiagnosis_Embed(
    KyrCheckDiagnosisLocation location, KyrEdge* first, KyrEdge* second, KyrDomain* firstDomain,
    KyrDomain* secondDomain, KyrTopology* topology)
    : KyrIntersectionCheckDiagnosis_Embed(location, firstDomain, secondDomain, topology),
      firstEdge_(KyrOrxTopologyImpl::GetImplementVqEdge(first)),
      secondEdge_(KyrOrxTopologyImpl::GetImplementVqEdge(second)) {}

KyrEdgeEdgeIntersectionCheckDiagnosis_Embed::~KyrEdgeEdgeIntersectionCheckDiagnosis_Embed() =
    default;

void KyrEdgeEdgeIntersectionCheckDiagnosis_Embed::GetIntersectedCells(KyrCell*& first,
                                                                      KyrCell*& second) const {
  if (firstEdge_) first = EdgeItf(firstEdge_);
  if (secondEdge_) second = EdgeItf(secondEdge_);
}

void KyrEdgeEdgeIntersectionCheckDiagnosis_Embed::WriteOutput(KyrOrxStream& stream) {
  KyrIntersectionCheckDiagnosis_Embed::WriteOutput(stream, 1);
  // With only one edge present the flag is false and neither edge is written, so the reader never
  // has to deal with half a pair.
  const bool both = firstEdge_ && secondEdge_;
  WritePartHeader(stream, both, "BothIntersectedEdgesDefined");
  if (both) {
    WriteObjectReference(stream, EdgeItf(firstEdge_), "IntersectedEdges0");
    WriteObjectReference(stream, EdgeItf(secondEdge_), "IntersectedEdges1");
  }
  stream.CloseWriteStreamHeader();
}

unsigned char KyrEdgeEdgeIntersectionCheckDiagnosis_Embed::ReadReferenceOutput(
    KyrOrxStream& stream, KyrRawCollint& versions) {
  // The base parts come first in the stream, so they must be consumed before this part's header
  // can be read.
  if (!KyrIntersectionCheckDiagnosis_Embed::ReadReferenceOutput(stream, versions)) return 0;
  KyrStreamHeaderMark mark{};
  bool both = false;
  if (!ReadPartHeader(stream, versions, "BothIntersectedEdgesDefined", mark, both)) return 0;
  if (both) {
    KyrIOrxObject* first = ReadPartObject(stream, "IntersectedEdges0");
    if (!first) return 0;
    // Stored before the second edge is read, so an answer of 0 can leave the record partly filled.
    firstEdge_ = KyrOrxTopologyImpl::GetImplementVqEdge(first);
    KyrIOrxObject* second = ReadPartObject(stream, "IntersectedEdges1");
    if (!second) return 0;
    secondEdge_ = KyrOrxTopologyImpl::GetImplementVqEdge(second);
  }
  stream.CloseReadStreamHeader(mark);
  return 1;
}

unsigned char KyrEdgeEdgeIntersectionCheckDiagnosis_Embed::ValidateOutput(
    const KyrCheckDiagnosis* reference, KyrSoftwareConfiguration* configuration,
    const KyrRawCollint& versions) {
  const auto* ref = dynamic_cast<const KyrEdgeEdgeIntersectionCheckDiagnosis*>(reference);
  // ref is null when the reference is of another class. The flag passed here must then make the
  // call answer 0, because ref is dereferenced below.
  if (!ValidatePartReference(reference, ref && reference->IsATypeOf(3), configuration, 1,
                             versions))
    return 0;
  KyrEdge* refFirst = nullptr;
  KyrEdge* refSecond = nullptr;
  ref->GetIntersectedEdges(refFirst, refSecond);
  // A reference without edges gives nothing to compare and is accepted, whatever edges this record
  // has.
  if (!refFirst && !refSecond) return 1;
  // The writer stores both edges or none, so a reference with just one is an impossible state and
  // goes to the null report.
  if (!refFirst || !refSecond) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  // Order does not matter: own tags 5 and 9 match reference tags 9 and 5.
  return SameTagsInEitherOrder(firstEdge_, secondEdge_, refFirst->GetBoundImplementation(),
                               refSecond->GetBoundImplementation())
             ? 1
             : 0;
}

void KyrEdgeEdgeIntersectionCheckDiagnosis_Embed::Dump(KyrOrxOutput& out) const {
  if (KyrVqTopology* checked = GetCheckedTopoImpl()) {
    if (!GetCheckedTopo()) KYR_THROW(KyrSubdInternalError(0x2000d));
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, "%s[%d] : ", checked->IsA(), checked->GetPersistentTag());
    out << buffer;
  }
  out << GetCheckDiagnosisLocationAsString();
  if (const KyrOrxObject* associated = GetAssociatedObjectPtr())
    DumpAssociatedCell(out, associated);
  if (!firstEdge_ || !secondEdge_)
    out << "At least one of the two Intersected Edges are NULL." << KyrOrxEndl;
  // With edges 5 and 9 in loops 12 and 14 the pieces join up as " between Edge 5 (Loop 12) and
  // Edge 9 (Loop 14)"; the second loop is added by the last test.
  if (firstEdge_) {
    out << " between Edge " << firstEdge_->GetPersistentTag();
    if (GetFirstDomain()) {
      DumpDomain(out, GetFirstDomain());
      if (secondEdge_) out << " and Edge " << secondEdge_->GetPersistentTag();
    } else {
      out << "_FirstDomain == NULL!";
    }
  }
  if (GetSecondDomain())
    DumpDomain(out, GetSecondDomain());
  else
    out << "_SecondDomain == NULL!";
  out << KyrOrxEndl;
}

const char* KyrEdgeEdgeIntersectionCheckDiagnosis_Embed::ClassName() const {
  return "KyrEdgeEdgeIntersectionCheckDiagnosis";
}

// This number goes into the stream as the record's "Type", so changing it changes what is written.
unsigned KyrEdgeEdgeIntersectionCheckDiagnosis_Embed::GetType() const { return 3; }

// Types 1 and 2 are accepted by the face-face record as well; only 3 tells an edge-edge diagnosis
// apart, which is why ValidateOutput tests for it.
unsigned char KyrEdgeEdgeIntersectionCheckDiagnosis_Embed::IsATypeOf(unsigned type) const {
  return type == 1 || type == 2 || type == 3;
}
