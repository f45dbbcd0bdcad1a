/*
 * Keeps the optional position of an H-vertex in an owned block of three doubles, a null pointer
 * standing for no position. Comparison, bounding box and transfer ask for positions through the
 * KyrHVertex interface, while streaming, dumping, moving and copying work on the block itself.
 * TransferPosition gives an image the place of its origin and leaves a place the image already
 * has. Derived kinds add their own definition and call the record, dump and copy steps here for
 * the position.
 */
#include "KyrHVertexOrx.h"

#include "KyrDeclarativeManifoldCarrierBase.h"
#include "KyrGMLiveInputDataFilletManager.h"
#include "KyrLiveClassMacros.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrTransfoManager.h"
#include "live/KyrHVertex.h"
#include "KyrMathTransformation.h"
#include "KyrCellManifoldsManager.h"

KYR_VQ_DEFINE_META(KyrHVertexOrx, KyrHGeometryOrx)

KyrHVertexOrx::KyrHVertexOrx(KyrOrxContainer* container) : KyrHGeometryOrx(container) {}

KyrHVertexOrx::~KyrHVertexOrx() {
  delete[] position_;
  position_ = nullptr;
}

// The cast gives null both when the object has no interface and when its interface is not an
// H-vertex, so callers here test the result.
KyrHVertex* KyrHVertexOrx::GetHVertexInterface() const {
  return dynamic_cast<KyrHVertex*>(GetInterface());
}

KyrHVertex* KyrHVertexOrx::GetAsHVertex() { return GetHVertexInterface(); }

long KyrHVertexOrx::GetPosition(KyrMathPoint& point) {
  if (!position_) return KYR_E_FAIL;
  point.SetCoord(position_[0], position_[1], position_[2]);
  return KYR_S_OK;
}

void KyrHVertexOrx::SetPosition(const KyrMathPoint& point) {
  // The new block is allocated before the old one is freed, so a failed allocation leaves the
  // earlier position in place.
  double* block = new double[3]{point.GetX(), point.GetY(), point.GetZ()};
  delete[] position_;
  position_ = block;
}

bool KyrHVertexOrx::IsSame(KyrHGeometry* other, double tolerance) {
  KyrHVertex* vertex = other ? other->GetAsHVertex() : nullptr;
  KyrHVertex* self = GetHVertexInterface();
  if (!vertex || !self) return false;
  KyrMathPoint mine, theirs;
  const bool hasMine = self->GetPosition(mine) == KYR_S_OK;
  const bool hasTheirs = vertex->GetPosition(theirs) == KYR_S_OK;
  if (hasMine != hasTheirs) return false;
  // Two vertices that both lack a position count as the same; with one position defined and the
  // other not, the answer was already false.
  if (!hasMine) return true;
  return mine.DistanceTo(theirs) <= tolerance;
}

// The image of a vertex keeps the place of its origin, carried by the transformation of the
// operation when there is one.
void KyrHVertexOrx::TransferPosition(KyrDeclarativeManifoldCarrierBase* carrier,
                                     KyrHVertex* oldVertex, KyrHVertex* newVertex,
                                     KyrLiveBody* liveBody) {
  if (!oldVertex || !newVertex) return;
  KyrMathPoint old, unused;
  // The image's own position wins, so calling this again on an image that has been placed changes
  // nothing.
  if (newVertex->GetPosition(unused) == KYR_S_OK) return;
  if (oldVertex->GetPosition(old) != KYR_S_OK) return;
  // Without manager (reported) the old position stays as it is.
  KyrCellManifoldsManager* manager = nullptr;
  if (carrier == nullptr)
    KyrOrxnull(__FILE__, __LINE__);
  else
    manager = carrier->GetCellManifoldsManager();
  KyrMathTransformation* transformation = manager ? manager->GetGlobalTransformation() : nullptr;
  // The global transformation takes precedence: with a translation by (0, 0, 5), an old position
  // (1, 2, 3) becomes (1, 2, 8), and the fillet data is not consulted.
  if (transformation) {
    newVertex->SetPosition(*transformation * old);
    return;
  }
  // Without transformation of the operation, the fillet's input data may hold one for the vertex.
  KyrMathTransformation* own =
      manager && liveBody ? KyrGMLiveInputDataFilletManager::GetTransfo(oldVertex, newVertex, manager)
                          : nullptr;
  newVertex->SetPosition(own ? *own * old : old);
  // The transformation obtained from the fillet data belongs to this function, unlike the
  // manager's global one, which is used and left alone.
  delete own;
}

void KyrHVertexOrx::StreamHGeometryData(KyrOrxStream& stream) const {
  stream.WriteShort(1, "Version");
  stream.WriteBoolean(position_ != nullptr, "Position defined");
  if (position_)
    for (int i = 0; i < 3; ++i) stream.WriteDouble(position_[i], "Position");
  KyrHGeometryOrx::StreamHGeometryData(stream);
}

void KyrHVertexOrx::UnStreamHGeometryData(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) {
  short version = 0;
  stream.ReadShort(version, "Version");
  bool defined = false;
  stream.ReadBoolean(defined, "Position defined");
  // The earlier block goes before the flag is tested, so reading a record without position leaves
  // the vertex without one.
  delete[] position_;
  position_ = nullptr;
  if (defined) {
    position_ = new double[3];
    for (int i = 0; i < 3; ++i) stream.ReadDouble(position_[i], "Position");
  }
  // A record of version 0 ends after the position; reading further would consume data that follows
  // it in the stream.
  if (version >= 1) KyrHGeometryOrx::UnStreamHGeometryData(stream, linked);
}

void KyrHVertexOrx::GetBoundingBox(KyrMathBox& box) {
  box.SetToEmpty();
  KyrMathPoint point;
  if (KyrHVertex* self = GetHVertexInterface(); self && self->GetPosition(point) == KYR_S_OK)
    box.AddInside(point);
}

void KyrHVertexOrx::Dump(KyrOrxOutput& out) const {
  out << " Position = ";
  if (position_)
    out << "(" << position_[0] << " " << position_[1] << " " << position_[2] << ")";
  else
    out << "undefined";
  out << " ";
}

void KyrHVertexOrx::Move3D(KyrTransfoManager& manager) {
  const KyrMathTransformation* transformation = manager.GetMathTransformation();
  if (!position_ || !transformation) return;
  // All three coordinates are computed before any is stored, since each result may depend on every
  // old coordinate.
  const KyrMathPoint moved =
      *transformation * KyrMathPoint(position_[0], position_[1], position_[2]);
  position_[0] = moved.GetX();
  position_[1] = moved.GetY();
  position_[2] = moved.GetZ();
}

void KyrHVertexOrx::CopyPositionTo(KyrHVertexOrx& copy) const {
  delete[] copy.position_;
  copy.position_ = position_ ? new double[3]{position_[0], position_[1], position_[2]} : nullptr;
}
