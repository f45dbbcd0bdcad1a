// The logo recognizer: its identity and limits, its record (and the older record with the
// maximum angle), the box utilities and support refusals of the candidate search, and a run on a
// plain box, which holds no logo.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "KyrBody.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrCylinder.h"
#include "KyrFace.h"
#include "KyrFeatureAgentFactories.h"
#include "KyrGeoFactory.h"
#include "KyrLogoRecognizer.h"
#include "KyrMathBox.h"
#include "KyrMathDirection.h"
#include "KyrMathLine.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "live/KyrGMLiveLogoCandidate.h"
#include "recognition/KyrTestLogoRecognizer.h"

namespace {
constexpr long kFailure = 0x80004005L;
constexpr double kPi = 3.14159265358979323846;

TEST_F(KyrLogoRecognizerTest, Identity_PriorityLimitsAndRegistration) {
  KyrLogoRecognizer logo;
  EXPECT_EQ(logo.GetPriority(), 37);
  EXPECT_TRUE(logo.IsAllowedToWorkOnCellManifoldWithoutAdvancedParentDeclarativeManifold());
  EXPECT_TRUE(logo.IsAllowedToFail());
  EXPECT_EQ(logo.GetAsLogoRecognizer(), &logo);
  EXPECT_DOUBLE_EQ(logo.GetMaximumHeight(), 5.0);
  EXPECT_DOUBLE_EQ(logo.GetMaximumSize(), 100.0);
  EXPECT_DOUBLE_EQ(logo.GetMaximumSupportAngle(), 80.0 * kPi / 180.0);
  EXPECT_DOUBLE_EQ(logo.GetMaximumAngle(), kPi / 2.0);
  logo.SetMaximumHeight(-1.0);
  EXPECT_DOUBLE_EQ(logo.GetMaximumHeight(), -1.0) << "stored without check";
  std::unique_ptr<KyrDeclarativeManifoldAgent> clone(logo.Clone());
  ASSERT_NE(clone->GetAsLogoRecognizer(), nullptr);
  EXPECT_DOUBLE_EQ(clone->GetAsLogoRecognizer()->GetMaximumHeight(), 5.0) << "defaults again";
  std::unique_ptr<KyrDeclarativeManifoldAgent> created(KyrCreateLogoRecognizer());
  EXPECT_NE(created->GetAsLogoRecognizer(), nullptr);
  const KyrOrxAttributeDef* def = KyrLogoRecognizer::GetAttributeDef();
  ASSERT_NE(def, nullptr);
  EXPECT_EQ(def->name, "KyrLogoRecognizer");
  EXPECT_EQ(def->domain, "Orx_DRep_Agent");
  EXPECT_EQ(def->parent, KyrDeclarativeManifoldAgent::GetAttributeDef());
  std::unique_ptr<KyrDeclarativeManifoldAgent> fromId(
      KyrDeclarativeManifoldAgent::CreateAgentFromId(27));
  ASSERT_NE(fromId, nullptr);
  EXPECT_NE(fromId->GetAsLogoRecognizer(), nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrLogoRecognizerTest, Record_LimitsReadBackAndTheOlderAngle) {
  KyrLogoRecognizer written;
  written.SetMaximumHeight(2.5);
  written.SetMaximumSize(40.0);
  written.SetMaximumSupportAngle(0.5);
  KyrOrxStream out;
  out.GetImpl()->StartWriting();
  written.Stream(out);
  std::vector<uint8_t> bytes = out.GetImpl()->TakeBytes();
  KyrLogoRecognizer read;
  KyrOrxStream in;
  in.GetImpl()->StartReading(bytes.data(), bytes.size());
  read.UnStream(in, &factory_, configuration_);
  EXPECT_EQ(in.GetImpl()->GetPosition(), bytes.size());
  EXPECT_DOUBLE_EQ(read.GetMaximumHeight(), 2.5);
  EXPECT_DOUBLE_EQ(read.GetMaximumSize(), 40.0);
  EXPECT_DOUBLE_EQ(read.GetMaximumSupportAngle(), 0.5);

  // A record of version 1 holds the maximum angle in place of the support angle.
  KyrOrxStream older;
  older.GetImpl()->StartWriting();
  older.WriteShort(1, "iVersion");
  KyrLogoRecognizer base;
  base.KyrDeclarativeManifoldAgent::Stream(older);
  older.WriteDouble(1.0, "MaximumAngle");
  older.WriteDouble(3.0, "MaximumHeight");
  older.WriteDouble(30.0, "MaximumSize");
  bytes = older.GetImpl()->TakeBytes();
  KyrLogoRecognizer fromOlder;
  KyrOrxStream olderIn;
  olderIn.GetImpl()->StartReading(bytes.data(), bytes.size());
  fromOlder.UnStream(olderIn, &factory_, configuration_);
  EXPECT_DOUBLE_EQ(fromOlder.GetMaximumAngle(), 1.0);
  EXPECT_DOUBLE_EQ(fromOlder.GetMaximumSupportAngle(), 80.0 * kPi / 180.0);
  EXPECT_DOUBLE_EQ(fromOlder.GetMaximumHeight(), 3.0);
  EXPECT_DOUBLE_EQ(fromOlder.GetMaximumSize(), 30.0);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrLogoRecognizerTest, Boxes_UnionAndDiagonalComparison) {
  auto* logo = new KyrLogoRecognizer;
  Manage(logo);
  KyrListPtrKyrFace none, two;
  KyrMathBox box;
  EXPECT_TRUE(KyrLogoManifoldCreatorBase::GetSkin3DBoundingBox(none, box));
  EXPECT_TRUE(box.IsEmpty());
  two.Append(Face(0));
  two.Append(nullptr);
  two.Append(Face(1));
  ASSERT_TRUE(KyrLogoManifoldCreatorBase::GetSkin3DBoundingBox(two, box));
  EXPECT_FALSE(box.IsEmpty());
  const KyrMathBox small(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  const KyrMathBox large(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 1, 1));
  EXPECT_TRUE(KyrLogoManifoldCreatorBase::IsFirstBoxLarger(large, small));
  EXPECT_FALSE(KyrLogoManifoldCreatorBase::IsFirstBoxLarger(small, large));
  EXPECT_FALSE(KyrLogoManifoldCreatorBase::IsFirstBoxLarger(small, small)) << "strictly";
  // No support, or one support face with a single loop, is never acceptable.
  KyrListPtrKyrFace logoFaces, oneLoop;
  logoFaces.Append(Face(0));
  oneLoop.Append(Face(1));
  EXPECT_EQ(logo->IsValidLogoSupport(brep_.BodyItf(), logoFaces, none), 1);
  EXPECT_EQ(logo->IsValidLogoSupport(brep_.BodyItf(), logoFaces, oneLoop), 1);
  // A one-face logo stands only on the healed surface kind.
  EXPECT_EQ(logo->AddLogoCandidate(brep_.BodyItf(), logoFaces, oneLoop, nullptr), kFailure);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Each face of the box is a skin of its own (sharp edges): a skin is kept while none of its
// extents (from its faces' 3D boxes) exceeds the maximum size, one of exactly that size too.
TEST_F(KyrLogoRecognizerTest, CandidateFaces_ExtentUpToTheMaximumSize) {
  auto* logo = new KyrLogoRecognizer;
  Manage(logo);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const KyrMathBox* box = Face(i)->Get3DBoundingBox();
    ASSERT_NE(box, nullptr);
    const double extent = std::max({box->GetHigh().GetX() - box->GetLow().GetX(),
                                    box->GetHigh().GetY() - box->GetLow().GetY(),
                                    box->GetHigh().GetZ() - box->GetLow().GetZ()});
    EXPECT_GE(extent, 3.0);
    struct Row {
      double maximum;
      int kept;
    };
    const Row rows[] = {{extent, 1}, {std::nextafter(extent, 0.0), 0}, {100.0, 1}};
    for (const Row& row : rows) {
      KyrListPtrKyrFace faces, out;
      faces.Append(Face(i));
      out.Append(Face((i + 1) % 6));
      EXPECT_EQ(logo->GetLogoCandidateFaces(faces, row.maximum, out), 0);
      EXPECT_EQ(out.Size(), row.kept) << row.maximum;
    }
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrLogoRecognizerTest, Run_APlainBoxHasNoLogo) {
  auto* logo = new KyrLogoRecognizer;
  Manage(logo);
  // The run gathers the faces of the volume's outer shell first.
  long runResult = -1;
  EXPECT_EQ(OwedMemberMetBy([&] { runResult = logo->CreateImageManifolds(); }), "");
  // No face of the box has a smaller support around it: no candidate, so no group can be made
  // and the run fails without creating any.
  EXPECT_EQ(runResult, kFailure);
  EXPECT_EQ(logo->GetCreatedGroups().Size(), 0);
  // Every face of the box is small, but none is surrounded by a support smaller than itself:
  // the search succeeds without candidate, and groups cannot be made of no seed.
  ForgetOwedMembersMet();
  KyrListPtrKyrFace faces;
  for (int i = 0; i < 6; ++i) faces.Append(Face(i));
  KyrListPtrKyrDRepSeed seeds;
  EXPECT_EQ(logo->SortFaces(faces, seeds), 0);
  EXPECT_EQ(seeds.Size(), 0);
  EXPECT_EQ(logo->GetCandidates().GetNumberOfRecogPrimitives(), 0);
  EXPECT_EQ(logo->CreateLogoCMGroups(nullptr, nullptr, seeds), kFailure);
  EXPECT_EQ(logo->GetCreatedGroups().Size(), 0);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
}

// The border and the axis of a candidate made of one face of the box standing on the four faces
// around it: one chain of four edges, each bounding two faces, and an axis through the mean of
// the border's end points.
TEST_F(KyrLogoRecognizerTest, CandidateData_BorderChainAndAxisOrigin) {
  auto* logo = new KyrLogoRecognizer;
  Manage(logo);
  // The box's face on z = 2 and the four faces around it.
  KyrFace* top = nullptr;
  KyrListPtrKyrFace around;
  ASSERT_NO_FATAL_FAILURE(CapAndSides(false, top, around));
  KyrListPtrKyrFace logoFaces;
  logoFaces.Append(top);
  KyrGMLiveLogoCandidate candidate(logoFaces, around);
  KyrListPtrKyrEdge border;
  EXPECT_EQ(logo->GetCandidateBorderEdges(brep_.BodyItf(), &candidate, border), 0);
  EXPECT_EQ(border.Size(), 4);
  KyrListPtrKyrEdge edges;
  KyrOrxHashTableWithAssoc* table = nullptr;
  KyrMathLine axis;
  ASSERT_EQ(logo->GetCandidateData(brep_.BodyItf(), &candidate, edges, table, axis), 0);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->Size(), 4);
  EXPECT_EQ(edges.Size(), 4);
  EXPECT_NEAR(axis.GetOrigin().GetX(), 2.0, 1e-9);
  EXPECT_NEAR(axis.GetOrigin().GetY(), 1.5, 1e-9);
  EXPECT_NEAR(axis.GetOrigin().GetZ(), 2.0, 1e-9);
  candidate.SetData(edges, table, axis);  // the candidate deletes the table
  // The sides of the box meet at sharp edges that end on the border: no acceptable support, a
  // refusal that is no failure. A one-face logo on a plane is refused before its support.
  EXPECT_EQ(logo->IsValidLogoSupport(brep_.BodyItf(), logoFaces, around), 1);
  EXPECT_EQ(logo->AddLogoCandidate(brep_.BodyItf(), logoFaces, around, nullptr), kFailure);
  EXPECT_EQ(logo->GetCandidates().GetNumberOfRecogPrimitives(), 0);
  // A candidate without support faces has no data.
  KyrGMLiveLogoCandidate alone(logoFaces, KyrListPtrKyrFace());
  KyrOrxHashTableWithAssoc* none = nullptr;
  EXPECT_EQ(logo->GetCandidateData(brep_.BodyItf(), &alone, edges, none, axis), kFailure);
  EXPECT_EQ(none, nullptr);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
}

// The same candidate on the bottom of a box centred on the z axis: its border points average
// exactly at the origin, and no axis is made of them.
TEST_F(KyrLogoRecognizerTest, CandidateData_BorderAveragingAtTheOriginIsRefused) {
  auto* logo = new KyrLogoRecognizer;
  Manage(logo, {-2, -1.5, 0}, {2, 1.5, 2});
  KyrFace* bottom = nullptr;
  KyrListPtrKyrFace around;
  ASSERT_NO_FATAL_FAILURE(CapAndSides(true, bottom, around));
  KyrListPtrKyrFace logoFaces;
  logoFaces.Append(bottom);
  KyrGMLiveLogoCandidate candidate(logoFaces, around);
  KyrListPtrKyrEdge border;
  EXPECT_EQ(logo->GetCandidateBorderEdges(brep_.BodyItf(), &candidate, border), 0);
  EXPECT_EQ(border.Size(), 4) << "the border itself is found";
  KyrListPtrKyrEdge edges;
  KyrOrxHashTableWithAssoc* table = nullptr;
  KyrMathLine axis;
  KyrOrxnullHooks::Reset();
  EXPECT_EQ(logo->GetCandidateData(brep_.BodyItf(), &candidate, edges, table, axis), kFailure);
  EXPECT_EQ(table, nullptr) << "the table is deleted";
  EXPECT_EQ(edges.Size(), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0) << "a refusal, not a report";
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
}

}  // namespace

// A logo whose planes all face along the axis of its cylindrical support is a plain prism on it
// and is refused before its support edges are looked at; one across the axis goes on to them.
TEST_F(KyrLogoRecognizerTest, ValidSupport_PrismOnCylindricalSupport) {
  auto* logo = new KyrLogoRecognizer;
  Manage(logo);
  KyrFace* top = nullptr;
  KyrListPtrKyrFace around;
  ASSERT_NO_FATAL_FAILURE(CapAndSides(false, top, around));
  KyrListPtrKyrFace logoFaces;
  logoFaces.Append(top);
  struct Row {
    const char* name;
    KyrMathDirection axis;
    bool prism;
  };
  const Row rows[] = {{"axis along the logo normal", KyrMathDirection(0, 0, 1), true},
                      {"axis against the logo normal", KyrMathDirection(0, 0, -1), true},
                      {"axis across the logo normal", KyrMathDirection(1, 0, 0), false}};
  for (const Row& row : rows) {
    for (KyrFace* side : around) {
      auto* vq = KyrOrxTopologyImpl::GetImplementVqFace(side);
      ASSERT_NE(vq, nullptr);
      KyrCylinder* cylinder = factory_.CreateCylinder(KyrMathPoint(2, 1.5, 1), row.axis, 5.0);
      ASSERT_NE(cylinder, nullptr);
      vq->SetSurface(cylinder, vq->GetGeometryOrientation());
    }
    ForgetOwedMembersMet();
    const long answer = logo->IsValidLogoSupport(brep_.BodyItf(), logoFaces, around);
    if (row.prism)
      EXPECT_EQ(answer, 1) << row.name;
    else
      EXPECT_NE(answer, kFailure) << row.name;
    EXPECT_TRUE(NoOwedMemberMet()) << row.name << ": " << KyrNotYetBuiltHooks::MembersMet();
  }
}
