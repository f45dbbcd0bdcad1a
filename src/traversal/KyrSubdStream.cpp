/*
 * Collects the occurrences of one cell for its lying-on data, and converts position codes to and
 * from stored bytes. The two writing constructors fill the set through TakeEachOnce, while the
 * reading one leaves it empty. The two conversions undo each other and reject values out of range.
 */
#include "KyrSubdStream.h"

#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

// The elements of `list` in order, each once; a null element is an internal error.
template <class List>
void TakeEachOnce(const List& list, KyrSubdArrayOccurenceP& table) {
  for (int i = 0; i < list.GetCount(); ++i) {
    KyrSubdOccurence* occurrence = list[i];
    if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
    // A list holding a, b, a leaves a, b in the table.
    table.FindOrAdd(occurrence);
  }
}

}  // namespace

KyrSubdStream::KyrSubdStream(KyrOrxStream& stream, const KyrSubdArrayIntersectionVertexP& vertices,
                             KyrVqVertex* vertex)
    : stream_(&stream), cell_(vertex) {
  TakeEachOnce(vertices, occurences_);
}

KyrSubdStream::KyrSubdStream(KyrOrxStream& stream, const KyrSubdArrayMemEdgeP& edges, KyrVqEdge* edge)
    : stream_(&stream), cell_(edge) {
  TakeEachOnce(edges, occurences_);
}

KyrSubdStream::KyrSubdStream(KyrOrxStream& stream, int capacity, KyrVqCell* cell)
    : stream_(&stream), occurences_(capacity), cell_(cell) {}

KyrSubdStream::~KyrSubdStream() = default;

unsigned char KyrSubdPositionToStoredByte(int code) {
  if (code < 0 || code > 5) KyrSubdBlockThrowInternalError(0x20006);
  return static_cast<unsigned char>(code + 1);
}

int KyrSubdStoredByteToPosition(unsigned char byte) {
  // Checked before subtracting, so a stored 0 raises the error instead of giving position -1.
  if (byte < 1 || byte > 6) KyrSubdBlockThrowInternalError(0x20006);
  return byte - 1;
}
