// The edge's stream record (current and old format): its edge curve, end vertices and end
// points by reference, then its orientation, junction status and, by level, the counts of its
// lying-on and sharpness data or the flag byte "OriLyOSharpJuncFlag".
//
// The lying-on blocks and the sharpness blocks have their own writers and readers (and, from
// level 1013, their own model-level records). An edge without such data never reaches them: its
// counts are 0 and its flag bits clear. The edge holds no sharpness records of its own.

#include <cstdint>

#include "KyrEdgeCurve.h"
#include "KyrIOrxObject.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrOrxDynObject.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxStreamFormatLevels.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxValidObject.h"
#include "KyrOrxnull.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrReadOnce.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdTypes.h"
#include "KyrVqCell.h"
#include "KyrVqCellStreamBlocks.h"
#include "KyrVqEdge.h"
#include "KyrVqSharpnessData.h"
#include "KyrOrxHashTable.h"
#include "KyrCrvParam.h"
#include "KyrVqThrowModelError.h"
#include "KyrVqVertex.h"
#include "KyrVqLyingOnBlocks.h"
#include "KyrVqSharpnessStreamBlocks.h"
#include "KyrVqSwitch.h"
#include "KyrVqLinkedVertex.h"

namespace {
constexpr unsigned kEdgeCurveType = 0x3400003u;
constexpr unsigned kPointOnEdgeCurveType = 0x4310004u;
constexpr uint32_t kNoCurveOption = 0x200;
// The byte's fields do not overlap: bits 0-1 orientation, bit 2 lying-on, bit 3 sharpness, bits 4
// and 5 junction. Orientation -1 with lying-on data, no sharpness and junction 2 gives 2 | 0x04 |
// 0x20 = 0x26, and UnStream takes the same three values back out of 0x26.
constexpr unsigned char kOrientationBits = 0x03;
constexpr unsigned char kLyingOnBit = 0x04;
constexpr unsigned char kSharpnessBit = 0x08;
constexpr unsigned char kJunction1Bit = 0x10;
constexpr unsigned char kJunction2Bit = 0x20;

// Gives null both when ValidLinkedObject returns null for the link and when the implementation
// behind it is not a T, so callers must test the result before they use it.
template <class T>
T* LinkedGeometry(const KyrOrxStreamImpl& impl, KyrIOrxObject* object, unsigned code,
                  const KyrIOrxObject* user) {
  KyrIOrxObject* valid = impl.ValidLinkedObject(object, code, user, "");
  return valid ? dynamic_cast<T*>(valid->GetBoundImplementation()) : nullptr;
}

/// The lying-on block of `count` objects that a reader found (see KyrVqReadLyingOnBlock).
void ReadLyingOnBlock(KyrVqEdge& edge, KyrOrxStream& stream, KyrOrxStreamImpl& impl,
                      uint32_t count) {
  KyrVqReadLyingOnBlock(edge, stream, impl, count, "KyrVqEdge", __FILE__, __LINE__);
}

/// The orientation code of the flag byte: 1 for +1, 2 for -1, 3 for anything else.
unsigned char OrientationCode(short orientation) {
  // Exact comparisons, so an orientation of 0 or 2 both become code 3 and come back as 2.
  if (orientation == 1) return 1;
  if (orientation == -1) return 2;
  return 3;
}

/// The orientation of a flag code: 1 +1, 2 -1, 3 the undetermined 2; 0, which no writer
/// makes, is given back as 0 so that the orientation setter refuses it (0x2000b).
short OrientationOfCode(unsigned char code) {
  switch (code) {
    case 1:
      return 1;
    case 2:
      return -1;
    case 3:
      return 2;
    default:
      return 0;
  }
}
}  // namespace

// Says whether the edge can be written at this level, and through flag whether its junction status
// survives. Status 0 gives 1 at any level; status 1 or 2 is still streamable below
// kKyrOrxStreamLevelEdgeJunction, but flag is then 0 because Stream writes no junction field
// there. Any other status is refused.
bool KyrVqEdge::_IsStreamable(int level, unsigned char& flag) const {
  switch (GetJunctionStatus()) {
    case 0:
      flag = 1;
      return true;
    case 1:
    case 2:
      flag = level >= kKyrOrxStreamLevelEdgeJunction ? 1 : 0;
      return true;
    default:
      flag = 0;
      return false;
  }
}

// Writes the links first, then the scalar part in one of two layouts chosen by level. UnStream
// reads by position, so a change in order, count or level test here needs the same change there.
void KyrVqEdge::Stream(KyrOrxStream& stream) const {
  KyrOrxStreamImpl* impl = stream.GetImpl();
  const int level = impl->GetLevel();
  // The stream does not use the writer\'s interface: its tie is not fetched for it.
  const KyrIOrxObject* owner = nullptr;
  const bool withCurve = !impl->HasOption(kNoCurveOption);
  // The announced count must equal the number of WriteObject calls that follow; UnStream tests it
  // as 5 or 4 before it uses any link. Null links still take their place, so the positions stay
  // fixed.
  impl->WriteLinkedObjectsCount(this, withCurve ? 5 : 4, 0);
  if (withCurve) impl->WriteObject(owner, curve_, "", 0);
  impl->WriteObject(owner, startVertex_, "", 0);
  impl->WriteObject(owner, endVertex_, "", 0);
  impl->WriteObject(owner, startPoint_, "", 0);
  impl->WriteObject(owner, endPoint_, "", 0);

  // The valid lying-on objects that this stream writes (bad links are reported).
  KyrSubdArrayMemEdgeP lyingOns;
  // The collected array supplies both the count and the objects written by KyrVqEdgeStreamLyingOn,
  // so the two agree. The const_cast is there because the collecting method is not const.
  const_cast<KyrVqEdge*>(this)->GetLyingOnIEandCE(lyingOns, 1, nullptr, &stream);
  const auto lyingOnCount = static_cast<uint32_t>(lyingOns.GetCount());
  auto& self = const_cast<KyrVqEdge&>(*this);
  // Used only for the flag bit; StreamSharpnessData counts again for its own block. It counts the
  // qualifying records, not the whole list, so an edge whose records all fail the test gets a
  // clear bit.
  const uint32_t sharpnessCount = KyrVqSharpnessCountForStream(*impl, sharpness_);
  short orientation = 1;
  GetCurve(&orientation);
  const short junction = GetJunctionStatus();

  if (level >= kKyrOrxStreamLevelCellFlagBytes) {
    const unsigned char flag = static_cast<unsigned char>(
        OrientationCode(orientation) | (lyingOnCount != 0 ? kLyingOnBit : 0) |
        (sharpnessCount != 0 ? kSharpnessBit : 0) | (junction == 1 ? kJunction1Bit : 0) |
        (junction == 2 ? kJunction2Bit : 0));
    impl->WriteUChar(flag, "OriLyOSharpJuncFlag");
    KyrVqWriteFlaggedCellBlocks(self, stream, *impl, flag & kLyingOnBit, flag & kSharpnessBit,
                                lyingOnCount,
                                [&] { KyrVqEdgeStreamLyingOn(self, lyingOns, stream); });
  } else {
    // Older layout: the counts are written even when they are 0, because there is no flag byte to
    // tell the reader that a block is absent. The junction status and the sharpness block exist
    // only from kKyrOrxStreamLevelEdgeJunction on.
    impl->WriteShort(orientation, "");
    impl->WriteULong(lyingOnCount, "");
    if (lyingOnCount != 0) KyrVqEdgeStreamLyingOn(self, lyingOns, stream);
    if (level >= kKyrOrxStreamLevelEdgeJunction) {
      impl->WriteShort(junction, "");
      StreamSharpnessData(stream);
    }
  }
  KyrVqAppendUnfrozenCell(self, *impl);
}

// Reads what Stream wrote, in the same order: links, then flag byte or orientation, then the
// blocks. Curve, vertices and points are set on the edge before the lying-on block is read, since
// that reader is handed the edge itself.
void KyrVqEdge::UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) {
  KyrOrxStreamImpl* impl = stream.GetImpl();
  const int level = impl->GetLevel();
  const bool withCurve = !impl->HasOption(kNoCurveOption);
  if (linked.Size() != (withCurve ? 5 : 4)) {
    // An incremental save may hold a partial record: it is left as it is.
    if (impl->IsIncrementalSave()) {
      impl->SkipRemainingFieldsToRead();
      return;
    }
    KYR_VQ_THROW_MODEL_ERROR(0x20009);
  }
  const KyrIOrxObject* user = GetInterface();
  // The list of links is indexed from 1. Each next++ stands in its own statement, which fixes the
  // order curve, start vertex, end vertex, start point, end point; without the curve, position 1
  // is the start vertex.
  int next = 1;
  KyrEdgeCurve* curve =
      withCurve ? LinkedGeometry<KyrEdgeCurve>(*impl, linked[next++], kEdgeCurveType, user)
                : nullptr;
  KyrVqVertex* start = KyrVqLinkedVertex(*impl, linked[next++], user);
  KyrVqVertex* end = KyrVqLinkedVertex(*impl, linked[next++], user);
  auto* startPoint =
      LinkedGeometry<KyrPointOnEdgeCurve>(*impl, linked[next++], kPointOnEdgeCurveType, user);
  auto* endPoint =
      LinkedGeometry<KyrPointOnEdgeCurve>(*impl, linked[next++], kPointOnEdgeCurveType, user);
  // With the no-curve option the record holds four links, and the curve is taken from the start
  // point. If the start point is null too, SetCurve below receives a null curve.
  if (!withCurve) curve = startPoint ? startPoint->GetEdgeCurve() : nullptr;
  impl->SkipRemainingLinkedObjectsToRead();

  unsigned char flag = 0;
  short orientation = 1;
  if (level >= kKyrOrxStreamLevelCellFlagBytes) {
    impl->ReadUChar(flag, "OriLyOSharpJuncFlag");
    orientation = OrientationOfCode(flag & kOrientationBits);
  } else {
    impl->ReadShort(orientation, "");
  }
  SetCurve(curve, orientation);
  // A link that did not resolve is skipped rather than set as null, so whatever end the edge
  // already has stays in place.
  if (start) SetStartVertex(start, 1);
  if (end) SetEndVertex(end, 1);
  if (startPoint) SetStartPointOnEdgeCurve(startPoint, 0, 1);
  if (endPoint) SetEndPointOnEdgeCurve(endPoint, 0, 1);

  if (level >= kKyrOrxStreamLevelCellFlagBytes) {
    // From this level the edge's record holds no lying-on or sharpness block. A set lying-on bit
    // only registers the edge with the stream's session, and the sharpness bit is not acted on
    // here.
    if (level >= kKyrOrxStreamLevelModelBlocks) {
      if (flag & kLyingOnBit) KyrVqCellRegisterLyingOnSession(*this, stream);
    } else {
      // The count is in the stream only when the bit is set. Reading it with a clear bit would
      // consume bytes of the next field and shift everything after it.
      if (flag & kLyingOnBit) {
        uint32_t count = 0;
        impl->ReadULong(count, "");
        ReadLyingOnBlock(*this, stream, *impl, count);
      }
      if (flag & kSharpnessBit) UnStreamSharpnessData(stream, nullptr, 0);
    }
    // The two bits stand for statuses 1 and 2, and neither means 0. Should both be set, bit 1 wins
    // and the status is 1.
    VqSetJunctionStatus((flag & kJunction1Bit) ? 1 : (flag & kJunction2Bit) ? 2 : 0);
    return;
  }
  // At these early levels a record may end right after the orientation. The test on the remaining
  // bytes must come before the count is read, as there would be nothing to read it from.
  if (level < kKyrOrxStreamLevelFixedTrailingFields && impl->GetNumberOfBytesToRead() == 0) return;
  uint32_t count = 0;
  impl->ReadULong(count, "");
  ReadLyingOnBlock(*this, stream, *impl, count);
  int junction = 0;
  if (level >= kKyrOrxStreamLevelEdgeJunction) {
    // The status precedes the sharpness block in the stream, so it is read first and kept until
    // the block is done. Only its low two bits are used.
    short stored = 0;
    impl->ReadShort(stored, "");
    UnStreamSharpnessData(stream, nullptr, 0);
    junction = stored & 3;
  }
  VqSetJunctionStatus(junction);
}

// Old format: either the curve alone or all five links, then the orientation. Lying-on data,
// sharpness data and junction status have no place in it. An edge without a curve cannot be
// written and raises the model error.
void KyrVqEdge::StreamV2R0(KyrOrxObject& object, KyrOrxStream& stream) {
  auto* edge = dynamic_cast<KyrVqEdge*>(&object);
  if (!edge) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  if (!edge->curve_) KYR_VQ_THROW_MODEL_ERROR(0x20009);
  unsigned long uses = edge->GetUseCount();
  // The ordinary count stops at kUseCountSaturation, so at that value the true count is asked for
  // instead.
  if (uses == kUseCountSaturation) uses = edge->GetTrueUseCount();
  // A used edge writes only its curve, and so does an unused edge that lacks any one vertex or end
  // point. The reader can therefore take a size of 5 to mean that all the ends were written.
  const bool curveOnly = uses != 0 || !edge->startVertex_ || !edge->endVertex_ ||
                         !edge->startPoint_ || !edge->endPoint_;
  stream.WriteLinkedObjectsCount(curveOnly ? 1 : 5);
  stream.WriteObject(edge->curve_, "");
  if (!curveOnly) {
    stream.WriteObject(edge->startVertex_, "");
    stream.WriteObject(edge->endVertex_, "");
    stream.WriteObject(edge->startPoint_, "");
    stream.WriteObject(edge->endPoint_, "");
  }
  short orientation = 1;
  edge->GetCurve(&orientation);
  stream.WriteShort(orientation, "");
}

// In the old format the end vertices of a used edge come from the records of the loops and
// wires that use it; the edge's own occurrences in wires take its curve as their support.
void KyrVqEdge::UnStreamV2R0(KyrOrxObject& object, KyrListPtrKyrIOrxObject& linked,
                             KyrOrxStream& stream) {
  auto* edge = dynamic_cast<KyrVqEdge*>(&object);
  if (!edge) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  const KyrIOrxObject* user = edge->GetInterface();
  // The size is tested before each access: a list of 1 supplies the curve only, a list of 5 also
  // the ends at positions 2 to 5. Any other size is read as having no ends.
  KyrEdgeCurve* curve = linked.Size() >= 1 ? LinkedGeometry<KyrEdgeCurve>(
                                                 *stream.GetImpl(), linked[1], kEdgeCurveType, user)
                                           : nullptr;
  const bool withEnds = linked.Size() == 5;
  KyrVqVertex* start = withEnds ? KyrVqLinkedVertex(*stream.GetImpl(), linked[2], user) : nullptr;
  KyrVqVertex* end = withEnds ? KyrVqLinkedVertex(*stream.GetImpl(), linked[3], user) : nullptr;
  auto* startPoint = withEnds ? LinkedGeometry<KyrPointOnEdgeCurve>(*stream.GetImpl(), linked[4],
                                                                    kPointOnEdgeCurveType, user)
                              : nullptr;
  auto* endPoint = withEnds ? LinkedGeometry<KyrPointOnEdgeCurve>(*stream.GetImpl(), linked[5],
                                                                  kPointOnEdgeCurveType, user)
                            : nullptr;
  stream.GetImpl()->SkipRemainingLinkedObjectsToRead();

  short orientation = 1;
  stream.ReadShort(orientation, "");
  edge->SetCurve(curve, orientation);
  // Runs only when an end vertex is already on the edge and the orientation is -1. It must precede
  // the setters below: the ends stored in this record are set after the inversion and are not
  // affected by it.
  if ((edge->startVertex_ || edge->endVertex_) && orientation == -1) {
    edge->StoreFlagField(0, 3, 1u);
    edge->Invert();
  }
  if (withEnds) {
    if (start) edge->SetStartVertex(start, 1);
    if (end) edge->SetEndVertex(end, 1);
    if (startPoint) edge->SetStartPointOnEdgeCurve(startPoint, 1, 1);
    if (endPoint) edge->SetEndPointOnEdgeCurve(endPoint, 1, 1);
  }
  // Counting down keeps the indices still to be visited valid even if an entry goes away during
  // its own turn. The support curve is given only to occurrences that are in a wire and have none
  // yet, so an existing one is not replaced.
  for (int i = edge->subdEdges_.GetCount() - 1; i >= 0; --i) {
    KyrSubdEdge* subdEdge = edge->subdEdges_[i];
    if (!subdEdge) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    if (subdEdge->ReturnWire() && !subdEdge->GetSupportCurve()) subdEdge->SetSupportCurve(curve);
    subdEdge->RemoveBackwardLinks();
  }
  edge->VqSetJunctionStatus(0);
}

// Sharpness lists of the edge and of the vertex (the vertex's members are in
// KyrVqVertex_Stream.cpp and share the helpers declared in KyrVqSharpnessData.h).

bool KyrVqSharpnessQualifiesForStream(const KyrOrxStreamImpl& impl,
                                      const KyrOrxSharpnessData& record) {
  // An object of the transaction being written, or, in an incremental save, one an earlier save
  // wrote already (its dynamic object tracks its differences since).
  auto qualifies = [&](const KyrOrxObject* object) {
    if (impl.IsOfCurrentStreamTransaction(object)) return true;
    const KyrOrxDynObject* dyn = impl.IsIncrementalSave() ? object->GetDynObject() : nullptr;
    return dyn && dyn->TracksDifferences();
  };
  // The first object is required, the second optional. A record whose second object exists but
  // does not qualify is dropped whole, so no half of a pair is written.
  return record.bounded1 && qualifies(record.bounded1) &&
         (!record.bounded2 || qualifies(record.bounded2));
}

// The stream's own tag is preferred; the object's tag is used when the stream gives 0 or less.
uint32_t KyrVqSharpnessStreamTag(const KyrOrxStreamImpl& impl, const KyrOrxObject* object) {
  const int tag = impl.GetStreamTag(object);
  return static_cast<uint32_t>(tag > 0 ? tag : object->GetTag());
}

// Must apply the same test as the writing loop in KyrVqStreamSharpnessBlock, because the count is
// written ahead of the records and the reader loops exactly that many times.
uint32_t KyrVqSharpnessCountForStream(const KyrOrxStreamImpl& impl,
                                      const KyrOrxSharpnessData* head) {
  uint32_t count = 0;
  for (; head; head = head->nextOfMain) {
    if (KyrVqSharpnessQualifiesForStream(impl, *head)) ++count;
  }
  return count;
}

// Must be called at the start of a record, before its tags are read, because the stream position
// identifies the record. The 1 added keeps the key non-null at position 0. Only a pass with
// transaction 0 can answer true: it then skips the records that an earlier transaction pass over
// the same positions already made.
bool KyrVqSharpnessSeenInTransaction(KyrOrxStreamImpl& impl, KyrOrxHashTable** table,
                                     unsigned char transaction, void*& key) {
  key = reinterpret_cast<void*>(static_cast<uintptr_t>(impl.GetPosition() + 1));
  return !transaction && table && *table && (*table)->Locate(key);
}

// Only a transaction pass remembers; without one there is nothing to do and the result is true.
// False makes the reading loop stop. The table is created on first use and handed back through
// *table, and nothing in these functions deletes it.
bool KyrVqSharpnessRememberInTransaction(KyrOrxHashTable** table, unsigned char transaction,
                                         void* key) {
  if (!transaction) return true;
  if (!table) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  if (!*table) *table = new KyrOrxHashTable(16);
  (*table)->Insert(key);
  return true;
}

namespace {
// Field codes of the continuity field: the low two bits the continuity; from level 1112 the
// sides code, 1 as 0x4 | 0x8, 2 as 0x8 alone.
constexpr short kSidesBit = 0x8;
constexpr short kFirstSidesBit = 0x4;
constexpr unsigned kPCurveType = 0x3700003;

// Packs two values into one field. Continuity 1 with sides 1 gives 1 | 0x8 | 0x4 = 13, and with
// sides 2 gives 9. Below the sides level, or for any other sides value, the continuity goes out
// alone and the sides are read back as 0.
short EncodeContinuity(short continuity, short sides, int level) {
  if (level < kKyrOrxStreamLevelSharpnessSides) return continuity;
  if (sides == 1) return static_cast<short>(continuity | kSidesBit | kFirstSidesBit);
  if (sides == 2) return static_cast<short>((continuity | kSidesBit) & ~kFirstSidesBit);
  return continuity;
}

// Inverse of EncodeContinuity: 13 has both bits and gives 1, 9 has only 0x8 and gives 2. Without
// 0x8 the result is 0, whatever 0x4 holds.
short DecodeSides(short field, int level) {
  if (level < kKyrOrxStreamLevelSharpnessSides || !(field & kSidesBit)) return 0;
  return (field & kFirstSidesBit) ? 1 : 2;
}

// The tail of a main list, where read records are appended in the stream's order.
KyrOrxSharpnessData* TailOf(KyrOrxSharpnessData* head) {
  while (head && head->nextOfMain) head = head->nextOfMain;
  return head;
}
}  // namespace

// Shared writer: the count, then each qualifying record through writeRecord. Below the model block
// level the records are enclosed in a stream header of their own. An empty block is just the count
// 0 with no header, and the reader likewise returns before opening one. The result is 0 in every
// case.
int KyrVqStreamSharpnessBlock(
    KyrOrxStream& stream, const KyrOrxSharpnessData* head,
    const std::function<void(KyrOrxStreamImpl&, const KyrOrxSharpnessData&, int)>& writeRecord) {
  KyrOrxStreamImpl* impl = stream.GetImpl();
  if (!impl) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  const int level = impl->GetLevel();
  const uint32_t count = KyrVqSharpnessCountForStream(*impl, head);
  impl->WriteULong(count, "NbData");
  if (count == 0) return 0;
  if (level < kKyrOrxStreamLevelModelBlocks) impl->OpenWriteStreamHeader(1);
  uint32_t written = 0;
  for (const KyrOrxSharpnessData* s = head; s; s = s->nextOfMain) {
    if (!KyrVqSharpnessQualifiesForStream(*impl, *s)) continue;
    writeRecord(*impl, *s, level);
    ++written;
  }
  if (level < kKyrOrxStreamLevelModelBlocks) impl->CloseWriteStreamHeader();
  // The records are tested a second time in the loop, so this detects a result that changed
  // between the count and the writing.
  if (written != count) KyrOrxnull(__FILE__, __LINE__);
  return 0;
}

// Shared reader, usable in two passes. With transaction set, records whose tags do not all resolve
// are left out and counted in the result; a later pass with transaction 0 and the same table skips
// those already made and tries the rest. With transaction 0 the result is 0. The callbacks in
// reading supply what differs between kinds of cell.
int KyrVqUnStreamSharpnessBlock(KyrOrxStream& stream, KyrOrxSharpnessData*& head,
                                KyrOrxHashTable** table, unsigned char transaction,
                                const KyrVqSharpnessBlockReading& reading) {
  KyrOrxStreamImpl* impl = stream.GetImpl();
  if (!impl) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  const int level = impl->GetLevel();
  uint32_t count = 0;
  impl->ReadULong(count, "NbData");
  if (count == 0) {
    if (transaction) reading.registerCell();
    return 0;
  }
  // Each record takes more than one byte, so a count above the bytes left cannot be true. With 300
  // bytes left, a count of 5000 throws here instead of driving the loop past the data.
  if (count > impl->GetNumberOfBytesToRead())
    ::KyrThrow(KyrOrxStreamError(KyrOrxStreamError::kCountOutOfRange, reading.className),
               reading.sourceFile, reading.sourceLine);
  KyrStreamHeaderMark mark{};
  if (level < kKyrOrxStreamLevelModelBlocks) mark = impl->OpenReadStreamHeader(1);
  int unresolved = 0;
  // The tail is found once and moved along with each new record, so the list is not walked again
  // for every append.
  KyrOrxSharpnessData* tail = TailOf(head);
  bool stop = !reading.hasFactory;
  if (stop) KyrOrxnull(__FILE__, __LINE__);
  for (uint32_t i = 0; i < count && !stop; ++i) {
    void* key = nullptr;
    const bool seen = KyrVqSharpnessSeenInTransaction(*impl, table, transaction, key);
    uint32_t tag1 = 0;
    uint32_t tag2 = 0;
    impl->ReadULong(tag1, reading.tag1Name);
    impl->ReadULong(tag2, reading.tag2Name);
    // All fields of the record are consumed before any decision to skip it. An earlier continue
    // would leave the stream in the middle of the record and misplace the next one.
    reading.readFields(*impl, level);
    if (seen) continue;
    KyrOrxObject* object1 = tag1 ? impl->ExtFindObjectFromTag(static_cast<int>(tag1)) : nullptr;
    KyrOrxObject* object2 = tag2 ? impl->ExtFindObjectFromTag(static_cast<int>(tag2)) : nullptr;
    // A tag may lead to an object of another type. It is treated as not found, so makeRecord is
    // given only objects of boundedType or null.
    if (object1 && !object1->IsATypeOf(reading.boundedType)) object1 = nullptr;
    if (object2 && !object2->IsATypeOf(reading.boundedType)) object2 = nullptr;
    // The record is not remembered in the table, which is what lets a later pass pick it up again.
    if (transaction && ((tag1 && !object1) || (tag2 && !object2))) {
      ++unresolved;
      continue;
    }
    // The two objects are passed by reference because makeRecord may change them: the edge's
    // version fills a missing second object with the first, and linkBounded below must see that. A
    // null result skips this record, or ends the loop if stop was set.
    KyrOrxSharpnessData* record = reading.makeRecord(object1, object2, tag1, tag2, stop);
    if (!record) {
      if (stop) break;
      continue;
    }
    if (tail) {
      tail->nextOfMain = record;
    } else {
      // The head is a reference to the cell's own list pointer, so the first record of an empty
      // list becomes visible in the cell at once.
      head = record;
    }
    tail = record;
    reading.linkBounded(record, object1, object2);
    if (!KyrVqSharpnessRememberInTransaction(table, transaction, key)) stop = true;
  }
  if (level < kKyrOrxStreamLevelModelBlocks) impl->CloseReadStreamHeader(mark);
  // The cell is registered by a transaction pass only once nothing is left unresolved.
  if (unresolved == 0 && transaction) reading.registerCell();
  return unresolved;
}

// The records in the edge's list are KyrOrxSharpnessDataEdge objects, as UnStreamSharpnessData
// makes them, hence the static_cast for sides and convexity. The field order must match readFields
// there.
int KyrVqEdge::StreamSharpnessData(KyrOrxStream& stream) const {
  return KyrVqStreamSharpnessBlock(
      stream, sharpness_,
      [](KyrOrxStreamImpl& impl, const KyrOrxSharpnessData& s, int level) {
        const auto* record = static_cast<const KyrOrxSharpnessDataEdge*>(&s);
        impl.WriteULong(KyrVqSharpnessStreamTag(impl, s.bounded1), "PCurve1Tag");
        // Tag 0 stands for no second object; on reading it makes the second object equal to the
        // first.
        impl.WriteULong(s.bounded2 ? KyrVqSharpnessStreamTag(impl, s.bounded2) : 0,
                        "PCurve2Tag");
        // Older levels expect a short and four parameters at this place. They are written as 0 and
        // unset values only to keep the layout, and the reader discards them.
        if (level < kKyrOrxStreamLevelSharpnessWithoutParams) {
          impl.WriteShort(0, "Redressement");
          const KyrCrvParam unset;
          impl.WriteDouble(unset.GetParam(), "ParamStartPoecPCurve1");
          impl.WriteDouble(unset.GetParam(), "ParamEndPoecPCurve1");
          impl.WriteDouble(unset.GetParam(), "ParamStartPoecPCurve2");
          impl.WriteDouble(unset.GetParam(), "ParamEndPoecPCurve2");
        }
        impl.WriteShort(EncodeContinuity(s.continuity, record->sides, level), "Continuity");
        impl.WriteShort(record->convexity, "Convexity");
        impl.WriteDouble(s.angle, "MinSharpAngle");
      });
}

namespace {
// Whether either stream trace switch ("ActivateOrxStreamTraces", "ActiveIncrementalStreamTrace")
// is set; read once.
bool StreamTracesOn() {
  static KyrReadOnce<bool> once;
  return once.Get([] {
    return KyrVqSwitch::PlainFlag("ActivateOrxStreamTraces") != 0 ||
           KyrVqSwitch::PlainFlag("ActiveIncrementalStreamTrace") != 0;
  });
}
}  // namespace

int KyrVqEdge::UnStreamSharpnessData(KyrOrxStream& stream, KyrOrxHashTable** table,
                                     unsigned char transaction) {
  // These locals carry one record's values from readFields to makeRecord, and the level too, which
  // makeRecord is not given. The callbacks capture them by reference, so reading must not be used
  // after this method returns.
  short field = 0;
  short convexity = 0;
  double angle = 0.0;
  int level = 0;
  KyrVqSharpnessBlockReading reading;
  reading.className = "KyrVqEdge";
  reading.sourceFile = __FILE__;
  reading.sourceLine = __LINE__;
  reading.tag1Name = "PCurve1Tag";
  reading.tag2Name = "PCurve2Tag";
  reading.boundedType = kPCurveType;
  reading.hasFactory = GetFactory() != nullptr;
  reading.registerCell = [&] { RegisterSharpnessData(stream); };
  reading.readFields = [&](KyrOrxStreamImpl& impl, int streamLevel) {
    level = streamLevel;
    if (level < kKyrOrxStreamLevelSharpnessWithoutParams) {
      short correction = 0;
      double param = 0.0;
      impl.ReadShort(correction, "Redressement");
      impl.ReadDouble(param, "ParamStartPoecPCurve1");
      impl.ReadDouble(param, "ParamEndPoecPCurve1");
      impl.ReadDouble(param, "ParamStartPoecPCurve2");
      impl.ReadDouble(param, "_ParamEndPoecPCurve2");
    }
    // Reset for each record, so that no value of the previous one can carry over.
    field = 0;
    convexity = 0;
    angle = 0.0;
    impl.ReadShort(field, "Continuity");
    impl.ReadShort(convexity, "Convexity");
    impl.ReadDouble(angle, "MinSharpAngle");
  };
  reading.makeRecord = [&](KyrOrxObject*& object1, KyrOrxObject*& object2, uint32_t tag1,
                           uint32_t tag2, bool& stop) -> KyrOrxSharpnessData* {
    // Without any tag there is nothing to attach the record to. It is skipped and stop stays
    // false, so the following records are still read.
    if (!tag1 && !tag2) return nullptr;
    // Below 1010 the record's curve parameters are read against its p-curves: without the first
    // one the list cannot be read on, and its remaining records are skipped.
    if (!object1 && level < kKyrOrxStreamLevelSharpnessWithoutParams) {
      KyrOrxnull(__FILE__, __LINE__);
      stop = true;
      return nullptr;
    }
    // From 1010 on a missing first p-curve costs only this record, with a trace line if a trace
    // switch is on.
    if (!object1) {
      if (StreamTracesOn())
        KyrOrxOutput::GetOut() << "UnstreamEdgeSharpnessError : Edge_" << GetTag()
                               << " has PCurve NULL" << KyrOrxEndl;
      return nullptr;
    }
    if (!object2) object2 = object1;
    auto* record = new KyrOrxSharpnessDataEdge(this, object1, object2,
                                               static_cast<short>(field & 0x3), convexity, angle,
                                               DecodeSides(field, level));
    // The comparison needs a built record, so a duplicate is made first and deleted again, before
    // the shared reader puts it in the edge's list or links it to its p-curves.
    if (HasSharpnessData(record)) {
      delete record;
      return nullptr;
    }
    return record;
  };
  reading.linkBounded = [](KyrOrxSharpnessData* record, KyrOrxObject* object1,
                           KyrOrxObject* object2) {
    KyrVqSharpnessLinkAsBounded(object1, record);
    // When both sides are the same p-curve, as after a second tag of 0, the record is linked to it
    // once only.
    if (object2 != object1) KyrVqSharpnessLinkAsBounded(object2, record);
  };
  return KyrVqUnStreamSharpnessBlock(stream, sharpness_, table, transaction, reading);
}

// The stream's registry of the cells with sharpness data: the model-level block writes their
// records once every record of the factory block is written.
void KyrVqRegisterSharpnessCell(KyrOrxStream& stream, KyrOrxObject* cell) {
  KyrOrxStreamImpl* impl = stream.GetImpl();
  if (!impl) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  impl->RegisterModelBlockCell(KyrOrxStreamImpl::kModelBlockSharpness, cell);
}

void KyrVqEdge::RegisterSharpnessData(KyrOrxStream& stream) const {
  KyrVqRegisterSharpnessCell(stream, const_cast<KyrVqEdge*>(this));
}
