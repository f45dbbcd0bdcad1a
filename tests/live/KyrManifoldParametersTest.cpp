// The parameters each manifold kind writes, as a table: the classes, keys and values in order,
// every one owned by the manifold's interface with description 1 and both flags set.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "KyrBoneChamfer.h"
#include "KyrButtonManifold.h"
#include "KyrCanonicalManifoldTestSupport.h"
#include "KyrDatumManifold.h"
#include "KyrMathPlane.h"
#include "live/KyrGMDeclarativeManifoldButton.h"
#include "live/KyrManifoldAxis.h"
#include "live/KyrManifoldBooleanValue.h"
#include "live/KyrManifoldIntValue.h"
#include "live/KyrManifoldValue.h"

namespace {
using namespace kyr_canonical_test;

enum Class { kReal, kInt, kBool, kAxis };
// One double serves all kinds: it is cast to int for kInt, compared with 0 for kBool, and used as
// it is for kReal and kAxis.
struct Expected {
  Class kind;
  int key;
  double value;  // the value; for an axis, the z of its third direction
};
struct ParameterRow {
  const char* name;
  // Takes the base fixture because the parameterised fixture is declared later, with this row type
  // as its argument. Self leads back to the derived class.
  std::function<KyrDeclarativeManifold*(LiveCubeTest&)> make;
  int button;  // the button switch during the call
  std::vector<Expected> expected;
};
// Makes googletest print a failing row by its name instead of its bytes.
void PrintTo(const ParameterRow& row, std::ostream* os) { *os << row.name; }

// The lambdas of the table are not members of the fixture, so the helpers and fields they need are
// made public here.
class KyrManifoldParametersTest : public LiveCubeTest,
                                  public ::testing::WithParamInterface<ParameterRow> {
 public:
  using LiveCubeTest::Cylinder;
  using LiveCubeTest::Plane;
  using LiveCubeTest::Sphere;
  using LiveCubeTest::Torus;
  KyrLiveBodyOrx* LiveBody() const { return live_; }
  KyrCellManifold* Cm(int i) const { return cms_[static_cast<size_t>(i)]; }
};
// An unchecked downcast, valid because the test passes its own fixture to make; a call with any
// other LiveCubeTest would be undefined behaviour.
KyrManifoldParametersTest& Self(LiveCubeTest& t) {
  return static_cast<KyrManifoldParametersTest&>(t);
}

// The values are 2.0 and 3.0 for every type, so only the keys under which they are written, and
// the type itself, differ between the chamfer rows.
KyrDeclarativeManifold* Chamfer(LiveCubeTest& t, int type) {
  KyrBoneChamfer* chamfer = Self(t).LiveBody()->CreateBoneChamfer();
  KyrListPtrKyrCellManifold cells = List({Self(t).Cm(0)}), none;
  chamfer->Init(cells, none, none, static_cast<KyrLiveTypeChamfer>(type), 2.0, 3.0);
  return chamfer;
}

// Must stay above kRows: ChamferRow reads it while kRows is being initialised, and objects in one
// source file are initialised in the order of their definitions. The 0 under key 11 is overwritten
// for each row.
const std::vector<Expected> kChamferTail = {
    {kInt, 11, 0}, {kBool, 30, 0}, {kInt, 31, 5}, {kBool, 32, 0}};
// ChamferRow(7, 10, 2) gives 2.0 under key 7, 3.0 under key 10, then 2 under key 11, followed by
// the tail entries 30, 31 and 32 as they stand.
std::vector<Expected> ChamferRow(int leftKey, int rightKey, int type) {
  std::vector<Expected> rows = {{kReal, leftKey, 2.0}, {kReal, rightKey, 3.0}};
  for (Expected e : kChamferTail) {
    if (e.key == 11) e.value = type;
    rows.push_back(e);
  }
  return rows;
}

// The order of the expected entries counts, as they are compared by position. The two sphere rows
// differ only in the switch: with 0 the entry under key 31 goes away and the radius stays.
const ParameterRow kRows[] = {
    {"Datum",
     [](LiveCubeTest& t) -> KyrDeclarativeManifold* {
       KyrDatumManifold* datum = Self(t).LiveBody()->CreateDatumManifold();
       KyrListPtrKyrCellManifold rep = List({Self(t).Cm(0)});
       datum->Init(rep);
       return datum;
     },
     1,
     {{kInt, 31, 1}, {kBool, 32, 0}}},
    {"Plane",
     [](LiveCubeTest& t) -> KyrDeclarativeManifold* {
       return Self(t).Plane(KyrMathPoint(0, 0, 1), KyrMathVector(0, 0, 1));
     },
     1,
     {{kReal, 5, 0.0}, {kInt, 31, 2}, {kBool, 32, 0}}},
    {"Cylinder",
     [](LiveCubeTest& t) -> KyrDeclarativeManifold* {
       // The radius 1.5 comes back under key 1. The direction (0, 0, 1) comes back as the axis's
       // third direction, whose z is the 1.0 expected under key 2.
       return Self(t).Cylinder(KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1), 1.5);
     },
     1,
     {{kReal, 1, 1.5}, {kAxis, 2, 1.0}, {kInt, 31, 2}, {kBool, 32, 0}}},
    {"SphereWithButtons",
     [](LiveCubeTest& t) -> KyrDeclarativeManifold* {
       return Self(t).Sphere(KyrMathPoint(0, 0, 0), 2.5);
     },
     1,
     {{kReal, 3, 2.5}, {kInt, 31, 2}}},
    {"SphereWithoutButtons",
     [](LiveCubeTest& t) -> KyrDeclarativeManifold* {
       return Self(t).Sphere(KyrMathPoint(0, 0, 0), 2.5);
     },
     0,
     {{kReal, 3, 2.5}}},
    {"Torus",
     [](LiveCubeTest& t) -> KyrDeclarativeManifold* {
       // The radii 3 and 1 given here do not appear among the expected parameters.
       return Self(t).Torus(KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1), 3, 1);
     },
     1,
     {{kInt, 31, 2}, {kBool, 32, 0}}},
    // Inner side, sphere radius 5, centres 3 apart: -5 and -|5 - 3|.
    {"InnerButton",
     [](LiveCubeTest& t) -> KyrDeclarativeManifold* {
       KyrButtonManifold* button = Self(t).LiveBody()->CreateButtonManifold();
       KyrListPtrKyrCellManifold cells = List({Self(t).Cm(0)}), none;
       // The centres (0, 0, 5) and (0, 0, 2) give the distance 3 used above. The 4.0 after the
       // second centre enters neither expected value.
       button->Init(cells, none, KyrMathPoint(0, 0, 5), 5.0, 0, 1, KyrMathPoint(0, 0, 2), 4.0,
                    KyrMathPlane());
       return button;
     },
     1,
     {{kReal, 35, -5.0}, {kReal, 36, -2.0}, {kInt, 31, 6}, {kBool, 32, 0}}},
    {"ChamferD1D2", [](LiveCubeTest& t) { return Chamfer(t, 0); }, 1, ChamferRow(7, 8, 0)},
    {"ChamferD1A1", [](LiveCubeTest& t) { return Chamfer(t, 2); }, 1, ChamferRow(7, 10, 2)},
    {"ChamferA1D2", [](LiveCubeTest& t) { return Chamfer(t, 4); }, 1, ChamferRow(10, 8, 4)},
    {"ChamferD2A2", [](LiveCubeTest& t) { return Chamfer(t, 5); }, 1, ChamferRow(8, 21, 5)},
    {"ChamferDA1", [](LiveCubeTest& t) { return Chamfer(t, 6); }, 1, ChamferRow(9, 10, 6)},
    {"ChamferApproxD1D2", [](LiveCubeTest& t) { return Chamfer(t, 8); }, 1, ChamferRow(7, 8, 8)},
};

TEST_P(KyrManifoldParametersTest, GetManifoldParameters_WritesTheKindsParameters) {
  const ParameterRow& row = GetParam();
  KyrDeclarativeManifold* manifold = row.make(*this);
  ASSERT_NE(manifold, nullptr);
  // Set after the manifold is made, so the switch affects only the parameter call.
  SetGMDeclarativeManifoldButton(row.button);
  KyrListPtrKyrManifoldParameter parameters;
  EXPECT_EQ(manifold->GetManifoldParameters(nullptr, parameters), 0);
  // Put back before the first fatal assertion that follows: a failing ASSERT leaves the test at
  // once, and the switch would stay changed for later tests.
  SetGMDeclarativeManifoldButton(1);
  ASSERT_EQ(parameters.Size(), static_cast<int>(row.expected.size()));
  for (int i = 1; i <= parameters.Size(); ++i) {
    // The parameter list starts at 1 and the expected vector at 0. The size check above keeps this
    // index in range.
    const Expected& e = row.expected[static_cast<size_t>(i - 1)];
    KyrManifoldParameter* p = parameters[i];
    EXPECT_EQ(p->GetKey(), e.key) << i;
    EXPECT_EQ(p->GetOwner(), static_cast<KyrManifold*>(manifold)) << i;
    EXPECT_EQ(p->GetDescription(), 1);
    EXPECT_TRUE(p->GetFirstFlag() && p->GetSecondFlag());
    // The dynamic casts check the class of each parameter as well as its value, so a right number
    // in the wrong class still fails.
    switch (e.kind) {
      case kReal: {
        auto* value = dynamic_cast<KyrManifoldValue*>(p);
        ASSERT_NE(value, nullptr) << i;
        EXPECT_DOUBLE_EQ(value->GetValue(), e.value) << i;
        break;
      }
      case kInt: {
        auto* value = dynamic_cast<KyrManifoldIntValue*>(p);
        ASSERT_NE(value, nullptr) << i;
        EXPECT_EQ(value->GetValue(), static_cast<int>(e.value)) << i;
        break;
      }
      case kBool: {
        auto* value = dynamic_cast<KyrManifoldBooleanValue*>(p);
        ASSERT_NE(value, nullptr) << i;
        EXPECT_EQ(value->GetValue(), e.value != 0) << i;
        break;
      }
      case kAxis: {
        auto* value = dynamic_cast<KyrManifoldAxis*>(p);
        ASSERT_NE(value, nullptr) << i;
        EXPECT_DOUBLE_EQ(value->GetValue().GetThirdDirection().GetZ(), e.value) << i;
        break;
      }
    }
  }
  // The list holds plain pointers, so the test gives back its reference on each parameter once all
  // have been checked.
  for (int i = 1; i <= parameters.Size(); ++i) parameters[i]->Release();
}

INSTANTIATE_TEST_SUITE_P(Kinds, KyrManifoldParametersTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<ParameterRow>& info) {
                           return std::string(info.param.name);
                         });
}  // namespace
