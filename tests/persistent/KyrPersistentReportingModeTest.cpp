// The expected cells an infrastructure reports under its reporting mode 1: only those of the
// highest dimension present, so the vertices of a body of lone vertices, and the edges of a body
// of lone vertices and a wire.

#include <gtest/gtest.h>

#include <memory>

#include "KyrCellHashTable.h"
#include "KyrGMLivePersistentCellInformer.h"
#include "KyrMathPoint.h"
#include "KyrPersistentCellInfra.h"
#include "KyrPersistentCellTools.h"
#include "KyrPersistentTestFixture.h"
#include "KyrVertexInVolume.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqVertex.h"

namespace {

class KyrPersistentReportingMode : public KyrPersistentTest {
 protected:
  void SetUp() override {
    KyrPersistentTest::SetUp();
    infra_ = new KyrPersistentCellInfra(geoFactory_, configuration_, nullptr);
  }
  void TearDown() override {
    delete infra_;
    KyrPersistentTest::TearDown();
  }
  // Two vertices of `brep`'s body, each held by a vertex-in-volume domain of its own.
  static void LoneVertices(KyrTestBrep& brep) {
    for (const KyrMathPoint& at : {KyrMathPoint(5, 5, 5), KyrMathPoint(6, 5, 5)}) {
      KyrVertexInVolume* domain = brep.Body()->CreateVertexInVolume();
      brep.Body()->AddDomain(domain, 3);
      KyrOrxTopologyImpl::GetImplementVqDomain(domain)->AddCell(CellOf(brep.Vertex(at)), 1);
    }
  }
  // The dimensions of the cells reported for `brep`'s body, as counts per dimension 0 to 2.
  std::vector<int> Reported(KyrTestBrep& brep, int mode) {
    infra_->SetExpectedCellsReportingMode(static_cast<KyrExpectedCellsReportingMode>(mode));
    KyrPersistentBody* body = infra_->AppendInputBody(brep.BodyItf(), informer_, true);
    std::unique_ptr<KyrCellHashTable> table(infra_->GetExpectedCellsForReporting(body));
    std::vector<int> counts(3, 0);
    if (!table) return counts;
    for (int i = 0; i < table->Size(); ++i) {
      const int d = KyrPersistentCellTools::DimensionOf(table->Get(i));
      if (d >= 0 && d <= 2) ++counts[static_cast<size_t>(d)];
    }
    return counts;
  }
  KyrGMLivePersistentCellInformer informer_;
  KyrPersistentCellInfra* infra_ = nullptr;
};

TEST_F(KyrPersistentReportingMode, HighestDimensionOnly_VerticesWhenThereIsNothingElse) {
  KyrTestBrep vertices{geoFactory_};
  LoneVertices(vertices);
  EXPECT_EQ(Reported(vertices, 0), (std::vector<int>{2, 0, 0}));
  EXPECT_EQ(Reported(vertices, 1), (std::vector<int>{2, 0, 0}));

  KyrTestBrep mixed{geoFactory_};
  LoneVertices(mixed);
  mixed.MakeWire();
  const std::vector<int> all = Reported(mixed, 0);
  EXPECT_GE(all[0], 2) << "the lone vertices at least";
  EXPECT_EQ(all[1], 3);
  EXPECT_EQ(Reported(mixed, 1), (std::vector<int>{0, 3, 0}));
  // Any other mode behaves as 0.
  EXPECT_EQ(Reported(mixed, 2), all);
}

}  // namespace
