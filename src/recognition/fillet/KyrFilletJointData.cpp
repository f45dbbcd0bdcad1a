#include "KyrFilletJointData.h"

#include "KyrRawColl.h"

KYR_DEFINE_POOL(KyrFilletJointData, kyrorxPoolTEMP, 3)

KyrFilletJointData::KyrFilletJointData(const KyrListPtrKyrFace& jointFaces)
    : jointFaces_(jointFaces) {}

KyrFilletJointData::~KyrFilletJointData() = default;

void KyrFilletJointData::Reset(const KyrListPtrKyrFace& faces,
                               const KyrListPtrKyrFilletBoneData& bones) {
  jointFaces_ = faces;
  bones_ = bones;
}

void KyrFilletJointData::GetJointFaces(KyrListPtrKyrFace& faces) const {
  faces.Append(jointFaces_);
}

void KyrFilletJointData::AddStepFaces(const KyrListPtrKyrFace& faces) { stepFaces_.Append(faces); }

void KyrFilletJointData::GetStepFaces(KyrListPtrKyrFace& faces) const { faces.Append(stepFaces_); }

void KyrFilletJointData::AddBone(KyrFilletBoneData* bone) {
  if (bone && !bones_.Locate(bone)) bones_.Append(bone);
}

void KyrFilletJointData::GetBones(KyrListPtrKyrFilletBoneData& bones) const {
  bones.Append(bones_);
}

bool KyrFilletJointData::HasSameFaces(const KyrFilletJointData& other) const {
  for (KyrFace* face : jointFaces_) {
    if (!other.jointFaces_.Locate(face)) return false;
  }
  for (KyrFace* face : other.jointFaces_) {
    if (!jointFaces_.Locate(face)) return false;
  }
  return true;
}

void KyrFilletJointData::FindJointsWithSameFaces(const KyrListPtrKyrFilletJointData& joints,
                                                 KyrRawCollint& positions) const {
  positions.RemoveAll();
  for (int i = 1; i <= joints.Size(); ++i) {
    if (joints[i] && HasSameFaces(*joints[i])) positions.Append(i);
  }
}

void KyrFilletJointData::GetAllJointFaces(const KyrListPtrKyrFilletJointData& joints,
                                          KyrListPtrKyrFace& faces) {
  for (KyrFilletJointData* joint : joints) {
    if (joint) joint->GetJointFaces(faces);
  }
}

int KyrFilletJointData::FindJointOfFace(KyrFace* face, const KyrListPtrKyrFilletJointData& joints) {
  for (int i = 1; i <= joints.Size(); ++i) {
    if (joints[i] && joints[i]->jointFaces_.Locate(face)) return i;
  }
  return 0;
}

void KyrFilletJointData::RemoveDuplicateJoints(KyrListPtrKyrFilletJointData& joints) {
  for (int i = 1; i <= joints.Size(); ++i) {
    if (!joints[i]) continue;
    for (int j = i + 1; j <= joints.Size(); ++j) {
      if (joints[j] && joints[i]->HasSameFaces(*joints[j])) {
        delete joints[j];
        joints[j] = nullptr;
      }
    }
  }
  joints.RemoveNulls();
}
