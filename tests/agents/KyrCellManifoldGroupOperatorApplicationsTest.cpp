// The group operator's rules that depend on the declarative application of its behaviour: a
// new group may take a leaf that a group of the layer holds already only in the carton
// application, and a group of context cell manifolds alone is made only for the sheet-metal and
// carton applications.

#include <gtest/gtest.h>

#include "KyrCellManifoldGroupExtTopOperator.h"
#include "KyrCellManifoldGroupOperator.h"
#include "KyrDRepBehavior.h"
#include "KyrDRepOptions.h"
#include "KyrLiveBodyOrx.h"
#include "KyrTestLiveCubeGroups.h"
#include "KyrTopData.h"

namespace {
using kyr_test_groups::Extrusion;

class KyrCellManifoldGroupOperatorApplicationsTest : public kyr_test_groups::LiveCubeGroups {
 protected:
  // Runs an operator of the extrusion layer on the live box, with a behaviour of `application`
  // (none for -2) whose application the live box's options carry too, as a live body made by
  // the manager does, after `request`; answers the run's status.
  int RunWith(int application, const std::function<void(KyrCellManifoldGroupOperator*)>& request) {
    KyrCellManifoldGroupOperator* op =
        KyrCreateCellManifoldGroupOperator(&factory_, &data_, brep_.BodyItf(), Extrusion());
    EXPECT_NE(op, nullptr);
    op->InputLiveBodyIsModifiable();
    KyrDRepBehavior* behaviour = nullptr;
    if (application != -2) {
      behaviour = new KyrDRepBehavior(nullptr, application, 0);
      op->SetDRepBehavior(behaviour);
      live_->SetDRepOptions(new KyrDRepOptions(0, 0, application, -1));
    }
    request(op);
    const int status = op->Run();
    op->Release();
    if (behaviour) behaviour->Release();
    return status;
  }
  int GroupsOfLayer() const {
    KyrListPtrKyrCellManifoldGroup groups;
    live_->GetCellManifoldGroups(Extrusion(), groups);
    return groups.Size();
  }

  KyrTopData data_{configuration_};
};

TEST_F(KyrCellManifoldGroupOperatorApplicationsTest, LeafOfAGroup_TakenOnlyForCarton) {
  ASSERT_NE(Group({0}), nullptr);
  struct Row {
    int application;
    int status;
  };
  for (const Row& row : {Row{-2, 1}, Row{0, 1}, Row{1, 1}, Row{9, 0}}) {
    SCOPED_TRACE(row.application);
    const int before = GroupsOfLayer();
    EXPECT_EQ(RunWith(row.application,
                      [&](KyrCellManifoldGroupOperator* op) {
                        op->AddGroup(Cms({0, 1}), nullptr);
                      }),
              row.status);
    EXPECT_EQ(GroupsOfLayer(), before + (row.status == 0 ? 1 : 0));
  }
}

TEST_F(KyrCellManifoldGroupOperatorApplicationsTest, ContextsOnly_ForSheetMetalAndCarton) {
  struct Row {
    int application;
    int status;
    int context;  // a face of its own for each row
  };
  for (const Row& row : {Row{-2, 1, 2}, Row{0, 1, 3}, Row{1, 0, 4}, Row{9, 0, 5}}) {
    SCOPED_TRACE(row.application);
    const int before = GroupsOfLayer();
    EXPECT_EQ(RunWith(row.application,
                      [&](KyrCellManifoldGroupOperator* op) {
                        KyrListPtrKyrCellManifold contexts = Cms({row.context});
                        op->AddGroup(KyrListPtrKyrCellManifold(), nullptr, &contexts, nullptr,
                                     nullptr);
                      }),
              row.status);
    EXPECT_EQ(GroupsOfLayer(), before + (row.status == 0 ? 1 : 0));
  }
}

}  // namespace
