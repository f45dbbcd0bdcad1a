/*
 * Fills the upward-link table from a downward scan of the model. A scan subclass overrides the
 * accept hooks, and each hook turns the pair it is handed into one AddLink call. AddLinksBelow
 * first registers the starting objects as keys, queues them in the scan, and then runs it once for
 * all of them.
 */
#include "HashTableAssocUpwardLinks.h"
#include "KyrGeometry.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrScanTopo.h"
#include "KyrTopology.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqTopology.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInFace.h"
#include "KyrVqVertexInVolume.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"

namespace {

// A scan that accepts everything and writes every link it is handed into the table.
class LinkRecorder : public KyrScanTopo {
 public:
  LinkRecorder(HashTableAssocUpwardLinks& table, int sizeHint)
      : KyrScanTopo(sizeHint), table_(table) {}

 protected:
  // The hooks receive the upper object first and the lower one second; Add takes them the other
  // way round, because the lower object is the key.
  bool AcceptVertexOfVertexInFace(KyrVqVertexInFace* domain, KyrVqVertex* vertex) override {
    return Add(vertex, domain);
  }
  bool AcceptVertexOfVertexInVolume(KyrVqVertexInVolume* domain, KyrVqVertex* vertex) override {
    return Add(vertex, domain);
  }
  bool AcceptEdgeOfWire(KyrVqWire* wire, KyrVqEdge* edge, short side) override {
    return Add(edge, wire, side);
  }
  bool AcceptEdgeOfLoop(KyrVqLoop* loop, KyrVqEdge* edge, short side,
                        KyrGeometry* geometry) override {
    return Add(edge, loop, side, geometry);
  }
  bool AcceptFaceOfShell(KyrVqShell* shell, KyrVqFace* face, short orientation) override {
    return Add(face, shell, orientation);
  }
  bool AcceptVolumeOfLump(KyrVqLump* lump, KyrVqVolume* volume) override {
    return Add(volume, lump);
  }
  bool AcceptVertexOfEdge(KyrVqEdge* edge, KyrVqVertex* vertex, short end,
                          KyrOrxObject* endData) override {
    return Add(vertex, edge, end, endData);
  }
  bool AcceptDomainOfCell(KyrVqTopology* cell, KyrVqDomain* domain, short location) override {
    return Add(domain, cell, location);
  }

 private:
  // Answers true in every case, so no hook refuses an object. Hooks without a code or other object
  // rely on the defaults, kNoLinkCode and null.
  bool Add(KyrOrxObject* key, KyrOrxObject* upper,
           int code = HashTableAssocUpwardLinks::kNoLinkCode, KyrOrxObject* other = nullptr) {
    table_.AddLink(key, upper, code, other);
    return true;
  }

  HashTableAssocUpwardLinks& table_;
};

}  // namespace

void HashTableAssocUpwardLinks::AddLinksBelow(const KyrListPtrKyrTopology& topologies, int sizeHint,
                                              int flag) {
  LinkRecorder scan(*this, sizeHint);
  scan.SetUseUndeterminedSides(flag != 0);
  for (KyrTopology* topology : topologies) {
    KyrVqTopology* object =
        topology ? KyrOrxTopologyImpl::GetImplementVqTopology(topology) : nullptr;
    if (!object) continue;
    // The null upper makes the starting object a key without links, so it is present even if the
    // scan finds nothing above it.
    AddLink(object, nullptr);
    scan.AddVqCell(object);
  }
  // Links go straight into the table while the scan runs, so those recorded before a throw remain.
  // Calling again on the same topology appends its links a second time.
  scan.Run();
}
