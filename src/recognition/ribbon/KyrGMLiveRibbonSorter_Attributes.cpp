// KyrGMLiveRibbonSorter: the face attribute registry.
//
// Steps go from a face to its seed, bone, joint or a small integer through raw attributes of the
// face under a key of their own. Every key used and every face tagged under it is registered in
// `_AttributeKeys` and the parallel `_AttributeCells`, so that the step, or at the latest the
// destructor, removes every tag: no tag outlives the sorter. Object tags hold an 8-byte address,
// integer tags a 4-byte int32.

#include <cstring>

#include "KyrFace.h"
#include "KyrFilletBoneData.h"
#include "KyrFilletJointData.h"
#include "KyrGMLiveRibbonSorter.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "live/KyrDRepSeed.h"

namespace {

// The message of a refused or repeated assignment, on the platform output.
void ReportAssignmentProblem(const char* member) {
  KyrOrxOutput::GetOut() << member << " pb detected."
                         << "\n";
}

// Puts the address `object` (8 bytes) on `face` under `key`.
void PutObject(KyrFace* face, int key, const void* object) {
  face->PutAttribute(key, &object, static_cast<int>(sizeof(object)));
}

}  // namespace

int KyrGMLiveRibbonSorter::FindAttributeKey(int key) const { return _AttributeKeys.Locate(key); }

void* KyrGMLiveRibbonSorter::GetObjectAttribute(KyrFace* face, int key) {
  if (face == nullptr) return nullptr;
  const unsigned char* data = face->GetAttribute(key);
  if (data == nullptr) return nullptr;
  void* object = nullptr;
  std::memcpy(&object, data, sizeof(object));
  return object;
}

bool KyrGMLiveRibbonSorter::GetIntAttribute(KyrFace* face, int key, int& value) {
  if (face == nullptr) return false;
  const unsigned char* data = face->GetAttribute(key);
  if (data == nullptr) return false;
  std::memcpy(&value, data, sizeof(value));
  return true;
}

void KyrGMLiveRibbonSorter::AssignFaceToBoneDataAttribute(
    int key, const KyrListPtrKyrFilletBoneData& bones) {
  if (FindAttributeKey(key) != 0) {
    ReportAssignmentProblem("KyrGMLiveRibbonSorter::AssignFaceToBoneDataAttribute");
    return;
  }
  _AttributeCells.Append(new KyrListPtrKyrCell(2 * bones.Size()));
  _AttributeKeys.Append(key);
  KyrListPtrKyrCell* cells = _AttributeCells[_AttributeCells.Size()];
  for (KyrFilletBoneData* bone : bones) {
    if (bone == nullptr) continue;
    KyrListPtrKyrFace faces;
    bone->GetBoneFaces(faces);
    for (int i = faces.Size(); i >= 1; --i) {
      if (faces[i] == nullptr) continue;
      cells->Append(faces[i]);
      PutObject(faces[i], key, bone);
    }
  }
}

void KyrGMLiveRibbonSorter::AssignFaceToJointDataAttribute(
    int key, const KyrListPtrKyrFilletJointData& joints) {
  if (FindAttributeKey(key) != 0) {
    ReportAssignmentProblem("KyrGMLiveRibbonSorter::AssignFaceToJointDataAttribute");
    return;
  }
  _AttributeCells.Append(new KyrListPtrKyrCell(2 * joints.Size()));
  _AttributeKeys.Append(key);
  KyrListPtrKyrCell* cells = _AttributeCells[_AttributeCells.Size()];
  for (KyrFilletJointData* joint : joints) {
    if (joint == nullptr) continue;
    KyrListPtrKyrFace faces;
    joint->GetJointFaces(faces);
    for (int i = faces.Size(); i >= 1; --i) {
      if (faces[i] == nullptr) continue;
      cells->Append(faces[i]);
      PutObject(faces[i], key, joint);
    }
  }
}

void KyrGMLiveRibbonSorter::AssignFaceToPieceAttribute(int key,
                                                       const KyrListPtrKyrDRepSeed& seeds) {
  if (FindAttributeKey(key) != 0) {
    ReportAssignmentProblem("KyrGMLiveRibbonSorter::AssignFaceToPieceAttribute");
    return;
  }
  auto* cells = new KyrListPtrKyrCell(2 * seeds.Size());
  _AttributeCells.Append(cells);
  _AttributeKeys.Append(key);
  for (KyrDRepSeed* seed : seeds) {
    if (seed == nullptr) continue;
    KyrListPtrKyrFace faces;
    seed->GetRep(faces);
    for (int i = faces.Size(); i >= 1; --i) {
      if (faces[i] == nullptr) continue;
      cells->Append(faces[i]);
      PutObject(faces[i], key, seed);
    }
  }
}

void KyrGMLiveRibbonSorter::AssignFaceToIntAttribute(int key, KyrListPtrKyrFace faces, int value) {
  for (KyrFace* face : faces) AssignFaceToIntAttribute(key, face, value);
}

void KyrGMLiveRibbonSorter::AssignFaceToIntAttribute(int key, KyrFace* face, int value) {
  int index = FindAttributeKey(key);
  if (index == 0) {
    _AttributeKeys.Append(key);
    _AttributeCells.Append(new KyrListPtrKyrCell);
    index = _AttributeKeys.Size();
  }
  if (face == nullptr) return;
  _AttributeCells[index]->Append(face);
  if (face->GetAttribute(key) == nullptr)
    face->PutAttribute(key, &value, static_cast<int>(sizeof(value)));
  else
    ReportAssignmentProblem("KyrGMLiveRibbonSorter::AssignFaceToIntAttribute");
}

// Walks the registry from its last entry: a key whose faces all lose their tag leaves the
// registry; a key keeps the faces the call passed over.
void KyrGMLiveRibbonSorter::RemoveFaceAttributes(int key, const KyrListPtrKyrFace* faces) {
  for (int i = _AttributeKeys.Size(); i >= 1; --i) {
    const int entryKey = _AttributeKeys[i];
    if (entryKey == 0 || (key != 0 && entryKey != key)) continue;
    KyrListPtrKyrCell* cells = _AttributeCells[i];
    if (cells != nullptr) {
      for (int j = cells->Size(); j >= 1; --j) {
        auto* face = static_cast<KyrFace*>((*cells)[j]);
        if (faces != nullptr && !faces->Locate(face)) continue;
        if (face != nullptr && face->GetAttribute(entryKey) != nullptr)
          face->DeleteAttribute(entryKey);
        (*cells)[j] = nullptr;
      }
      cells->RemoveNulls();
      if (cells->Size() > 0) continue;
      delete cells;
    }
    _AttributeCells.RemovePosition(i);
    _AttributeKeys.RemovePosition(i);
  }
}
