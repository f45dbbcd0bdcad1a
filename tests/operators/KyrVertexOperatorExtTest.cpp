// The vertex operator's extension: the vertex of a point (exact, or polyhedral on an exact
// body), the result placed alone or in a target body, the bad inputs, the journal and its
// check, the dump, the input record, the inputs declared and the freeze.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCartesianPoint.h"
#include "KyrDomain.h"
#include "KyrExtOrxReplay.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestOperatorExtFixture.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopCheckJournalData.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"
#include "KyrVertex.h"
#include "KyrVertexOperatorExt.h"
#include "KyrVqTopology.h"
#include "KyrVqVertex.h"

namespace {

// A point of polyhedral geometry (type 0x9000003), at its coordinates.
class PolyhedralPoint : public KyrCartesianPoint {
 public:
  using KyrCartesianPoint::KyrCartesianPoint;
  unsigned int GetVolatileType() const override { return 0x9000003u; }
};

class VertexOperatorTest : public KyrTestOperatorExtFixture<KyrVertexOperatorExt> {
 protected:
  // The points the vertex of `op` stands on (those of its macro point).
  static std::vector<KyrPoint*> PointsOf(KyrVertexOperatorExt* op) {
    std::vector<KyrPoint*> points;
    KyrVqVertex* vertex = KyrOrxTopologyImpl::GetImplementVqVertex(op->GetVertex());
    auto* macro = vertex ? dynamic_cast<KyrMacroPoint*>(vertex->GetPoint()) : nullptr;
    if (!macro) return points;
    for (int i = 1; i <= macro->GetNumberOfPoints(); ++i) points.push_back(macro->GetPoint(i));
    return points;
  }
  static std::vector<KyrOrxJournalItem*> Items(const KyrOrxJournalList* journal) {
    std::vector<KyrOrxJournalItem*> items;
    journal->CollectItems(items);
    return items;
  }
  static int Vertices(KyrBody* body) {
    int vertices = 0, edges = 0, faces = 0, volumes = 0;
    body->GetCellNumbers(&vertices, &edges, &faces, &volumes);
    return vertices;
  }
  template <class Run>
  static void ExpectTopOpInNull(Run run) {
    try {
      run();
      ADD_FAILURE() << "no error";
    } catch (KyrTopOpInError& error) {
      EXPECT_EQ(error.GetMessageId(), "TopOpInNull");
      error.Flush();
    }
  }

  KyrGeoFactory factory_;
};

// ---------------------------------------------------------------------------------------------
// The vertex of a point.

// An exact point gives a body of one vertex domain holding one vertex on a macro point that
// holds the point itself; the creation is journaled from the point. A second run builds nothing
// more. A polyhedral point on the exact built body is replaced by an exact point at the same
// coordinates, and the journal still names the input point.
TEST_F(VertexOperatorTest, VertexOnAPoint_ExactOrPolyhedral) {
  const KyrMathPoint position(1, 2, 3);
  for (const bool polyhedral : {false, true}) {
    SCOPED_TRACE(polyhedral ? "polyhedral point" : "exact point");
    KyrPoint* point = polyhedral ? new PolyhedralPoint(&factory_, position)
                                 : static_cast<KyrPoint*>(factory_.CreateCartesianPoint(position));
    KyrTopData data = Data();
    KyrVertexOperatorExt* op = Keep(new KyrVertexOperatorExt(&factory_, data, point));
    EXPECT_TRUE(op->Is_PolyInputs_Allowed());
    EXPECT_TRUE(op->Is_MixedPolyExactInputs_Allowed());
    EXPECT_EQ(op->GetVertex(), nullptr);
    for (int run = 1; run <= 2; ++run) {
      SCOPED_TRACE(run);
      ASSERT_EQ(op->RunOperator(), 0);
      KyrBody* result = op->GetTheResultBody();
      ASSERT_EQ(result, op->GetBuiltBody());
      ASSERT_EQ(result->GetNbDomains(), 1);
      KyrDomain* domain = result->GetDomain(1);
      EXPECT_EQ(domain, op->GetBuiltDomain());
      EXPECT_EQ(KyrOrxTopologyImpl::GetImplementVqTopology(domain)->GetDimension(), 0);
      EXPECT_EQ(Vertices(result), 1);
      ASSERT_NE(op->GetVertex(), nullptr);
      EXPECT_EQ(op->IsVertexMade(), 1);

      const std::vector<KyrPoint*> points = PointsOf(op);
      ASSERT_EQ(points.size(), 1u);
      EXPECT_EQ(points[0] == point, !polyhedral);
      EXPECT_FALSE(points[0]->IsATypeOf(0x9000003u));
      EXPECT_LT(points[0]->GetMathPoint().DistanceTo(position), 1e-12);

      const std::vector<KyrOrxJournalItem*> items = Items(data.GetJournal());
      ASSERT_EQ(items.size(), 1u);
      EXPECT_EQ(items[0]->GetType(), 21);
      ASSERT_EQ(items[0]->GetFirstObjs().Size(), 1);
      EXPECT_EQ(items[0]->GetFirstObjs()[1], point->GetInterface());
      ASSERT_EQ(items[0]->GetLastObjs().Size(), 1);
      EXPECT_EQ(items[0]->GetLastObjs()[1], op->GetVertex());
    }
  }
}

// From the level of the advanced warnings on, the run registers the built body for the
// over-model-size check; below it, it does not.
TEST_F(VertexOperatorTest, Run_OverModelSizeCheckFromItsLevel) {
  const int level = KyrOrxVersionLevel_WarningOn_Mode_WarningAdvancedInOperator;
  const struct Case {
    const char* name;
    int runLevel;  // per-name level of the run, -2 for none
    bool registered;
  } kCases[] = {
      {"current level", -2, true},
      {"at the level", level, true},
      {"below the level", level - 1, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    KyrSoftwareConfiguration* configuration = Configuration();
    if (c.runLevel != -2)
      configuration->SetOrxLevel("KyrVertexOperatorExt::RunOperator", c.runLevel);
    KyrVertexOperatorExt* op = Keep(new KyrVertexOperatorExt(
        &factory_, Data(configuration), factory_.CreateCartesianPoint(KyrMathPoint(0, 0, 0))));
    ASSERT_EQ(op->RunOperator(), 0);
    EXPECT_EQ(op->GetBodyForOverModelSizeAdvancedCheck(),
              c.registered ? op->GetBuiltBody() : nullptr);
  }
}

// A target body receives the vertex domain once: the run adds it, and filling the result again
// adds nothing. The target keeps its vertex when the extension and its built body are gone.
TEST_F(VertexOperatorTest, TargetBody_ReceivesTheVertexDomainOnce) {
  KyrBody* target = factory_.CreateBody(1, "Target");
  KyrCartesianPoint* point = factory_.CreateCartesianPoint(KyrMathPoint(4, 5, 6));
  auto* op = new KyrVertexOperatorExt(&factory_, point, target, KyrBodyFreezeMode_Off,
                                      Journal(Configuration()));
  ASSERT_EQ(op->RunOperator(), 0);
  EXPECT_EQ(op->GetTheResultBody(), target);
  ASSERT_EQ(target->GetNbDomains(), 1);
  EXPECT_EQ(target->GetDomain(1), op->GetBuiltDomain());
  op->FillResultBody();
  EXPECT_EQ(target->GetNbDomains(), 1);
  KyrVertex* vertex = op->GetVertex();
  op->Release();
  ASSERT_EQ(target->GetNbDomains(), 1);
  EXPECT_EQ(Vertices(target), 1);
  KyrVqVertex* vq = KyrOrxTopologyImpl::GetImplementVqVertex(vertex);
  ASSERT_NE(vq, nullptr);
  auto* macro = dynamic_cast<KyrMacroPoint*>(vq->GetPoint());
  ASSERT_NE(macro, nullptr);
  EXPECT_EQ(macro->GetPoint(1), point);
}

// ---------------------------------------------------------------------------------------------
// Bad inputs.

// A null or dead point is refused at construction in both forms, and so is a null factory in
// the form on topological data. Without a factory the other form builds nothing: the missing
// body is reported, and the run reports again and fails rather than build on null.
TEST_F(VertexOperatorTest, BadInputs_Refused) {
  KyrCartesianPoint* dead = factory_.CreateCartesianPoint(KyrMathPoint(0, 0, 0));
  dead->SetStateBits(KyrOrxObject::kBeingRemoved);
  KyrCartesianPoint* live = factory_.CreateCartesianPoint(KyrMathPoint(1, 0, 0));
  const struct Case {
    const char* name;
    KyrGeoFactory* factory;
    KyrPoint* point;
    bool onData;
  } kCases[] = {
      {"null point", &factory_, nullptr, false},
      {"null point on data", &factory_, nullptr, true},
      {"dead point", &factory_, dead, false},
      {"dead point on data", &factory_, dead, true},
      {"null factory on data", nullptr, live, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ExpectTopOpInNull([&] {
      if (c.onData)
        Keep(new KyrVertexOperatorExt(c.factory, Data(), c.point));
      else
        Keep(new KyrVertexOperatorExt(c.factory, c.point, nullptr, KyrBodyFreezeMode_Off, nullptr));
    });
  }
  dead->ClearStateBits(KyrOrxObject::kBeingRemoved);

  KyrOrxnullHooks::Reset();
  KyrVertexOperatorExt* op =
      Keep(new KyrVertexOperatorExt(nullptr, live, nullptr, KyrBodyFreezeMode_Off, nullptr));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_EQ(op->GetBuiltBody(), nullptr);
  EXPECT_EQ(op->RunOperator(), 1);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
  EXPECT_EQ(op->GetVertex(), nullptr);
  EXPECT_EQ(op->IsVertexMade(), 0);
  EXPECT_EQ(op->GetTheResultBody(), nullptr);
}

// ---------------------------------------------------------------------------------------------
// The journal and its check.

// With the journal option at 0 the creation names no origin but keeps the vertex, and the check
// of non-cell objects passes; a point among the last objects of an item fails it with its KO
// line. With the option at 1 under a replay, the check is switched off in the replay and says
// so.
TEST_F(VertexOperatorTest, JournalOption_AndTheCheckOfNonCellObjects) {
  const struct Case {
    const char* name;
    int option;
    bool pointInLastObjects;
    bool replay;
    int firstObjects;
  } kCases[] = {
      {"cells only", 0, false, false, 0},
      {"a point among the last objects", 0, true, false, 0},
      {"geometries under a replay", 1, false, true, 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    KyrTopData data = Data();
    KyrCartesianPoint* point = factory_.CreateCartesianPoint(KyrMathPoint(0, 1, 0));
    KyrVertexOperatorExt* op = Keep(new KyrVertexOperatorExt(&factory_, data, point));
    op->SetUseGeometriesInJournalItems(c.option);
    ASSERT_EQ(op->RunOperator(), 0);
    std::vector<KyrOrxJournalItem*> items = Items(data.GetJournal());
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->GetFirstObjs().Size(), c.firstObjects);
    ASSERT_EQ(items[0]->GetLastObjs().Size(), 1);
    EXPECT_EQ(items[0]->GetLastObjs()[1], op->GetVertex());
    KyrCartesianPoint* stray = factory_.CreateCartesianPoint(KyrMathPoint(9, 9, 9));
    if (c.pointInLastObjects) {
      // Journaled with geometries allowed, checked with only cells allowed.
      op->SetUseGeometriesInJournalItems(1);
      op->Report(21, nullptr, stray);
      op->SetUseGeometriesInJournalItems(0);
    }
    KyrExtOrxReplay replay;
    if (c.replay) KyrExtOrxReplay::SetExtOrxReplay(&factory_, &replay);
    KyrOrxOutput::GetStatus().ClearText();
    KyrOrxOutput out;
    const int diagnostic = op->CheckOutput(out);
    if (c.replay) KyrExtOrxReplay::SetExtOrxReplay(&factory_, nullptr);
    const std::string text = out.GetText();
    const std::string status = KyrOrxOutput::GetStatus().GetText();
    const std::string ko = "CheckNoGeometriesInJournalItems >>KO<< because KyrCartesianPoint " +
                           std::to_string(stray->GetPersistentTag()) + " is in journal!\n";
    if (c.replay) {
      EXPECT_EQ(replay.GetAsynchronousFilter(), 2);
      EXPECT_NE(text.find("deactivating journal check because option "
                          "UseGeometriesInJournalItems=1"),
                std::string::npos)
          << text;
      EXPECT_EQ(status.find("CheckNoGeometriesInJournalItems"), std::string::npos);
    } else if (c.pointInLastObjects) {
      EXPECT_NE(text.find(ko), std::string::npos) << text;
      EXPECT_NE(status.find("   CheckNoGeometriesInJournalItems : KO\n"), std::string::npos);
      EXPECT_EQ(diagnostic, 2);
    } else {
      EXPECT_EQ(text.find(">>KO<<"), std::string::npos) << text;
      EXPECT_NE(status.find("   CheckNoGeometriesInJournalItems : OK\n"), std::string::npos);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Dump, input record, inputs and freeze.

TEST_F(VertexOperatorTest, Dump_SaysWhatTheBodyAndThePointAre) {
  for (const bool polyhedral : {false, true}) {
    SCOPED_TRACE(polyhedral);
    const KyrMathPoint position(0, 0, 1);
    KyrPoint* point = polyhedral ? new PolyhedralPoint(&factory_, position)
                                 : static_cast<KyrPoint*>(factory_.CreateCartesianPoint(position));
    KyrVertexOperatorExt* op = Keep(new KyrVertexOperatorExt(&factory_, Data(), point));
    op->SetTolerance(0.25);
    KyrOrxOutput out;
    op->Dump(out);
    const std::string text = out.GetText();
    EXPECT_NE(text.find("General KyrGeoToTopOperator information:\nTolerance : 0.25\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Input body(T" +
                        std::to_string(op->GetBuiltBody()->GetImpl(1)->GetPersistentTag()) +
                        ") is exact\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Input point(T" + std::to_string(point->GetPersistentTag()) + ") is " +
                        (polyhedral ? "polyhedral" : "exact") + "\n"),
              std::string::npos)
        << text;
  }
}

// The input record, read back field by field.
TEST_F(VertexOperatorTest, WriteInput_RecordsThePoint) {
  KyrCartesianPoint* point = factory_.CreateCartesianPoint(KyrMathPoint(1, 1, 1));
  KyrVertexOperatorExt* op = Keep(new KyrVertexOperatorExt(&factory_, Data(), point));
  op->SetTolerance(0.125);
  op->SetUseGeometriesInJournalItems(0);
  KyrOrxStream out;
  out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  op->WriteInput(out);
  KyrOrxStream in;
  in.BeginRead(out.EndWrite());
  const KyrStreamHeaderMark mark = in.OpenReadStreamHeader(1);
  short version = 0, hasPoint = -1;
  int32_t geometries = -1, tag = -1;
  double tolerance = 0;
  in.ReadShort(version);
  in.ReadLong(geometries);
  in.ReadDouble(tolerance);
  in.ReadShort(hasPoint);
  in.ReadLong(tag);
  in.CloseReadStreamHeader(mark);
  EXPECT_EQ(version, 2);
  EXPECT_EQ(geometries, 0);
  EXPECT_EQ(tolerance, 0.125);
  EXPECT_EQ(hasPoint, 1);
  EXPECT_EQ(tag, point->GetPersistentTag());
}

// The point is the operator's input of kind 32; with the freeze mode on, the vertex handed out
// belongs to a body whose freeze is completed.
TEST_F(VertexOperatorTest, InputsAndFreeze) {
  KyrCartesianPoint* point = factory_.CreateCartesianPoint(KyrMathPoint(2, 0, 0));
  KyrVertexOperatorExt* op = Keep(new KyrVertexOperatorExt(
      &factory_, point, nullptr, KyrBodyFreezeMode_On, Journal(Configuration())));
  op->RDOIAOO(nullptr);
  KyrTopCheckJournalData* record = op->GetTopCheckJournalData(false);
  ASSERT_NE(record, nullptr);
  ASSERT_EQ(record->noCopyModeInputObjects.Size(), 1);
  EXPECT_EQ(record->noCopyModeInputObjects[1], point->GetInterface());
  EXPECT_EQ(record->copyModeInputObjects.Size(), 0);
  ASSERT_EQ(op->RunOperator(), 0);
  KyrVertex* vertex = op->GetVertex();
  ASSERT_NE(vertex, nullptr);
  EXPECT_TRUE(vertex->GetImpl()->IsFrozen());
}

}  // namespace
