/*
 * Writes and reads a container's geometry blocks, remembering the objects of its first block, and
 * runs a task manager's containers. Run passes everything to the process-wide manager when a
 * worker is alive; otherwise it takes each container from NextTask through its own Run to EndTask
 * in this process.
 */
#include "KyrMProcTaskManagerOrx.h"

#include "KyrMProcManager.h"
#include "KyrMProcUtilities.h"
#include "KyrSoftwareConfiguration.h"

long KyrMProcTaskContainerOrx::WriteGeometry(KyrOrxStream& stream,
                                             const KyrListPtrKyrIOrxObject& objects) {
  // The first block is written without a shared list and then becomes that list for later ones, so
  // both sides must handle their blocks in the same order.
  if (!sharedSet_) {
    const long status = KyrMProcUtilities::WriteGeometry(stream, factory_, objects, nullptr);
    shared_ = objects;
    sharedSet_ = true;
    return status;
  }
  return KyrMProcUtilities::WriteGeometry(stream, factory_, objects, &shared_);
}

long KyrMProcTaskContainerOrx::ReadGeometry(KyrOrxStream& stream,
                                            KyrListPtrKyrIOrxObject& objects) {
  if (!sharedSet_) {
    // Read into a separate list so that shared_ holds this block's objects alone, without those
    // already in objects. The list counts from 1.
    KyrListPtrKyrIOrxObject read;
    const long status = KyrMProcUtilities::ReadGeometry(stream, factory_, read, nullptr);
    for (int i = 1; i <= read.Size(); ++i) objects.Append(read[i]);
    shared_ = read;
    sharedSet_ = true;
    return status;
  }
  return KyrMProcUtilities::ReadGeometry(stream, factory_, objects, &shared_);
}

KyrMProcTaskManagerOrx::KyrMProcTaskManagerOrx(const char* taskName, const char* libraryName,
                                               KyrGeoFactory* factory)
    : taskName_(taskName ? taskName : ""),
      libraryName_(libraryName ? libraryName : ""),
      factory_(factory) {}

KyrMProcTaskManagerOrx::~KyrMProcTaskManagerOrx() { SetSoftwareConfiguration(nullptr); }

bool KyrMProcTaskManagerOrx::IsNextTaskSequential() { return false; }

void KyrMProcTaskManagerOrx::SetSoftwareConfiguration(KyrSoftwareConfiguration* configuration) {
  if (configuration == configuration_) return;
  if (configuration) configuration->AddRef();
  if (configuration_) configuration_->Release();
  configuration_ = configuration;
}

long KyrMProcTaskManagerOrx::Run() {
  KyrMProcManager* manager = KyrMProcManager::GetMProcManager();
  if (manager && manager->IsAvailable()) return manager->RunTaskManager(*this);
  // No worker process: every task runs here.
  long status = 0;
  while (KyrMProcTaskContainerOrx* container = NextTask()) {
    if (!container->GetFactory()) container->SetFactory(factory_);
    if (!container->GetSoftwareConfiguration()) container->SetSoftwareConfiguration(configuration_);
    const long ran = container->Run();
    const long ended = EndTask(container);
    // EndTask is called even after a failed Run. The run's failure goes before EndTask's, and the
    // first failing container decides the answer.
    if (status == 0) status = ran != 0 ? ran : ended;
  }
  return status;
}
