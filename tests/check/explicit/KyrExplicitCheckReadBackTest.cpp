// The check-up of a body read back from a stream: the stream leaves the body without its
// upward links (they are a cache computed in the context of a body), and a vertex must still
// be found to know the edges it bounds. Bodies read by the model stream and by the replay of a
// shipped operator record are checked for "IsMadeOf.incomplete" and the rest of the check-up.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrExplicitCheckOperator.h"
#include "KyrExplicitReport.h"
#include "KyrExtOrxReplay.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"

namespace {

namespace fs = std::filesystem;

// The check-up's anomalies: internal anomalies, an edge whose vertex is missing or does not
// know it, loops whose edges do not chain.
const std::vector<int> kCheckUp = {0, 92, 7};

// The names of the reports of a check of `body` with `anomalies`.
std::vector<std::string> CheckNames(KyrIOrxObject* body, const std::vector<int>& anomalies) {
  KyrExplicitCheckOperator* op = KyrCreateExplicitCheckOperator(nullptr, nullptr);
  op->AddObject(body);
  for (int a : anomalies) op->AddAnomaly(a);
  EXPECT_EQ(op->Run(), 0);
  KyrListPtrKyrPGMExplicitReport reports;
  op->GetListIfAnomalies(reports);
  std::vector<std::string> names;
  for (int k = 1; k <= reports.Size(); ++k) {
    KyrUnicodeString name;
    reports[k]->GetAnomalyMessage(name);
    names.emplace_back(name.CastToCharPtr());
  }
  op->Release();
  return names;
}

// The model bodies of `factory`.
std::vector<KyrVqBody*> BodiesOf(const KyrGeoFactory& factory) {
  std::vector<KyrVqBody*> bodies;
  for (KyrOrxObject* o = factory.First(); o; o = factory.Next(o))
    if (auto* body = dynamic_cast<KyrVqBody*>(o)) bodies.push_back(body);
  return bodies;
}

class KyrExplicitCheckReadBack : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
};

TEST_F(KyrExplicitCheckReadBack, CubeReadFromTheModelStream_IsCheckedClean) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeClosedCube();
  ASSERT_TRUE(CheckNames(brep.Body()->GetInterface(), kCheckUp).empty());

  KyrOrxStream out;
  out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  out.WriteObjects({brep.Body()});
  const std::vector<uint8_t> bytes = out.EndWrite();

  KyrGeoFactory target;
  KyrOrxStream in;
  in.BeginRead(bytes);
  const std::vector<KyrOrxObject*> roots = in.ReadObjects(target);
  ASSERT_EQ(roots.size(), 1u);
  auto* read = dynamic_cast<KyrVqBody*>(roots[0]);
  ASSERT_NE(read, nullptr);
  // An edge listed alone, its body still without upward links: nothing tells what its vertices
  // should know, and nothing is reported.
  KyrVqEdge* edge = nullptr;
  for (KyrOrxObject* o = target.First(); o && !edge; o = target.Next(o))
    edge = dynamic_cast<KyrVqEdge*>(o);
  ASSERT_NE(edge, nullptr);
  EXPECT_EQ(CheckNames(edge->GetInterface(), kCheckUp), std::vector<std::string>{});
  EXPECT_EQ(read->GetUpwardLinksBody(), nullptr);
  EXPECT_EQ(CheckNames(read->GetInterface(), kCheckUp), std::vector<std::string>{});
  // The check leaves the body in its own context, as any query of its upward links does.
  EXPECT_EQ(read->GetUpwardLinksBody(), read);
}

// Shipped records of operators on a cube, read as the replay reads them: every body that holds
// domains is checked clean.
TEST_F(KyrExplicitCheckReadBack, BodiesOfShippedCubeRecords_AreCheckedClean) {
  for (const char* name : {"create-body-cube.rec", "smart-duplicate-cube.rec",
                           "cell-neighbours-cube.rec"}) {
    SCOPED_TRACE(name);
    const fs::path path = fs::path(KYR_TEST_SOURCE_DIR) / "replay" / "records" / name;
    std::ifstream file(path, std::ios::binary);
    ASSERT_TRUE(file.good()) << path;
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                     std::istreambuf_iterator<char>()};
    KyrOrxOutput::RedirectStandardToStrings(true);
    KyrExtOrxReplay* replay = KyrExtOrxReplay::CreateReplay();
    KyrOrxStream in;
    in.BeginRead(bytes);
    EXPECT_FALSE(KyrExtOrxReplay::Failed(replay->ReadOperator(in)));
    int checked = 0;
    if (replay->GetFactory()) {
      for (KyrVqBody* body : BodiesOf(*replay->GetFactory())) {
        auto* itf = static_cast<KyrBody*>(body->GetInterface());
        if (!itf || itf->GetNbDomains() == 0) continue;
        ++checked;
        EXPECT_EQ(CheckNames(itf, kCheckUp), std::vector<std::string>{}) << "body " << body->GetTag();
      }
    }
    EXPECT_GT(checked, 0);
    replay->Close();
    replay->Release();
    KyrOrxOutput::RedirectStandardToStrings(false);
  }
}

}  // namespace
