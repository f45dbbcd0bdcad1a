// The model-level sharpness block read as part of an incremental save: the lists of the cells
// that the save's local data call no longer alive are left unread, without a report, and the
// others are read as in a plain stream.

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxIncrementalStreamGlobalData.h"
#include "KyrOrxIncrementalStreamLocalData.h"
#include "KyrOrxObject.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamFormatLevels.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxnull.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopSharpness.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqSharpnessData.h"
#include "KyrVqVertex.h"

namespace {
// Type codes that FindCell compares with GetType(): 511 finds the edge and 510 the vertex in the
// factory read back.
constexpr int kEdgeRecord = 511;
constexpr int kVertexRecord = 510;

// Walks the factory and stops at the first object whose type and tag both match. The result is
// null when nothing matches, and also when that match is not a T, because the cast then fails
// without the walk going on.
template <typename T>
T* FindCell(const KyrGeoFactory& factory, int type, int tag) {
  for (KyrOrxObject* o = factory.First(); o; o = factory.Next(o))
    if (o->GetType() == type && o->GetTag() == tag) return dynamic_cast<T*>(o);
  return nullptr;
}

// One case: four switches for the reading, then what must be found afterwards. The two dead flags
// are always entered in the local data, but they reach the stream only when localData attaches it.
struct IncrementalRow {
  const char* name;
  bool incremental;
  bool localData;
  bool edgeDead;
  bool vertexDead;
  bool edgeRecordRead;
  bool vertexRecordRead;
  long nullReports;
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of its raw
// bytes.
void PrintTo(const IncrementalRow& row, std::ostream* os) { *os << row.name; }

// The closed cube, a sharpness record on the edge (0,0,0)-(1,0,0) between its two faces and one
// at the vertex (0,0,0) between two of its edges, written at 1013 (the model-level block).
class KyrOrxTopoVqMODELIncrementalReadTest : public ::testing::TestWithParam<IncrementalRow> {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    KyrTestBrep::Solid cube = brep_.MakeClosedCube();
    edge_ = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    KyrVqEdge* other = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 1, 0));
    vertex_ = brep_.Vertex(KyrMathPoint(0, 0, 0));
    std::vector<KyrVqFace*> faces;
    // Only the faces on which the edge has a p-line can bound its record. The size check guards
    // the indexing of faces[0] and faces[1] below.
    for (KyrVqFace* face : cube.faces)
      if (KyrTestBrep::PLineOf(edge_, face)) faces.push_back(face);
    ASSERT_EQ(faces.size(), 2u);
    edge_->SetSharpness(static_cast<KyrFace*>(faces[0]->GetInterface()),
                        static_cast<KyrFace*>(faces[1]->GetInterface()), KyrTopSharpness::kSharp,
                        KyrTopSharpness::kConvex, nullptr, 0.25);
    vertex_->SetSharpness(static_cast<KyrEdge*>(edge_->GetInterface()),
                          static_cast<KyrEdge*>(other->GetInterface()), KyrTopSharpness::kSharp,
                          0.5);
    KyrOrxStream out;
    out.BeginWrite(kKyrOrxStreamLevelModelBlocks, 0);
    out.WriteObjects({brep_.Body()});
    bytes_ = out.EndWrite();
  }

  // The factory is declared before the brep that is built on it, so it is constructed first and
  // destroyed last.
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrVqEdge* edge_ = nullptr;
  KyrVqVertex* vertex_ = nullptr;
  std::vector<uint8_t> bytes_;
};

TEST_P(KyrOrxTopoVqMODELIncrementalReadTest, DeadCellsKeepTheirListsUnread) {
  const IncrementalRow& row = GetParam();
  KyrOrxIncrementalStreamGlobalData global;
  KyrOrxIncrementalStreamLocalData local;
  // The dead cells are named by their tags in the source factory. The lookups after the reading
  // use the same tags, so the target must keep them.
  if (row.edgeDead) local.SetChronologicallyDead(edge_->GetTag());
  if (row.vertexDead) local.SetChronologicallyDead(vertex_->GetTag());
  KyrGeoFactory target;
  // Clears what SetUp may have counted, so that the final count covers the reading alone.
  KyrOrxnullHooks::Reset();
  {
    KyrOrxStream in;
    in.BeginRead(bytes_);
    // Both settings are in place before ReadObjects. In the plain stream row the local data is
    // attached with both cells dead, yet both records are expected, since the incremental switch
    // is off.
    if (row.incremental) in.GetImpl()->SetIncrementalSave(true, &global);
    if (row.localData) KyrOrxIncrementalStreamLocalData::Attach(in.GetImpl(), &local);
    in.ReadObjects(target);
    // Runs in every row, even where nothing was attached, and while the stream still exists.
    KyrOrxIncrementalStreamLocalData::Detach(in.GetImpl());
  }
  auto* edge = FindCell<KyrVqEdge>(target, kEdgeRecord, edge_->GetTag());
  auto* vertex = FindCell<KyrVqVertex>(target, kVertexRecord, vertex_->GetTag());
  // A dead cell must itself be read back; only its sharpness list may be missing.
  ASSERT_NE(edge, nullptr);
  ASSERT_NE(vertex, nullptr);
  EXPECT_EQ(edge->HasSharpnessData() != nullptr, row.edgeRecordRead);
  EXPECT_EQ(vertex->HasSharpnessData() != nullptr, row.vertexRecordRead);
  EXPECT_EQ(KyrOrxnullHooks::Count(), row.nullReports);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Values follow the field order of the row: EdgeDead sets incremental, localData and edgeDead, and
// expects no edge record, a vertex record and 0 reports. The names become test name suffixes, so
// they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrOrxTopoVqMODELIncrementalReadTest,
    ::testing::Values(IncrementalRow{"PlainStream_IgnoresLocalData", false, true, true, true, true,
                                     true, 0},
                      IncrementalRow{"EveryCellAlive", true, true, false, false, true, true, 0},
                      IncrementalRow{"EdgeDead", true, true, true, false, false, true, 0},
                      IncrementalRow{"VertexDead", true, true, false, true, true, false, 0},
                      IncrementalRow{"BothDead", true, true, true, true, false, false, 0},
                      IncrementalRow{"WithoutLocalData_IsReportedAndReadsAll", true, false, false,
                                     false, true, true, 1}),
    [](const ::testing::TestParamInfo<IncrementalRow>& info) { return info.param.name; });

}  // namespace
