// The readers of the lying-on blocks of model edges and vertices: the engine objects that lie on
// the cell, each read from the record of its kind into a new object that joins the block's
// table.

#include "KyrNotYetBuilt.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxnull.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdLyingOnRecords.h"
#include "KyrSubdStream.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {
constexpr int kLevelWithKinds = 1009;
constexpr short kIntersectionEdgeKind = 676;
constexpr short kConfusedEdgeKind = 677;
constexpr short kIntersectionVertexKind = 666;
}  // namespace

void KyrVqEdge::UnStreamLyingOn(unsigned int count, KyrOrxStream& stream,
                                unsigned char transaction) {
  KyrOrxStreamImpl* impl = stream.GetImpl();
  if (!impl) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // Each record takes more than one byte: a count above the bytes left is damaged data, refused
  // before any object is made.
  if (count > impl->GetNumberOfBytesToRead())
    KYR_THROW(KyrOrxStreamError(KyrOrxStreamError::kCountOutOfRange, "KyrVqEdge::UnStreamLyingOn"));
  // The factory keeps no lying-on registry of its own here; a reading inside a transaction
  // hands the edge to the stream's model-level lying-on cells.
  if (transaction) impl->RegisterModelBlockCell(KyrOrxStreamImpl::kModelBlockLyingOn, this);
  if (impl->GetLevel() < kLevelWithKinds)
    KYR_NOT_YET_BUILT("KyrVqEdge::UnStreamLyingOn (blocks below level 1009)");

  KyrSubdStream table(stream, static_cast<int>(count), this);
  for (unsigned int i = 0; i < count; ++i) {
    short kind = 0;
    impl->ReadShort(kind, "SubdType");
    if (kind == kIntersectionEdgeKind) {
      KyrSubdReadIntersectionEdgeRecord(*new KyrSubdIntersectionEdge(), table);
    } else if (kind == kConfusedEdgeKind) {
      KyrSubdReadConfusedEdgeRecord(*new KyrSubdConfusedEdge(), table);
    } else {
      // No object can take a record of an unknown kind, and the rest of the block cannot be
      // told apart: the reading of the block ends here.
      KyrOrxnull(__FILE__, __LINE__);
      return;
    }
  }
}

void KyrVqVertex::UnStreamLyingOn(unsigned int count, KyrOrxStream& stream,
                                  unsigned char transaction) {
  KyrOrxStreamImpl* impl = stream.GetImpl();
  if (!impl) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  if (count == 0) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  if (count > impl->GetNumberOfBytesToRead())
    KYR_THROW(
        KyrOrxStreamError(KyrOrxStreamError::kCountOutOfRange, "KyrVqVertex::UnStreamLyingOn"));
  if (transaction) impl->RegisterModelBlockCell(KyrOrxStreamImpl::kModelBlockLyingOn, this);
  if (impl->GetLevel() < kLevelWithKinds)
    KYR_NOT_YET_BUILT("KyrVqVertex::UnStreamLyingOn (blocks below level 1009)");

  KyrSubdStream table(stream, static_cast<int>(count), this);
  for (unsigned int i = 0; i < count; ++i) {
    short kind = 0;
    impl->ReadShort(kind, "SubdType");
    // Every record of a vertex block is an intersection vertex's: another kind is reported and
    // the record is read all the same.
    if (kind != kIntersectionVertexKind) KyrOrxnull(__FILE__, __LINE__);
    KyrSubdReadIntersectionVertexRecord(*new KyrSubdIntersectionVertex(), table);
  }
  // Confusion-limit vertices are parked on a vertex only by the confused edge records of levels
  // below 1013, whose reader is still owed: no vertex holds any yet, so none waits here.
}
