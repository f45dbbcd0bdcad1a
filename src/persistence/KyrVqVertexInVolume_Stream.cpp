// The vertex-in-volume stream record (current and old format): its vertex by reference, then
// its location.

#include "KyrIOrxObject.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamFormatLevels.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxValidObject.h"
#include "KyrOrxnull.h"
#include "KyrVqThrowModelError.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInVolume.h"
#include "KyrVqLinkedVertex.h"

namespace {
/// Bytes of a Short field in the stream (its kind byte and two bytes of value).
constexpr unsigned kShortFieldBytes = 3;
}  // namespace

// A domain without a vertex throws before anything is written, so no partial record is left in the
// stream. The order is the link count, the vertex reference, then the location, and UnStream takes
// them back in that order.
void KyrVqVertexInVolume::Stream(KyrOrxStream& stream) const {
  if (!vertex_) KYR_VQ_THROW_MODEL_ERROR(0x20009);
  KyrOrxStreamImpl* impl = stream.GetImpl();
  impl->WriteLinkedObjectsCount(this, 1, 0);
  impl->WriteObject(nullptr, vertex_, "", 0);
  impl->WriteShort(GetLocation(), "");
}

// The list of linked objects counts from 1, so linked[1] is the vertex and an empty list throws
// before any field is read.
void KyrVqVertexInVolume::UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) {
  if (linked.Size() < 1) KYR_VQ_THROW_MODEL_ERROR(0x20009);
  KyrOrxStreamImpl* impl = stream.GetImpl();
  // The location was written after the linked objects, so what is left of these must be passed
  // before ReadShort.
  impl->SkipRemainingLinkedObjectsToRead();
  short location = 0;
  impl->ReadShort(location, "");
  SetLocation(location);
  if (KyrVqVertex* vertex = KyrVqLinkedVertex(*stream.GetImpl(), linked[1], GetInterface())) {
    AddCellImpl(vertex, 1);
  } else {
    KyrOrxnull(__FILE__, __LINE__);
  }
}

// The old record has two links where the current one has one: the vertex, then the next domain.
// The last domain of a chain writes itself as the next, so the second link is never null.
void KyrVqVertexInVolume::StreamV2R0(KyrOrxObject& object, KyrOrxStream& stream) {
  auto* domain = dynamic_cast<KyrVqVertexInVolume*>(&object);
  if (!domain) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  const KyrVqDomain* next = domain->GetNextDomainForOldStream();
  stream.WriteLinkedObjectsCount(2);
  stream.WriteObject(domain->vertex_, "");
  stream.WriteObject(next ? next : domain, "");
  stream.WriteShort(domain->GetLocation(), "");
}

void KyrVqVertexInVolume::UnStreamV2R0(KyrOrxObject& object, KyrListPtrKyrIOrxObject& linked,
                                       KyrOrxStream& stream) {
  auto* domain = dynamic_cast<KyrVqVertexInVolume*>(&object);
  if (!domain) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // An empty list is accepted here, unlike in UnStream: the domain gets no vertex and reading goes
  // on.
  if (linked.Size() >= 1)
    if (KyrVqVertex* vertex =
            KyrVqLinkedVertex(*stream.GetImpl(), linked[1], domain->GetInterface()))
      domain->AddCellImpl(vertex, 1);
  stream.GetImpl()->SkipRemainingLinkedObjectsToRead();
  if (stream.GetLevel() >= kKyrOrxStreamLevelFixedTrailingFields) {
    // The old writer still puts the location last at these levels: it is read and not used.
    short ignored = 0;
    if (stream.GetNumberOfBytesToRead() >= kShortFieldBytes) stream.ReadShort(ignored, "");
    return;
  }
  // This value stands when fewer than three bytes remain: with 2 bytes left nothing is read and
  // the location is set to 2.
  short location = 2;
  if (stream.GetNumberOfBytesToRead() >= kShortFieldBytes) stream.ReadShort(location, "");
  domain->SetLocation(location);
}
