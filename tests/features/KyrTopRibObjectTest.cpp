// The rib objects: their tags and the counter's reset, the ownership that deletes owned objects,
// the typed conversions, the filtered flush of errors, the checks, and the trace lines.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrObjectModel.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopRibObject.h"
#include "KyrVqFace.h"

namespace {

// A rib object that records its destruction, and throws on request.
class Recorder : public KyrTopRibObject {
 public:
  Recorder(std::vector<int>* deleted, int name) : deleted_(deleted), name_(name) {}
  ~Recorder() override {
    if (deleted_) deleted_->push_back(name_);
  }
  void InvalidInput() { RIBThrow_InvInput(); }
  void BadTopology() { RIBThrow_BadTopo(); }
  void Problem() { NotifyProblem(); }

 private:
  std::vector<int>* deleted_;
  int name_;
};

class KyrTopRibObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrTopRibObject::ResetMinOperatorLevelForReset();
    KyrOrxOutput::RedirectStandardToStrings(true);
    ForgetOwedMembersMet();
  }
  void TearDown() override {
    KyrOrxOutput::RedirectStandardToStrings(false);
    KyrTopRibObject::ResetMinOperatorLevelForReset();
    EXPECT_TRUE(NoOwedMemberMet());
  }
};

TEST_F(KyrTopRibObjectTest, Tags_FromOneCounterThatResetsFromALevelOn) {
  KyrTopRibObject::ResetMaxTag(0);
  KyrTopRibObject first;
  KyrTopRibObject second;
  EXPECT_EQ(first.GetTag(), 1u);
  EXPECT_EQ(second.GetTag(), 2u);
  KyrTopRibObject copy(first);
  EXPECT_EQ(copy.GetTag(), 3u) << "a copy takes the next tag";
  copy = second;
  EXPECT_EQ(copy.GetTag(), 3u) << "an assignment keeps the own tag";

  KyrTopRibObject::ResetMaxTag(5);
  EXPECT_EQ(KyrTopRibObject::_MinOperatorLevelForReset, 5);
  KyrTopRibObject::ResetMaxTag(4);
  KyrTopRibObject afterRefused;
  EXPECT_EQ(afterRefused.GetTag(), 1u) << "a lower level changes nothing";
  KyrTopRibObject::ResetMaxTag(5);
  KyrTopRibObject afterEqual;
  EXPECT_EQ(afterEqual.GetTag(), 1u) << "an equal level resets";
  EXPECT_TRUE(afterEqual.CheckIfAlive());
}

TEST_F(KyrTopRibObjectTest, Ownership_OwnerDeletesTheLastLinkedFirst) {
  std::vector<int> deleted;
  auto* owner = new Recorder(&deleted, 0);
  auto* a = new Recorder(&deleted, 1);
  auto* b = new Recorder(&deleted, 2);
  auto* c = new Recorder(&deleted, 3);
  owner->LinkForDelete(a);
  owner->LinkForDelete(b);
  owner->LinkForDelete(c);
  owner->LinkForDelete(nullptr);
  EXPECT_EQ(b->GetOwner(), owner);
  Recorder other(nullptr, 9);
  other.LinkForDelete(b);
  EXPECT_EQ(b->GetOwner(), owner) << "the first owner stays";
  delete b;  // leaves its owner's list
  EXPECT_EQ(deleted, (std::vector<int>{2}));
  delete owner;
  EXPECT_EQ(deleted, (std::vector<int>{2, 0, 3, 1}));
}

TEST_F(KyrTopRibObjectTest, Problems_CountedAndResetByAssignment) {
  Recorder object(nullptr, 0);
  object.Problem();
  object.Problem();
  EXPECT_EQ(object.GetProblemCount(), 2u);
  object = Recorder(nullptr, 1);
  EXPECT_EQ(object.GetProblemCount(), 0u);
  EXPECT_EQ(RunStopOf([&] { object.InvalidInput(); }), "TopOpIntInvalidInput");
  EXPECT_EQ(RunStopOf([&] { object.BadTopology(); }), "TopOpIntBadTopology");
  EXPECT_EQ(RunStopOf([] { KyrTopRibObject::ThrowInternalError(); }),
            "TopOpIntRibbonInternalError");
  KyrOrxOutput out;
  object.Dump(out);
  EXPECT_EQ(out.GetText(), "Method Dump not implemented for this class.\n");
}

TEST_F(KyrTopRibObjectTest, Conversions_RefuseNullAndOtherKindsWithAReport) {
  KyrGeoFactory factory;
  KyrTestBrep brep{factory};
  KyrTestBrep::Solid solid = brep.MakeClosedCube();
  auto* face = dynamic_cast<KyrCell*>(solid.faces[0]->GetInterface());
  ASSERT_NE(face, nullptr);
  const long before = KyrOrxnullHooks::Count();
  EXPECT_EQ(KyrTopRibObject::ConvertToCell(face), face);
  EXPECT_EQ(KyrTopRibObject::ConvertToGeometry(face), face);
  EXPECT_EQ(KyrOrxnullHooks::Count(), before);
  EXPECT_EQ(KyrTopRibObject::ConvertToEdge(face), nullptr);
  EXPECT_EQ(KyrTopRibObject::ConvertToBody(nullptr), nullptr);
  EXPECT_EQ(KyrTopRibObject::ConvertToGeometry(nullptr), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), before + 3);
}

// The face conversion refuses an edge and null with one report each.
TEST_F(KyrTopRibObjectTest, ConvertToFace_AnEdgeOrNullIsRefusedWithOneReport) {
  KyrGeoFactory factory;
  KyrTestBrep brep{factory};
  brep.MakeClosedCube();
  KyrListPtrKyrCell edges, faces;
  brep.BodyItf()->GetAllCells(edges, 1);
  brep.BodyItf()->GetAllCells(faces, 2);
  ASSERT_GT(edges.Size(), 0);
  ASSERT_GT(faces.Size(), 0);
  long before = KyrOrxnullHooks::Count();
  EXPECT_EQ(KyrTopRibObject::ConvertToFace(faces[1]), dynamic_cast<KyrFace*>(faces[1]));
  EXPECT_EQ(KyrOrxnullHooks::Count(), before);
  for (KyrCell* refused : {edges[1], static_cast<KyrCell*>(nullptr)}) {
    before = KyrOrxnullHooks::Count();
    EXPECT_EQ(KyrTopRibObject::ConvertToFace(refused), nullptr);
    EXPECT_EQ(KyrOrxnullHooks::Count(), before + 1);
  }
  EXPECT_EQ(KyrTopRibObject::ConvertToGeometry(edges[1]), edges[1]) << "any non-null pointer";
}

TEST_F(KyrTopRibObjectTest, FilteredFlush_KeepsMemoryAndInterruptionErrors) {
  KyrError* none = nullptr;
  EXPECT_FALSE(KyrTopRibObject::FilteredFlush(none));
  KyrOrxNoMoreMemory memory;
  KyrError* pointer = &memory;
  EXPECT_FALSE(KyrTopRibObject::FilteredFlush(pointer));
  EXPECT_EQ(pointer, &memory);
  EXPECT_FALSE(memory.IsFlushed());
  KyrInputError interrupted("MathInteruptedOperator_ERR_110", "KyrMathematics");
  pointer = &interrupted;
  EXPECT_FALSE(KyrTopRibObject::FilteredFlush(pointer));
  EXPECT_EQ(pointer, &interrupted);
  KyrInputError other("TopOpInAllTopo_ERR_7505", "KyrTopologicalOperators");
  pointer = &other;
  EXPECT_TRUE(KyrTopRibObject::FilteredFlush(pointer));
  EXPECT_EQ(pointer, nullptr);
  EXPECT_TRUE(other.IsFlushed());
}

TEST_F(KyrTopRibObjectTest, CheckKO_StopsOnlySevereChecksAboveLevelOne) {
  const unsigned int saved = KyrTopRibObject::_CheckOption;
  KyrTopRibObject object;
  KyrTopRibObject::_CheckOption = 1;
  object.CheckKO("open ribbon", true);
  EXPECT_NE(
      KyrOrxOutput::GetErr().GetText().find(" ******** KyrTopRib failed: open ribbon ******** \n"),
      std::string::npos);
  KyrTopRibObject::_CheckOption = 2;
  object.CheckKO("mild", false);
  EXPECT_EQ(RunStopOf([&] { object.CheckKO("severe", true); }), "TopOpIntRibbonInternalError");
  KyrTopRibObject::_CheckOption = saved;
}

TEST_F(KyrTopRibObjectTest, Trace_ExpandsObjectsAtTheVerboseLevel) {
  ASSERT_EQ(KyrTopRibTraceObject::GetVerboseLevel(), 0) << "no verbose level in the tests";
  KyrTopRibObject::ResetMaxTag(0);
  std::vector<KyrTopRibTraceObject> made(12);
  KyrTopRibTraceObject& twelfth = made.back();
  ASSERT_EQ(twelfth.GetTag(), 12u);
  EXPECT_STREQ(twelfth.GetClassNameW(), "KyrTopRibTraceObject");
  twelfth.Trace("#t : Non skin body given", nullptr, 0);
  EXPECT_EQ(KyrOrxOutput::GetOut().GetText(),
            "~@ [KyrTopRibTraceObject#12] : Non skin body given\n");

  KyrOrxOutput::RedirectStandardToStrings(true);
  twelfth.Trace("#t : Non skin body given", nullptr, 1);
  EXPECT_EQ(KyrOrxOutput::GetOut().GetText(), "") << "above the verbose level";

  KyrOrxOutput::RedirectStandardToStrings(true);
  std::vector<KyrTopRibTraceObject*> list = {&made[0], &made[1], nullptr};
  twelfth.Trace("#o then #l and #o", &list, 0);
  EXPECT_EQ(KyrOrxOutput::GetOut().GetText(),
            "~@ [KyrTopRibTraceObject#1] then [KyrTopRibTraceObject#2],  and #o\n")
      << "#l writes the rest; #o past the end is copied";

  KyrOrxOutput::RedirectStandardToStrings(true);
  std::vector<KyrTopRibTraceObject*> nulls = {nullptr};
  twelfth.Trace("#o #l#", &nulls, 0);
  EXPECT_EQ(KyrOrxOutput::GetOut().GetText(), "~@ #o #l#\n");
  KyrOrxOutput::RedirectStandardToStrings(true);
  std::vector<KyrTopRibTraceObject*> twoNulls = {nullptr, nullptr};
  twelfth.Trace("#l!", &twoNulls, 0);
  EXPECT_EQ(KyrOrxOutput::GetOut().GetText(), "~@ #l!\n") << "a #l that wrote nothing is copied";
  KyrOrxOutput::RedirectStandardToStrings(true);
  twelfth.Trace("#o", nullptr, 0);
  EXPECT_EQ(KyrOrxOutput::GetOut().GetText(), "~@ #o\n");
}

// Every rib object, of the base or of a derived class, reports the one meta class of the family,
// made over the platform's root.
TEST_F(KyrTopRibObjectTest, MetaClass_OneForTheFamilyOverTheRoot) {
  const KyrOrxVirtualMetaClass* meta = KyrTopRibObject::StaticMetaClass();
  ASSERT_NE(meta, nullptr);
  EXPECT_STREQ(meta->ClassName(), "KyrTopRibObject");
  EXPECT_EQ(meta->GetBase(), KyrOrxVirtualMetaClass::OrxVirtual());
  EXPECT_EQ(KyrTopRibObject::KyrTopRibObject_MetaClass(), meta);
  std::vector<int> deleted;
  Recorder derived(&deleted, 1);
  KyrTopRibTraceObject trace;
  EXPECT_EQ(derived.GetMetaClass(), meta);
  EXPECT_EQ(trace.GetMetaClass(), meta);
  EXPECT_TRUE(trace.GetMetaClass()->IsAKindOf("KyrOrxVirtual"));
}

}  // namespace
