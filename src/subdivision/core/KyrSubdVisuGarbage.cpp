#include "KyrSubdVisuGarbage.h"

#include "KyrGeoFactory.h"
#include "KyrOrxDebug.h"
#include "KyrOrxObject.h"
#include "KyrOrxnull.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSettings.h"
#include "KyrVisuSink.h"

KyrSubdVisuGarbage::KyrSubdVisuGarbage() = default;

KyrSubdVisuGarbage::~KyrSubdVisuGarbage() {
  for (int i = 0; i < objects_.GetCount(); ++i) objects_[i]->Release();
}

void KyrSubdVisuGarbage::Append(KyrOrxObject* object) {
  if (!object) {
    KyrOrxnull();
    return;
  }
  object->AddRef();
  objects_.Add(object);
  // With a visualisation output set, the picture shows every object kept so far.
  if (KyrVisuSink::IsOn()) {
    KyrVisuSink::AddObject(object);
    KyrVisuSink::Write();
  }
}

// Removing an object from the factory sends the events of its implicit contents; they are on
// for the flush so that a debugging display sees the objects go.
void KyrSubdVisuGarbage::Flush() {
  if (objects_.GetCount() == 0) return;
  KyrGeoFactory* factory = GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError();
  // A null entry is found before anything is removed, so that the holder is left whole.
  for (int i = 0; i < objects_.GetCount(); ++i)
    if (!objects_[i]) KyrSubdBlockThrowInternalError();
  const bool switchedOn = !KyrOrxDebug::EventsOnImplicit();
  if (switchedOn) KyrOrxDebug::SetEventsOnImplicit(true);
  for (int i = 0; i < objects_.GetCount(); ++i) {
    KyrOrxObject* object = objects_[i];
    factory->Remove(object);
    object->Release();
  }
  if (switchedOn) KyrOrxDebug::SetEventsOnImplicit(false);
  objects_.RemoveAllFrom(0);
}
