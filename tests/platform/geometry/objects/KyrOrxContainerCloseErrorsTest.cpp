// The close of a container whose objects raise errors while they are cleared or removed: every
// object still goes, the container leaves its removing status and the links it put aside, and
// the error kept arrives at the end (the one of a member not built yet before any other).

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "KyrCartesianPoint.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxEventRemoveComponent.h"
#include "KyrOrxObject.h"
#include "KyrOrxStrongTopologicalLinks.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopObjInternalError.h"

namespace {

enum class Raise { kNone, kPlatform, kOwed };

int gLive = 0;

// A modeler object that holds a reference to the objects it links to, lets them go when it is
// cleared, then raises the error it was given.
class RaisingObject : public KyrOrxObject {
 public:
  static constexpr unsigned int kTypeCode = 0x7000002;
  RaisingObject(KyrOrxContainer* container, Raise raise) : KyrOrxObject(container), raise_(raise) {
    ++gLive;
  }
  ~RaisingObject() override {
    ReleaseLinks();
    --gLive;
  }
  void Link(RaisingObject* other) {
    other->AddRef();
    links_.push_back(other);
  }
  void Clear() override {
    ReleaseLinks();
    KyrOrxObject::Clear();
    if (raise_ == Raise::kPlatform) throw KyrTopObjInternalError(0x20006, "Clear", "RaisingObject");
    if (raise_ == Raise::kOwed) KyrNotYetBuiltThrow("RaisingObject::Clear", __FILE__, __LINE__);
  }
  int IsATypeOf(unsigned int code) const override { return code == kTypeCode ? 1 : 0; }
  unsigned int GetVolatileType() const override { return kTypeCode; }
  KyrOrxObject* NewSameType(KyrOrxContainer*) const override { return nullptr; }
  bool _IsStreamable(int, unsigned char&) const override { return false; }
  void Stream(KyrOrxStream&) const override {}
  void UnStream(KyrOrxStream&, KyrListPtrKyrIOrxObject&) override {}
  int GetType() const override { return 0; }
  int GetStaticMemoryBytes() const override { return static_cast<int>(sizeof(*this)); }

 private:
  void ReleaseLinks() {
    std::vector<RaisingObject*> links;
    links.swap(links_);
    for (RaisingObject* o : links) o->Release();
  }
  Raise raise_;
  std::vector<RaisingObject*> links_;
};

// An observer of the removals of raising objects that refuses the first one it is told of.
class RefuseFirstRemoval : public KyrOrxEventRemoveComponent {
 public:
  explicit RefuseFirstRemoval(KyrOrxContainer* container)
      : KyrOrxEventRemoveComponent(container, RaisingObject::kTypeCode) {}
  void RemovalNotification(KyrIOrxObject*) override {
    if (told_++ == 0) throw KyrTopObjInternalError(0x20006, "RemovalNotification", "Observer");
  }

 private:
  int told_ = 0;
};

enum class Arrives { kNothing, kPlatform, kOwed };

struct CloseErrorRow {
  const char* name;
  std::vector<Raise> raises;  // what the Clear of each object raises, oldest first
  bool readOrder;             // tags restored in reverse: the close walks the ring
  bool strongLinks;           // a point and a line linked strongly beside them
  bool refusingObserver;      // an observer refuses the first removal
  bool byDestructor;          // the factory is destroyed instead of closed
  Arrives arrives;
};
void PrintTo(const CloseErrorRow& row, std::ostream* os) { *os << row.name; }

class KyrOrxContainerCloseErrors : public ::testing::TestWithParam<CloseErrorRow> {};

TEST_P(KyrOrxContainerCloseErrors, EveryObjectGoes_TheStatusEnds_TheKeptErrorArrives) {
  const CloseErrorRow& row = GetParam();
  ForgetOwedMembersMet();
  const int live = gLive;
  auto factory = std::make_unique<KyrGeoFactory>();
  // Each object links to the one before it and the first to the last: a ring of references that
  // only the Clears undo.
  std::vector<RaisingObject*> objects;
  for (Raise raise : row.raises) objects.push_back(new RaisingObject(factory.get(), raise));
  for (std::size_t i = 0; i < objects.size(); ++i)
    objects[i]->Link(objects[(i + objects.size() - 1) % objects.size()]);
  if (row.readOrder) {
    for (std::size_t i = 0; i < objects.size(); ++i)
      ASSERT_TRUE(factory->RestoreTag(objects[i], static_cast<int>(100 + objects.size() - i)));
  }
  if (row.strongLinks) {
    KyrCartesianPoint* point = factory->CreateCartesianPoint(KyrMathPoint(1, 2, 3));
    KyrLine* line = factory->CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    KyrOrxStrongTopologicalLinks::Add(point, line);
  }
  std::unique_ptr<RefuseFirstRemoval> observer;
  if (row.refusingObserver) observer = std::make_unique<RefuseFirstRemoval>(factory.get());

  Arrives arrived = Arrives::kNothing;
  try {
    if (row.byDestructor)
      factory.reset();
    else
      factory->Close();
  } catch (const KyrError& error) {
    arrived = KyrTopObjInternalError::IsNotYetBuilt(error) ? Arrives::kOwed : Arrives::kPlatform;
  }
  observer.reset();
  EXPECT_EQ(arrived, row.arrives);
  EXPECT_EQ(gLive, live) << "every object goes";
  if (factory) {
    EXPECT_EQ(factory->Size(), 0);
    EXPECT_EQ(factory->First(), nullptr);
    EXPECT_FALSE(factory->IsRemovingAll());
    // The factory stays usable: an object made afterwards lives and goes with the next close.
    new RaisingObject(factory.get(), Raise::kNone);
    EXPECT_EQ(factory->Size(), 1);
    EXPECT_NO_THROW(factory->Close());
    EXPECT_EQ(gLive, live);
  }
  // The links put aside by the close came back: another factory's close can put its own aside.
  KyrGeoFactory other;
  KyrOrxStrongTopologicalLinks::Add(
      other.CreateCartesianPoint(KyrMathPoint(0, 0, 1)),
      other.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 1, 0)));
  EXPECT_TRUE(KyrOrxStrongTopologicalLinks::SetAsideForClose(&other));
  KyrOrxStrongTopologicalLinks::EndClose(&other);
  // The marker met is counted, even by a destructor that cannot pass its error on.
  bool owedRaised = false;
  for (Raise raise : row.raises) owedRaised = owedRaised || raise == Raise::kOwed;
  EXPECT_EQ(KyrNotYetBuiltHooks::Count() > 0, owedRaised);
  ForgetOwedMembersMet();
}

const Raise N = Raise::kNone;
const Raise P = Raise::kPlatform;
const Raise O = Raise::kOwed;

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrOrxContainerCloseErrors,
    ::testing::Values(
        CloseErrorRow{"OneClearRaises", {N, P, N, N}, false, false, false, false,
                      Arrives::kPlatform},
        CloseErrorRow{"EveryClearRaises", {P, P, P, P}, false, false, false, false,
                      Arrives::kPlatform},
        CloseErrorRow{"OneClearRaisesInARingOfReadTags", {N, P, N, N}, true, false, false, false,
                      Arrives::kPlatform},
        // Cleared newest first: the platform error comes first, the owed member's after it.
        CloseErrorRow{"OwedMemberAfterAPlatformError", {O, N, N, P}, false, false, false, false,
                      Arrives::kOwed},
        CloseErrorRow{"OwedMemberAfterAPlatformErrorInARingOfReadTags", {O, N, N, P}, true, false,
                      false, false, Arrives::kOwed},
        CloseErrorRow{"ClearRaisesBesideStrongLinks", {N, P}, false, true, false, false,
                      Arrives::kPlatform},
        CloseErrorRow{"ObserverRefusesARemoval", {N, N, N}, false, false, true, false,
                      Arrives::kPlatform},
        CloseErrorRow{"ClearRaisesInTheDestructor", {N, P, P}, false, true, false, true,
                      Arrives::kNothing},
        CloseErrorRow{"OwedMemberInTheDestructor", {O, N}, false, false, false, true,
                      Arrives::kNothing}),
    [](const ::testing::TestParamInfo<CloseErrorRow>& info) { return std::string(info.param.name); });

}  // namespace
