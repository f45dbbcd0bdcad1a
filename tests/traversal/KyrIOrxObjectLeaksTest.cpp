// The object-leak detector: what a clean run leaves (nothing), the objects created and left
// unreferenced, the objects kept and what they need, copies sharing their source's references,
// Clean, and the errors met while marking.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "KyrCartesianPoint.h"
#include "KyrCrvParam.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrIOrxObjectLeaks.h"
#include "KyrLine.h"
#include "KyrListPtrOf.h"
#include "KyrMathPoint.h"
#include "KyrOrxObject.h"
#include "KyrOrxPool.h"
#include "KyrOrxTie.h"
#include "KyrOrxTransaction.h"
#include "KyrOrxnull.h"
#include "KyrPointOnCurve.h"
#include "KyrTestBrep.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"

namespace {

// A modeler object whose record cannot be written: its writer throws `Error`.
template <class Error>
class UnwritableObject : public KyrOrxObject {
 public:
  explicit UnwritableObject(KyrOrxContainer* container) : KyrOrxObject(container) {
    // Gives the object a KyrIOrxObject interface, the form in which the detector lists objects.
    BindTie(new KyrOrxTie<KyrIOrxObject>(this));
  }
  int IsATypeOf(unsigned int) const override { return 0; }
  unsigned int GetVolatileType() const override { return 0; }
  KyrOrxObject* NewSameType(KyrOrxContainer*) const override { return nullptr; }
  bool _IsStreamable(int, unsigned char& flag) const override {
    // Answers streamable, so that the object is not passed over before Stream gets to throw.
    flag = 1;
    return true;
  }
  void Stream(KyrOrxStream&) const override { throw Error("UnwritableObject", "Tests"); }
  void UnStream(KyrOrxStream&, KyrListPtrKyrIOrxObject&) override {}
  int GetType() const override { return 9901; }
  int GetStaticMemoryBytes() const override { return sizeof(*this); }
};

// Derives from std::runtime_error and from no platform error class, so it stands for the errors
// that the detector lets through.
class StdFailure : public std::runtime_error {
 public:
  // The second argument is dropped; it is there because UnwritableObject::Stream builds its Error
  // from two strings.
  StdFailure(const char* what, const char*) : std::runtime_error(what) {}
};

// Cleans a detector before deleting it, so its references are given back even when an ASSERT
// leaves the test early. A test may call Clean itself first, since a second Clean releases nothing
// more.
struct DetectorDeleter {
  void operator()(KyrIOrxObjectLeaks* leaks) const {
    leaks->Clean();
    delete leaks;
  }
};
using Detector = std::unique_ptr<KyrIOrxObjectLeaks, DetectorDeleter>;

class KyrIOrxObjectLeaksTest : public ::testing::Test {
 protected:
  // The null-report count outlives a test, so it starts again from zero here and the tests can
  // compare it with exact numbers.
  void SetUp() override { KyrOrxnullHooks::Reset(); }

  KyrIOrxObject* Point(double x) {
    return factory_.CreateCartesianPoint(KyrMathPoint(x, 0, 0))->GetInterface();
  }
  KyrLine* Line(double y) {
    return factory_.CreateLine(KyrMathPoint(0, y, 0), KyrMathPoint(1, y, 0));
  }
  Detector Create() { return Detector(KyrIOrxObjectLeaks::Create(&factory_)); }
  // Returns the leaks as a vector, so that EXPECT_EQ compares both content and order. The list
  // handed over starts with a null entry: an expected Objects{} therefore also proves that
  // ComputeLeaks emptied it, even when it has no factory to work on.
  static std::vector<KyrIOrxObject*> Leaks(KyrIOrxObjectLeaks& leaks,
                                           const KyrListPtrKyrIOrxObject& keep = {}) {
    KyrListPtrKyrIOrxObject out;
    out.Append(nullptr);  // emptied first
    leaks.ComputeLeaks(keep, out);
    return std::vector<KyrIOrxObject*>(out.begin(), out.end());
  }
  static KyrListPtrKyrIOrxObject List(std::initializer_list<KyrIOrxObject*> objects) {
    KyrListPtrKyrIOrxObject list;
    for (KyrIOrxObject* o : objects) list.Append(o);
    return list;
  }

  // As a fixture member it outlives the detectors, which are locals of the test bodies, so their
  // Clean still finds the objects alive.
  KyrGeoFactory factory_;
};

using Objects = std::vector<KyrIOrxObject*>;

}  // namespace

// Clean runs -------------------------------------------------------------------------------------

TEST_F(KyrIOrxObjectLeaksTest, CompleteBodyAndNothingCreated_NoLeakWithOrWithoutTheBodyKept) {
  KyrTestBrep brep(factory_);
  brep.MakeTwoCubes();
  Detector leaks = Create();
  ASSERT_NE(leaks, nullptr);
  EXPECT_EQ(leaks->GetFactory(), &factory_);
  // Locate counts from 1 and answers 0 for an absent object, so 1 means that the body heads the
  // list.
  EXPECT_EQ(leaks->GetInitialFreeObjects().Locate(brep.Body()->GetInterface()), 1);
  EXPECT_EQ(Leaks(*leaks), Objects{});
  EXPECT_EQ(Leaks(*leaks, List({brep.Body()->GetInterface()})), Objects{});
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// Only the objects that nothing uses are kept: a body is, its cells and geometry are not.
TEST_F(KyrIOrxObjectLeaksTest, Create_KeepsTheUnusedObjectsInCreationOrderWithAReference) {
  KyrTestBrep brep(factory_);
  brep.MakeWire();
  KyrIOrxObject* point = Point(5);
  KyrOrxObject* body = brep.Body();
  // Read before Create, so that the detector's own reference shows as the difference of one below.
  const unsigned long bodyRefs = body->GetRefCount();
  Detector leaks = Create();
  const KyrListPtrKyrIOrxObject& free = leaks->GetInitialFreeObjects();
  // An absent body would give 0, which is also less than the point's index; the reference count
  // checked below shows that the body really is in the list.
  EXPECT_LT(free.Locate(body->GetInterface()), free.Locate(point));
  EXPECT_EQ(free.Locate(brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0))->GetInterface()),
            0);
  EXPECT_EQ(body->GetRefCount(), bodyRefs + 1);
  // Nothing else uses the point, so this one use is the detector's reference.
  EXPECT_EQ(point->GetImpl(0)->GetUseCount(), 1u);
  // The body's own members hold references on it: it is free all the same.
  EXPECT_EQ(body->GetUseCount(), static_cast<unsigned>(brep.Body()->GetNbCircleMembers()) + 1);
}

// Leaks ------------------------------------------------------------------------------------------

TEST_F(KyrIOrxObjectLeaksTest, UnreferencedObjectsMadeAfter_AreLeaksInCreationOrderUnlessKept) {
  KyrTestBrep brep(factory_);
  brep.MakeClosedCube();
  Detector leaks = Create();
  KyrIOrxObject* point = Point(3);
  KyrIOrxObject* line = Line(4)->GetInterface();
  const unsigned long lineRefs = line->GetImpl(0)->GetRefCount();
  // The cube was there before the detector and is reached from its free body, so just the two
  // later objects are named.
  EXPECT_EQ(Leaks(*leaks), (Objects{point, line}));
  EXPECT_EQ(line->GetImpl(0)->GetRefCount(), lineRefs);  // the leak list holds no reference
  EXPECT_EQ(Leaks(*leaks, List({line})), Objects{point});
  EXPECT_EQ(Leaks(*leaks, List({point, line})), Objects{});
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// A kept object keeps what it needs to be streamed: the point keeps its curve; the body, every
// cell and geometry of its model.
TEST_F(KyrIOrxObjectLeaksTest, ObjectToKeep_ExcludesEverythingItNeedsToBeStreamed) {
  // Made on an empty factory, the detector has no initial object to mark from, so what is excluded
  // below is excluded by the keep list alone.
  Detector leaks = Create();
  KyrLine* line = Line(1);
  KyrIOrxObject* onCurve = factory_.CreatePointOnCurve(line, KyrCrvParam(0.5))->GetInterface();
  // The line is named although the point on curve uses it: being used by an object that is itself
  // unmarked does not save it.
  EXPECT_EQ(Leaks(*leaks), (Objects{line->GetInterface(), onCurve}));
  EXPECT_EQ(Leaks(*leaks, List({onCurve})), Objects{});

  KyrTestBrep brep(factory_);
  brep.MakeClosedCube();
  const std::vector<KyrIOrxObject*> made = Leaks(*leaks, List({onCurve}));
  // The cells alone make 8 + 12 + 6 = 26, and the body, which is named too, takes the count past
  // that before any geometry.
  EXPECT_GT(made.size(), 26u);  // 8 vertices, 12 edges, 6 faces at least
  EXPECT_EQ(made.front(), brep.Body()->GetInterface());
  EXPECT_EQ(Leaks(*leaks, List({onCurve, brep.Body()->GetInterface()})), Objects{});
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// An object that the caller held when the detector was made is not free: nothing of the
// detector reaches it, so it is named unless it is kept.
TEST_F(KyrIOrxObjectLeaksTest, ObjectHeldAtCreation_IsNamedUnlessKept) {
  KyrIOrxObject* held = Point(1);
  // This reference must be taken before Create: it is what makes the point count as used and stay
  // out of the initial free objects.
  held->AddRef();
  Detector leaks = Create();
  EXPECT_EQ(leaks->GetInitialFreeObjects().Size(), 0);
  EXPECT_EQ(Leaks(*leaks), Objects{held});
  EXPECT_EQ(Leaks(*leaks, List({held})), Objects{});
  leaks.reset();
  held->Release();
}

// Objects that cannot be marked from ----------------------------------------------------------

struct UnusableRow {
  const char* name;
  // Makes the object to keep (may be null) once the detector exists.
  KyrIOrxObject* (*make)(KyrGeoFactory& factory, KyrGeoFactory& other);
  // Whether the test holds the only reference on it, to release at the end.
  bool held;
  // Null reports expected from the first ComputeLeaks that is given the object.
  long reports;
};
// GoogleTest finds this function by argument-dependent lookup and prints the row's name in place
// of its raw bytes.
void PrintTo(const UnusableRow& row, std::ostream* os) { *os << row.name; }

// Adds the parameter through WithParamInterface because the base fixture is already a
// ::testing::Test; TestWithParam would bring in a second one.
class KyrIOrxObjectLeaksUnusableTest : public KyrIOrxObjectLeaksTest,
                                       public ::testing::WithParamInterface<UnusableRow> {};

TEST_P(KyrIOrxObjectLeaksUnusableTest, ObjectToKeep_SkippedAndTheOthersStillCount) {
  Detector leaks = Create();
  KyrGeoFactory other;
  KyrIOrxObject* keep = GetParam().make(factory_, other);
  KyrIOrxObject* point = Point(2);
  // The point is kept beside the unusable object, so an empty result shows that skipping one entry
  // does not end the marking from the list.
  EXPECT_EQ(Leaks(*leaks, List({point, keep})), Objects{});
  // Checked after exactly one ComputeLeaks, before the next call can add to the count.
  EXPECT_EQ(KyrOrxnullHooks::Count(), GetParam().reports);
  // With the unusable object alone in the keep list the point is named again, and the unusable
  // object itself is not.
  EXPECT_EQ(Leaks(*leaks, List({keep})), Objects{point});
  if (GetParam().held) keep->Release();
}

// The lambdas capture nothing and so convert to the function pointer in the row. The first one
// spells out its return type because a bare nullptr would be deduced as std::nullptr_t. The last
// lambda turns the row names into test names, so they must stay unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrIOrxObjectLeaksUnusableTest,
    ::testing::Values(
        UnusableRow{"Null", [](KyrGeoFactory&, KyrGeoFactory&) -> KyrIOrxObject* { return nullptr; },
                    false, 1},
        UnusableRow{"Removed",
                    [](KyrGeoFactory& f, KyrGeoFactory&) {
                      KyrOrxObject* p = f.CreateCartesianPoint(KyrMathPoint(9, 9, 9));
                      // Taken before Remove, this reference keeps the object allocated, so
                      // GetInterface can still be called on it afterwards; the test releases it at
                      // its end.
                      p->AddRef();
                      f.Remove(p);
                      return p->GetInterface();
                    },
                    true, 1},
        UnusableRow{"OfAnotherFactory",
                    [](KyrGeoFactory&, KyrGeoFactory& o) {
                      // A live object that belongs to the other factory: it is skipped without a
                      // null report, hence the 0.
                      return o.CreateCartesianPoint(KyrMathPoint(0, 0, 0))->GetInterface();
                    },
                    false, 0}),
    [](const ::testing::TestParamInfo<UnusableRow>& info) { return std::string(info.param.name); });

TEST_F(KyrIOrxObjectLeaksTest, InitialFreeObjectRemovedMeanwhile_ReportedOnceAndNotMarked) {
  KyrIOrxObject* gone = Point(1);
  KyrIOrxObject* stays = Point(2);
  Detector leaks = Create();
  ASSERT_EQ(leaks->GetInitialFreeObjects().Size(), 2);
  // The list is indexed from 1, so 2 is the second point made.
  EXPECT_EQ(leaks->GetInitialFreeObjects()[2], stays);
  factory_.Remove(gone->GetImpl(0));  // the detector's reference keeps it allocated
  EXPECT_EQ(Leaks(*leaks), Objects{});  // the one that stays is still marked from
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

TEST_F(KyrIOrxObjectLeaksTest, NullFactory_ReportedAndComputesNothing) {
  Detector leaks(KyrIOrxObjectLeaks::Create(nullptr));
  ASSERT_NE(leaks, nullptr);
  // Create reports the null factory yet still returns a detector. The count is cumulative:
  // ComputeLeaks adds its own report and brings it to 2.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_EQ(leaks->GetFactory(), nullptr);
  EXPECT_EQ(Leaks(*leaks), Objects{});
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
}

// A platform error met while marking from one object is flushed and the next object is still
// marked from (the walk goes last to first, so the line is marked after the failing object);
// any other error passes through.
TEST_F(KyrIOrxObjectLeaksTest, PlatformErrorWhileMarking_FlushedAndTheWalkGoesOn) {
  KyrIOrxObject* line = Line(0)->GetInterface();
  // Made second, it stands at 2 in the free list, so the backward walk meets it before the line.
  // Were the walk to stop at its error, the line would stay unmarked and be named. The empty
  // result also shows that the failing object itself is not named.
  new UnwritableObject<KyrInputError>(&factory_);
  Detector leaks = Create();
  ASSERT_EQ(leaks->GetInitialFreeObjects().Size(), 2);
  EXPECT_EQ(leaks->GetInitialFreeObjects()[1], line);
  EXPECT_EQ(Leaks(*leaks), Objects{});
}

TEST_F(KyrIOrxObjectLeaksTest, OtherErrorWhileMarking_PassesThrough) {
  new UnwritableObject<StdFailure>(&factory_);
  Detector leaks = Create();
  KyrListPtrKyrIOrxObject out;
  // The detector can still be cleaned after the throw: its deleter does so at the end of the test.
  EXPECT_THROW(leaks->ComputeLeaks({}, out), StdFailure);
}

// Clean and copies -------------------------------------------------------------------------------

TEST_F(KyrIOrxObjectLeaksTest, CleanTwice_ReleasesOnceAndLeavesNothingToCompute) {
  KyrOrxObject* point = Point(1)->GetImpl(0);
  const unsigned long refs = point->GetRefCount();
  Detector leaks = Create();
  EXPECT_EQ(point->GetRefCount(), refs + 1);
  leaks->Clean();
  EXPECT_TRUE(leaks->IsCleaned());
  EXPECT_EQ(point->GetRefCount(), refs);
  // Clean also drops the factory, so the later ComputeLeaks ends like that of a detector made on
  // null: an empty list and one report, the single one counted at the end.
  EXPECT_EQ(leaks->GetFactory(), nullptr);
  EXPECT_EQ(leaks->GetInitialFreeObjects().Size(), 0);
  leaks->Clean();
  EXPECT_EQ(point->GetRefCount(), refs);
  EXPECT_EQ(Leaks(*leaks), Objects{});
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

TEST_F(KyrIOrxObjectLeaksTest, Copy_SharesItsSourceReferencesWhichAreReleasedOnce) {
  KyrOrxObject* point = Point(1)->GetImpl(0);
  const unsigned long refs = point->GetRefCount();
  Detector source = Create();
  Detector copy(new KyrIOrxObjectLeaks(*source));
  ASSERT_NE(copy, nullptr);
  // One reference above the start and not two: copying shares the source's references and adds
  // none.
  EXPECT_EQ(point->GetRefCount(), refs + 1);
  EXPECT_EQ(copy->GetFactory(), &factory_);
  EXPECT_EQ(copy->GetInitialFreeObjects(), source->GetInitialFreeObjects());
  // Source and copy are both open here, and the search answers the copy, which was opened last.
  EXPECT_EQ(KyrOrxTransaction::TrueSearch(KyrIOrxObjectLeaks::kKind), copy.get());
  KyrIOrxObject* later = Point(2);
  EXPECT_EQ(Leaks(*copy), Objects{later});

  copy->Clean();
  EXPECT_EQ(point->GetRefCount(), refs);
  source->Clean();  // finds the shared references released: nothing released twice
  EXPECT_EQ(point->GetRefCount(), refs);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrIOrxObjectLeaksTest, SourceCleaned_CopyComputesNothingAfterANullReport) {
  Point(1);
  Detector source = Create();
  Detector copy(new KyrIOrxObjectLeaks(*source));
  source->Clean();
  // Being cleaned is a state of one detector, while the references are shared. The copy still
  // answers false, but its source has released what it would mark from.
  EXPECT_FALSE(copy->IsCleaned());
  EXPECT_EQ(Leaks(*copy), Objects{});
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

TEST_F(KyrIOrxObjectLeaksTest, Assignment_ReleasesTheTargetsOwnReferencesThenShares) {
  // Declared before the detectors and so destroyed after them; the target holds a reference on an
  // object of this factory until the assignment.
  KyrGeoFactory other;
  KyrOrxObject* mine = Point(1)->GetImpl(0);
  KyrOrxObject* theirs = other.CreateCartesianPoint(KyrMathPoint(0, 0, 0));
  const unsigned long mineRefs = mine->GetRefCount();
  const unsigned long theirsRefs = theirs->GetRefCount();
  Detector source = Create();
  Detector target(KyrIOrxObjectLeaks::Create(&other));
  EXPECT_EQ(theirs->GetRefCount(), theirsRefs + 1);
  *target = *source;
  // The target's own reference is given back by the assignment itself, before any Clean.
  EXPECT_EQ(theirs->GetRefCount(), theirsRefs);
  EXPECT_EQ(mine->GetRefCount(), mineRefs + 1);
  EXPECT_EQ(target->GetFactory(), &factory_);
  target->Clean();
  source->Clean();
  // Both detectors were cleaned, yet the count returns exactly to its start, so the shared
  // reference was released once.
  EXPECT_EQ(mine->GetRefCount(), mineRefs);
}

TEST_F(KyrIOrxObjectLeaksTest, DeletedUncleaned_TheLastCopyReleases) {
  KyrOrxObject* point = Point(1)->GetImpl(0);
  const unsigned long refs = point->GetRefCount();
  // Raw pointers are used here because the Detector deleter calls Clean, and this test is about
  // deletion without it.
  KyrIOrxObjectLeaks* source = KyrIOrxObjectLeaks::Create(&factory_);
  auto* copy = new KyrIOrxObjectLeaks(*source);
  delete copy;
  // The source still shares the reference, so deleting the copy releases nothing; deleting the
  // last holder does.
  EXPECT_EQ(point->GetRefCount(), refs + 1);
  delete source;
  EXPECT_EQ(point->GetRefCount(), refs);
}

TEST_F(KyrIOrxObjectLeaksTest, Transaction_OpenOfKindFourAndPooledInTemp) {
  // Taken as a baseline, so that the checks measure this test's detector alone, whatever else is
  // live in the pool.
  const long live = KyrOrxPoolStats::Live("KyrIOrxObjectLeaks");
  {
    Detector leaks = Create();
    // Written as the number and not as kKind, so a change of the constant's value makes this test
    // fail.
    EXPECT_EQ(KyrOrxTransaction::TrueSearch(4), leaks.get());
    EXPECT_EQ(leaks->GetKind(), 4);
    EXPECT_EQ(leaks->GetObject(), nullptr);
    EXPECT_EQ(KyrOrxPoolStats::Live("KyrIOrxObjectLeaks"), live + 1);
    EXPECT_EQ(KyrOrxPoolStats::Family("KyrIOrxObjectLeaks"), kyrorxPoolTEMP);
    EXPECT_EQ(KyrOrxPoolStats::BlockCount("KyrIOrxObjectLeaks"), 3);
    leaks->Clean();
    EXPECT_EQ(KyrOrxTransaction::TrueSearch(4), leaks.get());  // closed when deleted
  }
  // Leaving the block ran the deleter: deletion, and not Clean, closes the transaction and gives
  // the pool its object back.
  EXPECT_EQ(KyrOrxTransaction::TrueSearch(4), nullptr);
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrIOrxObjectLeaks"), live);
}
