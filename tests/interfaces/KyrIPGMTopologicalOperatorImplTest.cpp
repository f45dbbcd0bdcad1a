// The interface object of the boolean toolbox (and, through the same forwarding bodies, that of
// the boolean operator): its options are the toolbox's own, the creation body it sets keeps one
// reference, it is its own topological view, its operations reach the toolbox with their
// arguments in order, and an operation whose toolbox member is owed stops at its marker.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrIPGMTopBooleanOperator.h"
#include "KyrIPGMTopologicalOperator.h"
#include "KyrItfTestOperators.h"
#include "KyrMathPoint.h"
#include "KyrOrxItfDestrBehavior.h"
#include "KyrOrxOutput.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"

namespace {

class KyrIPGMTopologicalOperatorImplTest : public KyrItfTest {
 protected:
  void SetUp() override {
    KyrItfTest::SetUp();
    KyrOrxOutput::RedirectStandardToStrings(true);
    a_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    b_.MakeClosedBox(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3));
    c_.MakeClosedBox(KyrMathPoint(5, 5, 5), KyrMathPoint(6, 6, 6));
    for (KyrTestBrep* brep : {&a_, &b_, &c_}) brep->Body()->Freeze();
    data_ = Data();
  }
  void TearDown() override {
    ::SetFactory(nullptr);
    KyrOrxOutput::RedirectStandardToStrings(false);
    KyrItfTest::TearDown();
  }

  // A toolbox of the kind `itf` names (the toolbox itself or the boolean operator) and its
  // interface object, which owns it.
  struct Made {
    KyrTopologicalOperator* op = nullptr;
    KyrIPGMTopologicalOperator* itf = nullptr;
  };
  Made Make(const std::string& itf) {
    Made made;
    if (itf == "KyrIPGMTopBooleanOperator")
      made.op = KyrCreateTopBooleanOperator(&factory_, &data_, nullptr);
    else
      made.op = KyrCreateTopologicalOperator(&factory_, &data_, nullptr, nullptr);
    if (!made.op) return made;
    KyrBaseUnknown* object = RootMakerOf(itf.c_str())(static_cast<KyrBaseUnknown*>(made.op),
                                                      KyrOrxItfDestrWithInterface);
    made.itf = dynamic_cast<KyrIPGMTopologicalOperator*>(object);
    return made;
  }

  KyrGeoFactory factory_;
  KyrTestBrep a_{factory_};
  KyrTestBrep b_{factory_};
  KyrTestBrep c_{factory_};
  KyrTopData data_;
};

// The references held on `body` (its interface object hands the count to its implementation).
unsigned long RefsOn(KyrBody* body) {
  const unsigned long count = body->AddRef();
  body->Release();
  return count - 1;
}

const char* const kToolboxes[] = {"KyrIPGMTopologicalOperator", "KyrIPGMTopBooleanOperator"};

// An option: set through the interface object, read on the toolbox and, when the interface has
// a getter, read back through it.
struct OptionRow {
  const char* what;
  std::function<void(KyrIPGMTopologicalOperator*, int)> set;
  std::function<int(const KyrTopologicalOperator*)> onToolbox;
  std::function<int(KyrIPGMTopologicalOperator*)> back;  // null: the interface has no getter
  int value;
  int read;  // what the toolbox keeps of `value`
};

const OptionRow kOptions[] = {
    {"vertex reporting", [](auto* i, int v) { i->SetVertexReporting(v); },
     [](auto* o) { return int(o->GetVertexReporting()); },
     [](auto* i) { return int(i->GetVertexReporting()); }, 1, 1},
    {"edge reporting", [](auto* i, int v) { i->SetEdgeReporting(v); },
     [](auto* o) { return int(o->GetEdgeReporting()); },
     [](auto* i) { return int(i->GetEdgeReporting()); }, 1, 1},
    {"face reporting (on by default)", [](auto* i, int v) { i->SetFaceReporting(v); },
     [](auto* o) { return int(o->GetFaceReporting()); },
     [](auto* i) { return int(i->GetFaceReporting()); }, 0, 0},
    {"freeze of the result body (1 by default)", [](auto* i, int v) { i->SetFreezeResultBody(v); },
     [](auto* o) { return int(o->GetFreezeResultBody()); },
     [](auto* i) { return int(i->GetFreezeResultBody()); }, 0, 0},
    {"no simplification", [](auto* i, int v) { i->SetNoSimplif(v); },
     [](auto* o) { return int(o->GetNoSimplif()); }, [](auto* i) { return int(i->GetNoSimplif()); },
     1, 1},
    {"no simplification of merged curves", [](auto* i, int v) { i->SetNoSimplif_MergedCurves(v); },
     [](auto* o) { return int(o->GetNoSimplif_MergedCurves()); },
     [](auto* i) { return int(i->GetNoSimplif_MergedCurves()); }, 3, 3},
    {"delayed non-manifold report", [](auto* i, int v) { i->SetNonManifoldReportDelayed(v); },
     [](auto* o) { return int(o->GetNonManifoldReportDelayed()); },
     [](auto* i) { return int(i->GetNonManifoldReportDelayed()); }, 1, 1},
    {"simplification of modifiable cells only",
     [](auto* i, int v) { i->SetSimplifOnlyModifiable(v); },
     [](auto* o) { return int(o->GetSimplifOnlyModifiable()); },
     [](auto* i) { return int(i->GetSimplifOnlyModifiable()); }, 1, 1},
    {"live mode", [](auto* i, int v) { i->SetLiveMode(v); },
     [](auto* o) { return int(o->GetLiveMode()); }, [](auto* i) { return int(i->GetLiveMode()); },
     1, 1},
    {"all cells expected", [](auto* i, int v) { i->SetAllCellsExpected(v); },
     [](auto* o) {
       int expected = -1;
       o->GetAllCellsExpected(expected);
       return expected;
     },
     [](auto* i) {
       int expected = -1;
       i->GetAllCellsExpected(expected);
       return expected;
     },
     4, 4},
    {"trace mode (16 bits kept)", [](auto* i, int v) { i->SetTraceMode(v); },
     [](auto* o) { return int(o->GetTraceMode()); }, nullptr, 0x10007, 7},
    {"removal of artefacts", [](auto* i, int v) { i->SetRemoveArtefacts(v); },
     [](auto* o) { return o->GetRemoveArtefacts(); }, nullptr, 5, 5},
    {"old subdivision", [](auto* i, int v) { i->SetOldSubdivide(v); },
     [](auto* o) { return o->GetOldSubdivide(); }, nullptr, 9, 9},
};

TEST_F(KyrIPGMTopologicalOperatorImplTest, Options_AreTheToolboxsOwn) {
  for (const char* kind : kToolboxes) {
    for (const OptionRow& row : kOptions) {
      SCOPED_TRACE(std::string(kind) + ": " + row.what);
      Made made = Make(kind);
      ASSERT_NE(made.itf, nullptr);
      ASSERT_NE(row.onToolbox(made.op), row.read) << "the value must change the option";
      row.set(made.itf, row.value);
      EXPECT_EQ(row.onToolbox(made.op), row.read);
      if (row.back) {
        EXPECT_EQ(row.back(made.itf), row.read);
      }
      EXPECT_EQ(made.itf->Release(), 0u);
    }
  }
}

TEST_F(KyrIPGMTopologicalOperatorImplTest, PointerOptions_AreTheToolboxsOwn) {
  for (const char* kind : kToolboxes) {
    SCOPED_TRACE(kind);
    Made made = Make(kind);
    ASSERT_NE(made.itf, nullptr);
    auto* check = reinterpret_cast<KyrVoBContactCheck*>(&made);  // only compared
    made.itf->SetVoBContactCheck(check);
    EXPECT_EQ(made.op->GetVoBContactCheck(), check);
    EXPECT_EQ(made.itf->GetVoBContactCheck(), check);
    made.itf->SetVoBContactCheck(nullptr);
    EXPECT_EQ(made.itf->GetIntermediateJournal(), made.op->GetIntermediateJournal());
    made.itf->SetJournal(journal_);
    EXPECT_EQ(made.op->GetJournal(), journal_);
    EXPECT_EQ(made.itf->GetJournal(), journal_);
    EXPECT_EQ(made.itf->Release(), 0u);
  }
}

TEST_F(KyrIPGMTopologicalOperatorImplTest, SetCreationBody_KeepsOneReferenceOnTheBodyItHolds) {
  KyrBody* first = a_.BodyItf();
  KyrBody* second = b_.BodyItf();
  for (const char* kind : kToolboxes) {
    SCOPED_TRACE(kind);
    const unsigned long firstCount = RefsOn(first);
    const unsigned long secondCount = RefsOn(second);
    Made made = Make(kind);
    ASSERT_NE(made.itf, nullptr);

    made.itf->SetCreationBody(first);
    EXPECT_EQ(made.op->GetCreationBody(), first);
    EXPECT_EQ(made.itf->GetCreationBody(), first);
    EXPECT_EQ(RefsOn(first), firstCount + 1);

    made.itf->SetCreationBody(first);  // the same body again: nothing changes
    EXPECT_EQ(RefsOn(first), firstCount + 1);

    made.itf->SetCreationBody(second);  // another: one reference moves
    EXPECT_EQ(made.itf->GetCreationBody(), second);
    EXPECT_EQ(RefsOn(first), firstCount);
    EXPECT_EQ(RefsOn(second), secondCount + 1);

    made.itf->SetCreationBody(nullptr);
    EXPECT_EQ(made.itf->GetCreationBody(), nullptr);
    EXPECT_EQ(RefsOn(second), secondCount);

    // Released with a body held, the toolbox gives its reference back as it goes.
    made.itf->SetCreationBody(first);
    EXPECT_EQ(made.itf->Release(), 0u);
    EXPECT_EQ(RefsOn(first), firstCount);
  }
}

TEST_F(KyrIPGMTopologicalOperatorImplTest, IsTopological_AnswersTheSameInterfaceObject) {
  for (const char* kind : kToolboxes) {
    SCOPED_TRACE(kind);
    Made made = Make(kind);
    ASSERT_NE(made.itf, nullptr);
    KyrOrxnullHooks::Reset();
    EXPECT_EQ(made.itf->IsTopological(), static_cast<KyrIPGMTopOperator*>(made.itf));
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
    EXPECT_EQ(made.itf->Release(), 0u);
  }
}

// Operations of the toolbox run through the interface object: the clash test of two bodies
// (meeting and apart), the intersection test of two shells, the clone of a body.
TEST_F(KyrIPGMTopologicalOperatorImplTest, Operations_ReachTheToolboxWithTheirArguments) {
  for (const char* kind : kToolboxes) {
    SCOPED_TRACE(kind);
    Made made = Make(kind);
    ASSERT_NE(made.itf, nullptr);
    EXPECT_EQ(OwedMemberMetBy([&] {
                EXPECT_NE(made.itf->IsClashing(a_.BodyItf(), b_.BodyItf(), 0), 0);
                EXPECT_EQ(made.itf->IsClashing(a_.BodyItf(), c_.BodyItf(), 0), 0);
                EXPECT_NE(made.itf->IsIntersecting(a_.BodyItf(), b_.BodyItf()), 0);
                EXPECT_EQ(made.itf->IsIntersecting(b_.BodyItf(), c_.BodyItf()), 0);
                KyrBody* clone = made.itf->CloneBody(c_.BodyItf());
                ASSERT_NE(clone, nullptr);
                EXPECT_NE(clone, c_.BodyItf());
                EXPECT_EQ(clone->GetNbDomains(), c_.BodyItf()->GetNbDomains());
              }),
              "");
    EXPECT_EQ(made.itf->Release(), 0u);
  }
}

// The disconnection queries and the confusion links reach the toolbox: a face of a box without
// confusion answers null, a solid where the wires should be is refused by the toolbox, and the
// form handing back the cells of the ends answers -1 on a missing shell (a null report); the
// clean-up and the report of a vertex, the split of a wire and the compatibility of the cuttings
// of a shell are refused by the toolbox without their cell, and a box's face has no cutting cells.
TEST_F(KyrIPGMTopologicalOperatorImplTest, DisconnectionQueries_ReachTheToolbox) {
  for (const char* kind : kToolboxes) {
    SCOPED_TRACE(kind);
    Made made = Make(kind);
    ASSERT_NE(made.itf, nullptr);
    EXPECT_EQ(OwedMemberMetBy([&] {
                KyrFace* face = static_cast<KyrFace*>(a_.Faces().front()->GetInterface());
                EXPECT_EQ(made.itf->IsConfused(face), nullptr);
                EXPECT_EQ(KyrTestModel::SubdCodeOf(
                              [&] { made.itf->BodyDisconnectable(a_.BodyItf(), b_.BodyItf()); }),
                          0x2000du);
                KyrCell* startCell = face;
                KyrCell* endCell = face;
                const long nulls = KyrOrxnullHooks::Count();
                EXPECT_EQ(made.itf->ShellDisconnectable(nullptr, nullptr, startCell, endCell), -1);
                EXPECT_EQ(KyrOrxnullHooks::Count(), nulls + 1);
                EXPECT_EQ(startCell, nullptr);
                EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
                            made.itf->CleanDisconnectInfo(static_cast<KyrVertex*>(nullptr));
                          }),
                          0x2000du);
                KyrListPtrKyrCell cells;
                made.itf->DumpCutting(face, cells);
                EXPECT_EQ(cells.Size(), 0);
                EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { made.itf->DumpCutting(nullptr); }),
                          0x2000du);
                int count = 0;
                short* codes = nullptr;
                EXPECT_EQ(KyrTestModel::SubdCodeOf(
                              [&] { made.itf->SplitWire(nullptr, face, count, &codes, 0); }),
                          0x2000du);
                EXPECT_EQ(KyrTestModel::SubdCodeOf(
                              [&] { made.itf->CompatibleCuttings(nullptr, a_.BodyItf()); }),
                          0x2000du);
              }),
              "");
    EXPECT_EQ(made.itf->Release(), 0u);
  }
}

// The operations whose toolbox member is owed stop at its marker, and nowhere else.
TEST_F(KyrIPGMTopologicalOperatorImplTest, OwedToolboxMembers_StopAtTheirMarkers) {
  Made made = Make("KyrIPGMTopologicalOperator");
  ASSERT_NE(made.itf, nullptr);
  KyrIPGMTopologicalOperator* itf = made.itf;
  // The face disconnection and the intersection of two shells are built: a missing face is a
  // null report and no pieces, missing shells the engine's internal error.
  int count = 0;
  EXPECT_EQ(OwedMemberMetBy([&] {
              const long nulls = KyrOrxnullHooks::Count();
              EXPECT_EQ(itf->DisconnectFace(nullptr, count, nullptr, nullptr, 0, nullptr),
                        nullptr);
              EXPECT_EQ(KyrOrxnullHooks::Count(), nulls + 1);
              EXPECT_EQ(KyrTestModel::SubdCodeOf(
                            [&] { itf->IntersectShells(nullptr, nullptr, nullptr, nullptr, 0); }),
                        0x2000du);
            }),
            "");
  // The two-body boolean is built: outside a session it is refused, on no marker.
  EXPECT_TRUE(EndsInTheEngineInternalError(
      [&] { itf->ExecuteBooleanOperation(a_.BodyItf(), b_.BodyItf()); }));
  ForgetOwedMembersMet();
  EXPECT_EQ(itf->Release(), 0u);
}

}  // namespace
