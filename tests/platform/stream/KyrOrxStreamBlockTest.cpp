#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrListPtrOf.h"
#include "KyrOrxIncrementalStreamGlobalData.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamBinder.h"
#include "KyrOrxStreamError.h"
#include "KyrStreamTestHolder.h"
#include "KyrStreamTestNode.h"

namespace {

class KyrOrxStreamBlock : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrStreamTestNode::Register();
    KyrOrxStreamBinder::RegisterConstructor(KyrStreamTestHolder::kHolderType,
                                            &KyrStreamTestHolder::Make);
  }
};

TEST_F(KyrOrxStreamBlock, ListInsideARecord_ComesWithItsRecordsAheadAndReadsBack) {
  KyrGeoFactory source;
  auto* holder = new KyrStreamTestHolder(&source);
  auto* leaf = new KyrStreamTestNode(&source, KyrStreamTestNode::kLeafType);
  auto* node = new KyrStreamTestNode(&source, KyrStreamTestNode::kNodeType);
  leaf->value = 5;
  node->value = 6;
  node->AddLink(leaf);
  holder->held.Append(node->GetInterface());
  holder->held.Append(nullptr);
  holder->held.Append(leaf->GetInterface());
  holder->after = 77;

  KyrOrxStream out;
  out.BeginWrite(1011, 0);
  out.WriteObjects({holder});
  const std::vector<uint8_t> bytes = out.EndWrite();

  KyrGeoFactory target;
  KyrOrxStream in;
  in.BeginRead(bytes);
  const auto roots = in.ReadObjects(target);
  ASSERT_EQ(roots.size(), 1u);
  auto* read = static_cast<KyrStreamTestHolder*>(roots[0]);
  EXPECT_EQ(read->after, 77);
  ASSERT_EQ(read->held.Size(), 3);
  EXPECT_EQ(read->held[2], nullptr);
  auto* readNode = static_cast<KyrStreamTestNode*>(read->held[1]->GetImpl());
  auto* readLeaf = static_cast<KyrStreamTestNode*>(read->held[3]->GetImpl());
  EXPECT_EQ(readNode->value, 6);
  EXPECT_EQ(readLeaf->value, 5);
  EXPECT_EQ(readNode->GetLinks()[0], readLeaf);
  EXPECT_EQ(read->stateOfFirstHeld, KyrOrxStreamImpl::kStateRead);
  EXPECT_EQ(target.Size(), 3);
}

TEST_F(KyrOrxStreamBlock, ListOutsideABlockOrUnclosedBlock_RaisesMisuse) {
  KyrOrxStream out;
  out.BeginWrite(1011, 0);
  KyrListPtrKyrIOrxObject list;
  int number = 0;
  try {
    out.GetImpl()->WriteListOfLinkedObjects(list, "L", 0);
  } catch (const KyrOrxStreamError& e) {
    number = e.GetNumber();
  }
  EXPECT_EQ(number, KyrOrxStreamError::kMisuse);
  out.GetImpl()->OpenFactoryForWrite(nullptr, 0);
  number = 0;
  try {
    out.EndWrite();
  } catch (const KyrOrxStreamError& e) {
    number = e.GetNumber();
  }
  EXPECT_EQ(number, KyrOrxStreamError::kMisuse);
}

TEST_F(KyrOrxStreamBlock, StreamState_IncrementalSaveRegistrationsAndReports) {
  KyrOrxStream stream;
  KyrOrxStreamImpl* impl = stream.GetImpl();
  EXPECT_FALSE(impl->IsIncrementalSave());
  EXPECT_EQ(impl->GetIncrementalStreamGlobalData(), nullptr);
  KyrOrxIncrementalStreamGlobalData data;
  impl->SetIncrementalSave(true, &data);
  EXPECT_TRUE(impl->IsIncrementalSave());
  EXPECT_EQ(impl->GetIncrementalStreamGlobalData(), &data);
  EXPECT_FALSE(impl->IsGeomUtilRegistrationOn());
  impl->SetGeomUtilRegistration(true);
  impl->RegisterGeomUtil(3u);
  impl->RegisterGeomUtil(3u, 1, 12);
  EXPECT_EQ(impl->GetGeomUtilRegistrationCount(), 2);
  EXPECT_TRUE(impl->IsAllowedToStream());
  impl->ReportError(nullptr);
  EXPECT_EQ(impl->GetErrorReportCount(), 1);
}

TEST_F(KyrOrxStreamBlock, Transaction_KnowsTheObjectsOfTheClosureBeingWritten) {
  // A writer asks whether an object it refers to is written by the same stream.
  struct Asking : KyrStreamTestNode {
    explicit Asking(KyrOrxContainer* c) : KyrStreamTestNode(c, kNodeType) {}
    mutable std::vector<bool> answers;
    KyrOrxObject* outside = nullptr;
    void Stream(KyrOrxStream& stream) const override {
      KyrStreamTestNode::Stream(stream);
      KyrOrxStreamImpl* impl = stream.GetImpl();
      answers.push_back(impl->IsOfCurrentStreamTransaction(this));
      answers.push_back(impl->IsOfCurrentStreamTransaction(GetLinks()[0]));
      answers.push_back(impl->IsOfCurrentStreamTransaction(outside));
    }
  };
  KyrGeoFactory source;
  auto* asking = new Asking(&source);
  auto* leaf = new KyrStreamTestNode(&source, KyrStreamTestNode::kLeafType);
  asking->outside = new KyrStreamTestNode(&source, KyrStreamTestNode::kLeafType);
  asking->AddLink(leaf);
  KyrOrxStream out;
  out.BeginWrite(1011, 0);
  out.WriteObjects({asking});
  EXPECT_EQ(asking->answers, (std::vector<bool>{true, true, false}));
}

TEST_F(KyrOrxStreamBlock, TransactionAndStreamTag_KnowWhatTheRecordsBeforeNamed) {
  // The root names a few nodes; the first names a leaf that no other record names; every later
  // node asks about that leaf while it is written (whether the stream writes it, or its tag):
  // the record that named it is written already. Each question in a stream of its own, so that
  // neither is asked after the other.
  enum class Question { kTransaction, kStreamTag };
  struct Asking : KyrStreamTestNode {
    explicit Asking(KyrOrxContainer* c) : KyrStreamTestNode(c, kNodeType) {}
    Question question = Question::kTransaction;
    mutable std::vector<int> answers;
    const KyrOrxObject* about = nullptr;
    void Stream(KyrOrxStream& stream) const override {
      KyrStreamTestNode::Stream(stream);
      if (!about) return;
      KyrOrxStreamImpl* impl = stream.GetImpl();
      answers.push_back(question == Question::kTransaction
                            ? (impl->IsOfCurrentStreamTransaction(about) ? 1 : 0)
                            : impl->GetStreamTag(about));
    }
  };
  for (Question question : {Question::kTransaction, Question::kStreamTag}) {
    SCOPED_TRACE(question == Question::kTransaction ? "transaction" : "stream tag");
    KyrGeoFactory source;
    auto* root = new KyrStreamTestNode(&source, KyrStreamTestNode::kNodeType);
    std::vector<Asking*> nodes;
    for (int i = 0; i < 12; ++i) {
      nodes.push_back(new Asking(&source));
      nodes.back()->question = question;
      root->AddLink(nodes.back());
    }
    auto* leaf = new KyrStreamTestNode(&source, KyrStreamTestNode::kLeafType);
    nodes[0]->AddLink(leaf);
    for (std::size_t i = 1; i < nodes.size(); ++i) nodes[i]->about = leaf;
    KyrOrxStream out;
    out.BeginWrite(1011, 0);
    out.WriteObjects({root});
    out.EndWrite();
    const int expected = question == Question::kTransaction ? 1 : leaf->GetTag();
    for (std::size_t i = 1; i < nodes.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(nodes[i]->answers, (std::vector<int>{expected}));
    }
  }
}

TEST_F(KyrOrxStreamBlock, Transaction_InsideAnInnerBlock_KnowsWhatTheOuterRecordNamed) {
  // The outer record names a linked object, then writes an inner block whose record asks about
  // it while the outer record is still being written.
  struct Asking : KyrStreamTestNode {
    explicit Asking(KyrOrxContainer* c) : KyrStreamTestNode(c, kNodeType) {}
    mutable std::vector<bool> answers;
    const KyrOrxObject* about = nullptr;
    void Stream(KyrOrxStream& stream) const override {
      KyrStreamTestNode::Stream(stream);
      answers.push_back(stream.GetImpl()->IsOfCurrentStreamTransaction(about));
    }
  };
  struct Outer : KyrStreamTestHolder {
    using KyrStreamTestHolder::KyrStreamTestHolder;
    const KyrOrxObject* named = nullptr;
    void Stream(KyrOrxStream& stream) const override {
      KyrOrxStreamImpl* impl = stream.GetImpl();
      impl->WriteLinkedObjectsCount(this, 1, 0);
      impl->WriteObject(GetInterface(), named, "Named", 0);
      impl->OpenFactoryForWrite(GetFactory(), 0);
      impl->WriteListOfLinkedObjects(held, "Held", 0);
      impl->CloseFactoryForWrite();
    }
  };
  KyrGeoFactory source;
  auto* outer = new Outer(&source);
  auto* named = new KyrStreamTestNode(&source, KyrStreamTestNode::kLeafType);
  auto* asking = new Asking(&source);
  outer->named = named;
  asking->about = named;
  outer->held.Append(asking->GetInterface());
  KyrOrxStream out;
  out.BeginWrite(1011, 0);
  out.WriteObjects({outer});
  out.EndWrite();
  EXPECT_EQ(asking->answers, (std::vector<bool>{true}));
}

}  // namespace

namespace {

// Two reference blocks (mode 1) of one stream: what the second names of the first's objects is
// found among the objects the first read into the same factory; read elsewhere, after a new
// scope, or with the first block skipped, the records are made anew. An object of another
// factory that has the tag of one of the first block's objects stays another object.
struct ReferenceRow {
  const char* name;
  bool secondFactory;  // the second block read into another factory
  bool newScope;       // a new scope between the blocks, on both sides
  bool foundAgain;     // the second block's node is the first block's
};

// A row shows as its name (printed as raw bytes, the row's padding would be read).
void PrintTo(const ReferenceRow& row, std::ostream* os) { *os << row.name; }

class KyrOrxStreamReferenceBlocks : public ::testing::TestWithParam<ReferenceRow> {
 protected:
  void SetUp() override { KyrStreamTestNode::Register(); }
};

void WriteBlock(KyrOrxStream& out, KyrGeoFactory* factory,
                std::initializer_list<KyrOrxObject*> objects) {
  KyrListPtrKyrIOrxObject list;
  for (KyrOrxObject* o : objects) list.Append(o->GetInterface());
  out.GetImpl()->OpenFactoryForWrite(factory, 1);
  out.GetImpl()->WriteListOfLinkedObjects(list, "L", 0);
  out.GetImpl()->CloseFactoryForWrite();
}

KyrListPtrKyrIOrxObject ReadBlock(KyrOrxStream& in, KyrGeoFactory* factory) {
  KyrListPtrKyrIOrxObject list;
  in.GetImpl()->OpenFactoryForRead(factory, 1);
  in.GetImpl()->ReadListOfLinkedObjects(list, "L", 0);
  in.GetImpl()->CloseFactoryForRead();
  return list;
}

TEST_P(KyrOrxStreamReferenceBlocks, SecondBlockFindsTheFirstBlocksObjectsOnlyInItsScope) {
  const ReferenceRow& row = GetParam();
  KyrGeoFactory source, other;
  auto* leaf = new KyrStreamTestNode(&source, KyrStreamTestNode::kLeafType);
  auto* node = new KyrStreamTestNode(&source, KyrStreamTestNode::kNodeType);
  node->AddLink(leaf);
  node->value = 3;
  // Same tag as `node`, in another factory.
  new KyrStreamTestNode(&other, KyrStreamTestNode::kLeafType);
  auto* stranger = new KyrStreamTestNode(&other, KyrStreamTestNode::kNodeType);
  ASSERT_EQ(stranger->GetTag(), node->GetTag());
  stranger->value = 9;

  KyrOrxStream out;
  out.BeginWrite(1011, 0);
  WriteBlock(out, &source, {node});
  if (row.newScope) out.GetImpl()->NewReferenceScope();
  WriteBlock(out, &source, {node, stranger});
  const std::vector<uint8_t> bytes = out.EndWrite();

  KyrGeoFactory target, elsewhere;
  KyrOrxStream in;
  in.BeginRead(bytes);
  const KyrListPtrKyrIOrxObject first = ReadBlock(in, &target);
  if (row.newScope) in.GetImpl()->NewReferenceScope();
  const KyrListPtrKyrIOrxObject second = ReadBlock(in, row.secondFactory ? &elsewhere : &target);
  ASSERT_EQ(first.Size(), 1);
  ASSERT_EQ(second.Size(), 2);
  EXPECT_EQ(second[1] == first[1], row.foundAgain);
  auto* again = static_cast<KyrStreamTestNode*>(second[1]->GetImpl());
  EXPECT_EQ(again->value, 3);
  ASSERT_EQ(again->GetLinks().size(), 1u);
  auto* readStranger = static_cast<KyrStreamTestNode*>(second[2]->GetImpl());
  EXPECT_NE(second[2], first[1]);
  EXPECT_EQ(readStranger->value, 9);
  // Found again, the node and its leaf are not made a second time.
  const int made = target.Size() + elsewhere.Size();
  EXPECT_EQ(made, row.foundAgain ? 3 : 5);
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrOrxStreamReferenceBlocks,
                         ::testing::Values(ReferenceRow{"SameFactory", false, false, true},
                                           ReferenceRow{"OtherFactory", true, false, false},
                                           ReferenceRow{"NewScope", false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KyrOrxStreamReferenceBlocksSkip, ReaderThatSkipsTheFirstBlock_MakesTheRecordsAnew) {
  KyrStreamTestNode::Register();
  KyrGeoFactory source;
  auto* node = new KyrStreamTestNode(&source, KyrStreamTestNode::kLeafType);
  node->value = 4;
  KyrOrxStream out;
  out.BeginWrite(1011, 0);
  out.OpenWriteStreamHeader(1);
  WriteBlock(out, &source, {node});
  out.CloseWriteStreamHeader();
  WriteBlock(out, &source, {node});
  const std::vector<uint8_t> bytes = out.EndWrite();

  KyrGeoFactory target;
  KyrOrxStream in;
  in.BeginRead(bytes);
  in.CloseReadStreamHeader(in.OpenReadStreamHeader(1));
  const KyrListPtrKyrIOrxObject list = ReadBlock(in, &target);
  ASSERT_EQ(list.Size(), 1);
  EXPECT_EQ(static_cast<KyrStreamTestNode*>(list[1]->GetImpl())->value, 4);
  EXPECT_EQ(target.Size(), 1);
}

}  // namespace
