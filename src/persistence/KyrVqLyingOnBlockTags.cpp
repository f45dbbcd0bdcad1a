// The tagged form of the lying-on block of an edge or a vertex, which the model-level lying-on
// block writes for each registered cell: the persistent tags of the objects its lying-on objects
// refer to and, with a stream, the count and the block.

#include <cstdint>

#include "KyrCurve.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxnull.h"
#include "KyrPoint.h"
#include "KyrRawColl.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqLyingOnBlocks.h"
#include "KyrVqVertex.h"

namespace {
constexpr int kIntersectionEdgeKind = 676;
constexpr int kConfusedEdgeKind = 677;

/// The tag of `object` as the block names it: the stream's tag when the stream writes it, else
/// its own.
uintptr_t StreamTagOf(KyrOrxStream* stream, const KyrOrxObject* object) {
  if (!object) return 0;
  const KyrOrxStreamImpl* impl = stream ? stream->GetImpl() : nullptr;
  const int tag = impl ? impl->GetStreamTag(object) : 0;
  return static_cast<uintptr_t>(static_cast<uint32_t>(tag > 0 ? tag : object->GetTag()));
}

bool Live(const KyrSubdOccurence* occurrence) { return KyrSubdOccurence::IsLive(occurrence); }

/// The model vertex of the intersection vertex the limit vertex at `end` hangs on, null when none.
KyrVqCell* VertexOfLimit(KyrSubdBoundingVertex* end) {
  KyrSubdConfusionLimitVertex* limit = end ? end->CastToCLV() : nullptr;
  KyrSubdIntersectionVertex* owner = limit ? limit->GetLimit() : nullptr;
  return owner ? owner->GetClass() : nullptr;
}

/// The edge domain of the engine edge `edge`, null after a report when there is none.
KyrVqEdgeDomain* DomainOf(KyrSubdOccurence* edge) {
  KyrSubdEdge* asEdge = Live(edge) ? edge->CastToEdge() : nullptr;
  KyrVqEdgeDomain* domain = asEdge ? asEdge->RetrieveEdgeDomain() : nullptr;
  if (!domain) KyrOrxnull(__FILE__, __LINE__);
  return domain;
}

/// With a stream, writes the count of `collected` and then the block by `writeBlock`.
template <class List, class WriteBlock>
void WriteCountedBlock(KyrOrxStream* stream, const List& collected, WriteBlock writeBlock) {
  if (!stream) return;
  KyrOrxStreamImpl* impl = stream->GetImpl();
  if (!impl) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  impl->WriteULong(static_cast<uint32_t>(collected.GetCount()), "");
  writeBlock();
}
}  // namespace

void KyrVqEdge::StreamLyingOnForLightBrepMode(KyrRawCollKyrULONGPTR* tags, KyrOrxStream* stream) {
  if (tags) tags->RemoveAll();
  KyrSubdArrayMemEdgeP collected;
  GetLyingOnIEandCE(collected, 1, nullptr, stream);
  if (collected.GetCount() == 0) return;
  if (tags) {
    for (int i = 0; i < collected.GetCount(); ++i) {
      KyrSubdEdge* o = collected[i];
      if (!o) continue;
      if (o->GetOrxSubdType() == kIntersectionEdgeKind) {
        if (KyrSubdOccurence* container = o->HasContainer())
          tags->Append(StreamTagOf(stream, container->GetClass()));
        tags->Append(StreamTagOf(stream, o->GetSupportCurve()));
      } else if (o->GetOrxSubdType() == kConfusedEdgeKind) {
        KyrVqEdgeDomain* domain = DomainOf(o->HasContainer());
        if (!o->GetSupportCurve()) KyrOrxnull(__FILE__, __LINE__);
        if (domain) tags->Append(StreamTagOf(stream, domain));
        if (o->GetSupportCurve()) tags->Append(StreamTagOf(stream, o->GetSupportCurve()));
        for (KyrSubdBoundingVertex* end : {o->GetStart(), o->GetEnd()})
          if (KyrVqCell* vertex = VertexOfLimit(end)) tags->Append(StreamTagOf(stream, vertex));
      }
    }
    tags->RemoveDuplicates();
  }
  WriteCountedBlock(stream, collected, [&] { KyrVqEdgeStreamLyingOn(*this, collected, *stream); });
}

void KyrVqVertex::StreamLyingOnForLightBrepMode(KyrRawCollKyrULONGPTR* tags, KyrOrxStream* stream) {
  if (tags) tags->RemoveAll();
  KyrSubdArrayIntersectionVertexP collected;
  GetLyingOnIV(collected, 1, nullptr, stream);
  if (collected.GetCount() == 0) return;
  if (tags) {
    for (int i = 0; i < collected.GetCount(); ++i) {
      KyrSubdIntersectionVertex* iv = collected[i];
      if (!iv) continue;
      KyrSubdOccurence* container = iv->HasContainer();
      if (!Live(container) || !iv->GetSupportPoint()) {
        KyrOrxnull(__FILE__, __LINE__);
        continue;
      }
      tags->Append(StreamTagOf(stream, iv->GetSupportPoint()));
      switch (container->GetDimension()) {
        case 1:
          if (KyrVqEdgeDomain* domain = DomainOf(container)) tags->Append(StreamTagOf(stream, domain));
          break;
        case 2:
          tags->Append(StreamTagOf(stream, container->GetClass()));
          break;
        case 0: {
          KyrSubdBoundingVertex* end = container->CastToBoundingVertex();
          KyrSubdEdge* edge = end ? end->GetEdge() : nullptr;
          if (KyrVqEdgeDomain* domain = DomainOf(edge)) tags->Append(StreamTagOf(stream, domain));
          break;
        }
        default:
          break;
      }
    }
    tags->RemoveDuplicates();
  }
  WriteCountedBlock(stream, collected,
                    [&] { KyrVqVertexStreamLyingOn(*this, collected, *stream); });
}
