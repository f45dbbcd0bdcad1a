/*
 * Carries one chamfer kind and its two values from construction, cloning or streaming to the bones
 * that ask for them. CreateImageManifolds hands the agent to the shared ribbon routine, and the
 * base class's CreateBoneChamfer reads the values back through GetChamferParams. The answer does
 * not depend on the bone, so an agent left at its defaults passes on kind 0 and -1.0 twice.
 */
#include "KyrChamferManifoldCreator.h"

#include <sstream>

#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrRibbonManifoldCreatorShared.h"

KYR_DEFINE_POOL(KyrChamferManifoldCreator, kyrorxPoolTEMP, 3)
KYR_DEFINE_AGENT_IDENTITY(KyrChamferManifoldCreator, KyrDeclarativeManifoldAgent,
                          new KyrChamferManifoldCreator)
KYR_SECURE_AGENT_IDENTITY_AT_LOAD(KyrChamferManifoldCreator)

KyrChamferManifoldCreator::KyrChamferManifoldCreator()
    : KyrChamferManifoldCreatorBase("KyrChamferManifoldCreator") {}

KyrChamferManifoldCreator::KyrChamferManifoldCreator(KyrLiveTypeChamfer type, double left,
                                                     double right)
    : KyrChamferManifoldCreatorBase("KyrChamferManifoldCreator"),
      type_(static_cast<short>(type)),
      left_(left),
      right_(right) {}

KyrChamferManifoldCreator::~KyrChamferManifoldCreator() = default;

void KyrChamferManifoldCreator::Dump(KyrOrxOutput& out) const {
  std::ostringstream line;
  line << " KyrChamferManifoldCreator : Type = " << static_cast<int>(type_)
       << ", LeftValue = " << left_ << ", RightValue = " << right_ << "\n";
  out << line.str().c_str();
}

void KyrChamferManifoldCreator::Stream(KyrOrxStream& stream) const {
  // The base record comes first, then the three fields. UnStream mirrors this sequence, so a
  // change here needs the same change there.
  KyrChamferManifoldCreatorBase::Stream(stream);
  stream.WriteShort(type_, "ChamferType");
  stream.WriteDouble(left_, "LeftValue");
  stream.WriteDouble(right_, "RightValue");
}

void KyrChamferManifoldCreator::UnStream(KyrOrxStream& stream, KyrGeoFactory* factory,
                                         KyrSoftwareConfiguration* configuration) {
  KyrChamferManifoldCreatorBase::UnStream(stream, factory, configuration);
  stream.ReadShort(type_, "ChamferType");
  stream.ReadDouble(left_, "LeftValue");
  stream.ReadDouble(right_, "RightValue");
}

long KyrChamferManifoldCreator::CreateImageManifolds() {
  return KyrRibbonManifoldCreatorShared::CreateRibbonManifoldsOfOwnCells(*this);
}

KyrDeclarativeManifoldAgent* KyrChamferManifoldCreator::Clone() {
  // The clone's base part is built afresh, so its face list starts empty whatever this agent
  // holds.
  auto* clone = new KyrChamferManifoldCreator;
  if (clone != nullptr) {
    clone->type_ = type_;
    clone->left_ = left_;
    clone->right_ = right_;
  }
  return clone;
}

bool KyrChamferManifoldCreator::GetChamferParams(KyrListPtrKyrCellManifold&, short& type,
                                                 double& left, double& right) {
  // The answer is true even at the defaults, so CreateBoneChamfer does not skip a bone of this
  // agent for want of values.
  type = type_;
  left = left_;
  right = right_;
  return true;
}
