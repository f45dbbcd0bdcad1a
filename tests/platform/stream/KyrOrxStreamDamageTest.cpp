/*
 * Damages a valid written stream in many ways and checks how the reader answers. The fixture
 * writes a small graph of nodes once per test and keeps only the bytes. Walk finds the offsets of
 * counts, tags, types and references in them, and the tests patch a copy at those offsets or cut
 * it short. The copy then goes to a checking helper, which reads it into a factory already holding
 * one node and compares the factory's content and the number of live nodes with those before the
 * read. One parameterized test makes the clean-up of a refused read raise errors too.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxStreamBinder.h"
#include "KyrStreamTestHolder.h"
#include "KyrStreamTestNode.h"
#include "KyrTopObjInternalError.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Reads little-endian without a bounds check, so the caller must keep at + 4 within the buffer.
// Bytes 2A 01 00 00 give 0x12A, or 298. The top byte is cast first because shifting a promoted int
// of 0x80 or more by 24 would reach the sign bit.
uint32_t U32At(const Bytes& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

// The inverse of U32At: 999 (0x3E7) is stored as E7 03 00 00. It overwrites in place, so the size
// and all other offsets stay as they were.
void PutU32(Bytes& b, std::size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// A 32-bit word of a written stream and what it is.
struct Slot {
  // Appears only in failure messages, except that FieldOfAnotherKind picks its slots by the
  // ".NbLinks" in it.
  std::string name;
  std::size_t offset;
};

// The words of a stream of test nodes, found by walking the container layout.
struct Layout {
  std::vector<Slot> counts;       // every count and length
  std::vector<Slot> recordTags;
  std::vector<Slot> linkTags;     // non-null references, roots included
  std::vector<Slot> types;
};

// Meant for intact streams only: lengths and counts read from the bytes steer the walk unchecked.
// The tests therefore walk bytes_ and apply the offsets to a copy.
Layout Walk(const Bytes& b) {
  Layout out;
  // The container header takes the first 20 bytes. A single byte and the block length follow,
  // hence at + 1 for the slot and a step of 5, which puts the record count at offset 25.
  std::size_t at = 20;
  out.counts.push_back({"BlockLength", at + 1});
  at += 5;
  out.counts.push_back({"RecordCount", at});
  const uint32_t records = U32At(b, at);
  at += 4;
  for (uint32_t r = 0; r < records; ++r) {
    const std::string rec = "Record" + std::to_string(r + 1);
    // The length word does not count itself, so the record ends 4 bytes later than its length
    // alone would say.
    const std::size_t end = at + 4 + U32At(b, at);
    out.counts.push_back({rec + ".Length", at});
    out.types.push_back({rec + ".Type", at + 4});
    out.recordTags.push_back({rec + ".Tag", at + 8});
    // Offsets within a record: length 0, type 4, tag 8, link count 14, first link tag 18. With
    // three links the tags lie at 18, 22 and 26 and the fields start at 30.
    out.counts.push_back({rec + ".LinkCount", at + 14});
    const uint32_t links = U32At(b, at + 14);
    at += 18;
    for (uint32_t k = 0; k < links; ++k, at += 4) {
      // Null links are left out but still numbered, so node1 of the fixture, with a null in the
      // middle, yields Link1 and Link3.
      if (U32At(b, at) != 0) out.linkTags.push_back({rec + ".Link" + std::to_string(k + 1), at});
    }
    // Fields of a test node: NbLinks, Value, Weight, NbShorts, Shorts, Extra.
    int field = 0;
    // Fields carry a kind byte before their value, which is why value slots point at at + 1. Only
    // the record's end stops this loop, as no field count is read.
    while (at < end) {
      const char kind = static_cast<char>(b[at]);
      if (field == 0) out.counts.push_back({rec + ".NbLinks", at + 1});
      if (field == 3) out.counts.push_back({rec + ".NbShorts", at + 1});
      if (kind == 'H') out.counts.push_back({rec + ".ShortsCount", at + 1});
      switch (kind) {
        case 'l': at += 5; break;
        case 'd': at += 9; break;
        case 'h': at += 3; break;
        // An array is its kind byte, a 4-byte count and 2 bytes per element: three shorts take 5 +
        // 6 = 11 bytes.
        case 'H': at += 5 + 2 * U32At(b, at + 1); break;
        // The width of an unknown kind is not known, so the walk cannot go on and returns what it
        // has found so far.
        default: ADD_FAILURE() << "unexpected kind " << kind; return out;
      }
      ++field;
    }
  }
  // The root list follows the last record, with a byte ahead of its count. Roots are added to
  // linkTags last, and the clean-up test relies on that order.
  out.counts.push_back({"RootCount", at + 1});
  const uint32_t roots = U32At(b, at + 1);
  at += 5;
  for (uint32_t k = 0; k < roots; ++k, at += 4) {
    if (U32At(b, at) != 0) out.linkTags.push_back({"Root" + std::to_string(k + 1), at});
  }
  // Landing exactly on the end shows that the layout assumed here still matches what the writer
  // produces.
  EXPECT_EQ(at, b.size());
  return out;
}

class KyrOrxStreamDamage : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrStreamTestNode::Register();
    // A static switch, reset here so that a value left by an earlier test cannot change what is
    // written or read.
    KyrStreamTestNode::readOnlyValue = false;
    KyrGeoFactory source;
    auto make = [&](int type, int value) {
      auto* n = new KyrStreamTestNode(&source, type);
      n->value = value;
      n->weight = value;
      return n;
    };
    KyrStreamTestNode* leaf1 = make(KyrStreamTestNode::kLeafType, 1);
    KyrStreamTestNode* leaf2 = make(KyrStreamTestNode::kLeafType, 2);
    KyrStreamTestNode* node1 = make(KyrStreamTestNode::kNodeType, 3);
    KyrStreamTestNode* node2 = make(KyrStreamTestNode::kNodeType, 4);
    // The graph mixes the cases the tests need: arrays that are empty and filled, a null link,
    // leaf1 shared by two nodes, and leaf2 both linked and a root.
    leaf1->shorts = {1, 2, 3};
    node1->AddLink(leaf1);
    node1->AddLink(nullptr);
    node1->AddLink(leaf2);
    node2->AddLink(node1);
    node2->AddLink(leaf1);
    node2->shorts = {9};
    KyrOrxStream out;
    out.BeginWrite(1011, 0);
    out.WriteObjects({node2, leaf2});
    bytes_ = out.EndWrite();
  }

  // Reads `bytes` into a factory that already holds one object: the read must fail with a
  // stream error (of `number` when given), leave the factory as it was and leak nothing.
  void ExpectCleanError(const Bytes& bytes, const std::string& name, int number = 0) {
    // Taken before the inner scope and compared after it, when the factory is gone: a node that is
    // still alive then has leaked.
    const int before = KyrStreamTestNode::LiveCount();
    {
      KyrGeoFactory target;
      auto* resident = new KyrStreamTestNode(&target, KyrStreamTestNode::kLeafType);
      // Stays -1 when the read raises nothing, so a damaged stream that is accepted shows up in
      // the checks on the number below.
      int got = -1;
      try {
        KyrOrxStream in;
        in.BeginRead(bytes);
        in.ReadObjects(target);
      } catch (const KyrOrxStreamError& e) {
        got = e.GetNumber();
      } catch (const std::exception& e) {
        ADD_FAILURE() << name << ": other error " << e.what();
      }
      if (number != 0) {
        EXPECT_EQ(got, number) << name;
      } else {
        // Without a given number, any stream error from kEndOfData to kMisuse will do, since the
        // same kind of damage can be noticed at different points of the read.
        EXPECT_GE(got, KyrOrxStreamError::kEndOfData) << name;
        EXPECT_LE(got, KyrOrxStreamError::kMisuse) << name;
      }
      EXPECT_EQ(target.Size(), 1) << name;
      EXPECT_EQ(target.First(), resident) << name;
    }
    EXPECT_EQ(KyrStreamTestNode::LiveCount(), before) << name;
  }

  // Reads `bytes` into a factory holding one object: either the read succeeds or it raises a
  // stream error and leaves the factory as it was; nothing else is thrown and nothing leaks.
  void ExpectReadOrCleanError(const Bytes& bytes, const std::string& name) {
    const int before = KyrStreamTestNode::LiveCount();
    {
      KyrGeoFactory target;
      auto* resident = new KyrStreamTestNode(&target, KyrStreamTestNode::kLeafType);
      // A read that succeeds gets no check of its content, because an overwritten value can still
      // be a valid one. Only the leak check below applies to it.
      try {
        KyrOrxStream in;
        in.BeginRead(bytes);
        in.ReadObjects(target);
      } catch (const KyrOrxStreamError&) {
        EXPECT_EQ(target.Size(), 1) << name;
        EXPECT_EQ(target.First(), resident) << name;
      } catch (const std::exception& e) {
        ADD_FAILURE() << name << ": other error " << e.what();
      }
    }
    EXPECT_EQ(KyrStreamTestNode::LiveCount(), before) << name;
  }

  // Overwrites every 32-bit word of `bytes` (at every byte offset) with a negative and a huge
  // value, and every byte with its successor.
  void OverwriteEverywhere(const Bytes& bytes) {
    // Adding 4 on the left avoids the unsigned wrap that size() - 4 would give for a buffer
    // shorter than a word. Stepping by one byte also hits words that straddle two fields.
    for (std::size_t at = 0; at + 4 <= bytes.size(); ++at) {
      for (uint32_t value : {0xffffffffu, 0x7fffffffu}) {
        Bytes damaged = bytes;
        PutU32(damaged, at, value);
        ExpectReadOrCleanError(damaged, "word at " + std::to_string(at));
      }
    }
    for (std::size_t at = 0; at < bytes.size(); ++at) {
      Bytes damaged = bytes;
      // An unsigned byte wraps, so 255 becomes 0 and the byte differs from the original in every
      // case.
      ++damaged[at];
      ExpectReadOrCleanError(damaged, "byte at " + std::to_string(at));
    }
  }

  Bytes bytes_;
};

TEST_F(KyrOrxStreamDamage, IntactStream_ReadsBack) {
  KyrGeoFactory target;
  KyrOrxStream in;
  in.BeginRead(bytes_);
  EXPECT_EQ(in.ReadObjects(target).size(), 2u);
  // Two roots bring in four objects: node2 leads to node1 and leaf1, node1 to leaf2, and leaf2 is
  // made once although it is also a root.
  EXPECT_EQ(target.Size(), 4);
  const Layout layout = Walk(bytes_);
  // Block length and record count make 2, each of the four records has 5 (length, link count,
  // NbLinks, NbShorts, ShortsCount), and the root count adds 1: 23 in all.
  EXPECT_EQ(layout.counts.size(), 2u + 4 * 5 + 1);
  // Two links of node2, two non-null links of node1 and two roots.
  EXPECT_EQ(layout.linkTags.size(), 6u);
}

TEST_F(KyrOrxStreamDamage, CutAtEveryByte_RaisesAStreamError) {
  // Starts with an empty buffer and stops one byte short of the whole stream, which would read
  // without error.
  for (std::size_t size = 0; size < bytes_.size(); ++size) {
    ExpectCleanError(Bytes(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(size)),
                     "cut at " + std::to_string(size));
  }
}

TEST_F(KyrOrxStreamDamage, EveryCountNegativeHugeOrOffByOne_RaisesAStreamError) {
  for (const Slot& slot : Walk(bytes_).counts) {
    const uint32_t value = U32At(bytes_, slot.offset);
    struct Change {
      const char* name;
      uint32_t value;
    };
    // For a count of 0, such as the link count of a leaf, "-1 off" wraps to 0xffffffff and repeats
    // the first change.
    const Change changes[] = {{"-1", 0xffffffffu},
                              {"0x7fffffff", 0x7fffffffu},
                              {"+1", value + 1},
                              {"-1 off", value - 1}};
    for (const Change& c : changes) {
      Bytes damaged = bytes_;
      PutU32(damaged, slot.offset, c.value);
      ExpectCleanError(damaged, slot.name + " " + c.name);
    }
  }
}

TEST_F(KyrOrxStreamDamage, ReferenceToAMissingTag_RaisesBadReference) {
  for (const Slot& slot : Walk(bytes_).linkTags) {
    Bytes damaged = bytes_;
    // Works only while no record of the fixture has the tag 999.
    PutU32(damaged, slot.offset, 999);
    ExpectCleanError(damaged, slot.name, KyrOrxStreamError::kBadReference);
  }
}

TEST_F(KyrOrxStreamDamage, RecordTagNullOrTwice_RaisesBadReference) {
  const Layout layout = Walk(bytes_);
  for (std::size_t i = 0; i < layout.recordTags.size(); ++i) {
    const Slot& slot = layout.recordTags[i];
    Bytes zero = bytes_;
    PutU32(zero, slot.offset, 0);
    ExpectCleanError(zero, slot.name + " 0", KyrOrxStreamError::kBadReference);
    Bytes twice = bytes_;
    // The next record's tag, with the last record taking the first one's. At least two records are
    // needed, or the tag would be replaced by itself.
    const Slot& other = layout.recordTags[(i + 1) % layout.recordTags.size()];
    PutU32(twice, slot.offset, U32At(bytes_, other.offset));
    ExpectCleanError(twice, slot.name + " twice", KyrOrxStreamError::kBadReference);
  }
}

TEST_F(KyrOrxStreamDamage, UnknownRecordType_RaisesUnknownType) {
  for (const Slot& slot : Walk(bytes_).types) {
    Bytes damaged = bytes_;
    PutU32(damaged, slot.offset, 123456);
    ExpectCleanError(damaged, slot.name, KyrOrxStreamError::kUnknownType);
  }
}

TEST_F(KyrOrxStreamDamage, ContainerHeaderNotOurs_RaisesBadHeader) {
  struct Change {
    const char* name;
    std::size_t offset;
    uint32_t value;
  };
  // The offsets are those of words in the 20-byte header, which lies ahead of what Walk records.
  const Change changes[] = {{"Magic", 0, 0x5359524a},        {"ContainerVersion", 4, 2},
                            {"LevelZero", 8, 0},              {"LevelNegative", 8, 0xffffffffu},
                            {"LevelAboveCurrent", 8, 0x7fffffff}, {"Format", 16, 5}};
  for (const Change& c : changes) {
    Bytes damaged = bytes_;
    PutU32(damaged, c.offset, c.value);
    ExpectCleanError(damaged, c.name, KyrOrxStreamError::kBadHeader);
  }
}

TEST_F(KyrOrxStreamDamage, FieldOfAnotherKind_RaisesKindMismatch) {
  // The kind byte of each record's first field turned into another kind.
  const Layout layout = Walk(bytes_);
  for (std::size_t i = 0; i < layout.counts.size(); ++i) {
    const Slot& slot = layout.counts[i];
    if (slot.name.find(".NbLinks") == std::string::npos) continue;
    Bytes damaged = bytes_;
    // The slot points at the value, so the byte before it is the field's kind.
    damaged[slot.offset - 1] = 'u';
    ExpectCleanError(damaged, slot.name, KyrOrxStreamError::kKindMismatch);
  }
}

// A read refused once every record is made and read (a root names a tag no record has), whose
// clean-up meets errors in the Clear of every node it made.
struct ClearErrorRow {
  const char* name;
  KyrStreamTestNode::ClearError error;
  bool resident;     // the target holds a node before the read
  bool notYetBuilt;  // the error that arrives is the one of a member not built yet
};
void PrintTo(const ClearErrorRow& row, std::ostream* os) { *os << row.name; }

class KyrOrxStreamCleanUpErrors : public KyrOrxStreamDamage,
                                  public ::testing::WithParamInterface<ClearErrorRow> {
 protected:
  // The switch is static: if a test left its body before its own reset, later tests would inherit
  // the errors.
  void TearDown() override { KyrStreamTestNode::clearError = KyrStreamTestNode::ClearError::kNone; }
};

TEST_P(KyrOrxStreamCleanUpErrors, MadeNodesAllGo_TheReadsErrorArrivesUnlessAnOwedMember) {
  const ClearErrorRow& row = GetParam();
  const int before = KyrStreamTestNode::LiveCount();
  {
    KyrGeoFactory target;
    KyrStreamTestNode* resident =
        row.resident ? new KyrStreamTestNode(&target, KyrStreamTestNode::kLeafType) : nullptr;
    const unsigned long references = resident ? resident->GetRefCount() : 0;
    Bytes damaged = bytes_;
    // The last entry is the second root, so the damage is met only after the four records.
    PutU32(damaged, Walk(bytes_).linkTags.back().offset, 999);
    // Set after the resident is made and just before the read, to confine the errors to the read
    // and its clean-up.
    KyrStreamTestNode::clearError = row.error;
    // The counter runs on across tests, so only its growth during this read is compared with the
    // four nodes made.
    const int raised = KyrStreamTestNode::clearErrorsRaised;
    bool streamError = false, notYetBuilt = false;
    try {
      KyrOrxStream in;
      in.BeginRead(damaged);
      in.ReadObjects(target);
    } catch (const KyrOrxStreamError&) {
      streamError = true;
    } catch (const KyrError& error) {
      notYetBuilt = KyrTopObjInternalError::IsNotYetBuilt(error);
      if (!notYetBuilt) ADD_FAILURE() << "the clean-up's error arrived: " << error.GetText();
    }
    // Switched off before the target is destroyed, so that clearing the resident then cannot
    // raise.
    KyrStreamTestNode::clearError = KyrStreamTestNode::ClearError::kNone;
    EXPECT_EQ(KyrStreamTestNode::clearErrorsRaised - raised, 4) << "each node made raised";
    EXPECT_EQ(streamError, !row.notYetBuilt);
    EXPECT_EQ(notYetBuilt, row.notYetBuilt);
    // Fatal on failure, as the checks below look at the factory's first object.
    ASSERT_EQ(target.Size(), row.resident ? 1 : 0) << "every node the read made goes";
    if (resident) {
      EXPECT_EQ(target.First(), resident);
      EXPECT_EQ(resident->GetRefCount(), references);
      EXPECT_FALSE(resident->IsBeingRemoved());
      EXPECT_FALSE(target.IsRemovingAll());
    }
  }
  EXPECT_EQ(KyrStreamTestNode::LiveCount(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrOrxStreamCleanUpErrors,
    ::testing::Values(
        ClearErrorRow{"PlatformErrorBesideAResident", KyrStreamTestNode::ClearError::kPlatform,
                      true, false},
        ClearErrorRow{"PlatformErrorIntoAnEmptyFactory",
                      KyrStreamTestNode::ClearError::kPlatform, false, false},
        ClearErrorRow{"NotYetBuiltBesideAResident", KyrStreamTestNode::ClearError::kNotYetBuilt,
                      true, true},
        ClearErrorRow{"NotYetBuiltIntoAnEmptyFactory",
                      KyrStreamTestNode::ClearError::kNotYetBuilt, false, true}),
    [](const ::testing::TestParamInfo<ClearErrorRow>& info) { return info.param.name; });

TEST_F(KyrOrxStreamDamage, AnyWordOrByteOverwritten_ReadsOrRaisesAStreamErrorCleanly) {
  OverwriteEverywhere(bytes_);
}

TEST_F(KyrOrxStreamDamage, NestedBlocksOverwrittenOrCut_ReadOrRaiseAStreamErrorCleanly) {
  // The fixture registers only the node types, so the holder's constructor must be known before
  // its stream is read.
  KyrOrxStreamBinder::RegisterConstructor(KyrStreamTestHolder::kHolderType,
                                          &KyrStreamTestHolder::Make);
  Bytes bytes;
  {
    KyrGeoFactory source;
    auto* holder = new KyrStreamTestHolder(&source);
    auto* leaf = new KyrStreamTestNode(&source, KyrStreamTestNode::kLeafType);
    auto* node = new KyrStreamTestNode(&source, KyrStreamTestNode::kNodeType);
    node->AddLink(leaf);
    node->shorts = {4, 5};
    holder->held.Append(node->GetInterface());
    holder->held.Append(leaf->GetInterface());
    holder->after = 3;
    KyrOrxStream out;
    out.BeginWrite(1011, 0);
    out.WriteObjects({holder});
    bytes = out.EndWrite();
  }
  // Neither this nor the cutting needs a layout, which suits a stream with an inner block that
  // Walk does not describe.
  OverwriteEverywhere(bytes);
  for (std::size_t size = 0; size < bytes.size(); ++size) {
    ExpectCleanError(Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size)),
                     "cut at " + std::to_string(size));
  }
}

}  // namespace
