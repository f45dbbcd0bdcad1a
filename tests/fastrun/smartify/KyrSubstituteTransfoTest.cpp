#include <gtest/gtest.h>

#include <vector>

#include "HashTableAssocList.h"
#include "KyrAdaptiveHashTable.h"
#include "KyrAssociation.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMacroPoint.h"
#include "KyrOrxLinkQuery.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPlane.h"
#include "KyrPointOnCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubstituteManager.h"
#include "KyrSubstituteTransfo.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqTopology.h"
#include "KyrVqVertex.h"
#include "KyrMathPoint.h"
#include "fastrun/smartify/KyrSubstituteTransfoFixture.h"

namespace {

// The objects an object is built on, and how deep it lies in that graph.
TEST_F(KyrSubstituteTransfoTest, LinksAreTheSupportsAndTheDependencyDimensionTheirDepth) {
  KyrLine* line = Line(0);
  KyrLine* twin = Line(0);
  KyrPointOnCurve* onLine = PointOn(line);
  KyrEdgeCurve* edgeCurve = EdgeCurveOf({line, twin});
  KyrMacroPoint* macro = factory_.CreateMacroPoint();
  macro->AddPoint(onLine);
  struct Case {
    const char* name;
    KyrOrxObject* object;
    std::vector<KyrOrxObject*> links;
    int dimension;
  };
  const Case cases[] = {
      {"line", line, {}, 0},
      {"point on a line", onLine, {line}, 1},
      {"edge curve", edgeCurve, {line, twin}, 1},
      {"macro point", macro, {onLine}, 2},
  };
  for (const Case& c : cases) {
    std::vector<KyrOrxObject*> links;
    std::vector<int> flags;
    KyrOrxLinkQuery::GetLinks(c.object, kKyrOrxLinkTypeBuiltOn, links, &flags);
    EXPECT_EQ(links, c.links) << c.name;
    EXPECT_EQ(flags, std::vector<int>(c.links.size(), 1)) << c.name;
    EXPECT_EQ(KyrOrxLinkQuery::GetDependencyDimension(c.object), c.dimension) << c.name;
  }
  EXPECT_EQ(KyrOrxLinkQuery::GetDependencyDimension(nullptr), -1);
}

TEST_F(KyrSubstituteTransfoTest, RelevanceFollowsTheLowestDependencyDimensionWhichNeverRises) {
  KyrLine* line = Line(0);
  KyrPointOnCurve* point = PointOn(line);
  Manager(KyrOrxVersionLevel_Smartification_CloneWithoutMove).SetSubstitute(line, line, 0, nullptr);
  KyrSubstituteTransfo& transformation = Transformation();
  EXPECT_EQ(transformation.GetLowestDependencyDimension(), 10);
  EXPECT_FALSE(transformation.IsRelevant(point));
  transformation.LowerDependencyDimension(point);
  EXPECT_EQ(transformation.GetLowestDependencyDimension(), 1);
  EXPECT_TRUE(transformation.IsRelevant(point));
  EXPECT_FALSE(transformation.IsRelevant(line));
  transformation.LowerDependencyDimension(line);
  transformation.LowerDependencyDimension(point);
  EXPECT_EQ(transformation.GetLowestDependencyDimension(), 0);
  transformation.SetLowestDependencyDimension(-10);
  transformation.LowerDependencyDimension(line);
  EXPECT_EQ(transformation.GetLowestDependencyDimension(), -10);
  EXPECT_TRUE(transformation.IsRelevant(line));
}

// The links of a point keep their substitutes according to the association of its curve.
TEST_F(KyrSubstituteTransfoTest, LinksInvarianceFromTheAssociationsOfTheLinksAndRemembered) {
  struct Case {
    const char* name;
    bool linkAssociated;
    uint32_t linkMode;
    bool linkOutputIsOther;
    short linkInvariance;
    int expected;
  };
  const Case cases[] = {
      {"link without association", false, 0, false, 2, 1},
      {"link kept as itself", true, 0, false, 2, 1},
      {"link replaced by another", true, 0, true, 2, 0},
      {"link to treat, invariant", true, 1, false, 2, 1},
      {"link to treat, not invariant", true, 1, false, 0, 0},
  };
  for (const Case& c : cases) {
    KyrLine* line = Line(0);
    KyrLine* other = Line(0);
    KyrPointOnCurve* point = PointOn(line);
    KyrSubstituteManager& manager = Manager(KyrOrxVersionLevel_Smartification_CloneWithoutMove);
    KyrAssociation* association = nullptr;
    manager.SetSubstitute(point, nullptr, 1, &association);
    if (c.linkAssociated) {
      KyrAssociation* linkAssociation = nullptr;
      manager.SetSubstitute(line, c.linkMode == 0 ? (c.linkOutputIsOther ? other : line) : nullptr,
                            c.linkMode, &linkAssociation);
      linkAssociation->SetInvariance(c.linkInvariance);
    }
    EXPECT_EQ(Transformation().CheckLinksInvariance(point, association, Map()), c.expected)
        << c.name;
    EXPECT_EQ(association->GetInvarianceOfLinks(), c.expected) << c.name;
    // The answer is remembered: a later change of the links is not seen again.
    if (KyrAssociation* linkAssociation = AssociationOf(line)) linkAssociation->SetInvariance(1 - c.expected);
    EXPECT_EQ(Transformation().CheckLinksInvariance(point, association, Map()), c.expected)
        << c.name;
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrSubstituteTransfoTest, ComputedSubstituteIsTheObjectItsOutputOrARecordedClone) {
  KyrLine* line = Line(0);
  KyrPointOnCurve* free = PointOn(line);
  KyrPointOnCurve* replaced = PointOn(line);
  KyrPointOnCurve* substitute = PointOn(line);
  KyrPointOnCurve* invariant = PointOn(line);
  KyrPointOnCurve* changed = PointOn(line);
  KyrSubstituteManager& manager = Manager(KyrOrxVersionLevel_Smartification_CloneWithoutMove);
  manager.SetSubstitute(replaced, substitute, 0, nullptr);
  manager.SetSubstitute(invariant, nullptr, 1, nullptr);
  KyrAssociation* changedAssociation = nullptr;
  manager.SetSubstitute(changed, nullptr, 1, &changedAssociation);
  changedAssociation->SetInvariance(0);
  KyrSubstituteTransfo& transformation = Transformation();
  transformation.SetLowestDependencyDimension(-10);

  KyrOrxObject* output = nullptr;
  transformation.ComputeSubstitute(free, Map(), output);
  EXPECT_EQ(output, free);
  transformation.ComputeSubstitute(replaced, Map(), output);
  EXPECT_EQ(output, substitute);
  transformation.ComputeSubstitute(invariant, Map(), output);
  EXPECT_EQ(output, invariant);
  EXPECT_EQ(AssociationOf(invariant)->GetModification(), 0u);
  EXPECT_EQ(AssociationOf(invariant)->GetOut(), invariant);
  EXPECT_EQ(manager.FindRebuiltGeometries(), nullptr);

  transformation.ComputeSubstitute(changed, Map(), output);
  ASSERT_NE(output, nullptr);
  EXPECT_NE(output, changed);
  EXPECT_TRUE(output->IsATypeOf(0x4300003));
  EXPECT_EQ(output->GetFactory(), &factory_);
  EXPECT_EQ(changedAssociation->GetOut(), output);
  ASSERT_NE(manager.FindRebuiltGeometries(), nullptr);
  ASSERT_EQ(manager.FindRebuiltGeometries()->Size(), 1);
  EXPECT_EQ((*manager.FindRebuiltGeometries())[1], changed);
  // Settled: asked again, the clone is answered, not made twice.
  KyrOrxObject* again = nullptr;
  transformation.ComputeSubstitute(changed, Map(), again);
  EXPECT_EQ(again, output);
  EXPECT_EQ(manager.FindRebuiltGeometries()->Size(), 1);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// The mapping run maps the links of a substituted object onto the links of its substitute.
TEST_F(KyrSubstituteTransfoTest, MappingRunMapsTheLinksOfASubstituteOntoItsLinks) {
  // The substitute lies on another curve found the same as the object's curve.
  {
    KyrLine* line = Line(0);
    KyrLine* same = Line(0);
    KyrPointOnCurve* object = PointOn(line);
    KyrPointOnCurve* substitute = PointOn(same);
    HashTableAssocList sameObjects;
    sameObjects.AddAssoc(line, same);
    KyrSubstituteManager& manager = Manager(KyrOrxVersionLevel_Smartification_CloneWithoutMove);
    manager.sameObjects_ = &sameObjects;
    manager.SetSubstitute(object, substitute, 0, nullptr);
    manager.GetSubstituteTransformation()->Run(Map(), 0);
    EXPECT_EQ(manager.ReadImage(object), substitute);
    EXPECT_EQ(manager.ReadImage(line), same);
    EXPECT_EQ(manager.GetNumberOfModifiedObjects(), 0);
  }
  // The substitute lies on the object's own curve: the curve keeps itself.
  {
    KyrLine* line = Line(0);
    KyrPointOnCurve* object = PointOn(line);
    KyrPointOnCurve* substitute = PointOn(line);
    KyrSubstituteManager& manager = Manager(KyrOrxVersionLevel_Smartification_CloneWithoutMove);
    manager.SetSubstitute(object, substitute, 0, nullptr);
    manager.GetSubstituteTransformation()->Run(Map(), 0);
    EXPECT_EQ(manager.ReadImage(object), substitute);
    EXPECT_EQ(manager.ReadImage(line), line);
  }
  // A curve that is both a link of the substitute and has a same object among them gets two
  // substitutes: it is modified, and below the untouched-are-invariant level that cancels every
  // substitution of the run.
  {
    KyrLine* shared = Line(0);
    KyrLine* same = Line(0);
    KyrEdgeCurve* object = EdgeCurveOf({shared});
    KyrEdgeCurve* substitute = EdgeCurveOf({shared, same});
    HashTableAssocList sameObjects;
    sameObjects.AddAssoc(shared, same);
    KyrSubstituteManager& manager = Manager(KyrOrxVersionLevel_Smartification_CloneWithoutMove);
    manager.sameObjects_ = &sameObjects;
    manager.SetSubstitute(object, substitute, 0, nullptr);
    manager.GetSubstituteTransformation()->Run(Map(), 0);
    EXPECT_TRUE(manager.IsModifiedObject(shared));
    EXPECT_EQ(manager.ReadImage(object), object);
    EXPECT_EQ(manager.ReadImage(shared), shared);
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrSubstituteTransfoTest, FraternityReplacementsAndSubstitutedSubstitutesAreCancelled) {
  KyrLine* first = Line(0);
  KyrLine* second = Line(0);
  KyrLine* elsewhere = Line(5);
  KyrEdgeCurve* edgeCurve = EdgeCurveOf({first, second});
  KyrPointOnCurve* a = PointOn(elsewhere);
  KyrPointOnCurve* b = PointOn(elsewhere);
  KyrPointOnCurve* c = PointOn(elsewhere);
  KyrSubstituteManager& manager = Manager(KyrOrxVersionLevel_Smartification_CloneWithoutMove);
  manager.SetSubstitute(edgeCurve, nullptr, 1, nullptr);
  manager.SetSubstitute(first, second, 0, nullptr);   // a sibling of the same edge curve
  manager.SetSubstitute(second, second, 0, nullptr);
  manager.SetSubstitute(elsewhere, first, 0, nullptr);  // not a sibling: kept
  manager.SetSubstitute(a, b, 0, nullptr);  // b is itself substituted
  manager.SetSubstitute(b, c, 0, nullptr);
  manager.SetSubstitute(c, nullptr, 1, nullptr);  // c has an association without output
  Transformation().ForbidFraternityReplacement(&manager, Map());
  EXPECT_EQ(AssociationOf(first)->GetOut(), first);
  EXPECT_TRUE(manager.IsModifiedObject(first));
  EXPECT_EQ(AssociationOf(elsewhere)->GetOut(), first);
  EXPECT_EQ(AssociationOf(a)->GetOut(), a);
  EXPECT_TRUE(manager.IsModifiedObject(a));
  EXPECT_EQ(AssociationOf(b)->GetOut(), c);
  EXPECT_EQ(manager.GetNumberOfModifiedObjects(), 2);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrSubstituteTransfoTest, ObjectsReachingAModifiedObjectAreReopened) {
  KyrLine* modifiedLine = Line(0);
  KyrLine* untouched = Line(1);
  KyrPointOnCurve* above = PointOn(modifiedLine);
  KyrPointOnCurve* aside = PointOn(untouched);
  KyrPointOnCurve* substitute = PointOn(untouched);
  KyrMacroPoint* macro = factory_.CreateMacroPoint();
  macro->AddPoint(above);
  KyrSubstituteManager& manager = Manager(KyrOrxVersionLevel_Smartification_CloneWithoutMove);
  manager.SetSubstitute(macro, macro, 0, nullptr);
  manager.SetSubstitute(above, substitute, 0, nullptr);
  manager.SetSubstitute(aside, substitute, 0, nullptr);
  KyrAdaptiveHashTable modified;
  modified.Insert(modifiedLine);
  KyrAdaptiveHashTable reached;
  KyrAdaptiveHashTable notReached;
  KyrSubstituteTransfo& transformation = Transformation();
  EXPECT_TRUE(transformation.ReachesModifiedObject(macro, &modified, &reached, &notReached));
  EXPECT_TRUE(reached.Locate(above));
  EXPECT_FALSE(transformation.ReachesModifiedObject(aside, &modified, &reached, &notReached));
  EXPECT_TRUE(notReached.Locate(untouched));

  transformation.ResolveModifiedObjects(&modified, Map(), Map()->Size(), &manager);
  // The links of the modified line keep themselves (it has none); the point above it, which had
  // another output, is to be treated again; the macro point kept itself and stays so.
  EXPECT_EQ(AssociationOf(above)->GetOut(), nullptr);
  EXPECT_EQ(AssociationOf(above)->GetModification(), 1u);
  EXPECT_EQ(AssociationOf(macro)->GetOut(), macro);
  EXPECT_EQ(AssociationOf(aside)->GetOut(), substitute);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrSubstituteTransfoTest, LocalCloneRunComputesOnlyWhenATopologyIsReplacedFromItsLevel) {
  for (const bool belowThreshold : {false, true}) {
    KyrLine* line = Line(0);
    KyrPointOnCurve* kept = PointOn(line);
    KyrPointOnCurve* changed = PointOn(line);
    if (belowThreshold) {
      configuration_.SetOrxLevel("", KyrOrxVersionLevel_Smartify_NoSmartIfNoTopoReplace - 1);
    }
    KyrSubstituteManager& manager = Manager(KyrOrxVersionLevel_Smartification_LocalClone);
    manager.AddObjectToTreat(kept, 0);
    manager.AddObjectToTreat(changed, 0);
    AssociationOf(changed)->SetInvariance(0);
    manager.GetSubstituteTransformation()->Run(Map(), 0);
    if (!belowThreshold) {
      // No topology takes a substitute: nothing is computed.
      EXPECT_EQ(AssociationOf(kept)->GetOut(), nullptr);
      EXPECT_EQ(AssociationOf(changed)->GetOut(), nullptr);
      EXPECT_EQ(manager.FindRebuiltGeometries(), nullptr);
      continue;
    }
    EXPECT_EQ(AssociationOf(kept)->GetOut(), kept);
    EXPECT_EQ(AssociationOf(kept)->GetModification(), 0u);
    KyrOrxObject* clone = AssociationOf(changed)->GetOut();
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone, changed);
    ASSERT_NE(manager.FindRebuiltGeometries(), nullptr);
    EXPECT_EQ(manager.FindRebuiltGeometries()->Size(), 1);
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

}  // namespace

namespace {

// The local-clone run clones a treated vertex and edge of a cube whose supports are replaced;
// with no engine occurrence lying on the clones there is nothing to duplicate, and the run
// completes.
TEST_F(KyrSubstituteTransfoTest, LocalCloneRunOfCellsWithoutEngineOccurrencesCompletes) {
  KyrTestBrep cube(factory_);
  cube.MakeClosedCube();
  configuration_.SetOrxLevel("", KyrOrxVersionLevel_Smartify_NoSmartIfNoTopoReplace - 1);
  KyrSubstituteManager& manager = Manager(KyrOrxVersionLevel_Smartification_LocalClone);
  KyrVqVertex* vertex = cube.Vertex(KyrMathPoint(0, 0, 0));
  KyrVqEdge* edge = cube.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  ASSERT_NE(vertex, nullptr);
  ASSERT_NE(edge, nullptr);
  KyrListPtrKyrSubdOccurence lyingOn;
  vertex->GetSubdLyingOns(lyingOn);
  edge->GetSubdLyingOns(lyingOn);
  ASSERT_EQ(lyingOn.Size(), 0);
  for (KyrOrxObject* cell : {static_cast<KyrOrxObject*>(vertex), static_cast<KyrOrxObject*>(edge)}) {
    manager.AddObjectToTreat(cell, 0);
    ASSERT_NE(AssociationOf(cell), nullptr);
    AssociationOf(cell)->SetInvariance(0);
  }
  manager.GetSubstituteTransformation()->Run(Map(), 0);
  ASSERT_NE(manager.FindRebuiltGeometries(), nullptr);
  int cells = 0;
  for (int k = 1; k <= manager.FindRebuiltGeometries()->Size(); ++k) {
    KyrOrxObject* rebuilt = (*manager.FindRebuiltGeometries())[k];
    KyrVqTopology* topology = rebuilt ? rebuilt->CastToKyrVqTopology() : nullptr;
    if (topology && topology->GetDimension() < 2) ++cells;
  }
  EXPECT_GT(cells, 0) << "a vertex or an edge was cloned";
}

}  // namespace

namespace {

// Below the clone without move, the outputs are the simplification's own: an object without
// association is itself, a settled one its output; an object to treat keeps itself when it is
// not relevant or nothing it is built on changes, else it is copied on the outputs of its links;
// an object replaced by an output it has not got takes its copy. Nothing enters the rebuilt
// geometries, which only the clone without move and the local clone record.
TEST_F(KyrSubstituteTransfoTest, CloneTransformationGivesTheSimplificationsOwnImages) {
  KyrLine* replacedLine = Line(0);
  KyrLine* substituteLine = Line(0);
  KyrLine* untouchedLine = Line(1);
  KyrPointOnCurve* free = PointOn(untouchedLine);
  KyrPointOnCurve* onReplaced = PointOn(replacedLine);
  KyrPointOnCurve* onUntouched = PointOn(untouchedLine);
  KyrPointOnCurve* toCopy = PointOn(untouchedLine);
  KyrSubstituteManager& manager = Manager(KyrOrxVersionLevel_Smartification_CloneWithoutMove - 1);
  manager.SetSubstitute(replacedLine, substituteLine, 0, nullptr);
  manager.SetSubstitute(onReplaced, nullptr, 1, nullptr);
  manager.SetSubstitute(onUntouched, nullptr, 1, nullptr);
  manager.SetSubstitute(toCopy, nullptr, 0, nullptr);
  KyrSubstituteTransfo& transformation = Transformation();
  ASSERT_NE(dynamic_cast<KyrSubstituteCloneTransfo*>(&transformation), nullptr);

  // With the lowest dependency dimension at 10 no point is relevant: the treated point on the
  // replaced line keeps itself.
  {
    KyrOrxObject* output = nullptr;
    transformation.Compute(onReplaced, Map(), output);
    EXPECT_EQ(output, onReplaced);
    EXPECT_EQ(AssociationOf(onReplaced)->GetModification(), 0u);
    AssociationOf(onReplaced)->SetOut(nullptr);
    AssociationOf(onReplaced)->SetModification(1);
    AssociationOf(onReplaced)->SetInvarianceOfLinks(2);
  }
  transformation.LowerDependencyDimension(replacedLine);

  struct Case {
    const char* name;
    KyrOrxObject* object;
    KyrOrxObject* expected;  // null: a new copy
    KyrCurve* copyOn;        // for a copy of a point: the curve it lies on, null for any copy
  };
  const Case cases[] = {
      {"without association", free, free, nullptr},
      {"settled substitute", replacedLine, substituteLine, nullptr},
      {"treated, built on a replaced line", onReplaced, nullptr, substituteLine},
      {"treated, nothing changes below", onUntouched, onUntouched, nullptr},
      {"replaced by an output it has not got", toCopy, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    KyrOrxObject* output = nullptr;
    transformation.Compute(c.object, Map(), output);
    ASSERT_NE(output, nullptr) << c.name;
    if (c.expected) {
      EXPECT_EQ(output, c.expected) << c.name;
    } else {
      EXPECT_NE(output, c.object) << c.name;
      auto* point = dynamic_cast<KyrPointOnCurve*>(output);
      ASSERT_NE(point, nullptr) << c.name;
      if (c.copyOn) {
        EXPECT_EQ(point->GetCurve(), c.copyOn) << c.name;
      }
      // Settled: asked again, the same copy.
      KyrOrxObject* again = nullptr;
      transformation.Compute(c.object, Map(), again);
      EXPECT_EQ(again, output) << c.name;
    }
    if (KyrAssociation* association = AssociationOf(c.object)) {
      EXPECT_EQ(association->GetOut(), output) << c.name;
    }
  }
  EXPECT_EQ(AssociationOf(onUntouched)->GetModification(), 0u);
  EXPECT_EQ(manager.FindRebuiltGeometries(), nullptr);

  // The parameter maps: a replaced curve reads as its substitute does, a curve without
  // association is itself.
  KyrCurve* curve = nullptr;
  const KyrMathTransformation1D* w = nullptr;
  transformation.ComputeW(replacedLine, Map(), curve, w);
  EXPECT_EQ(curve, substituteLine);
  EXPECT_EQ(w, nullptr);
  transformation.ComputeW(untouchedLine, Map(), curve, w);
  EXPECT_EQ(curve, untouchedLine);
  EXPECT_EQ(w, nullptr);
  KyrPlane* plane = factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                         KyrMathVector(0, 1, 0));
  KyrSurface* surface = nullptr;
  const KyrMathTransformation2D* uv = nullptr;
  transformation.ComputeUV(plane, Map(), surface, uv);
  EXPECT_EQ(surface, plane);
  EXPECT_EQ(uv, nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// The generic run of the simplification settles every association in map order, the links of an
// object before it: a point to treat on a line to treat that changes nothing keeps itself, and a
// point on a replaced line is copied onto its substitute.
TEST_F(KyrSubstituteTransfoTest, GenericSimplificationRunSettlesEveryAssociation) {
  KyrLine* replacedLine = Line(0);
  KyrLine* substituteLine = Line(0);
  KyrLine* treatedLine = Line(1);
  KyrPointOnCurve* onReplaced = PointOn(replacedLine);
  KyrPointOnCurve* onTreated = PointOn(treatedLine);
  KyrSubstituteManager& manager = Manager(KyrOrxVersionLevel_Smartification_CloneWithoutMove);
  // The point comes before its line in the map: its line is settled first all the same.
  manager.SetSubstitute(onTreated, nullptr, 1, nullptr);
  manager.SetSubstitute(treatedLine, nullptr, 1, nullptr);
  manager.SetSubstitute(onReplaced, nullptr, 1, nullptr);
  manager.SetSubstitute(replacedLine, substituteLine, 0, nullptr);
  KyrTransfoSimplify simplification(&manager, 0);
  simplification.Run(Map(), 0);
  EXPECT_EQ(AssociationOf(treatedLine)->GetOut(), treatedLine);
  EXPECT_EQ(AssociationOf(onTreated)->GetOut(), onTreated);
  EXPECT_EQ(AssociationOf(replacedLine)->GetOut(), substituteLine);
  auto* copy = dynamic_cast<KyrPointOnCurve*>(AssociationOf(onReplaced)->GetOut());
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, onReplaced);
  EXPECT_EQ(copy->GetCurve(), substituteLine);
  EXPECT_EQ(manager.ReadImage(onReplaced), copy);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  // Without map: refused.
  simplification.Run(nullptr, 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  KyrOrxnullHooks::Reset();
}

}  // namespace
