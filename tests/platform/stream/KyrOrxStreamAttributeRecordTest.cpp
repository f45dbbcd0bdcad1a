// Attributes with a record of their own, written with their object: the attribute comes back on
// the object read, with its linked objects (whose records the attribute brought into the block)
// and its fields; attributes without a record change nothing in the bytes; damaged or unknown
// attribute sections are refused.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrListPtrOf.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamAttribute.h"
#include "KyrOrxStreamBinder.h"
#include "KyrOrxStreamError.h"
#include "KyrStreamTestNode.h"

namespace {
// An attribute with a record: its links and one Long "Value"; `leaveUnread` makes its reader
// stop before the value.
class RecordedAttribute : public KyrOrxStreamAttribute {
 public:
  RecordedAttribute() : KyrOrxStreamAttribute("RecordedAttribute") {}
  static KyrOrxAttrId id;
  static const KyrOrxAttributeDef* definition;
  static KyrOrxAttribute* Create() { return new RecordedAttribute; }
  static const KyrOrxAttrId& Id() {
    id.SecureInit("RecordedAttribute", "KyrStreamTests", KyrOrxAttrId::Root("KyrOrxStreamAttribute"),
                  1, &Create, 0, definition);
    return id;
  }
  const KyrOrxAttrId& GetOrxAttrId() const override { return Id(); }
  bool HasStreamRecord(int level) const override { return recorded && level >= 1000; }
  void GetStreamLinks(KyrListPtrKyrIOrxObject& out) const override {
    out.RemoveAll();
    for (KyrIOrxObject* link : links) out.Append(link);
  }
  void SetStreamLinks(const KyrListPtrKyrIOrxObject& in) override {
    links.clear();
    for (KyrIOrxObject* link : in) links.push_back(link);
  }
  void PutObject(KyrIOrxObject* object) override { owner = object; }
  void Stream(KyrOrxStream& stream) const override { stream.WriteLong(value, "Value"); }
  void UnStream(KyrOrxStream& stream) override {
    if (!leaveUnread) stream.ReadLong(value, "Value");
  }

  bool recorded = true;
  int32_t value = 0;
  std::vector<KyrIOrxObject*> links;
  KyrIOrxObject* owner = nullptr;
  static bool leaveUnread;
};
KyrOrxAttrId RecordedAttribute::id;
const KyrOrxAttributeDef* RecordedAttribute::definition = nullptr;
bool RecordedAttribute::leaveUnread = false;

// The same, under a class registered without creation function: a reader cannot make it.
class UnmadeAttribute : public RecordedAttribute {
 public:
  static KyrOrxAttrId unmadeId;
  static const KyrOrxAttributeDef* unmadeDefinition;
  const KyrOrxAttrId& GetOrxAttrId() const override {
    unmadeId.SecureInit("UnmadeAttribute", "KyrStreamTests", &Id(), 1, nullptr, 0,
                        unmadeDefinition);
    return unmadeId;
  }
};
KyrOrxAttrId UnmadeAttribute::unmadeId;
const KyrOrxAttributeDef* UnmadeAttribute::unmadeDefinition = nullptr;

RecordedAttribute* FindRecorded(const KyrOrxObject* object) {
  for (KyrOrxAttribute* a : object->GetAttributes())
    if (auto* r = dynamic_cast<RecordedAttribute*>(a)) return r;
  return nullptr;
}

class KyrOrxStreamAttributeRecord : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrStreamTestNode::Register();
    RecordedAttribute::leaveUnread = false;
    root_ = new KyrStreamTestNode(&source_, KyrStreamTestNode::kNodeType);
    root_->value = 3;
    // Named only by the attribute: its record comes with the attribute's.
    named_ = new KyrStreamTestNode(&source_, KyrStreamTestNode::kLeafType);
    named_->value = 9;
  }
  std::vector<uint8_t> Write(int level = 1011) {
    KyrOrxStream out;
    out.BeginWrite(level, 0);
    out.WriteObjects({root_});
    return out.EndWrite();
  }
  // Hangs a recorded attribute (of class `T`) naming `named_` and null on the root.
  template <class T = RecordedAttribute>
  T* Hang(int32_t value) {
    auto* attribute = new T;
    attribute->value = value;
    attribute->links = {named_->GetInterface(), nullptr};
    root_->AddAttribute(attribute);
    attribute->Release();
    return attribute;
  }
  static int ErrorOf(const std::vector<uint8_t>& bytes) {
    KyrGeoFactory target;
    KyrOrxStream in;
    in.BeginRead(bytes);
    try {
      in.ReadObjects(target);
    } catch (const KyrOrxStreamError& error) {
      return error.GetNumber();
    }
    return 0;
  }

  KyrGeoFactory source_;
  KyrStreamTestNode* root_ = nullptr;
  KyrStreamTestNode* named_ = nullptr;
};

TEST_F(KyrOrxStreamAttributeRecord, RecordedAttribute_ComesBackWithItsLinksAndFields) {
  Hang(42);
  const std::vector<uint8_t> bytes = Write();
  KyrGeoFactory target;
  KyrOrxStream in;
  in.BeginRead(bytes);
  const auto roots = in.ReadObjects(target);
  ASSERT_EQ(roots.size(), 1u);
  RecordedAttribute* read = FindRecorded(roots[0]);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->value, 42);
  EXPECT_EQ(read->owner, roots[0]->GetInterface());
  ASSERT_EQ(read->links.size(), 2u);
  ASSERT_NE(read->links[0], nullptr);
  EXPECT_EQ(read->links[1], nullptr);
  auto* readNamed = static_cast<KyrStreamTestNode*>(read->links[0]->GetImpl());
  EXPECT_EQ(readNamed->GetFactory(), &target);
  EXPECT_EQ(readNamed->value, 9);
  EXPECT_EQ(target.Size(), 2);
}

// An attribute without record, or one whose record starts at a higher level, is not written:
// the object writes what it writes without attributes.
TEST_F(KyrOrxStreamAttributeRecord, AttributeWithoutRecord_LeavesTheBytesAsTheyWere) {
  const std::vector<uint8_t> bare = Write();
  RecordedAttribute* attribute = Hang(1);
  attribute->recorded = false;
  EXPECT_EQ(Write(), bare);
  attribute->recorded = true;
  const std::vector<uint8_t> belowItsLevel = Write(999);
  root_->RemoveAttribute(attribute);
  EXPECT_EQ(belowItsLevel, Write(999));
}

// A class that the reader cannot make, and a reader that leaves fields unread, are stream
// errors; nothing of the reading stays in the target.
TEST_F(KyrOrxStreamAttributeRecord, UnknownOrPartlyReadSections_AreRefused) {
  Hang<UnmadeAttribute>(5);
  EXPECT_EQ(ErrorOf(Write()), KyrOrxStreamError::kUnknownType);
  root_->RemoveAttribute(root_->GetFirstAttribute());
  Hang(6);
  RecordedAttribute::leaveUnread = true;
  EXPECT_EQ(ErrorOf(Write()), KyrOrxStreamError::kUnreadData);
  RecordedAttribute::leaveUnread = false;
  EXPECT_EQ(ErrorOf(Write()), 0);
}
}  // namespace
