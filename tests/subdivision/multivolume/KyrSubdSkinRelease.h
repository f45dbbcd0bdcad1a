#pragma once

// The release of a skin made by the engine in a test: what the engine's garbage would do with it.

#include "KyrSubdBoundingFace.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdIntersectionSkin.h"

/// Takes the skin off its component shells (deleted), its scar and its faces.
inline void KyrSubdReleaseSkin(KyrSubdIntersectionSkin* s) {
  while (s->GetSharings().GetCount() > 0) {
    KyrSubdComponentShell* component = s->GetSharings()[0];
    if (KyrSubdCompositeShell* owner = component->GetOwner()) owner->RemoveComponent(component);
    s->RemoveComponentShell(component);
    delete component;
  }
  s->DeleteFromArrays();
  for (int i = 0; i < s->GetSharedFaces().GetCount(); ++i) {
    KyrSubdBoundingFace* face = s->GetSharedFaces()[i];
    if (face->GetShared() == s) face->SetShared(nullptr);
    face->SetConfusedFace(nullptr);
    face->SetFlattenedFace(nullptr);
  }
}
