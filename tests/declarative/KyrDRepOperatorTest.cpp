// The operators of the declarative representation: the access right to live bodies by
// configuration level and by grant, the planes of symmetry and their input record, and the
// transfers from one operator to another.

#include <gtest/gtest.h>

#include <sstream>

#include "KyrDRepBehavior.h"
#include "KyrDRepExtTopOperator.h"
#include "KyrDRepLabelTestFixture.h"
#include "KyrDRepOperator.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathStreamImpl.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"

namespace {

// Hands the base constructor a newly made extension with a null second argument. Ext() finds it
// again through the static lookup, so each test that calls it also exercises that lookup.
class KyrTestDRepOperator : public KyrDRepOperator {
 public:
  KyrTestDRepOperator(KyrGeoFactory* factory, const KyrTopData* data)
      : KyrDRepOperator(factory, data, new KyrDRepExtTopOperator(factory, nullptr)) {}
  KyrDRepExtTopOperator* Ext() { return KyrDRepExtTopOperator::RetrieveDRepTopExtensible(this); }
};

// Derives from KyrTopOperator directly and passes no extension, which makes it the negative case
// for the lookup and the transfers.
class KyrPlainOperator : public KyrTopOperator {
 public:
  KyrPlainOperator(KyrGeoFactory* factory, const KyrTopData* data)
      : KyrTopOperator(factory, data, KyrBodyFreezeMode_Off) {}
};

// Operators are ended by Release() rather than delete. Taking the KyrOrxOperator base lets one
// deleter serve both operator classes, and it also runs when an ASSERT leaves the test early.
struct Releaser {
  void operator()(KyrOrxOperator* op) const { op->Release(); }
};

class KyrDRepOperatorTest : public KyrBoxLabelFixture {
 protected:
  // The configuration is kept in the fixture, so it outlives the operators held as locals in a
  // test body, while the KyrTopData lasts only until this function returns.
  std::unique_ptr<KyrTestDRepOperator, Releaser> Make(int level) {
    configurations_.emplace_back(std::make_unique<KyrSoftwareConfiguration>(level));
    KyrTopData data(configurations_.back().get());
    return std::unique_ptr<KyrTestDRepOperator, Releaser>(new KyrTestDRepOperator(&factory_, &data));
  }
  KyrPlane* Plane(double z) {
    return factory_.CreatePlane(KyrMathPoint(0, 0, z), KyrMathDirection(0, 0, 1));
  }
  // Held by pointer so that growth of the vector does not move a configuration whose address was
  // already given out. The last entry belongs to the latest Make call.
  std::vector<std::unique_ptr<KyrSoftwareConfiguration>> configurations_;
};

TEST_F(KyrDRepOperatorTest, LiveBodyAccess_ByLevelAndByGrant) {
  const int protection = KyrOrxVersionLevel_Tessform_LiveBodyProtection;
  struct Row {
    int level;
    bool open;
  };
  // The boundary is exact: protection - 1 is still open, protection itself is already closed.
  for (const Row& row : {Row{protection - 1, true}, Row{protection, false}, Row{protection + 5, false}}) {
    auto op = Make(row.level);
    EXPECT_EQ(op->GetLiveBodyAllowed(), row.open) << row.level;
    EXPECT_EQ(op->GetLiveBodyOrx(brep_.BodyItf()) != nullptr, row.open) << row.level;
    // The grant wins over the level: even at protection + 5 the live body is now returned, though
    // a null body still gives null.
    op->SetLiveBodyAllowed(true);
    EXPECT_EQ(op->GetLiveBodyOrx(brep_.BodyItf()), static_cast<KyrLiveBody*>(live_));
    EXPECT_EQ(op->GetLiveBodyOrx(nullptr), nullptr);
    // Initialising withdraws the right whatever the level, so the first row, which began open,
    // ends closed too.
    op->Ext()->InitDRepOperator();
    EXPECT_FALSE(op->GetLiveBodyAllowed());
  }
}

TEST_F(KyrDRepOperatorTest, PlanesOfSymmetry_OneByAppend_InputRecordWritesTheFirst) {
  auto op = Make(KyrOrxVersionLevel_Tessform_LiveBodyProtection);
  KyrPlane* a = Plane(0);
  KyrPlane* b = Plane(1);
  KyrPlane* c = Plane(2);
  op->AppendPlaneOfSymmetry(a);
  op->AppendPlaneOfSymmetry(b);
  // The second append replaced the first plane instead of adding to it. Lists count from 1, so the
  // size is asserted before the element is read.
  ASSERT_EQ(op->Ext()->GetPlanesOfSymmetry().Size(), 1);
  EXPECT_EQ(op->Ext()->GetPlanesOfSymmetry()[1], b);
  EXPECT_THROW(op->Ext()->AppendPlaneOfSymmetry(nullptr), KyrTopOpInError);
  KyrListPtrKyrPlane three;
  // With c first, the plane expected from the record is neither the first created nor the last
  // appended.
  three.Append(c);
  three.Append(a);
  three.Append(b);
  op->SetListOfPlaneOfSymmetry(three);
  op->SetLiveBodyAllowed(true);
  KyrOrxStream out;
  StartWriting(out, 0);
  op->Ext()->WriteDRepInputData(out);
  const std::vector<uint8_t> bytes = out.GetImpl()->TakeBytes();
  // At this level the right starts closed, so finding it open after the read shows that it came
  // from the record.
  auto read = Make(KyrOrxVersionLevel_Tessform_LiveBodyProtection);
  KyrOrxStream in;
  StartReading(in, bytes, 0);
  KyrDRepExtTopOperator::ReadDRepInputData(read->Ext(), in, &factory_);
  EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
  EXPECT_TRUE(read->GetLiveBodyAllowed());
  ASSERT_EQ(read->Ext()->GetPlanesOfSymmetry().Size(), 1);
  // Pointer equality: the factory resolves the record to the existing plane, not to a copy.
  EXPECT_EQ(read->Ext()->GetPlanesOfSymmetry()[1], c);
  // Without factory, or with a tag that names no plane, the record is refused.
  KyrOrxStream blind;
  StartReading(blind, bytes, 0);
  EXPECT_THROW(KyrDRepExtTopOperator::ReadDRepInputData(read->Ext(), blind, nullptr),
               KyrTopOpInError);
  KyrOrxStream wrong;
  StartWriting(wrong, 0);
  wrong.WriteShort(1, "");
  wrong.WriteBoolean(false, "");
  wrong.WriteBoolean(true, "");
  // The tag is that of a face of the box, so the refusal rests on the kind of object.
  wrong.WriteULong(static_cast<uint32_t>(solid_.faces[0]->GetTag()), "");
  const std::vector<uint8_t> face = wrong.GetImpl()->TakeBytes();
  KyrOrxStream faceIn;
  StartReading(faceIn, face, 0);
  EXPECT_THROW(KyrDRepExtTopOperator::ReadDRepInputData(read->Ext(), faceIn, &factory_),
               KyrTopOpInError);
  // The dump lists the planes.
  std::ostringstream text;
  {
    // The inner scope destroys the dump before the text is examined.
    KyrOrxOutput dump(text);
    op->Ext()->Dump(dump);
  }
  // Position 0 requires the dump to begin with this text; whatever follows is left unchecked.
  EXPECT_EQ(text.str().find("KyrDRepExtTopOperator. Access to LiveBody allowed=1\n\n"
                            "  _PlaneOfSymmetry = " + std::to_string(c->GetTag()) + "\n"),
            0u)
      << text.str();
}

TEST_F(KyrDRepOperatorTest, Transfers_BetweenRepresentationOperators) {
  const int protection = KyrOrxVersionLevel_Tessform_LiveBodyProtection;
  auto from = Make(protection);
  auto to = Make(protection);
  from->SetLiveBodyAllowed(true);
  KyrPGMDRepBehavior* behaviour = KyrCreateDRepBehavior(nullptr, 2);
  from->SetDRepBehavior(behaviour);
  KyrDRepExtTopOperator::TransferLiveBodyAccessRights(from.get(), to.get());
  KyrDRepExtTopOperator::TransferDRepBehaviour(from.get(), to.get());
  EXPECT_TRUE(to->GetLiveBodyAllowed());
  EXPECT_EQ(to->Ext()->GetDRepBehavior(), behaviour);
  // An operator of another kind has no representation extension.
  KyrTopData data(configurations_.back().get());
  std::unique_ptr<KyrPlainOperator, Releaser> plain(new KyrPlainOperator(&factory_, &data));
  EXPECT_EQ(KyrDRepExtTopOperator::RetrieveDRepTopExtensible(plain.get()), nullptr);
  EXPECT_EQ(KyrDRepExtTopOperator::RetrieveDRepTopExtensible(nullptr), nullptr);
  // A source without the extension leaves the target untouched, so the right granted by the
  // earlier transfer stays.
  KyrDRepExtTopOperator::TransferLiveBodyAccessRights(plain.get(), to.get());
  EXPECT_TRUE(to->GetLiveBodyAllowed());
  // Both operators outlive the Release below, so each drops its pointer to the shared behaviour
  // first.
  from->SetDRepBehavior(nullptr);
  to->SetDRepBehavior(nullptr);
  behaviour->Release();
}

}  // namespace
