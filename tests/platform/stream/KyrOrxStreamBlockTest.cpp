#include <gtest/gtest.h>

#include <cstdint>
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
