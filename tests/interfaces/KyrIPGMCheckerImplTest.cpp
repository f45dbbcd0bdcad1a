// The interface objects of the checkers on a closed cube: the modes set through them are the
// checker's own (the checker's and the intersection checker's, through the bodies both levels
// share), and a check runs through its interface object.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "KyrBody.h"
#include "KyrFace.h"
#include "KyrFaceBoundaryIntersectionChecker.h"
#include "KyrGeoFactory.h"
#include "KyrIPGMFaceBoundaryIntersectionChecker.h"
#include "KyrIPGMShellIntersectionChecker.h"
#include "KyrIPGMWireIntersectionChecker.h"
#include "KyrItfTestOperators.h"
#include "KyrOrxItfDestrBehavior.h"
#include "KyrOrxOutput.h"
#include "KyrShellIntersectionChecker.h"
#include "KyrTestBrep.h"
#include "KyrVqFace.h"
#include "KyrVqFaceBoundaryIntersectionChecker.h"
#include "KyrWireIntersectionChecker.h"

namespace {

class KyrIPGMCheckerImplTest : public KyrItfTest {
 protected:
  void SetUp() override {
    KyrItfTest::SetUp();
    KyrOrxOutput::RedirectStandardToStrings(true);
    cube_ = brep_.MakeClosedCube();
    data_ = Data();
  }
  void TearDown() override {
    KyrOrxOutput::RedirectStandardToStrings(false);
    KyrItfTest::TearDown();
  }

  // A checker of the cube of the kind `itf` names and its interface object, which owns it.
  struct Made {
    KyrIntersectionChecker* op = nullptr;
    KyrIPGMIntersectionChecker* itf = nullptr;
  };
  Made Make(const std::string& itf) {
    Made made;
    KyrBody* body = brep_.BodyItf();
    if (itf == "KyrIPGMFaceBoundaryIntersectionChecker")
      made.op = KyrCreateFaceBoundaryIntersectionChecker(&factory_, &data_, body);
    else if (itf == "KyrIPGMShellIntersectionChecker")
      made.op = KyrCreateShellIntersectionChecker(&factory_, &data_, body);
    else
      made.op = KyrCreateWireIntersectionChecker(&factory_, &data_, body);
    if (!made.op) return made;
    made.itf = dynamic_cast<KyrIPGMIntersectionChecker*>(RootMakerOf(itf.c_str())(
        static_cast<KyrBaseUnknown*>(made.op), KyrOrxItfDestrWithInterface));
    return made;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
  KyrTopData data_;
};

const char* const kCheckers[] = {"KyrIPGMFaceBoundaryIntersectionChecker",
                                 "KyrIPGMShellIntersectionChecker",
                                 "KyrIPGMWireIntersectionChecker"};

// A mode: set through the interface object, read on the checker and back through the interface.
struct ModeRow {
  const char* what;
  std::function<void(KyrIPGMIntersectionChecker*)> set;
  std::function<int(const KyrIntersectionChecker*)> onChecker;
  std::function<int(KyrIPGMIntersectionChecker*)> back;
  int read;
};

const ModeRow kModes[] = {
    {"full check (on by default)", [](auto* i) { i->SetFullCheckMode(0); },
     [](auto* o) { return int(o->GetFullCheckMode()); },
     [](auto* i) { return int(i->GetFullCheckMode()); }, 0},
    {"diagnoses", [](auto* i) { i->SetDiagnosisMode(1); },
     [](auto* o) { return int(o->GetDiagnosisMode()); },
     [](auto* i) { return int(i->GetDiagnosisMode()); }, 1},
    {"only self-intersections", [](auto* i) { i->SetCheckOnlySelfIntersection(); },
     [](auto* o) { return int(o->GetCheckOnlySelfIntersection()); },
     [](auto* i) { return int(i->GetCheckOnlySelfIntersection()); }, 1},
    {"only intersections of domains", [](auto* i) { i->SetCheckOnlyDomainsIntersection(); },
     [](auto* o) { return int(o->GetCheckOnlyDomainsIntersection()); },
     [](auto* i) { return int(i->GetCheckOnlyDomainsIntersection()); }, 1},
    {"topological result (on by default)", [](auto* i) { i->SetTopologicalResultMode(0); },
     [](auto* o) { return int(o->GetTopologicalResultMode()); },
     [](auto* i) { return int(i->GetTopologicalResultMode()); }, 0},
    {"tolerance restricted (on by default)", [](auto* i) { i->SetToleranceRestrictedMode(0); },
     [](auto* o) { return int(o->GetToleranceRestrictedMode()); },
     [](auto* i) { return int(i->GetToleranceRestrictedMode()); }, 0},
};

TEST_F(KyrIPGMCheckerImplTest, Modes_AreTheCheckersOwn) {
  for (const char* kind : kCheckers) {
    for (const ModeRow& row : kModes) {
      SCOPED_TRACE(std::string(kind) + ": " + row.what);
      Made made = Make(kind);
      ASSERT_NE(made.itf, nullptr);
      ASSERT_NE(row.onChecker(made.op), row.read) << "the call must change the mode";
      row.set(made.itf);
      EXPECT_EQ(row.onChecker(made.op), row.read);
      EXPECT_EQ(row.back(made.itf), row.read);
      EXPECT_EQ(made.itf->GetBodyToCheck(), brep_.BodyItf());
      EXPECT_DOUBLE_EQ(made.itf->GetTolerance(), made.op->GetTolerance());
      EXPECT_EQ(made.itf->Release(), 0u);
    }
  }
}

// The face-boundary check of the cube through its interface object: no intersection, no
// diagnosis; with one face given, only that face is checked.
TEST_F(KyrIPGMCheckerImplTest, FaceBoundaryCheck_RunsThroughItsInterfaceObject) {
  for (bool oneFace : {false, true}) {
    SCOPED_TRACE(oneFace ? "one face" : "the body");
    Made made = Make("KyrIPGMFaceBoundaryIntersectionChecker");
    ASSERT_NE(made.itf, nullptr);
    auto* itf = static_cast<KyrIPGMFaceBoundaryIntersectionChecker*>(made.itf);
    itf->SetDiagnosisMode(1);
    if (oneFace) itf->SetFaceToCheck(static_cast<KyrFace*>(cube_.faces[2]->GetInterface()));
    EXPECT_EQ(OwedMemberMetBy([&] { itf->Run(); }), "");
    EXPECT_EQ(itf->GetLogicalResult(), 0);
    EXPECT_EQ(itf->GetNbDiagnoses(), 0);
    EXPECT_EQ(itf->GetCheckDiagnosisList(), made.op->GetCheckDiagnosisList());
    EXPECT_EQ(static_cast<KyrFaceBoundaryIntersectionChecker*>(made.op)
                  ->GetFaceBoundaryCheckerExtensible()
                  ->GetNbFaces(),
              oneFace ? 1 : 6);
    EXPECT_EQ(itf->Release(), 0u);
  }
}

}  // namespace
