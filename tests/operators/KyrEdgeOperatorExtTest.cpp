// The edge operator's extension: the edge of a line, a circle or a p-curve over a stretch or
// the whole curve, the result placed in the working body, a body of the factory or a target
// body, the deprecation banner, the bad inputs, the journal, the recording hooks of the
// operator extension, the inputs declared and the freeze.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCircle.h"
#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrEdgeOperatorExt.h"
#include "KyrGeoFactory.h"
#include "KyrGeoFactoryProtected.h"
#include "KyrLine.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrSimCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrTestOperatorExtFixture.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopCheckJournalData.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"
#include "KyrWire.h"
#include "KyrWireStatusExt.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

const char* const kBanner =
    "\033[41m******************* WARNING *******************\033[0m\n"
    "\033[41mKyrEdgeOperatorExt will disappear soon. Use KyrWireOperator instead.\033[0m\n"
    "\033[41m***********************************************\033[0m\n";

class EdgeOperatorTest : public KyrTestOperatorExtFixture<KyrEdgeOperatorExt> {
 protected:
  static KyrCrvLimits Limits(double low, double high) {
    return KyrCrvLimits(KyrCrvParam(low), KyrCrvParam(high));
  }
  static KyrCrvLimits OwnLimits(const KyrCurve* curve) {
    KyrCrvLimits limits;
    curve->GetLimits(limits);
    return limits;
  }
  static std::vector<KyrOrxJournalItem*> Items(const KyrOrxJournalList* journal) {
    std::vector<KyrOrxJournalItem*> items;
    journal->CollectItems(items);
    return items;
  }
  static void Count(KyrBody* body, int& vertices, int& edges) {
    int faces = 0, volumes = 0;
    body->GetCellNumbers(&vertices, &edges, &faces, &volumes);
  }
  static std::string Out() { return KyrOrxOutput::GetOut().GetText(); }

  KyrGeoFactory factory_;
};

// ---------------------------------------------------------------------------------------------
// The edge of a curve.

// One wire of one edge from the low to the high end of the limits, on a new simple edge curve
// over the curve (or on the curve when it is an edge curve), journaled as created from the
// curve. A closed stretch keeps its two vertices apart: the extension does not close. A line
// over its maximal limits is a full line, its edge infinite. A second run builds nothing more.
TEST_F(EdgeOperatorTest, EdgeOfACurve_OneEdgeBetweenTheEndsOfTheLimits) {
  KyrLine* line = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0));
  KyrCircle* circle = factory_.CreateCircle(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1.0);
  KyrSimCurve* edgeCurve = KyrGeoFactoryProtected(&factory_).CreateSimCurve(
      factory_.CreateLine(KyrMathPoint(0, 0, 1), KyrMathPoint(0, 1, 1)));
  KyrPlane* plane = factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1),
                                         KyrSurLimits(0, 0, 2, 1));
  KyrPLine* pline = factory_.CreatePLine(plane, KyrSurParam(0, 0), KyrSurParam(1, 1));
  const struct Case {
    const char* name;
    KyrCurve* curve;
    bool withLimits;  // the form with limits, else the form on a body (the curve's own limits)
    KyrCrvLimits limits;
    int fullLine;
    bool infinite;
    bool onTheCurveItself;
  } kCases[] = {
      {"a stretch of a line", line, true, Limits(0.25, 1), 0, false, false},
      {"a whole line", line, false, KyrCrvLimits(), 1, true, false},
      {"a whole line given its own limits", line, true, OwnLimits(line), 1, true, false},
      {"a stretch of a circle", circle, true, Limits(0, kPi), 0, false, false},
      {"a closed circle", circle, true, Limits(0, 2 * kPi), 0, false, false},
      {"an edge curve", edgeCurve, true, Limits(0, 1), 0, false, true},
      {"a p-curve", pline, true, Limits(0, 1), 0, false, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    KyrOrxOutput::GetOut().ClearText();
    KyrTopData data = Data();
    KyrEdgeOperatorExt* op =
        Keep(c.withLimits ? new KyrEdgeOperatorExt(&factory_, data, c.curve, c.limits)
                          : new KyrEdgeOperatorExt(&factory_, data, c.curve, nullptr));
    const KyrCrvLimits limits = c.withLimits ? c.limits : OwnLimits(c.curve);
    EXPECT_EQ(op->GetLimits(), limits);
    EXPECT_EQ(op->IsFullLine(), c.fullLine);
    EXPECT_EQ(op->GetEdge(), nullptr);
    for (int run = 1; run <= 2; ++run) {
      SCOPED_TRACE(run);
      ASSERT_EQ(op->RunOperator(), 0);
      EXPECT_EQ(op->IsEdgeMade(), 1);
      KyrBody* result = op->GetTheResultBody();
      ASSERT_NE(result, nullptr);
      ASSERT_EQ(result->GetNbDomains(), 1);
      auto* wire = static_cast<KyrWire*>(result->GetDomain(1));
      EXPECT_EQ(wire, op->GetBuiltDomain());
      int vertices = 0, edges = 0;
      Count(result, vertices, edges);
      EXPECT_EQ(vertices, 2);
      EXPECT_EQ(edges, 1);
      KyrWireStatusExt status(wire);
      ASSERT_EQ(status.GetNumberOfEdges(), 1);
      short orientation = 0;
      KyrEdge* edge = status.GetFirstEdge(orientation);
      EXPECT_EQ(edge, op->GetEdge());
      EXPECT_EQ(orientation, 1);
      EXPECT_NE(status.GetFirstVertex(), status.GetLastVertex());
      EXPECT_EQ(wire->IsClosed(), 0);
      KyrVqEdge* vq = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
      EXPECT_EQ(vq->HasInfiniteGeometry() != 0, c.infinite);
      if (c.onTheCurveItself) {
        EXPECT_EQ(vq->GetCurve(), c.curve);
      } else {
        ASSERT_NE(vq->GetCurve(), nullptr);
        EXPECT_NE(vq->GetCurve(), c.curve);
      }
      if (!c.infinite) {
        EXPECT_LT(status.GetVertexCoord(0).DistanceTo(c.curve->EvalPoint(limits.GetLow())), 1e-9);
        EXPECT_LT(status.GetVertexCoord(1).DistanceTo(c.curve->EvalPoint(limits.GetHigh())), 1e-9);
      }
      if (c.curve == pline) {
        EXPECT_EQ(vq->GetGeometryOnSurface(plane), pline);
      }
      const std::vector<KyrOrxJournalItem*> items = Items(data.GetJournal());
      ASSERT_EQ(items.size(), 1u);
      EXPECT_EQ(items[0]->GetType(), 21);
      ASSERT_EQ(items[0]->GetFirstObjs().Size(), 1);
      EXPECT_EQ(items[0]->GetFirstObjs()[1], c.curve->GetInterface());
      ASSERT_EQ(items[0]->GetLastObjs().Size(), 1);
      EXPECT_EQ(items[0]->GetLastObjs()[1], edge);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Construction and placement of the result.

// The forms without limits print the deprecation banner on the standard output; the form with
// limits does not. Each places the wire: in the working body when there is no other result, in
// the target body given, or in the new body the form with limits makes; the body that holds it
// keeps it when the extension and its working body are gone.
TEST_F(EdgeOperatorTest, Forms_BannerAndWhereTheWireGoes) {
  KyrLine* line = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  enum Placement { kWorkingBody, kTarget, kNewBody };
  const struct Case {
    const char* name;
    std::function<KyrEdgeOperatorExt*(KyrBody* target)> make;
    bool banner;
    Placement placement;
  } kCases[] = {
      {"freeze mode and journal",
       [&](KyrBody*) {
         return new KyrEdgeOperatorExt(&factory_, line, nullptr, KyrBodyFreezeMode_Off,
                                       Journal(Configuration()));
       },
       true, kWorkingBody},
      {"freeze mode and journal, target body",
       [&](KyrBody* target) {
         return new KyrEdgeOperatorExt(&factory_, line, target, KyrBodyFreezeMode_Off,
                                       Journal(Configuration()));
       },
       true, kTarget},
      {"data and limits",
       [&](KyrBody*) { return new KyrEdgeOperatorExt(&factory_, Data(), line, Limits(0, 1)); },
       false, kNewBody},
      {"data and target body",
       [&](KyrBody* target) { return new KyrEdgeOperatorExt(&factory_, Data(), line, target); },
       true, kTarget},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    KyrBody* target = factory_.CreateBody(1, "Target");
    KyrOrxOutput::GetOut().ClearText();
    KyrEdgeOperatorExt* op = c.make(target);
    EXPECT_EQ(Out() == kBanner, c.banner) << Out();
    ASSERT_NE(op->GetBuiltBody(), nullptr);
    KyrBody* before = op->GetTheResultBody();
    switch (c.placement) {
      case kWorkingBody:
        EXPECT_EQ(before, nullptr);
        break;
      case kTarget:
        EXPECT_EQ(before, target);
        break;
      case kNewBody:
        ASSERT_NE(before, nullptr);
        EXPECT_NE(before, op->GetBuiltBody());
        EXPECT_EQ(before->GetNbDomains(), 0);
        break;
    }
    ASSERT_EQ(op->RunOperator(), 0);
    KyrBody* result = op->GetTheResultBody();
    EXPECT_EQ(result, c.placement == kWorkingBody ? op->GetBuiltBody() : before);
    ASSERT_EQ(result->GetNbDomains(), 1);
    EXPECT_EQ(result->GetDomain(1), op->GetBuiltDomain());
    // A run again adds nothing to the result.
    ASSERT_EQ(op->RunOperator(), 0);
    EXPECT_EQ(result->GetNbDomains(), 1);
    KyrEdge* edge = op->GetEdge();
    if (c.placement == kWorkingBody) result->AddRef();
    op->Release();
    int vertices = 0, edges = 0;
    Count(result, vertices, edges);
    EXPECT_EQ(vertices, 2);
    EXPECT_EQ(edges, 1);
    KyrWireStatusExt status(static_cast<KyrWire*>(result->GetDomain(1)));
    short orientation = 0;
    EXPECT_EQ(status.GetFirstEdge(orientation), edge);
    if (c.placement == kWorkingBody) result->Release();
  }
}

// A null curve is refused by the form on a body and a null factory by the form with limits.
// The other forms build nothing without a curve or without a factory: the run reports the
// missing input and fails rather than build on null.
TEST_F(EdgeOperatorTest, BadInputs_RefusedOrNothingBuilt) {
  KyrLine* line = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  const struct Refused {
    const char* name;
    std::function<void()> make;
    int errorNumber;
  } kRefused[] = {
      {"null curve with a body",
       [&] { Keep(new KyrEdgeOperatorExt(&factory_, Data(), nullptr, nullptr)); }, 0},
      {"null factory with limits",
       [&] { Keep(new KyrEdgeOperatorExt(nullptr, Data(), line, Limits(0, 1))); }, 0},
  };
  for (const Refused& c : kRefused) {
    SCOPED_TRACE(c.name);
    try {
      c.make();
      ADD_FAILURE() << "no error";
    } catch (KyrTopOpInError& error) {
      EXPECT_EQ(error.GetMessageId(), "TopOpInNull");
      EXPECT_EQ(error.GetErrorNumber(), c.errorNumber);
      error.Flush();
    }
  }

  const struct NothingBuilt {
    const char* name;
    std::function<KyrEdgeOperatorExt*()> make;
  } kNothing[] = {
      {"null curve",
       [&] {
         return new KyrEdgeOperatorExt(&factory_, nullptr, nullptr, KyrBodyFreezeMode_Off, nullptr);
       }},
      {"null curve with limits",
       [&] { return new KyrEdgeOperatorExt(&factory_, Data(), nullptr, Limits(0, 1)); }},
      {"null factory",
       [&] {
         return new KyrEdgeOperatorExt(nullptr, line, nullptr, KyrBodyFreezeMode_Off, nullptr);
       }},
      {"null factory with a body",
       [&] { return new KyrEdgeOperatorExt(nullptr, Data(), line, nullptr); }},
  };
  for (const NothingBuilt& c : kNothing) {
    SCOPED_TRACE(c.name);
    KyrEdgeOperatorExt* op = Keep(c.make());
    KyrBody* before = op->GetTheResultBody();
    const long reports = KyrOrxnullHooks::Count();
    EXPECT_EQ(op->RunOperator(), 1);
    EXPECT_EQ(KyrOrxnullHooks::Count(), reports + 1);
    EXPECT_EQ(op->IsEdgeMade(), 0);
    EXPECT_EQ(op->GetEdge(), nullptr);
    EXPECT_EQ(op->GetTheResultBody(), before);
    if (before) {
      EXPECT_EQ(before->GetNbDomains(), 0);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Journal and recording hooks.

// With the journal option at 0 the creation of the edge names no origin but keeps the edge.
TEST_F(EdgeOperatorTest, JournalOption_NoOriginWithoutGeometries) {
  KyrLine* line = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  for (const int option : {0, 1}) {
    SCOPED_TRACE(option);
    KyrTopData data = Data();
    KyrEdgeOperatorExt* op = Keep(new KyrEdgeOperatorExt(&factory_, data, line, Limits(0, 1)));
    op->SetUseGeometriesInJournalItems(option);
    ASSERT_EQ(op->RunOperator(), 0);
    const std::vector<KyrOrxJournalItem*> items = Items(data.GetJournal());
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->GetFirstObjs().Size(), option);
    ASSERT_EQ(items[0]->GetLastObjs().Size(), 1);
    EXPECT_EQ(items[0]->GetLastObjs()[1], op->GetEdge());
  }
}

// The dump, the output check and the input record are those of the operator extension: no
// tolerance block, no check of non-cell objects even with a curve in the journal and the option
// at 0, and no record of its own.
TEST_F(EdgeOperatorTest, RecordingHooks_ThoseOfTheOperatorExtension) {
  KyrLine* line = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrTopData data = Data();
  KyrEdgeOperatorExt* op = Keep(new KyrEdgeOperatorExt(&factory_, data, line, Limits(0, 1)));
  ASSERT_EQ(op->RunOperator(), 0);
  op->SetUseGeometriesInJournalItems(0);

  KyrOrxOutput dump, baseDump;
  op->Dump(dump);
  op->KyrExtTopOperator::Dump(baseDump);
  EXPECT_EQ(dump.GetText(), baseDump.GetText());
  EXPECT_EQ(dump.GetText().find("General KyrGeoToTopOperator information:"), std::string::npos);

  KyrOrxOutput::GetOut().ClearText();
  KyrOrxOutput check, baseCheck;
  const int diagnostic = op->CheckOutput(check);
  EXPECT_EQ(diagnostic, op->KyrExtTopOperator::CheckOutput(baseCheck));
  EXPECT_EQ(check.GetText().find("CheckNoGeometriesInJournalItems"), std::string::npos);
  EXPECT_EQ(Out().find("CheckNoGeometriesInJournalItems"), std::string::npos);
  // The geometry-to-topology check would have failed on the curve in the journal.
  KyrOrxOutput geoToTop;
  EXPECT_EQ(op->KyrGeoToTopOperatorExt::CheckOutput(geoToTop), 2);

  KyrOrxStream stream, baseStream;
  stream.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  baseStream.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  op->WriteInput(stream);
  op->KyrExtTopOperator::WriteInput(baseStream);
  EXPECT_EQ(stream.EndWrite(), baseStream.EndWrite());

  KyrOrxOutput output, baseOutput;
  op->DumpOutput(output);
  op->KyrExtTopOperator::DumpOutput(baseOutput);
  EXPECT_EQ(output.GetText(), baseOutput.GetText());
}

// The curve is the operator's input of kind 33. With the freeze mode on (the default), the
// edge handed out belongs to a body whose freeze is completed; asked before the run, there is
// no edge yet and the result body is left open for the run to fill.
TEST_F(EdgeOperatorTest, InputsAndFreeze) {
  KyrLine* line = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrEdgeOperatorExt* op = Keep(new KyrEdgeOperatorExt(&factory_, Data(), line, Limits(0, 1)));
  ASSERT_EQ(op->GetFreezeMode(), KyrBodyFreezeMode_On);
  op->RDOIAOO(nullptr);
  KyrTopCheckJournalData* record = op->GetTopCheckJournalData(false);
  ASSERT_NE(record, nullptr);
  ASSERT_EQ(record->copyModeInputObjects.Size(), 1);
  EXPECT_EQ(record->copyModeInputObjects[1], line->GetInterface());
  EXPECT_EQ(record->noCopyModeInputObjects.Size(), 0);
  KyrBody* result = op->GetTheResultBody();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(op->GetEdge(), nullptr);
  EXPECT_FALSE(result->GetImpl(1)->IsFrozen());
  ASSERT_EQ(op->RunOperator(), 0);
  EXPECT_EQ(result->GetNbDomains(), 1);
  KyrEdge* edge = op->GetEdge();
  ASSERT_NE(edge, nullptr);
  EXPECT_TRUE(edge->GetImpl()->IsFrozen());
}

}  // namespace
