// The dump and the names of the intersection edge: labels, value texts and tables.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "KyrCartesianPoint.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMathPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrOrxOutput.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdArrayVqCellP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVisuGarbage.h"
#include "KyrTestModel.h"
#include "KyrVqDumpSubd.h"
#include "KyrVqEdge.h"

using namespace KyrSubdIntersectionTest;

namespace {

// Compares what an intersection edge writes about itself on two separate paths: SubdDumpDebug goes
// to the process-wide output, which this fixture turns into a string for the length of each test,
// while Dump writes to an output passed in by the caller. Names, display objects and the two
// geometric checks of the edge are tested here too. Most edges live on the stack and are wired by
// hand, so a test that links them also has to clear those links before its locals go out of scope.
class KyrSubdIEDumpTest : public OwedMembersCheck {
 protected:
  void SetUp() override {
    OwedMembersCheck::SetUp();
    // The redirection starts after the base set-up and ends before the base tear-down, so the base
    // class does its own work with the standard output in its usual state.
    KyrOrxOutput::RedirectStandardToStrings(true);
  }
  void TearDown() override {
    KyrOrxOutput::RedirectStandardToStrings(false);
    OwedMembersCheck::TearDown();
  }
  // The long dump of `e`, from the first line this class writes.
  static std::string OwnPart(KyrSubdIntersectionEdge& e) {
    // The output is shared and keeps its text between calls. Without clearing it, a second OwnPart
    // in the same test would find the _Container line of the earlier dump and return that one as
    // well.
    KyrOrxOutput::GetOut().ClearText();
    e.SubdDumpDebug(KyrSubdBooleanFalse);
    const std::string text = KyrOrxOutput::GetOut().GetText();
    const std::size_t at = text.find("  _Container            :  ");
    // If the label is missing, the whole text comes back instead of an empty string, so a failing
    // comparison still shows what was written.
    return at == std::string::npos ? text : text.substr(at);
  }
  // Builds a horizontal table line. The length follows from the cells: four cells of 14 characters
  // and three inner bars give 59, four of 20 and three bars give 83. The tail is a parameter
  // because the line closing the first table ends in one space, the others in two.
  static std::string Rule(int dashes, const char* tail) {
    return "   " + std::string(dashes, '-') + tail;
  }
};

}  // namespace

TEST_F(KyrSubdIEDumpTest, NewEdge_WritesEveryFieldInOrder) {
  KyrSubdIntersectionEdge e;
  // The text of a null pointer is taken from the writer itself, so the expected table follows its
  // pointer format instead of repeating it here.
  KyrOrxOutput null;
  null << static_cast<const void*>(nullptr);
  const std::string n = null.GetText();
  const std::string expected =
      "  _Container            :  (NULL)\n"
      "  _Inter                :  (NULL)\n"
      "  _Left                 :  (NULL)\n"
      "  _Right                :  (NULL)\n"
      "  _FlattenedCE          :  (NULL)\n" +
      Rule(59, "  \n") + "  |      LL      |      LR      |      RL      |      RR      | \n" +
      "  |  " + n + "  |  " + n + "  |  " + n + "  |  " + n + "  | \n" + Rule(59, " \n") +
      Rule(83, "  \n") +
      "  |    BeforVsBefor    |    BeforVsAfter    |    AfterVsBefor    |    AfterVsAfter    | \n"
      "  |       UNSET        |       UNSET        |       UNSET        |       UNSET        | \n" +
      Rule(83, "  \n") +
      "  _TopoStatus           =  UNSET\n"
      "  _IsLyingOn            =  _FALSE_\n"
      "  _Homogenize           =  _FALSE_\n"
      "  _NonManifold          =  _FALSE_\n"
      "  _IsCouplingMergedCrv  =  _FALSE_\n"
      "  _ProjectionSources    :  (NULL)\n";
  // The comparison is exact from _Container to the end of the dump, so a field added, dropped,
  // moved or spaced differently in SubdDumpDebug has to be changed in this expected text too.
  EXPECT_EQ(OwnPart(e), expected);
}

TEST_F(KyrSubdIEDumpTest, ShortForm_StopsAfterTheBaseEdge) {
  KyrSubdIntersectionEdge e;
  KyrOrxOutput::GetOut().ClearText();
  e.SubdDumpDebug(KyrSubdBooleanTrue);
  const std::string text = KyrOrxOutput::GetOut().GetText();
  // These two labels open and close the part the class adds to the dump; with both absent, the
  // short form is taken to have stopped before that part.
  EXPECT_EQ(text.find("_Container"), std::string::npos) << text;
  EXPECT_EQ(text.find("_ProjectionSources"), std::string::npos) << text;
}

// Side positions, initial order and status through their value texts.
TEST_F(KyrSubdIEDumpTest, ValueTexts_FollowTheTables) {
  struct Row {
    int32_t side;
    const char* sideText;
    int32_t status;
    const char* statusText;
  };
  // Each row joins two independent tables, one for sides and one for status, only to save runs.
  // The same number can mean different things in them: 5 is UNSET as a side but unknown as a
  // status, where 2 is UNSET. Values outside a table, such as side 9 or status 7, must give the
  // question marks and not an error.
  const Row rows[] = {
      {0, "     POSITIVE     ", 1, "REDRESSED"}, {1, "     NEGATIVE     ", -1, "NON_REDRESSED"},
      {2, "  SAME_DIRECTION  ", 2, "UNSET"},     {3, "OPPOSITE_DIRECTION", 0, "?????"},
      {4, "      UNKNOWN     ", 5, "?????"},     {5, "      UNSET       ", 3, "?????"},
      {-1, "      ?????       ", 4, "?????"},    {9, "      ?????       ", 7, "?????"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.side);
    KyrSubdIntersectionEdge e;
    e.SetSidePositions(row.side, row.side, row.side, row.side);
    e.SetTopoStatus(row.status);
    const std::string text = OwnPart(e);
    const std::string s = row.sideText;
    // Each side text is padded to 18 characters; with one space on either side it fills the
    // 20-character cell. Side 3 fills it without padding: "| OPPOSITE_DIRECTION |".
    EXPECT_NE(text.find("  | " + s + " | " + s + " | " + s + " | " + s + " | \n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(std::string("  _TopoStatus           =  ") + row.statusText + "\n"),
              std::string::npos)
        << text;
  }
}

// The linked edge's line closes with the initial order's text; an unset order (5) prints
// "UNSET", an order outside the table "?????".
TEST_F(KyrSubdIEDumpTest, InitialOrder_FollowsTheLinkedEdge) {
  struct Row {
    int32_t order;
    const char* text;
  };
  const Row rows[] = {{1, "BEFORE"}, {-1, "AFTER"},  {3, "AFTER_BEFORE"},
                      {5, "UNSET"},  {0, "?????"}, {2, "?????"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.order);
    KyrSubdIntersectionEdge e, linked;
    e.SetInter(&linked);
    e.SetInitialOrder(row.order);
    const std::string text = OwnPart(e);
    const std::size_t line = text.find("  _Inter                :  ");
    ASSERT_NE(line, std::string::npos) << text;
    const std::size_t close = text.find(std::string(" (_InitialOrder=") + row.text + ")\n", line);
    EXPECT_NE(close, std::string::npos) << text;
    // The order text must come before the _Left line, which proves that it closes the _Inter line
    // and was not found further down in the dump.
    EXPECT_LT(close, text.find("  _Left                 :  ")) << text;
    // `linked` is declared after `e` and is therefore destroyed first, so the link is cleared
    // while both edges still exist.
    e.SetInter(nullptr);
  }
}

TEST_F(KyrSubdIEDumpTest, Flags_WriteTheirBooleanTexts) {
  KyrSubdIntersectionEdge e;
  e.SetHomogenize(KyrSubdBooleanTrue);
  e.SetNonManifold(KyrSubdBooleanUnset);
  // Zero is cast in as a value that is none of the three named tri-states, to reach the fallback
  // text. _IsLyingOn is left untouched and shows its initial value.
  e.SetIsCouplingMergedCrv(static_cast<KyrSubdBoolean>(0));
  const std::string text = OwnPart(e);
  EXPECT_NE(text.find("  _IsLyingOn            =  _FALSE_\n"
                      "  _Homogenize           =  _TRUE_\n"
                      "  _NonManifold          =  _UNSET_\n"
                      "  _IsCouplingMergedCrv  =  _?????_\n"),
            std::string::npos)
      << text;
}

TEST_F(KyrSubdIEDumpTest, ProjectionSources_EmptyAndSourcelessRecordsWriteNothing) {
  KyrSubdIntersectionEdge e;
  e.SetProjectionSources(new KyrSubdArrayProjectionDataP());
  // An empty array leaves the rest of the line blank, unlike a missing array, which writes (NULL)
  // as in the test of a new edge.
  EXPECT_NE(OwnPart(e).find("  _ProjectionSources    :  \n"), std::string::npos);
  e.GetProjectionSources()->Add(new KyrSubdProjectionData(nullptr, nullptr));
  EXPECT_NE(OwnPart(e).find("  _ProjectionSources    :  \n"), std::string::npos);
  e.SetProjectionSources(nullptr);  // the records and their array go (a stack edge keeps them)
}

// A record names its source, the projected confused edge, by that edge's short dump; the p-curve
// the record also holds is not written.
TEST_F(KyrSubdIEDumpTest, ProjectionSources_WriteTheShortDumpOfEachSource) {
  KyrSubdIntersectionEdge e;
  auto* first = new KyrSubdConfusedEdge;
  auto* second = new KyrSubdConfusedEdge;
  KyrOrxOutput::GetOut().ClearText();
  first->SubdDumpDebug(KyrSubdBooleanTrue);
  second->SubdDumpDebug(KyrSubdBooleanTrue);
  // The expected text is copied out here because OwnPart clears the same output before it writes
  // the edge's own dump.
  const std::string sources = KyrOrxOutput::GetOut().GetText();
  ASSERT_FALSE(sources.empty());
  e.SetProjectionSources(new KyrSubdArrayProjectionDataP());
  e.GetProjectionSources()->Add(new KyrSubdProjectionData(nullptr, first));
  // The record without source stands between two that have one, so the exact match below also
  // shows that it leaves neither a gap nor a separator.
  e.GetProjectionSources()->Add(new KyrSubdProjectionData(nullptr, nullptr));
  e.GetProjectionSources()->Add(new KyrSubdProjectionData(nullptr, second));
  const std::string text = OwnPart(e);
  EXPECT_NE(text.find("  _ProjectionSources    :  " + sources + "\n"), std::string::npos) << text;
  // The records point to the two confused edges, so they are released first and the edges handed
  // over for deletion afterwards.
  e.SetProjectionSources(nullptr);
  for (KyrSubdConfusedEdge* source : {first, second}) {
    KyrSubdOccurence* dead = source;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
  }
}

TEST_F(KyrSubdIEDumpTest, ProjectionSources_MissingRecordRaises) {
  KyrSubdIntersectionEdge e;
  e.SetProjectionSources(new KyrSubdArrayProjectionDataP());
  // A null entry in the array is an error, whereas a record whose source is null is merely
  // skipped. The entry is removed again below, so that the array is empty when it is released.
  e.GetProjectionSources()->Add(nullptr);
  EXPECT_EQ(SubdCodeOf([&] { e.SubdDumpDebug(KyrSubdBooleanFalse); }), kAbort);
  e.GetProjectionSources()->RemoveByIndex(0);
  e.SetProjectionSources(nullptr);
}

TEST_F(KyrSubdIEDumpTest, GetName_WritesShortAndLongNames) {
  KyrSubdIntersectionEdge e;
  char buffer[64];
  // Filling the buffer with a non-zero character makes the comparison depend on GetName writing
  // its own terminating zero.
  std::memset(buffer, 'x', sizeof buffer);
  e.GetName(buffer, KyrSubdBooleanTrue);
  EXPECT_STREQ(buffer, "IE");
  e.GetName(buffer, KyrSubdBooleanFalse);
  EXPECT_STREQ(buffer, "SubdIntersectionEdge");
  // A null buffer must be accepted; the call has no result to compare, and the test only requires
  // that it returns.
  e.GetName(nullptr, KyrSubdBooleanTrue);
  EXPECT_STREQ(e.IsA(), "KyrSubdIntersectionEdge");
  EXPECT_EQ(e.GetSubdType(), 0x2001u);
}

TEST_F(KyrSubdIEDumpTest, VisuEdge_NeedsLiveEndsThenShowsTheMiddlePoint) {
  KyrSubdIntersectionEdge e;
  EXPECT_EQ(SubdCodeOf([&] { e.VisuEdge(1, 2, 3); }), kAbort);
  KyrSubdBoundingVertex start, end;
  e.LinkStart(&start);
  e.LinkEnd(&end);
  // The ends show nothing without twin data; the middle point needs the ends' points.
  EXPECT_EQ(SubdCodeOf([&] { e.VisuEdge(1, 2, 3); }), kAbort);
  EXPECT_EQ(e.GetVisuCurve(), nullptr);
  // The vertices are locals declared after the edge and are destroyed before it, so the edge must
  // let go of them here. It also puts the edge back without ends for the last call.
  e.SetStart(nullptr);
  e.SetEnd(nullptr);
  EXPECT_EQ(SubdCodeOf([&] { e.VisuEdgeBoxUV(nullptr, 1, 2, 3); }), kAbort);
}

// On a segment, the middle point in the edge's colour goes to the first holder each time; the
// black display curve of the edge is made once and kept by the edge.
TEST_F(KyrSubdIEDumpTest, VisuEdge_KeepsTheMiddlePointAndMakesTheCurveOnce) {
  KyrGeoFactory factory;
  SetFactory(&factory);
  KyrLine* line = factory.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0));
  KyrEdgeCurve* curve = factory.CreateEdgeCurve(line);
  auto at = [&](double t) {
    return factory.CreatePointOnEdgeCurve(line, KyrCrvParam(t), curve);
  };
  // Parameters 0 and 1 are the two ends of the segment from x = 0 to x = 2, hence the middle point
  // expected at (1, 0, 0).
  KyrSubdIntersectionEdge e(line, at(0.0), at(1.0));
  KyrSubdVisuGarbage* garbage = GetVisuGarbage(1);
  // The holder may already contain objects, so the test counts from its present size: the first
  // point shown lands at index `before`.
  const int before = garbage->GetCount();
  e.VisuEdge(1, 2, 3);
  KyrCurve* shown = e.GetVisuCurve();
  ASSERT_NE(shown, nullptr);
  e.VisuEdge(1, 2, 3);
  EXPECT_EQ(e.GetVisuCurve(), shown);
  // Two calls add two middle points and nothing else to this holder; the display curve is not
  // counted because the edge keeps it.
  ASSERT_EQ(garbage->GetCount(), before + 2);
  auto* middle = dynamic_cast<KyrCartesianPoint*>(garbage->Get(before));
  ASSERT_NE(middle, nullptr);
  EXPECT_NEAR(middle->GetMathPoint().DistanceTo(KyrMathPoint(1, 0, 0)), 0.0, 1e-12);
  int red = 0, green = 0, blue = 0;
  ASSERT_TRUE(middle->GetColor(red, green, blue));
  // The three components are packed into one number, 1 * 100 + 2 * 10 + 3 = 123, so a swapped
  // component fails as surely as a wrong one.
  EXPECT_EQ(red * 100 + green * 10 + blue, 123);
  ASSERT_TRUE(shown->GetColor(red, green, blue));
  EXPECT_EQ(red + green + blue, 0);
  // The shown points and the edge's geometry are let go while the factory that made them is still
  // set and alive.
  garbage->Flush();
  e.Isolate();
  e.DeleteFromArrays();
  SetFactory(nullptr);
}

TEST_F(KyrSubdIEDumpTest, GeometricValidation_OwnModelEdgeAtOnceAndNothingWithoutLinkedEdge) {
  KyrGeoFactory factory;
  KyrVqEdge* model = KyrTestModel::Make(factory, &KyrVqEdge::CreationOrx)->CastToEdge();
  KyrVqEdge* other = KyrTestModel::Make(factory, &KyrVqEdge::CreationOrx)->CastToEdge();
  KyrSubdIntersectionEdge e, linked;
  KyrSubdArrayVqCellP cells;
  EXPECT_EQ(SubdCodeOf([&] { e.GeometricValidationForAutocheck(&cells); }), kAbort)
      << "an edge without model edge";
  e.SetClass(model);
  // From here each step supplies one more condition: a list of cells, a linked edge, and finally
  // the same model edge on both sides. Only the last combination answers TRUE.
  EXPECT_EQ(e.GeometricValidationForAutocheck(nullptr), KyrSubdBooleanFalse);
  cells.Add(model);
  EXPECT_EQ(e.GeometricValidationForAutocheck(&cells), KyrSubdBooleanFalse) << "no linked edge";
  e._Inter = &linked;
  linked.SetClass(other);
  EXPECT_EQ(e.GeometricValidationForAutocheck(&cells), KyrSubdBooleanFalse)
      << "a linked edge of another model edge";
  linked.SetClass(model);
  EXPECT_EQ(e.GeometricValidationForAutocheck(&cells), KyrSubdBooleanTrue);
  // The walk stops at the model edge: a null entry after it is never read.
  cells.Add(nullptr);
  EXPECT_EQ(e.GeometricValidationForAutocheck(&cells), KyrSubdBooleanTrue);
  KyrSubdArrayVqCellP broken;
  broken.Add(nullptr);
  // Here the null entry comes before any match with the model edge, so the walk does read it and
  // raises.
  EXPECT_EQ(SubdCodeOf([&] { e.GeometricValidationForAutocheck(&broken); }), kAbort);
  // An edge cell without engine edges passes every test it has.
  KyrSubdArrayVqCellP empty;
  empty.Add(other);
  SetFactory(&factory);
  EXPECT_EQ(e.GeometricValidationForAutocheck(&empty), KyrSubdBooleanTrue);
  SetFactory(nullptr);
  e._Inter = nullptr;
  e.SetClass(nullptr);
  linked.SetClass(nullptr);
}

TEST_F(KyrSubdIEDumpTest, CheckLinkedCoincidence_FalseUnlessBothLieApartOnEngineEdges) {
  KyrSubdIntersectionEdge e, linked, holder;
  EXPECT_EQ(e.CheckLinkedCoincidence(0.1), KyrSubdBooleanFalse) << "no linked edge";
  e._Inter = &linked;
  // The fields are set directly, which gives the linked edge a container without involving the
  // holder in the link.
  linked._Container = &holder;
  EXPECT_EQ(e.CheckLinkedCoincidence(0.1), KyrSubdBooleanFalse) << "a contained linked edge";
  linked._Container = nullptr;
  EXPECT_EQ(e.CheckLinkedCoincidence(0.1), KyrSubdBooleanFalse) << "no carrier";
  // Both on engine edges through their confused edges, which have no limits: an error.
  KyrSubdEdge carrierA, carrierB;
  KyrSubdConfusedEdge zoneA, zoneB;
  zoneA.SetContainer(&carrierA);
  zoneB.SetContainer(&carrierB);
  e.SetConfusedEdge(&zoneA);
  linked.SetConfusedEdge(&zoneB);
  // Neither edge has a container of its own; each reaches its engine edge through the container of
  // its confused edge. That takes the check past the early FALSE answers, and the missing limits
  // then raise an error instead of giving one more FALSE.
  EXPECT_EQ(SubdCodeOf([&] { e.CheckLinkedCoincidence(0.1); }), kBrokenLink);
  e.SetConfusedEdge(nullptr);
  linked.SetConfusedEdge(nullptr);
  zoneA.SetContainer(nullptr);
  zoneB.SetContainer(nullptr);
  e._Inter = nullptr;
}

namespace {

// The model-side dump of an edge, as the cells write it when they list their occurrences.
std::string ModelDump(KyrSubdIntersectionEdge& e) {
  // A local output collects the text, so this dump neither reads nor disturbs the redirected
  // standard output.
  KyrOrxOutput out;
  e.Dump(out);
  return out.GetText();
}

}  // namespace

TEST_F(KyrSubdIEDumpTest, ModelDump_NewEdgeWritesEveryLine) {
  KyrSubdIntersectionEdge e;
  // This dump has its own wording for unset values: Unset, UnsetOrder and UnsetSign stand where
  // the debug dump writes UNSET. The container appears as "cutting", with dimension -1 as long as
  // there is none.
  EXPECT_EQ(ModelDump(e),
            "IE:\n"
            " without class,  geometric support (null)\n"
            " Not MultiConfused, Modifiable\n"
            " start vertex none, end vertex none\n"
            " no associated confused edge\n"
            " IE inter: none EC left: none EC right: none\n"
            " ConfusionLimit: LL= none LR= none RL= none RR= none\n"
            " flattened CE none, is not degenerated CF\n"
            " cutting none of dimension -1 Not Lying-On\n"
            " crossing=6 sign=0 topostatus=Unset\n"
            " initial order=UnsetOrder BB=UnsetSign BA=UnsetSign AB=UnsetSign AA=UnsetSign\n");
}

// Linked occurrences are named by their place in their class's list (0 when not listed, the
// tag alone in brief mode); the face that holds the edge, a kind the place names do not know, is
// named by its description; projection records name their source edges.
TEST_F(KyrSubdIEDumpTest, ModelDump_NamesLinksByTheirPlaceInTheirClass) {
  KyrGeoFactory factory;
  KyrVqEdge* model = KyrTestModel::Make(factory, &KyrVqEdge::CreationOrx)->CastToEdge();
  const std::string tag = std::to_string(model->GetTag());
  KyrSubdIntersectionEdge e, linked;
  e.SetClass(model);
  e.SetOriVsClass(KyrSubdBooleanTrue);
  linked.SetClass(model);
  e.SetInter(&linked);
  KyrSubdFace face;
  e.SetContainerAndDimension(&face, 1);
  e.SetSidePositions(0, 1, 2, 3);
  KyrSubdConfusedEdge source;
  auto* records = new KyrSubdArrayProjectionDataP();
  records->Add(new KyrSubdProjectionData(nullptr, &source));
  records->Add(new KyrSubdProjectionData(nullptr, nullptr));
  e.SetProjectionSources(records);

  KyrOrxOutput described;
  // The expected name of the face is produced by the same description function, so the test fixes
  // which description is used and not its content.
  KyrVqDumpSubdOccurence(described, &face);
  const std::string text = ModelDump(e);
  // Find counts from zero and the dump from one: an edge at index 1 is written as #2, which keeps
  // 0 free for an edge that is not listed.
  const int listedAt = model->GetOccurences().Find(&linked) + 1;
  EXPECT_NE(text.find(" in class " + tag + " with orientation True, "), std::string::npos);
  EXPECT_NE(text.find(" IE inter: (#" + std::to_string(listedAt) + "/" + tag + ") EC left: none"),
            std::string::npos);
  EXPECT_NE(text.find(" cutting " + described.GetText() + " of dimension 1 Not Lying-On\n"),
            std::string::npos);
  // Four different values are used so that a swapped column shows: the arguments 0, 1, 2, 3 must
  // come out as BB, BA, AB, AA in that order.
  EXPECT_NE(text.find(" BB=Positive BA=Negative AB=SameDirection AA=OppositeDirection\n"),
            std::string::npos);
  // Records are written one after another without a separator, and only the last is followed by a
  // line end. Unlike the debug dump, this one does write a record without source, as
  // "Source=none".
  EXPECT_NE(text.find("ProjData; Source=without class; Source Container=none"
                      "ProjData; Source=none\n"),
            std::string::npos);

  KyrOrxOutput brief;
  brief.SetBrief(true);
  e.Dump(brief);
  EXPECT_NE(brief.GetText().find(" IE inter: ( " + tag + " )"), std::string::npos);

  records->Add(nullptr);
  EXPECT_EQ(SubdCodeOf([&] { ModelDump(e); }), kAbort);
  // The null record is the last of three, at index 2. It is taken out while `records` is still
  // valid, since the next call releases the array.
  records->RemoveByIndex(records->GetCount() - 1);
  e.SetProjectionSources(nullptr);
  e.SetInter(nullptr);
  e.ResetContainer();
  // The model edge belongs to the factory and outlives both stack edges, so they leave their class
  // here and are not left in its list of occurrences.
  e.SetClass(nullptr);
  linked.SetClass(nullptr);
}
