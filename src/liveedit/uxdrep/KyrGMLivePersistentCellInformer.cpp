/*
 * Finds a face's persistent face through the bound body's cell factory, then confirms it against
 * the faces that represent it in that body.
 */
#include "KyrGMLivePersistentCellInformer.h"

#include "KyrFace.h"
#include "KyrListTypes.h"
#include "KyrPersistentBody.h"
#include "KyrPersistentCell.h"

KYR_DEFINE_POOL(KyrGMLivePersistentCellInformer, kyrorxPoolTEMP, 4)

KyrPersistentFace* KyrGMLivePersistentCellInformer::GetPersistentFace(
    KyrFace* face, const KyrAutoBaseThreadContext& context) const {
  if (!persistentBody_) return nullptr;
  KyrPersistentFace* persistentFace = KyrPersistentFace::GetUniquePersistentFaceFromKyrFace(
      persistentBody_->GetPersistentCellFactory(), face, 1);
  if (!persistentFace) return nullptr;
  KyrListPtrKyrFace faces;
  persistentFace->GetFaceRepresentationInContainer(context, persistentBody_, faces);
  // Being known to the factory is not enough: a face that Locate does not find answers null.
  return faces.Locate(face) ? persistentFace : nullptr;
}
