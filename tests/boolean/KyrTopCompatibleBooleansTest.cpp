// The booleans of bodies without volume (skins, wires) through the toolbox's entry points: the
// trivial operands, the road each operation takes by level, the refusal of vertex domains, what a
// failed run leaves in the factory, and the simplification of a fused body.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxContainer.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInVolume.h"
#include "KyrVqWire.h"

namespace {

using Entry = KyrBody* (KyrTopologicalOperator::*)(KyrBody*, KyrBody*,
                                                   KyrListPtrDynBoolSharedFaceData*);

struct Operation {
  const char* name;
  Entry entry;
};
const Operation kUnion{"union", &KyrTopologicalOperator::Union};
const Operation kInter{"inter", &KyrTopologicalOperator::Inter};
const Operation kDiff{"diff", &KyrTopologicalOperator::Diff};
const Operation kDelta{"delta", &KyrTopologicalOperator::Delta};

// The toolbox with its protected steps opened to the tests.
class Toolbox : public KyrTopologicalOperator {
 public:
  using KyrTopologicalOperator::BuildSimplification;
  using KyrTopologicalOperator::KyrTopologicalOperator;
};

class KyrTopCompatibleBooleansTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override {
    ::SetFactory(nullptr);
    ForgetOwedMembersMet();
  }

  // A configuration whose level of "Orx_Versionning_BooleanFace_CommonEdge" is `level` (the
  // newest behaviour when negative), with a journal; the toolbox reports into it.
  struct Setup {
    explicit Setup(int level) {
      if (level >= 0) configuration->SetOrxLevel("Orx_Versionning_BooleanFace_CommonEdge", level);
      configuration->Release();
    }
    KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
    KyrOrxJournalList journal{configuration};
    KyrTopData data{configuration, &journal};
  };

  // The unit square [x, x + 1] x [0, 1] of the plane z = 0 as the one face of a shell of the
  // body of `brep` (located 3).
  static KyrVqFace* Skin(KyrTestBrep& brep, double x) {
    KyrVqFace* face = brep.MakeFace(KyrMathPoint(x, 0, 0), KyrMathVector(1, 0, 0),
                                    KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
    shell->AddCellImpl(face, 1);
    brep.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
    return face;
  }

  // Runs `operation` on the two skins and expects its result to be one face of area `area`
  // centred at abscissa `centerX`, the operands left as they were.
  void ExpectOneFaceOf(const Operation& operation, double area, double centerX) {
    Setup setup(-1);
    KyrTopologicalOperator t(&factory_, &setup.data, nullptr, nullptr);
    KyrBody* result = nullptr;
    EXPECT_EQ(
        RunStopOf([&] { result = (t.*operation.entry)(a_.BodyItf(), b_.BodyItf(), nullptr); }), "");
    ASSERT_NE(result, nullptr);
    KyrListPtrKyrCell faces;
    result->GetAllCells(faces, 2);
    ASSERT_EQ(faces.Size(), 1);
    KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(static_cast<KyrFace*>(faces[1]));
    ASSERT_NE(face, nullptr);
    EXPECT_NEAR(face->CalcArea(), area, 1e-9);
    KyrMathPoint center;
    face->EstimateCenter(center);
    EXPECT_NEAR(center.GetX(), centerX, 1e-9);
    EXPECT_EQ(a_.BodyItf()->GetNbDomains(), 1);
    EXPECT_EQ(b_.BodyItf()->GetNbDomains(), 1);
  }

  // A straight wire from `from` to `to` in the body of `brep` (located 3).
  static KyrVqWire* Wire(KyrTestBrep& brep, const KyrMathPoint& from, const KyrMathPoint& to) {
    KyrVqWire* wire = brep.Body()->CreateWireInContainer();
    wire->AddCellImpl(brep.Edge(from, to), 1);
    brep.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
    return wire;
  }

  // The number of bodies that the factory's container holds.
  int BodiesInFactory() {
    KyrOrxContainer* container = probe_.Body()->GetContainer();
    int count = 0;
    for (KyrOrxObject* o = container->First(); o; o = container->Next(o)) {
      if (dynamic_cast<KyrVqBody*>(o)) ++count;
    }
    return count;
  }

  KyrGeoFactory factory_;
  KyrTestBrep probe_{factory_};  // an empty body, also the way into the factory's container
  KyrTestBrep a_{factory_};
  KyrTestBrep b_{factory_};
};

// ---- Trivial operands -----------------------------------------------------------------------

struct TrivialCase {
  const char* what;
  const Operation* operation;
  bool firstEmpty;
  bool secondEmpty;
  enum Answer { kFirst, kSecond, kNewEmpty } answer;
};
void PrintTo(const TrivialCase& c, std::ostream* os) { *os << c.what; }

class KyrTopCompatibleTrivialTest : public KyrTopCompatibleBooleansTest,
                                    public ::testing::WithParamInterface<TrivialCase> {};

TEST_P(KyrTopCompatibleTrivialTest, AnEmptyOperandGivesAnOperandOrANewEmptyBody) {
  const TrivialCase& c = GetParam();
  if (!c.firstEmpty) Skin(a_, 0);
  if (!c.secondEmpty) Wire(b_, KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0));
  Setup setup(-1);
  KyrTopologicalOperator t(&factory_, &setup.data, nullptr, nullptr);
  const int bodies = BodiesInFactory();
  KyrBody* result = (t.*c.operation->entry)(a_.BodyItf(), b_.BodyItf(), nullptr);
  ASSERT_NE(result, nullptr);
  switch (c.answer) {
    case TrivialCase::kFirst:
      EXPECT_EQ(result, a_.BodyItf());
      EXPECT_EQ(BodiesInFactory(), bodies);
      break;
    case TrivialCase::kSecond:
      EXPECT_EQ(result, b_.BodyItf());
      EXPECT_EQ(BodiesInFactory(), bodies);
      break;
    case TrivialCase::kNewEmpty:
      EXPECT_NE(result, a_.BodyItf());
      EXPECT_NE(result, b_.BodyItf());
      EXPECT_EQ(result->GetNbDomains(), 0);
      EXPECT_EQ(BodiesInFactory(), bodies + 1);
      break;
  }
  // The operands are left as they were.
  EXPECT_EQ(a_.BodyItf()->GetNbDomains(), c.firstEmpty ? 0 : 1);
  EXPECT_EQ(b_.BodyItf()->GetNbDomains(), c.secondEmpty ? 0 : 1);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KyrTopCompatibleTrivialTest,
    ::testing::Values(TrivialCase{"UnionEmptyFirst", &kUnion, true, false, TrivialCase::kSecond},
                      TrivialCase{"UnionEmptySecond", &kUnion, false, true, TrivialCase::kFirst},
                      TrivialCase{"UnionBothEmpty", &kUnion, true, true, TrivialCase::kSecond},
                      TrivialCase{"DeltaEmptyFirst", &kDelta, true, false, TrivialCase::kSecond},
                      TrivialCase{"DeltaEmptySecond", &kDelta, false, true, TrivialCase::kFirst},
                      TrivialCase{"DiffEmptySecond", &kDiff, false, true, TrivialCase::kFirst},
                      TrivialCase{"DiffEmptyFirst", &kDiff, true, false, TrivialCase::kSecond},
                      TrivialCase{"InterEmptyFirst", &kInter, true, false, TrivialCase::kNewEmpty},
                      TrivialCase{"InterEmptySecond", &kInter, false, true, TrivialCase::kNewEmpty},
                      TrivialCase{"InterBothEmpty", &kInter, true, true, TrivialCase::kNewEmpty}),
    [](const ::testing::TestParamInfo<TrivialCase>& info) { return info.param.what; });

// ---- The road of each operation ----------------------------------------------------------------

// Each operation on two overlapping skins, two wires and a wire with a skin goes down the road
// its level gives: the compatible fusion from BooleanFace_ThroughCompatible on (the delta never),
// else the piece-by-piece comparison on the engine. The fusion of two skins runs to its end and
// leaves its result in the factory; the fusion of wires fails in the building of wires from the
// scars, which refuses their edges. The piece-by-piece engine runs two skins to their result
// too. A failed run leaves the factory as it was.
// Whether `work` fails with the engine's internal error before meeting any owed member.
::testing::AssertionResult StopsAtAnEngineInternalError(const std::function<void()>& work) {
  ForgetOwedMembersMet();
  try {
    work();
  } catch (const KyrSubdInternalError&) {
    const std::string met = KyrNotYetBuiltHooks::MembersMet();
    ForgetOwedMembersMet();
    if (met.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "owed members met: " << met;
  } catch (const KyrError& error) {
    return ::testing::AssertionFailure() << "another error: " << error.GetText();
  }
  return ::testing::AssertionFailure() << "no error";
}

TEST_F(KyrTopCompatibleBooleansTest, EachOperationTakesTheRoadOfItsLevel) {
  // The toolbox's pairwise fusion splits the operands by each other, makes the pieces gathered
  // in its body cut each other and builds its result.
  const char* fusion = "";
  // The compatible fusion of the occurrences (the pieces it isolates are journalled as deleted)
  // separates one skin's face by the other's and, on two skins, runs to its result as well. Its
  // own array, so that the road stays told apart from the fusion's.
  static const char pieces[] = "";
  const int newest = -1;
  const int below = KyrOrxVersionLevel_BooleanFace_ThroughCompatible - 1;
  struct Case {
    const Operation* operation;
    int level;
    const char* member;
  };
  const Case cases[] = {
      {&kUnion, newest, fusion},
      {&kInter, newest, fusion},
      {&kDiff, newest, fusion},
      {&kDelta, newest, pieces},
      {&kUnion, KyrOrxVersionLevel_BooleanFace_ThroughCompatible, fusion},
      {&kUnion, below, pieces},
      {&kInter, below, pieces},
      {&kDiff, below, pieces},
      {&kDelta, below, pieces},
  };
  enum Shape { kSkins, kWires, kWireAndSkin };
  for (Shape shape : {kSkins, kWires, kWireAndSkin}) {
    KyrGeoFactory factory;
    KyrTestBrep probe(factory);
    KyrTestBrep a(factory);
    KyrTestBrep b(factory);
    if (shape == kWires) {
      Wire(a, KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0));
    } else {
      Skin(a, 0);
    }
    if (shape == kSkins) {
      Skin(b, 0.5);
    } else {
      Wire(b, KyrMathPoint(1, 0, 0), KyrMathPoint(3, 0, 0));
    }
    KyrOrxContainer* container = probe.Body()->GetContainer();
    auto bodies = [&] {
      int count = 0;
      for (KyrOrxObject* o = container->First(); o; o = container->Next(o))
        count += dynamic_cast<KyrVqBody*>(o) ? 1 : 0;
      return count;
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.operation->name) + " at level " + std::to_string(c.level) +
                   ", shape " + std::to_string(shape));
      Setup setup(c.level);
      KyrTopologicalOperator t(&factory, &setup.data, nullptr, nullptr);
      const int before = bodies();
      auto run = [&] { (t.*c.operation->entry)(a.BodyItf(), b.BodyItf(), nullptr); };
      if (shape != kSkins && c.member != fusion) {
        // A wire on a skin or on another wire, on the piece-by-piece road: the simplification of
        // the wire's confusion finds its partner in no multiple confusion, and the engine stops
        // with its internal error, no owed member met. The fusion road fuses them as it fuses
        // two skins.
        EXPECT_TRUE(StopsAtAnEngineInternalError(run));
      } else {
        EXPECT_EQ(OwedMemberMetBy(run), c.member);
      }
      EXPECT_EQ(bodies(), before + (c.member == fusion || shape == kSkins ? 1 : 0));
      EXPECT_EQ(a.BodyItf()->GetNbDomains(), 1);
      EXPECT_EQ(b.BodyItf()->GetNbDomains(), 1);
      EXPECT_EQ(KyrSubdSession::IsOutsideAnySubdSession(), 1);
    }
    ::SetFactory(nullptr);
  }
}

// ---- Faces the difference keeps -----------------------------------------------------------------

// The difference of two skins keeps the fused faces that come from the first skin only. A skin
// apart from the first goes through the fusion unchanged: its face, traced by no item, is its own
// origin, a face of the second skin, and it is left out; the first skin's face stays as it is.
TEST_F(KyrTopCompatibleBooleansTest, DifferenceWithASkinApart_KeepsTheFirstSkinAlone) {
  Skin(a_, 0);
  Skin(b_, 2);
  ExpectOneFaceOf(kDiff, 1.0, 0.5);
}

// Two skins that overlap on [0.5, 1] x [0, 1]: the fusion cuts each square where the other's
// side crosses it, and of the two confused pieces over the overlap one absorbs the other. The
// journal says that the absorbed piece went into the absorbing one, so that the fused face of the
// overlap is traced to both squares: the difference leaves it out and keeps the first square's
// own half, and the intersection keeps it alone.
TEST_F(KyrTopCompatibleBooleansTest, OverlappingSkins_TheOverlapComesFromBothSquares) {
  struct Case {
    const Operation* operation;
    double centerX;  // of the result's one face, of area 0.5
  };
  const Case cases[] = {{&kDiff, 0.25}, {&kInter, 0.75}};
  Skin(a_, 0);
  Skin(b_, 0.5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operation->name);
    ExpectOneFaceOf(*c.operation, 0.5, c.centerX);
  }
}

// The compatible fusion refuses a body holding a domain of vertices, before any operator is made.
TEST_F(KyrTopCompatibleBooleansTest, AVertexDomainIsRefusedByTheFusion) {
  Skin(a_, 0);
  Skin(b_, 0.5);
  KyrVqDomain* vertices = a_.Body()->CreateVertexInVolumeInContainer();
  vertices->AddCellImpl(a_.Vertex(KyrMathPoint(5, 5, 5)), 1);
  a_.Body()->AddDomain(static_cast<KyrDomain*>(vertices->GetInterface()), 3);
  Setup setup(-1);
  KyrTopologicalOperator t(&factory_, &setup.data, nullptr, nullptr);
  for (const Operation* operation : {&kUnion, &kInter, &kDiff}) {
    SCOPED_TRACE(operation->name);
    const int before = BodiesInFactory();
    EXPECT_EQ(KyrTestModel::SubdCodeOf(
                  [&] { (t.*operation->entry)(a_.BodyItf(), b_.BodyItf(), nullptr); }),
              0x2000du);
    EXPECT_EQ(BodiesInFactory(), before);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---- Simplification of a fused body ----------------------------------------------------------

// From its level on, the no-simplification setting leaves the fused body as it is, untouched and
// unjournalled; a missing body is refused.
TEST_F(KyrTopCompatibleBooleansTest, BuildSimplificationKeepsTheFusedBodyWithoutSimplification) {
  Skin(a_, 0);
  Setup setup(-1);
  Toolbox t(&factory_, &setup.data, nullptr, nullptr);
  t.SetNoSimplif(1);
  KyrBody* result = a_.BodyItf();
  const int bodies = BodiesInFactory();
  t.BuildSimplification(&setup.data, b_.BodyItf(), probe_.BodyItf(), nullptr, result);
  EXPECT_EQ(result, a_.BodyItf());
  EXPECT_EQ(BodiesInFactory(), bodies);
  EXPECT_EQ(setup.journal.GetNumberOfChildren(), 0);
  KyrBody* none = nullptr;
  EXPECT_EQ(KyrTestModel::SubdCodeOf(
                [&] { t.BuildSimplification(&setup.data, nullptr, nullptr, nullptr, none); }),
            0x2000du);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
