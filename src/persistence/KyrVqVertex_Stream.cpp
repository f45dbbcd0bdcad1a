// The vertex's stream record: its point by reference, then, by level, the count of its lying-on
// intersection vertices or the flag byte "BigFlag" telling which optional data follow.
//
// The lying-on blocks and the sharpness blocks have their own writers and readers (and, from
// level 1013, their own model-level records). A vertex without such data never reaches them:
// its counts are 0 and its flag bits clear.

#include <cstdint>

#include "KyrIOrxObject.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamFormatLevels.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxValidObject.h"
#include "KyrOrxnull.h"
#include "KyrPoint.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdTypes.h"
#include "KyrSubdVertex.h"
#include "KyrVqVertex.h"
#include "KyrVqSharpnessData.h"
#include "KyrVqEdge.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrVqCellStreamBlocks.h"
#include "KyrVqLyingOnBlocks.h"
#include "KyrVqSharpnessStreamBlocks.h"

namespace {
constexpr unsigned kPointType = 0x4000002u;
// Bits of the flag byte, shared by Stream and UnStream; changing one would make records already
// written unreadable.
constexpr unsigned char kLyingOnBit = 0x04;
constexpr unsigned char kSharpnessBit = 0x08;

/// The lying-on block of `count` objects that a reader found (see KyrVqReadLyingOnBlock).
void ReadLyingOnBlock(KyrVqVertex& vertex, KyrOrxStream& stream, KyrOrxStreamImpl& impl,
                      uint32_t count) {
  KyrVqReadLyingOnBlock(vertex, stream, impl, count, "KyrVqVertex", __FILE__, __LINE__);
}
}  // namespace

// Writes the point link first, then the optional data in the form that the stream level asks for.
// UnStream tests the same level limits, so a change to a branch here needs its counterpart there.
void KyrVqVertex::Stream(KyrOrxStream& stream) const {
  KyrOrxStreamImpl* impl = stream.GetImpl();
  const int level = impl->GetLevel();
  // The lower limit belongs to the window and the upper one does not. Inside it the compact count
  // is still used only when CSV 5 is activated on the stream.
  const bool compactWindow =
      level >= kKyrOrxStreamLevelCompactVertexCount && level < kKyrOrxStreamLevelPlainVertexCount;
  const int compact = (compactWindow && impl->IsCSVActivated(5)) ? 1 : 0;
  impl->WriteLinkedObjectsCount(this, 1, compact);
  impl->WriteObject(nullptr, GetPoint(), "", 0);

  // The valid lying-on intersection vertices that this stream writes.
  KyrSubdArrayIntersectionVertexP lyingOns;
  // The list is gathered once and gives both the count or flag bit and the objects that the block
  // writer receives, so the two agree.
  const_cast<KyrVqVertex*>(this)->GetLyingOnIV(lyingOns, 1, nullptr, &stream);
  const auto lyingOnCount = static_cast<uint32_t>(lyingOns.GetCount());
  auto& self = const_cast<KyrVqVertex&>(*this);

  // Below the flag-byte level the count is written even when it is 0, because the reader has no
  // flag to tell it that the count is absent.
  if (level < kKyrOrxStreamLevelCellFlagBytes) {
    impl->WriteULong(lyingOnCount, "");
    if (lyingOnCount != 0) KyrVqVertexStreamLyingOn(self, lyingOns, stream);
  } else {
    const uint32_t sharpnessCount = KyrVqSharpnessCountForStream(*impl, sharpness_);
    if (impl->IsGeomUtilRegistrationOn()) impl->RegisterGeomUtil(static_cast<unsigned>(GetType()));
    // Two lying-on vertices and no sharpness give 0x04, one of each gives 0x0C, and a plain vertex
    // gives 0.
    const unsigned char flag = static_cast<unsigned char>(
        (lyingOnCount >= 1 ? kLyingOnBit : 0) | (sharpnessCount != 0 ? kSharpnessBit : 0));
    impl->WriteUChar(flag, "BigFlag");
    // The two masked bits select the blocks. The lambda keeps the lying-on writer tied to the list
    // gathered above, which must outlive this call.
    KyrVqWriteFlaggedCellBlocks(self, stream, *impl, flag & kLyingOnBit, flag & kSharpnessBit,
                                lyingOnCount,
                                [&] { KyrVqVertexStreamLyingOn(self, lyingOns, stream); });
  }
  KyrVqAppendUnfrozenCell(self, *impl);
}

// Reads the point link, then follows the branches of Stream by level. A missing or unsuitable
// point does not stop the reading: the vertex gets a null point and the fields after it are still
// consumed.
void KyrVqVertex::UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) {
  KyrOrxStreamImpl* impl = stream.GetImpl();
  const int level = impl->GetLevel();
  impl->SkipRemainingLinkedObjectsToRead();
  if (linked.Size() < 1) {
    KyrOrxnull(__FILE__, __LINE__);
    SetPoint(nullptr, 1);
  } else {
    KyrIOrxObject* valid = impl->ValidLinkedObject(linked[1], kPointType, GetInterface(), "Point");
    SetPoint(valid ? dynamic_cast<KyrPoint*>(valid->GetBoundImplementation()) : nullptr, 1);
  }

  if (level < kKyrOrxStreamLevelCellFlagBytes) {
    // At the oldest levels a record may end right after its link, and no bytes left then means no
    // lying-on data. From the fixed trailing fields level on, the count is read without this test.
    if (level < kKyrOrxStreamLevelFixedTrailingFields && impl->GetNumberOfBytesToRead() == 0)
      return;
    uint32_t count = 0;
    impl->ReadULong(count, "");
    ReadLyingOnBlock(*this, stream, *impl, count);
    return;
  }
  unsigned char flag = 0;
  impl->ReadUChar(flag, "BigFlag");
  if (impl->IsGeomUtilRegistrationOn())
    impl->RegisterGeomUtil(static_cast<unsigned>(GetType()), flag, GetTag());
  // From this level on the record ends at the flag byte. A set lying-on bit only registers the
  // cell with the stream; no count or block is read here.
  if (level >= kKyrOrxStreamLevelModelBlocks) {
    if (flag & kLyingOnBit) KyrVqCellRegisterLyingOnSession(*this, stream);
    return;
  }
  // The lying-on block comes before the sharpness block. A flag of 0x0C therefore reads the count,
  // the lying-on objects and then the sharpness data; swapping the two tests would misread the
  // stream.
  if (flag & kLyingOnBit) {
    uint32_t count = 0;
    impl->ReadULong(count, "");
    ReadLyingOnBlock(*this, stream, *impl, count);
  }
  if (flag & kSharpnessBit) UnStreamSharpnessData(stream, nullptr, 0);
}

// The lambda fixes the field order of one record: two edge tags, continuity, angle. The reader's
// field names and readFields below must keep to it.
int KyrVqVertex::StreamSharpnessData(KyrOrxStream& stream) const {
  return KyrVqStreamSharpnessBlock(
      stream, sharpness_, [](KyrOrxStreamImpl& impl, const KyrOrxSharpnessData& s, int) {
        impl.WriteULong(KyrVqSharpnessStreamTag(impl, s.bounded1), "Edge1Tag");
        // A record with no second edge writes tag 0 in its place, so each record has the same
        // number of fields.
        impl.WriteULong(s.bounded2 ? KyrVqSharpnessStreamTag(impl, s.bounded2) : 0,
                        "Edge2Tag");
        impl.WriteShort(s.continuity, "Continuity");
        impl.WriteDouble(s.angle, "MinSharpAngle");
      });
}

// Fills a description of the block with callbacks and hands it to the common reader. The callbacks
// share the local variables by reference: readFields sets the values that makeRecord uses, and
// makeRecord sets the edges that linkBounded uses, so they must run in that order for each record.
int KyrVqVertex::UnStreamSharpnessData(KyrOrxStream& stream, KyrOrxHashTable** table,
                                       unsigned char transaction) {
  constexpr unsigned kEdgeType = 0x8011005;
  short continuity = 0;
  double angle = 0.0;
  KyrVqEdge* edge1 = nullptr;
  KyrVqEdge* edge2 = nullptr;
  KyrVqSharpnessBlockReading reading;
  reading.className = "KyrVqVertex";
  reading.sourceFile = __FILE__;
  reading.sourceLine = __LINE__;
  reading.tag1Name = "Edge1Tag";
  reading.tag2Name = "Edge2Tag";
  reading.boundedType = kEdgeType;
  reading.hasFactory = GetFactory() != nullptr;
  reading.registerCell = [&] { RegisterSharpnessData(stream); };
  reading.readFields = [&](KyrOrxStreamImpl& impl, int) {
    // Cleared for each record, so that values of the record before cannot carry over.
    continuity = 0;
    angle = 0.0;
    impl.ReadShort(continuity, "Continuity");
    impl.ReadDouble(angle, "MinSharpAngle");
  };
  reading.makeRecord = [&](KyrOrxObject*& object1, KyrOrxObject*& object2, uint32_t, uint32_t,
                           bool& stop) -> KyrOrxSharpnessData* {
    edge1 = dynamic_cast<KyrVqEdge*>(object1);
    // With no second object the first edge stands on both sides. An object that is not an edge
    // gives null, and the reading is told to stop.
    edge2 = object2 ? dynamic_cast<KyrVqEdge*>(object2) : edge1;
    if (!edge1 || !edge2) {
      KyrOrxnull(__FILE__, __LINE__);
      stop = true;
      return nullptr;
    }
    return new KyrOrxSharpnessDataVertex(this, edge1, edge2, continuity, angle);
  };
  reading.linkBounded = [&](KyrOrxSharpnessData* record, KyrOrxObject*, KyrOrxObject*) {
    edge1->LinkSharpnessDataAsBounded(record);
    // When one edge stands on both sides it is linked once, not twice to the same record.
    if (edge2 != edge1) edge2->LinkSharpnessDataAsBounded(record);
  };
  return KyrVqUnStreamSharpnessBlock(stream, sharpness_, table, transaction, reading);
}

// The stream's registry of the cells with sharpness data: the model-level block writes their
// records once every record of the factory block is written.
void KyrVqVertex::RegisterSharpnessData(KyrOrxStream& stream) const {
  KyrVqRegisterSharpnessCell(stream, const_cast<KyrVqVertex*>(this));
}
