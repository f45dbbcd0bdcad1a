#pragma once

#include "KyrError.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"

/// Runs `work(parameters)` in a subdivision session of kind TRUE (parameters copied from the
/// enclosing session) given `configuration` when it is not null. When the session has no garbage
/// collector, one is made for the run: it is taken out of the parameters before the session
/// closes and flushed and deleted after, on every road out. A KyrError closes the session with
/// that error and is thrown on; any other exception closes it without error and goes on.
template <class Work>
void KyrSubdRunWithOwnCollector(KyrSoftwareConfiguration* configuration, Work&& work) {
  KyrSubdGarbageCollector* own = nullptr;
  auto* session = new KyrSubdSession(KyrSubdBooleanTrue, 1);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  auto close = [&](KyrError* error) {
    if (own && parameters) parameters->_GarbageCollector = nullptr;
    session->SubdCleaner(error);
    delete session;
    delete own;  // flushes what was collected
  };
  try {
    if (parameters && !parameters->_GarbageCollector) {
      own = new KyrSubdGarbageCollector();
      parameters->_GarbageCollector = own;
    }
    if (parameters && configuration) parameters->SetConfiguration(configuration);
    work(parameters);
  } catch (KyrError& error) {
    close(&error);
    throw;
  } catch (...) {
    close(nullptr);
    throw;
  }
  close(nullptr);
}
