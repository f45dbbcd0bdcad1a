// The records of the generic-naming questions: a question asked through the service manager is
// written by the replay under its service's identifier, found again through the registered
// loader, and read back as a manager of that service asking the same question (its number of
// cells and its options) about a body of the replay's own factory.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrConstructionRecordsFixture.h"
#include "KyrExtOrxReplay.h"
#include "KyrExtTopCellNeighboursManager.h"
#include "KyrExtTopCommonEdgesManager.h"
#include "KyrExtTopCommonEdges_Query.h"
#include "KyrExtTopGenericServiceManager.h"
#include "KyrExtTopGrpCellsManager.h"
#include "KyrExtTopSelectEdgesFromFacesManager.h"
#include "KyrExtTopVertexBoundedCellsManager.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrIPGMTopGNCommonEdgeData.h"
#include "KyrOrxBoundedCellGroup.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrListTypes.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrRawCollKyrLONG32.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopGenericServiceManager.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqFace.h"

namespace {

using namespace KyrConstructionRecords;
using Manager = KyrTopGenericServiceManager;

// What a manager asks: the number of cells of the question and its options.
using Question = std::vector<int>;

struct ServiceRow {
  const char* identifier;
  std::function<Manager*(KyrGeoFactory&, const KyrTopData&, KyrTestBrep&)> create;
  std::function<Question(Manager&)> question;
};

void PrintTo(const ServiceRow& row, std::ostream* os) { *os << row.identifier; }

template <class Extension>
Extension& ServiceOf(Manager& op) {
  auto* ext = dynamic_cast<Extension*>(op.GetExtensible());
  if (!ext) throw std::runtime_error("the manager holds another service");
  return *ext;
}

KyrCell* FaceCell(KyrTestBrep& brep, int i) {
  return static_cast<KyrCell*>(brep.Faces()[i]->GetInterface());
}

KyrCell* FirstVertex(KyrBody* body) {
  KyrListPtrKyrCell vertices;
  KyrOrxTopologyImpl::GetImplementVqBody(body)->GetAllCells(vertices, 0);
  return vertices.Size() ? vertices[1] : nullptr;
}

// Faces z = 0, z = 1 and y = 0 of the cube, one list each.
struct SingleFaceLists {
  explicit SingleFaceLists(KyrTestBrep& cube) {
    for (int i = 0; i < 3; ++i) {
      lists[i].Append(FaceCell(cube, i));
      asked.Append(&lists[i]);
    }
  }
  KyrListPtrKyrTopology lists[3];
  KyrListPtrListPOfKyrTopology asked;
};

class KyrGenericServiceRecord : public ::testing::TestWithParam<ServiceRow> {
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
    EXPECT_TRUE(NoOwedMemberMet());
  }

  // Writes the question of `op` (released here) as a replay record and reads it back with a new
  // replay, which the caller closes and releases.
  static KyrExtOrxReplay* RecordAndReadBack(Manager* op) {
    KyrOrxStream out;
    Begin(out);
    KyrExtOrxReplay* writer = KyrExtOrxReplay::CreateReplay();
    EXPECT_FALSE(KyrExtOrxReplay::Failed(writer->WriteOperator(out, op)));
    writer->Release();
    op->Release();
    const std::vector<uint8_t> bytes = out.EndWrite();
    KyrExtOrxReplay* reader = KyrExtOrxReplay::CreateReplay();
    KyrOrxStream in;
    in.BeginRead(bytes);
    EXPECT_FALSE(KyrExtOrxReplay::Failed(reader->ReadOperator(in)))
        << KyrOrxOutput::GetErr().GetText();
    return reader;
  }

  KyrGeoFactory factory_;
  KyrTestBrep cube_{factory_};
  KyrSoftwareConfiguration* configuration_ = nullptr;
};

// The replay fixture without service rows.
class KyrGenericServiceRecordAnswer : public KyrGenericServiceRecord {};

TEST_P(KyrGenericServiceRecord, RecordedQuestion_IsReadBackByTheRegisteredLoader) {
  const ServiceRow& row = GetParam();
  ASSERT_NE(LoaderOf(row.identifier), nullptr) << "no loader registered";
  const KyrTopData data(configuration_, nullptr);
  Manager* op = row.create(factory_, data, cube_);
  ASSERT_NE(op, nullptr);
  const Question asked = row.question(*op);

  KyrExtOrxReplay* reader = RecordAndReadBack(op);
  auto* loaded = dynamic_cast<Manager*>(reader->GetOperator());
  ASSERT_NE(loaded, nullptr);
  EXPECT_STREQ(loaded->GetOperatorId(), row.identifier);
  EXPECT_NE(loaded->GetFactory(), &factory_);  // read into the replay's own factory
  KyrBody* context = loaded->GetExtensible()->GetContextBody();
  ASSERT_NE(context, nullptr);
  EXPECT_NE(context, cube_.BodyItf());
  EXPECT_EQ(row.question(*loaded), asked);
  reader->Close();
  reader->Release();
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Services, KyrGenericServiceRecord,
    ::testing::Values(
        ServiceRow{"GenService_GrpCells",
                   [](KyrGeoFactory& f, const KyrTopData& d, KyrTestBrep& cube) {
                     KyrListPtrKyrCell cells;
                     for (int i : {0, 1, 2}) cells.Append(FaceCell(cube, i));
                     return Manager::Create_GrpCellsManager(&f, &d, cube.BodyItf(), cells, 0, 1);
                   },
                   [](Manager& op) {
                     auto& ext = ServiceOf<KyrExtTopGrpCellsManager>(op);
                     return Question{ext.GetInputCells().Size(), ext.GetConsiderNonManifold(),
                                     ext.GetConsiderImprint()};
                   }},
        ServiceRow{"GenService_CellNeighbours",
                   [](KyrGeoFactory& f, const KyrTopData& d, KyrTestBrep& cube) {
                     KyrListPtrKyrCell cells;
                     cells.Append(FaceCell(cube, 0));
                     return Manager::Create_CellNeighboursManager(&f, &d, cube.BodyItf(), cells,
                                                                  nullptr, 2);
                   },
                   [](Manager& op) {
                     auto& ext = ServiceOf<KyrExtTopCellNeighboursManager>(op);
                     return Question{ext.GetInputCells().Size(), ext.GetVersionGN()};
                   }},
        ServiceRow{"GenService_SelectEdgesFromFaces",
                   [](KyrGeoFactory& f, const KyrTopData& d, KyrTestBrep& cube) {
                     KyrListPtrKyrFace faces;
                     faces.Append(static_cast<KyrFace*>(cube.Faces()[0]->GetInterface()));
                     return Manager::Create_SelectEdgesFromFacesManager(&f, &d, cube.BodyItf(),
                                                                        faces, 0, 1);
                   },
                   [](Manager& op) {
                     auto& ext = ServiceOf<KyrExtTopSelectEdgesFromFacesManager>(op);
                     return Question{ext.GetInputFaces().Size(), ext.GetConsiderNonManifold(),
                                     ext.GetConsiderImprint()};
                   }},
        ServiceRow{"GenService_VertexBoundedCells",
                   [](KyrGeoFactory& f, const KyrTopData& d, KyrTestBrep& cube) {
                     return Manager::Create_VertexBoundedCells(&f, &d, cube.BodyItf(),
                                                               FirstVertex(cube.BodyItf()));
                   },
                   [](Manager& op) {
                     auto& ext = ServiceOf<KyrExtTopVertexBoundedCellsManager>(op);
                     KyrCell* vertex = ext.GetInputVertex();
                     return Question{vertex ? 1 : 0,
                                     vertex ? KyrOrxTopologyImpl::GetImplementVqCell(vertex)
                                                  ->GetDimension()
                                            : -1};
                   }},
        ServiceRow{"GenService_CommonEdges",
                   [](KyrGeoFactory& f, const KyrTopData& d, KyrTestBrep& cube) {
                     return Manager::Create_CommonEdges(&f, &d, cube.BodyItf(),
                                                        SingleFaceLists(cube).asked);
                   },
                   [](Manager& op) {
                     auto& ext = ServiceOf<KyrExtTopCommonEdgesManager>(op);
                     Question sizes;
                     for (KyrListPtrKyrTopology* list : ext.GetInputLists())
                       sizes.push_back(list ? list->Size() : -1);
                     return sizes;
                   }}),
    [](const auto& info) { return std::string(info.param.identifier).substr(11); });

}  // namespace

namespace {

// The cells of a recorded question are read as cells of the recorded context body, not as copies
// of it: the replayed question gets the answer of the recorded one.
TEST_F(KyrGenericServiceRecordAnswer, ReplayedGroupCells_GroupsTheCellsOfTheReadBody) {
  const KyrTopData data(configuration_, nullptr);
  KyrListPtrKyrCell cells;
  for (int i : {0, 1, 2}) cells.Append(FaceCell(cube_, i));
  Manager* op = Manager::Create_GrpCellsManager(&factory_, &data, cube_.BodyItf(), cells, 0, 1);
  ASSERT_NE(op, nullptr);
  ASSERT_EQ(op->Run(), 0);
  KyrListPtrKyrCell grouped;
  KyrRawCollKyrLONG32 sizes;
  op->GetResult_GrpCells(grouped, sizes);

  KyrExtOrxReplay* reader = RecordAndReadBack(op);
  auto* loaded = dynamic_cast<Manager*>(reader->GetOperator());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Run(), 0);
  KyrListPtrKyrCell replayed;
  KyrRawCollKyrLONG32 replayedSizes;
  loaded->GetResult_GrpCells(replayed, replayedSizes);
  EXPECT_EQ(replayedSizes, sizes);
  EXPECT_EQ(replayed.Size(), grouped.Size());
  reader->Close();
  reader->Release();
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

}  // namespace
