#pragma once

// Two test solids made each other's twin volumes through a skin that their shells' composite
// shells share.

#include "KyrSubdBoundingFace.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrTestBrep.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

// A skin shared with the same orientation by the composite shells of `a`'s and `b`'s shells,
// which makes their volumes each other's twins.
// The composite shells and their components belong to the shells, as the engine makes them:
// a shell isolated with its volume deletes them.
struct KyrTestTwinsSharedSkin {
  KyrSubdIntersectionSkin skin;
  KyrVqShell* shells[2];
  KyrSubdCompositeShell* composites[2];
  KyrTestTwinsSharedSkin(KyrTestBrep::Solid& a, KyrTestBrep::Solid& b)
      : shells{a.shells[0], b.shells[0]} {
    skin.AddBoundingFace(a.faces[0]->GetSubdFace(), KyrSubdBooleanTrue);
    for (int i = 0; i < 2; ++i) {
      composites[i] = new KyrSubdCompositeShell();
      composites[i]->SetShell(shells[i]);
      auto* component = new KyrSubdComponentShell();
      composites[i]->AppendComponent(component, KyrSubdBooleanTrue);
      skin.AddComponentShell(component);
    }
  }
  ~KyrTestTwinsSharedSkin() {
    for (int i = 0; i < 2; ++i) {
      if (shells[i]->GetComposite() != composites[i]) continue;  // gone with its shell
      composites[i]->Isolate();
      delete composites[i];
    }
    skin.GetSharedFaces()[0]->SetShared(nullptr);
    skin.GetSharedFaces().Reset();
    skin.GetSharings().Reset();
  }
};
