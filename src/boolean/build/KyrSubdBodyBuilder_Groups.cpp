// What the body builder asks of the inter-skin data, the skin groups and the tribes.

#include "KyrSubdBodyBuilderOwed.h"
#include "KyrSubdInterSkin.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSkinGroup.h"
#include "KyrSubdSkinTribe.h"
#include "KyrTopologicalOperator.h"

namespace KyrSubdBodyBuilderOwed {

namespace {

// The registry's record of a skin is its inter-skin data; anything else is an internal error.
KyrSubdInterSkin* InterSkinOf(KyrSubdTrimGarbage* data) {
  auto* record = dynamic_cast<KyrSubdInterSkin*>(data);
  if (!record) KyrSubdBlockThrowInternalError(0x2000d);
  return record;
}

template <class T>
T* Required(T* object) {
  if (!object) KyrSubdBlockThrowInternalError(0x2000d);
  return object;
}

}  // namespace

KyrSubdSkinGroup* GroupOf(KyrSubdTrimGarbage* data) { return InterSkinOf(data)->GetGroup(); }
// Side 1 is the first operand; any other side the second.
void SetOrigin(KyrSubdInterSkin* data, int side, KyrVqShell* shell, KyrSubdVolume* volume) {
  Required(data)->SetOrigin(side == 1, shell, volume);
}
KyrVqVolume* OriginatingVolumeOf(KyrSubdTrimGarbage* data) {
  return InterSkinOf(data)->GetVolume();
}
// A tribe equivalent to an input volume keeps that volume and needs no positioning.
int FindEquivalentVolume(KyrSubdSkinTribe* tribe) {
  return Required(tribe)->FindEquivalentVolume() ? 1 : 0;
}
KyrSubdSkinGroup* CreateSkinGroup(KyrSubdTrimGarbage* data, int operationCode) {
  return InterSkinOf(data)->CreateSkinGroup(operationCode);
}
void DumpInterSkin(KyrSubdTrimGarbage* data, KyrOrxOutput& out) { InterSkinOf(data)->Dump(out); }
void Dump(KyrSubdSkinGroup* group, KyrOrxOutput& out) { Required(group)->Dump(out); }
KyrSubdSkinTribe* TribeOf(KyrSubdSkinGroup* group) { return Required(group)->GetTribe(); }
int InterSkinCount(KyrSubdSkinGroup* group) { return Required(group)->GetInterSkins().Size(); }
KyrSubdSkinTribe* CreateTribe(KyrSubdSkinGroup* group) { return Required(group)->CreateTribe(); }
KyrVqShell* GetOrCreateShell(KyrSubdSkinGroup* group, int operationCode, KyrGeoFactory* factory,
                             KyrVqBody* resultBody, int location) {
  return Required(group)->GetOrCreateShell(operationCode, factory, resultBody,
                                           static_cast<short>(location));
}
void PositionGroups(KyrSubdSkinTribe* tribe, int operationCode, KyrGeoFactory* factory,
                    KyrVqBody* resultBody) {
  Required(tribe)->PositionGroups(operationCode, factory, resultBody);
}
void BuildLumps(KyrSubdSkinTribe* tribe, int operationCode, KyrGeoFactory* factory,
                KyrVqBody* resultBody) {
  Required(tribe)->BuildLumps(operationCode, factory, resultBody);
}
void Dump(KyrSubdSkinTribe* tribe, KyrOrxOutput& out) { Required(tribe)->Dump(out); }
// The built body is finished by the operator that asked for it.
void FinalizeOutput(KyrTopologicalOperator* op, KyrBody* body) {
  Required(op)->FinalizeOutput(body);
}

}  // namespace KyrSubdBodyBuilderOwed
