// The contextual base through the button manifold on the live body of a box: the contexts and
// their sides, references and dependencies, the button's fields, casts, dump, links and
// specification test, its copies and moves, its check, and the contextual image creation.

#include <gtest/gtest.h>

#include <string>

#include "KyrButtonManifold.h"
#include "KyrButtonManifoldOrx.h"
#include "KyrCanonicalManifoldTestSupport.h"
#include "KyrCloneManager.h"
#include "KyrMathTransformation.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrString.h"
#include "KyrTopObjInternalError.h"
#include "KyrTransfoManager.h"
#include "KyrtfoContextualManifoldDependencies.h"
#include "KyrtfoContextualManifoldDependencyServices.h"

namespace {
using namespace kyr_canonical_test;

class KyrButtonManifoldTest : public LiveCubeTest {
 protected:
  // A button on face 0 standing on faces 1 and 2: sphere (0, 0, 5) of radius 5, inner side, edge
  // centre (0, 0, 2) of radius 4 on the plane z = 2.
  KyrButtonManifold* Button(std::initializer_list<KyrCellManifold*> cells,
                            std::initializer_list<KyrCellManifold*> contexts, int side = 1,
                            double radius = 5.0) {
    KyrButtonManifold* button = live_->CreateButtonManifold();
    EXPECT_NE(button, nullptr);
    if (!button) return nullptr;
    KyrListPtrKyrCellManifold rep = List(cells), ctx = List(contexts);
    button->Init(rep, ctx, KyrMathPoint(0, 0, 5), radius, 0, side, KyrMathPoint(0, 0, 2), 4.0,
                 KyrMathPlane(KyrMathPoint(0, 0, 2), KyrMathDirection(0, 0, 1)));
    return button;
  }
  static KyrButtonManifoldOrx* Impl(KyrButtonManifold* button) {
    return dynamic_cast<KyrButtonManifoldOrx*>(button->GetImpl());
  }
  static std::vector<KyrContextualManifold*> DependentsOf(KyrCellManifold* context) {
    KyrListPtrKyrContextualManifold dependents;
    KyrtfoContextualManifoldDependencyServices::GetDependencies(context, dependents);
    std::vector<KyrContextualManifold*> values;
    for (int i = 1; i <= dependents.Size(); ++i) values.push_back(dependents[i]);
    return values;
  }
};

TEST_F(KyrButtonManifoldTest, Init_KeepsTheCapItsSupportAndItsGeometry) {
  KyrButtonManifold* button = Button({cms_[0]}, {cms_[1], cms_[2]});
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(live_->GetNbDeclarativeManifolds(), 1);
  EXPECT_EQ(button->GetImpl()->GetVolatileType(), 0x1613506u);
  EXPECT_EQ(button->GetImpl()->GetType(), 558);
  EXPECT_TRUE(button->IsATypeOf(0x1613005u));
  EXPECT_FALSE(button->IsATypeOf(0x1612005u));
  EXPECT_EQ(button->GetAsButtonManifold(), button);
  EXPECT_EQ(static_cast<KyrDeclarativeManifold*>(button->GetAsContextualManifold()),
            static_cast<KyrDeclarativeManifold*>(button));
  EXPECT_EQ(button->GetAsGeometricManifold(), nullptr);
  EXPECT_EQ(button->GetAsBoneManifold(), nullptr);
  KyrMathPoint point;
  button->GetSphereCenter(point);
  EXPECT_EQ(point, KyrMathPoint(0, 0, 5));
  EXPECT_EQ(button->GetSphereRadius(), 5.0);
  EXPECT_EQ(button->GetButtonSide(), 1);
  EXPECT_EQ(button->GetEdgeRadius(), 4.0);
  KyrMathPlane plane;
  button->GetEdgePlane(plane);
  EXPECT_EQ(plane.GetOrigin(), KyrMathPoint(0, 0, 2));

  // Contexts, all of side 0, through the interface.
  KyrListPtrKyrCellManifold contexts;
  KyrRawCollint sides;
  button->GetContextManifolds(contexts, &sides);
  EXPECT_EQ(Values(contexts), std::vector<KyrCellManifold*>({cms_[1], cms_[2]}));
  EXPECT_EQ(Values(sides), std::vector<int>({0, 0}));
  KyrListPtrKyrCellManifold all;
  all.Append(cms_[5]);
  button->GetAllContextManifolds(all, false, nullptr);
  EXPECT_EQ(Values(all), Values(contexts));
  Impl(button)->GetContextManifoldsOfSide(1, all);
  EXPECT_EQ(all.Size(), 0);
  KyrListPtrKyrHVertex locations;
  button->GetLocalSpecLocations(locations);
  EXPECT_EQ(locations.Size(), 0);
  EXPECT_EQ(cms_[0]->GetDeclarativeManifold(), button);
  EXPECT_EQ(cms_[1]->GetDeclarativeManifold(), nullptr);
  // Each context records that the button depends on it.
  EXPECT_EQ(DependentsOf(cms_[1]),
            std::vector<KyrContextualManifold*>({button->GetAsContextualManifold()}));
  int r = -1, g = -1, b = -1;
  ASSERT_TRUE(solid_.faces[0]->GetColor(r, g, b));
  EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({10, 1, 1}));
}

// Appends keep one side per context; lists of different lengths are refused: before anything
// is appended by the appends, after the former contexts are let go by the replacement.
TEST_F(KyrButtonManifoldTest, Contexts_AppendsAndReplacementsKeepTheSidesInStep) {
  KyrButtonManifold* button = Button({cms_[0]}, {cms_[1]});
  KyrButtonManifoldOrx* impl = Impl(button);
  impl->AppendContextManifold(1, cms_[2]);
  impl->AppendContextManifolds(0, List({cms_[3], cms_[4]}));
  KyrRawCollint sides, distinct;
  impl->GetContextSides(sides);
  EXPECT_EQ(Values(sides), std::vector<int>({0, 1, 0, 0}));
  impl->GetDistinctContextSides(distinct);
  EXPECT_EQ(Values(distinct), std::vector<int>({0, 1}));
  KyrListPtrKyrCellManifold ofSide;
  impl->GetContextManifoldsOfSide(1, ofSide);
  EXPECT_EQ(Values(ofSide), std::vector<KyrCellManifold*>({cms_[2]}));

  KyrRawCollint two;
  two.Append(0);
  two.Append(1);
  auto expectCode = [](const std::function<void()>& work) {
    try {
      work();
      ADD_FAILURE() << "accepted";
    } catch (const KyrTopObjInternalError& error) {
      EXPECT_EQ(error.GetCode(), 0x2000f);
    }
  };
  expectCode([&] { impl->AppendContextManifoldsWithSides(two, List({cms_[5]})); });
  KyrListPtrKyrCellManifold contexts;
  impl->GetContextManifolds(contexts, nullptr);
  EXPECT_EQ(contexts.Size(), 4);
  expectCode([&] { impl->SetContextManifolds(two, List({cms_[5]})); });
  contexts.RemoveAll();
  impl->GetContextManifolds(contexts, nullptr);
  EXPECT_EQ(contexts.Size(), 0);
  EXPECT_TRUE(DependentsOf(cms_[1]).empty());
  EXPECT_TRUE(DependentsOf(cms_[2]).empty());

  // A replacement by empty lists lets every context go; Clear does the same and keeps nothing.
  impl->SetContextManifolds(two, List({cms_[1], cms_[2]}));
  EXPECT_EQ(DependentsOf(cms_[2]).size(), 1u);
  impl->SetContextManifolds(KyrRawCollint(), KyrListPtrKyrCellManifold());
  EXPECT_TRUE(DependentsOf(cms_[2]).empty());
  impl->AppendContextManifold(0, cms_[3]);
  impl->Clear();
  EXPECT_TRUE(DependentsOf(cms_[3]).empty());
  EXPECT_EQ(button->GetSphereRadius(), 0.0);
  EXPECT_EQ(cms_[0]->GetDeclarativeManifold(), nullptr);
}

TEST_F(KyrButtonManifoldTest, DumpAndLinks_ListTheGeometryThenTheContexts) {
  KyrButtonManifold* button = Button({cms_[0]}, {cms_[1], cms_[2]});
  KyrOrxOutput out;
  button->GetImpl()->Dump(out);
  auto tag = [](KyrCellManifold* cm) { return std::to_string(cm->GetImpl()->GetTag()); };
  const std::string expected =
      " Sphere center=(0, 0, 5) Sphere radius=5\n ButtonType=CircularButton\n"
      " ButtonSide=InnerSide\n Edge center=(0, 0, 2) Edge radius=4\n"
      " Edge plane=(0, 0, 2) (0, 0, 1)"
      " Context {KyrCellManifoldOrx#" +
      tag(cms_[1]) + ", KyrCellManifoldOrx#" + tag(cms_[2]) +
      "} with type {0, 0}"
      " KyrButtonManifoldOrx_" +
      std::to_string(button->GetImpl()->GetTag()) + " Rep={KyrCellManifoldOrx#" + tag(cms_[0]) +
      "}\n";
  EXPECT_EQ(out.GetText(), expected);

  KyrListPtrKyrIOrxObject links;
  KyrRawCollint integers;
  KyrListValKyrString names;
  Impl(button)->GetLinksOrx(links, &integers, &names);
  ASSERT_EQ(links.Size(), 3);
  EXPECT_EQ(links[2], static_cast<KyrIOrxObject*>(cms_[1]));
  EXPECT_EQ(std::string(names[1].CastToCharPtr()), "Rep 1");
  EXPECT_EQ(std::string(names[3].CastToCharPtr()), "Context 2");
  EXPECT_EQ(Values(integers), std::vector<int>({0, 0, 0}));
}

TEST_F(KyrButtonManifoldTest, HasSameSpecification_ComparesEveryFieldAndTheKind) {
  KyrButtonManifold* a = Button({cms_[0]}, {});
  KyrButtonManifold* same = Button({cms_[1]}, {}, 1, 5.0 + 1e-4);
  KyrButtonManifold* otherSide = Button({cms_[2]}, {}, 2);
  KyrButtonManifold* bigger = Button({cms_[3]}, {}, 1, 5.1);
  EXPECT_TRUE(a->HasSameSpecification(same->GetAsContextualManifold(), 1e-3));
  EXPECT_FALSE(a->HasSameSpecification(same->GetAsContextualManifold(), 1e-5));
  EXPECT_FALSE(a->HasSameSpecification(otherSide->GetAsContextualManifold(), 1e-3));
  EXPECT_FALSE(a->HasSameSpecification(bigger->GetAsContextualManifold(), 1e-3));
  EXPECT_FALSE(a->HasSameSpecification(nullptr, 1e-3));

  struct Row {
    std::vector<KyrDeclarativeManifold*> manifolds;
    bool other;
  };
  KyrDeclarativeManifold* plane = Plane(KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1), {cms_[4]});
  for (const Row& row :
       {Row{{}, true}, Row{{a, same}, false}, Row{{a, plane}, true}, Row{{a, nullptr}, true}}) {
    KyrListPtrKyrDeclarativeManifold list;
    for (KyrDeclarativeManifold* m : row.manifolds) list.Append(m);
    EXPECT_EQ(Impl(a)->ContainsOtherKinds(list), row.other) << row.manifolds.size();
  }
}

// The contextual image creation makes nothing when an antecedent is of another kind, or when
// there is no image cell manifold; the result is emptied either way.
TEST_F(KyrButtonManifoldTest, ImageCreation_AnAntecedentOfAnotherKindGivesNothing) {
  KyrButtonManifold* a = Button({cms_[0]}, {cms_[1]});
  KyrDeclarativeManifold* plane = Plane(KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1), {cms_[4]});
  struct Row {
    const char* name;
    std::vector<KyrDeclarativeManifold*> antecedents;
    std::vector<KyrCellManifold*> images;
  };
  const Row rows[] = {
      {"a plane among the antecedents", {a, plane}, {cms_[5]}},
      {"a null antecedent", {a, nullptr}, {cms_[5]}},
      {"no image cell manifold", {a}, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrListPtrKyrDeclarativeManifold antecedents, result;
    for (KyrDeclarativeManifold* m : row.antecedents) antecedents.Append(m);
    KyrListPtrKyrCellManifold images;
    for (KyrCellManifold* m : row.images) images.Append(m);
    result.Append(a);
    const int before = live_->GetNbDeclarativeManifolds();
    Impl(a)->CreateImageManifolds(live_, antecedents, images, nullptr, result);
    EXPECT_EQ(result.Size(), 0);
    EXPECT_EQ(live_->GetNbDeclarativeManifolds(), before);
    EXPECT_EQ(cms_[5]->GetDeclarativeManifold(), nullptr);
  }
}

// A copy into another factory holds the images of the cap and of the support, with the same
// data; a move by a similitude of ratio 2 doubles the radii and moves the centres and the plane.
TEST_F(KyrButtonManifoldTest, CloneAndMove_CarryTheContextsAndTheGeometry) {
  KyrButtonManifold* button = Button({cms_[0]}, {cms_[1]});
  KyrGeoFactory target;
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  {
    KyrCloneManager manager(&target, 1, configuration);
    auto* copy =
        dynamic_cast<KyrButtonManifold*>(manager.ComputeImage(static_cast<KyrIOrxObject*>(button)));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, button);
    EXPECT_EQ(copy->GetImpl()->GetFactory(), &target);
    EXPECT_EQ(copy->GetSphereRadius(), 5.0);
    EXPECT_EQ(copy->GetButtonSide(), 1);
    KyrListPtrKyrCellManifold contexts;
    copy->GetContextManifolds(contexts, nullptr);
    ASSERT_EQ(contexts.Size(), 1);
    EXPECT_EQ(contexts[1], manager.ReadImage(static_cast<KyrIOrxObject*>(cms_[1])));
  }
  configuration->Release();

  const KyrMathTransformation scale(KyrMathVector(2, 0, 0), KyrMathVector(0, 2, 0),
                                    KyrMathVector(0, 0, 2), KyrMathVector(1, 0, 0));
  KyrTransfoManager move(scale, nullptr, KyrTransfoManager::kMoveType, nullptr);
  EXPECT_EQ(move.ComputeImage(static_cast<KyrIOrxObject*>(button)),
            static_cast<KyrIOrxObject*>(button));
  KyrMathPoint point;
  button->GetSphereCenter(point);
  EXPECT_EQ(point, KyrMathPoint(1, 0, 10));
  EXPECT_EQ(button->GetSphereRadius(), 10.0);
  EXPECT_EQ(button->GetEdgeRadius(), 8.0);
  KyrMathPlane plane;
  button->GetEdgePlane(plane);
  EXPECT_EQ(plane.GetOrigin(), KyrMathPoint(1, 0, 4));
  KyrListPtrKyrCellManifold contexts;
  button->GetContextManifolds(contexts, nullptr);
  EXPECT_EQ(Values(contexts), std::vector<KyrCellManifold*>({cms_[1]}));
}

// The faces of a box are planes, not the button's sphere: the check fails, and an unchanged
// image made by the contextual image creation is removed again.
TEST_F(KyrButtonManifoldTest, ImageCreation_RemovesAnImageThatFailsItsCheck) {
  KyrButtonManifold* button = Button({cms_[0]}, {});
  EXPECT_EQ(button->CheckButton(live_, nullptr), KYR_E_FAIL);

  KyrListPtrKyrDeclarativeManifold antecedents, result;
  antecedents.Append(button);
  KyrListPtrKyrCellManifold images = List({cms_[0]});
  const long nulls = KyrOrxnullHooks::Count();
  Impl(button)->CreateImageManifolds(live_, antecedents, images, nullptr, result);
  EXPECT_EQ(result.Size(), 0);
  EXPECT_EQ(live_->GetNbDeclarativeManifolds(), 1);
  EXPECT_EQ(cms_[0]->GetDeclarativeManifold(), nullptr);  // the removed image took it
  EXPECT_GT(KyrOrxnullHooks::Count(), nulls);             // no agent: no manager

  // Nothing at all without image cell manifolds or with an antecedent of another kind.
  KyrDeclarativeManifold* plane = Plane(KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1), {cms_[4]});
  antecedents.Append(plane);
  result.Append(plane);
  Impl(button)->CreateImageManifolds(live_, antecedents, images, nullptr, result);
  EXPECT_EQ(result.Size(), 0);
  KyrListPtrKyrCellManifold none;
  antecedents.RemoveValue(plane);
  Impl(button)->CreateImageManifolds(live_, antecedents, none, nullptr, result);
  EXPECT_EQ(result.Size(), 0);
  EXPECT_EQ(live_->GetNbDeclarativeManifolds(), 2);

  // With contexts, the images of the contexts come from the agent (none without one); the image
  // cell manifolds connected to them are selected, and the button's input data decide.
  KyrButtonManifold* supported = Button({cms_[1]}, {cms_[2]});
  antecedents.RemoveAll();
  antecedents.Append(supported);
  KyrListPtrKyrCellManifold own = List({cms_[1]});
  ForgetOwedMembersMet();
  Impl(supported)->CreateImageManifolds(live_, antecedents, own, nullptr, result);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(result.Size(), 0) << "no editing data: the button makes no image";
}

// The dependency services: one entry per pair, nothing for what is not recorded, and a dump of
// the dependents' tags.
TEST_F(KyrButtonManifoldTest, DependencyServices_KeepOneEntryPerPair) {
  KyrButtonManifold* button = Button({cms_[0]}, {});
  KyrContextualManifold* dependent = button->GetAsContextualManifold();
  KyrtfoContextualManifoldDependencyServices::SetDependency(cms_[3], dependent);
  KyrtfoContextualManifoldDependencyServices::SetDependency(cms_[3], dependent);
  KyrtfoContextualManifoldDependencyServices::SetDependency(cms_[3], nullptr);
  EXPECT_EQ(DependentsOf(cms_[3]).size(), 1u);
  KyrListPtrKyrContextualManifold untouched;
  untouched.Append(dependent);
  KyrtfoContextualManifoldDependencyServices::GetDependencies(cms_[4], untouched);
  EXPECT_EQ(untouched.Size(), 1);
  KyrtfoContextualManifoldDependencyServices::RemoveDependency(cms_[4], dependent);
  KyrtfoContextualManifoldDependencyServices::RemoveDependency(cms_[3], nullptr);
  EXPECT_EQ(DependentsOf(cms_[3]).size(), 1u);
  KyrOrxOutput out;
  KyrtfoContextualManifoldDependencies::FindOn(cms_[3])->Dump(out);
  EXPECT_EQ(out.GetText(),
            "=======================================\n|    ContextualManifoldDependencies   |\n"
            "=======================================\n+ " +
                std::to_string(button->GetImpl()->GetTag()) + "\n");
  KyrtfoContextualManifoldDependencyServices::RemoveDependencies(List({cms_[3], nullptr}),
                                                                 dependent);
  EXPECT_TRUE(DependentsOf(cms_[3]).empty());
  EXPECT_TRUE(KyrtfoContextualManifoldDependencies::FindOn(cms_[3])->IsEmpty());
}
}  // namespace
