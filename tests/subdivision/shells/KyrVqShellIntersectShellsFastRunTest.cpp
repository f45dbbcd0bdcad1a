// The walk of a shell over a list of shells in a fast run: a shell that persists since the
// previous run meets only the shells that changed, a changed shell meets them all. The shells
// are boxes apart from each other, so that each pair met is counted off the pairs remaining.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <set>
#include <vector>

#include "KyrDiagOfPersistence.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqShell.h"

namespace {

// A context whose persistence analysis answers from a set of shells.
class PersistenceContext : public KyrSubdContextForFastRunExt {
 public:
  // Answers 1 for a shell in the set and 0 for any other, so a shell counts as changed unless a
  // case inserts it. The last two arguments are ignored and nothing is written through the
  // pointer.
  unsigned char IsPersistentForFastRun(KyrVqTopology* object, unsigned char, int*) override {
    return persistent.count(object) ? 1 : 0;
  }
  std::set<KyrVqTopology*> persistent;
};

// The context is given back through Release, not delete, so the unique_ptr needs this deleter.
struct ReleaseContext {
  void operator()(KyrContextForFastRunExt* context) const { context->Release(); }
};

struct WalkCase {
  const char* name;
  bool thisPersistent;
  // Index 0 stands for Shell(1), since Shell(0) is the one that walks the list.
  std::vector<int> persistentOthers;  // indices in the list of three
  unsigned char swap;
  int met;  // pairs counted off
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

class KyrVqShellIntersectShellsFastRunTest : public ::testing::TestWithParam<WalkCase> {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    solids_.push_back(breps_[0].MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1)));
    // Box i spans x from 3i to 3i + 1, so neighbours are two units apart: the first ends at 1, the
    // next begins at 3.
    for (int i = 1; i <= 3; ++i)
      solids_.push_back(
          breps_[i].MakeClosedBox(KyrMathPoint(3 * i, 0, 0), KyrMathPoint(3 * i + 1, 1, 1)));
    // No member keeps the composites; TearDown reaches them again through their shells.
    for (const KyrTestBrep::Solid& solid : solids_)
      (new KyrSubdCompositeShell())->SetShell(solid.shells[0]);
  }
  void TearDown() override {
    for (const KyrTestBrep::Solid& solid : solids_) {
      if (KyrSubdCompositeShell* composite = solid.shells[0]->GetComposite()) {
        composite->ClearShellBinding();
        delete composite;
      }
    }
    SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  KyrVqShell* Shell(int i) const { return solids_[static_cast<size_t>(i)].shells[0]; }

  // Declared before the breps, which are built on it and must be destroyed first.
  KyrGeoFactory factory_;
  KyrTestBrep breps_[4] = {KyrTestBrep(factory_), KyrTestBrep(factory_), KyrTestBrep(factory_),
                           KyrTestBrep(factory_)};
  std::vector<KyrTestBrep::Solid> solids_;
  std::unique_ptr<PersistenceContext, ReleaseContext> context_{new PersistenceContext()};
};

TEST_P(KyrVqShellIntersectShellsFastRunTest, Walk_MeetsOnlyWhatThePersistenceAsks) {
  const WalkCase& c = GetParam();
  if (c.thisPersistent) context_->persistent.insert(Shell(0));
  KyrSubdArrayVqShellP shells;
  for (int i = 1; i <= 3; ++i) shells.Add(Shell(i));
  // With {0, 2}, Shell(1) and Shell(3) persist and only Shell(2) has changed: a persistent
  // Shell(0) meets one pair and the count goes from 10 to 9.
  for (int index : c.persistentOthers) context_->persistent.insert(Shell(index + 1));
  KyrSubdArrayOccurenceP mainList, receivingList;
  KyrSubdArrayOccurenceP* main = &mainList;
  KyrSubdArrayOccurenceP* receiving = &receivingList;
  int done = 0;
  // At most three pairs are met, so the countdown stays at 7 or above and never runs out.
  int remaining = 10;
  int* found = nullptr;
  KyrSubdBoolean stop = KyrSubdBooleanFalse;
  auto* configuration = new KyrSoftwareConfiguration();
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->SetConfiguration(configuration);
    // The session only borrows the context; the fixture keeps ownership, and the pointer is
    // cleared again before the session ends.
    parameters->_ContextForFastRun = context_.get();
    EXPECT_EQ(Shell(0)->IntersectShells(shells, main, receiving, done, remaining, found, stop,
                                        nullptr, KyrDiagNotDiagnosed, KyrDiagNotDiagnosed, nullptr,
                                        nullptr, c.swap),
              KyrSubdBooleanFalse);
    // Without a split asked for, the caller's lists are required.
    EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
                // Differs from the call above only in the second diagnosis, 0 instead of
                // KyrDiagNotDiagnosed, with the same null lists.
                Shell(0)->IntersectShells(shells, main, receiving, done, remaining, found, stop,
                                          nullptr, KyrDiagNotDiagnosed,
                                          static_cast<KyrDiagOfPersistence>(0), nullptr, nullptr,
                                          c.swap);
              }),
              0x2000du);
    parameters->_ContextForFastRun = nullptr;
  });
  configuration->Release();
  // Read after both calls, so this also requires that the refused call counted off no pair.
  EXPECT_EQ(10 - remaining, c.met);
  EXPECT_EQ(mainList.GetCount(), 0);
}

// The first two pairs of rows differ only in the swap flag and expect equal counts: swapping must
// not change which shells are met.
INSTANTIATE_TEST_SUITE_P(
    Persistence, KyrVqShellIntersectShellsFastRunTest,
    ::testing::Values(WalkCase{"ChangedShellMeetsAll", false, {0, 2}, 0, 3},
                      WalkCase{"ChangedShellSwappedMeetsAll", false, {0, 2}, 1, 3},
                      WalkCase{"PersistentShellMeetsTheChangedOne", true, {0, 2}, 0, 1},
                      WalkCase{"PersistentShellSwappedMeetsTheChangedOne", true, {0, 2}, 1, 1},
                      WalkCase{"PersistentShellAmongPersistentMeetsNone", true, {0, 1, 2}, 0, 0},
                      WalkCase{"PersistentShellAmongChangedMeetsAll", true, {}, 0, 3}),
    [](const ::testing::TestParamInfo<WalkCase>& info) { return info.param.name; });

}  // namespace
