// A pattern on a live body carried by a live operation: two unit cubes side by side carry a
// pattern of three equal faces (x = 0, x = 1, x = 2, the step a translation by 1 along x) made of
// a specification, three instance groups and their reference groups; the pattern navigator reads
// it; the operation's group run carries the groups onto the output body (a copy of the input),
// and the pattern's images are made from its attributes, so that the navigator reads the carried
// pattern on the output.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellManifoldGroupCarrier.h"
#include "KyrCellManifoldPatternNavigator.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrDatumManifold.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation.h"
#include "KyrOrxJournalList.h"
#include "KyrPatternManifoldAttribute.h"
#include "KyrPatternManifoldDefinitionAttribute.h"
#include "KyrPatternReferenceManifoldAttribute.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldGroups.h"

namespace {
using Spec = KyrPatternManifoldSpecificationAttribute;
// The faces x = 0, x = 1 and x = 2 of the two cubes.
constexpr std::array<int, 3> kPatternFaces = {4, 5, 10};

class KyrPatternCarriedEndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    inputSolid_ = input_.MakeTwoCubes();
    outputSolid_ = output_.MakeTwoCubes();
    in_ = MakeLive(input_, inputSolid_, inputCMs_);
    out_ = MakeLive(output_, outputSolid_, outputCMs_);
    ASSERT_NE(in_, nullptr);
    ASSERT_NE(out_, nullptr);
    ForgetOwedMembersMet();
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  // The body made live: one cell manifold per face, each under its datum manifold.
  static KyrLiveBody* MakeLive(KyrTestBrep& brep, KyrTestBrep::Solid& solid,
                               std::vector<KyrCellManifold*>& cms) {
    KyrLiveBody* live = KyrLiveBodyOrx::CreateLiveBody(brep.BodyItf(), nullptr);
    if (!live) return nullptr;
    for (KyrVqFace* face : solid.faces) {
      KyrListPtrKyrCell cells;
      cells.Append(dynamic_cast<KyrCell*>(face->GetInterface()));
      KyrCellManifold* cm = live->CreateCellManifold(cells);
      KyrListPtrKyrCellManifold representation;
      representation.Append(cm);
      live->CreateDatumManifold()->Init(representation);
      cms.push_back(cm);
    }
    return live;
  }
  // The pattern of the three faces on `live`: the specification linking the body's lump, the
  // reference cell manifold and its datum; instance i holds a reference group on the cell
  // manifold of face kPatternFaces[i] standing for the reference.
  KyrCellManifoldGroup* MakePattern(KyrLiveBody* live, KyrBody* body,
                                    const std::vector<KyrCellManifold*>& cms,
                                    KyrListPtrKyrCellManifoldGroup& instances) {
    KyrCellManifoldGroupLayer* layer = KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer();
    KyrCellManifold* reference = cms[static_cast<size_t>(kPatternFaces[0])];
    for (short i = 0; i < 3; ++i) {
      KyrListPtrKyrCellManifold leaves;
      leaves.Append(cms[static_cast<size_t>(kPatternFaces[static_cast<size_t>(i)])]);
      KyrCellManifoldGroup* image = live->CreateCellManifoldGroup(leaves, layer);
      SetAttribute(image, new KyrPatternReferenceManifoldAttribute(reference));
      KyrListPtrKyrCellManifold none;
      KyrListPtrKyrCellManifoldGroup sons;
      sons.Append(image);
      KyrCellManifoldGroup* instance = live->CreateCellManifoldGroup(none, sons, layer);
      SetAttribute(instance, new KyrPatternManifoldAttribute(i));
      instances.Append(instance);
    }
    auto* spec = new Spec(3, KyrMathTransformation::Translation(KyrMathVector(1, 0, 0)), 0);
    KyrListPtrKyrIOrxObject links;
    KyrListPtrKyrDomain shells;
    body->GetAllDomains(2, 3, shells);
    links.Append(shells[1]);
    links.Append(reference);
    links.Append(reference->GetDeclarativeManifold());
    spec->AddLinks(links);
    KyrListPtrKyrCellManifold none;
    KyrCellManifoldGroup* pattern = live->CreateCellManifoldGroup(none, instances, layer);
    SetAttribute(pattern, spec);
    return pattern;
  }
  static void SetAttribute(KyrCellManifoldGroup* group, KyrManifoldAttribute* attribute) {
    ASSERT_NE(group, nullptr);
    group->SetManifoldAttribute(attribute);
    attribute->Release();
  }
  // The journal of cell manifolds of the operation: each input face's cell manifold became the
  // cell manifold of the same face of the output.
  void ReportFaces(KyrOrxJournalList& journal) const {
    for (size_t i = 0; i < inputCMs_.size(); ++i) {
      KyrListPtrKyrIOrxObject firsts, lasts;
      firsts.Append(inputCMs_[i]);
      lasts.Append(outputCMs_[i]);
      journal.Report(23, firsts, lasts);
    }
  }

  KyrGeoFactory factory_;
  KyrSoftwareConfiguration configuration_;
  KyrTestBrep input_{factory_};
  KyrTestBrep output_{factory_};
  KyrTestBrep::Solid inputSolid_, outputSolid_;
  KyrLiveBody* in_ = nullptr;
  KyrLiveBody* out_ = nullptr;
  std::vector<KyrCellManifold*> inputCMs_, outputCMs_;
  KyrOrxJournalList operatorJournal_;
};

TEST_F(KyrPatternCarriedEndToEndTest, ThreeEqualFaces_ReadCarriedAndReadAgain) {
  KyrListPtrKyrCellManifoldGroup instances;
  KyrCellManifoldGroup* pattern = MakePattern(in_, input_.BodyItf(), inputCMs_, instances);
  KyrTopData data(&configuration_);

  // The navigator reads the pattern of the input.
  {
    KyrCellManifoldPatternNavigator navigator(data, in_, pattern);
    short count = 0, type = 0;
    EXPECT_EQ(navigator.GetNumberOfInstances(count), 0);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(navigator.GetPatternType(type), 0);
    EXPECT_EQ(type, 1);
    KyrMathTransformation t;
    EXPECT_EQ(navigator.GetInstanceTransformation(2, t), 0);
    EXPECT_EQ(t, KyrMathTransformation::Translation(KyrMathVector(2, 0, 0)));
    for (short i = 0; i < 3; ++i) {
      short number = -2;
      EXPECT_TRUE(navigator.BelongsToPattern(inputCMs_[static_cast<size_t>(kPatternFaces[i])],
                                             number));
      EXPECT_EQ(number, i);
    }
    KyrMathPoint origin;
    EXPECT_EQ(navigator.GetOriginPoint(origin), 0);
    EXPECT_LT((origin - KyrMathPoint(0, 0.5, 0.5)).Norm(), 1e-12);
    EXPECT_TRUE(navigator.IsComplete(2));
  }

  // The operation's group run, along the manager's road.
  KyrOrxJournalList journal;
  ReportFaces(journal);
  KyrListPtrKyrBody inputs;
  inputs.Append(input_.BodyItf());
  KyrCellManifoldsManager manager(&factory_, &configuration_, inputs, output_.BodyItf(),
                                  &operatorJournal_);
  EXPECT_EQ(OwedMemberMetBy([&] { manager.CreateImageManifoldGroups(&journal, false); }), "");
  KyrCellManifoldGroupCarrier* carrier = manager.GetCMManagerImpl()->GetCellManifoldGroupCarrier();
  ASSERT_NE(carrier, nullptr) << "the road reached the group carrier";

  // The run made the output live and carried the pattern: its pattern group is the one group
  // of the pattern layer that holds a pattern specification.
  out_ = KyrLiveBody::GetLiveBody(output_.BodyItf());
  ASSERT_NE(out_, nullptr) << "the run leaves the output live";
  KyrListPtrKyrCellManifoldGroup groups;
  out_->GetCellManifoldGroups(KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer(),
                              groups);
  KyrCellManifoldGroup* outputPattern = nullptr;
  for (int i = 1; i <= groups.Size(); ++i) {
    KyrManifoldAttribute* attribute = groups[i] ? groups[i]->GetManifoldAttribute() : nullptr;
    if (attribute && attribute->GetAsPatternManifoldSpecificationAttribute()) {
      EXPECT_EQ(outputPattern, nullptr) << "one carried pattern";
      outputPattern = groups[i];
    }
  }
  ASSERT_NE(outputPattern, nullptr);

  // The navigator reads the carried pattern on the output's cell manifolds. No live follower
  // took part in the operation, so the edited specification carries the old reference over as
  // a copy of its live body: the reference cell manifold is that copy's, not an output face's.
  KyrCellManifoldPatternNavigator navigator(data, out_, outputPattern);
  KyrListPtrKyrCellManifold references;
  EXPECT_EQ(navigator.GetReferenceCellManifolds(references), 0);
  ASSERT_EQ(references.Size(), 1);
  EXPECT_NE(references[1], inputCMs_[kPatternFaces[0]]);
  for (short i = 0; i < 3; ++i) {
    KyrCellManifold* found = nullptr;
    KyrListPtrKyrCellManifold images;
    EXPECT_EQ(navigator.GetReferenceCellManifoldImages(1, i, found, images), 0);
    ASSERT_EQ(images.Size(), 1) << i;
    EXPECT_EQ(images[1], outputCMs_[static_cast<size_t>(kPatternFaces[static_cast<size_t>(i)])]);
    short number = -2;
    EXPECT_TRUE(navigator.BelongsToPattern(images[1], number));
    EXPECT_EQ(number, i);
  }
  KyrMathPoint origin;
  EXPECT_EQ(navigator.GetOriginPoint(origin), 0);
  EXPECT_LT((origin - KyrMathPoint(0, 0.5, 0.5)).Norm(), 1e-12);
  KyrLiveBody* reference = navigator.CreateOldReferenceLiveBody();
  ASSERT_NE(reference, nullptr);
  EXPECT_EQ(reference->Contains(references[1]), 0) << "the reference lies in the carried copy";
}

// The image of the specification on a group the operation produced: only with one parent and
// the manager's group carrier; an instance group that has no image through the carrier's
// journal of groups is switched off (status -1); the manager's global move carries the step.
TEST_F(KyrPatternCarriedEndToEndTest, SpecificationImage_VanishedInstancesSwitchedOff) {
  KyrListPtrKyrCellManifoldGroup instances;
  KyrCellManifoldGroup* pattern = MakePattern(in_, input_.BodyItf(), inputCMs_, instances);
  Spec* spec = pattern->GetManifoldAttribute()->GetAsPatternManifoldSpecificationAttribute();
  KyrListPtrKyrCellManifold leaves;
  leaves.Append(outputCMs_[0]);
  KyrCellManifoldGroup* output = out_->CreateCellManifoldGroup(
      leaves, KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer());
  ASSERT_NE(output, nullptr);
  KyrListPtrKyrBody inputs;
  inputs.Append(input_.BodyItf());
  KyrCellManifoldsManager manager(&factory_, &configuration_, inputs, output_.BodyItf(),
                                  &operatorJournal_);
  KyrListPtrKyrCellManifoldGroup one, two;
  one.Append(pattern);
  two.Append(pattern);
  two.Append(pattern);
  KyrManifoldAttribute* made = reinterpret_cast<KyrManifoldAttribute*>(0x1);
  EXPECT_EQ(spec->CreateImageAttribute(one, output, &manager, made), 0);
  EXPECT_EQ(made, nullptr) << "no group carrier yet";
  ASSERT_EQ(manager.GetCMManagerImpl()->AddCellManifoldGroupCarrier(), 0);
  KyrCellManifoldGroupCarrier* carrier = manager.GetCMManagerImpl()->GetCellManifoldGroupCarrier();
  ASSERT_NE(carrier, nullptr);
  EXPECT_EQ(spec->CreateImageAttribute(two, output, &manager, made), 0);
  EXPECT_EQ(made, nullptr) << "two parents";

  // Instances 0 and 2 have images; instance 1 vanished.
  for (int i : {1, 3}) {
    KyrListPtrKyrIOrxObject olds, news;
    olds.Append(instances[i]);
    news.Append(output);
    carrier->GetCellManifoldGroupJournal()->Report(23, olds, news);
  }
  // The operation moved the whole body: the step takes each moved instance onto the next moved
  // one.
  const KyrMathTransformation moves[] = {
      KyrMathTransformation::Translation(KyrMathVector(5, 0, 0)),
      KyrMathTransformation::Rotation(KyrMathPoint(2, 3, 0), KyrMathDirection(0, 0, 1),
                                      1.5707963267948966)};
  const KyrMathTransformation unitary = KyrMathTransformation::Translation(KyrMathVector(1, 0, 0));
  for (const KyrMathTransformation& move : moves) {
    manager.SetGlobalTransformation(move);
    ASSERT_EQ(spec->CreateImageAttribute(one, output, &manager, made), 0);
    ASSERT_NE(made, nullptr);
    Spec* image = made->GetAsPatternManifoldSpecificationAttribute();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetNumberOfInstances(), 3);
    EXPECT_EQ(image->GetActivationStatus(1), -1);
    EXPECT_EQ(image->GetActivationStatus(0), 1);
    EXPECT_EQ(image->GetActivationStatus(2), 1);
    EXPECT_EQ(spec->GetActivationStatus(1), 1) << "the parent's own statuses are untouched";
    KyrMathTransformation step;
    image->GetUnitaryTransformation(step);
    const KyrMathPoint p(0.3, 0.4, 0.5);
    EXPECT_LT((step * (move * p) - move * (unitary * p)).Norm(), 1e-12);
    made->Release();
  }
}

}  // namespace
