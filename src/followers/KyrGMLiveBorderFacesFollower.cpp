/*
 * Remembers the border faces of an operation as persistent faces and converts them to and from
 * plain faces when the record is written or read. Both conversions go through the infrastructure
 * and the initial body, so UnStream restores that body before it handles the faces. The
 * infrastructure itself is never read and has to be given at construction.
 */
#include "KyrGMLiveBorderFacesFollower.h"

#include "KyrBody.h"
#include "KyrFace.h"
#include "KyrGMLiveFollowerStreams.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrPersistentCellInfra.h"

namespace streams = KyrGMLiveFollowerStreams;

KYR_DEFINE_POOL(KyrGMLiveBorderFacesFollower, kyrorxPoolTEMP, 4)

KyrGMLiveBorderFacesFollower::KyrGMLiveBorderFacesFollower(KyrPersistentCellInfra* infra,
                                                           KyrPersistentBody* initialBody,
                                                           const KyrListPtrKyrPersistentFace& faces,
                                                           KyrPersistentBody* otherBody,
                                                           int32_t operatorNumber)
    : infra_(infra),
      operatorNumber_(operatorNumber),
      faces_(faces),
      initialBody_(initialBody),
      otherBody_(otherBody) {}

KyrGMLiveBorderFacesFollower::~KyrGMLiveBorderFacesFollower() {
  infra_ = nullptr;
  operatorNumber_ = 0;
  faces_.RemoveAll();
  initialBody_ = nullptr;
  otherBody_ = nullptr;
}

void KyrGMLiveBorderFacesFollower::Stream(KyrOrxStream& stream, KyrGeoFactory*) const {
  if (!infra_) KyrOrxnull(__FILE__, __LINE__);
  stream.WriteShort(kStreamVersion, "version");
  // A null tag is written when the body can't be found, so the fields after it keep their places.
  streams::WriteTag(infra_ && initialBody_ ? infra_->GetBodyFromPersistentBody(initialBody_)
                                           : nullptr,
                    stream);
  KyrListPtrKyrFace faces;
  if (infra_ && initialBody_ && faces_.Size() > 0)
    infra_->GetListOfPersistentFacesRepresentation(initialBody_, faces_, faces);
  // Counts the faces actually found, not faces_, so the number matches the tags that follow.
  streams::WriteCount(faces.Size(), stream, "NbBorderFaces");
  for (KyrFace* face : faces) {
    if (!face) KyrOrxnull(__FILE__, __LINE__);
    streams::WriteTag(face, stream);
  }
  stream.WriteLong(operatorNumber_, "NumOperatorIDForFollower");
}

void KyrGMLiveBorderFacesFollower::UnStream(KyrOrxStream& stream, KyrGeoFactory* factory) {
  short version = -1;
  stream.ReadShort(version, "version");
  if (version > kStreamVersion) KyrOrxnull(__FILE__, __LINE__);
  auto* body = dynamic_cast<KyrBody*>(streams::ReadTagged(stream, factory, streams::kBodyKind));
  // When this ends up null, the loop below turns each face read into a null entry.
  initialBody_ = body && infra_ ? infra_->GetPersistentBodyFromBody_ForUnstream(body) : nullptr;
  KyrListPtrKyrFace faces;
  streams::ReadTagList(faces, stream, factory, streams::kFaceKind, "border faces",
                       "NbBorderFaces");
  // Entry by entry, so that a tag that is no face stays a null entry at its place.
  KyrListPtrKyrPersistentFace persistent;
  for (KyrFace* face : faces) {
    // A new list for each face ties the result to its position: tags for a face, a non-face and a
    // face give {p1, null, p3}.
    KyrListPtrKyrPersistentFace one;
    if (face && infra_ && initialBody_) {
      KyrListPtrKyrFace single;
      single.Append(face);
      infra_->GetListOfPersistentFacesInContainer(single, one, initialBody_);
    }
    persistent.Append(one.Size() > 0 ? one[1] : nullptr);
  }
  // Replaces the faces held before, so reading doesn't add to an earlier list.
  faces_ = persistent;
  stream.ReadLong(operatorNumber_, "NumOperatorIDForFollower");
}
