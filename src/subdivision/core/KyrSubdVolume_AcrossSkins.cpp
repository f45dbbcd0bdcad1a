// The recomposition of result volumes across the skins of a subdivision: the composite volumes
// merged across the removed skins become new volumes, the volumes that kept their composite
// volume stay, the others leave, and the volumes joined by the kept skins share a lump.

#include <algorithm>
#include <vector>

#include "KyrAdaptiveHashTable.h"
#include "KyrCell.h"
#include "KyrClusterizer.h"
#include "KyrDomain.h"
#include "KyrIOrxObject.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdCompositeVolume.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdSession.h"
#include "KyrSubdUpperDimContainer.h"
#include "KyrSubdVolume.h"
#include "KyrVqBody.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

namespace {

// The composite volume of the volume's first shell, null when it has none.
KyrSubdCompositeVolume* CompositeVolumeOf(KyrVqLocatedDomains& domains) {
  KyrVqDomain* first = domains.Size() > 0 ? domains.FirstShellFound() : nullptr;
  KyrVqShell* shell = first ? first->CastToShell() : nullptr;
  KyrSubdCompositeShell* composite = shell ? shell->GetComposite() : nullptr;
  return composite ? composite->GetVolume() : nullptr;
}

// The key of an engine object in the clusterizer: its occurrence address, whatever type it is
// reached by.
void* Key(KyrSubdOccurence* occurrence) { return occurrence; }

int SimplificationLevel() {
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  return configuration ? configuration->GetOrxLevel("Orx_Versionning_BooleanCallsOneSimplif") : 0;
}

}  // namespace

void KyrSubdVolume::RecomposeAcrossSkins(KyrVqBody* body, KyrVqLump* lump,
                                         KyrSubdArrayOccurenceP* volumes,
                                         KyrSubdArrayVqEdgeP* watched, KyrSubdArrayVqEdgeP* edges,
                                         KyrCellHashTable* cells, KyrSubdArrayOccurenceP* out,
                                         KyrSubdBoolean side) {
  if (!body || !lump || !volumes || !out) KyrSubdBlockThrowInternalError();
  auto volumeAt = [&](int i) {
    KyrSubdOccurence* entry = (*volumes)[i];
    KyrSubdVolume* volume = entry ? entry->CastToVolume() : nullptr;
    if (!volume) KyrSubdBlockThrowInternalError();
    return volume;
  };
  KyrSubdArrayIntersectionSkinP skins;
  std::vector<KyrSubdIntersectionSkin*> removed;
  std::vector<KyrSubdIntersectionSkin*> kept;
  std::vector<KyrSubdCompositeVolume*> merged;
  std::vector<KyrSubdCompositeVolume*> made;
  std::vector<KyrSubdVolume*> stayed;
  KyrClusterizer clusters(volumes->GetCount());

  for (int i = 0; i < volumes->GetCount(); ++i) {
    KyrSubdCompositeVolume* composite = volumeAt(i)->RetrieveCompositeVolume();
    composite->RetrieveSkins(skins);
  }
  // Every volume given brings a composite volume to dissolve at the end, so what the level asks
  // the dissolution to fill is checked now: a refusal there would come after the lump was
  // emptied and refilled, with the composite volumes neither dissolved nor deleted. From the
  // level of one simplification on, the dissolution fills the caller's edge list and cell table
  // for one simplification of the whole result (both required); below it each shell simplifies
  // itself (neither given). The watched edges may come with either.
  const bool oneSimplification = SimplificationLevel() >= KyrOrxVersionLevel_BooleanCallsOneSimplif;
  if (volumes->GetCount() > 0 && (oneSimplification ? !edges || !cells : edges || cells))
    KyrSubdBlockThrowInternalError();
  // A skin shared by one composite shell only bounds the matter from outside: there is no
  // volume on its other side to merge with or to join, and it stays as the boundary.
  for (int i = 0; i < skins.GetCount(); ++i) {
    if (skins[i]->GetSharings().GetCount() < 2) continue;
    (side == KyrSubdBooleanTrue ? kept : removed).push_back(skins[i]);
  }

  // Across each removed skin the two volumes around it become one.
  for (KyrSubdIntersectionSkin* skin : removed) {
    KyrSubdCompositeVolume* positive = nullptr;
    KyrSubdCompositeVolume* negative = nullptr;
    KyrSubdCompositeShell* positiveShell = nullptr;
    KyrSubdCompositeShell* negativeShell = nullptr;
    skin->CollectNeighbourhood(positive, negative, positiveShell, negativeShell);
    for (KyrSubdCompositeVolume* around : {positive, negative})
      merged.erase(std::remove(merged.begin(), merged.end(), around), merged.end());
    KyrSubdCompositeVolume* across = skin->MergeAcross();
    if (!across) KyrSubdBlockThrowInternalError();
    merged.push_back(across);
  }
  for (KyrSubdCompositeVolume* composite : merged) {
    if (composite->GetFederator()) continue;
    composite->CreateFederatorVolume();
    KyrSubdUpperDimContainer* federator = composite->GetFederator();
    if (!IsLive(federator)) KyrSubdBlockThrowInternalError();
    made.push_back(composite);
    clusters.AddElement(Key(federator));
    out->Add(federator);
  }
  // The volumes on the two sides of a kept skin belong to one lump.
  for (KyrSubdIntersectionSkin* skin : kept) {
    KyrSubdCompositeVolume* positive = nullptr;
    KyrSubdCompositeVolume* negative = nullptr;
    KyrSubdCompositeShell* positiveShell = nullptr;
    KyrSubdCompositeShell* negativeShell = nullptr;
    skin->CollectNeighbourhood(negative, positive, negativeShell, positiveShell);
    KyrSubdUpperDimContainer* one = negative ? negative->GetFederator() : nullptr;
    KyrSubdUpperDimContainer* other = positive ? positive->GetFederator() : nullptr;
    if (one && other) clusters.AddCouple(Key(one), Key(other));
  }

  // The lump must end empty once the volumes left it: a cell of it that is no volume given is
  // refused here, before a volume leaves the lump and its reference is taken.
  for (int c = 1; c <= lump->GetNbCellUses(); ++c) {
    KyrVqCell* cell = lump->GetCellImpl(c);
    bool given = false;
    for (int i = 0; i < volumes->GetCount() && !given; ++i) given = volumeAt(i)->class_ == cell;
    if (!given) KyrSubdBlockThrowInternalError();
  }
  // Every volume leaves the lump; those without composite volume leave the model too.
  for (int i = 0; i < volumes->GetCount(); ++i) {
    KyrSubdVolume* volume = volumeAt(i);
    KyrVqVolume* cell = volume->class_;
    if (!cell) KyrSubdBlockThrowInternalError();
    KyrIOrxObject* held = cell->GetInterface();
    held->AddRef();
    lump->RemoveCellImpl(cell, 0);
    if (KyrSubdCompositeVolume* composite = CompositeVolumeOf(volume->domains_)) {
      clusters.AddElement(Key(volume));
      made.push_back(composite);
      out->Add(volume);
      stayed.push_back(volume);
      continue;
    }
    const KyrSubdBoolean modifiable = volume->IsModifiable();
    if (modifiable == KyrSubdBooleanTrue) {
      if (KyrSubdVolume* twin = volume->confusedVolume_) {
        if (twin->confusedVolume_ != volume) KyrSubdBlockThrowInternalError(0x2000c);
        twin->confusedVolume_ = nullptr;
        volume->confusedVolume_ = nullptr;
      }
      volume->LightIsolate();
      KyrSubdOccurence* dead = volume;
      AddInGlobalGarbageCollectorOrDelete(dead);
    } else if (modifiable != KyrSubdBooleanFalse) {
      held->Release();
      KyrSubdBlockThrowInternalError(0x20006);
    }
    held->Release();
  }
  if (lump->GetNbCellUses() != 0) KyrSubdBlockThrowInternalError();

  for (KyrSubdIntersectionSkin* skin : removed) {
    skin->RemoveAfterHealing();
    KyrSubdOccurence* dead = skin;
    AddInGlobalGarbageCollectorOrDelete(dead);
  }

  // One lump per connected group: the first group fills the given lump.
  bool first = true;
  for (int c = 0; c < clusters.GetNbClusters(); ++c) {
    KyrAdaptiveHashTable* cluster = clusters.GetCluster(c);
    if (!cluster || cluster->Size() == 0) continue;
    KyrVqLump* target = lump;
    if (!first) {
      target = body->CreateLumpInContainer();
      if (!target) KyrSubdBlockThrowInternalError();
      body->AddDomain(static_cast<KyrDomain*>(target->GetInterface()), 3);
    }
    first = false;
    for (int e = 0; e < cluster->Size(); ++e) {
      auto* occurrence = static_cast<KyrSubdOccurence*>(cluster->Get(e));
      KyrSubdVolume* volume = occurrence ? occurrence->CastToVolume() : nullptr;
      if (!volume || !volume->class_) KyrSubdBlockThrowInternalError();
      target->AddCell(static_cast<KyrCell*>(volume->class_->GetInterface()), 1);
    }
  }
  for (KyrSubdVolume* volume : stayed) {
    if (!volume->class_) KyrSubdBlockThrowInternalError();
    volume->class_->GetInterface()->Release();
  }

  // The composite volumes have served: each is dissolved on the side the level asks for (the
  // edge list and cell table were checked against the level before anything moved).
  for (KyrSubdCompositeVolume* composite : made) {
    if (!composite) KyrSubdBlockThrowInternalError();
    KyrSubdBoolean dissolveSide = KyrSubdBooleanTrue;
    if (oneSimplification) {
      if (!edges || !cells) KyrSubdBlockThrowInternalError();
      dissolveSide = KyrSubdBooleanFalse;
    } else if (edges || cells) {
      KyrSubdBlockThrowInternalError();
    }
    composite->DissolveOnSide(dissolveSide, watched, edges, cells);
    delete composite;
  }
}
