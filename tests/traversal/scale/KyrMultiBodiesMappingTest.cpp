/*
 * Checks how a multi-body mapping pairs reference bodies with result bodies of the same geometry.
 * Each test builds boxes in one factory, puts them in two lists of equal length, creates a mapping
 * and calls Run; only then are the diagnostic, the equivalent bodies and the printed text read.
 * The text can be read because the fixture sends standard output to strings for the length of a
 * test. The remaining tests vary the configuration the comparison runs under and pass lists that
 * creation must refuse by throwing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrMultiBodiesMapping.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurLimits.h"
#include "KyrTestBrep.h"
#include "KyrTopData.h"
#include "KyrTopObjInputError.h"
#include "KyrVqFace.h"

namespace {

// Redirection is global state, so TearDown switches it back for the tests that follow.
class KyrMultiBodiesMappingFixture : public ::testing::Test {
 protected:
  void SetUp() override { KyrOrxOutput::RedirectStandardToStrings(true); }
  void TearDown() override { KyrOrxOutput::RedirectStandardToStrings(false); }

  // Builds an axis-aligned box from its lowest and highest corners. The brep is kept in breps_
  // until the test ends, and each call yields a separate body even for equal corners.
  KyrBody* Box(const KyrMathPoint& lo, const KyrMathPoint& hi) {
    breps_.push_back(std::make_unique<KyrTestBrep>(factory_));
    breps_.back()->MakeClosedBox(lo, hi);
    return breps_.back()->BodyItf();
  }
  static KyrListPtrKyrBody List(std::initializer_list<KyrBody*> bodies) {
    KyrListPtrKyrBody list;
    for (KyrBody* body : bodies) list.Append(body);
    return list;
  }

  // Declared before breps_, so it is destroyed after the breps that were built on it.
  KyrGeoFactory factory_;
  std::vector<std::unique_ptr<KyrTestBrep>> breps_;
};

// Identical bodies pair in list order, each result body once; results in another order find
// their references all the same.
TEST_F(KyrMultiBodiesMappingFixture, Run_PairsEachReferenceWithTheFirstFreeMatchingResult) {
  // ref1 passes over res1, which lies at x = 4, and takes res2; ref2 finds res2 used and takes
  // res3; ref3 is left with res1.
  KyrBody* ref1 = Box({0, 0, 0}, {1, 1, 1});
  KyrBody* ref2 = Box({0, 0, 0}, {1, 1, 1});
  KyrBody* ref3 = Box({4, 0, 0}, {5, 1, 1});
  KyrBody* res1 = Box({4, 0, 0}, {5, 1, 1});
  KyrBody* res2 = Box({0, 0, 0}, {1, 1, 1});
  KyrBody* res3 = Box({0, 0, 0}, {1, 1, 1});
  const KyrListPtrKyrBody references = List({ref1, ref2, ref3});
  const KyrListPtrKyrBody results = List({res1, res2, res3});
  KyrMultiBodiesMapping* mapping = CreateMultiBodiesMapping(&references, &results);
  mapping->Run();
  EXPECT_EQ(mapping->GetDiagnostic(), KyrMultiMappingDiag_AllMapped);
  EXPECT_EQ(mapping->GetEquivalentBody(ref1), res2);
  EXPECT_EQ(mapping->GetEquivalentBody(ref2), res3);
  EXPECT_EQ(mapping->GetEquivalentBody(ref3), res1);
  // The lookup goes one way, from reference to result, even for a result body that was paired.
  EXPECT_EQ(mapping->GetEquivalentBody(res1), nullptr) << "not a reference body";
  const std::string text = KyrOrxOutput::GetOut().GetText();
  EXPECT_NE(text.find("************ Multi Bodies Mapping ************\n"), std::string::npos);
  EXPECT_EQ(text.find("Warning"), std::string::npos) << "tolerance 0: no warning";
  EXPECT_EQ(text.find("Mapping Errors"), std::string::npos);
  Remove(mapping);
  // Remove takes the pointer by reference and clears it, which is why the second call below gets
  // null and must accept it.
  EXPECT_EQ(mapping, nullptr);
  Remove(mapping);
}

TEST_F(KyrMultiBodiesMappingFixture, Run_ListsWhatStaysUnmatched) {
  KyrBody* ref1 = Box({0, 0, 0}, {1, 1, 1});
  KyrBody* ref2 = Box({0, 0, 0}, {1, 1, 1});
  KyrBody* res1 = Box({0, 0, 0}, {1, 1, 1});
  // Same size but 3 higher in z, far outside the 0.01 tolerance, so it matches neither reference.
  KyrBody* res2 = Box({0, 0, 3}, {1, 1, 4});
  const KyrListPtrKyrBody references = List({ref1, ref2});
  const KyrListPtrKyrBody results = List({res1, res2});
  KyrMultiBodiesMapping* mapping = KyrCreateMultiBodiesMapping(nullptr, &references, &results);
  mapping->SetTolerance(0.01);
  mapping->Run();
  // One pair is found, yet a single body left over is enough for this diagnostic.
  EXPECT_EQ(mapping->GetDiagnostic(), KyrMultiMappingDiag_NotMapped);
  EXPECT_EQ(mapping->GetEquivalentBody(ref1), res1) << "one result body matches both: the first takes it";
  EXPECT_EQ(mapping->GetEquivalentBody(ref2), nullptr);
  const std::string text = KyrOrxOutput::GetOut().GetText();
  EXPECT_NE(text.find(" Warning : Mapping will be done with tolerance : 0.01\n"), std::string::npos)
      << text;
  EXPECT_NE(text.find("************ Mapping Errors ************\n"), std::string::npos);
  EXPECT_NE(text.find(" Not Mapped \n"), std::string::npos);
  // Searching from here makes sure the tags stand in the error section and not in text printed
  // earlier. If the heading is missing, the position is npos and both searches fail as well.
  const std::size_t errors = text.find("Mapping Errors");
  EXPECT_NE(text.find(" Ref Body Tag ", errors), std::string::npos);
  EXPECT_NE(text.find(" Result Body Tag ", errors), std::string::npos);
  Remove(mapping);
}

// The single mappings compare under the configuration of the topological data when there is
// one: a result box whose top plane holds limits of its own is the reference box for a
// configuration that ignores the current limits of geometry (and without data), and not for one
// of a level that compared them.
TEST_F(KyrMultiBodiesMappingFixture, Run_ComparesUnderTheDataConfiguration) {
  KyrBody* reference = Box({0, 0, 0}, {1, 1, 1});
  // Made without Box because the faces of the solid are needed to reach the top plane.
  breps_.push_back(std::make_unique<KyrTestBrep>(factory_));
  const KyrTestBrep::Solid result = breps_.back()->MakeClosedBox({0, 0, 0}, {1, 1, 1});
  KyrPlane* top = nullptr;
  for (KyrVqFace* face : result.faces) {
    auto* plane = dynamic_cast<KyrPlane*>(face->GetSurface());
    // The height alone would not do, since a side plane may have its origin at z = 1; the normal
    // must also run along z. Its sign is ignored because the plane may face either way.
    if (plane && std::fabs(plane->GetOrigin().GetZ() - 1.0) < 1e-12 &&
        std::fabs(std::fabs(plane->GetNormal().GetZ()) - 1.0) < 1e-12)
      top = plane;
  }
  ASSERT_NE(top, nullptr);
  // Only the limits change: the plane still carries the same unit face, so any difference found
  // comes from comparing limits.
  ASSERT_TRUE(top->SetLimits(KyrSurLimits(-5, -5, 5, 5)));
  const KyrListPtrKyrBody references = List({reference});
  const KyrListPtrKyrBody results = List({breps_.back()->BodyItf()});
  struct Row {
    const char* name;
    int level;  // -1: no topological data
    KyrMultiMappingDiag diagnostic;
  };
  // The named level is the first that ignores the limits, so one below it is the nearest level
  // that still compares them.
  const Row rows[] = {
      {"no data", -1, KyrMultiMappingDiag_AllMapped},
      {"limits ignored", KyrOrxVersionLevel_CompareGeometry_IgnoreCurrentLimits,
       KyrMultiMappingDiag_AllMapped},
      {"limits compared", KyrOrxVersionLevel_CompareGeometry_IgnoreCurrentLimits - 1,
       KyrMultiMappingDiag_NotMapped},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSoftwareConfiguration* configuration =
        row.level < 0 ? nullptr : new KyrSoftwareConfiguration(row.level);
    KyrTopData data(configuration);
    // Null data is passed for the first row, although a KyrTopData object is built for it too.
    KyrMultiBodiesMapping* mapping =
        KyrCreateMultiBodiesMapping(configuration ? &data : nullptr, &references, &results);
    mapping->Run();
    EXPECT_EQ(mapping->GetDiagnostic(), row.diagnostic);
    // A body must be returned exactly when the row expects a full mapping.
    EXPECT_EQ(mapping->GetEquivalentBody(reference) != nullptr,
              row.diagnostic == KyrMultiMappingDiag_AllMapped);
    // The mapping goes before the test gives up its own reference to the configuration it compared
    // under.
    Remove(mapping);
    if (configuration) configuration->Release();
  }
}

TEST_F(KyrMultiBodiesMappingFixture, Creation_RefusesListsThatCannotPair) {
  KyrBody* a = Box({0, 0, 0}, {1, 1, 1});
  const KyrListPtrKyrBody empty;
  const KyrListPtrKyrBody one = List({a});
  // The same body twice is enough here, as only the lengths, 1 against 2, make the case.
  const KyrListPtrKyrBody two = List({a, a});
  struct Case {
    const char* name;
    const KyrListPtrKyrBody* references;
    const KyrListPtrKyrBody* results;
  };
  const Case cases[] = {
      {"no reference list", nullptr, &one},
      {"no result list", &one, nullptr},
      {"empty lists", &empty, &empty},
      {"different lengths", &one, &two},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both creation functions must refuse the lists at creation, before there is a mapping to run
    // or remove.
    EXPECT_THROW(CreateMultiBodiesMapping(c.references, c.results), KyrTopObjInputError);
    EXPECT_THROW(KyrCreateMultiBodiesMapping(nullptr, c.references, c.results),
                 KyrTopObjInputError);
  }
}

}  // namespace
