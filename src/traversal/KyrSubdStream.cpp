#include "KyrSubdStream.h"

#include "KyrNotYetBuilt.h"
#include "KyrSubdInternalError.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

KyrSubdStream::KyrSubdStream(KyrOrxStream& stream, const KyrSubdArrayIntersectionVertexP&,
                             KyrVqVertex* vertex)
    : stream_(&stream), cell_(vertex) {
  KYR_NOT_YET_BUILT("KyrSubdStream::KyrSubdStream");
}

KyrSubdStream::KyrSubdStream(KyrOrxStream& stream, const KyrSubdArrayMemEdgeP&, KyrVqEdge* edge)
    : stream_(&stream), cell_(edge) {
  KYR_NOT_YET_BUILT("KyrSubdStream::KyrSubdStream");
}

KyrSubdStream::KyrSubdStream(KyrOrxStream& stream, int capacity, KyrVqCell* cell)
    : stream_(&stream), occurences_(capacity), cell_(cell) {}

KyrSubdStream::~KyrSubdStream() = default;

unsigned char KyrSubdPositionToStoredByte(int code) {
  if (code < 0 || code > 5) KyrSubdBlockThrowInternalError(0x20006);
  return static_cast<unsigned char>(code + 1);
}

int KyrSubdStoredByteToPosition(unsigned char byte) {
  if (byte < 1 || byte > 6) KyrSubdBlockThrowInternalError(0x20006);
  return byte - 1;
}
