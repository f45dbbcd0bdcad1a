#pragma once

// What the body builder calls of the inter-skin data, the skin groups and tribes, the face twin
// links, the 3D disconnection and the output finishing, which other parts of the library
// provide. Each function names the member it stands for and, until that member exists, raises
// the not-yet-built error with its name.

class KyrBody;
class KyrCellHashTable;
class KyrOrxHashTableWithAssoc;
class KyrGeoFactory;
class KyrOrxOutput;
class KyrSubdBodyBuilder;
class KyrSubdFace;
class KyrSubdInterSkin;
class KyrSubdIntersectionSkin;
class KyrSubdContextForFastRunExt;
class KyrSubdMultiVolume;
class KyrSubdSkinGroup;
class KyrSubdSkinTribe;
class KyrSubdTrimGarbage;
class KyrTopologicalOperator;
class KyrVqBody;
class KyrVqShell;
class KyrSubdVolume;
class KyrVqVolume;

namespace KyrSubdBodyBuilderOwed {

/// KyrSubdInterSkin::SetOrigin: side 1 or -1, originating shell and its location, and the
/// model volume of `volume` (null for a free shell).
void SetOrigin(KyrSubdInterSkin* data, int side, KyrVqShell* shell, KyrSubdVolume* volume);
// `data` below is the registry's record of a skin: its inter-skin data.
/// KyrSubdInterSkin::GetGroup: the data's skin group, null before one is assigned.
KyrSubdSkinGroup* GroupOf(KyrSubdTrimGarbage* data);
/// KyrSubdInterSkin::GetOriginatingVolume: null for a skin of a free shell.
KyrVqVolume* OriginatingVolumeOf(KyrSubdTrimGarbage* data);
/// KyrSubdInterSkin::CreateSkinGroup.
KyrSubdSkinGroup* CreateSkinGroup(KyrSubdTrimGarbage* data, int operationCode);
/// KyrSubdInterSkin::Dump.
void DumpInterSkin(KyrSubdTrimGarbage* data, KyrOrxOutput& out);
/// KyrSubdSkinGroup::Dump.
void Dump(KyrSubdSkinGroup* group, KyrOrxOutput& out);
/// KyrSubdSkinGroup::GetTribe: null before one is made.
KyrSubdSkinTribe* TribeOf(KyrSubdSkinGroup* group);
/// KyrSubdSkinGroup::GetInterSkinCount: the number of inter-skin data of the group.
int InterSkinCount(KyrSubdSkinGroup* group);
/// KyrSubdSkinGroup::CreateTribe (CreateSkinTribe).
KyrSubdSkinTribe* CreateTribe(KyrSubdSkinGroup* group);
/// KyrSubdSkinGroup::GetOrCreateShell (CreateShell).
KyrVqShell* GetOrCreateShell(KyrSubdSkinGroup* group, int operationCode, KyrGeoFactory* factory,
                             KyrVqBody* resultBody, int location);
/// KyrSubdSkinTribe::FindEquivalentVolume (IsEquivalentToInputVolume).
int FindEquivalentVolume(KyrSubdSkinTribe* tribe);
/// KyrSubdSkinTribe::PositionGroups (Build).
void PositionGroups(KyrSubdSkinTribe* tribe, int operationCode, KyrGeoFactory* factory,
                    KyrVqBody* resultBody);
/// KyrSubdSkinTribe::BuildLumps (CreateCells).
void BuildLumps(KyrSubdSkinTribe* tribe, int operationCode, KyrGeoFactory* factory,
                KyrVqBody* resultBody);
/// KyrSubdSkinTribe::Dump.
void Dump(KyrSubdSkinTribe* tribe, KyrOrxOutput& out);
/// KyrTopologicalOperator::FinalizeOutput.
void FinalizeOutput(KyrTopologicalOperator* topOperator, KyrBody* body);

}  // namespace KyrSubdBodyBuilderOwed

namespace KyrSubdBodyBuilderOwed {

/// Whether the fast-run context is active (status 1) and, when it is, its duplicated input
/// objects of each operand (KyrSubdContextForFastRunExt::GetDuplicatedInputObjectsWithAssoc).
bool ActiveDuplicatedInputObjects(KyrSubdContextForFastRunExt* context,
                                  KyrOrxHashTableWithAssoc*& first,
                                  KyrOrxHashTableWithAssoc*& second);
/// KyrSubdMultiVolume::CleanModelObjects: cleans the multi-volume's model objects.
void CleanModelObjects(KyrSubdMultiVolume* multiVolume, KyrGeoFactory* factory);

}  // namespace KyrSubdBodyBuilderOwed
