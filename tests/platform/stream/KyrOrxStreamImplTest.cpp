/*
 * Exercises the object stream end to end: node graphs built in one factory are written to bytes,
 * the bytes are checked or altered, then read into a second factory and compared. On the write
 * side the calls run BeginWrite, WriteObjects, EndWrite, and on the read side BeginRead,
 * ReadObjects; an error while writing leaves EndWrite throwing as well. The expectations rest on
 * two rules: a factory numbers its objects 1, 2, 3 in creation order, and records lie by rank,
 * leaves before nodes, then by ascending tag. Static switches on the test node change how it
 * reads, so they are shared by all tests and must be reset between them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrListPtrOf.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamBinder.h"
#include "KyrOrxStreamError.h"
#include "KyrStreamTestNode.h"
#include "KyrSurLimits.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Reads four bytes as a little-endian number, so f0 03 00 00 gives 1008. There is no bounds check:
// the caller must make sure that at + 3 lies inside the vector. The top byte is cast before its
// shift because a uint8_t promotes to a signed int, where a value of 0x80 or more would be shifted
// into the sign bit.
uint32_t U32At(const Bytes& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

// The records of a stream's factory block as (type, tag) in stream order.
std::vector<std::pair<uint32_t, int32_t>> RecordsOf(const Bytes& b) {
  // Walks the raw bytes without using the reader, so the order of records can be checked
  // independently of the code that reads them back.
  std::vector<std::pair<uint32_t, int32_t>> out;
  // The record count starts at byte 25: 20 bytes of container header, then one byte and a
  // four-byte word that are stepped over here.
  std::size_t at = 20 + 1 + 4;
  const uint32_t n = U32At(b, at);
  at += 4;
  for (uint32_t i = 0; i < n; ++i) {
    // The length counts the bytes after its own four-byte field, with type and tag as the first
    // eight of them. That is why the type is at + 4, the tag at + 8, and the step to the next
    // record 4 + length.
    const uint32_t length = U32At(b, at);
    out.emplace_back(U32At(b, at + 4), static_cast<int32_t>(U32At(b, at + 8)));
    at += 4 + length;
  }
  return out;
}

// Shared set-up and helpers. The node's switches are static and outlive a test, so they are
// cleared around each one; a failed ASSERT leaves the test body early, and TearDown then still
// restores them.
class KyrOrxStreamImplTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrStreamTestNode::Register();
    KyrStreamTestNode::readOnlyValue = false;
  }
  void TearDown() override {
    KyrStreamTestNode::readOnlyValue = false;
    KyrStreamTestNode::skipAfterValue = false;
    KyrStreamTestNode::rereadFromStart = false;
  }

  // Creates a node inside the given factory, which also gives it its tag, so the order of Make
  // calls decides the tags that the tests expect. The weight is derived from the value (30 gives
  // 15.0), which lets a test check a double without setting it.
  KyrStreamTestNode* Make(KyrGeoFactory& f, int type, int value) {
    auto* n = new KyrStreamTestNode(&f, type);
    n->value = value;
    n->weight = value * 0.5;
    return n;
  }

  // Runs one complete write and returns the finished bytes, container header included. The factory
  // holding the roots must still be alive, since the stream follows their links while writing.
  Bytes Write(const std::vector<KyrOrxObject*>& roots, int level = 1011,
              uint32_t options = 0) {
    KyrOrxStream out;
    out.BeginWrite(level, options);
    out.WriteObjects(roots);
    return out.EndWrite();
  }
};

TEST_F(KyrOrxStreamImplTest, Closure_IsWrittenByRankThenTagAndReadBackWithItsTags) {
  KyrGeoFactory source;
  // Tags in creation order: node 1, leaf 2, node 3, leaf 4, leaf 5 (not referred to).
  KyrStreamTestNode* top = Make(source, KyrStreamTestNode::kNodeType, 10);
  KyrStreamTestNode* leafA = Make(source, KyrStreamTestNode::kLeafType, 20);
  KyrStreamTestNode* mid = Make(source, KyrStreamTestNode::kNodeType, 30);
  KyrStreamTestNode* leafB = Make(source, KyrStreamTestNode::kLeafType, 40);
  // Gets tag 5 but nothing links to it, so it must be absent from the stream: four records are
  // expected, and four objects in the target.
  Make(source, KyrStreamTestNode::kLeafType, 50);
  top->AddLink(mid);
  // A null link between two real ones shows that null keeps its position, so leafA must come back
  // at index 2 and not move up to 1.
  top->AddLink(nullptr);
  top->AddLink(leafA);
  mid->AddLink(leafB);
  // leafA is now reachable both from top and from mid. It must give one record and, after reading,
  // one object that both links share.
  mid->AddLink(leafA);
  mid->shorts = {3, -4, 5};

  const Bytes bytes = Write({top});
  const auto records = RecordsOf(bytes);
  // Tag 1 comes third although it is the root and was made first: rank is compared before tag, so
  // both leaves precede both nodes.
  const std::vector<std::pair<uint32_t, int32_t>> expected = {
      {KyrStreamTestNode::kLeafType, 2},
      {KyrStreamTestNode::kLeafType, 4},
      {KyrStreamTestNode::kNodeType, 1},
      {KyrStreamTestNode::kNodeType, 3}};
  EXPECT_EQ(records, expected);

  KyrGeoFactory target;
  KyrOrxStream in;
  in.BeginRead(bytes);
  EXPECT_EQ(in.GetLevel(), 1011);
  const std::vector<KyrOrxObject*> roots = in.ReadObjects(target);
  ASSERT_EQ(roots.size(), 1u);
  EXPECT_EQ(target.Size(), 4);
  auto* readTop = static_cast<KyrStreamTestNode*>(roots[0]);
  EXPECT_EQ(readTop->GetTag(), 1);
  EXPECT_EQ(readTop->value, 10);
  ASSERT_EQ(readTop->GetLinks().size(), 3u);
  EXPECT_EQ(readTop->GetLinks()[1], nullptr);
  auto* readMid = readTop->GetLinks()[0];
  auto* readLeafA = readTop->GetLinks()[2];
  ASSERT_NE(readMid, nullptr);
  ASSERT_NE(readLeafA, nullptr);
  EXPECT_EQ(readMid->GetTag(), 3);
  EXPECT_EQ(readLeafA->GetTag(), 2);
  // Compares pointers, not values, since a reader that made a second copy of leafA would still
  // pass a comparison of values.
  EXPECT_EQ(readMid->GetLinks()[1], readLeafA);
  EXPECT_EQ(readMid->GetLinks()[0]->GetTag(), 4);
  EXPECT_EQ(readMid->GetLinks()[0]->value, 40);
  EXPECT_EQ(readMid->shorts, (std::vector<short>{3, -4, 5}));
  EXPECT_EQ(readMid->weight, 15.0);
  EXPECT_EQ(target.FindObjectFromTag(4), readMid->GetLinks()[0]);
  for (int tag = 1; tag <= 4; ++tag) {
    EXPECT_EQ(in.GetImpl()->GetObjectState(target.FindObjectFromTag(tag)),
              KyrOrxStreamImpl::kStateRead);
  }
  // Later objects of the target come above the restored tags.
  KyrStreamTestNode* later = Make(target, KyrStreamTestNode::kLeafType, 0);
  // Tags 1 to 4 were restored from the stream and not handed out by the target, so the target's
  // own numbering must have moved past them for the next object to get 5.
  EXPECT_EQ(later->GetTag(), 5);
}

TEST_F(KyrOrxStreamImplTest, Reader_SeesLowerRanksReadAndHigherRanksOnlyCreated) {
  KyrGeoFactory source;
  KyrStreamTestNode* node = Make(source, KyrStreamTestNode::kNodeType, 1);
  KyrStreamTestNode* leaf = Make(source, KyrStreamTestNode::kLeafType, 2);
  node->AddLink(leaf);
  // Closes a cycle between node and leaf. Reading can only resolve it if the objects exist before
  // the fields and links of the first record are read.
  leaf->AddLink(node);
  const Bytes bytes = Write({node});
  KyrGeoFactory target;
  KyrOrxStream in;
  in.BeginRead(bytes);
  auto* readNode = static_cast<KyrStreamTestNode*>(in.ReadObjects(target)[0]);
  auto* readLeaf = readNode->GetLinks()[0];
  // The leaf's record is read first because of its lower rank. The node therefore finds its link
  // fully read, while the leaf saw a node that existed but had no contents yet. A reader may rely
  // on the contents of lower ranks only.
  EXPECT_EQ(readNode->linkStatesSeen, std::vector<int>{KyrOrxStreamImpl::kStateRead});
  EXPECT_EQ(readLeaf->linkStatesSeen, std::vector<int>{KyrOrxStreamImpl::kStateCreated});
  EXPECT_EQ(readLeaf->GetLinks()[0], readNode);
}

TEST_F(KyrOrxStreamImplTest, FieldsByLevel_AndTrailingFieldByBytesLeft) {
  struct Case {
    const char* name;
    int level;
    bool tail;
  };
  const Case cases[] = {{"Level1010", 1010, false},
                        {"Level1010Tail", 1010, true},
                        {"Level1011", 1011, false},
                        {"Level1011Tail", 1011, true}};
  for (const Case& c : cases) {
    KyrGeoFactory source;
    KyrStreamTestNode* node = Make(source, KyrStreamTestNode::kNodeType, 7);
    // The extra field is set at both levels, so the 0 expected at level 1010 shows that the level
    // kept it out of the record and not that it was never given a value.
    node->extra = 99;
    node->tail = c.tail;
    node->tailValue = -3.5;
    const Bytes bytes = Write({node}, c.level);
    KyrGeoFactory target;
    KyrOrxStream in;
    in.BeginRead(bytes);
    auto* read = static_cast<KyrStreamTestNode*>(in.ReadObjects(target)[0]);
    EXPECT_EQ(read->extra, c.level >= 1011 ? 99 : 0) << c.name;
    EXPECT_EQ(read->tail, c.tail) << c.name;
    EXPECT_EQ(read->tailValue, c.tail ? -3.5 : 0.0) << c.name;
    // The record's fields: three longs, a double, an empty array, the extra short, the tail.
    const uint32_t fields = 3 * 5 + 9 + 5 + (c.level >= 1011 ? 3 : 0) + (c.tail ? 9 : 0);
    EXPECT_EQ(read->bytesLeftAtStart, fields) << c.name;
  }
}

// A reader that leaves fields of its record unread reads another layout than the writer wrote:
// the record is refused by name, and nothing of the stream stays in the target.
TEST_F(KyrOrxStreamImplTest, ReaderThatStopsEarly_RecordRefusedByName) {
  KyrGeoFactory source;
  KyrStreamTestNode* node = Make(source, KyrStreamTestNode::kNodeType, 5);
  KyrStreamTestNode* leaf = Make(source, KyrStreamTestNode::kLeafType, 6);
  node->AddLink(leaf);
  const Bytes bytes = Write({node, leaf});
  // Switched on only after the bytes were written, so the records are complete and the reader
  // alone stops early.
  KyrStreamTestNode::readOnlyValue = true;
  KyrGeoFactory target;
  KyrOrxStream in;
  in.BeginRead(bytes);
  try {
    in.ReadObjects(target);
    FAIL() << "a record with unread fields was read";
  } catch (const KyrOrxStreamError& error) {
    EXPECT_EQ(error.GetNumber(), KyrOrxStreamError::kUnreadData);
    // Both records would be left with unread fields, but the leaf's is read first because of its
    // rank, so the error has to name the leaf with its tag 2 although the node is the first root.
    const std::string record = "record type " + std::to_string(KyrStreamTestNode::kLeafType) +
                               " tag " + std::to_string(leaf->GetTag());
    EXPECT_NE(error.GetText().find(record), std::string::npos) << error.GetText();
  }
  // Objects are created before their records are read, so an empty target shows that the failed
  // read took them out again.
  EXPECT_EQ(target.Size(), 0);
}

// A byte after the stream's block is refused; the target keeps nothing of the stream.
TEST_F(KyrOrxStreamImplTest, ByteAfterTheLastBlock_Refused) {
  KyrGeoFactory source;
  KyrStreamTestNode* node = Make(source, KyrStreamTestNode::kNodeType, 5);
  Bytes bytes = Write({node});
  // The block itself stays valid and complete; only the end of the data no longer coincides with
  // the end of the block.
  bytes.push_back(0);
  KyrGeoFactory target;
  KyrOrxStream in;
  in.BeginRead(bytes);
  try {
    in.ReadObjects(target);
    FAIL() << "a stream with a byte appended was read";
  } catch (const KyrOrxStreamError& error) {
    EXPECT_EQ(error.GetNumber(), KyrOrxStreamError::kUnreadData);
  }
  EXPECT_EQ(target.Size(), 0);
}

TEST_F(KyrOrxStreamImplTest, ReaderThatSkipsOnPurpose_LeavesTheNextRecordIntact) {
  KyrGeoFactory source;
  KyrStreamTestNode* node = Make(source, KyrStreamTestNode::kNodeType, 5);
  KyrStreamTestNode* leaf = Make(source, KyrStreamTestNode::kLeafType, 6);
  leaf->shorts = {1, 2};
  node->AddLink(leaf);
  const Bytes bytes = Write({node, leaf});
  // Both switches are needed: the first makes the reader stop after the value, the second makes it
  // skip the rest of the record explicitly. With the first alone the same read raises kUnreadData.
  KyrStreamTestNode::readOnlyValue = true;
  KyrStreamTestNode::skipAfterValue = true;
  KyrGeoFactory target;
  KyrOrxStream in;
  in.BeginRead(bytes);
  const auto roots = in.ReadObjects(target);
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_EQ(static_cast<KyrStreamTestNode*>(roots[0])->value, 5);
  // The leaf is read before the node, so the correct value 5 in the node above shows that the skip
  // ended exactly at the record boundary. The empty shorts below show that the leaf's array really
  // was passed over.
  EXPECT_EQ(static_cast<KyrStreamTestNode*>(roots[1])->value, 6);
  EXPECT_TRUE(static_cast<KyrStreamTestNode*>(roots[1])->shorts.empty());
}

// Inside a record the stream tells how many linked objects it has, gives back the header's extra
// bits and goes back to its first field, whatever the number of links before the fields; the
// records after it read whole.
TEST_F(KyrOrxStreamImplTest, Reader_CountsLinksAndGoesBackToItsFirstField) {
  struct Case {
    const char* name;
    int links;  // leaves linked (the last one null when `withNull`)
    bool withNull;
  };
  const Case cases[] = {{"NoLink", 0, false}, {"OneLink", 1, false},
                        {"ThreeLinks", 3, false}, {"TwoLinksAndNull", 2, true}};
  for (const Case& c : cases) {
    KyrGeoFactory source;
    KyrStreamTestNode* node = Make(source, KyrStreamTestNode::kNodeType, 11);
    node->shorts = {4, 5, 6};
    node->extraBits.bytes[0] = 0xA5;
    // Differs from case to case (1, 2, 4 and 3), so bits left over from an earlier case cannot
    // pass as the right ones.
    node->extraBits.bytes[1] = static_cast<unsigned char>(c.links + 1);
    // The leaves are numbered by their link position, which the value check further down uses to
    // show that the order of links is kept.
    for (int i = 0; i < c.links; ++i) node->AddLink(Make(source, KyrStreamTestNode::kLeafType, i));
    if (c.withNull) node->AddLink(nullptr);
    const Bytes bytes = Write({node});
    KyrStreamTestNode::rereadFromStart = true;
    KyrGeoFactory target;
    KyrOrxStream in;
    in.BeginRead(bytes);
    auto* read = static_cast<KyrStreamTestNode*>(in.ReadObjects(target)[0]);
    // Null links count as announced links: two leaves and a null give 3.
    const int total = c.links + (c.withNull ? 1 : 0);
    EXPECT_EQ(read->linkCountAnnounced, total) << c.name;
    // Equal byte counts before and after the reset show that it returns to the first field and not
    // to the links in front of it, whose size changes with their number.
    EXPECT_EQ(read->bytesLeftAfterReset, read->bytesLeftAtStart) << c.name;
    EXPECT_EQ(read->value, 11) << c.name;
    EXPECT_EQ(read->shorts, (std::vector<short>{4, 5, 6})) << c.name;
    EXPECT_EQ(read->extraBitsRead.bytes[0], 0xA5) << c.name;
    EXPECT_EQ(read->extraBitsRead.bytes[1], c.links + 1) << c.name;
    ASSERT_EQ(static_cast<int>(read->GetLinks().size()), total) << c.name;
    for (int i = 0; i < c.links; ++i) {
      ASSERT_NE(read->GetLinks()[i], nullptr) << c.name;
      EXPECT_EQ(read->GetLinks()[i]->value, i) << c.name;
      // The leaves pass through the same rereading code with no links and no extra bits set, so
      // nothing of the node's header may show up in theirs.
      EXPECT_EQ(read->GetLinks()[i]->linkCountAnnounced, 0) << c.name;
      EXPECT_EQ(read->GetLinks()[i]->extraBitsRead.bytes[0], 0) << c.name;
    }
    KyrStreamTestNode::rereadFromStart = false;
  }
}

TEST_F(KyrOrxStreamImplTest, ObjectNotStreamable_IsWrittenAsANullLink) {
  KyrGeoFactory source;
  KyrStreamTestNode* node = Make(source, KyrStreamTestNode::kNodeType, 1);
  KyrStreamTestNode* hidden = Make(source, KyrStreamTestNode::kLeafType, 2);
  hidden->streamable = false;
  node->AddLink(hidden);
  // The hidden leaf is named twice, as a link and as a root, so that both ways of reaching an
  // object are covered.
  const Bytes bytes = Write({node, hidden});
  EXPECT_EQ(RecordsOf(bytes).size(), 1u);
  KyrGeoFactory target;
  KyrOrxStream in;
  in.BeginRead(bytes);
  const auto roots = in.ReadObjects(target);
  ASSERT_EQ(roots.size(), 2u);
  // The root list keeps its length, with null in place of the object that was not written, so a
  // caller can still match roots by position.
  EXPECT_EQ(roots[1], nullptr);
  EXPECT_EQ(static_cast<KyrStreamTestNode*>(roots[0])->GetLinks()[0], nullptr);
  EXPECT_EQ(target.Size(), 1);
}

TEST_F(KyrOrxStreamImplTest, ContainerHeader_CarriesLevelOptionsAndFormat) {
  KyrGeoFactory source;
  KyrStreamTestNode* node = Make(source, KyrStreamTestNode::kLeafType, 1);
  KyrOrxStream out;
  out.BeginWrite(1008, 0x40500, KyrOrxStreamImpl::kFormatV2R1);
  out.WriteObjects({node});
  const Bytes bytes = out.EndWrite();
  // All numbers are little-endian. Level 1008 is 0x3f0 and appears as f0 03 00 00 at byte 8,
  // options 0x40500 as 00 05 04 00 at byte 12, and the format fills the last four bytes, from byte
  // 16.
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 20),
            (Bytes{'K', 'Y', 'R', 'S', 1, 0, 0, 0, 0xf0, 0x03, 0, 0, 0x00, 0x05, 0x04, 0, 2, 0,
                   0, 0}));
  KyrOrxStream in;
  in.BeginRead(bytes);
  EXPECT_EQ(in.GetLevel(), 1008);
  EXPECT_EQ(in.GetOptions(), 0x40500u);
  // 0x40500 is 0x40000 + 0x400 + 0x100, so the bit asked for is set among others; the test is for
  // one bit and not for equality.
  EXPECT_TRUE(in.HasOption(0x400));
  EXPECT_EQ(in.GetImpl()->GetFormat(), KyrOrxStreamImpl::kFormatV2R1);
}

// Old-format writer and reader of the leaf in V2R2: a single Long, written and read instead of
// the current record.
void OldLeafStream(KyrOrxObject& object, KyrOrxStream& stream) {
  // The link count comes before the first field even when it is zero; fields written without it
  // break the rules of a record.
  stream.WriteLinkedObjectsCount(0);
  // The added 1000 marks the value as written by this function: a leaf of 3 comes back as 1003
  // only if this writer ran.
  stream.WriteLong(static_cast<KyrStreamTestNode&>(object).value + 1000, "OldValue");
}
// Takes over the value as stored, without subtracting the 1000, so the mark stays visible to the
// test. The list of linked objects is unused because the matching writer announces none.
void OldLeafUnStream(KyrOrxObject& object, KyrListPtrOf<KyrIOrxObject>&, KyrOrxStream& stream) {
  int32_t v = 0;
  stream.ReadLong(v, "OldValue");
  static_cast<KyrStreamTestNode&>(object).value = v;
}

TEST_F(KyrOrxStreamImplTest, OldFormat_UsesTheRegisteredWriterAndReaderOnlyInItsFormat) {
  // The registration is global and holds for one pair of format and type. It must be undone at the
  // end of the test, or later tests writing leaves in this format would use these functions.
  KyrOrxStreamBinder::RegisterStreaming(KyrOrxStreamImpl::kFormatV2R2,
                                        KyrStreamTestNode::kLeafType, &OldLeafStream);
  KyrOrxStreamBinder::RegisterUnstreaming(KyrOrxStreamImpl::kFormatV2R2,
                                          KyrStreamTestNode::kLeafType, &OldLeafUnStream);
  struct Case {
    int format;
    int32_t leafValue;
  };
  // Only the middle case matches the registered format. The other two must use the current record
  // and give back 3, and the node, whose type has no registration, reads as 4 in all three.
  for (const Case& c : {Case{KyrOrxStreamImpl::kFormatCurrent, 3},
                        Case{KyrOrxStreamImpl::kFormatV2R2, 1003},
                        Case{KyrOrxStreamImpl::kFormatV2R0, 3}}) {
    KyrGeoFactory source;
    KyrStreamTestNode* node = Make(source, KyrStreamTestNode::kNodeType, 4);
    KyrStreamTestNode* leaf = Make(source, KyrStreamTestNode::kLeafType, 3);
    node->AddLink(leaf);
    KyrOrxStream out;
    out.BeginWrite(1011, 0, c.format);
    out.WriteObjects({node});
    KyrGeoFactory target;
    KyrOrxStream in;
    in.BeginRead(out.EndWrite());
    auto* read = static_cast<KyrStreamTestNode*>(in.ReadObjects(target)[0]);
    EXPECT_EQ(read->value, 4) << c.format;
    EXPECT_EQ(read->GetLinks()[0]->value, c.leafValue) << c.format;
  }
  // Passing null removes the entries. The loop above uses EXPECT and not ASSERT, so a failed check
  // does not leave the test before this point.
  KyrOrxStreamBinder::RegisterStreaming(KyrOrxStreamImpl::kFormatV2R2,
                                        KyrStreamTestNode::kLeafType, nullptr);
  KyrOrxStreamBinder::RegisterUnstreaming(KyrOrxStreamImpl::kFormatV2R2,
                                          KyrStreamTestNode::kLeafType, nullptr);
}

// A writer that breaks the record rules.
class MisbehavingNode : public KyrStreamTestNode {
 public:
  MisbehavingNode(KyrOrxContainer* c, int mode) : KyrStreamTestNode(c, kLeafType), mode_(mode) {}
  void Stream(KyrOrxStream& stream) const override {
    KyrOrxStreamImpl* impl = stream.GetImpl();
    switch (mode_) {
      case 0:  // announces two links, writes one
        impl->WriteLinkedObjectsCount(this, 2, 0);
        impl->WriteObject(GetInterface(), nullptr, "L", 0);
        break;
      case 1:  // writes a link it did not announce
        impl->WriteObject(GetInterface(), nullptr, "L", 0);
        break;
      case 2:  // leaves a header block open
        impl->WriteLinkedObjectsCount(this, 0, 0);
        impl->OpenWriteStreamHeader(1);
        break;
      case 4:  // fails with an error of its own
        impl->WriteLinkedObjectsCount(this, 0, 0);
        impl->WriteLong(1, "Value");
        throw KyrOrxStreamError(KyrOrxStreamError::kBadValue, "the writer's own error");
      default:  // announces a negative count
        impl->WriteLinkedObjectsCount(this, -1, 0);
        break;
    }
  }

 private:
  int mode_;
};

TEST_F(KyrOrxStreamImplTest, WriterBreakingTheRecordRules_RaisesMisuse) {
  // Stops before mode 4, which raises kBadValue by itself and would not match the kMisuse expected
  // here. The error number starts at 0, so a writer that is not caught at all also fails the
  // check.
  for (int mode = 0; mode < 4; ++mode) {
    KyrGeoFactory source;
    auto* bad = new MisbehavingNode(&source, mode);
    KyrOrxStream out;
    out.BeginWrite(1011, 0);
    int number = 0;
    try {
      out.WriteObjects({bad});
    } catch (const KyrOrxStreamError& e) {
      number = e.GetNumber();
    }
    // Modes 0 and 2 break a rule by what is missing when the writer returns, so they can only be
    // noticed after Stream has ended; the same number is expected for all four.
    EXPECT_EQ(number, KyrOrxStreamError::kMisuse) << "mode " << mode;
    // The half-written stream is not handed out.
    EXPECT_THROW(out.EndWrite(), KyrOrxStreamError) << "mode " << mode;
  }
}

TEST_F(KyrOrxStreamImplTest, ErrorOfARecordWrittenBefore_ComesBeforeTheNextRecordsError) {
  // The root names P and then a misbehaving node S; P names two leaves of another factory whose
  // tags its own factory uses, so that each needs a fresh tag. When P holds the tag just below
  // the highest int, the second leaf finds no tag left: the error P's record raises when its
  // linked objects get their tags, which comes before S is written, whatever S does. Otherwise
  // S's own error comes.
  for (const bool exhausted : {true, false}) {
    for (const int mode : {0, 1, 2, 3, 4}) {
      SCOPED_TRACE(std::string(exhausted ? "no tag left" : "tags left") + ", mode " +
                   std::to_string(mode));
      KyrGeoFactory first;
      KyrGeoFactory second;
      KyrStreamTestNode* root = Make(first, KyrStreamTestNode::kNodeType, 1);
      KyrStreamTestNode* p = Make(first, KyrStreamTestNode::kNodeType, 2);
      auto* s = new MisbehavingNode(&first, mode);
      std::vector<KyrStreamTestNode*> leaves;
      // Three leaves are made so that the last one gets tag 3, the tag of s. The middle one, tag
      // 2, is never linked: once p has been moved to its high tag, 2 is no longer taken in the
      // first factory and would not force a fresh tag.
      for (int i = 0; i < 3; ++i) leaves.push_back(Make(second, KyrStreamTestNode::kLeafType, i));
      ASSERT_EQ(s->GetTag(), leaves[2]->GetTag());
      if (exhausted) {
        // The highest tag in use is now one below the limit. leaves[0], colliding with root on tag
        // 1, takes the last free tag, and leaves[2], colliding with s on tag 3, finds none.
        ASSERT_TRUE(first.RestoreTag(p, std::numeric_limits<int>::max() - 1));
      }
      root->AddLink(p);
      // s is linked after p, and p's own links are what use up the tags, so the order of these two
      // links decides which error is due first.
      root->AddLink(s);
      p->AddLink(leaves[0]);
      p->AddLink(leaves[2]);
      KyrOrxStream out;
      out.BeginWrite(1011, 0);
      int number = 0;
      std::string where;
      try {
        out.WriteObjects({root});
      } catch (const KyrOrxStreamError& e) {
        number = e.GetNumber();
        // The number alone is not enough: modes 0 to 3 raise kMisuse too, so the first parameter
        // of the error is what tells the missing tag from the fault of s.
        if (!e.GetParameters().empty()) where = e.GetParameters()[0];
      }
      if (exhausted) {
        EXPECT_EQ(number, KyrOrxStreamError::kMisuse);
        EXPECT_EQ(where, "no tag left for a new record");
      } else {
        EXPECT_EQ(number, mode == 4 ? KyrOrxStreamError::kBadValue : KyrOrxStreamError::kMisuse);
        EXPECT_NE(where, "no tag left for a new record");
      }
      EXPECT_THROW(out.EndWrite(), KyrOrxStreamError);
    }
  }
}

TEST_F(KyrOrxStreamImplTest, ObjectsOfDifferentFactoriesWithOneTag_GetDistinctStreamTags) {
  KyrGeoFactory a;
  KyrGeoFactory b;
  KyrStreamTestNode* node = Make(a, KyrStreamTestNode::kNodeType, 1);
  KyrStreamTestNode* other = Make(b, KyrStreamTestNode::kLeafType, 2);
  // Guards the premise: both factories start at tag 1, and without that collision the test would
  // prove nothing.
  ASSERT_EQ(node->GetTag(), other->GetTag());
  node->AddLink(other);
  KyrGeoFactory target;
  KyrOrxStream in;
  in.BeginRead(Write({node}));
  auto* read = static_cast<KyrStreamTestNode*>(in.ReadObjects(target)[0]);
  ASSERT_NE(read->GetLinks()[0], nullptr);
  EXPECT_EQ(read->GetLinks()[0]->value, 2);
  // Distinct tags are needed because links are resolved through them; with one shared tag the
  // node's link could lead back to the node itself.
  EXPECT_NE(read->GetLinks()[0]->GetTag(), read->GetTag());
}

TEST_F(KyrOrxStreamImplTest, FreshTags_GivenInTheOrderTheRecordsNameTheirObjects) {
  // The root names 20 nodes; each node names a leaf of a second factory whose tags are all taken
  // by the first's objects: the leaves get fresh tags above the highest, record after record.
  KyrGeoFactory first;
  KyrGeoFactory second;
  KyrStreamTestNode* root = Make(first, KyrStreamTestNode::kNodeType, -1);
  std::vector<KyrStreamTestNode*> leaves;
  for (int i = 0; i < 20; ++i) {
    // The leaves get tags 1 to 20 in the second factory, each of which is also held by root (1) or
    // by a node (2 to 20) in the first.
    leaves.push_back(Make(second, KyrStreamTestNode::kLeafType, 100 + i));
  }
  for (int i = 0; i < 20; ++i) {
    KyrStreamTestNode* node = Make(first, KyrStreamTestNode::kNodeType, i);
    node->AddLink(leaves[static_cast<std::size_t>(i)]);
    root->AddLink(node);
  }
  const int highest = root->GetLinks().back()->GetTag();
  // Root has tag 1 and the nodes 2 to 21, so the first fresh tag is 22.
  ASSERT_EQ(highest, 21);

  KyrGeoFactory target;
  KyrOrxStream in;
  in.BeginRead(Write({root}));
  auto* read = static_cast<KyrStreamTestNode*>(in.ReadObjects(target)[0]);
  ASSERT_EQ(read->GetLinks().size(), 20u);
  for (int i = 0; i < 20; ++i) {
    SCOPED_TRACE(i);
    const KyrStreamTestNode* node = read->GetLinks()[static_cast<std::size_t>(i)];
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->value, i);
    EXPECT_EQ(node->GetTag(), 2 + i);
    ASSERT_EQ(node->GetLinks().size(), 1u);
    ASSERT_NE(node->GetLinks()[0], nullptr);
    EXPECT_EQ(node->GetLinks()[0]->value, 100 + i);
    // The node at index i names the i-th leaf, so the leaves get 22 to 41 in the order of the
    // records that name them. The target is empty, so the tags of the stream are kept as they are.
    EXPECT_EQ(node->GetLinks()[0]->GetTag(), highest + 1 + i);
  }
}

TEST_F(KyrOrxStreamImplTest, RecordOrder_ByRankThenTag_WhereverTheTagsLie) {
  // One root node linked to 60 objects of both ranks, named in a scrambled order; the tags are
  // dense (one factory), or one lies far above the others, or half the objects come from a
  // second factory whose tags collide with the first's (they get fresh tags above the highest).
  enum class Tags { kDense, kOneFarAbove, kTwoFactories };
  for (Tags layout : {Tags::kDense, Tags::kOneFarAbove, Tags::kTwoFactories}) {
    SCOPED_TRACE(static_cast<int>(layout));
    KyrGeoFactory first;
    KyrGeoFactory second;
    KyrStreamTestNode* root = Make(first, KyrStreamTestNode::kNodeType, -1);
    std::vector<KyrStreamTestNode*> objects;
    for (int i = 0; i < 60; ++i) {
      // With two factories the odd objects go to the second one, whose tags 1 to 30 all collide
      // with the first factory's 1 to 31.
      KyrGeoFactory& home = layout == Tags::kTwoFactories && i % 2 == 1 ? second : first;
      const int type = i % 3 == 0 ? KyrStreamTestNode::kNodeType : KyrStreamTestNode::kLeafType;
      objects.push_back(Make(home, type, i));
    }
    if (layout == Tags::kOneFarAbove) {
      // Object 7 is a leaf, since 7 % 3 is 1, so the large tag must put it last among the leaves
      // but still before every node.
      ASSERT_TRUE(first.RestoreTag(objects[7], 5000000));
    }
    // 37 shares no factor with 60, so i * 37 % 60 hits each object exactly once, in the order 0,
    // 37, 14, 51 and so on.
    for (int i = 0; i < 60; ++i) root->AddLink(objects[(i * 37) % 60]);

    const Bytes bytes = Write({root});
    const auto records = RecordsOf(bytes);
    ASSERT_EQ(records.size(), 61u);
    // Only the order of the two numbers matters to the comparison below. The tags are compared
    // strictly, so two records of one rank with the same tag fail as well.
    const auto rank = [](uint32_t type) { return type == KyrStreamTestNode::kLeafType ? 2 : 5; };
    for (std::size_t i = 1; i < records.size(); ++i) {
      const auto& a = records[i - 1];
      const auto& b = records[i];
      EXPECT_TRUE(rank(a.first) < rank(b.first) ||
                  (rank(a.first) == rank(b.first) && a.second < b.second))
          << "record " << i << ": tag " << a.second << " then " << b.second;
    }
    if (layout == Tags::kOneFarAbove) {
      // Twenty of the 60 objects are nodes and 40 are leaves, so the leaves fill records 0 to 39
      // and the root's rank starts at 40.
      EXPECT_EQ(records[39].second, 5000000) << "the far leaf ends the leaves";
    }
    // Read back, each link finds the object written for it.
    KyrGeoFactory target;
    KyrOrxStream in;
    in.BeginRead(bytes);
    auto* read = static_cast<KyrStreamTestNode*>(in.ReadObjects(target)[0]);
    ASSERT_EQ(read->GetLinks().size(), 60u);
    for (int i = 0; i < 60; ++i) {
      ASSERT_NE(read->GetLinks()[i], nullptr);
      EXPECT_EQ(read->GetLinks()[i]->value, (i * 37) % 60);
    }
  }
}

// Records enough to fill many pieces of each rank's record bytes (tens of kilobytes, records of
// several sizes), found in the order of their tags or not: the stream holds them by rank then tag,
// and each reads back whole.
TEST_F(KyrOrxStreamImplTest, ManyRecordsOfEachRank_WrittenWholeInTheirOrder) {
  constexpr int kObjects = 900;
  struct Case {
    const char* what;
    int step;  // the root names object (i * step) % kObjects as its i-th link
  };
  // The step must share no factor with 900, or some objects would be named twice and others never.
  // A step of 899 acts as -1: it names object 0 first and then 899, 898 and so on down.
  const Case cases[] = {{"named in the order they were made", 1},
                        {"named out of that order", 37},
                        {"named newest first", kObjects - 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KyrGeoFactory source;
    KyrStreamTestNode* root = Make(source, KyrStreamTestNode::kNodeType, -1);
    std::vector<KyrStreamTestNode*> objects;
    for (int i = 0; i < kObjects; ++i) {
      const int type = i % 4 == 0 ? KyrStreamTestNode::kNodeType : KyrStreamTestNode::kLeafType;
      objects.push_back(Make(source, type, i));
      // The arrays hold 0 to 49 elements, empty ones included, all with the object's own number,
      // so bytes from a neighbouring record show up as wrong values and not only as a wrong
      // length.
      objects.back()->shorts.assign(static_cast<std::size_t>(i % 50), static_cast<short>(i));
    }
    for (int i = 0; i < kObjects; ++i) root->AddLink(objects[(i * c.step) % kObjects]);

    const Bytes bytes = Write({root});
    // Makes sure the data is big enough for the purpose of the test; if the record format shrank,
    // this would fail before the checks lost their meaning.
    ASSERT_GT(bytes.size(), 64u * 1024u);
    const auto records = RecordsOf(bytes);
    ASSERT_EQ(records.size(), static_cast<std::size_t>(kObjects + 1));
    const auto rank = [](uint32_t type) { return type == KyrStreamTestNode::kLeafType ? 2 : 5; };
    for (std::size_t i = 1; i < records.size(); ++i) {
      const auto& a = records[i - 1];
      const auto& b = records[i];
      ASSERT_TRUE(rank(a.first) < rank(b.first) ||
                  (rank(a.first) == rank(b.first) && a.second < b.second))
          << "record " << i << ": tag " << a.second << " then " << b.second;
    }
    KyrGeoFactory target;
    KyrOrxStream in;
    in.BeginRead(bytes);
    auto* read = static_cast<KyrStreamTestNode*>(in.ReadObjects(target)[0]);
    ASSERT_EQ(read->GetLinks().size(), static_cast<std::size_t>(kObjects));
    for (int i = 0; i < kObjects; ++i) {
      const int value = (i * c.step) % kObjects;
      const KyrStreamTestNode* link = read->GetLinks()[static_cast<std::size_t>(i)];
      ASSERT_NE(link, nullptr);
      ASSERT_EQ(link->value, value);
      ASSERT_EQ(link->shorts,
                std::vector<short>(static_cast<std::size_t>(value % 50), static_cast<short>(value)));
    }
  }
}

// Record bytes of a few megabytes: the block's records take several chunks of its memory, one
// record more than the largest chunk the block starts with; named in the order they were made or
// not, every record is written whole in its place and reads back.
TEST_F(KyrOrxStreamImplTest, RecordsOverSeveralChunksOfMemory_WrittenWholeInTheirOrder) {
  constexpr int kObjects = 3000;
  // 3 * 2^20 shorts of two bytes each, 6291456 bytes.
  constexpr std::size_t kHugeShorts = std::size_t{3} << 20;  // 6 MB of record
  for (const int step : {1, 37}) {
    SCOPED_TRACE(step);
    KyrGeoFactory source;
    KyrStreamTestNode* root = Make(source, KyrStreamTestNode::kNodeType, -1);
    std::vector<KyrStreamTestNode*> objects;
    for (int i = 0; i < kObjects; ++i) {
      const int type = i % 3 == 0 ? KyrStreamTestNode::kNodeType : KyrStreamTestNode::kLeafType;
      objects.push_back(Make(source, type, i));
      const std::size_t count =
          i == kObjects / 2 ? kHugeShorts : 100 + static_cast<std::size_t>(i % 300);
      objects.back()->shorts.assign(count, static_cast<short>(i));
    }
    for (int i = 0; i < kObjects; ++i) root->AddLink(objects[(i * step) % kObjects]);

    const Bytes bytes = Write({root});
    ASSERT_GT(bytes.size(), 2 * kHugeShorts);
    KyrGeoFactory target;
    KyrOrxStream in;
    in.BeginRead(bytes);
    auto* read = static_cast<KyrStreamTestNode*>(in.ReadObjects(target)[0]);
    ASSERT_EQ(read->GetLinks().size(), static_cast<std::size_t>(kObjects));
    for (int i = 0; i < kObjects; ++i) {
      const int value = (i * step) % kObjects;
      const KyrStreamTestNode* link = read->GetLinks()[static_cast<std::size_t>(i)];
      ASSERT_NE(link, nullptr);
      ASSERT_EQ(link->value, value);
      // Repeats the rule used when building, applied to the value read, so that the expected
      // length follows the object and not its link position.
      const std::size_t count =
          value == kObjects / 2 ? kHugeShorts : 100 + static_cast<std::size_t>(value % 300);
      ASSERT_EQ(link->shorts, std::vector<short>(count, static_cast<short>(value)));
    }
  }
}

TEST_F(KyrOrxStreamImplTest, TargetWithObjects_KeepsThemAndGivesTakenTagsAFreshOne) {
  KyrGeoFactory source;
  KyrStreamTestNode* node = Make(source, KyrStreamTestNode::kNodeType, 1);
  const Bytes bytes = Write({node});
  KyrGeoFactory target;
  // The first object made in the target gets tag 1, which is the tag of the only record in the
  // stream.
  KyrStreamTestNode* resident = Make(target, KyrStreamTestNode::kLeafType, 77);
  KyrOrxStream in;
  in.BeginRead(bytes);
  KyrOrxObject* read = in.ReadObjects(target)[0];
  EXPECT_EQ(target.FindObjectFromTag(1), resident);
  EXPECT_NE(read->GetTag(), 1);
  EXPECT_EQ(target.FindObjectFromTag(read->GetTag()), read);
  // The lookup goes by the tags of the target and not by those in the stream, so 1 gives the
  // resident although the stream holds a record with tag 1.
  EXPECT_EQ(in.GetImpl()->ExtFindObjectFromTag(1), resident);
}

// Records whose tags are taken in the target keep other tags there: every link, the root list
// and the reading states still go to the objects the records made, never to the residents.
TEST_F(KyrOrxStreamImplTest, TakenTags_LinksAndRootsStillFindTheObjectsTheRecordsMade) {
  KyrGeoFactory source;
  KyrStreamTestNode* node = Make(source, KyrStreamTestNode::kNodeType, 1);   // tag 1
  KyrStreamTestNode* leafA = Make(source, KyrStreamTestNode::kLeafType, 2);  // tag 2
  KyrStreamTestNode* leafB = Make(source, KyrStreamTestNode::kLeafType, 3);  // tag 3
  node->AddLink(leafA);
  node->AddLink(leafB);
  leafB->AddLink(leafA);
  const Bytes bytes = Write({node});
  struct Row {
    const char* name;
    std::vector<int> taken;  // tags held by residents of the target
  };
  const Row rows[] = {{"None", {}},       {"Root", {1}},       {"FirstLeaf", {2}},
                      {"LinkedLeaf", {3}}, {"All", {1, 2, 3}}};
  for (const Row& row : rows) {
    KyrGeoFactory target;
    std::vector<KyrStreamTestNode*> residents;
    for (int tag = 1; tag <= 3; ++tag) {
      KyrStreamTestNode* resident = Make(target, KyrStreamTestNode::kLeafType, 100 + tag);
      const bool taken = std::find(row.taken.begin(), row.taken.end(), tag) != row.taken.end();
      if (!taken) {
        // All three tags are used up in turn and the unwanted residents removed afterwards. For
        // {3} this leaves 1 and 2 free with 3 held, which relies on the factory not giving a
        // removed tag to the next object.
        target.Remove(resident);
      } else {
        ASSERT_EQ(resident->GetTag(), tag) << row.name;
        residents.push_back(resident);
      }
    }
    KyrOrxStream in;
    in.BeginRead(bytes);
    const std::vector<KyrOrxObject*> roots = in.ReadObjects(target);
    ASSERT_EQ(roots.size(), 1u) << row.name;
    auto* read = dynamic_cast<KyrStreamTestNode*>(roots[0]);
    ASSERT_NE(read, nullptr) << row.name;
    EXPECT_EQ(read->value, 1) << row.name;
    ASSERT_EQ(read->GetLinks().size(), 2u) << row.name;
    KyrStreamTestNode* readA = read->GetLinks()[0];
    KyrStreamTestNode* readB = read->GetLinks()[1];
    ASSERT_TRUE(readA && readB) << row.name;
    EXPECT_EQ(readA->value, 2) << row.name;
    EXPECT_EQ(readB->value, 3) << row.name;
    ASSERT_EQ(readB->GetLinks().size(), 1u) << row.name;
    EXPECT_EQ(readB->GetLinks()[0], readA) << row.name;
    // Both leaves have the same rank, so the tag in the stream decides: leafA (2) is read before
    // leafB (3), even when leafA gets another tag in the target.
    EXPECT_EQ(readB->linkStatesSeen, std::vector<int>{KyrOrxStreamImpl::kStateRead}) << row.name;
    for (KyrOrxObject* object : {static_cast<KyrOrxObject*>(read), static_cast<KyrOrxObject*>(readA),
                                 static_cast<KyrOrxObject*>(readB)}) {
      EXPECT_EQ(in.GetImpl()->GetObjectState(object), KyrOrxStreamImpl::kStateRead) << row.name;
    }
    for (KyrStreamTestNode* resident : residents) {
      EXPECT_TRUE(resident->GetLinks().empty()) << row.name;
      // A resident mistaken for the object of a record would have been given links or a value of 1
      // to 3 in place of its 101 to 103.
      EXPECT_EQ(resident->value, 100 + resident->GetTag()) << row.name;
      EXPECT_EQ(in.GetImpl()->GetObjectState(resident), KyrOrxStreamImpl::kStateUnknown)
          << row.name;
    }
    EXPECT_EQ(target.Size(), static_cast<int>(3 + residents.size())) << row.name;
  }
}

TEST_F(KyrOrxStreamImplTest, SurLimits_RoundTripFullAndEmpty) {
  KyrOrxStream out;
  out.BeginWrite(1011, 0);
  KyrOrxStreamImpl* w = out.GetImpl();
  w->WriteSurLimits(KyrSurLimits(0.25, -1.0, 2.0, 3.5), "SurLimits");
  w->WriteSurLimits(KyrSurLimits(), "SurLimits");
  // The limits are written straight to the implementation, without objects, so there is no record
  // here and the bytes are taken from it directly.
  const Bytes bytes = w->GetBytes();
  KyrOrxStream reader;
  // Skips the 20 bytes of container header, since this way of reading starts at the first field
  // and does not go through BeginRead.
  reader.GetImpl()->StartReading(bytes.data() + 20, bytes.size() - 20);
  KyrSurLimits full;
  // Starts out as valid, non-empty limits, so that IsEmpty can only hold afterwards if the read
  // replaced them with the stored empty state.
  KyrSurLimits empty(0, 0, 1, 1);
  reader.GetImpl()->ReadSurLimits(full, "SurLimits");
  reader.GetImpl()->ReadSurLimits(empty, "SurLimits");
  EXPECT_TRUE(full == KyrSurLimits(0.25, -1.0, 2.0, 3.5));
  EXPECT_FALSE(full.IsEmpty());
  EXPECT_TRUE(empty.IsEmpty());
}

}  // namespace
