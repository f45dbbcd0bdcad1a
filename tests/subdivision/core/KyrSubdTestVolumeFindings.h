#pragma once

#include <string>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdCheckParameters.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdVolume.h"
#include "KyrTestDiagnoses.h"

namespace KyrSubdTest {

/// The findings of the check of `volume` on `factory` that does not stop at its first diagnosis,
/// run in a session of the newest configuration, as "number:message" texts.
inline std::vector<std::string> FullCheckFindings(KyrGeoFactory& factory, KyrSubdVolume& volume) {
  KyrSubdCheckParameters check(&factory, KyrSubdBooleanTrue, KyrSubdBooleanFalse, nullptr);
  check.SetFullCheckMode(KyrSubdBooleanTrue);
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->SetConfiguration(configuration);
    volume._SubdCheck(&check);
  });
  configuration->Release();
  std::vector<std::string> texts;
  for (const KyrTestDiagnoses::Finding& f : KyrTestDiagnoses::FindingsOf(check))
    texts.push_back(std::to_string(f.message) + ":" + f.text);
  return texts;
}

}  // namespace KyrSubdTest
