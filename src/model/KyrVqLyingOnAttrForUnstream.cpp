/*
 * Keeps objects waiting on an edge domain or a model vertex until that owner can resolve them.
 * Readers fetch or create the attribute on the owner and add entries to its lists; a resolve call
 * later moves the lists out, removes the attribute and treats the entries in order. The class
 * identifier is secured once, at load.
 */
#include "KyrVqLyingOnAttrForUnstream.h"

#include "KyrOrxAttrId.h"
#include "KyrOrxObject.h"
#include "KyrOrxnull.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdLyingOnRecords.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqVertex.h"

namespace {
// The identifier stays registered until the process ends.
KyrOrxAttrId& Id() {
  // Built on the first call, so it is ready whenever static initialization first needs it.
  static KyrOrxAttrId* id = new KyrOrxAttrId;
  return *id;
}
// Both variables have constant initializers, so they hold these values before any load-time call
// reads them.
const KyrOrxAttributeDef* gDefinition = nullptr;
short gMarker = 0;
}  // namespace

KyrVqLyingOnAttrForUnstream::KyrVqLyingOnAttrForUnstream()
    : KyrOrxAttribute("KyrVqLyingOnAttrForUnstream") {}

KyrVqLyingOnAttrForUnstream::~KyrVqLyingOnAttrForUnstream() = default;

short KyrVqLyingOnAttrForUnstream::KyrOrxAttrIdSecureInit() {
  // A marker other than 0 means the work is done or under way: it is set before SecureInit, so a
  // nested call returns at once.
  if (gMarker != 0) return gMarker;
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrVqLyingOnAttrForUnstream", "NoAppDef", KyrOrxAttrId::Root("KyrOrxAttribute"),
                  1, &KyrVqLyingOnAttrForUnstream::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrVqLyingOnAttrForUnstream::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrVqLyingOnAttrForUnstream::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrVqLyingOnAttrForUnstream::CreateAttribute() {
  return new KyrVqLyingOnAttrForUnstream();
}

const KyrOrxAttrId& KyrVqLyingOnAttrForUnstream::GetOrxAttrId() const { return GetId(); }

const KyrOrxAttributeDef* KyrVqLyingOnAttrForUnstream::GetAttributeDefinition() const {
  return GetAttributeDef();
}

KyrVqLyingOnAttrForUnstream* KyrVqLyingOnAttrForUnstream::Get(const KyrOrxObject* object) {
  if (!object) return nullptr;
  for (KyrOrxAttribute* a : object->GetAttributes())
    if (auto* attr = dynamic_cast<KyrVqLyingOnAttrForUnstream*>(a)) return attr;
  return nullptr;
}

KyrVqLyingOnAttrForUnstream* KyrVqLyingOnAttrForUnstream::GetOrCreate(KyrOrxObject* object) {
  if (!object) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  // Looking first keeps one attribute per object, so all entries for an owner gather in the same
  // lists.
  if (KyrVqLyingOnAttrForUnstream* found = Get(object)) return found;
  auto* attr = new KyrVqLyingOnAttrForUnstream();
  object->AddAttribute(attr);
  attr->Release();  // the object's chain now holds the only reference
  return attr;
}

void KyrVqLyingOnAttrForUnstream::Remove(KyrOrxObject* object) {
  if (!object) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  if (KyrVqLyingOnAttrForUnstream* attr = Get(object)) object->RemoveAttribute(attr);
}

void KyrVqLyingOnAttrForUnstream::AddPendingLimitVertex(KyrSubdConfusionLimitVertex* limit,
                                                        int number, unsigned char side,
                                                        unsigned char corner) {
  limits_.push_back({limit, number, side, corner});
}

void KyrVqLyingOnAttrForUnstream::ResolveOnEdgeDomain(KyrVqEdgeDomain* domain) {
  KyrVqLyingOnAttrForUnstream* attr = Get(domain);
  // A null domain also ends here, because Get answers null for it.
  if (!attr) return;
  // The lists are taken first: a restoration may not add to them, and the attribute goes
  // whatever the restorations raise.
  const std::vector<KyrSubdConfusedEdge*> edges = std::move(attr->edges_);
  const std::vector<KyrSubdIntersectionVertex*> vertices = std::move(attr->vertices_);
  // Removal destroys the attribute, so `attr` must not be used from here on; the loops below read
  // only the local lists.
  Remove(domain);
  for (KyrSubdConfusedEdge* edge : edges) {
    if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
    edge->RestoreLyingOn();
  }
  for (KyrSubdIntersectionVertex* vertex : vertices) {
    if (!vertex) KyrSubdBlockThrowInternalError(0x2000d);
    vertex->RestoreLyingOn();
  }
}

void KyrVqLyingOnAttrForUnstream::ResolveOnVertex(KyrVqVertex* vertex) {
  KyrVqLyingOnAttrForUnstream* attr = Get(vertex);
  if (!attr) return;
  // The list is moved out before Remove for the same reason as in ResolveOnEdgeDomain.
  const std::vector<PendingLimit> limits = std::move(attr->limits_);
  Remove(vertex);
  for (const PendingLimit& pending : limits) {
    if (!pending.limit) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdIntersectionVertex* owner = vertex->GetIV(pending.number);
    // A number that matches no intersection vertex drops that entry alone. If 3 finds nothing, its
    // limit vertex stays unattached and the next entry is still handled.
    if (!owner) continue;
    KyrSubdAttachConfusionLimitFromBytes(pending.limit, pending.side, pending.corner, owner);
  }
}

namespace {
// The initializer exists for its call, which secures the identifier at load; later explicit calls
// just get the marker back.
[[maybe_unused]] const short gSecuredAtLoad = KyrVqLyingOnAttrForUnstream::KyrOrxAttrIdSecureInit();
}  // namespace
