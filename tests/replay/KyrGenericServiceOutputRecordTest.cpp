// The output half of the generic-naming questions: the answer is written as result bodies, read
// back as the reference of a replay, and the replayed answer is validated by mapping its bodies
// onto them. A record whose output half holds the answer of another question fails.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrConstructionRecordsFixture.h"
#include "KyrError.h"
#include "KyrExtOrxReplay.h"
#include "KyrExtTopGenericServiceManager.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxStreamFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrRawCollKyrLONG32.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopGenericServiceManager.h"
#include "KyrVqBody.h"
#include "KyrVqDebugReplay.h"
#include "KyrVqFace.h"

namespace {

using namespace KyrConstructionRecords;
using Manager = KyrTopGenericServiceManager;
using Create = std::function<Manager*(KyrGeoFactory&, const KyrTopData&, KyrTestBrep&)>;

KyrCell* FaceCell(KyrTestBrep& brep, int i) {
  return static_cast<KyrCell*>(brep.Faces()[i]->GetInterface());
}

KyrCell* CellOf(KyrTestBrep& brep, int dimension) {
  KyrListPtrKyrCell cells;
  brep.Body()->GetAllCells(cells, static_cast<short>(dimension));
  return cells.Size() ? cells[1] : nullptr;
}

KyrListPtrKyrCell Faces(KyrTestBrep& cube, std::initializer_list<int> indices) {
  KyrListPtrKyrCell cells;
  for (int i : indices) cells.Append(FaceCell(cube, i));
  return cells;
}

// A question, and another question of the same service with another answer.
struct OutputRow {
  const char* name;
  Create asked;
  Create other;
  int resultBodies;  // the number of result bodies of the asked question's answer
  // The null reports of the record and replay. Completing the six one-face bodies of the
  // expected cells makes the model's walk of an inactive body's upward circle overrun its count
  // twice (KyrVqBody::KeepUpwardLinksInsideBoundaries): a fault of the model, pinned here.
  long nullReports = 0;
};

void PrintTo(const OutputRow& row, std::ostream* os) { *os << row.name; }


const OutputRow kRows[] = {
    {"GroupCells",
     [](KyrGeoFactory& f, const KyrTopData& d, KyrTestBrep& cube) {
       return Manager::Create_GrpCellsManager(&f, &d, cube.BodyItf(), Faces(cube, {0, 1, 2}), 0,
                                              1);
     },
     [](KyrGeoFactory& f, const KyrTopData& d, KyrTestBrep& cube) {
       return Manager::Create_GrpCellsManager(&f, &d, cube.BodyItf(), Faces(cube, {0, 1}), 0, 1);
     },
     1},
    {"CellNeighbours",
     [](KyrGeoFactory& f, const KyrTopData& d, KyrTestBrep& cube) {
       return Manager::Create_CellNeighboursManager(&f, &d, cube.BodyItf(), Faces(cube, {0}),
                                                    nullptr, 2);
     },
     [](KyrGeoFactory& f, const KyrTopData& d, KyrTestBrep& cube) {
       return Manager::Create_CellNeighboursManager(&f, &d, cube.BodyItf(), Faces(cube, {2}),
                                                    nullptr, 2);
     },
     -1},
    {"SelectEdges",
     [](KyrGeoFactory& f, const KyrTopData& d, KyrTestBrep& cube) {
       KyrListPtrKyrFace faces;
       faces.Append(static_cast<KyrFace*>(cube.Faces()[0]->GetInterface()));
       return Manager::Create_SelectEdgesFromFacesManager(&f, &d, cube.BodyItf(), faces, 0, 1);
     },
     [](KyrGeoFactory& f, const KyrTopData& d, KyrTestBrep& cube) {
       KyrListPtrKyrFace faces;
       faces.Append(static_cast<KyrFace*>(cube.Faces()[1]->GetInterface()));
       return Manager::Create_SelectEdgesFromFacesManager(&f, &d, cube.BodyItf(), faces, 0, 1);
     },
     4},
    {"IsCandidate",
     [](KyrGeoFactory& f, const KyrTopData& d, KyrTestBrep& cube) {
       return Manager::Create_IsCandForRepManager(&f, &d, cube.BodyItf(), FaceCell(cube, 0), 3);
     },
     // An edge of the closed cube is not reported under type 0: no result body.
     [](KyrGeoFactory& f, const KyrTopData& d, KyrTestBrep& cube) {
       return Manager::Create_IsCandForRepManager(&f, &d, cube.BodyItf(), CellOf(cube, 1), 0);
     },
     1},
    // The service fills the caller's list, which outlives the record; it is emptied before the
    // question is written, so that it names no cell of an earlier test.
    {"ExpectedCells",
     [](KyrGeoFactory& f, const KyrTopData& d, KyrTestBrep& cube) {
       static KyrListPtrKyrCell cells;
       cells.RemoveAll();
       return Manager::Create_ExpCellsForRepManager(&f, &d, cube.BodyItf(), cells, 0, 0);
     },
     // Appended to a list that holds a face already: seven cells.
     [](KyrGeoFactory& f, const KyrTopData& d, KyrTestBrep& cube) {
       static KyrListPtrKyrCell cells;
       cells.RemoveAll();
       cells.Append(FaceCell(cube, 0));
       return Manager::Create_ExpCellsForRepManager(&f, &d, cube.BodyItf(), cells, 1, 0);
     },
     6, 2},
    {"VertexBoundedCells",
     [](KyrGeoFactory& f, const KyrTopData& d, KyrTestBrep& cube) {
       return Manager::Create_VertexBoundedCells(&f, &d, cube.BodyItf(), CellOf(cube, 0));
     },
     // An edge's end is another corner: the same shape of answer on other faces.
     [](KyrGeoFactory& f, const KyrTopData& d, KyrTestBrep& cube) {
       KyrListPtrKyrCell vertices;
       cube.Body()->GetAllCells(vertices, 0);
       return Manager::Create_VertexBoundedCells(&f, &d, cube.BodyItf(), vertices[vertices.Size()]);
     },
     1},
};

class KyrGenericServiceOutputRecord : public ::testing::TestWithParam<OutputRow> {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
    KyrOrxOutput::RedirectStandardToStrings(true);
    configuration_ = new KyrSoftwareConfiguration();
    cube_.MakeClosedCube();
  }
  void TearDown() override {
    configuration_->Release();
    KyrOrxOutput::RedirectStandardToStrings(false);
  }

  // The record of `asked`: its input half, its run, then the output half of `answered` (the
  // same manager, or another one run here); both are released.
  static std::vector<uint8_t> Record(Manager* asked, Manager* answered) {
    KyrOrxStream out;
    Begin(out);
    KyrExtOrxReplay* writer = KyrExtOrxReplay::CreateReplay();
    EXPECT_FALSE(KyrExtOrxReplay::Failed(writer->WriteOperator(out, asked)));
    writer->Release();
    EXPECT_EQ(asked->Run(), 0);
    if (answered != asked) {
      EXPECT_EQ(answered->Run(), 0);
    }
    out.WriteBoolean(true, "HasOutput");
    answered->WriteTopOutput(out);
    if (answered != asked) answered->Release();
    asked->Release();
    return out.EndWrite();
  }

  struct Outcome {
    int anomalies = -1;
    bool validated = false;
    int referenceBodies = -1;
  };
  // Reads `bytes` and replays them: run, output check and validation.
  static Outcome Replay(const std::vector<uint8_t>& bytes) {
    Outcome outcome;
    KyrExtOrxReplay* replay = KyrExtOrxReplay::CreateReplay();
    KyrIOrxStreamFactory* factory = KyrExtOrxReplay::GetStreamFactoryInterface(replay);
    KyrOrxStream in;
    in.BeginRead(bytes);
    EXPECT_FALSE(KyrExtOrxReplay::Failed(replay->ReadOperator(in)))
        << KyrOrxOutput::GetErr().GetText();
    if (auto* op = dynamic_cast<Manager*>(replay->GetOperator())) {
      KyrTopStreamData* data = op->GetExtensible()->GetStreamData();
      if (data) outcome.referenceBodies = data->GetResultBodies().Size();
    }
    KyrOrxOutput os;
    long result = 0;
    outcome.anomalies = KyrVqDebugReplay::ReplayFull(
        os, factory, result,
        KyrVqDebugReplay::kModeRun | KyrVqDebugReplay::kModeCheckOutput |
            KyrVqDebugReplay::kModeValidate);
    outcome.validated = os.GetText().find("ValidateOutput = SUCCEEDED") != std::string::npos;
    factory->Release();
    replay->Close();
    replay->Release();
    return outcome;
  }

  KyrGeoFactory factory_;
  KyrTestBrep cube_{factory_};
  KyrSoftwareConfiguration* configuration_ = nullptr;
};

TEST_P(KyrGenericServiceOutputRecord, RecordedAnswer_ReplaysAndValidates) {
  const OutputRow& row = GetParam();
  const KyrTopData data(configuration_, nullptr);
  Manager* op = row.asked(factory_, data, cube_);
  ASSERT_NE(op, nullptr);
  const Outcome outcome = Replay(Record(op, op));
  if (row.resultBodies >= 0) {
    EXPECT_EQ(outcome.referenceBodies, row.resultBodies);
  }
  EXPECT_GT(outcome.referenceBodies, 0);
  EXPECT_EQ(outcome.anomalies, 0) << KyrOrxOutput::GetOut().GetText();
  EXPECT_TRUE(outcome.validated);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(KyrOrxnullHooks::Count(), row.nullReports);
}

TEST_P(KyrGenericServiceOutputRecord, AnswerOfAnotherQuestion_FailsTheValidation) {
  const OutputRow& row = GetParam();
  const KyrTopData data(configuration_, nullptr);
  Manager* asked = row.asked(factory_, data, cube_);
  Manager* other = row.other(factory_, data, cube_);
  ASSERT_NE(asked, nullptr);
  ASSERT_NE(other, nullptr);
  const Outcome outcome = Replay(Record(asked, other));
  EXPECT_GT(outcome.anomalies, 0);
  EXPECT_FALSE(outcome.validated);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(Services, KyrGenericServiceOutputRecord, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
