// An intersection skin of some faces of a shell, composed on that shell through a composite shell
// of one component shell, and a boolean session whose operation body is given: what the members
// that copy a skin's shell or look for its composite shell need around a skin.

#pragma once

#include <vector>

#include "KyrSoftwareConfiguration.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

/// The skin of `faces` (orientation TRUE), its one component shell in a composite shell bound to
/// `shell`. The destructor takes the faces off the skin and the composite shell off the shell.
/// A second skin on the same shell is made beside the first: its component shell joins the
/// first one's composite shell (the first skin is then destroyed last).
struct KyrTestComposedSkin {
  KyrTestComposedSkin(KyrVqShell* shell, const std::vector<KyrVqFace*>& faces) : owner(true) {
    composite = new KyrSubdCompositeShell();
    Compose(faces);
    composite->SetShell(shell);
    shell->SetComposite(composite);
  }
  KyrTestComposedSkin(KyrTestComposedSkin& beside, const std::vector<KyrVqFace*>& faces)
      : composite(beside.composite), owner(false) {
    Compose(faces);
  }
  ~KyrTestComposedSkin() {
    if (owner) {
      composite->Isolate();
      delete composite;
    } else if (component) {
      skin.RemoveComponentShell(component);
      composite->RemoveComponent(component);
      delete component;
    }
    skin.DeleteFromArrays();
    for (int i = 0; i < skin.GetSharedFaces().GetCount(); ++i)
      skin.GetSharedFaces()[i]->SetShared(nullptr);
  }
  KyrTestComposedSkin(const KyrTestComposedSkin&) = delete;
  KyrTestComposedSkin& operator=(const KyrTestComposedSkin&) = delete;

  KyrSubdIntersectionSkin skin;
  KyrSubdCompositeShell* composite = nullptr;

 private:
  void Compose(const std::vector<KyrVqFace*>& faces) {
    for (KyrVqFace* face : faces) skin.AddBoundingFace(face->GetSubdFace(), KyrSubdBooleanTrue);
    component = new KyrSubdComponentShell();
    composite->AppendComponent(component, KyrSubdBooleanTrue);
    skin.AddComponentShell(component);
  }
  KyrSubdComponentShell* component = nullptr;
  bool owner;
};

/// Runs `work` in a boolean session whose operation body is `body` (null: none).
template <class Work>
void KyrTestInOperationSession(KyrVqBody* body, Work&& work) {
  auto* configuration = new KyrSoftwareConfiguration();
  // Released on every way out, the session's errors included.
  struct Release {
    KyrSoftwareConfiguration* held;
    ~Release() { held->Release(); }
  } release{configuration};
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->SetConfiguration(configuration);
    parameters->_ContainerBody = body;
    try {
      work();
    } catch (...) {
      parameters->_ContainerBody = nullptr;
      throw;
    }
    parameters->_ContainerBody = nullptr;
  });
}
