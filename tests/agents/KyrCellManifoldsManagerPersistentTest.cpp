// The cell-manifolds manager made on the persistent bodies of a persistent-cell infrastructure:
// the bodies they stand for become its inputs and output, sorted by the copy modes.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "KyrAutoBaseThreadContext.h"
#include "KyrBody.h"
#include "KyrCellHashTable.h"
#include "KyrCellManifoldCreator.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerOpe.h"
#include "KyrDatumManifoldCreator.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrVqCell.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrOrxDiagnosis.h"
#include "KyrTopOpInError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrManifoldGroups.h"
#include "KyrPersistentBody.h"
#include "KyrPersistentCellFactory.h"
#include "KyrPersistentCellInfra.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "recognition/KyrTestCreatedCellsFollower.h"

namespace {

class KyrCellManifoldsManagerPersistentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (KyrTestBrep* brep : {&a_, &b_, &c_, &out_}) brep->MakeClosedCube();
    infra_ = new KyrPersistentCellInfra(factory_, configuration_, nullptr);
    for (KyrTestBrep* brep : {&a_, &b_, &c_}) inputs_.Append(Persistent(brep->BodyItf()));
    output_ = Persistent(out_.BodyItf());
    ForgetOwedMembersMet();
  }
  void TearDown() override {
    EXPECT_TRUE(NoOwedMemberMet());
    delete infra_;
    configuration_->Release();
  }
  KyrPersistentBody* Persistent(KyrBody* body) {
    return infra_->GetPersistentCellFactory().CreatePersistentBodyHelper(
        infra_->GetThreadContext(), body, false, true, false, false);
  }

  KyrGeoFactory factory_;
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrTestBrep a_{factory_}, b_{factory_}, c_{factory_}, out_{factory_};
  KyrPersistentCellInfra* infra_ = nullptr;
  KyrListPtrKyrPersistentBody inputs_;
  KyrPersistentBody* output_ = nullptr;
};

// Without copy modes (or with a count that does not match the inputs) every input is copied;
// with them, 0 copies, 1 does not, and any other mode drops the input. Null inputs give
// nothing. The factory is the infrastructure's and the output body the output's body.
TEST_F(KyrCellManifoldsManagerPersistentTest, Construction_BodiesOfThePersistentBodies) {
  KyrBody* a = a_.BodyItf();
  KyrBody* b = b_.BodyItf();
  KyrBody* c = c_.BodyItf();
  KyrRawCollint sorted;
  for (int mode : {1, 0, 7}) sorted.Append(mode);
  KyrRawCollint tooShort;
  tooShort.Append(1);
  struct Row {
    const char* name;
    const KyrRawCollint* modes;
    std::vector<KyrBody*> copied, notCopied;
  };
  const Row rows[] = {
      {"no modes", nullptr, {a, b, c}, {}},
      {"modes of another count", &tooShort, {a, b, c}, {}},
      {"modes for each input", &sorted, {b}, {a}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrCellManifoldsManagerImpl manager(infra_, KyrTopData(configuration_), inputs_, output_,
                                        nullptr, row.modes);
    KyrListPtrKyrBody copied;
    manager.GetCopyInputBodies(copied);
    EXPECT_EQ(std::vector<KyrBody*>(copied.begin(), copied.end()), row.copied);
    const KyrListPtrKyrBody& notCopied = manager.GetNoCopyInputBodies();
    EXPECT_EQ(std::vector<KyrBody*>(notCopied.begin(), notCopied.end()), row.notCopied);
    EXPECT_EQ(manager.GetOutputBody(), out_.BodyItf());
    EXPECT_EQ(manager.GetFactory(), &factory_);
    EXPECT_EQ(manager.GetLiveInfra(), infra_);
  }
  KyrListPtrKyrPersistentBody withNull;
  withNull.Append(nullptr);
  withNull.Append(inputs_[2]);
  KyrCellManifoldsManagerImpl manager(infra_, KyrTopData(configuration_), withNull, nullptr,
                                      nullptr, nullptr);
  KyrListPtrKyrBody copied;
  manager.GetCopyInputBodies(copied);
  EXPECT_EQ(std::vector<KyrBody*>(copied.begin(), copied.end()), std::vector<KyrBody*>{b});
  EXPECT_EQ(manager.GetOutputBody(), nullptr);
}

// The error of a group goes to the infrastructure's last error at the group level, with the
// catalogue of the topological operators; without infrastructure nothing is kept.
TEST_F(KyrCellManifoldsManagerPersistentTest, GroupError_TheInfrastructuresLastError) {
  KyrLiveBody* live = KyrLiveBodyOrx::CreateLiveBody(a_.BodyItf(), nullptr);
  KyrListPtrKyrCell faces;
  a_.BodyItf()->GetAllCells(faces, 2);
  KyrListPtrKyrCellManifold leaves;
  for (int i = 1; i <= 2; ++i) {
    KyrListPtrKyrCell one;
    one.Append(faces[i]);
    leaves.Append(live->CreateCellManifold(one));
  }
  KyrListPtrKyrCellManifoldGroup groups;
  groups.Append(live->CreateCellManifoldGroup(
      leaves, KyrCellManifoldGroupLayerCatalog::GetCellManifoldExtrusionLayer()));
  ASSERT_NE(groups[1], nullptr);

  KyrCellManifoldsManagerImpl without(&factory_, KyrTopData(configuration_), out_.BodyItf(),
                                      nullptr);
  without.SetCMGError("TopOpInGroupError", groups);
  EXPECT_EQ(infra_->GetLastError(), nullptr);

  KyrCellManifoldsManagerImpl manager(infra_, KyrTopData(configuration_), inputs_, output_,
                                      nullptr, nullptr);
  manager.SetCMGError("TopOpInGroupError", groups);
  KyrTopOpInError* error = infra_->GetLastError();
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(infra_->GetLastErrorLevel(), KyrGMBaseInfra::LastErrorLevel_CellManifoldGroup);
  const KyrListPtrKyrOrxDiagnosis& diagnoses = error->GetDiagnosisList();
  ASSERT_GE(diagnoses.Size(), 1);
  EXPECT_EQ(diagnoses[diagnoses.Size()]->GetMessageId(), "TopOpInGroupError");
  EXPECT_EQ(diagnoses[diagnoses.Size()]->GetCatalog(), "KyrTopologicalOperators");
}

// With a live infrastructure and an output persistent body, the datum creator keeps of the
// created edges and vertices only those that the infrastructure expects for reporting on the
// output persistent body, whatever the caller gave the manager as its own expected cells; faces
// are always kept.
TEST_F(KyrCellManifoldsManagerPersistentTest, DatumCreatorCells_TheInfrastructuresExpectedCells) {
  KyrBody* body = out_.BodyItf();
  KyrListPtrKyrCell created;
  for (short dimension : {2, 1, 0}) {
    KyrListPtrKyrCell cells;
    body->GetAllCells(cells, dimension);
    created.Append(cells);
  }
  std::unique_ptr<KyrCellHashTable> expected(infra_->GetExpectedCellsForReporting(output_));
  ASSERT_NE(expected, nullptr);
  struct Row {
    const char* name;
    short callerDimension;  // the cells of this dimension are the caller's expected cells
  };
  for (const Row& row : {Row{"CallerGivesNothing", -1}, Row{"CallerGivesEdges", 1},
                         Row{"CallerGivesVertices", 0}}) {
    SCOPED_TRACE(row.name);
    // The manager on the persistent bodies, behind its operator and public manager as an
    // agent reaches it.
    const KyrTopData data(configuration_);
    auto* impl = new KyrCellManifoldsManagerImpl(infra_, data, inputs_, output_, nullptr, nullptr);
    KyrCellManifoldsManagerOpe* op = new KyrCellManifoldsManagerOpe(&factory_, &data, impl);
    impl->CreateKyrCellManifoldsManager(op);
    ASSERT_EQ(impl->GetOutputPersistentBody(), output_);
    KyrListPtrKyrCell callers;
    if (row.callerDimension >= 0) body->GetAllCells(callers, row.callerDimension);
    impl->SetExpectedCellsForReporting(callers);
    KyrDeclarativeManifoldAgent* creator = new KyrDatumManifoldCreator;
    KyrDeclarativeManifoldAgent* held = creator;
    ASSERT_EQ(impl->AddAgent(held), 0);
    KyrCellFollower* follower =
        new kyr_test::CreatedCellsFollower(configuration_, &factory_, body, created);
    creator->SetCellFollower(follower);

    KyrListPtrKyrCell cells;
    EXPECT_TRUE(creator->GetAdmissibleCells(cells));
    KyrListPtrKyrCell wanted;
    for (KyrCell* cell : created)
      if (KyrOrxTopologyImpl::GetImplementVqCell(cell)->GetDimension() == 2 ||
          expected->Locate(cell) != nullptr)
        wanted.Append(cell);
    EXPECT_EQ(std::vector<KyrCell*>(cells.begin(), cells.end()),
              std::vector<KyrCell*>(wanted.begin(), wanted.end()));
    op->Release();
  }
}

// With a live infrastructure and an output persistent body, the creator gives the free-border
// vertices of an open wire cell manifolds exactly when the infrastructure expects them for
// reporting on the output persistent body; the caller's list plays no part there.
TEST_F(KyrCellManifoldsManagerPersistentTest, CreatorFreeBorder_TheInfrastructuresExpectedCells) {
  KyrTestBrep wire(factory_);
  wire.MakeWire();
  KyrBody* body = wire.BodyItf();
  KyrPersistentBody* output = Persistent(body);
  std::unique_ptr<KyrCellHashTable> expected(infra_->GetExpectedCellsForReporting(output));
  ASSERT_NE(expected, nullptr);
  KyrListPtrKyrCell vertices;
  body->GetAllCells(vertices, 0);
  // The ends of the wire: the vertices that bound one edge only.
  KyrListPtrKyrCell ends;
  for (KyrCell* vertex : vertices)
    if (KyrOrxTopologyImpl::GetImplementVqCell(vertex)->GetNbBoundedCells(body, 0) < 2)
      ends.Append(vertex);
  ASSERT_EQ(ends.Size(), 2);
  int wanted = 0;
  for (KyrCell* end : ends)
    if (expected->Locate(end) != nullptr) ++wanted;
  const KyrTopData data(configuration_);
  KyrListPtrKyrPersistentBody none;
  auto* impl = new KyrCellManifoldsManagerImpl(infra_, data, none, output, nullptr, nullptr);
  KyrCellManifoldsManagerOpe* op = new KyrCellManifoldsManagerOpe(&factory_, &data, impl);
  impl->CreateKyrCellManifoldsManager(op);
  ASSERT_EQ(impl->GetOutputPersistentBody(), output);
  KyrLiveBody* live = impl->CreateLiveBodyWithDRepOptions();
  ASSERT_NE(live, nullptr);
  KyrCellManifoldCreator* creator = new KyrCellManifoldCreator;
  KyrDeclarativeManifoldAgent* held = creator;
  ASSERT_EQ(impl->AddAgent(held), 0);
  EXPECT_EQ(creator->CreateImageManifolds(), 0);
  int made = 0;
  for (KyrCell* end : ends)
    if (live->GetCellManifoldFromCell(end) != nullptr) ++made;
  EXPECT_EQ(made, wanted);
  EXPECT_GT(wanted, 0) << "the infrastructure expects the ends of the wire";
  op->Release();
}
}  // namespace
