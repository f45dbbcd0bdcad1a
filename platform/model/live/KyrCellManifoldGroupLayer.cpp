/*
 * Implements the group layers and the fixed catalogue that holds them. The catalogue's layers sit
 * in one static table, and every lookup, by index, by identifier or by named getter, returns a
 * pointer into it, so callers share the same mutable objects. A layer's identifier is made the
 * first time it is asked for, and both layer comparison and catalogue search work on the
 * definitions behind those identifiers. Navigator creation is delegated to a function installed on
 * the layer beforehand.
 */
#include "KyrCellManifoldGroupLayer.h"

#include <iterator>

#include "KyrOrxAttrId.h"
#include "KyrOrxOutput.h"

KyrCellManifoldGroupLayer::KyrCellManifoldGroupLayer(const char* name, bool sons, bool contexts)
    : name_(name), sons_(sons), contexts_(contexts) {}

KyrCellManifoldGroupLayer::~KyrCellManifoldGroupLayer() = default;

const KyrOrxAttrId& KyrCellManifoldGroupLayer::GetOrxAttrId() const {
  // The method is const, so the identifier is cached in a mutable member; later calls return the
  // same object, and references to it stay valid.
  if (!id_) {
    id_ = new KyrOrxAttrId;  // the catalogue's layers live as long as the process
    const KyrOrxAttributeDef* definition = nullptr;
    id_->SecureInit(name_, "Orx_DRep_Layer", KyrOrxAttrId::Root("KyrOrxAttribute"), 1, nullptr, 0,
                    definition);
  }
  return *id_;
}

bool KyrCellManifoldGroupLayer::IsSameLayer(const KyrCellManifoldGroupLayer* other) const {
  if (!other) return false;
  // The pointer test comes first because it needs no identifier; the later tests create the
  // identifiers of both layers if they don't exist yet. Two separate objects still match when
  // their identifiers share a definition.
  return other == this || &other->GetOrxAttrId() == &GetOrxAttrId() ||
         other->GetOrxAttrId().GetDefinition() == GetOrxAttrId().GetDefinition();
}

long KyrCellManifoldGroupLayer::CreateNavigators(
    KyrLiveBody* liveBody, KyrTopData& data,
    KyrListPtrKyrCellManifoldGroupNavigator& navigators) const {
  // The navigators are the features': a layer that no feature gave a creation has none.
  if (!creation_) return 0;
  // The layer passes itself, so one creation function can serve several layers. A result of 0 may
  // therefore mean success or no creation installed.
  return creation_(*this, liveBody, data, navigators);
}

bool KyrCellManifoldGroupLayer::AcceptsGroup(const KyrListPtrKyrCellManifold& manifolds,
                                             const KyrListValShort*) const {
  // Only emptiness is tested and the types are ignored; a derived layer can override this with a
  // stricter rule.
  return manifolds.Size() > 0;
}

void KyrCellManifoldGroupLayer::DumpNoEndLine(KyrOrxOutput& out) const {
  out << "Layer " << name_;
}

namespace {
KyrCellManifoldGroupLayer* TheLayers() {
  // Built on the first call, so code running during static initialization can already fetch
  // layers. Row order is the catalogue index: the first row is layer 1.
  static KyrCellManifoldGroupLayer layers[] = {
      {"KyrCellManifoldPatternLayer", true, false},
      {"KyrCellManifoldExtrusionLayer", false, true},
      {"KyrCellManifoldLogoLayer", false, true},
      {"KyrCellManifoldOffsetLayer", true, true},
      {"KyrCellManifoldPairingGroupLayer", true, false},
      {"KyrCellManifoldWallAndBendLayer", false, true},
      {"KyrCellManifoldAdvancedStampLayer", false, true},
      {"KyrDRepGroupThreadLayer", true, false},
      {"KyrCellManifoldRigidBlockLayer", false, false},
      {"KyrCellManifoldContextualGroupLayer", false, true},
  };
  return layers;
}
// Must equal the number of rows above: a larger value would let GetLayer point past the table, a
// smaller one would hide the last rows.
constexpr int kLayerCount = 10;
}  // namespace

int KyrCellManifoldGroupLayerCatalog::GetNumberOfLayer() { return kLayerCount; }

KyrCellManifoldGroupLayer* KyrCellManifoldGroupLayerCatalog::GetLayer(int index) {
  // Index 1 gives row 0 and index 10 gives row 9; 0 and 11 give null.
  return index >= 1 && index <= kLayerCount ? &TheLayers()[index - 1] : nullptr;
}

KyrCellManifoldGroupLayer* KyrCellManifoldGroupLayerCatalog::FindLayer(const KyrOrxAttrId* id) {
  if (!id) return nullptr;
  for (int i = 1; i <= kLayerCount; ++i)
    if (GetLayer(i)->GetOrxAttrId().GetDefinition() == id->GetDefinition()) return GetLayer(i);
  return nullptr;
}

KyrCellManifoldGroupLayer* KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer() {
  // The named getters rely on row positions, so reordering the table means renumbering them too.
  return GetLayer(1);
}
KyrCellManifoldGroupLayer* KyrCellManifoldGroupLayerCatalog::GetCellManifoldExtrusionLayer() {
  return GetLayer(2);
}
KyrCellManifoldGroupLayer* KyrCellManifoldGroupLayerCatalog::GetCellManifoldLogoLayer() {
  return GetLayer(3);
}
KyrCellManifoldGroupLayer* KyrCellManifoldGroupLayerCatalog::GetCellManifoldOffsetLayer() {
  return GetLayer(4);
}
KyrCellManifoldGroupLayer* KyrCellManifoldGroupLayerCatalog::GetCellManifoldPairingGroupLayer() {
  return GetLayer(5);
}
KyrCellManifoldGroupLayer* KyrCellManifoldGroupLayerCatalog::GetCellManifoldWallAndBendLayer() {
  return GetLayer(6);
}
KyrCellManifoldGroupLayer* KyrCellManifoldGroupLayerCatalog::GetCellManifoldAdvancedStampLayer() {
  return GetLayer(7);
}
KyrCellManifoldGroupLayer* KyrCellManifoldGroupLayerCatalog::GetDRepGroupThreadLayer() {
  return GetLayer(8);
}
KyrCellManifoldGroupLayer* KyrCellManifoldGroupLayerCatalog::GetCellManifoldRigidBlockLayer() {
  return GetLayer(9);
}
KyrCellManifoldGroupLayer* KyrCellManifoldGroupLayerCatalog::GetCellManifoldContextualGroupLayer() {
  return GetLayer(10);
}
