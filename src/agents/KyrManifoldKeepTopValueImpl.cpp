/*
 * Adds owned stamp data to a keep-topology value and takes it through the stream. SpecificStream
 * writes the base flags, a version, a presence flag and the data; ReadValue reads them in that
 * same order and builds an object once all parts are there. SetAdvancedStampData is where
 * ownership passes to the value, and the destructor ends it.
 */
#include "KyrManifoldKeepTopValueImpl.h"

#include "KyrEdge.h"
#include "KyrEdgeHashTable.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrtfoAdvancedStampData.h"

KyrManifoldKeepTopValueImpl::KyrManifoldKeepTopValueImpl(bool value, bool second, bool third,
                                                         KyrBody* body,
                                                         KyrDeclarativeManifold* manifold,
                                                         KyrCellManifoldGroup* group, int key,
                                                         bool editable, bool active,
                                                         int description, int changed)
    : KyrManifoldKeepTopValue(value, second, third, body, manifold, group, key, editable, active,
                              description, changed) {}

// The two short constructors bind the value to a group or to a manifold, the other being null,
// with no body and the second and third flags false. They take description before editable, unlike
// the long one.
KyrManifoldKeepTopValueImpl::KyrManifoldKeepTopValueImpl(bool value, KyrCellManifoldGroup* group,
                                                         int key, int description, bool editable,
                                                         bool active)
    : KyrManifoldKeepTopValue(value, false, false, nullptr, nullptr, group, key, editable, active,
                              description, 0) {}

KyrManifoldKeepTopValueImpl::KyrManifoldKeepTopValueImpl(bool value,
                                                         KyrDeclarativeManifold* manifold, int key,
                                                         int description, bool editable,
                                                         bool active)
    : KyrManifoldKeepTopValue(value, false, false, nullptr, manifold, nullptr, key, editable,
                              active, description, 0) {}

KyrManifoldKeepTopValueImpl::~KyrManifoldKeepTopValueImpl() {
  delete data_;
  data_ = nullptr;
}

void KyrManifoldKeepTopValueImpl::SetAdvancedStampData(KyrtfoAdvancedStampData* data) {
  // Setting the data already held must do nothing: the delete below would leave data_ pointing to
  // released memory.
  if (!data || data == data_) return;
  delete data_;
  data_ = data;
}

void KyrManifoldKeepTopValueImpl::SpecificStream(KyrOrxStream& stream) const {
  KyrManifoldKeepTopValue::SpecificStream(stream);
  stream.WriteShort(1, "");
  stream.WriteBoolean(data_ != nullptr, "");
  if (data_) data_->Stream(stream);
}

void KyrManifoldKeepTopValueImpl::GetEdgeListToKeep(KyrListPtrKyrEdge& edges) {
  if (!data_) return;
  KyrEdgeHashTable kept;
  data_->GetEdgeHTToKeep(kept);
  // The table counts from 0, unlike the lists, and edges already in the output list stay there.
  for (int i = 0; i < kept.Size(); ++i) edges.Append(static_cast<KyrEdge*>(kept.Get(i)));
}

KyrManifoldKeepTopValue* KyrManifoldKeepTopValueImpl::ReadValue(
    KyrOrxStream& stream, int key, KyrGeoFactory* factory, KyrLiveBody*,
    KyrDeclarativeManifold* manifold, KyrCellManifoldGroup* group, bool editable, bool active,
    int description, int changed) {
  bool value = false, second = false, third = false;
  if (!KyrManifoldKeepTopValue::SpecificUnstream(stream, value, second, third)) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  short version = 0;
  stream.ReadShort(version, "");
  // Refused before anything more is read, as the layout behind another version is unknown here.
  if (version != 1) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  bool present = false;
  stream.ReadBoolean(present, "");
  if (!present) return nullptr;
  // Read before the value is built, so a failure here leaves no half-made object to release.
  KyrtfoAdvancedStampData* data = KyrtfoAdvancedStampData::UnStream(stream, factory);
  if (!data) return nullptr;
  auto* made = new KyrManifoldKeepTopValueImpl(value, second, third, nullptr, manifold, group, key,
                                               editable, active, description, changed);
  made->SetAdvancedStampData(data);
  return made->GetAsKeepTopValue();
}
