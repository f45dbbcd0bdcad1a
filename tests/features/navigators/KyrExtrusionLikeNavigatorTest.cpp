// The extrusion, hole, notch and pad-pocket navigators over groups of a box's live body: the
// extrusion questions answered through the owned data, each feature's own questions through its
// attribute, copies that own their data, the record and its read-back, and the answers without
// data or without attribute of the navigator's kind.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "KyrBody.h"
#include "KyrCellManifoldExtrusionNavigator.h"
#include "KyrCellManifoldHoleNavigator.h"
#include "KyrCellManifoldNotchNavigator.h"
#include "KyrCellManifoldPadPocketNavigator.h"
#include "KyrCellManifoldSlotNavigator.h"
#include "KyrExtrusionManifoldAttribute.h"
#include "features/KyrFeatureNavigatorTestSupport.h"
#include "KyrHoleManifoldAttribute.h"
#include "KyrMathConstants.h"
#include "KyrMathDirection.h"
#include "KyrMathLine.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrNotchManifoldAttribute.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrPadPocketManifoldAttribute.h"
#include "KyrPrototypeExtrusion.h"
#include "KyrSlotManifoldAttribute.h"
#include "live/KyrCylinderManifold.h"
#include "live/KyrPlaneManifold.h"

namespace {

// The status a refused or unanswerable navigator query returns. The dump texts below show the same
// failure as a number: the hole, notch and pad-pocket checks expect it unsigned, as 2147500037,
// while the slot check expects -2147467259, which is the same 32 bits read as a signed value.
constexpr long kFailure = kNavigatorFailure;

// A hole whose one-step parameters are given: each query of its kind answers them.
class GivenHole : public KyrHoleManifoldAttribute {
 public:
  // The face form leaves the two middle lists, supports and ends, empty, so a hole built this way
  // has no end. Only the extruded faces, the exits and the type vary from test to test.
  GivenHole(KyrSoftwareConfiguration* configuration, const KyrListPtrKyrFace& extrusions,
            const KyrListPtrKyrFace& exits, KyrHoleType type)
      : KyrHoleManifoldAttribute(configuration, KyrMathVector(0, 0, 1), extrusions,
                                 KyrListPtrKyrFace(), KyrListPtrKyrFace(), exits, type) {}
  // The prototype form: the hole adopts `prototypes`.
  GivenHole(KyrSoftwareConfiguration* configuration,
            const KyrListPtrKyrPrototypeExtrusion& prototypes, KyrHoleType type)
      : KyrHoleManifoldAttribute(configuration, KyrMathVector(0, 0, 1), prototypes,
                                 KyrListPtrKyrCellManifold(), KyrListPtrKyrCellManifold(),
                                 KyrListPtrKyrCellManifold(), KyrListPtrKyrCellManifold(),
                                 KyrListPtrKyrCellManifold(), type) {}
  // The assignment sits inside the argument list, so the output is written before Answer decides
  // the status. A query of the wrong kind therefore still hands back its number with a failure: a
  // Tapered hole asked for simple parameters sets d to 8.0 and returns kFailure.
  long GetSimpleHoleParameters(double& d) override { return Answer(Simple, d = 8.0); }
  long GetTaperedHoleParameters(double& d, double& a) override {
    a = 0.1;
    return Answer(Tapered, d = 7.0);
  }
  long GetCountersunkHoleParameters(double& d, double& a) override {
    a = 0.2;
    return Answer(CounterSink, d = 6.0);
  }
  // Each kind has its own diameter, from 8.0 for simple down to 4.0 for counterdrilled, so a value
  // read by a test tells which override supplied it. Here the pair is 5.0 and 9.0, which the kind
  // test below reads back.
  long GetCounterboredHoleParameters(double& d, double& d2) override {
    d2 = 9.0;
    return Answer(CounterBored, d = 5.0);
  }
  long GetCounterdrilledHoleParameters(double& d, double& d2, double& a) override {
    d2 = 9.5;
    a = 0.3;
    return Answer(CounterDrilled, d = 4.0);
  }

 private:
  // The unnamed double exists only to carry the assignment made at the call. The status depends on
  // the hole's type alone, so General and Unknown holes, which match none of the five kinds, fail
  // every one-step query.
  long Answer(KyrHoleType kind, double) const { return GetHoleType() == kind ? 0 : kFailure; }
};

// Shared ground for the navigator tests. GoogleTest builds a new fixture object for each test, so
// groups made in one test do not reach the next. The null-report counter is read through a static
// call instead, which is why the tests compare it with a count taken just before.
class KyrExtrusionLikeNavigatorTest : public KyrFeatureNavigatorFixture {
 protected:
  // An extrusion group of cell manifolds 0 to 3: faces 0 and 1 extruded, face 2 support,
  // face 3 end, face 4 exit; cell manifold 4 decorates the end.
  KyrCellManifoldGroup* ExtrusionGroup() {
    // Five faces map to four cell manifolds: faces 0 and 1 both lie on cell manifold 0, and faces
    // 2, 3 and 4 on cell manifolds 1, 2 and 3. The expected lists in ExpectExtrusionAnswers depend
    // on this mapping, so a change here must be made there too.
    auto* attribute = new KyrExtrusionManifoldAttribute(
        configuration_, KyrMathVector(0, 0, 1), Faces({0, 1}), Faces({2}), Faces({3}), Faces({4}));
    // Cell manifold 4 is attached as a dress-up but left out of the group's own list. That lets
    // the checks tell the end decoration apart from membership of the extrusion.
    attribute->SetEndDressUps(Cms({4}));
    return Group({0, 1, 2, 3}, attribute);
  }
  // Works on any navigator type with the extrusion queries, as long as `group` comes from
  // ExtrusionGroup, because the expected lists are fixed. The hole, notch, pad-pocket and slot
  // tests use it to show that the extrusion questions still answer when the attribute is not of
  // the navigator's own kind.
  template <class Navigator>
  void ExpectExtrusionAnswers(Navigator& navigator, KyrCellManifoldGroup* group) {
    KyrCellManifoldGroup* network = nullptr;
    EXPECT_EQ(navigator.GetNetworkGroup(network), 0);
    EXPECT_EQ(network, group);
    EXPECT_EQ(navigator.GetLiveBody(), live_);
    KyrMathVector direction;
    EXPECT_EQ(navigator.GetExtrusionDirection(direction), 0);
    EXPECT_EQ(direction.GetZ(), 1.0);
    // One list serves all the queries and is never emptied in between. A query that appended
    // instead of replacing would fail the next comparison: after the faces {0}, the supports must
    // read {1}, not {0, 1}.
    KyrListPtrKyrCellManifold manifolds;
    EXPECT_EQ(navigator.GetExtrusionFaces(manifolds), 0);
    // Two extruded faces were given, but they share cell manifold 0, so the answer holds it once.
    EXPECT_EQ(manifolds, Cms({0}));
    EXPECT_EQ(navigator.GetExtrusionSupports(manifolds), 0);
    EXPECT_EQ(manifolds, Cms({1}));
    EXPECT_EQ(navigator.GetExtrusionEnds(manifolds), 0);
    EXPECT_EQ(manifolds, Cms({2}));
    EXPECT_EQ(navigator.GetExtrusionExits(manifolds), 0);
    EXPECT_EQ(manifolds, Cms({3}));
    EXPECT_EQ(navigator.GetExtrusionEndDeco(manifolds), 0);
    EXPECT_EQ(manifolds, Cms({4}));
    EXPECT_EQ(navigator.GetAllCellManifolds(manifolds), 0);
    EXPECT_EQ(manifolds, Cms({0, 1, 2, 3}));
    EXPECT_TRUE(navigator.BelongsToExtrusion(cms_[3]));
    // Cell manifold 4 was returned just above as end decoration, yet it belongs neither to the
    // extrusion nor to the group. Cell manifold 3, the exit, belongs to both.
    EXPECT_FALSE(navigator.BelongsToExtrusion(cms_[4]));
    EXPECT_TRUE(navigator.BelongsToGroup(cms_[3]));
    EXPECT_FALSE(navigator.BelongsToGroup(cms_[4]));
  }
  // Streams the navigator's dump into a text output and returns the whole text. Callers search it
  // for the section headed by the navigator's class name, since other text may come before that
  // section.
  std::string DumpOf(const KyrOrxStreamAttribute& navigator) {
    KyrOrxOutput out;
    navigator.Dump(out);
    return out.GetText();
  }
};

TEST_F(KyrExtrusionLikeNavigatorTest, Kinds_SecuredUnderTheNavigatorRoot) {
  // The parent kind is looked up by name once, and each navigator kind must then point at the same
  // definition object. The comparison is of addresses, not of names.
  const KyrOrxAttrId* root = KyrOrxAttrId::Root("KyrManifoldNavigator");
  struct Kind {
    const KyrOrxAttrId& id;
    const char* name;
  };
  for (const Kind& kind :
       {Kind{KyrCellManifoldExtrusionNavigator::GetId(), "KyrCellManifoldExtrusionNavigator"},
        Kind{KyrCellManifoldHoleNavigator::GetId(), "KyrCellManifoldHoleNavigator"},
        Kind{KyrCellManifoldNotchNavigator::GetId(), "KyrCellManifoldNotchNavigator"},
        Kind{KyrCellManifoldPadPocketNavigator::GetId(), "KyrCellManifoldPadPocketNavigator"},
        Kind{KyrCellManifoldSlotNavigator::GetId(), "KyrCellManifoldSlotNavigator"}}) {
    SCOPED_TRACE(kind.name);
    // This has to stop the test when it fails, because the lines after it go through the
    // definition of the kind.
    ASSERT_TRUE(kind.id.IsSecured());
    EXPECT_EQ(kind.id.GetDefinition()->name, kind.name);
    EXPECT_EQ(kind.id.GetDefinition()->domain, "Orx_DRep_Navigator");
    EXPECT_EQ(kind.id.GetDefinition()->parent, root->GetDefinition());
    // The definition's creation function builds a navigator with no body or group. The unique_ptr
    // owns that object, and the dynamic_cast result only borrows it.
    std::unique_ptr<KyrOrxAttribute> empty(kind.id.GetDefinition()->creation());
    auto* navigator = dynamic_cast<KyrCellManifoldGroupNavigator*>(empty.get());
    ASSERT_NE(navigator, nullptr);
    // Compares addresses: the created object must report the very id it was created from, which
    // ties the creation function to its own kind.
    EXPECT_EQ(&navigator->GetOrxAttrId(), &kind.id);
    KyrCellManifoldGroup* group = nullptr;
    EXPECT_EQ(navigator->GetNetworkGroup(group), kFailure) << "an empty navigator has no group";
  }
}

TEST_F(KyrExtrusionLikeNavigatorTest, Extrusion_QueriesThroughItsDataAndNoTypeOfItsOwn) {
  KyrCellManifoldGroup* group = ExtrusionGroup();
  ASSERT_NE(group, nullptr);
  // The navigator is made through the attribute's virtual factory rather than by naming its class,
  // so this checks that the attribute's kind picks the navigator's kind. The returned pointer is
  // owned here, and the cast pointer below must not be deleted.
  std::unique_ptr<KyrCellManifoldGroupNavigator> made(
      group->GetManifoldAttribute()->CreateGroupNavigator(live_, nullptr, group));
  auto* navigator = dynamic_cast<KyrCellManifoldExtrusionNavigator*>(made.get());
  ASSERT_NE(navigator, nullptr) << "the extrusion attribute makes an extrusion navigator";
  ExpectExtrusionAnswers(*navigator, group);
  // The start value 7 makes the write visible: both type queries fail, and the output must still
  // have been set to 0.
  int type = 7;
  EXPECT_EQ(navigator->GetExtrusionType(type), kFailure);
  EXPECT_EQ(navigator->GetDeclarativeType(type), kFailure);
  EXPECT_EQ(type, 0);
  double depth = 0.0;
  EXPECT_EQ(navigator->GetDepth(depth), kFailure);
  // Of the six conversions, only the one for the navigator's own kind returns the object itself.
  // The others must give null, which is what lets a caller ask a base navigator for its kind.
  EXPECT_EQ(navigator->GetAsExtrusionNavigator(), navigator);
  EXPECT_EQ(navigator->GetAsHoleNavigator(), nullptr);
  EXPECT_EQ(navigator->GetAsNotchNavigator(), nullptr);
  EXPECT_EQ(navigator->GetAsPadPocketNavigator(), nullptr);
  EXPECT_EQ(navigator->GetAsSlotNavigator(), nullptr);
  EXPECT_EQ(navigator->GetAsCutoutNavigator(), nullptr);
}

TEST_F(KyrExtrusionLikeNavigatorTest, Copies_OwnTheirDataAndLeaveTheGroupAlone) {
  KyrCellManifoldGroup* group = ExtrusionGroup();
  KyrManifoldAttribute* attribute = group->GetManifoldAttribute();
  auto original = std::make_unique<KyrCellManifoldExtrusionNavigator>(live_, group);
  {
    // The copies live in an inner scope so that they are destroyed before the original. If two
    // navigators shared one data object, it would be deleted twice, so the checks compare the data
    // pointers as well as the answers.
    KyrCellManifoldExtrusionNavigator copy(*original);
    ASSERT_NE(copy.GetData(), nullptr);
    EXPECT_NE(copy.GetData(), original->GetData()) << "each navigator deletes only its own data";
    ExpectExtrusionAnswers(copy, group);
    KyrCellManifoldExtrusionNavigator assigned;
    // Assigns onto a navigator that has no data yet. The target must end up with data of its own,
    // equal in its answers to that of the source but at another address.
    assigned = copy;
    EXPECT_NE(assigned.GetData(), copy.GetData());
    ExpectExtrusionAnswers(assigned, group);
    // Building from a data pointer copies the data instead of adopting it, so `original` keeps its
    // own and both can be destroyed.
    KyrCellManifoldExtrusionNavigator fromData(original->GetData());
    EXPECT_NE(fromData.GetData(), original->GetData());
    ExpectExtrusionAnswers(fromData, group);
  }
  // By now every navigator on the group is gone. The group must still hold the same attribute
  // object, and a new navigator must answer as before, so destroying a navigator may free its data
  // but not the group or its attribute.
  original.reset();
  EXPECT_EQ(group->GetManifoldAttribute(), attribute);
  KyrCellManifoldExtrusionNavigator again(live_, group);
  ExpectExtrusionAnswers(again, group);

  // A copy of a hole navigator keeps the hole attribute with its own data.
  auto* hole =
      new GivenHole(configuration_, Faces({5}), Faces({}), KyrHoleManifoldAttribute::Simple);
  KyrCellManifoldGroup* holeGroup = Group({4}, hole);
  KyrCellManifoldHoleNavigator holeNavigator(live_, holeGroup);
  KyrCellManifoldHoleNavigator holeCopy(holeNavigator);
  // The two navigators point at the same hole attribute but hold separate data: the attribute is
  // shared by a copy, the data is not.
  EXPECT_EQ(holeCopy.GetHoleManifoldAttribute(), hole);
  EXPECT_NE(holeCopy.GetData(), holeNavigator.GetData());
}

TEST_F(KyrExtrusionLikeNavigatorTest, WithoutData_FailuresAndNullReports) {
  KyrCellManifoldExtrusionNavigator empty;
  // The cast selects the constructor that takes data. Given null, it must leave the navigator in
  // the same state as the default constructor, so the loop below puts both through the same
  // checks.
  KyrCellManifoldExtrusionNavigator noData(
      static_cast<KyrCellManifoldExtrusionNavigatorData*>(nullptr));
  for (KyrCellManifoldExtrusionNavigator* navigator : {&empty, &noData}) {
    // The list starts with an entry the queries would not return, so the comparison after the loop
    // shows that none of the eight failing queries cleared or filled it.
    KyrListPtrKyrCellManifold manifolds = Cms({4});
    using Query = long (KyrCellManifoldExtrusionNavigator::*)(KyrListPtrKyrCellManifold&);
    for (Query query : {&KyrCellManifoldExtrusionNavigator::GetExtrusionFaces,
                        &KyrCellManifoldExtrusionNavigator::GetExtrusionSupports,
                        &KyrCellManifoldExtrusionNavigator::GetExtrusionEnds,
                        &KyrCellManifoldExtrusionNavigator::GetExtrusionExits,
                        &KyrCellManifoldExtrusionNavigator::GetExtrusionSupportDeco,
                        &KyrCellManifoldExtrusionNavigator::GetExtrusionEndDeco,
                        &KyrCellManifoldExtrusionNavigator::GetAllCellManifolds,
                        &KyrCellManifoldExtrusionNavigator::GetTransitionFaces}) {
      EXPECT_EQ((navigator->*query)(manifolds), kFailure);
    }
    EXPECT_EQ(manifolds, Cms({4}));
    KyrMathVector direction;
    EXPECT_EQ(navigator->GetExtrusionDirection(direction), kFailure);
    KyrCellManifoldGroup* group = nullptr;
    EXPECT_EQ(navigator->GetNetworkGroup(group), kFailure);
    // The count is taken after the list queries, so only the next two calls are measured.
    // BelongsToExtrusion and GetLiveBody have no status to return, so each signals the missing
    // data by one null report: a count of n becomes n + 2.
    const long reports = KyrOrxnullHooks::Count();
    EXPECT_FALSE(navigator->BelongsToExtrusion(cms_[0]));
    EXPECT_EQ(navigator->GetLiveBody(), nullptr);
    EXPECT_EQ(KyrOrxnullHooks::Count(), reports + 2) << "both nulls are reported";
  }
  // A notch navigator without data reports it and has no notch attribute.
  const long reports = KyrOrxnullHooks::Count();
  KyrCellManifoldNotchNavigator notch;
  bool blind = false;
  EXPECT_EQ(notch.IsBlind(blind), kFailure);
  // The count must not move: IsBlind already tells the caller of the failure through its status,
  // so no null report is expected on top of it.
  EXPECT_EQ(KyrOrxnullHooks::Count(), reports);
}

// On a group without manifold attribute the navigator fails the direction and every face query,
// leaving the outputs, and still lists the group's cell manifolds.
TEST_F(KyrExtrusionLikeNavigatorTest, Extrusion_GroupWithoutAttribute) {
  KyrCellManifoldGroup* bare = Group({2, 3}, nullptr);
  ASSERT_NE(bare, nullptr);
  KyrCellManifoldExtrusionNavigator navigator(live_, bare);
  // A recognisable start value, so that a failed query which reset the vector would be noticed.
  KyrMathVector direction(1, 2, 3);
  EXPECT_EQ(navigator.GetExtrusionDirection(direction), kFailure);
  EXPECT_EQ(direction.GetX(), 1.0);
  KyrListPtrKyrCellManifold manifolds = Cms({4});
  using Query = long (KyrCellManifoldExtrusionNavigator::*)(KyrListPtrKyrCellManifold&);
  // GetAllCellManifolds is left out of this list because it needs only the group, not the
  // attribute. It is checked separately below and must succeed.
  for (Query query : {&KyrCellManifoldExtrusionNavigator::GetExtrusionFaces,
                      &KyrCellManifoldExtrusionNavigator::GetExtrusionSupports,
                      &KyrCellManifoldExtrusionNavigator::GetExtrusionEnds,
                      &KyrCellManifoldExtrusionNavigator::GetExtrusionExits,
                      &KyrCellManifoldExtrusionNavigator::GetExtrusionSupportDeco,
                      &KyrCellManifoldExtrusionNavigator::GetExtrusionEndDeco,
                      &KyrCellManifoldExtrusionNavigator::GetTransitionFaces}) {
    EXPECT_EQ((navigator.*query)(manifolds), kFailure);
    EXPECT_EQ(manifolds, Cms({4}));
  }
  EXPECT_EQ(navigator.GetAllCellManifolds(manifolds), 0);
  EXPECT_EQ(manifolds, Cms({2, 3}));
}

TEST_F(KyrExtrusionLikeNavigatorTest, Construction_RefusedWithoutLiveBodyOrGroup) {
  KyrCellManifoldGroup* group = ExtrusionGroup();
  // The four calls cover a missing body, a missing group and both missing at once, spread over the
  // four creation functions. All must stop with the same error instead of returning a half-built
  // navigator.
  EXPECT_EQ(RunStopOf([&] { KyrCreateCellManifoldExtrusionNavigator(nullptr, group); }),
            "TopOpInAllTopo_ERR_7505");
  EXPECT_EQ(RunStopOf([&] { KyrCreateCellManifoldHoleNavigator(live_, nullptr); }),
            "TopOpInAllTopo_ERR_7505");
  EXPECT_EQ(RunStopOf([&] { KyrCreateCellManifoldNotchNavigator(nullptr, nullptr); }),
            "TopOpInAllTopo_ERR_7505");
  EXPECT_EQ(RunStopOf([&] { KyrCreateCellManifoldPadPocketNavigator(nullptr, group); }),
            "TopOpInAllTopo_ERR_7505");
}

TEST_F(KyrExtrusionLikeNavigatorTest, Record_ReadsBackTheLiveBodyAndTheGroup) {
  auto* hole =
      new GivenHole(configuration_, Faces({0}), Faces({4}), KyrHoleManifoldAttribute::Simple);
  KyrCellManifoldGroup* group = Group({0, 3}, hole);
  KyrCellManifoldHoleNavigator written(live_, group);
  // The navigator writes tags rather than the objects themselves, so the reader needs the same
  // factory to find the body and the group again.
  std::vector<uint8_t> bytes = Record([&](KyrOrxStream& out) { written.Stream(out, &factory_); });

  KyrCellManifoldHoleNavigator read;
  // Checked before reading so that the attribute found afterwards is known to come from the
  // record.
  EXPECT_EQ(read.GetHoleManifoldAttribute(), nullptr);
  ASSERT_TRUE(ReadBack(bytes, read)) << "the reader takes the whole record and no more";
  EXPECT_EQ(read.GetLiveBody(), live_);
  KyrCellManifoldGroup* network = nullptr;
  EXPECT_EQ(read.GetNetworkGroup(network), 0);
  EXPECT_EQ(network, group);
  EXPECT_EQ(read.GetHoleManifoldAttribute(), hole) << "the attribute is found again";

  // The same record reads into the other extrusion-like navigators.
  KyrCellManifoldExtrusionNavigator extrusion;
  // This works because the record names only the body and the group, not the kind of navigator or
  // attribute. The extrusion navigator finds the attribute through the group and accepts the hole,
  // which is also an extrusion attribute.
  ASSERT_TRUE(ReadBack(bytes, extrusion));
  EXPECT_EQ(extrusion.GetExtrusionManifoldAttribute(), hole);

  // The record's layout: Short "Version" 1, the presence of the live body, its body's tag, the
  // group's tag.
  KyrOrxStream in;
  in.BeginRead(bytes);
  // The factory has to be open on the stream before the fields are read and is closed after the
  // last one. The reads must follow the order of writing exactly, starting with a leading long
  // that comes before the version.
  in.GetImpl()->OpenFactoryForRead(&factory_, 0);
  int32_t marker = 0;
  short version = 0;
  bool present = false;
  uint32_t bodyTag = 0, groupTag = 0;
  in.ReadLong(marker, "");
  in.ReadShort(version, "Version");
  in.ReadBoolean(present, "");
  in.ReadULong(bodyTag, "");
  in.ReadULong(groupTag, "");
  in.GetImpl()->CloseFactoryForRead();
  EXPECT_EQ(version, 1);
  EXPECT_TRUE(present);
  EXPECT_EQ(bodyTag, static_cast<uint32_t>(brep_.BodyItf()->GetImpl()->GetTag()));
  EXPECT_EQ(groupTag, static_cast<uint32_t>(group->GetImpl()->GetTag()));
}

TEST_F(KyrExtrusionLikeNavigatorTest, Record_RefusesOtherVersionsAndObjectsNotFound) {
  KyrCellManifoldGroup* group = ExtrusionGroup();
  const uint32_t bodyTag = static_cast<uint32_t>(brep_.BodyItf()->GetImpl()->GetTag());
  const uint32_t groupTag = static_cast<uint32_t>(group->GetImpl()->GetTag());
  struct Row {
    const char* name;
    // The version, the presence flag and the two tags are written by hand below, so a row can
    // describe a record that Stream itself would not produce.
    short version;
    bool present;
    uint32_t body;
    uint32_t group;
  };
  // Each row spoils one thing in a good record. Versions 0 and 2 sit on either side of the
  // accepted 1. The fourth row puts the body's tag where the group's belongs, so the tag leads to
  // a real object of the wrong type, while the last row uses tag 0 for no object at all.
  for (const Row& row :
       {Row{"version 2", 2, true, bodyTag, groupTag}, Row{"version 0", 0, true, bodyTag, groupTag},
        Row{"no live body", 1, false, 0, groupTag},
        Row{"a group that is no group", 1, true, bodyTag, bodyTag},
        Row{"no group", 1, true, bodyTag, 0}}) {
    SCOPED_TRACE(row.name);
    std::vector<uint8_t> bytes = Record([&](KyrOrxStream& out) {
      out.WriteShort(row.version, "Version");
      out.WriteBoolean(row.present, "");
      // The body's tag is present only when the flag before it is true. Writing it for an absent
      // body would shift the group's tag and change what the row tests.
      if (row.present) out.WriteULong(row.body, "");
      out.WriteULong(row.group, "");
    });
    KyrCellManifoldExtrusionNavigator navigator;
    EXPECT_EQ(RunStopOf([&] { ReadBack(bytes, navigator); }), "TopOpInAllTopo_ERR_7505");
    // A refused read must leave the navigator without data, not with a body and no group.
    EXPECT_EQ(navigator.GetData(), nullptr);
  }
  // A navigator without data reports the null and writes nothing.
  KyrCellManifoldExtrusionNavigator empty;
  const long reports = KyrOrxnullHooks::Count();
  std::vector<uint8_t> nothing = Record([&](KyrOrxStream& out) { empty.Stream(out, nullptr); });
  EXPECT_EQ(KyrOrxnullHooks::Count(), reports + 1);
  // Record adds some bytes of its own even when the callback writes nothing. Comparing with such
  // an empty record shows that the navigator without data wrote nothing, which a test for zero
  // length could not do.
  std::vector<uint8_t> markers = Record([](KyrOrxStream&) {});
  EXPECT_EQ(nothing, markers);
}

// The hole kinds: declarative type, and which one-step parameter query succeeds.
struct HoleKindRow {
  const char* name;
  KyrHoleManifoldAttribute::KyrHoleType type;
  int declarativeType;
  // The number is the position of the query in the `answers` array of the test. The value -1
  // matches no position, so all five queries are expected to fail, as for General and Unknown.
  int successfulQuery;  // 0 simple, 1 tapered, 2 countersunk, 3 counterbored, 4 counterdrilled
};
// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter, so a
// failure shows the row's name instead of its raw bytes. It has to stay in the same namespace as
// HoleKindRow.
void PrintTo(const HoleKindRow& row, std::ostream* os) { *os << row.name; }

// Inherits the extrusion fixture, so the parameterised test has the same live body, group helpers
// and configuration as the plain tests.
class KyrHoleNavigatorKindTest : public KyrExtrusionLikeNavigatorTest,
                                 public ::testing::WithParamInterface<HoleKindRow> {};

TEST_P(KyrHoleNavigatorKindTest, DeclarativeTypeAndTheParametersOfItsKindOnly) {
  const HoleKindRow& row = GetParam();
  auto* hole = new GivenHole(configuration_, Faces({0}), Faces({}), row.type);
  KyrCellManifoldGroup* group = Group({0, 2}, hole);
  std::unique_ptr<KyrCellManifoldGroupNavigator> made(
      hole->CreateGroupNavigator(live_, nullptr, group));
  auto* navigator = dynamic_cast<KyrCellManifoldHoleNavigator*>(made.get());
  ASSERT_NE(navigator, nullptr);
  EXPECT_EQ(navigator->GetAsHoleNavigator(), navigator);
  int type = -1;
  EXPECT_EQ(navigator->GetDeclarativeType(type), 0);
  EXPECT_EQ(type, row.declarativeType);
  EXPECT_EQ(navigator->GetExtrusionType(type), 0);
  // The extrusion type is 2 for every hole, whatever its declarative type.
  EXPECT_EQ(type, 2);
  double d = -1, d2 = -1, a = -1;
  // The elements of a braced list are evaluated from left to right, so the shared outputs are
  // overwritten in turn. Only the statuses are kept here, and their order must match the numbering
  // of successfulQuery.
  const long answers[] = {
      navigator->GetSimpleHoleParameters(d),
      navigator->GetTaperedHoleParameters(d, a),
      navigator->GetCountersunkHoleParameters(d, a),
      navigator->GetCounterboredHoleParameters(d, d2),
      navigator->GetCounterdrilledHoleParameters(d, d2, a),
  };
  for (int i = 0; i < 5; ++i) {
    // For the Tapered row, successfulQuery is 1: query 1 must return 0, and queries 0, 2, 3 and 4
    // must fail.
    EXPECT_EQ(answers[i], i == row.successfulQuery ? 0 : kFailure) << "query " << i;
  }
  // A failed query of another kind zeroes its outputs.
  d = d2 = -1;
  // GivenHole writes 5.0 and 9.0 even when the kind does not match, so the zeros expected here can
  // only come from the navigator, which must not let the attribute's numbers through on failure.
  // For the counterbored row the same call succeeds and the two numbers must arrive unchanged.
  if (row.successfulQuery != 3) {
    EXPECT_EQ(navigator->GetCounterboredHoleParameters(d, d2), kFailure);
    EXPECT_EQ(d, 0.0);
    EXPECT_EQ(d2, 0.0);
  } else {
    EXPECT_EQ(navigator->GetCounterboredHoleParameters(d, d2), 0);
    EXPECT_EQ(d, 5.0);
    EXPECT_EQ(d2, 9.0);
  }
}

// The last argument turns each row's name into part of the test's name, so names must be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrHoleNavigatorKindTest,
    ::testing::Values(HoleKindRow{"Simple", KyrHoleManifoldAttribute::Simple, 11, 0},
                      HoleKindRow{"CounterBored", KyrHoleManifoldAttribute::CounterBored, 12, 3},
                      HoleKindRow{"CounterSink", KyrHoleManifoldAttribute::CounterSink, 13, 2},
                      HoleKindRow{"CounterDrilled", KyrHoleManifoldAttribute::CounterDrilled, 15,
                                  4},
                      HoleKindRow{"General", KyrHoleManifoldAttribute::General, 16, -1},
                      HoleKindRow{"Tapered", KyrHoleManifoldAttribute::Tapered, 14, 1},
                      HoleKindRow{"Unknown", KyrHoleManifoldAttribute::Unknown, 0, -1}),
    [](const ::testing::TestParamInfo<HoleKindRow>& info) { return info.param.name; });

TEST_F(KyrExtrusionLikeNavigatorTest, Hole_QuestionsFromTheHoleAttribute) {
  // One step extruded on cell manifold 0 with cell manifold 3 on both sides of its transition.
  auto* prototype = new KyrPrototypeExtrusion;
  prototype->SetExtrusionManifolds(Cms({0}));
  prototype->SetTransitionManifolds1(Cms({3}));
  // The same cell manifold is set on both sides on purpose: the hole's queries below must return
  // {3}, not {3, 3}.
  prototype->SetTransitionManifolds2(Cms({3}));
  KyrListPtrKyrPrototypeExtrusion prototypes;
  prototypes.Append(prototype);
  auto* hole = new GivenHole(configuration_, prototypes, KyrHoleManifoldAttribute::Simple);
  KyrCellManifoldGroup* group = Group({0, 3}, hole);
  KyrCellManifoldHoleNavigator navigator(live_, group);
  // The list is preloaded with cell manifold 4 before each of the next two queries, so a query
  // that only appended would return {4, 3} and fail.
  KyrListPtrKyrCellManifold manifolds = Cms({4});
  EXPECT_EQ(navigator.GetHoleIntermediateFaces(manifolds), 0);
  EXPECT_EQ(manifolds, Cms({3})) << "the cell manifold of the faces between the steps, once";
  manifolds = Cms({4});
  EXPECT_EQ(navigator.GetTransitionFaces(manifolds), 0);
  EXPECT_EQ(manifolds, Cms({3})) << "the list is cleared, then the transition manifolds";
  EXPECT_EQ(navigator.GetExtrusionFaces(manifolds), 0);
  EXPECT_EQ(manifolds, Cms({0}));
  int clog = -1;
  double tip = -1;
  EXPECT_EQ(navigator.GetClogType(clog, tip), 0);
  EXPECT_EQ(clog, 1) << "a hole without end has no clog";
  EXPECT_EQ(tip, 0.0);
  // The depth and the diameters are the attribute's measures.
  double value = 0;
  EXPECT_EQ(OwedMemberMetBy([&] { navigator.GetDepth(value); }),
            "");
  EXPECT_EQ(OwedMemberMetBy([&] { navigator.GetMinDiameter(value); }), "");
  EXPECT_EQ(value, 0.0) << "no extruded manifold lies on a cylinder";
  double d = 0, h = 0;
  EXPECT_EQ(OwedMemberMetBy([&] { navigator.GetSimpleHoleParameters(d, h); }),
            "");
}

TEST_F(KyrExtrusionLikeNavigatorTest, Hole_NotAHoleAnswersTheExtrusionQuestionsOnly) {
  KyrCellManifoldGroup* group = ExtrusionGroup();
  KyrCellManifoldHoleNavigator navigator(live_, group);
  // The typed getter gives null because the group's attribute is an extrusion but not a hole. The
  // failures below follow from that, while the extrusion answers do not depend on it.
  EXPECT_EQ(navigator.GetHoleManifoldAttribute(), nullptr);
  ExpectExtrusionAnswers(navigator, group);
  int type = -1;
  double d = -1, d2 = -1, h = -1, h2 = -1, a = -1;
  EXPECT_EQ(navigator.GetDeclarativeType(type), kFailure);
  EXPECT_EQ(navigator.GetDepth(d), kFailure);
  EXPECT_EQ(navigator.GetMinDiameter(d), kFailure);
  EXPECT_EQ(navigator.GetMaxDiameter(d), kFailure);
  EXPECT_EQ(navigator.GetClogType(type, d), kFailure);
  KyrMathLine axis;
  bool ambiguous = false;
  EXPECT_EQ(navigator.GetHoleAxis(axis, ambiguous), kFailure);
  EXPECT_EQ(navigator.GetCounterboredHoleParameters(d, d2, h, h2), kFailure);
  // The outputs d2, h and h2 still hold their start value -1 before the call, so a total of 0.0
  // would not come out if the failed query had left them alone.
  EXPECT_EQ(d + d2 + h + h2, 0.0) << "outputs zeroed";
  EXPECT_EQ(navigator.GetCounterdrilledHoleParameters(d, d2, h, h2, a), kFailure);
  KyrListPtrKyrCellManifold manifolds = Cms({4});
  EXPECT_EQ(navigator.GetHoleIntermediateFaces(manifolds), kFailure);
  EXPECT_EQ(navigator.GetTransitionFaces(manifolds), kFailure);
  // Here failure empties the list, whereas the extrusion queries without an attribute leave the
  // caller's list as it was. Callers must not rely on the old content after a failed hole query.
  EXPECT_EQ(manifolds.Size(), 0) << "both lists are cleared first";
  int fit = -1;
  KyrCellManifoldPadPocketNavigator pad;
  // The call itself succeeds although neither side can be measured. The status says that the
  // question was answered, and the fit value 3 carries the negative answer.
  EXPECT_EQ(navigator.IsCompatible(&pad, fit, 0.1), 0);
  EXPECT_EQ(fit, 3) << "an empty pad navigator is no pad";
  const std::string dump = DumpOf(navigator);
  // The search text starts at the section heading, so it checks that the failed queries come first
  // under it and in this order. Failed queries are still printed, with their status in front of
  // the value.
  EXPECT_NE(dump.find("\nKyrCellManifoldHoleNavigator:\n2147500037=GetDeclarativeType(0)\n"
                      "2147500037=GetDepth("),
            std::string::npos)
      << dump;
  EXPECT_NE(dump.find("2147500037=GetClogType(Unknown)\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("=GetHoleSignature( Number of pieces in signature = 0)\n"),
            std::string::npos);
}

TEST_F(KyrExtrusionLikeNavigatorTest, Hole_PadFit) {
  struct Row {
    double radius;
    double diameter;
    double tolerance;
    int fit;
  };
  // The pad's diameter is twice the radius and is compared with the hole's. With tolerance 0.1 and
  // a hole of 10.0, 9.8 is clearly smaller and gives 2, 10.04 is close enough and gives 1, and
  // 10.4 is too large and gives 3. The limits 9.9 and 10.1 still count as 1. In the last two rows
  // the hole's diameter is no larger than the tolerance, so the answer is 3 even where the sizes
  // nearly agree.
  for (const Row& row : {Row{4.9, 10.0, 0.1, 2}, Row{5.02, 10.0, 0.1, 1}, Row{5.2, 10.0, 0.1, 3},
                         Row{4.95, 10.0, 0.1, 1}, Row{5.05, 10.0, 0.1, 1}, Row{0.01, 0.1, 0.1, 3},
                         Row{1.0, 0.05, 0.1, 3}}) {
    EXPECT_EQ(KyrCellManifoldHoleNavigator::PadFitType(row.radius, row.diameter, row.tolerance),
              row.fit)
        << "r " << row.radius << " d " << row.diameter << " t " << row.tolerance;
  }
  // What IsCompatible hands to the fit: only a pad on one cylinder is measured.
  auto* hole =
      new GivenHole(configuration_, Faces({0}), Faces({}), KyrHoleManifoldAttribute::Simple);
  KyrCellManifoldHoleNavigator navigator(live_, Group({0}, hole));
  int fit = -1;
  // A null pad is the one case here where the call fails, and the fit is then set to 0, which is
  // none of the values 1 to 3.
  EXPECT_EQ(navigator.IsCompatible(nullptr, fit, 0.1), kFailure);
  EXPECT_EQ(fit, 0);
  // A pad extruded on the cell manifolds `extruded`.
  auto padOf = [&](int padPocketType, std::initializer_list<int> extruded) {
    auto* prototype = new KyrPrototypeExtrusion;
    prototype->SetExtrusionManifolds(Cms(extruded));
    KyrListPtrKyrPrototypeExtrusion prototypes;
    prototypes.Append(prototype);
    auto* attribute = new KyrPadPocketManifoldAttribute(
        configuration_, padPocketType, KyrMathVector(0, 0, 1), prototypes,
        KyrListPtrKyrCellManifold(), KyrListPtrKyrCellManifold(), KyrListPtrKyrCellManifold(),
        KyrListPtrKyrCellManifold(), KyrListPtrKyrCellManifold());
    return Group(extruded, attribute);
  };
  KyrCylinderManifold* cylinder = live_->CreateCylinderManifold();
  ASSERT_NE(cylinder, nullptr);
  KyrListPtrKyrCellManifold onCylinder = Cms({4});
  // Gives cell manifold 4 a cylinder of radius 5 along z, and the plane below goes on cell
  // manifold 2. All the later cases are built from these two, so they must be in place before the
  // fit is asked for.
  cylinder->Init(onCylinder, KyrMathLine(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1)), 5.0);
  KyrPlaneManifold* plane = live_->CreatePlaneManifold();
  ASSERT_NE(plane, nullptr);
  KyrListPtrKyrCellManifold onPlane = Cms({2});
  plane->Init(onPlane, KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1));
  // The pocket stands on the very cylinder that the accepted pad uses later, so only its type can
  // be the reason for the refusal.
  KyrCellManifoldPadPocketNavigator pocket(live_, padOf(2, {4}));
  EXPECT_EQ(navigator.IsCompatible(&pocket, fit, 0.1), 0);
  EXPECT_EQ(fit, 3) << "a pocket";
  KyrCellManifoldPadPocketNavigator noCylinder(live_, padOf(1, {2}));
  EXPECT_EQ(navigator.IsCompatible(&noCylinder, fit, 0.1), 0);
  EXPECT_EQ(fit, 3) << "a pad whose extrusion faces lie on a plane";
  // One manifold of the two is a good cylinder, but a pad must have its extruded faces on a single
  // cylinder to be measured, so the mixture is refused.
  KyrCellManifoldPadPocketNavigator twoManifolds(live_, padOf(1, {2, 4}));
  EXPECT_EQ(navigator.IsCompatible(&twoManifolds, fit, 0.1), 0);
  EXPECT_EQ(fit, 3) << "a pad on a plane and a cylinder";
  KyrCellManifoldPadPocketNavigator cylindrical(live_, padOf(1, {4}));
  EXPECT_EQ(navigator.IsCompatible(&cylindrical, fit, 0.1), 0);
  EXPECT_EQ(fit, 3) << "a hole of faces only has no diameter: nothing fits in it";
  // A hole extruded on the cylinder of radius 5: a pad on the same cylinder fits it.
  auto* prototype = new KyrPrototypeExtrusion;
  prototype->SetExtrusionManifolds(Cms({4}));
  KyrListPtrKyrPrototypeExtrusion prototypes;
  prototypes.Append(prototype);
  // A plain hole attribute, not GivenHole, extruded on the real cylinder so that its smallest
  // diameter can be measured. Hole and pad both come to 2 x 5.0 = 10.0, which is within the
  // tolerance and gives fit 1.
  auto* measured = new KyrHoleManifoldAttribute(
      configuration_, KyrMathVector(0, 0, 1), prototypes, KyrListPtrKyrCellManifold(),
      KyrListPtrKyrCellManifold(), KyrListPtrKyrCellManifold(), KyrListPtrKyrCellManifold(),
      KyrListPtrKyrCellManifold(), KyrHoleManifoldAttribute::Simple);
  KyrCellManifoldHoleNavigator onCylinder5(live_, Group({4}, measured));
  EXPECT_EQ(onCylinder5.IsCompatible(&cylindrical, fit, 0.1), 0);
  EXPECT_EQ(fit, 1) << "the pad's diameter is the hole's smallest diameter";
}

TEST_F(KyrExtrusionLikeNavigatorTest, Notch_BlindByItsExitsAndItsAttributeQuestions) {
  // Varies only the exits and the end-wall type. An empty exit list is what makes the notch blind,
  // so notchOf({}, 1) is blind and notchOf({4}, 2) is open.
  auto notchOf = [&](std::initializer_list<int> exits, int endWall) {
    auto* notch = new KyrNotchManifoldAttribute(configuration_, KyrMathVector(1, 0, 0), Faces({0}),
                                                Faces({2}), Faces({3}), Faces(exits));
    notch->SetEndWallType(endWall);
    return Group({0, 2, 3}, notch);
  };
  KyrCellManifoldNotchNavigator blind(live_, notchOf({}, 1));
  KyrCellManifoldNotchNavigator open(live_, notchOf({4}, 2));
  bool answer = false;
  EXPECT_EQ(blind.IsBlind(answer), 0);
  EXPECT_TRUE(answer);
  EXPECT_EQ(open.IsBlind(answer), 0);
  EXPECT_FALSE(answer);
  int type = 0;
  EXPECT_EQ(open.GetEndWallType(type), 0);
  EXPECT_EQ(type, 2);
  EXPECT_EQ(open.GetDeclarativeType(type), 0);
  EXPECT_EQ(type, 9);
  EXPECT_EQ(open.GetExtrusionType(type), 0);
  EXPECT_EQ(type, 2);
  EXPECT_EQ(open.GetAsNotchNavigator(), &open);
  double value = 0;
  EXPECT_EQ(OwedMemberMetBy([&] { open.GetDepth(value); }),
            "");
  // The blind notch has end-wall type 1, for which the width cannot be measured. The attribute
  // stops with an error rather than returning a failure status, so a caller of GetWidth must be
  // ready for both.
  EXPECT_EQ(RunStopOf([&] { blind.GetWidth(value); }), "TopOpIntInvalidInput")
      << "the attribute measures the width of one end-wall type only";

  // A group whose extrusion attribute is not a notch: the notch questions fail.
  KyrCellManifoldGroup* group = ExtrusionGroup();
  KyrCellManifoldNotchNavigator other(live_, group);
  EXPECT_EQ(other.GetNotchManifoldAttribute(), nullptr);
  EXPECT_EQ(other.IsBlind(answer), kFailure);
  EXPECT_EQ(other.GetEndWallType(type), kFailure);
  EXPECT_EQ(other.GetDepth(value), kFailure);
  EXPECT_EQ(other.GetLength(value), kFailure);
  EXPECT_EQ(other.GetWidth(value), kFailure);
  ExpectExtrusionAnswers(other, group);
  // Takes everything from the section heading to the end of the text, so the comparison is exact:
  // a line added, dropped or moved in the notch section breaks it. The failed queries print FALSE
  // or 0 as their values.
  EXPECT_EQ(DumpOf(other).substr(DumpOf(other).find("\nKyrCellManifoldNotchNavigator:")),
            "\nKyrCellManifoldNotchNavigator:\n2147500037=IsBlind(FALSE)\n"
            "2147500037=GetEndWallType(0)\n2147500037=GetDepth(0)\n2147500037=GetLength(0)\n"
            "2147500037=GetWidth(0)\n");
}

TEST_F(KyrExtrusionLikeNavigatorTest, PadPocket_TypesFlagsAndCylindricalValues) {
  struct Row {
    int legacyType;
    int extrusionType;
  };
  // The legacy type is folded into three extrusion types: -1 and 0 give 0, 1 stays 1, and 2, 3 and
  // 5 all give 2.
  for (const Row& row : {Row{-1, 0}, Row{0, 0}, Row{1, 1}, Row{2, 2}, Row{3, 2}, Row{5, 2}}) {
    auto* attribute = new KyrPadPocketManifoldAttribute(
        configuration_, KyrMathVector(0, 0, 1), Faces({0}), Faces({2}), Faces({}), Faces({}));
    attribute->SetType(row.legacyType);
    KyrCellManifoldGroup* group = Group({0, 2}, attribute);
    {
      // The inner scope ends the navigator's life before its group is removed from the live body,
      // so no navigator is left pointing at a removed group.
      KyrCellManifoldPadPocketNavigator navigator(live_, group);
      int type = -7;
      EXPECT_EQ(navigator.GetExtrusionType(type), 0);
      EXPECT_EQ(type, row.extrusionType) << "legacy type " << row.legacyType;
    }
    live_->Remove(group);
  }
  auto* attribute = new KyrPadPocketManifoldAttribute(
      configuration_, 8, KyrMathVector(0, 0, 1), KyrListPtrKyrPrototypeExtrusion(),
      KyrListPtrKyrCellManifold(), KyrListPtrKyrCellManifold(), KyrListPtrKyrCellManifold(),
      KyrListPtrKyrCellManifold(), KyrListPtrKyrCellManifold());
  // Two separate numbers are kept: the constructor's 8 is what GetPadPocketType returns, and the 4
  // set here is what GetDeclarativeType returns. Using different values shows that the two queries
  // are not mixed up.
  attribute->SetType(4);
  attribute->SetConstantDrafted(true);
  // The angle is stored and returned in radians but dumped in degrees: pi / 18 comes back from
  // GetDraftAngle, and the dump prints 10.
  attribute->SetDraftAngle(KyrPI / 18);
  KyrCellManifoldGroup* group = Group({1}, attribute);
  std::unique_ptr<KyrCellManifoldGroupNavigator> made(
      attribute->CreateGroupNavigator(live_, nullptr, group));
  auto* navigator = dynamic_cast<KyrCellManifoldPadPocketNavigator*>(made.get());
  ASSERT_NE(navigator, nullptr);
  EXPECT_EQ(navigator->GetAsPadPocketNavigator(), navigator);
  int type = 0;
  EXPECT_EQ(navigator->GetDeclarativeType(type), 0);
  EXPECT_EQ(type, 4);
  EXPECT_EQ(navigator->GetPadPocketType(type), 0);
  EXPECT_EQ(type, 8);
  bool flag = false;
  EXPECT_EQ(navigator->HasOpenWall(flag), 0);
  EXPECT_TRUE(flag);
  EXPECT_EQ(navigator->IsLocalExtrusion(flag), 0);
  EXPECT_TRUE(flag);
  EXPECT_EQ(navigator->HasInnerFillets(flag), 0);
  EXPECT_FALSE(flag);
  EXPECT_EQ(navigator->IsBlind(flag), 0);
  EXPECT_TRUE(flag);
  EXPECT_EQ(navigator->IsCylindricalPad(flag), 0);
  EXPECT_FALSE(flag);
  double value = 42.0;
  // The status 1 is neither success nor kFailure: it says that the question does not apply to this
  // feature. Code that tests only for kFailure would take the untouched output for a result, so
  // callers should compare with 0.
  EXPECT_EQ(navigator->GetCylindricalPadDepth(value), 1);
  EXPECT_EQ(navigator->GetCylindricalPadMinDiameter(value), 1);
  EXPECT_EQ(navigator->GetCylindricalPadMaxDiameter(value), 1);
  KyrMathLine axis;
  EXPECT_EQ(navigator->GetCylindricalPadAxis(axis, flag), 1);
  EXPECT_EQ(value, 42.0) << "no value for a feature that is not a cylindrical pad";
  EXPECT_EQ(navigator->GetDraftAngle(value), 0);
  EXPECT_DOUBLE_EQ(value, KyrPI / 18);
  const std::string dump = DumpOf(*navigator);
  EXPECT_NE(
      dump.find("\nKyrCellManifoldPadPocketNavigator:\n0=GetPadPocketType(8)\n0=IsBlind(TRUE)\n"
                "0=HasOpenWall(TRUE)\n0=IsConstantDrafted(TRUE)\n0=GetDraftAngle(10)\n"
                "0=HasInnerFillets(FALSE)\n0=IsLocalExtrusion(TRUE)\n"
                "0=GetAngleForLocalExtrusion(10)\n"),
      std::string::npos)
      << dump;

  // Without pad-pocket attribute: failures, outputs left, the extrusion questions answered.
  KyrCellManifoldGroup* extrusion = ExtrusionGroup();
  KyrCellManifoldPadPocketNavigator other(live_, extrusion);
  // The outputs get known values first, because on a missing attribute this navigator leaves them
  // as they are, unlike the hole navigator, which sets its parameter outputs to zero.
  value = 3.0;
  flag = true;
  EXPECT_EQ(other.GetDepth(value), kFailure);
  EXPECT_EQ(other.IsBlind(flag), kFailure);
  EXPECT_EQ(other.GetCylindricalPadDepth(value), kFailure);
  EXPECT_EQ(other.GetExtrusionType(type), kFailure);
  EXPECT_EQ(value, 3.0);
  EXPECT_TRUE(flag);
  ExpectExtrusionAnswers(other, extrusion);
}

}  // namespace

namespace {

TEST_F(KyrExtrusionLikeNavigatorTest, Slot_ItsAttributeQuestionsAndTheExtrusionOnes) {
  struct Row {
    const char* name;
    short declarativeType;
    short blindType;
    long typeStatus;
    unsigned char blind;
  };
  // The rows pair the stored types with the expected answers. Blind type 1 answers blind, 2 and 3
  // do not. Declarative type 0 counts as undeclared: the query fails but still writes the 0.
  for (const Row& row : {Row{"RoundBlind", 7, 1, 0, 1}, Row{"RectangularThrough", 8, 2, 0, 0},
                         Row{"Undeclared", 0, 3, kFailure, 0}}) {
    SCOPED_TRACE(row.name);
    // The slot attribute is given cell manifolds directly, not faces, so no mapping is involved:
    // the ends set as {2} come back as {2} below.
    auto* slot = new KyrSlotManifoldAttribute(configuration_, KyrMathVector(0, 0, 1), Cms({0}),
                                              Cms({1}), Cms({2}), Cms({3}));
    slot->SetDeclarativeType(row.declarativeType);
    slot->SetBlindType(row.blindType);
    slot->SetWidth(2.5);
    slot->SetLength(7.0);
    KyrCellManifoldGroup* group = Group({0, 1, 2, 3}, slot);
    std::unique_ptr<KyrCellManifoldGroupNavigator> made(
        slot->CreateGroupNavigator(live_, nullptr, group));
    auto* navigator = dynamic_cast<KyrCellManifoldSlotNavigator*>(made.get());
    ASSERT_NE(navigator, nullptr);
    EXPECT_EQ(navigator->GetAsSlotNavigator(), navigator);
    int type = -1;
    EXPECT_EQ(navigator->GetDeclarativeType(type), row.typeStatus);
    EXPECT_EQ(type, row.declarativeType) << "written whatever the status";
    EXPECT_EQ(navigator->GetExtrusionType(type), 0);
    EXPECT_EQ(type, 2);
    // The start value 9 is neither 0 nor 1, so either expected answer proves that the flag was
    // written.
    unsigned char blind = 9;
    EXPECT_EQ(navigator->IsBlind(blind), 0);
    EXPECT_EQ(blind, row.blind);
    double value = 0;
    EXPECT_EQ(navigator->GetSlotWidth(value), 0);
    EXPECT_EQ(value, 2.5);
    EXPECT_EQ(navigator->GetSlotLength(value), 0);
    EXPECT_EQ(value, 7.0);
    KyrListPtrKyrCellManifold manifolds;
    EXPECT_EQ(navigator->GetExtrusionEnds(manifolds), 0);
    EXPECT_EQ(manifolds, Cms({2}));
    EXPECT_EQ(OwedMemberMetBy([&] { navigator->GetDepth(value); }),
              "")
        << "the depth is the slot's measure along its axis";
    const std::string dump = DumpOf(*navigator);
    EXPECT_NE(dump.find("\nKyrCellManifoldSlotNavigator:\n" +
                        std::to_string(row.typeStatus == 0 ? 0 : -2147467259) +
                        "=GetDeclarativeType(" + std::to_string(row.declarativeType) + ")\n"),
              std::string::npos)
        << dump;
  }
  // A group whose attribute is not a slot: the slot questions fail, the extrusion ones answer.
  KyrCellManifoldGroup* group = ExtrusionGroup();
  KyrCellManifoldSlotNavigator other(live_, group);
  double value = 0;
  EXPECT_EQ(other.GetSlotLength(value), kFailure);
  // A failed length query writes -1.0, a value no length can have, while the failed blind query
  // just below leaves its output at 5. The two conventions differ, so the status has to be checked
  // before either output is used.
  EXPECT_EQ(value, -1.0);
  unsigned char blind = 5;
  EXPECT_EQ(other.IsBlind(blind), kFailure);
  EXPECT_EQ(blind, 5) << "untouched";
  ExpectExtrusionAnswers(other, group);
  ForgetOwedMembersMet();
}

}  // namespace
