// The crossing test of two wires lying on a shell: its refusals of missing or malformed inputs,
// and its run through the split of the shell by both wires.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxOutput.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqWire.h"

namespace {

using KyrTestModel::SubdCodeOf;

constexpr const char* kNullMessage =
    "**ERROR** TwoWiresAreCrossingOnShell: all input parameters should be not NULL";
constexpr const char* kDomainMessage =
    "**ERROR** TwoWiresAreCrossingOnShell: all input bodies should have exactly 1 domain";

class KyrSubdWiresCrossingOnShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    shell_.MakeOpenShell();
    // Across the face z = 0 of the shell: A along y = 0.5, B along x = 0.5.
    MakeWire(wireA_, {KyrMathPoint(0, 0.5, 0), KyrMathPoint(1, 0.5, 0)});
    MakeWire(wireB_, {KyrMathPoint(0.5, 0, 0), KyrMathPoint(0.5, 1, 0)});
  }
  void TearDown() override {
    KyrOrxOutput::RedirectStandardToStrings(false);
    configuration_->Release();
    ::SetFactory(nullptr);
  }

  static void MakeWire(KyrTestBrep& brep, const std::vector<KyrMathPoint>& points) {
    KyrVqWire* wire = brep.Body()->CreateWireInContainer();
    for (size_t i = 0; i + 1 < points.size(); ++i)
      wire->AddCellImpl(brep.Edge(points[i], points[i + 1]), 1);
    brep.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
  }

  // The internal error code of the call, with what it wrote on the output.
  unsigned Refusal(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrBody* shell,
                   KyrBody* first, KyrBody* second, std::string& written) {
    KyrOrxOutput::RedirectStandardToStrings(true);
    const unsigned code = SubdCodeOf([&] {
      KyrSubdBooleanOperators::TwoWiresAreCrossingOnShell(factory, configuration, shell, first,
                                                          second);
    });
    written = KyrOrxOutput::GetOut().GetText();
    KyrOrxOutput::RedirectStandardToStrings(false);
    return code;
  }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrGeoFactory factory_;
  KyrTestBrep shell_{factory_};
  KyrTestBrep wireA_{factory_};
  KyrTestBrep wireB_{factory_};
};

// Each missing argument, and a wire body of two domains, writes its line on the output and
// raises the generic internal error before any session is opened.
TEST_F(KyrSubdWiresCrossingOnShellTest, Refusal_MissingArgumentsAndWireBodiesOfTwoDomains) {
  KyrBody* shell = shell_.BodyItf();
  KyrBody* a = wireA_.BodyItf();
  KyrBody* b = wireB_.BodyItf();
  struct Row {
    const char* name;
    KyrGeoFactory* factory;
    KyrSoftwareConfiguration* configuration;
    KyrBody* shell;
    KyrBody* first;
    KyrBody* second;
    const char* message;
  };
  const Row rows[] = {
      {"no factory", nullptr, configuration_, shell, a, b, kNullMessage},
      {"no configuration", &factory_, nullptr, shell, a, b, kNullMessage},
      {"no shell", &factory_, configuration_, nullptr, a, b, kNullMessage},
      {"no first wire", &factory_, configuration_, shell, nullptr, b, kNullMessage},
      {"no second wire", &factory_, configuration_, shell, a, nullptr, kNullMessage},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::string written;
    EXPECT_EQ(Refusal(row.factory, row.configuration, row.shell, row.first, row.second, written),
              0x2000du);
    EXPECT_NE(written.find(row.message), std::string::npos) << written;
    EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);
  }
  MakeWire(wireB_, {KyrMathPoint(0.2, 0.2, 0), KyrMathPoint(0.3, 0.2, 0)});
  ASSERT_EQ(b->GetNbDomains(), 2);
  std::string written;
  EXPECT_EQ(Refusal(&factory_, configuration_, shell, a, b, written), 0x2000du);
  EXPECT_NE(written.find(kDomainMessage), std::string::npos) << written;
  EXPECT_EQ(Refusal(&factory_, configuration_, shell, b, a, written), 0x2000du);
  EXPECT_NE(written.find(kDomainMessage), std::string::npos) << written;
  EXPECT_TRUE(NoOwedMemberMet());
}

// Two wires on the shell run through the split of the shell by both: the crossing is told from
// two wires that share no point, the session is closed and the split's body does not stay in the
// factory.
struct CrossingRow {
  const char* name;
  std::vector<KyrMathPoint> first;
  std::vector<KyrMathPoint> second;
  unsigned char crossing;
};

class KyrSubdWiresCrossingRunTest : public KyrSubdWiresCrossingOnShellTest {
 protected:
  void Check(const CrossingRow& row) {
    SCOPED_TRACE(row.name);
    KyrTestBrep first{factory_};
    KyrTestBrep second{factory_};
    MakeWire(first, row.first);
    MakeWire(second, row.second);
    const int bodies = KyrTestBodiesIn(factory_);
    unsigned char crossing = 2;
    EXPECT_EQ(OwedMemberMetBy([&] {
                crossing = KyrSubdBooleanOperators::TwoWiresAreCrossingOnShell(
                    &factory_, configuration_, shell_.BodyItf(), first.BodyItf(), second.BodyItf());
              }),
              "");
    EXPECT_EQ(crossing, row.crossing);
    EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);
    EXPECT_EQ(KyrTestBodiesIn(factory_), bodies);
    EXPECT_TRUE(NoOwedMemberMet());
  }
};

// The run through the split: no marker met, the session closed, no body left behind.
TEST_F(KyrSubdWiresCrossingOnShellTest, Run_TheWiresReachTheSplitAndNothingStays) {
  const int bodies = KyrTestBodiesIn(factory_);
  EXPECT_EQ(OwedMemberMetBy([&] {
              KyrSubdBooleanOperators::TwoWiresAreCrossingOnShell(
                  &factory_, configuration_, shell_.BodyItf(), wireA_.BodyItf(), wireB_.BodyItf());
            }),
            "");
  EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Two wires crossing at the middle of the face cross. The lay-down cuts the projection of each
// wire edge at the crossing and gives the pieces model edges of their own, without journal: the
// laid-down edges must be journalled as made from the wire edges (the pieces' container), else the
// split's journal maps no input edge to a piece and the crossing is answered 0.
TEST_F(KyrSubdWiresCrossingRunTest, Run_TwoWiresAcrossEachOtherCross) {
  Check({"crossing at the middle of the face",
         {KyrMathPoint(0, 0.5, 0), KyrMathPoint(1, 0.5, 0)},
         {KyrMathPoint(0.5, 0, 0), KyrMathPoint(0.5, 1, 0)},
         1});
}

// Two parallel wires across the face share no point and do not cross. Their ends on one bounding
// edge cut the same face and the stretch of the edge between them lies on its plane: the lay-down
// must keep the ends of wires out of the coupling, else the two ends are coupled with each other,
// the coupling edge finds no laid-down occurrence and the lay-down stops on the engine's error.
TEST_F(KyrSubdWiresCrossingRunTest, Run_TwoWiresThatShareNoPointDoNotCross) {
  Check({"two parallel wires across the face",
         {KyrMathPoint(0, 0.25, 0), KyrMathPoint(1, 0.25, 0)},
         {KyrMathPoint(0, 0.75, 0), KyrMathPoint(1, 0.75, 0)},
         0});
}

// A wire that ends on the other one, inside one of its edges, meets it without crossing it,
// whichever of the two is given first.
TEST_F(KyrSubdWiresCrossingRunTest, Run_AWireEndingOnTheOtherDoesNotCross) {
  const CrossingRow rows[] = {
      {"B ends inside A's edge",
       {KyrMathPoint(0, 0.5, 0), KyrMathPoint(1, 0.5, 0)},
       {KyrMathPoint(0.5, 0, 0), KyrMathPoint(0.5, 0.5, 0)},
       0},
      {"A ends inside B's edge",
       {KyrMathPoint(0, 0.5, 0), KyrMathPoint(0.5, 0.5, 0)},
       {KyrMathPoint(0.5, 0, 0), KyrMathPoint(0.5, 1, 0)},
       0},
  };
  for (const CrossingRow& row : rows) Check(row);
}

// Wires that meet at a vertex of one or both of them cross when the other wire passes from one
// side to the other there, and only touch when both its edges leave on one side (B's two ends on
// the edge y = 0 are ends of one wire, kept out of the coupling).
TEST_F(KyrSubdWiresCrossingRunTest, Run_WiresMeetingAtAVertex) {
  const CrossingRow rows[] = {
      {"B crosses A at a vertex of A",
       {KyrMathPoint(0, 0.5, 0), KyrMathPoint(0.5, 0.5, 0), KyrMathPoint(1, 0.5, 0)},
       {KyrMathPoint(0.5, 0, 0), KyrMathPoint(0.5, 1, 0)},
       1},
      {"the wires cross at a vertex of both",
       {KyrMathPoint(0, 0.5, 0), KyrMathPoint(0.5, 0.5, 0), KyrMathPoint(1, 0.5, 0)},
       {KyrMathPoint(0.5, 0, 0), KyrMathPoint(0.5, 0.5, 0), KyrMathPoint(0.5, 1, 0)},
       1},
      {"B touches A at a vertex of B, both its edges below A",
       {KyrMathPoint(0, 0.5, 0), KyrMathPoint(1, 0.5, 0)},
       {KyrMathPoint(0.25, 0, 0), KyrMathPoint(0.5, 0.5, 0), KyrMathPoint(0.75, 0, 0)},
       0},
  };
  for (const CrossingRow& row : rows) Check(row);
}

// A wire that comes down the side face y = 0 and goes on across the bottom face is crossed by a
// wire across the side face (the laid pieces of the crossed edge journalled as made from it).
TEST_F(KyrSubdWiresCrossingRunTest, Run_WiresOnTwoFacesAcrossTheirEdge) {
  Check({"A over the edge between the faces, B across the side face",
         {KyrMathPoint(0.5, 0, 1), KyrMathPoint(0.5, 0, 0), KyrMathPoint(0.5, 1, 0)},
         {KyrMathPoint(0, 0, 0.5), KyrMathPoint(1, 0, 0.5)},
         1});
}

// A wire with a free end inside a face makes the split fail (the face with the dangling laid edge
// cannot be decomposed: the import graph's impasse), and the failed run leaves a factory that
// closes. During the disconnection of the shell the cut of the bounding edge y = 0, z = 0 at the
// laid vertex brings that vertex into the shell body's context, and that takes the laid wire of
// the lay-down's result out of its own: the wire's uses leave its edges' occurrence lists while
// the wire still chains them. The clean-up of the decomposition graph then removes the other
// occurrences of the laid edge, which stays in the factory for the wire; the split's clean-up
// takes the lay-down's result away with its wire, and the factory's close clears the rest.
TEST_F(KyrSubdWiresCrossingOnShellTest, Run_AFailedSplitLeavesAFactoryThatCloses) {
  const int bodies = KyrTestBodiesIn(factory_);
  {
    KyrGeoFactory factory;
    KyrTestBrep shell{factory}, first{factory}, second{factory};
    shell.MakeOpenShell();
    // A comes down the side face y = 0 from a point inside it and goes on across the bottom face;
    // B crosses the side face below A's free end.
    MakeWire(first, {KyrMathPoint(0.5, 0, 0.5), KyrMathPoint(0.5, 0, 0), KyrMathPoint(0.5, 1, 0)});
    MakeWire(second, {KyrMathPoint(0, 0, 0.25), KyrMathPoint(1, 0, 0.25)});
    const int made = KyrTestBodiesIn(factory);
    KyrOrxOutput::RedirectStandardToStrings(true);
    EXPECT_NE(SubdCodeOf([&] {
                KyrSubdBooleanOperators::TwoWiresAreCrossingOnShell(
                    &factory, configuration_, shell.BodyItf(), first.BodyItf(), second.BodyItf());
              }),
              0u);
    KyrOrxOutput::RedirectStandardToStrings(false);
    EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);
    EXPECT_EQ(KyrTestBodiesIn(factory), made);
  }
  ::SetFactory(nullptr);
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies);
}

}  // namespace
