// The extrusion retriever on a box: refused without its enabling switch, refused without a
// direction; with the switch, the box's prism along the given direction only, handed over once.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrExtOrxReplay.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathDirection.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOperator.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopExtrusionRetriever.h"
#include "KyrTopExtrusionRetrieverImp.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "live/KyrGMLiveExtrusionPrimitive.h"
#include "replay/KyrConstructionRecordsFixture.h"

namespace {
std::string MessageOf(const std::function<void()>& work) {
  try {
    work();
  } catch (const KyrError& error) {
    return error.GetMessageId();
  }
  return "";
}

class KyrTopExtrusionRetrieverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    brep_.MakeClosedBox({0, 0, 0}, {4, 3, 2});
    ForgetOwedMembersMet();
  }
  void TearDown() override {
    delete op_;
    configuration_->Release();
  }
  KyrTopExtrusionRetriever* Make() {
    op_ = KyrCreateTopExtrusionRetriever(&factory_, &data_, brep_.BodyItf());
    return op_;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrTopData data_{configuration_};
  KyrTopExtrusionRetriever* op_ = nullptr;
};

// Without the enabling switch the run is refused as not provided; before any recognition the
// count is refused.
TEST_F(KyrTopExtrusionRetrieverTest, WithoutSwitch_NotImplementedAndNoCount) {
  KyrOrxDebugAvailableHooks::Force(0);
  KyrTopExtrusionRetriever* op = Make();
  op->SetExtrusionDirection(KyrMathDirection(0, 0, 1));
  EXPECT_EQ(MessageOf([&] { op->Run(); }), "TopOpIntNotImplemented");
  EXPECT_EQ(MessageOf([&] { op->GetNbExtrusions(); }), "TopOpIntInvalidInput");
  KyrOrxDebugAvailableHooks::Force(-1);
  EXPECT_TRUE(NoOwedMemberMet());
}

// With the switch (in a process of its own): the prism along z only, its four side faces; the
// primitive passes to the caller once; a run without direction, or with a direction too short,
// (a null one) is refused; unset tolerances take their defaults.
TEST_F(KyrTopExtrusionRetrieverTest, WithSwitch_PrismAlongTheDirectionOnly) {
  EXPECT_EXIT(
      {
        setenv("KyrExtrusionRetriever_Enabled", "Yes", 1);
        KyrOrxDebugAvailableHooks::Force(1);
        int failed = 0;
        KyrTopExtrusionRetriever* op = Make();
        op->SetExtrusionDirection(KyrMathDirection(0, 0, 1));
        if (op->Run() != 0 || op->GetNbExtrusions() != 1) failed |= 1;
        KyrGMLiveExtrusionPrimitive* first = nullptr;
        KyrGMLiveExtrusionPrimitive* again = nullptr;
        if (!failed) {
          op->GetExtrusion(1, first);
          op->GetExtrusion(1, again);
          KyrListPtrKyrFace faces;
          KyrMathVector v;
          if (first) first->GetPrimitiveExtrude(faces);
          if (first) first->GetPrimitiveVector(v);
          if (!first || again || faces.Size() != 4 || std::abs(std::abs(v.GetZ()) - 1.0) > 1e-9)
            failed |= 2;
        }
        if (std::abs(op->GetImp()->GetAngularTol() - 0.0087266463) > 1e-12 ||
            op->GetImp()->GetLinearTol() != factory_.GetResolution())
          failed |= 4;
        delete first;
        KyrTopExtrusionRetriever* none =
            KyrCreateTopExtrusionRetriever(&factory_, &data_, brep_.BodyItf());
        if (MessageOf([&] { none->Run(); }) != "TopOpIntInvalidInput") failed |= 8;
        delete none;
        KyrTopExtrusionRetriever* tiny =
            KyrCreateTopExtrusionRetriever(&factory_, &data_, brep_.BodyItf());
        tiny->SetExtrusionDirection(KyrMathDirection(KyrMathVector(0, 0, 0)));
        if (MessageOf([&] { tiny->Run(); }) != "TopOpIntInvalidInput") failed |= 16;
        delete tiny;
        if (!NoOwedMemberMet()) failed |= 32;
        std::exit(failed);
      },
      ::testing::ExitedWithCode(0), "");
  // Exit bits: 1 run or count, 2 the primitive, 4 the tolerances, 8 no direction, 16 a null
  // direction, 32 a marker met.
}

// The recorded retriever loads back with its direction, creating its result; writing the
// record switches result creation on.
TEST_F(KyrTopExtrusionRetrieverTest, Record_LoadsBackWithItsDirection) {
  KyrTopExtrusionRetriever* op = Make();
  op->SetExtrusionDirection(KyrMathDirection(0, 1, 0));
  KyrOrxStream out;
  out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  op->GetImp()->WriteInput(out);
  EXPECT_TRUE(op->GetImp()->IsCreatingResult());
  KyrExtOrxReplay replay;
  auto* back = dynamic_cast<KyrTopExtrusionRetriever*>(
      KyrConstructionRecords::Load("TopExtrusionRetriever", out.EndWrite(), replay));
  replay.Close();
  ASSERT_NE(back, nullptr);
  double direction[3] = {0, 0, 0};
  EXPECT_TRUE(back->GetImp()->GetDirection(direction));
  EXPECT_NEAR(direction[1], 1.0, 1e-12);
  EXPECT_TRUE(back->GetImp()->IsCreatingResult());
  delete back;
  EXPECT_TRUE(NoOwedMemberMet());
}
// A record of a version the loader does not know gives no retriever, after a null report; the
// journal of its common section is deleted with the refusal.
TEST_F(KyrTopExtrusionRetrieverTest, Record_UnknownVersionRefusedWithItsJournal) {
  KyrOrxJournalList journal(configuration_);
  data_.SetJournal(&journal);
  KyrTopExtrusionRetriever* op = Make();
  for (const short version : {short{0}, short{2}}) {
    SCOPED_TRACE(version);
    KyrOrxStream out;
    out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
    op->GetImp()->KyrExtTopOperator::WriteInput(out);
    out.OpenWriteStreamHeader(1);
    out.WriteShort(version, "iVersion");
    out.CloseWriteStreamHeader();
    KyrExtOrxReplay replay;
    const long nulls = KyrOrxnullHooks::Count();
    KyrOrxOperator* back =
        KyrConstructionRecords::Load("TopExtrusionRetriever", out.EndWrite(), replay);
    replay.Close();
    EXPECT_EQ(back, nullptr);
    EXPECT_EQ(KyrOrxnullHooks::Count(), nulls + 1);
    delete back;
  }
  delete op_;
  op_ = nullptr;
  data_.SetJournal(nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A retriever that creates its result (in a process of its own, with the switch): the result
// body holds the four lateral faces of the prism along the direction, coloured by extrusion
// type, and its journal reports them; the primitive passed into the result build.
TEST_F(KyrTopExtrusionRetrieverTest, WithSwitch_ResultBodyOfThePrisms) {
  const auto work = [&] {
    setenv("KyrExtrusionRetriever_Enabled", "Yes", 1);
    KyrOrxDebugAvailableHooks::Force(1);
    int failed = 0;
    KyrTopExtrusionRetriever* op = Make();
    op->SetExtrusionDirection(KyrMathDirection(0, 0, 1));
    op->GetImp()->SetCreRes();
    if (op->Run() != 0) failed |= 1;
    KyrBody* result = op->GetImp()->GetResult();
    KyrListPtrKyrCell cells;
    if (result) result->GetAllCells(cells, 2);
    cells.RemoveDuplicates();
    if (!result || result == brep_.BodyItf() || cells.Size() != 4) failed |= 2;
    KyrOrxJournalList* journal = op->GetImp()->GetTopData().GetJournal();
    for (KyrCell* cell : cells) {
      if (!journal || journal->SearchReportsAbout(cell) < 1) failed |= 4;
      int r = -1, g = -1, b = -1;
      if (cell->GetImpl()) cell->GetImpl()->GetColor(r, g, b);
      if (r != 0 || g != 10 || b != 15) failed |= 8;
    }
    KyrGMLiveExtrusionPrimitive* taken = nullptr;
    op->GetExtrusion(1, taken);
    if (taken) failed |= 16;
    if (!NoOwedMemberMet()) failed |= 32;
    return failed;
  };
  EXPECT_EXIT(std::exit(work()), ::testing::ExitedWithCode(0), "");
  // Exit bits: 1 the run, 2 the result body, 4 the journal, 8 the colours, 16 the primitive
  // still there, 32 a marker met.
}
// Without the switch the run prints that the retriever is not active yet before it fails.
TEST_F(KyrTopExtrusionRetrieverTest, WithoutSwitch_PrintsTheNotActiveLine) {
  KyrOrxDebugAvailableHooks::Force(1);
  unsetenv("KyrExtrusionRetriever_Enabled");
  KyrTopExtrusionRetriever* op = Make();
  op->SetExtrusionDirection(KyrMathDirection(0, 0, 1));
  KyrOrxOutput::RedirectStandardToStrings(true);
  const std::string message = MessageOf([&] { op->Run(); });
  const std::string text = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  KyrOrxDebugAvailableHooks::Force(-1);
  EXPECT_EQ(message, "TopOpIntNotImplemented");
  EXPECT_NE(text.find("\n=== === ===   Dev non encore actif. Faire un set "
                      "KyrExtrusionRetriever_Enabled=Yes   === === ===\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("KyrExtrusionRetriever_Enabled   === === ===\n=== === ===   Dev"),
            std::string::npos);
  EXPECT_TRUE(NoOwedMemberMet());
}

// With the switch (in a process of its own), on a body of two boxes apart, each its own shell,
// and no shell set: the prism along z of the first shell, then that of the second.
TEST_F(KyrTopExtrusionRetrieverTest, WithSwitch_TwoShellsInTheirOrder) {
  EXPECT_EXIT(
      {
        setenv("KyrExtrusionRetriever_Enabled", "Yes", 1);
        KyrOrxDebugAvailableHooks::Force(1);
        int failed = 0;
        KyrGeoFactory factory;
        KyrTestBrep cubes(factory);
        std::vector<KyrTestBrep::Solid> solids;
        solids.push_back(cubes.MakeClosedBox({0, 0, 0}, {1, 1, 1}));
        solids.push_back(cubes.MakeClosedBox({3, 0, 0}, {4, 2, 1}));
        std::vector<KyrFace*> own[2];
        for (int s = 0; s < 2; ++s)
          for (KyrVqFace* face : solids[static_cast<size_t>(s)].faces)
            own[s].push_back(static_cast<KyrFace*>(face->GetInterface()));
        KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
        {
          KyrTopData data(configuration);
          KyrTopExtrusionRetriever* op =
              KyrCreateTopExtrusionRetriever(&factory, &data, cubes.BodyItf());
          op->SetExtrusionDirection(KyrMathDirection(0, 0, 1));
          if (op->Run() != 0 || op->GetNbExtrusions() != 2) failed |= 1;
          for (int k = 1; k <= 2 && !failed; ++k) {
            KyrGMLiveExtrusionPrimitive* primitive = nullptr;
            op->GetExtrusion(k, primitive);
            if (!primitive) {
              failed |= 2;
              break;
            }
            KyrListPtrKyrFace faces;
            primitive->GetPrimitiveExtrude(faces);
            bool inOwn = false;
            bool inOther = false;
            for (KyrFace* face : faces) {
              for (KyrFace* f : own[k - 1]) inOwn |= f == face;
              for (KyrFace* f : own[2 - k]) inOther |= f == face;
            }
            if (faces.Size() != 4 || !inOwn || inOther) failed |= 4 << (k - 1);
            delete primitive;
          }
          delete op;
        }
        configuration->Release();
        if (!NoOwedMemberMet()) failed |= 32;
        std::exit(failed);
      },
      ::testing::ExitedWithCode(0), "");
  // Exit bits: 1 run or count, 2 a primitive missing, 4 and 8 the first and second primitive's
  // faces, 32 a marker met.
}

}  // namespace
