// The groups of a box's cell manifolds: the lists they hand out, their specification, record
// and dump, the loader of the interface objects, and the thread groups with their thread
// specification.

#include <gtest/gtest.h>

#include <string>

#include "KyrDRepGroup.h"
#include "KyrDRepLabelTestFixture.h"
#include "KyrGroupParameters.h"
#include "KyrIPGMDRepGroupThreadImpl.h"
#include "KyrMathAxis.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrMetaClass.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrString.h"
#include "KyrtfoBodyUtil.h"
#include "KyrTestOwedMembers.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

namespace {

// A group specification that records one short and counts its records.
class TestSpecification : public KyrGroupSpecParams {
 public:
  explicit TestSpecification(short value = 0) : value_(value) {}
  KyrManifoldAttribute* BuildImageAttribute(KyrCellManifoldsManager*, const KyrMathTransformation&,
                                            const KyrListPtrKyrCellManifold&,
                                            const KyrMathTransformation*) override {
    // The tests of this file ask for no image attribute, so an empty answer is enough to make the
    // class concrete.
    return nullptr;
  }
  long UpdateSpecificParameters() override { return 0; }
  // Stream and UnStream must stay matched at one short. Record_OfAnotherVersion writes that short
  // by hand, so a change here has to be made there as well.
  void Stream(KyrOrxStream& stream) const override { stream.WriteShort(value_, "Test"); }
  void UnStream(KyrOrxStream& stream) override { stream.ReadShort(value_, "Test"); }
  void Dump(KyrOrxOutput& out) const override { out << "TestSpecification " << value_; }
  short value_;
};

// A group kind whose specification is the test specification.
class TestGroup : public KyrDRepGroup {
 public:
  using KyrDRepGroup::KyrDRepGroup;
  // The name is written ahead of the group's record, so a reader must take it from the stream
  // before calling UnStream.
  const char* GetTypeStreamRef() const override { return "TestGroup"; }
  // The new specification is returned with its creation reference, which passes to the group:
  // after a read its count is 1, not 2.
  KyrGroupSpecParams* LoadGroupSpecParams(KyrOrxStream& stream) override {
    auto* specification = new TestSpecification;
    specification->UnStream(stream);
    return specification;
  }
};

class KyrDRepGroupTest : public KyrBoxLabelFixture {
 protected:
  // Gives the first cell manifold of each indexed datum manifold; the indices start at 0, the
  // lists at 1. Calling it again with the same index yields the same manifold, so the tests can
  // compare pointers with a fresh call.
  KyrListPtrKyrCellManifold Cms(std::initializer_list<size_t> indices) const {
    KyrListPtrKyrCellManifold list;
    for (size_t i : indices) {
      // A new list for each index makes cms[1] belong to this datum manifold, whatever earlier
      // turns of the loop collected.
      KyrListPtrKyrCellManifold cms;
      Datum(i)->GetCellManifolds(cms);
      list.Append(cms[1]);
    }
    return list;
  }
};

TEST_F(KyrDRepGroupTest, Lists_WithAndWithoutSides) {
  KyrDRepGroupThread plain(Cms({0, 1}), Cms({2, 3, 4}), nullptr, nullptr);
  EXPECT_EQ(plain.GetAsDRepGroupThread(), &plain);
  EXPECT_STREQ(plain.GetTypeStreamRef(), "KyrDRepGroupThread");
  // The list starts with a manifold that is not in the group. The size of 2 afterwards shows that
  // the call replaces the content and does not append to it.
  KyrListPtrKyrCellManifold cms = Cms({5});
  plain.GetCellManifoldGroup(cms);
  EXPECT_EQ(cms.Size(), 2);
  EXPECT_EQ(cms[1], Cms({0})[1]);
  KyrListPtrKyrCellManifold contextual;
  KyrListValShort sides;
  // The stray 7 must disappear as well: a group made without sides answers one 0 for each
  // contextual manifold.
  sides.Append(7);
  plain.GetContextualGroup(contextual, sides);
  ASSERT_EQ(contextual.Size(), 3);
  ASSERT_EQ(sides.Size(), 3);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(sides[i], 0);
  // The given sides run parallel to the contextual manifolds, one for each in the same order.
  KyrListValShort given;
  given.Append(1);
  given.Append(-1);
  KyrDRepGroupThread sided(Cms({0}), Cms({2, 3}), &given, nullptr);
  sided.GetContextualGroup(contextual, sides);
  ASSERT_EQ(sides.Size(), 2);
  EXPECT_EQ(sides[2], -1);
  KyrDRepGroupThread alone(Cms({0}), nullptr);
  // Both lists still hold two entries from the call before, so sizes of 0 show that a group
  // without contextual manifolds empties them.
  alone.GetContextualGroup(contextual, sides);
  EXPECT_EQ(contextual.Size(), 0);
  EXPECT_EQ(sides.Size(), 0);
  // A null specification keeps the current one (none).
  alone.SetGroupSpecParams(nullptr);
  EXPECT_EQ(alone.GetGroupSpecParams(), nullptr);
}

TEST_F(KyrDRepGroupTest, CreationWithAnEmptyList_IsANullReport) {
  const KyrMathAxis axis;
  const KyrString text;
  for (bool emptyFirst : {true, false}) {
    // The count is compared with its value just before the call, so reports made earlier do not
    // matter.
    const long before = KyrOrxnullHooks::Count();
    const KyrListPtrKyrCellManifold full = Cms({0});
    const KyrListPtrKyrCellManifold empty;
    // Either list being empty is enough for a null result, and it is reported once, not once per
    // list.
    EXPECT_EQ(KyrIPGMCreateDRepGroupThreadImpl(emptyFirst ? empty : full,
                                               emptyFirst ? full : empty, axis, 1.0, 2.0, 2.0,
                                               0.5, 1, 2.5, text, 0, 0, text),
              nullptr);
    EXPECT_EQ(KyrOrxnullHooks::Count(), before + 1);
  }
}

TEST_F(KyrDRepGroupTest, SetGroupSpecParams_HoldsOneReferenceAndReleasesItOnReplaceAndDestruction) {
  auto* first = new TestSpecification(1);
  auto* second = new TestSpecification(2);
  {
    // The group takes a reference of its own next to the creation reference, hence 2. The
    // enclosing block makes the destructor run before the last counts are checked.
    TestGroup group(Cms({0}), first);
    EXPECT_EQ(group.GetGroupSpecParams(), first);
    EXPECT_EQ(first->GetRefCount(), 2u);
    group.SetGroupSpecParams(first);  // the same one again: still one reference of the group
    EXPECT_EQ(first->GetRefCount(), 2u);
    // Null is ignored, so a specification can be replaced this way but not taken off the group.
    group.SetGroupSpecParams(nullptr);
    EXPECT_EQ(group.GetGroupSpecParams(), first);
    group.SetGroupSpecParams(second);
    EXPECT_EQ(group.GetGroupSpecParams(), second);
    EXPECT_EQ(first->GetRefCount(), 1u);
    EXPECT_EQ(second->GetRefCount(), 2u);
  }
  EXPECT_EQ(second->GetRefCount(), 1u);
  // The test still owns its creation references; the group gave back only those it had taken.
  first->Release();
  second->Release();
}

// The record read back through the stream's associated container: the lists, the sides and a
// new specification; a version other than 1 is reported, and below 1 ends the reading.
TEST_F(KyrDRepGroupTest, Record_WrittenAndReadBack) {
  KyrListValShort sides;
  sides.Append(1);
  sides.Append(-1);
  auto* specification = new TestSpecification(7);
  TestGroup written(Cms({0, 1}), Cms({2, 3}), &sides, specification);
  // The group's own reference keeps the specification alive from here on, so the pointer can still
  // be compared further down.
  specification->Release();
  KyrOrxStream out;
  StartWriting(out, 0);
  written.Stream(out);
  const std::vector<uint8_t> bytes = out.GetImpl()->TakeBytes();

  KyrOrxStream in;
  StartReading(in, bytes, 0);
  // The record refers to manifolds that already exist, and they are looked up in this factory. The
  // lists read back therefore hold the very same manifolds, not copies.
  in.SetAssociatedContainer(&factory_);
  std::string type;
  // The type name comes first in the stream. KyrLoadDRepGroupItf takes it to choose the group, but
  // this test calls UnStream directly and has to read past it.
  in.ReadString(type, "TypeStreamRef");
  EXPECT_EQ(type, "TestGroup");
  TestGroup read;
  const long before = KyrOrxnullHooks::Count();
  read.UnStream(in, nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), before);
  KyrListPtrKyrCellManifold cms;
  read.GetCellManifoldGroup(cms);
  ASSERT_EQ(cms.Size(), 2);
  EXPECT_EQ(cms[2], Cms({1})[1]);
  KyrListPtrKyrCellManifold contextual;
  KyrListValShort readSides;
  read.GetContextualGroup(contextual, readSides);
  ASSERT_EQ(contextual.Size(), 2);
  EXPECT_EQ(contextual[1], Cms({2})[1]);
  ASSERT_EQ(readSides.Size(), 2);
  EXPECT_EQ(readSides[2], -1);
  auto* readSpecification = dynamic_cast<TestSpecification*>(read.GetGroupSpecParams());
  ASSERT_NE(readSpecification, nullptr);
  // The first specification is still alive, so a different address really means a different
  // object.
  EXPECT_NE(readSpecification, specification);
  EXPECT_EQ(readSpecification->value_, 7);
  EXPECT_EQ(readSpecification->GetRefCount(), 1u);
}

TEST_F(KyrDRepGroupTest, Record_OfAnotherVersion) {
  struct Row {
    short version;
    long reports;
    int manifolds;  // read back
  };
  // A newer version is reported but read on, so its manifold arrives. Versions 0 and -3 are
  // reported and leave the group empty.
  for (const Row& row : {Row{2, 1, 1}, Row{0, 1, 0}, Row{-3, 1, 0}}) {
    SCOPED_TRACE(row.version);
    KyrOrxStream out;
    StartWriting(out, 0);
    // The record is laid out by hand without the type name: version, own manifolds, contextual
    // manifolds, sides, then the specification's short.
    out.WriteShort(row.version, "iVersion");
    TestGroup plain(Cms({0}), nullptr);
    KyrtfoBodyUtil::StreamCellManifoldList(Cms({0}), out);
    KyrtfoBodyUtil::StreamCellManifoldList(KyrListPtrKyrCellManifold(), out);
    KyrtfoBodyUtil::StreamListOfShort(KyrListValShort(), out);
    out.WriteShort(3, "Test");
    const std::vector<uint8_t> bytes = out.GetImpl()->TakeBytes();
    KyrOrxStream in;
    StartReading(in, bytes, 0);
    in.SetAssociatedContainer(&factory_);
    TestGroup read;
    const long before = KyrOrxnullHooks::Count();
    read.UnStream(in, nullptr);
    EXPECT_EQ(KyrOrxnullHooks::Count(), before + row.reports);
    KyrListPtrKyrCellManifold cms;
    read.GetCellManifoldGroup(cms);
    EXPECT_EQ(cms.Size(), row.manifolds);
    // The specification comes last in the record, so it is missing whenever the reading ended at
    // the version.
    EXPECT_EQ(read.GetGroupSpecParams() != nullptr, row.manifolds > 0);
  }
}

TEST_F(KyrDRepGroupTest, Dump_ListsBothListsThenTheSpecification) {
  auto* specification = new TestSpecification(4);
  TestGroup group(Cms({0}), Cms({1}), nullptr, specification);
  specification->Release();
  KyrOrxOutput::RedirectStandardToStrings(true);
  group.Dump(KyrOrxOutput::GetOut());
  // The text is copied and the standard output restored before the first ASSERT, which would
  // otherwise leave the test early with the redirection still on.
  const std::string text = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  const size_t own = text.find("ListOfCMRep");
  const size_t contextual = text.find("ContextualCMList");
  const size_t spec = text.find("TestSpecification 4");
  ASSERT_NE(own, std::string::npos) << text;
  ASSERT_NE(contextual, std::string::npos) << text;
  ASSERT_NE(spec, std::string::npos) << text;
  // The positions show the order of the sections: own manifolds, contextual manifolds,
  // specification.
  EXPECT_LT(own, contextual);
  EXPECT_LT(contextual, spec);
  EXPECT_EQ(text.back(), '\n');
}

TEST_F(KyrDRepGroupTest, Loader_ByTypeName) {
  struct Row {
    const char* type;
    long reports;
  };
  // An empty type name stands for no group and gives null silently. A name the loader does not
  // know also gives null, but with one report.
  for (const Row& row : {Row{"", 0}, Row{"KyrDRepGroupPad", 1}}) {
    SCOPED_TRACE(row.type);
    KyrOrxStream out;
    StartWriting(out, 0);
    out.WriteString(row.type, "TypeStreamRef");
    const std::vector<uint8_t> bytes = out.GetImpl()->TakeBytes();
    KyrOrxStream in;
    StartReading(in, bytes, 0);
    const long before = KyrOrxnullHooks::Count();
    EXPECT_EQ(KyrLoadDRepGroupItf(in, nullptr), nullptr);
    EXPECT_EQ(KyrOrxnullHooks::Count(), before + row.reports);
  }
}

// A thread group made from its values, written and read back through the loader, answers the
// same lists, axis, numbers and descriptions.
TEST_F(KyrDRepGroupTest, ThreadGroup_RoundTripThroughTheLoader) {
  KyrMathAxis axis;
  // The directions are shifted by one place, the third being X. An axis left at other directions
  // or read in the wrong order would fail the check on the third direction.
  axis.Set(KyrMathPoint(1.0, 2.0, 3.0), KyrMathVector(0, 1, 0), KyrMathVector(0, 0, 1),
           KyrMathVector(1, 0, 0));
  // The numbers after the axis are depth 12, diameter 8, nominal 8.5, pitch 1.25, sense -1 and
  // support 6.75. They all differ, so two fields swapped on the way would show.
  KyrIPGMDRepGroupThreadImpl* made = KyrIPGMCreateDRepGroupThreadImpl(
      Cms({0, 1}), Cms({2}), axis, 12.0, 8.0, 8.5, 1.25, -1, 6.75, "M8x1.25", 1, 2, "ISO-M8");
  ASSERT_NE(made, nullptr);
  KyrOrxStream out;
  StartWriting(out, 0);
  made->Stream(out);
  // The first object is released before the reading starts, so the answers below come from the
  // record.
  made->Release();
  const std::vector<uint8_t> bytes = out.GetImpl()->TakeBytes();
  KyrOrxStream in;
  StartReading(in, bytes, 0);
  in.SetAssociatedContainer(&factory_);
  auto* read = dynamic_cast<KyrIPGMDRepGroupThreadImpl*>(KyrLoadDRepGroupItf(in, nullptr));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
  KyrListPtrKyrCellManifold cms, contextual;
  KyrListValShort sides;
  read->GetCellManifoldGroup(cms);
  read->GetContextualGroup(contextual, sides);
  EXPECT_EQ(cms.Size(), 2);
  ASSERT_EQ(contextual.Size(), 1);
  EXPECT_EQ(contextual[1], Cms({2})[1]);
  ASSERT_EQ(sides.Size(), 1);
  // This creation takes no sides, so the contextual manifold gets side 0, as in a group made
  // without a side list.
  EXPECT_EQ(sides[1], 0);
  KyrMathAxis readAxis;
  read->GetAxis(readAxis);
  EXPECT_EQ(readAxis.GetOrigin().GetY(), 2.0);
  EXPECT_EQ(readAxis.GetThirdDirection().GetX(), 1.0);
  // The variables start at 0, which is none of the expected values, so an output left unset fails
  // its check.
  double depth = 0, diameter = 0, nominal = 0, pitch = 0, support = 0;
  int sense = 0, type = 0, display = 0;
  KyrString description, key;
  read->GetNumericalParam(depth, diameter, nominal, pitch, sense, support);
  read->GetDescriptionParam(description, type, display, key);
  EXPECT_EQ(depth, 12.0);
  EXPECT_EQ(diameter, 8.0);
  EXPECT_EQ(nominal, 8.5);
  EXPECT_EQ(pitch, 1.25);
  EXPECT_EQ(sense, -1);
  EXPECT_EQ(support, 6.75);
  EXPECT_STREQ(description.CastToCharPtr(), "M8x1.25");
  EXPECT_EQ(type, 1);
  EXPECT_EQ(display, 2);
  EXPECT_STREQ(key.CastToCharPtr(), "ISO-M8");
  read->Release();
}

TEST_F(KyrDRepGroupTest, ThreadQueries_WithoutAThreadSpecificationAreInvalidData) {
  // Two cases are covered: a specification of another kind, and none at all. The three thread
  // queries need a thread specification and throw in both, without handing back the zeros as if
  // they were data.
  auto* specification = new TestSpecification(1);
  KyrDRepGroupThread withOther(Cms({0}), specification);
  specification->Release();
  KyrDRepGroupThread without(Cms({0}), nullptr);
  for (KyrDRepGroupThread* group : {&withOther, &without}) {
    KyrMathAxis axis;
    double depth = 0, diameter = 0, nominal = 0, pitch = 0, support = 0;
    int sense = 0, type = 0, display = 0;
    KyrString description, key;
    EXPECT_THROW(group->GetAxis(axis), KyrError);
    EXPECT_THROW(group->GetNumericalParam(depth, diameter, nominal, pitch, sense, support),
                 KyrError);
    EXPECT_THROW(group->GetDescriptionParam(description, type, display, key), KyrError);
  }
}

TEST_F(KyrDRepGroupTest, InterfaceObject_ForwardsToItsEmbeddedGroup) {
  KyrListValShort sides;
  sides.Append(1);
  auto* object = new KyrIPGMDRepGroupThreadImpl(Cms({0, 1}), Cms({2}), &sides, nullptr);
  EXPECT_STREQ(object->ClassName(), "KyrIPGMDRepGroupThreadImpl");
  EXPECT_STREQ(object->GetMetaObject()->GetLibraryName(), "NewTopologicalObjects");
  EXPECT_TRUE(object->IsAKindOf("KyrIPGMDRepGroupThread"));
  EXPECT_TRUE(object->IsAKindOf("KyrIPGMDRepGroup"));
  EXPECT_EQ(object->GetAsPGMDRepGroupThread(), object);
  // Both accessors lead to the one embedded group, so the lists answered through the interface
  // object come from a single place.
  EXPECT_EQ(object->GetDRepGroupImpl(), object->GetDRepGroupThreadImpl());
  KyrListPtrKyrCellManifold cms;
  object->GetCellManifoldGroup(cms);
  EXPECT_EQ(cms.Size(), 2);
  KyrListPtrKyrCellManifold contextual;
  KyrListValShort readSides;
  object->GetContextualGroup(contextual, readSides);
  ASSERT_EQ(readSides.Size(), 1);
  EXPECT_EQ(readSides[1], 1);
  KyrMathAxis axis;
  // The object was made with a null specification, so the error of the embedded group reaches the
  // caller through the interface object too.
  EXPECT_THROW(object->GetAxis(axis), KyrError);
  object->Release();
}

}  // namespace
