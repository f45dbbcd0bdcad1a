#pragma once

#include "KyrSoftwareConfiguration.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"

/// Runs `work` in a boolean session whose parameters hold a configuration of the newest level.
template <class Work>
void InBooleanSession(Work&& work) {
  auto* configuration = new KyrSoftwareConfiguration();
  try {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration);
      work();
    });
  } catch (...) {
    configuration->Release();
    throw;
  }
  configuration->Release();
}
