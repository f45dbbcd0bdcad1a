/*
 * Connects record types to the creation functions of the topology classes. Register does the work
 * and can be reached in two ways, through the binding set up at load or through the creator
 * function; whichever comes first fills the table, and the other finds it done.
 */
#include "KyrOrxStreamBinderTopo.h"

#include <mutex>

#include "KyrOrxStreamBinder.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInFace.h"
#include "KyrVqVertexInVolume.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"

KYR_DEFINE_POOL(KyrOrxStreamBinderTopo, kyrorxPoolTEMP, 4)

void KyrOrxStreamBinderTopo::Register() {
  static std::once_flag once;
  // Threads arriving together wait until the first has finished, so none returns with the table
  // half registered.
  std::call_once(once, [] {
    struct Entry {
      int type;
      KyrOrxStreamBinder::Constructor constructor;
    };
    const Entry entries[] = {
        {500, &KyrVqBody::CreationOrx},         {502, &KyrVqWire::CreationOrx},
        {510, &KyrVqVertex::CreationOrx},       {511, &KyrVqEdge::CreationOrx},
        {512, &KyrVqFace::CreationOrx},         {513, &KyrVqVolume::CreationOrx},
        {520, &KyrVqShell::CreationOrx},        {521, &KyrVqLoop::CreationOrx},
        {523, &KyrVqVertexInFace::CreationOrx}, {524, &KyrVqVertexInVolume::CreationOrx},
        {525, &KyrVqLump::CreationOrx},
    };
    for (const Entry& e : entries) KyrOrxStreamBinder::RegisterConstructor(e.type, e.constructor);
    KyrOrxStreamBinderTopo_RegisterOldFormats();
  });
}

KyrOrxStreamBinderTopo* KyrTopologicalObjects_OrxStreamBinderCreator() {
  auto* binder = new KyrOrxStreamBinderTopo();
  // Registration comes before the binder is handed out, so its holder can rely on the constructors
  // being known.
  if (binder) KyrOrxStreamBinderTopo::Register();
  return binder;
}

namespace {
// The library's binding: run by the stream before its first stream is written or read.
const bool gBindingRegistered = [] {
  // Only the function's address is handed over at load; the registrations themselves wait until it
  // is called.
  KyrOrxStreamBinder::RegisterBinding(&KyrOrxStreamBinderTopo::Register);
  return true;
}();
}  // namespace
