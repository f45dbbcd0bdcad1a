// In checking builds the traversal engine refuses a scan from a second thread while a scan runs.

#include <gtest/gtest.h>

#include <thread>

#include "KyrGeoFactory.h"
#include "KyrTestTopology.h"
#include "KyrVqScanner.h"

namespace {
// A collecting scanner that, when told the result, scans again from another thread.
class ScanFromOtherThread : public KyrVqScanner {
 public:
  // The root is only borrowed: the test makes it and passes it to the outer scan as well, so both
  // scans walk the same model.
  explicit ScanFromOtherThread(KyrVqTopology* root) : root_(root) {}
  // Runs as a callback of the collecting scan, on the thread that started it, so the outer
  // DownMany has not returned yet. Both arguments are ignored.
  void statistics(int, KyrVqTopology**) override {
    std::thread other([this] {
      KyrVqTopology* roots[] = {root_};
      KyrVqTopology::DownMany(1, roots, KyrVqTopology::ScanClosure, KyrVqTopology::ActionNone,
                              nullptr, 0, 0, 1, nullptr);
    });
    // Joining here keeps the outer scan open for as long as the inner one runs. Without it,
    // destroying the joinable std::thread would call std::terminate, and the process would die
    // without the expected message.
    other.join();
  }

 private:
  KyrVqTopology* root_;
};
}  // namespace

#if KYR_CHECK_LEVEL >= 1
TEST(KyrVqScanThreadDeathTest, SecondThreadDuringScan_EndsTheProcess) {
  // The statement runs in a child process, so the test program survives. Dying is not enough: the
  // error output must also match the text below.
  EXPECT_DEATH(
      {
        KyrGeoFactory factory;
        auto* root = new KyrTestTopology(&factory, 2, 3);
        ScanFromOtherThread scanner(root);
        KyrVqTopology* roots[] = {root};
        KyrVqTopology::DownMany(1, roots, KyrVqTopology::ScanClosure, KyrVqTopology::ActionCollect,
                                &scanner, 0, 0, 1, nullptr);
      },
      "two threads scan the model at once");
}
#endif

TEST(KyrVqScanThreadTest, ScansOneAfterAnotherFromTwoThreads_Allowed) {
  KyrGeoFactory factory;
  auto* root = new KyrTestTopology(&factory, 2, 3);
  auto* child = new KyrTestTopology(&factory, 1, 2);
  root->LinkChild(child);
  KyrVqTopology* roots[] = {root};
  auto scan = [&] {
    return KyrVqTopology::DownMany(1, roots, KyrVqTopology::ScanClosure,
                                   KyrVqTopology::ActionNone, nullptr, 0, 0, 1, nullptr);
  };
  int first = scan();
  // Starts at a value the check below rejects, so a scan that never stored its answer would show.
  // It is read only after the join, which orders the write before the read.
  int second = -1;
  std::thread other([&] { second = scan(); });
  other.join();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
}
