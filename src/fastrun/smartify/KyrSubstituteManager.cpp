/*
 * Records, object by object, which substitute takes its place or whether it must be rebuilt, and
 * picks the transformation that later carries this out. SetSubstitute is the centre:
 * AddObjectToTreat goes through it, and the first association it inserts leads to
 * CreateTransformation, which needs a filled table. An object given two different substitutes ends
 * as its own output and joins the modified objects, which the transformations read back together
 * with the objects to treat. Those sets are made on first use, so a null pointer means that
 * nothing was added yet.
 */
#include "KyrSubstituteManager.h"

#include "HashTableAssocList.h"
#include "KyrAdaptiveHashTable.h"
#include "KyrAssociation.h"
#include "KyrExtCloneManager.h"
#include "KyrOrxObject.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubstituteTransfo.h"

namespace {

constexpr unsigned int kSurfaceType = 0x6000002;
constexpr unsigned int kCurveType = 0x3000002;
constexpr unsigned int kGeometryType = 1;
constexpr const char* kLevelName = "Orx_Versionning_BooleanFastRun_LBConfusionTreatment";

}  // namespace

KYR_DEFINE_POOL(KyrSubstituteManager, kyrorxPoolTEMP, 32);

KyrSubstituteManager::KyrSubstituteManager(KyrSoftwareConfiguration* configuration, int capacity)
    : KyrSimplifyManager(configuration) {
  if (configuration) level_ = static_cast<short>(configuration->GetOrxLevel(kLevelName));
  if (level_ >= KyrOrxVersionLevel_Smartification_CloneWithoutMove) {
    if (KyrExtCloneManager* extension = GetExtCloneManager()) {
      extension->SetGeometriesAreIdentical(true);
    } else {
      KyrOrxnull(__FILE__, __LINE__);
    }
  }
  // Below 11 the base's own association table stays in use.
  if (capacity >= 11) ReplaceAssociationTable(new KyrMapGeoToAssoc(capacity));
}

KyrSubstituteManager::~KyrSubstituteManager() {
  // These three tables belong to whoever set them and are only forgotten; the sets made here are
  // deleted.
  sameObjects_ = nullptr;
  pointsOfBodiesToSmartify_ = nullptr;
  pointsOfReferences_ = nullptr;
  delete modifiedObjects_;
  delete objectsToTreat_;
  delete rebuiltGeometries_;
  // The transformation is the base's and goes with it.
}

int KyrSubstituteManager::SetSubstitute(KyrOrxObject* object, KyrOrxObject* substitute,
                                        uint32_t mode, KyrAssociation** place) {
  KyrOrxHashTableWithAssoc* table = GetAssociationTable();
  if (table == nullptr || object == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  // An association handed in through place is used as it is, which spares the lookup. It must be
  // the one of object, since nothing here compares the two.
  KyrAssociation* association = place ? *place : nullptr;
  // An empty place is looked up as well: an object never gets two associations.
  if (association == nullptr) association = static_cast<KyrAssociation*>(table->LocateAssoc(object));
  int answer = 0;
  if (association) {
    // Mode 0 is final on this path: the call is refused, and neither mode nor output changes. Code
    // that must go from 0 to 1 sets the association directly.
    if (association->GetModification() == 0 && mode == 1) {
      KyrOrxnull(__FILE__, __LINE__);
      return 0;
    }
    if (association->GetModification() != mode) {
      association->SetModification(mode);
      association->SetChangeMarker(2);
      answer = 1;
    }
    // Example: A recorded with B and then with C gets A as output and becomes a modified object. A
    // later call with B takes the same branch, so A stays its own output.
    if (substitute && association->GetOut() != substitute) {
      if (association->GetOut()) {
        // A second, different substitute: the object cannot take either and is rebuilt.
        AddModifiedObject(object);
        association->SetOut(object);
      } else {
        association->SetOut(substitute);
      }
      association->SetChangeMarker(2);
      answer = 1;
    }
  } else {
    if (object->IsATypeOf(kSurfaceType)) {
      association = new KyrAssociation2D(object, substitute, nullptr, 0, 0);
    } else if (object->IsATypeOf(kCurveType)) {
      association = new KyrAssociation1D(object, substitute, nullptr, 0, 0);
    } else if (object->IsATypeOf(kGeometryType)) {
      association = new KyrAssociation(object, substitute, 0, 0, 2, 2);
    } else {
      KyrOrxnull(__FILE__, __LINE__);
      return 0;
    }
    Own(association);
    association->SetModification(mode);
    table->Insert(object, association);
    if (place) *place = association;
    answer = 1;
  }
  // Done after the insertion because CreateTransformation reads the first key of the table.
  if (transformation_ == nullptr) CreateTransformation();
  if (GetStateIndicator() != 0) SetStateIndicator(2);
  return answer;
}

void KyrSubstituteManager::AddObjectToTreat(KyrOrxObject* object, unsigned char flag) {
  if (objectsToTreat_ == nullptr) objectsToTreat_ = new KyrAdaptiveHashTable;
  objectsToTreat_->Insert(object);
  // An object already at mode 0 keeps it when flag is 0, but it is in the set to treat all the
  // same.
  SetSubstitute(object, nullptr, flag ? 0u : 1u, nullptr);
}

void KyrSubstituteManager::AddModifiedObject(KyrOrxObject* object) {
  if (modifiedObjects_ == nullptr) modifiedObjects_ = new KyrAdaptiveHashTable;
  modifiedObjects_->Insert(object);
}

unsigned char KyrSubstituteManager::IsModifiedObject(KyrOrxObject* object) const {
  return modifiedObjects_ && modifiedObjects_->Locate(object) ? 1 : 0;
}

int KyrSubstituteManager::GetNumberOfModifiedObjects() const {
  return modifiedObjects_ ? modifiedObjects_->Size() : 0;
}

void KyrSubstituteManager::SubmitSameObjectsToTransformation() {
  if (sameObjects_ == nullptr) return;
  if (transformation_ == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  for (int index = 0; index < sameObjects_->Size(); ++index) {
    transformation_->LowerDependencyDimension(
        static_cast<KyrOrxObject*>(sameObjects_->Get(index)));
  }
}

KyrOrxObject* KyrSubstituteManager::ReadImage(KyrOrxObject* object) {
  KyrOrxObject* image = KyrSimplifyManager::ReadImage(object);
  return image ? image : object;
}

void KyrSubstituteManager::CreateTransformation() {
  KyrOrxHashTableWithAssoc* table = GetAssociationTable();
  if (table == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // The first key supplies container and factory for the whole run.
  auto* first = table->Size() > 0 ? static_cast<KyrOrxObject*>(table->GetKey(0)) : nullptr;
  if (first == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  DefineFactory(first->GetContainer());
  // Clones are made beside the objects they replace.
  if (GetTargetFactory() == nullptr) SetTargetFactory(first->GetFactory());
  KyrSubstituteTransfo* transformation = nullptr;
  if (level_ >= KyrOrxVersionLevel_Smartification_LocalClone) {
    transformation = new KyrSubstituteLocalCloneTransfo(this);
  } else if (level_ < KyrOrxVersionLevel_Smartification_CloneWithoutMove) {
    transformation = new KyrSubstituteCloneTransfo(this);
  } else {
    // Reached by levels from CloneWithoutMove up to, but not including, LocalClone.
    transformation = new KyrSubstituteCloneWithoutMoveTransfo(this);
  }
  // One object under two pointers: the typed one for this class, the other for the base, which
  // deletes it.
  transformation_ = transformation;
  SetTransformation(transformation);
}

KyrListPtrKyrOrxObject& KyrSubstituteManager::GetRebuiltGeometries(int capacity) {
  if (rebuiltGeometries_ == nullptr) rebuiltGeometries_ = new KyrListPtrKyrOrxObject(capacity);
  return *rebuiltGeometries_;
}
