// The wire's class: its tie, identity, copies and the engine-side operations.

#include "KyrVqWire.h"

#include "KyrBody.h"
#include "KyrEdge.h"
#include "KyrObjectModel.h"
#include "KyrOrxTie.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrVertex.h"
#include "KyrVqEdgeDomain_SubdWalks.h"
#include "KyrWire.h"

using KyrVqEdgeDomainSubdWalks::ForEachEdge;
using KyrVqEdgeDomainSubdWalks::ForEachGap;

namespace {
/// Presents `KyrWire` on a `KyrVqWire`.
class TIEKyrWireKyrVqWire : public KyrOrxTie<KyrWire> {
 public:
  explicit TIEKyrWireKyrVqWire(KyrVqWire* impl) : KyrOrxTie<KyrWire>(impl) {}

  void InsertEdge(KyrEdge* edge, unsigned int position, short orientation) override {
    Wire()->InsertEdge(edge, position, orientation, 0);
  }
  int GetVertexRank(KyrVertex* vertex) override { return Wire()->GetVertexRank(vertex); }
  KyrVertex* GetVertex(int rank) override { return Wire()->GetVertex(rank); }
  void GetExtremities(KyrVertex** start, KyrVertex** end, KyrMathVector* startTangent,
                      KyrMathVector* endTangent) override {
    Wire()->GetExtremities(start, end, startTangent, endTangent);
  }
  unsigned char IsClosed() override { return Wire()->IsClosed(); }
  void ChangeClosureVertex(KyrVertex* vertex) override { Wire()->ChangeClosureVertex(vertex); }
  unsigned char CheckWireSelfIntersection(KyrSurface* surface, KyrBody* body) override {
    return Wire()->CheckWireSelfIntersection(surface, KyrOrxTopologyImpl::GetImplementVqBody(body));
  }

 private:
  KyrVqWire* Wire() const { return static_cast<KyrVqWire*>(impl_); }
};

KyrFillDictionary sKyrWireBinding(KyrVqWire::MetaObject(), KyrWire::MetaObject(),
                                  &CreateTIEKyrWireKyrVqWire, nullptr, 1);
}  // namespace

KyrBaseUnknown* CreateTIEKyrWireKyrVqWire(void* implementation, void*) {
  return Tie_Construct<TIEKyrWireKyrVqWire, KyrVqWire>(implementation);
}

KYR_VQ_DEFINE_META(KyrVqWire, KyrVqEdgeDomain)
KYR_VQ_DEFINE_CONCRETE(KyrVqWire, 0x8113005u, kyrorxPoolTOPO, 100)

KyrVqWire::KyrVqWire(KyrOrxContainer* container) : KyrVqEdgeDomain(container, 3, nullptr) {
  BindTieFromDictionary(MetaObject());
}

KyrVqWire::~KyrVqWire() {
  subdVolume_ = nullptr;
  // As a loop: a wire whose last reference went outside the factory's close was never cleared,
  // and its edge curves go with it, or nothing frees them.
  ReleaseChainedEdgeCurves();
}

bool KyrVqWire::_IsStreamable(int, unsigned char& flag) const {
  flag = 1;
  return true;
}

int KyrVqWire::GetType() const { return 502; }

int KyrVqWire::GetStaticMemoryBytes() const { return static_cast<int>(sizeof(KyrVqWire)); }

// Copies ----------------------------------------------------------------------------------------

// Engine-side operations ------------------------------------------------------------------------

// The gaps of the wire hand their intersection vertices across their junctions, then each edge's
// far end absorbs the duplicates of the next vertex around it.
void KyrVqWire::SingleEliminateRedondancy() {
  ForEachGap(this, [](KyrSubdVirtualEdge* gap) { gap->SingleEliminateRedondancy(); });
  ForEachEdge(this,
              [](KyrSubdBoundingEdge* edge) { edge->EliminateIntersectionRedondancy2x2FromWire(); });
}
