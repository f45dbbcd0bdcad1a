/*
 * Drafts the faces of the admissible cell manifolds by sorting them into seeds and building ribbon
 * manifolds from these. The kind, angle and direction steer no step in the code here; they are
 * carried through cloning, dumping and the record, which must be read in the order it was written.
 */
#include "KyrDraftManifoldCreator.h"

#include "KyrGMTessformUtilities.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"

KYR_DEFINE_POOL(KyrDraftManifoldCreator, kyrorxPoolTEMP, 4)
KYR_DEFINE_AGENT_IDENTITY(KyrDraftManifoldCreator, KyrDeclarativeManifoldAgent,
                          new KyrDraftManifoldCreator)
KYR_SECURE_AGENT_IDENTITY_AT_LOAD(KyrDraftManifoldCreator)

KyrDraftManifoldCreator::KyrDraftManifoldCreator()
    : KyrDraftManifoldCreatorBase("KyrDraftManifoldCreator") {}

KyrDraftManifoldCreator::KyrDraftManifoldCreator(KyrLiveTypeDraft type, double angle,
                                                 const KyrMathDirection& direction)
    : KyrDraftManifoldCreatorBase("KyrDraftManifoldCreator"),
      pullingDir_(direction),
      type_(type),
      angle_(angle) {}

KyrDraftManifoldCreator::~KyrDraftManifoldCreator() = default;

// Goes through the constructor with three values, so anything set on the base afterwards, such as
// a minimum angle, has to be set again on the clone.
KyrDeclarativeManifoldAgent* KyrDraftManifoldCreator::Clone() {
  return new KyrDraftManifoldCreator(type_, angle_, pullingDir_);
}

long KyrDraftManifoldCreator::CreateImageManifolds() {
  KyrListPtrKyrCellManifold manifolds;
  GetAdmissibleCellManifold(manifolds);
  KyrListPtrKyrFace faces;
  KyrGMTessformUtilities::GetFaces(manifolds, faces);
  KyrListPtrKyrDRepSeed seeds;
  const long result = SortFacesInterface(faces, seeds);
  // A non-zero status from the sorting is handed back unchanged, before ribbon creation is asked
  // for.
  if (result != 0) return result;
  // The list is local: the caller receives the status of the creation, not the manifolds.
  KyrListPtrKyrDeclarativeManifold created;
  return CreateRibbonManifolds(created, seeds);
}

void KyrDraftManifoldCreator::Dump(KyrOrxOutput& out) const {
  out << " KyrDraftManifoldCreator : Type = " << static_cast<int>(type_) << ", Angle = " << angle_
      << ", PullingDir = (" << pullingDir_.GetX() << ", " << pullingDir_.GetY() << ", "
      << pullingDir_.GetZ() << ")\n";
}

// The direction is written as its three coordinates under the label "PullingDir".
void KyrDraftManifoldCreator::Stream(KyrOrxStream& stream) const {
  // The base part comes first, as in UnStream. The coordinates share one label, so their order x,
  // y, z has to stay the same on both sides.
  KyrDraftManifoldCreatorBase::Stream(stream);
  stream.WriteShort(static_cast<short>(type_), "DraftType");
  stream.WriteDouble(angle_, "Angle");
  stream.WriteDouble(pullingDir_.GetX(), "PullingDir");
  stream.WriteDouble(pullingDir_.GetY(), "PullingDir");
  stream.WriteDouble(pullingDir_.GetZ(), "PullingDir");
}

void KyrDraftManifoldCreator::UnStream(KyrOrxStream& stream, KyrGeoFactory* factory,
                                       KyrSoftwareConfiguration* configuration) {
  KyrDraftManifoldCreatorBase::UnStream(stream, factory, configuration);
  short type = 0;
  stream.ReadShort(type, "DraftType");
  type_ = static_cast<KyrLiveTypeDraft>(static_cast<int>(type));
  stream.ReadDouble(angle_, "Angle");
  // Read into locals because the direction is built from the three coordinates together.
  double x = 0.0, y = 0.0, z = 0.0;
  stream.ReadDouble(x, "PullingDir");
  stream.ReadDouble(y, "PullingDir");
  stream.ReadDouble(z, "PullingDir");
  pullingDir_ = KyrMathDirection(x, y, z);
}
