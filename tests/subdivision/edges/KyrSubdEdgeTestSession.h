#pragma once

#include "KyrSoftwareConfiguration.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"

/// Runs `work` inside a subdivision session whose parameters hold a configuration made for the
/// call: at `level` for every name, or the newest behaviour when `level` is negative. What
/// `work` throws passes through.
template <class Work>
void RunInConfiguredSession(Work&& work, int level = -1) {
  KyrSoftwareConfiguration* configuration =
      level < 0 ? new KyrSoftwareConfiguration() : new KyrSoftwareConfiguration(level);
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
