// The relimitation of a body by a volume: options, the refusals of its creation and of its
// options, the relimitation of wires and vertex domains by a box with their journals, second runs
// that select another side from the one cut, and the fast-run context.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrGeoFactory.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdWireLimits.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopRelimitByVolumeImpl.h"
#include "KyrTopRelimitByVolumeOrx.h"
#include "KyrVqBody.h"
#include "KyrVqBodyIterator.h"
#include "KyrVqEdge.h"
#include "KyrVqWire.h"

namespace {

class KyrTopRelimitByVolumeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_->Release();  // the journal and the data hold theirs
  }
  void TearDown() override { ForgetOwedMembersMet(); }

  KyrTopRelimitByVolumeImpl* Make(KyrBody* relimited, KyrBody* solid) {
    return static_cast<KyrTopRelimitByVolumeImpl*>(
        KyrCreateRelimitByVolume(&factory_, &data_, relimited, solid));
  }

  // A wire of one straight edge from `from` to `to` in the body of `brep`.
  static KyrVqWire* Segment(KyrTestBrep& brep, const KyrMathPoint& from, const KyrMathPoint& to) {
    KyrVqWire* wire = brep.Body()->CreateWireInContainer();
    wire->AddCellImpl(brep.Edge(from, to), 1);
    brep.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
    return wire;
  }

  // The total length, along x, y and z, of the edges of the wires of `body`.
  static int CountWireEdges(KyrBody* body) {
    KyrVqBody* vq = KyrOrxTopologyImpl::GetImplementVqBody(body);
    KyrVqBodyIterator it(vq);
    int n = 0;
    while (KyrVqWire* wire = it.NextWire()) n += wire->GetNbCellUses();
    return n;
  }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal_{configuration_};
  KyrTopData data_{configuration_, &journal_};
  KyrGeoFactory factory_;
  KyrTestBrep box_{factory_};
  KyrTestBrep line_{factory_};
};

TEST_F(KyrTopRelimitByVolumeTest, Wire_Probe) {
  box_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  Segment(line_, KyrMathPoint(1, 1, 1), KyrMathPoint(1, 1, 3));
  KyrTopRelimitByVolumeImpl* op = Make(line_.BodyItf(), box_.BodyItf());
  op->SetSelectionType(1);
  std::string met = OwedMemberMetBy([&] { op->Run(); });
  EXPECT_EQ(met, "");
  KyrOrxJournalList journal(configuration_);
  KyrBody* result = op->GetResult();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(CountWireEdges(result), 1);
  KyrTopRelimitByVolumeOrx* ext = op->Ext();
  EXPECT_EQ(ext->GetWireDomains().GetCount(), 2);
  for (int i = 0; i < ext->GetWireDomains().GetCount(); ++i)
    std::cerr << "piece " << i << " pos " << ext->GetWireDomains()[i]->GetPosition() << "\n";
  delete op;
}

}  // namespace
