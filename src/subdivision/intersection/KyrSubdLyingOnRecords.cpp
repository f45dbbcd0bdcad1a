#include "KyrSubdLyingOnRecords.h"

#include <cstdint>

#include "KyrCurve.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrPoint.h"
#include "KyrVqEdgeDomain.h"
#include "KyrSubdStream.h"
#include "KyrVqCell.h"

namespace {

constexpr int kLevelWithLinks = 1009;
constexpr int kLevelWithMultiConfused = 1670;
constexpr int kLevelWithLyingOnId = 1013;

struct Code {
  int value;
  unsigned char byte;
};

template <int N>
unsigned char Encode(const Code (&table)[N], int value) {
  for (const Code& code : table)
    if (code.value == value) return code.byte;
  KyrSubdBlockThrowInternalError(0x20006);
}

template <int N>
int Decode(const Code (&table)[N], unsigned char byte) {
  for (const Code& code : table)
    if (code.byte == byte) return code.value;
  KyrSubdBlockThrowInternalError(0x20006);
}

constexpr Code kBooleanCodes[] = {{-1, 17}, {0, 66}, {1, 51}, {2, 26}};
constexpr Code kCouplingCodes[] = {{-1, 28}, {0, 19}, {1, 11}, {2, 66}};
constexpr Code kOrderCodes[] = {{-1, 7}, {1, 11}, {3, 13}, {5, 17}};
constexpr Code kSignCodes[] = {{0, 6}, {1, 16}, {2, 26}, {3, 36}, {4, 46}, {5, 56}};

/// The tag under which the stream writes `object` (its own tag when the stream does not write
/// it), 0 for none.
uint32_t TagOf(const KyrOrxStreamImpl& impl, const KyrOrxObject* object) {
  if (!object) return 0;
  const int tag = impl.GetStreamTag(object);
  return static_cast<uint32_t>(tag > 0 ? tag : object->GetTag());
}

/// The index of `occurrence` in the block's table, -1 when it is not there.
int32_t IndexOf(const KyrSubdStream& table, const KyrSubdOccurence* occurrence) {
  if (!occurrence) return -1;
  const KyrSubdArrayOccurenceP& objects = table.GetOccurences();
  for (int i = 0; i < objects.GetCount(); ++i)
    if (objects[i] == occurrence) return i;
  return -1;
}

/// Writes the tag of the edge domain of `edge` and the edge's position in it; a missing domain
/// or position is reported and written as 0 and -1.
void WriteEdgeInDomain(KyrOrxStreamImpl& impl, KyrSubdOccurence* edge) {
  KyrSubdEdge* asEdge = edge ? edge->CastToEdge() : nullptr;
  KyrVqEdgeDomain* domain = asEdge ? asEdge->RetrieveEdgeDomain() : nullptr;
  KyrSubdBoundingEdge* bounding = edge ? edge->CastToBoundingEdge() : nullptr;
  const int32_t position = domain && bounding ? domain->GetPosition(bounding) : -1;
  if (!domain || position < 0) KyrOrxnull(__FILE__, __LINE__);
  impl.WriteULong(TagOf(impl, domain), "");
  impl.WriteLong(position, "");
}

}  // namespace

unsigned char KyrSubdBooleanToStoredByte(int value) { return Encode(kBooleanCodes, value); }
int KyrSubdStoredByteToBoolean(unsigned char byte) { return Decode(kBooleanCodes, byte); }
unsigned char KyrSubdCouplingToStoredByte(int value) { return Encode(kCouplingCodes, value); }
int KyrSubdStoredByteToCoupling(unsigned char byte) { return Decode(kCouplingCodes, byte); }
unsigned char KyrSubdOrderToStoredByte(int value) { return Encode(kOrderCodes, value); }
int KyrSubdStoredByteToOrder(unsigned char byte) { return Decode(kOrderCodes, byte); }
unsigned char KyrSubdSignToStoredByte(int value) { return Encode(kSignCodes, value); }
int KyrSubdStoredByteToSign(unsigned char byte) { return Decode(kSignCodes, byte); }

void KyrSubdWriteIntersectionEdgeRecord(KyrSubdIntersectionEdge& edge, KyrSubdStream& table) {
  KyrOrxStreamImpl* impl = table.GetStream().GetImpl();
  if (!impl) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  const int level = impl->GetLevel();
  const bool withLinks = level >= kLevelWithLinks;
  if (withLinks) impl->OpenWriteStreamHeader(1);

  KyrSubdOccurence* container = edge.GetContainer();
  impl->WriteULong(container ? TagOf(*impl, container->GetClass()) : 0, "");
  impl->WriteULong(TagOf(*impl, edge.GetSupportCurve()), "");

  // Every byte is encoded before the first one is written, so that a value outside its table
  // leaves no half-written array behind.
  const unsigned char bytes[7] = {
      KyrSubdBooleanToStoredByte(edge.GetOriVsClass()),
      KyrSubdOrderToStoredByte(edge.GetInitialOrder()),
      KyrSubdSignToStoredByte(edge.GetBeforVsBefor()),
      KyrSubdSignToStoredByte(edge.GetBeforVsAfter()),
      KyrSubdSignToStoredByte(edge.GetAfterVsBefor()),
      KyrSubdSignToStoredByte(edge.GetAfterVsAfter()),
      KyrSubdBooleanToStoredByte(edge.GetMultiConfused())};
  const int byteCount = level >= kLevelWithMultiConfused ? 7 : 6;
  for (int i = 0; i < byteCount; ++i) impl->WriteUChar(bytes[i], "");
  if (!withLinks) return;

  impl->WriteUChar(KyrSubdCouplingToStoredByte(edge.GetIsCouplingMergedCrv()), "");
  const int32_t own = IndexOf(table, &edge);
  if (own < 0) KyrOrxnull(__FILE__, __LINE__);
  impl->WriteLong(own, "");
  impl->WriteLong(IndexOf(table, edge.GetInter()), "");
  KyrSubdEdge* confused = edge.GetConfusedEdge();
  const int32_t confusedIndex = IndexOf(table, confused);
  if (confused && confusedIndex < 0 && confused->IsCE() == KyrSubdBooleanTrue)
    KyrOrxnull(__FILE__, __LINE__);
  impl->WriteLong(confusedIndex, "");
  impl->CloseWriteStreamHeader();
}

void KyrSubdWriteIntersectionVertexRecord(KyrSubdIntersectionVertex& vertex,
                                          KyrSubdStream& table) {
  KyrOrxStreamImpl* impl = table.GetStream().GetImpl();
  if (!impl) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrSubdOccurence* container = vertex.GetContainer();
  if (!container || !vertex.GetSupportPoint()) KyrOrxnull(__FILE__, __LINE__);
  const int dimension = container ? container->GetDimension() : -1;
  const unsigned char bytes[6] = {
      KyrSubdBooleanToStoredByte(vertex.GetMultiConfused()),
      KyrSubdSignToStoredByte(vertex.GetBeforeBefore()),
      KyrSubdSignToStoredByte(vertex.GetBeforeAfter()),
      KyrSubdSignToStoredByte(vertex.GetAfterBefore()),
      KyrSubdSignToStoredByte(vertex.GetAfterAfter()),
      static_cast<unsigned char>(dimension)};

  const int level = impl->GetLevel();
  const bool withLinks = level >= kLevelWithLinks;
  if (withLinks) impl->OpenWriteStreamHeader(1);
  if (level >= kLevelWithLyingOnId) impl->WriteShort(vertex.GetLyingOnId(), "");
  impl->WriteULong(TagOf(*impl, vertex.GetSupportPoint()), "");
  for (unsigned char byte : bytes) impl->WriteUChar(byte, "");
  switch (dimension) {
    case 1:
      WriteEdgeInDomain(*impl, container);
      break;
    case 2: {
      KyrVqCell* face = container->GetClass();
      if (!face) KyrOrxnull(__FILE__, __LINE__);
      impl->WriteULong(TagOf(*impl, face), "");
      break;
    }
    case 0: {
      KyrSubdBoundingVertex* end = container->CastToBoundingVertex();
      KyrSubdEdge* edge = end ? end->GetEdge() : nullptr;
      unsigned char which = 0;
      if (edge && edge->GetStart() == end) which = 1;
      else if (edge && edge->GetEnd() == end) which = 2;
      if (which == 0) KyrOrxnull(__FILE__, __LINE__);
      impl->WriteUChar(which, "");
      WriteEdgeInDomain(*impl, edge);
      break;
    }
    default:
      break;
  }
  if (!withLinks) return;
  const int32_t own = IndexOf(table, &vertex);
  if (own < 0) KyrOrxnull(__FILE__, __LINE__);
  impl->WriteLong(own, "");
  impl->WriteLong(IndexOf(table, vertex.GetInterLink()), "");
  impl->CloseWriteStreamHeader();
}
