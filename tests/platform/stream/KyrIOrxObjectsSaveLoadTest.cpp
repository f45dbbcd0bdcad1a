#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrIOrxObjectsLoad.h"
#include "KyrIOrxObjectsSave.h"
#include "KyrListPtrOf.h"
#include "KyrOrxMemoryStream.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxStreamFormatLevels.h"
#include "KyrOrxStreamVersion.h"
#include "KyrStreamTestNode.h"

namespace {

constexpr int kLevel = kKyrOrxStreamLevelModelBlocks;

// A node whose writer calls `raise` first when `where` says so.
class FailingNode : public KyrStreamTestNode {
 public:
  enum class Where { kNowhere, kWriter };
  FailingNode(KyrOrxContainer* c, Where where, std::function<void()> raise)
      : KyrStreamTestNode(c, kLeafType), where_(where), raise_(std::move(raise)) {}
  void Stream(KyrOrxStream& stream) const override {
    if (where_ == Where::kWriter) raise_();
    KyrStreamTestNode::Stream(stream);
  }

 private:
  Where where_;
  std::function<void()> raise_;
};

class KyrIOrxObjectsSaveLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrStreamTestNode::Register();
    KyrStreamTestNode::readOnlyValue = false;
  }
  KyrStreamTestNode* Node(int type, int value) {
    auto* node = new KyrStreamTestNode(&source_, type);
    node->value = value;
    return node;
  }
  KyrGeoFactory source_;
  KyrGeoFactory target_;
};

// Objects saved into memory load into a new factory unchanged: same tags, values, links, roots
// in the order saved; an object that two roots share comes back once.
TEST_F(KyrIOrxObjectsSaveLoad, SavedObjects_LoadBackWithTheirTagsAndLinks) {
  Node(KyrStreamTestNode::kLeafType, 0);  // takes tag 1: the saved objects start above it
  KyrStreamTestNode* leaf = Node(KyrStreamTestNode::kLeafType, 11);
  KyrStreamTestNode* first = Node(KyrStreamTestNode::kNodeType, 22);
  KyrStreamTestNode* second = Node(KyrStreamTestNode::kNodeType, 33);
  first->AddLink(leaf);
  second->AddLink(leaf);
  KyrListPtrKyrIOrxObject objects;
  objects.Append(second->GetInterface());
  objects.Append(first->GetInterface());

  KyrOrxMemoryStream saved;
  EXPECT_EQ(saved.GetType(), KyrOrxMemoryStream::kMemoryType);
  saved.ClearSavingOption();
  ASSERT_EQ(KyrIOrxObjectsSave::Save(saved, objects, kLevel), KyrIOrxObjectsSave::kSaved);
  ASSERT_GT(saved.GetLength(), 0u);

  std::vector<uint8_t> copy(saved.GetLength());
  ASSERT_EQ(saved.GetMemoryCopy(copy.data(), copy.size()), copy.size());
  KyrOrxMemoryStream toLoad(copy.data(), copy.size());
  copy.assign(copy.size(), 0);  // the stream keeps its own bytes
  KyrListPtrKyrIOrxObject loaded;
  ASSERT_EQ(KyrIOrxObjectsLoad::Load(toLoad, target_, loaded), KyrIOrxObjectsLoad::kLoaded);
  ASSERT_EQ(loaded.Size(), 2);
  EXPECT_EQ(target_.Size(), 3);
  const KyrStreamTestNode* nodes[2] = {second, first};
  const KyrStreamTestNode* readLeaf = nullptr;
  for (int i = 1; i <= 2; ++i) {
    auto* read = static_cast<KyrStreamTestNode*>(loaded[i]->GetBoundImplementation());
    EXPECT_EQ(read->GetFactory(), &target_);
    EXPECT_EQ(read->GetTag(), nodes[i - 1]->GetTag());
    EXPECT_EQ(read->value, nodes[i - 1]->value);
    ASSERT_EQ(read->GetLinks().size(), 1u);
    EXPECT_EQ(read->GetLinks()[0]->GetTag(), leaf->GetTag());
    EXPECT_EQ(read->GetLinks()[0]->value, 11);
    if (readLeaf) {
      EXPECT_EQ(read->GetLinks()[0], readLeaf);
    }
    readLeaf = read->GetLinks()[0];
  }
}

// A save that cannot be made answers its code, writes nothing and leaves the stream empty.
struct SaveRefusal {
  const char* name;
  int code;
  bool nullEntry;
  bool streamable;
  bool writerRaisesStreamError;
};

void PrintTo(const SaveRefusal& row, std::ostream* os) { *os << row.name; }

class KyrIOrxObjectsSaveRefusal : public KyrIOrxObjectsSaveLoad,
                                  public ::testing::WithParamInterface<SaveRefusal> {};

TEST_P(KyrIOrxObjectsSaveRefusal, Save_AnswersCodeAndLeavesStreamEmpty) {
  const SaveRefusal& row = GetParam();
  auto* node = new FailingNode(
      &source_,
      row.writerRaisesStreamError ? FailingNode::Where::kWriter : FailingNode::Where::kNowhere,
      [] { KYR_THROW(KyrOrxStreamError(KyrOrxStreamError::kMisuse, "test")); });
  node->streamable = row.streamable;
  KyrListPtrKyrIOrxObject objects;
  objects.Append(Node(KyrStreamTestNode::kLeafType, 1)->GetInterface());
  objects.Append(row.nullEntry ? nullptr : node->GetInterface());
  KyrOrxMemoryStream stream;
  stream.SetBytes({1, 2, 3});
  EXPECT_EQ(KyrIOrxObjectsSave::Save(stream, objects, kLevel), row.code);
  EXPECT_EQ(stream.GetLength(), 0u);
}

const SaveRefusal kSaveRefusals[] = {
    {"NullEntry", KyrIOrxObjectsSave::kNoImplementation, true, true, false},
    {"NotStreamable", KyrIOrxObjectsSave::kNotStreamable, false, false, false},
    {"WriterStreamError", KyrIOrxObjectsSave::kStreamFailed, false, true, true},
};

INSTANTIATE_TEST_SUITE_P(Rows, KyrIOrxObjectsSaveRefusal, ::testing::ValuesIn(kSaveRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// An error of a writer that is not a stream error is not the save's: it goes on to the caller.
TEST_F(KyrIOrxObjectsSaveLoad, WriterModelError_PassesThrough) {
  auto* node = new FailingNode(&source_, FailingNode::Where::kWriter,
                               [] { KYR_THROW(KyrInputError("TestError")); });
  KyrListPtrKyrIOrxObject objects;
  objects.Append(node->GetInterface());
  KyrOrxMemoryStream stream;
  EXPECT_THROW(KyrIOrxObjectsSave::Save(stream, objects, kLevel), KyrInputError);
  EXPECT_EQ(stream.GetLength(), 0u);
}

// A load that cannot be made answers its code and leaves the target and the list as they were:
// no bytes, or bytes cut anywhere in the stream.
TEST_F(KyrIOrxObjectsSaveLoad, EmptyOrCutStream_AnswersCodeAndLoadsNothing) {
  KyrListPtrKyrIOrxObject loaded;
  KyrOrxMemoryStream empty;
  EXPECT_EQ(KyrIOrxObjectsLoad::Load(empty, target_, loaded), KyrIOrxObjectsLoad::kEmptyStream);

  KyrStreamTestNode* node = Node(KyrStreamTestNode::kNodeType, 5);
  node->AddLink(Node(KyrStreamTestNode::kLeafType, 6));
  KyrListPtrKyrIOrxObject objects;
  objects.Append(node->GetInterface());
  KyrOrxMemoryStream saved;
  ASSERT_EQ(KyrIOrxObjectsSave::Save(saved, objects, kLevel), KyrIOrxObjectsSave::kSaved);
  for (std::size_t length = 1; length < saved.GetLength(); length += 7) {
    KyrOrxMemoryStream cut(saved.GetBytes().data(), length);
    EXPECT_EQ(KyrIOrxObjectsLoad::Load(cut, target_, loaded), KyrIOrxObjectsLoad::kStreamFailed)
        << length;
    EXPECT_EQ(target_.Size(), 0) << length;
  }
  EXPECT_EQ(loaded.Size(), 0);
}

// The copy of a memory stream never writes past the buffer it is given.
TEST_F(KyrIOrxObjectsSaveLoad, MemoryCopy_StopsAtTheBufferEnd) {
  const std::vector<uint8_t> bytes = {1, 2, 3, 4, 5};
  KyrOrxMemoryStream stream(bytes.data(), bytes.size());
  uint8_t buffer[4] = {9, 9, 9, 9};
  EXPECT_EQ(stream.GetMemoryCopy(buffer, 3), 3u);
  EXPECT_EQ(buffer[2], 3);
  EXPECT_EQ(buffer[3], 9);
  EXPECT_EQ(stream.GetMemoryCopy(nullptr, 5), 0u);
}

// The saved-model version lets the persistency check run by default and refuses values below 1.
TEST(KyrOrxStreamVersionOfNOrxSaved, DefaultAndSetter_GateValues) {
  EXPECT_GE(kKyrOrxStreamVersionOfNOrxSavedDefault, kKyrOrxStreamLevelPersistencyCheck);
  EXPECT_EQ(KyrOrxStreamVersionOfNOrxSaved(), kKyrOrxStreamVersionOfNOrxSavedDefault);
  EXPECT_EQ(KyrOrxSetStreamVersionOfNOrxSaved(0), -1);
  EXPECT_EQ(KyrOrxSetStreamVersionOfNOrxSaved(kKyrOrxStreamLevelPersistencyCheck - 1),
            kKyrOrxStreamVersionOfNOrxSavedDefault);
  EXPECT_EQ(KyrOrxStreamVersionOfNOrxSaved(), kKyrOrxStreamLevelPersistencyCheck - 1);
  EXPECT_EQ(KyrOrxStreamVersionOfKyrPartSaved(), kKyrOrxStreamVersionOfKyrPartSavedDefault);
  KyrOrxSetStreamVersionOfNOrxSaved(kKyrOrxStreamVersionOfNOrxSavedDefault);
}

}  // namespace
