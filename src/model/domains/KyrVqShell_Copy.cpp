// Copies and moves of the shell through the clone and transformation managers. The shell takes
// the images of its faces with their stored orientations; its cached box on support is kept by a
// copy only when the manager copies whole bodies, and follows a pure translation.

#include <vector>

#include "KyrCloneManager.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrMathBox.h"
#include "KyrMathTransformation.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingBox.h"
#include "KyrSubdBoundingBoxXYZ.h"
#include "KyrSubdCompositeShell.h"
#include "KyrTransfoManager.h"
#include "KyrVqBody.h"
#include "KyrVqCopySteps.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

struct FaceUse {
  KyrVqFace* face;
  short orientation;
};

// The faces of `shell` with their stored orientations, read before any of them changes.
std::vector<FaceUse> UsesOf(const KyrVqShell& shell) {
  std::vector<FaceUse> uses;
  const KyrVqOrientedFaces& faces = shell.GetOrientedFaces();
  for (int i = 0; i < faces.Size(); ++i) {
    FaceUse use{nullptr, 1};
    faces.Access(i, use.face, use.orientation);
    uses.push_back(use);
  }
  return uses;
}

KyrVqFace* FaceImage(KyrCloneManager& manager, KyrVqFace* face) {
  KyrVqTopology* image = KyrVqImageOf(manager, face);
  return image ? image->CastToFace() : nullptr;
}

// Whether the 3x3 part of `transformation` is exactly the identity.
bool IsPureTranslation(const KyrMathTransformation& transformation) {
  double coefficients[12];
  transformation.GetCoef(coefficients);
  for (int i = 0; i < 9; ++i)
    if (coefficients[i] != (i % 4 == 0 ? 1.0 : 0.0)) return false;
  return true;
}

// `box` moved by the translation of `transformation`.
KyrMathBox Translated(const KyrMathBox& box, const KyrMathTransformation& transformation) {
  if (box.IsEmpty()) return box;
  const KyrMathVector& t = transformation.GetTranslation();
  return KyrMathBox(box.GetLow() + t, box.GetHigh() + t);
}

}  // namespace

// A bound composite shell of the engine follows the copy: it replaces every face by its image,
// updates its contents for the manager and is bound to the copy.
KyrVqShell* KyrVqShell::NewCopy(KyrCloneManager& manager, bool* hadBox, KyrMathBox* box) {
  KyrVqTopology* made = KyrVqCopyCreate(*this, manager);
  KyrVqShell* copy = made ? made->CastToShell() : nullptr;
  if (!copy) {
    if (made) KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrVqCopyReportAttributes(*this, manager, copy);
  const short location = GetLocation();
  *hadBox = false;
  if (manager.OnlyBodiesInInput())
    if (KyrSubdBoundingBox* cached = GetCachedBox())
      if (KyrSubdBoundingBoxXYZ* xyz = cached->GetBoxXYZ()) {
        *hadBox = true;
        *box = xyz->GetBox();
      }
  KyrVqCopyRegister(copy);
  copy->Set(KyrVqBody::_CloneBody, location);
  copy->SetLocation(location);
  copy->SetOriVsFederator(oriVsFederator_);
  for (const FaceUse& use : UsesOf(*this)) {
    KyrVqFace* image = use.face ? FaceImage(manager, use.face) : nullptr;
    if (!image) {
      KyrOrxnull(__FILE__, __LINE__);
      return nullptr;
    }
    copy->AddFace(image, static_cast<KyrSubdBoolean>(use.orientation));
    if (compositeShell_ && image != use.face)
      compositeShell_->ReportFaceClone(use.face, image, KyrSubdBooleanTrue);
  }
  if (KyrSubdCompositeShell* composite = compositeShell_) {
    composite->TransferScarsToClones(&manager);
    composite->UnsetShell(this);
    composite->SetShell(copy);
  }
  return copy;
}

KyrIOrxObject* KyrVqShell::Clone(KyrCloneManager& manager) {
  bool hadBox = false;
  KyrMathBox box;
  KyrVqShell* copy = NewCopy(manager, &hadBox, &box);
  if (!copy) return nullptr;
  if (hadBox && !copy->GetCachedBox()) copy->SetCachedBox(new KyrSubdBoundingBoxXYZ(box));
  const KyrGeoFactory* factory = GetFactory();
  copy->ReframeDesignRange(factory ? factory->GetScale() : 1.0, manager);
  return copy->GetInterface();
}

KyrIOrxObject* KyrVqShell::CloneAndMove3D(KyrTransfoManager& manager) {
  bool hadBox = false;
  KyrMathBox box;
  KyrVqShell* copy = NewCopy(manager, &hadBox, &box);
  if (!copy) return nullptr;
  if (hadBox && !manager.GetMathNonLinearTransformation()) {
    const KyrMathTransformation* linear = manager.GetMathTransformation();
    if (!linear) {
      KyrOrxnull(__FILE__, __LINE__);
      return nullptr;
    }
    if (IsPureTranslation(*linear) && !copy->GetCachedBox())
      copy->SetCachedBox(new KyrSubdBoundingBoxXYZ(Translated(box, *linear)));
  }
  return copy->GetInterface();
}

void KyrVqShell::Move3D(KyrTransfoManager& manager) {
  KyrVqCopyReportAttributes(*this, manager, nullptr);
  bool hadBox = false;
  KyrMathBox box;
  if (KyrSubdBoundingBox* cached = GetCachedBox())
    if (KyrSubdBoundingBoxXYZ* xyz = cached->GetBoxXYZ()) {
      hadBox = true;
      box = xyz->GetBox();
    }

  const KyrSoftwareConfiguration* configuration = manager.GetSoftwareConfiguration();
  const bool byIndex =
      configuration && configuration->GetOrxLevel("Orx_Versionning_DestroyUselessIV") >=
                           KyrOrxVersionLevel_Move3D_ReplaceCellByIndex;
  const std::vector<FaceUse> uses = UsesOf(*this);
  std::vector<FaceUse> moved;
  std::vector<FaceUse> replaced;
  for (size_t i = 0; i < uses.size(); ++i) {
    const FaceUse& use = uses[i];
    KyrVqFace* image = use.face ? FaceImage(manager, use.face) : nullptr;
    if (!image) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    if (image == use.face) continue;
    if (compositeShell_) compositeShell_->ReportFaceClone(use.face, image, KyrSubdBooleanTrue);
    // The stored orientation is kept as it stands: it is the engine side of the use, which the
    // image takes over.
    if (byIndex) {
      faces_.ReplaceByIndex(static_cast<int>(i), image, use.orientation, 1);
      ResetClosedCache();
    } else {
      replaced.push_back(use);
      moved.push_back({image, use.orientation});
    }
  }
  // The composite shell updates its contents once it has replaced the faces by their images.
  if (compositeShell_) compositeShell_->TransferScarsToClones(&manager);
  for (const FaceUse& use : replaced) RemoveCellImpl(use.face, 1);
  for (const FaceUse& use : moved) AddFace(use.face, static_cast<KyrSubdBoolean>(use.orientation));

  if (!hadBox || manager.GetMathNonLinearTransformation()) return;
  const KyrMathTransformation* linear = manager.GetMathTransformation();
  if (!linear) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  if (IsPureTranslation(*linear)) SetCachedBox(new KyrSubdBoundingBoxXYZ(Translated(box, *linear)));
}
